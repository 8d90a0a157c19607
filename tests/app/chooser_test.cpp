// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The chooser's navigation rule and its use by Select New Simulation.
#include <gtest/gtest.h>

#include "app/select_dlg.h"
#include "base/catalogue.h"
#include "session_fixture.h"

namespace {

TEST(Chooser, NavigationRuleByTheLastThreeCharacters) {
  const std::string page = "file:///home/teacher/resources/index.htm";
  const struct {
    std::string url;
    CNavigationAnswer::Action action;
    int result;
    bool opensProductPage;
  } cases[] = {
      {page, CNavigationAnswer::Continue, 0, false},  // the first load: ends in "htm"
      {page + "#1-1", CNavigationAnswer::Close, 101, false},
      {"http://anything.example/else/3-1", CNavigationAnswer::Close, 104, false},
      {"3-1", CNavigationAnswer::Close, 104, false},
      {page + "#1-10", CNavigationAnswer::Continue, 0, false},  // "-10"
      {page + "#1-1 ", CNavigationAnswer::Continue, 0, false},  // trailing blank
      {page + "#2-9", CNavigationAnswer::Close, 115, false},
      {page + "#5-4", CNavigationAnswer::Close, 128, false},
      {page + "#6-1", CNavigationAnswer::Continue, 0, false},
      {page + "#www", CNavigationAnswer::Cancel, 0, true},
      {page + "#WWW", CNavigationAnswer::Continue, 0, false},  // case-exact
      {"ww", CNavigationAnswer::Continue, 0, false},           // shorter than three
      {"", CNavigationAnswer::Continue, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    CHeadlessDialogs dialogs;
    CHeadlessShell shell;
    CSelectDlg dlg(dialogs, shell);
    const CNavigationAnswer answer = dlg.OnBeforeNavigate2(c.url);
    EXPECT_EQ(answer.action, c.action);
    if (c.action == CNavigationAnswer::Close) {
      EXPECT_EQ(answer.result, c.result);
    }
    EXPECT_EQ(shell.Opened(), c.opensProductPage ? std::vector<std::string>{kProductPageUrl}
                                                 : std::vector<std::string>{});
  }
}

using ChooserSession = SessionTest;

TEST_F(ChooserSession, LoadsTheIndexPageAndFollowsLinksUntilACodeCloses) {
  StartOn(0);
  s.dialogs.QueueChooser({"#1-10", "#www", Link(kB), Link(kA)});
  s.Command(ID_SELECT_NEW);
  EXPECT_TRUE(s.dialogs.LastChooserPage().ends_with("/resources/index.htm"));
  const auto& nav = s.dialogs.Navigations();
  // Start-up: the page load only. Then: page load, "-10", "www", kB's code, which closes.
  ASSERT_EQ(nav.size(), 5u);
  EXPECT_EQ(nav[0].answer.action, CNavigationAnswer::Continue);
  EXPECT_EQ(nav[1].answer.action, CNavigationAnswer::Continue);
  EXPECT_TRUE(nav[1].url.ends_with("index.htm"));
  EXPECT_EQ(nav[2].answer.action, CNavigationAnswer::Continue);
  EXPECT_EQ(nav[3].answer.action, CNavigationAnswer::Cancel);
  EXPECT_EQ(nav[4].answer.action, CNavigationAnswer::Close);
  EXPECT_EQ(s.shell.Opened(), (std::vector<std::string>{kProductPageUrl}));
  EXPECT_EQ(Current().GetId(), kB);
}

// The build writes both pages in every shipped language beside the English ones; the program
// opens the one of the language it shows, chosen at any time.
TEST_F(ChooserSession, TheChooserAndAboutAreThePagesOfTheLanguageShown) {
  StartOn(kA);
  const struct {
    const char* language;
    const char* ending;
  } cases[] = {{"de", ".de.htm"}, {"pt_BR", ".pt_BR.htm"}, {"ar", ".ar.htm"}, {"en", ".htm"}};
  for (const auto& c : cases) {
    EXPECT_TRUE(catalogue::SetLanguage(c.language));
    s.dialogs.QueueChooser({Link(kB)});
    s.Command(ID_SELECT_NEW);
    EXPECT_TRUE(s.dialogs.LastChooserPage().ends_with(std::string("/resources/index") + c.ending))
        << c.language << ": " << s.dialogs.LastChooserPage();
    s.Command(ID_APP_ABOUT);
    EXPECT_TRUE(s.dialogs.LastAboutPage().ends_with(std::string("/resources/about") + c.ending))
        << c.language << ": " << s.dialogs.LastAboutPage();
  }
  catalogue::SetLanguage("en");
}

TEST_F(ChooserSession, TheStartUpChooserRunsBeforeTheAnimationStarts) {
  s.dialogs.QueueChooser({Link(kA)});
  s.Start();
  // The chooser stopped the placeholder (pausing), then the initial update set the animation.
  const auto& calls = s.timers.Calls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back(),
            (CHeadlessTimers::CCall{ID_TIMER_ANIMATION, CKineboxView::kAnimationPeriodMs}));
  EXPECT_EQ(Current().GetId(), kA);
  EXPECT_EQ(History(), (std::vector<int>{kA}));
  EXPECT_TRUE(s.frame.IsToolBarShown());
  EXPECT_TRUE(s.panels.IsBarShown(IDD_THERMOMETER));
  EXPECT_FALSE(s.panels.IsBarShown(IDD_INSET_BAR));
}

}  // namespace
