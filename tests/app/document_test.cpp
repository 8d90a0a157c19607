// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The document's commands through the headless host: start-up, selection and history,
// restart, the options that apply to every program, the pick modes and the Help commands.
#include <gtest/gtest.h>

#include "app/resource_tables.h"
#include "app/select_dlg.h"
#include "session_fixture.h"

namespace {

using DocumentTest = SessionTest;

// With the start-up chooser answered by nothing, program 100, titled About, stays current. It has
// no history entry, so Select Previous is disabled, and the tool bar, thermometer, inset bar and
// panel stay hidden while the animation timer still runs.
TEST_F(DocumentTest, StartUpWithTheChooserCancelledKeepsThePlaceholder) {
  StartOn(0);
  EXPECT_EQ(s.dialogs.ChooserRuns(), 1);
  EXPECT_EQ(Current().GetId(), 100);
  EXPECT_EQ(Doc().GetTitle(), "About");
  EXPECT_EQ(s.App().Caption(), "About - Molarium");
  EXPECT_EQ(s.frame.Caption(), "About - Molarium");
  EXPECT_TRUE(History().empty());
  EXPECT_FALSE(State(ID_SELECT_PREVIOUS).enabled);
  EXPECT_FALSE(s.frame.IsToolBarShown());
  EXPECT_FALSE(s.panels.IsBarShown(IDD_THERMOMETER));
  EXPECT_FALSE(s.panels.IsBarShown(IDD_INSET_BAR));
  EXPECT_EQ(s.App().Frame().ShownPanel(), 0);
  EXPECT_TRUE(s.timers.IsRunning(ID_TIMER_ANIMATION));
  // The placeholder is stepped but never drawn: the view stays grey.
  s.Tick(3);
  // Three ticks present nothing, and the view keeps its grey 0x808080 fill.
  EXPECT_EQ(s.frame.Presents(), 0);
  EXPECT_EQ(View().offscreen.At(0, 0), 0x808080u);
}

TEST_F(DocumentTest, ChooseAThenBThenGoBack) {
  StartOn(kA);
  s.Command(ID_SPEED_NORMAL);
  Choose(kB);
  EXPECT_EQ(Current().GetId(), kB);
  EXPECT_EQ(History(), (std::vector<int>{kA, kB}));
  EXPECT_EQ(Doc().FindProgram(kA)->speed, 0) << "the chooser stops the program it replaces";
  EXPECT_TRUE(State(ID_SELECT_PREVIOUS).enabled);

  // Going back pops kB from the history and returns to kA as the chooser left it: stopped, with
  // its own panel shown.
  s.Command(ID_SELECT_PREVIOUS);
  EXPECT_EQ(Current().GetId(), kA);
  EXPECT_EQ(Current().speed, 0);
  EXPECT_EQ(s.App().Caption(), Current().GetTitle() + " - Molarium");
  EXPECT_EQ(s.App().Frame().ShownPanel(), PanelForProgram(kA)->id);
  EXPECT_EQ(History(), (std::vector<int>{kA}));
  EXPECT_FALSE(State(ID_SELECT_PREVIOUS).enabled);
  EXPECT_TRUE(State(ID_SPEED_STOP).checked);

  // Disabled now: the command does nothing.
  s.Command(ID_SELECT_PREVIOUS);
  EXPECT_EQ(Current().GetId(), kA);
  EXPECT_EQ(History(), (std::vector<int>{kA}));
}

// There is no second history entry, and the unchanged atom count shows the program was not
// rebuilt. Only its speed drops to 0.
TEST_F(DocumentTest, ChoosingTheCurrentProgramAgainOnlyStopsIt) {
  StartOn(kA);
  s.Command(ID_SPEED_FAST);
  const auto atoms = Current().AtomCount();
  Choose(kA);
  EXPECT_EQ(Current().GetId(), kA);
  EXPECT_EQ(History(), (std::vector<int>{kA}));
  EXPECT_EQ(Current().speed, 0);
  EXPECT_EQ(Current().AtomCount(), atoms);
}

TEST_F(DocumentTest, CancellingTheChooserLeavesTheProgramStopped) {
  StartOn(kA);
  s.Command(ID_SPEED_NORMAL);
  // Choose(0) cancels the chooser, and the stop it made on opening stays.
  Choose(0);
  EXPECT_EQ(Current().GetId(), kA);
  EXPECT_EQ(Current().speed, 0);
  EXPECT_EQ(History(), (std::vector<int>{kA}));
}

// Every particle of every program, as a reset leaves them with the session's fixed seed.
std::vector<std::vector<double>> AllParticles(const CKineboxDoc& doc) {
  // One vector per program, in the document's order, holding x, y, vx and vy of each atom in turn.
  // Any moved, added or missing atom makes two results differ.
  std::vector<std::vector<double>> all;
  for (const CProgram* p : doc.programs) {
    std::vector<double> values;
    for (const auto& a : p->atoms) values.insert(values.end(), {a->x, a->y, a->vx, a->vy});
    all.push_back(std::move(values));
  }
  return all;
}

// Restart resets every program, not only the current one. kA and kB both run, and after the second
// restart the particles of all programs must match the first reset's.
TEST_F(DocumentTest, RestartResetsEveryProgramAndKeepsTheCurrentOne) {
  StartOn(kA);
  // A reset may depend on a program's fields (its options, its speed): the current one is
  // stopped on both restarts, as the chooser stops it below.
  s.Command(ID_SPEED_STOP);
  s.Command(ID_RESTART);
  const auto reset = AllParticles(Doc());

  s.Command(ID_SPEED_FAST);
  s.Tick(20);
  Choose(kB);
  s.Command(ID_SPEED_FAST);
  s.Tick(20);
  s.Command(ID_SELECT_PREVIOUS);
  // Guards the last check: had nothing moved, matching the reset would prove nothing.
  ASSERT_NE(AllParticles(Doc()), reset);
  s.Command(ID_RESTART);

  EXPECT_EQ(Current().GetId(), kA);
  EXPECT_EQ(History(), (std::vector<int>{kA}));
  EXPECT_EQ(AllParticles(Doc()), reset);
  // The two runs are start-up and Choose(kB); neither restart opened one.
  EXPECT_EQ(s.dialogs.ChooserRuns(), 2) << "no chooser while a simulation is current";
  EXPECT_TRUE(s.timers.IsRunning(ID_TIMER_ANIMATION));
}

TEST_F(DocumentTest, RestartWithThePlaceholderCurrentOpensTheChooser) {
  StartOn(0);
  s.dialogs.QueueChooser({Link(kB)});
  // Here Restart runs the chooser a second time, and its queued answer selects kB.
  s.Command(ID_RESTART);
  EXPECT_EQ(s.dialogs.ChooserRuns(), 2);
  EXPECT_EQ(Current().GetId(), kB);
}

// The second toggle must give back every pixel of the first frame, compared over width times
// height values, not just the flags.
TEST_F(DocumentTest, ReverseContrastTwiceRestoresEveryProgramAndTheScene) {
  StartOn(kA);
  s.Command(ID_SPEED_STOP);
  s.Tick();
  const CBitmap before = View().offscreen;
  s.Command(ID_REVERSE_CONTRAST);
  EXPECT_TRUE(Doc().docReverseContrast);
  EXPECT_TRUE(State(ID_REVERSE_CONTRAST).checked);
  for (const CProgram* p : Doc().programs) EXPECT_TRUE(p->reverseContrast) << p->GetId();
  s.Tick();
  EXPECT_EQ(View().offscreen.At(0, 0), 0xFFFFFFu) << "white background";
  s.Command(ID_REVERSE_CONTRAST);
  for (const CProgram* p : Doc().programs) EXPECT_FALSE(p->reverseContrast) << p->GetId();
  s.Tick();
  ASSERT_EQ(View().offscreen.Width(), before.Width());
  EXPECT_TRUE(std::equal(before.Data(), before.Data() + before.Width() * before.Height(),
                         View().offscreen.Data()));
}

TEST_F(DocumentTest, SoundAndSpheresSwitchEveryProgramAtOnce) {
  StartOn(kA);
  // Both options start on. One toggle leaves them unchecked and off in every program, and a second
  // turns them all back on.
  s.Command(ID_SOUND_EFFECTS);
  EXPECT_FALSE(State(ID_SOUND_EFFECTS).checked);
  for (const CProgram* p : Doc().programs) EXPECT_FALSE(p->soundOn);
  s.Command(ID_SPHERES_3D);
  EXPECT_FALSE(State(ID_SPHERES_3D).checked);
  for (const CProgram* p : Doc().programs) EXPECT_FALSE(p->spheres3d);
  EXPECT_TRUE(s.timers.IsRunning(ID_TIMER_RESUME)) << "3D Spheres pauses";
  s.Command(ID_SOUND_EFFECTS);
  s.Command(ID_SPHERES_3D);
  for (const CProgram* p : Doc().programs) {
    EXPECT_TRUE(p->soundOn);
    EXPECT_TRUE(p->spheres3d);
  }
}

// The two pick modes exclude each other and belong to each program. kB starts with none, so the
// inset bar hides on the switch and shows again on return to kA, where toggling the checked Label
// Particles off hides it.
TEST_F(DocumentTest, PickModesShowTheInsetBarAndFollowTheProgram) {
  StartOn(kA);
  s.Command(ID_PARTICLE_KEY);
  EXPECT_TRUE(State(ID_PARTICLE_KEY).checked);
  EXPECT_TRUE(s.panels.IsBarShown(IDD_INSET_BAR));
  s.Command(ID_LABEL_PARTICLES);
  EXPECT_FALSE(State(ID_PARTICLE_KEY).checked);
  EXPECT_TRUE(State(ID_LABEL_PARTICLES).checked);
  EXPECT_TRUE(s.panels.IsBarShown(IDD_INSET_BAR));
  // Another program has its own pick mode: the bar goes with the selection.
  Choose(kB);
  EXPECT_FALSE(State(ID_LABEL_PARTICLES).checked);
  EXPECT_FALSE(s.panels.IsBarShown(IDD_INSET_BAR));
  s.Command(ID_SELECT_PREVIOUS);
  EXPECT_TRUE(s.panels.IsBarShown(IDD_INSET_BAR));
  s.Command(ID_LABEL_PARTICLES);
  EXPECT_FALSE(s.panels.IsBarShown(IDD_INSET_BAR));
}

TEST_F(DocumentTest, SpeedCommandsSetTheCurrentProgramAndPause) {
  StartOn(kA);
  const int otherSpeed = Doc().FindProgram(kB)->speed;
  const struct {
    int command;
    int speed;
  } cases[] = {{ID_SPEED_SLOW, 5}, {ID_SPEED_NORMAL, 25}, {ID_SPEED_FAST, 100}, {ID_SPEED_STOP, 0}};
  for (const auto& c : cases) {
    s.Wait(100);
    // Each speed command pauses: the animation timer stops and the resume timer starts. Of the
    // four speed commands, only the one given is checked.
    s.Command(c.command);
    EXPECT_EQ(Current().speed, c.speed);
    for (int id : {ID_SPEED_STOP, ID_SPEED_SLOW, ID_SPEED_NORMAL, ID_SPEED_FAST}) {
      EXPECT_EQ(State(id).checked, id == c.command);
    }
    EXPECT_FALSE(s.timers.IsRunning(ID_TIMER_ANIMATION));
    EXPECT_TRUE(s.timers.IsRunning(ID_TIMER_RESUME));
  }
  EXPECT_EQ(Doc().FindProgram(kB)->speed, otherSpeed) << "only the current program changes";
}

TEST_F(DocumentTest, DirectSelectionCommandsSelectAndCheck) {
  StartOn(0);
  // Entries naming a program this document lacks are skipped. Each other one selects its program,
  // checks its own command, pauses, and ends the history.
  for (const DirectSelection& d : kDirectSelections) {
    if (!Doc().FindProgram(d.programId)) continue;
    SCOPED_TRACE(d.programId);
    s.Command(d.command);
    EXPECT_EQ(Current().GetId(), d.programId);
    EXPECT_TRUE(State(d.command).checked);
    EXPECT_TRUE(s.timers.IsRunning(ID_TIMER_RESUME));
    EXPECT_EQ(History().back(), d.programId);
  }
}

TEST_F(DocumentTest, HelpCommandsOpenTheAboutPageAndTheMakersSite) {
  StartOn(kA);
  s.Command(ID_APP_ABOUT);
  EXPECT_EQ(s.dialogs.AboutRuns(), 1);
  EXPECT_TRUE(s.dialogs.LastAboutPage().ends_with("/resources/about.htm"));
  s.Command(ID_LINK_TO_WEBSITE);
  EXPECT_EQ(s.shell.Opened(), (std::vector<std::string>{kMakerSiteUrl}));
}

TEST_F(DocumentTest, ExitClosesTheWindow) {
  StartOn(kA);
  s.Command(ID_APP_EXIT);
  EXPECT_TRUE(s.frame.Closed());
}

TEST_F(DocumentTest, EveryMenuAndToolBarCommandIsHandled) {
  StartOn(kA);
  // Every id from the tables is a command. 12345 is none, and Command reports it unhandled with
  // false.
  for (int id : AllCommandIds()) EXPECT_TRUE(s.App().IsCommand(id)) << id;
  EXPECT_FALSE(s.App().IsCommand(12345));
  EXPECT_FALSE(s.Command(12345));
}

TEST_F(DocumentTest, SharedLevelButtonsGoToTheCurrentProgramOnly) {
  // 1013 belongs to two panels; with a program current that has neither, nothing happens.
  StartOn(kA);
  s.Tick();
  const int atoms = Current().AtomCount();
  const double x0 = Current().Atom(0).x;
  // The command counts as handled, yet with neither owning panel current, neither the atom count
  // nor the first atom's x moves.
  EXPECT_TRUE(s.Command(IDC_LEVEL_ZERO));
  EXPECT_EQ(Current().AtomCount(), atoms);
  EXPECT_EQ(Current().Atom(0).x, x0);
}

TEST_F(DocumentTest, MoleculeCountButtonsActOnTheCurrentGas) {
  // 117 and 118 are the two molecular gases this needs; the test skips when the document lacks
  // either.
  const int first = 117;
  const int second = 118;
  if (!Doc().FindProgram(first) || !Doc().FindProgram(second)) {
    GTEST_SKIP() << "needs the molecular gases";
  }
  StartOn(second);
  const int firstAtoms = Doc().FindProgram(first)->AtomCount();
  // Count 0 empties the current gas and checks its radio button, leaving the other gas's atoms
  // alone.
  s.Command(IDC_COUNT_0);
  EXPECT_EQ(Current().AtomCount(), 0);
  EXPECT_TRUE(s.panels.GetCheck(IDD_MOLECULE_COUNT, IDC_COUNT_0));
  EXPECT_EQ(Doc().FindProgram(first)->AtomCount(), firstAtoms);
}

TEST_F(DocumentTest, PanelClicksCheckRadioGroupsBeforeTheHandlerRuns) {
  StartOn(kA);
  const DialogTemplate& panel = *PanelForProgram(kA);
  // Every radio button of the shown panel, clicked in turn, ends up the only one checked in
  // its group.
  for (const ControlTemplate& c : panel.controls) {
    if (c.kind != ControlKind::Radio) continue;
    SCOPED_TRACE(c.id);
    // A click on a radio button is a command. After it, every member of the button's group is
    // compared, so only the clicked one may be checked.
    s.Command(c.id);
    for (int other : panel.RadioGroupOf(c.id)) {
      EXPECT_EQ(s.panels.GetCheck(panel.id, other), other == c.id) << other;
    }
  }
}

}  // namespace
