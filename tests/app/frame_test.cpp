// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The frame's bars: which are shown for a program, the two View toggles and the idle pass
// that enables a shown panel's push buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/main_frame.h"
#include "app/program_table.h"
#include "app/resource_tables.h"
#include "hosts/headless/headless_frame.h"
#include "hosts/headless/headless_panels.h"
#include "session_fixture.h"

namespace {

// The headless frame and panels are declared before `main`, so members built in declaration order
// exist before `CMainFrame` is built from them.
class FrameTest : public ::testing::Test {
 protected:
  CHeadlessFrame frame;
  CHeadlessPanels panels;
  CMainFrame main{frame, panels};

  // Gives the bar ids of the templates whose panel reports shown, in `DialogBars()` order; callers
  // sort it before comparing with an expected set.
  std::vector<int> ShownBars() const {
    std::vector<int> shown;
    for (const DialogTemplate& bar : DialogBars()) {
      if (panels.IsBarShown(bar.barId)) shown.push_back(bar.barId);
    }
    return shown;
  }
};

TEST_F(FrameTest, CreateShowsEveryBar) {
  main.OnCreate();
  EXPECT_TRUE(frame.IsToolBarShown());
  // After `OnCreate` the tool bar is up and every template bar is shown, so the shown count equals
  // the template count.
  EXPECT_EQ(ShownBars().size(), DialogBars().size());
}

TEST_F(FrameTest, ShowControlsForShowsOnlyTheProgramsPanel) {
  main.OnCreate();
  // With the inset bar off, program 100 is expected to leave the tool bar and every template bar
  // hidden, the thermometer included.
  main.ShowInsetBar(false);
  main.ShowControlsFor(100);
  EXPECT_FALSE(frame.IsToolBarShown());
  EXPECT_TRUE(ShownBars().empty());
  for (const CProgramRow& row : ProgramTable()) {
    if (row.id == 100) continue;
    SCOPED_TRACE(row.id);
    // The layout count taken before each switch lets the last check require that every switch lays
    // the frame out again.
    const int layouts = frame.Layouts();
    main.ShowControlsFor(row.id);
    EXPECT_TRUE(frame.IsToolBarShown());
    // Every other program shows the thermometer, plus its own panel when `row.panel` is nonzero; 0
    // means the program has no panel.
    std::vector<int> expected{IDD_THERMOMETER};
    if (row.panel) expected.push_back(row.panel);
    std::vector<int> shown = ShownBars();
    std::sort(shown.begin(), shown.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(main.ShownPanel(), row.panel);
    EXPECT_GT(frame.Layouts(), layouts);
  }
}

TEST_F(FrameTest, ViewTogglesFlipTheirBarAndCheckMark) {
  main.OnCreate();
  CCommandState state;
  // Each case pairs a View command with a probe of the thing that command shows.
  const struct {
    int command;
    std::function<bool()> shown;
  } cases[] = {
      {ID_VIEW_THERMOMETER, [&] { return panels.IsBarShown(IDD_THERMOMETER); }},
      {ID_VIEW_CONTROLS, [&] { return frame.IsToolBarShown(); }},
  };
  for (const auto& c : cases) {
    // Both start shown after `OnCreate`, so three presses give hidden, shown, hidden; the probe
    // and the check mark from `OnUpdateCommand` must agree at each step.
    for (bool expected : {false, true, false}) {
      EXPECT_TRUE(main.OnCommand(c.command));
      EXPECT_EQ(c.shown(), expected);
      ASSERT_TRUE(main.OnUpdateCommand(c.command, state));
      EXPECT_EQ(state.checked, expected);
    }
  }
  // "Controls" is the tool bar only: the panels stay as they were.
  EXPECT_EQ(ShownBars().size(), DialogBars().size() - 1);
}

TEST_F(FrameTest, IdleEnablesThePushButtonsOfShownPanelsOnly) {
  // Every push button in every template is disabled first, so a re-enable by the idle pass can be
  // seen.
  for (const DialogTemplate& bar : DialogBars()) {
    for (const ControlTemplate& c : bar.controls) {
      if (c.kind == ControlKind::PushButton) panels.Enable(bar.barId, c.id, false);
    }
  }
  // Only Dissolution is shown here, so Fission's Fire Neutron button is expected to stay disabled
  // through the idle pass.
  panels.ShowBar(IDD_DISSOLUTION, true);
  main.OnIdle();
  EXPECT_TRUE(panels.IsEnabled(IDD_DISSOLUTION, IDC_EVAPORATE));
  EXPECT_FALSE(panels.IsEnabled(IDD_FISSION, IDC_FIRE_NEUTRON));
  // Radio buttons and check boxes keep the state their program gave them.
  panels.Enable(IDD_DISSOLUTION, IDC_SOLUTE_IONIC, false);
  // A second idle pass after the radio button is disabled must leave it disabled.
  main.OnIdle();
  EXPECT_FALSE(panels.IsEnabled(IDD_DISSOLUTION, IDC_SOLUTE_IONIC));
}

TEST_F(FrameTest, CaptionIsTheTitleThenTheApplication) {
  // The caption is the title, then " - ", then the application name, and the frame and the main
  // frame report the same text.
  main.OnUpdateFrameTitle("Simple Reaction");
  EXPECT_EQ(frame.Caption(), "Simple Reaction - Molarium");
  EXPECT_EQ(main.Caption(), "Simple Reaction - Molarium");
}

using FrameSession = SessionTest;

// The snapshot keys command state by the id as a string; 32799 is Controls and 32798 is
// Thermometer in the View menu.
TEST_F(FrameSession, TogglesThroughTheApplicationShowInTheSnapshot) {
  StartOn(kA);
  s.Command(ID_VIEW_CONTROLS);
  s.Command(ID_VIEW_THERMOMETER);
  const std::string snap = s.Snapshot();
  EXPECT_NE(snap.find("\"bars\":{\"toolbar\":false,\"thermometer\":false,\"inset\":false"),
            std::string::npos)
      << snap;
  EXPECT_NE(snap.find("\"32799\":{\"checked\":false,\"enabled\":true}"), std::string::npos);
  EXPECT_NE(snap.find("\"32798\":{\"checked\":false,\"enabled\":true}"), std::string::npos);
}

}  // namespace
