// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The headless host's own behaviour: timers fired by the clock, controls clicked, texts on
// pictures, dialogs answered from their queues.
#include <gtest/gtest.h>

#include "base/clock.h"
#include "hosts/headless/headless_dialogs.h"
#include "hosts/headless/headless_panels.h"
#include "hosts/headless/headless_timers.h"

namespace {

TEST(HeadlessTimers, AdvanceFiresDueTimersInTimeOrderAndMovesTheClock) {
  // A manual clock at 1000 makes every tick count in `fired` exact.
  CTickClock::SetManual(1000);
  std::vector<std::pair<int, std::uint32_t>> fired;
  // The callback reads the clock while firing, so the times it records show that the clock is
  // moved to each due time before the timer fires.
  CHeadlessTimers timers([&](int id) { fired.push_back({id, CTickClock::GetTickCount()}); });
  timers.SetTimer(1, 30);
  timers.SetTimer(2, 20);
  timers.SetTimer(3, 30);
  // Trace from 1000 to 1065: timer 2 is due at 1020, 1040 and 1060, and timers 1 and 3 at 1030 and
  // 1060, so seven firings in time order.
  timers.Advance(65);
  EXPECT_EQ(fired,
            (std::vector<std::pair<int, std::uint32_t>>{
                {2, 1020}, {1, 1030}, {3, 1030}, {2, 1040}, {1, 1060}, {2, 1060}, {3, 1060}}));
  // The clock ends at the full 1000 + 65, past the last firing at 1060.
  EXPECT_EQ(CTickClock::GetTickCount(), 1065u);
}

TEST(HeadlessTimers, HandlersMaySetAndKillTimers) {
  CTickClock::SetManual(0);
  CHeadlessTimers timers;
  std::vector<int> fired;
  // 5 restarts 1 after a pause, as the view does.
  timers.SetFire([&](int id) {
    fired.push_back(id);
    if (id == 5) {
      timers.KillTimer(5);
      timers.SetTimer(1, 16);
    }
  });
  timers.SetTimer(5, 50);
  timers.Advance(100);
  EXPECT_EQ(fired, (std::vector<int>{5, 1, 1, 1}));
  EXPECT_EQ(timers.Running(), (std::vector<int>{1}));
  // A period of 0 is rejected with `std::invalid_argument`.
  EXPECT_THROW(timers.SetTimer(1, 0), std::invalid_argument);
}

TEST(HeadlessPanels, ClickRadioGroupsCheckBoxesAndDisabledControls) {
  CHeadlessPanels panels;
  panels.DefineBar(7, true);
  panels.DefineRadioGroup(7, {1, 2, 3});
  panels.DefineControl(7, 4, CHeadlessPanels::Kind::CheckBox, "Box");
  panels.DefineControl(7, 5, CHeadlessPanels::Kind::PushButton, "Go", false);
  panels.SetCheck(7, 1, true);
  // Clicking 3 moves the check off 1, because 1, 2 and 3 form one radio group.
  EXPECT_TRUE(panels.Click(7, 3));
  EXPECT_FALSE(panels.GetCheck(7, 1));
  EXPECT_TRUE(panels.GetCheck(7, 3));
  // Each click on the check box flips its state.
  EXPECT_TRUE(panels.Click(7, 4));
  EXPECT_TRUE(panels.GetCheck(7, 4));
  EXPECT_TRUE(panels.Click(7, 4));
  EXPECT_FALSE(panels.GetCheck(7, 4));
  // Click returns false for a disabled control, an unknown id, or any control on a hidden bar.
  EXPECT_FALSE(panels.Click(7, 5)) << "disabled";
  EXPECT_FALSE(panels.Click(7, 99)) << "no such control";
  panels.ShowBar(7, false);
  EXPECT_FALSE(panels.Click(7, 3)) << "hidden bar";
}

TEST(HeadlessPanels, PictureRemembersTheTextsShowingLeftToRight) {
  CHeadlessPanels panels;
  panels.DefinePicture(9, 21, 200, 60);
  // Only the control that `DefinePicture` named gives a device context; any other id gives
  // nullptr.
  EXPECT_EQ(panels.BeginPicture(9, 22), nullptr);
  CDC* dc = panels.BeginPicture(9, 21);
  ASSERT_NE(dc, nullptr);
  CFont font(22, FW_BOLD, "Arial");
  dc->SelectObject(&font);
  dc->SetTextColor(0xFFFFFF);
  dc->SetBkColor(0x000000);
  // Texts are drawn at x 110, 14, 56 and 14 again; `PictureTexts` lists them by x, so "05" at 14,
  // "00" at 56, "03" at 110.
  dc->TextOut(110, 4, "03");
  dc->TextOut(14, 4, "04");
  dc->TextOut(56, 4, "00");
  dc->TextOut(14, 4, "05");  // drawn where "04" stood: replaces it
  panels.EndPicture(9, 21);
  EXPECT_EQ(panels.PictureTexts(9, 21), (std::vector<std::string>{"05", "00", "03"}));
  // The fill covers x 0 to 100, which wipes the texts at 14 and 56; "03" at 110 stays.
  dc->FillSolidRect(0, 0, 100, 60, 0x000000);  // wipes the two on the left
  EXPECT_EQ(panels.PictureTexts(9, 21), (std::vector<std::string>{"03"}));
  // The text is painted too.
  const CBitmap& pixels = *panels.PictureBitmap(9, 21);
  // Counts white pixels to the right of x 100, where only "03" remains; more than 20 shows the
  // glyphs were painted in the text colour.
  int inked = 0;
  for (int y = 0; y < pixels.Height(); ++y) {
    for (int x = 100; x < pixels.Width(); ++x) inked += pixels.At(x, y) == 0xFFFFFFu;
  }
  EXPECT_GT(inked, 20);
}

TEST(HeadlessDialogs, UnansweredDialogsAreCancelled) {
  CHeadlessDialogs dialogs;
  int closes = 0;
  dialogs.SetOnClose([&] { ++closes; });
  std::vector<std::string> asked;
  const auto answer = [&](const std::string& url) {
    asked.push_back(url);
    return CNavigationAnswer{};
  };
  // With nothing queued, the chooser is cancelled.
  EXPECT_EQ(dialogs.RunChooser("/r/index.htm", answer), IDialogs::kCancelled);
  EXPECT_EQ(asked, (std::vector<std::string>{"file:///r/index.htm"}));
  CCopyOptions options{640, true, true};
  // An unanswered copy dialog returns false and leaves the options as they were; a queued answer
  // returns true and overwrites them.
  EXPECT_FALSE(dialogs.RunCopyDialog(options));
  EXPECT_EQ(options, (CCopyOptions{640, true, true}));
  dialogs.QueueCopy(CCopyOptions{2048, false, false});
  EXPECT_TRUE(dialogs.RunCopyDialog(options));
  EXPECT_EQ(options, (CCopyOptions{2048, false, false}));
  // Three dialog runs, so the close callback ran three times.
  EXPECT_EQ(closes, 3);
}

}  // namespace
