// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/reactions/simple_reaction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "atoms_and_nuclei/atomic_test_support.h"
#include "base/clock.h"
#include "framework/command_ids.h"
#include "sim_test_support.h"

namespace {

using atomictest::CAtomicHost;
// The fixture and the picture tests address the count picture by this panel and picture pair.
constexpr int kBar = CProg_Reaction::kPanel;
constexpr int kPicture = CProg_Reaction::kCountPicture;

// A program on a host whose count picture keeps its texts.
struct ReactionFixture {
  // host is built from p, which works only because p is declared first and members are built in
  // declaration order. The 190 by 64 picture gives ShowCounts somewhere to write its texts, and
  // SRand(7) makes the reset's layout the same on every run.
  ReactionFixture() : host(p) {
    host.panels.DefinePicture(kBar, kPicture, 190, 64);
    SRand(7);
    p.Reset();
  }
  // Counts returns the picture's four texts in the order red, blue, green, yellow, two digits
  // each. For example, after one reaction from one red and one blue they read "00", "00", "01",
  // "01". Solvent has no text.
  std::vector<std::string> Counts() { return host.panels.PictureTexts(kBar, kPicture); }
  // Replaces the molecules with one red one at (x, y) and one blue one at (x + gap, y), moving
  // towards each other with relative speed dv.
  void RedMeetsBlue(double gap, double dv) {
    // The red molecule is added first, so it is Atom(0) and the blue one is Atom(1); the reaction
    // tests read them back by these indices.
    p.ClearAtoms();
    CAtom* red = p.AddAtom(CProg_Reaction::Red);
    CAtom* blue = p.AddAtom(CProg_Reaction::Blue);
    red->x = 0.5;
    red->y = blue->y = 0.5;
    blue->x = 0.5 + gap;
    // Splitting dv evenly leaves the pair's centre at rest while they close at dv.
    red->vx = dv / 2;
    blue->vx = -dv / 2;
    red->vy = blue->vy = 0.0;
    // AddAtom does not keep kindCount, so the counts (solvent, red, blue, green, yellow) are set
    // by hand. ShowCounts then repaints the picture so CheckInvariants agrees with it.
    p.kindCount = {0, 1, 1, 0, 0};
    p.ShowCounts();
  }

  CProg_Reaction p;
  CAtomicHost host;
};

TEST(Reaction, ResetLaysTheGroupsOutInTheirStrips) {
  struct Case {
    int mix;
    bool solvent;
    int solventN, blueN;
    // With solvent, the strips are shares of 39 slots. For mix 1 the red strip is 4/39 wide and
    // the solvent strip 30/39, so the blue strip runs from 34/39 to 1 and holds 5 molecules.
    double redW, solventW;  // strip widths; the blue strip follows the solvent one
  };
  const Case cases[] = {
      {0, false, 0, 0, 0.4, 0.2},
      {3, false, 0, 15, 0.4, 0.2},
      {0, true, 35, 0, 4.0 / 39, 35.0 / 39},
      {1, true, 30, 5, 4.0 / 39, 30.0 / 39},
      {3, true, 20, 15, 4.0 / 39, 20.0 / 39},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mix " << c.mix << " solvent " << c.solvent);
    // Each case reseeds so its layout does not depend on the cases run before it.
    SRand(3);
    CProg_Reaction p;
    simtest::CTestHost host(p);
    // speed 25 and a stopped timer are set first, to show that ResetWithMix puts the speed back to
    // Stop (0) and starts the timer again.
    p.solventMolecules = c.solvent;
    p.speed = 25;
    p.timerRunning = false;
    p.ResetWithMix(c.mix);
    EXPECT_EQ(p.mix, c.mix);
    EXPECT_EQ(p.speed, 0);
    EXPECT_TRUE(p.timerRunning);
    EXPECT_EQ(p.lastTick, 0u);
    // The reset wraps its work in exactly one begin/end pair of the busy cursor.
    EXPECT_EQ(host.cursor.begun, 1);
    EXPECT_EQ(host.cursor.ended, 1);
    EXPECT_EQ(p.solventCount, c.solventN);
    EXPECT_EQ(p.redCount, 4);
    EXPECT_EQ(p.blueCount, c.blueN);
    EXPECT_EQ(p.kindCount, (std::array<int, 5>{c.solventN, 4, c.blueN, 0, 0}));
    // This is an ASSERT because the group walk below indexes that many atoms.
    ASSERT_EQ(p.AtomCount(), c.solventN + 4 + c.blueN);
    const double blueStart = c.redW + c.solventW;
    int index = 0;
    // group walks the atoms from a shared running index, so the calls below must follow storage
    // order: solvent, then red, then blue. Heights are spread evenly, for example n = 4 gives
    // 0.125, 0.375, 0.625 and 0.875. x stays inside the strip with 1e-12 of slack for rounding,
    // and every velocity starts within 5e-5 of rest.
    const auto group = [&](int n, int kind, double lo, double hi) {
      for (int j = 0; j < n; ++j, ++index) {
        const CAtom& a = p.Atom(index);
        EXPECT_EQ(a.type, kind);
        EXPECT_GE(a.x, lo - 1e-12);
        EXPECT_LE(a.x, hi + 1e-12);
        EXPECT_DOUBLE_EQ(a.y, (j + 0.5) / n);
        EXPECT_LE(std::fabs(a.vx), 5e-5);
        EXPECT_LE(std::fabs(a.vy), 5e-5);
      }
    };
    // Solvent is stored first even though its strip lies between the red and blue strips.
    group(c.solventN, CProg_Reaction::Solvent, c.redW, blueStart);
    group(4, CProg_Reaction::Red, 0.0, c.redW);
    group(c.blueN, CProg_Reaction::Blue, blueStart, 1.0);
    EXPECT_EQ(p.CheckInvariants(), "");
  }
  // Without crowding the layout keeps every pair apart.
  SRand(5);
  // Mix 2 without solvent gives 14 molecules. A squared distance of 0.007 keeps every pair about
  // 0.084 apart.
  CProg_Reaction sparse;
  sparse.ResetWithMix(2);
  EXPECT_GE(simtest::MinPairDistSq(sparse), 0.007);
}

TEST(Reaction, CloseRedBluePairReactsWhenFastEnoughForTheBarrier) {
  struct Case {
    const char* what;
    double gap;
    double dv;
    double barrier;
    bool reacts;
  };
  // The reach lies between centre distances of 0.051 and 0.052. With the 5e-7 barrier, a closing
  // speed of 1e-4 is too slow and 1e-3 is fast enough. A pair at rest never reacts, even with a
  // zero barrier.
  const Case cases[] = {
      {"touching, barrier zero", 0.04, 1e-5, 0.0, true},
      {"just inside the reach", 0.051, 1e-5, 0.0, true},
      {"just outside the reach", 0.052, 1e-5, 0.0, false},
      {"slow for a high barrier", 0.04, 1e-4, 5e-7, false},
      {"fast for a high barrier", 0.04, 1e-3, 5e-7, true},
      {"at rest, barrier zero", 0.04, 0.0, 0.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReactionFixture f;
    f.RedMeetsBlue(c.gap, c.dv);
    // The barrier is set after RedMeetsBlue. flashFrames starts at 0 so that a 5 can only come
    // from this Step, and speed 1 makes the Step move the pair.
    f.p.barrier = c.barrier;
    f.p.flashFrames = 0;
    f.p.speed = 1;
    f.host.sound.played.clear();
    f.p.Step();
    if (c.reacts) {
      EXPECT_EQ(f.p.Atom(0).type, CProg_Reaction::Green);
      EXPECT_EQ(f.p.Atom(1).type, CProg_Reaction::Yellow);
      EXPECT_EQ(f.p.kindCount, (std::array<int, 5>{0, 0, 0, 1, 1}));
      EXPECT_EQ(f.Counts(), (std::vector<std::string>{"00", "00", "01", "01"}));
      EXPECT_EQ(f.p.flashFrames, 5);
      // The flash sits at the pair's midpoint, 0.5 + gap / 2. The 1e-4 tolerance allows for the
      // little the pair moves during the step.
      EXPECT_NEAR(f.p.flashX, 0.5 + c.gap / 2, 1e-4);
      EXPECT_NEAR(f.p.flashY, 0.5, 1e-9);
      EXPECT_EQ(f.host.sound.played, (std::vector<std::string>{"wave_pop"}));
      EXPECT_FALSE(f.p.timerRunning);  // the reactants ran out
    } else {
      EXPECT_EQ(f.p.Atom(0).type, CProg_Reaction::Red);
      EXPECT_EQ(f.p.Atom(1).type, CProg_Reaction::Blue);
      EXPECT_EQ(f.p.flashFrames, 0);
      EXPECT_TRUE(f.host.sound.played.empty());
    }
    EXPECT_EQ(f.p.CheckInvariants(), "");
  }
}

TEST(Reaction, OnlyRedWithBlueReacts) {
  // Kinds are 0 solvent, 1 red, 2 blue, 3 green and 4 yellow. Each pair here, such as red with red
  // or green with blue, is close and closing yet must keep its kinds. kindCount is left stale
  // because only the types are checked.
  const int kinds[][2] = {{1, 1}, {2, 2}, {0, 1}, {0, 2}, {3, 2}, {4, 1}};
  for (const auto& k : kinds) {
    ReactionFixture f;
    f.RedMeetsBlue(0.04, 1e-4);
    f.p.Atom(0).type = k[0];
    f.p.Atom(1).type = k[1];
    f.p.speed = 1;
    f.p.Step();
    EXPECT_EQ(f.p.Atom(0).type, k[0]);
    EXPECT_EQ(f.p.Atom(1).type, k[1]);
  }
}

class ReactionClock : public ::testing::Test {
 protected:
  // A manual clock lets the test advance ticks by hand. TearDown restores the real clock so later
  // tests are unaffected.
  void SetUp() override { CTickClock::SetManual(50000); }
  void TearDown() override { CTickClock::SetReal(); }
};

TEST_F(ReactionClock, TimerWaitsCountsWhileMovingAndFreezesWhenReactantsRunOut) {
  ReactionFixture f;
  f.RedMeetsBlue(0.2, 0.0);
  // With lastTick at 0 the first Step only takes a reading of the clock.
  f.p.lastTick = 0;
  f.p.elapsedMs = 0;
  f.p.speed = 0;
  f.p.Step();  // first reading only
  CTickClock::Advance(500);
  // While stopped, time is not counted but the reading still moves on; otherwise the next step
  // would count 750 rather than 250.
  f.p.Step();  // stopped: does not count
  EXPECT_EQ(f.p.elapsedMs, 0);
  f.p.speed = 5;
  CTickClock::Advance(250);
  f.p.Step();
  EXPECT_EQ(f.p.elapsedMs, 250);
  CTickClock::Advance(40);
  f.p.Step();
  EXPECT_EQ(f.p.elapsedMs, 290);

  // The pair reacts; the timer stops where it was.
  f.RedMeetsBlue(0.04, 1e-4);
  CTickClock::Advance(10);
  f.p.Step();
  EXPECT_FALSE(f.p.timerRunning);
  EXPECT_EQ(f.p.elapsedMs, 300);
  CTickClock::Advance(5000);
  f.p.Step();
  EXPECT_EQ(f.p.elapsedMs, 300);
  // Milliseconds become seconds with two decimals, truncated rather than rounded: 123456 gives
  // "123.45".
  EXPECT_EQ(CProg_Reaction::FormatTimer(f.p.elapsedMs), "0.30");
  EXPECT_EQ(CProg_Reaction::FormatTimer(7050), "7.05");
  EXPECT_EQ(CProg_Reaction::FormatTimer(123456), "123.45");

  // Only a reset leaves the frozen state.
  f.p.Reset();
  EXPECT_TRUE(f.p.timerRunning);
  EXPECT_EQ(f.p.elapsedMs, 0);
}

TEST(Reaction, ThermostatRelaxesATenthPerTickEvenWhenStopped) {
  ReactionFixture f;
  f.p.temperature = 50;
  f.p.speed = 0;
  // The target is the temperature times 1e-8, taken as the box's whole sum of squared speeds.
  const double target = 50 * 1e-8;
  const auto sum = [&] {
    double s = 0;
    for (int i = 0; i < f.p.AtomCount(); ++i) {
      s += f.p.Atom(i).vx * f.p.Atom(i).vx + f.p.Atom(i).vy * f.p.Atom(i).vy;
    }
    return s;
  };
  const double before = sum();
  const double x0 = f.p.Atom(0).x;
  f.p.Step();
  // Each velocity is scaled by c, which moves a tenth of the way towards the target ratio. If
  // before were half the target, the ratio would be 2 and c would be 1.1, so the sum would become
  // before × 1.21.
  const double c = 1 + (target / before - 1) / 10;
  EXPECT_NEAR(sum(), before * c * c, before * 1e-9);
  // Stopped, the step changes velocities but no position.
  EXPECT_EQ(f.p.Atom(0).x, x0);
  // An empty box or one entirely at rest is left alone instead of turning to NaN.
  for (int i = 0; i < f.p.AtomCount(); ++i) f.p.Atom(i).vx = f.p.Atom(i).vy = 0.0;
  // With every molecule at rest the ratio would divide by zero, so the step must leave the sum at
  // zero.
  f.p.Step();
  EXPECT_EQ(sum(), 0.0);
  f.p.ClearAtoms();
  // This only has to return without failing on an empty box.
  f.p.Step();
}

// A box cooled almost to rest and then set to the top of the scale: the unlimited ratio scales
// it by some twelve hundred in one tick, yet no molecule keeps more than four times the box's
// whole target to itself, and the slower ones keep their share of the scaling.
TEST(Reaction, ThermostatHoldsEachMoleculeBelowFourTimesTheWholeTarget) {
  ReactionFixture f;
  f.p.speed = 0;
  f.p.temperature = 120;
  const double target = 120 * 1e-8;
  for (int i = 0; i < f.p.AtomCount(); ++i) {
    f.p.Atom(i).vx = i == 0 ? 1e-5 : 1e-7;
    f.p.Atom(i).vy = 0.0;
  }
  double before = 0.0;
  for (int i = 0; i < f.p.AtomCount(); ++i) before += f.p.Atom(i).vx * f.p.Atom(i).vx;
  // before is about 1e-10, so the ratio is about 12000 and c about 1200. Molecule 0 would reach a
  // squared speed of 1.44e-4, well over 4 × target = 4.8e-6, so it is held at sqrt(4.8e-6).
  // Molecule 1 reaches only 1.44e-8 and keeps the full scaling.
  const double c = 1 + (target / before - 1) / 10;
  f.p.Step();
  EXPECT_DOUBLE_EQ(f.p.Atom(0).vx, std::sqrt(4 * target));  // held, its direction kept
  EXPECT_EQ(f.p.Atom(0).vy, 0.0);
  EXPECT_DOUBLE_EQ(f.p.Atom(1).vx, 1e-7 * c);  // scaled as the ratio says
}

TEST(Reaction, RunsToTheEndWithCountsAgreeing) {
  ReactionFixture f;
  f.p.solventMolecules = true;
  // Mix 3 with solvent gives 20 solvent, 4 red and 15 blue. The loop ends once the red molecules
  // are gone, with 2000 ticks as a bound, and checks the invariants on every tick.
  f.p.ResetWithMix(3);
  f.p.temperature = 120;
  f.p.SetSpeed(100);
  for (int t = 0; t < 2000 && f.p.kindCount[1] > 0; ++t) {
    f.p.Step();
    ASSERT_EQ(f.p.CheckInvariants(), "");
  }
  // Each reaction uses one red and one blue, so 4 reactions leave 15 − 4 = 11 blue.
  EXPECT_EQ(f.p.kindCount[CProg_Reaction::Green], 4);
  EXPECT_EQ(f.p.kindCount[CProg_Reaction::Yellow], 4);
  EXPECT_EQ(f.p.kindCount[CProg_Reaction::Blue], 11);
  EXPECT_FALSE(f.p.timerRunning);
  EXPECT_EQ(f.Counts(), (std::vector<std::string>{"00", "11", "04", "04"}));
}

TEST(Reaction, PanelButtonsAndSyncControls) {
  ReactionFixture f;
  auto& panels = f.host.panels;
  const auto checked = [&](int id) { return panels.GetCheck(kBar, id); };

  // Medium is mix 2: 4 red and 10 blue, 14 molecules.
  EXPECT_TRUE(f.p.OnPanelCommand(IDC_LEVEL_MEDIUM));
  EXPECT_EQ(f.p.mix, 2);
  EXPECT_EQ(f.p.AtomCount(), 14);
  EXPECT_EQ(f.Counts(), (std::vector<std::string>{"04", "10", "00", "00"}));

  // The barrier takes effect without a reset.
  f.p.SetSpeed(25);
  const double x0 = f.p.Atom(0).x;
  EXPECT_TRUE(f.p.OnPanelCommand(IDC_BARRIER_HIGH));
  EXPECT_EQ(f.p.barrier, 5e-7);
  EXPECT_EQ(f.p.Atom(0).x, x0);
  EXPECT_EQ(f.p.speed, 25);

  // Solvent toggles and resets, leaving the speed at Stop.
  EXPECT_TRUE(f.p.OnPanelCommand(IDC_SOLVENT));
  EXPECT_TRUE(f.p.solventMolecules);
  // Mix 2 with solvent fills the 39 slots: 4 red, 25 solvent and 10 blue.
  EXPECT_EQ(f.p.AtomCount(), 39);
  EXPECT_EQ(f.p.speed, 0);
  // A command the program does not handle returns false.
  EXPECT_FALSE(f.p.OnPanelCommand(IDC_XS_WHITE));

  f.p.SyncControls();
  EXPECT_TRUE(checked(IDC_SOLVENT));
  EXPECT_TRUE(checked(IDC_LEVEL_MEDIUM));
  EXPECT_FALSE(checked(IDC_LEVEL_ZERO));
  EXPECT_TRUE(checked(IDC_BARRIER_HIGH));
  EXPECT_FALSE(checked(IDC_BARRIER_ZERO));
  // 3e-7 matches no barrier button, so SyncControls must leave every one of them unticked.
  f.p.barrier = 3e-7;  // none of the buttons
  f.p.SyncControls();
  for (int id : CProg_Reaction::kBarrierButtons) EXPECT_FALSE(checked(id));
}

TEST(Reaction, CountPictureArtAndCaptions) {
  ReactionFixture f;
  f.p.RefreshCounters();
  const CTextRecordingDC& pic = f.host.panels.Picture(kBar, kPicture);
  ASSERT_EQ(pic.Cells().size(), 4u);
  const int xs[] = {14, 56, 110, 151};
  for (int i = 0; i < 4; ++i) {
    // The four white captions sit at these left edges, all 4 pixels from the top.
    EXPECT_EQ(pic.Cells()[static_cast<std::size_t>(i)].cell.left, xs[i]);
    EXPECT_EQ(pic.Cells()[static_cast<std::size_t>(i)].cell.top, 4);
    EXPECT_EQ(pic.Cells()[static_cast<std::size_t>(i)].colour, 0xFFFFFFu);
  }
  EXPECT_EQ(f.Counts(), (std::vector<std::string>{"04", "00", "00", "00"}));
  EXPECT_EQ(pic.GetPixel(26, 44), 0x0000FFu);   // red disc
  EXPECT_EQ(pic.GetPixel(68, 44), 0xFF0000u);   // blue
  EXPECT_EQ(pic.GetPixel(122, 44), 0x00FF00u);  // green
  EXPECT_EQ(pic.GetPixel(163, 44), 0x00FFFFu);  // yellow
  EXPECT_EQ(pic.GetPixel(95, 44), 0xFFFFFFu);   // arrow
  EXPECT_EQ(pic.GetPixel(2, 62), 0x000000u);

  const char* captions[] = {"SOLVENT MOLECULE\nspectator", "RED MOLECULE\nreactant",
                            "BLUE MOLECULE\nreactant",     "GREEN MOLECULE\nproduct",
                            "YELLOW MOLECULE\nproduct",    "SOLVENT MOLECULE\nspectator"};
  // Kind 5, one past yellow, must get the solvent caption.
  for (int kind = 0; kind < 6; ++kind) {
    f.p.Atom(0).type = kind;
    f.p.keyAtom = &f.p.Atom(0);
    EXPECT_EQ(f.p.GetParticleInfo(), captions[kind]);
  }
  // This leaves no key atom pointing into the molecules once the fixture is gone.
  f.p.keyAtom = nullptr;
}

TEST(Reaction, DrawsMoleculesTimerAndFlashInEveryMode) {
  for (bool spheres : {true, false}) {
    for (bool reverse : {false, true}) {
      SCOPED_TRACE(testing::Message() << "3D " << spheres << " reverse " << reverse);
      ReactionFixture f;
      f.p.ResetWithMix(1);
      // 7050 ms must show as "7.05". The flash at (0.5, 0.9) lands on pixel (200, 360) of the
      // 400-pixel scene.
      f.p.elapsedMs = 7050;
      f.p.flashFrames = 2;
      f.p.flashX = 0.5;
      f.p.flashY = 0.9;
      atomictest::CTextScene scene(400);
      scene.Render(f.p, spheres, reverse);
      const COLORREF ground = reverse ? 0xFFFFFFu : 0x000000u;
      EXPECT_EQ(scene.At(1, 399), ground);
      EXPECT_EQ(scene.At(200, 360), 0x0080FFu);  // the flash disc
      // Drawing uses up one flash frame.
      EXPECT_EQ(f.p.flashFrames, 1);
      ASSERT_EQ(scene.dc.Cells().size(), 1u);
      EXPECT_EQ(scene.dc.Cells()[0].text, "7.05");
      // The timer text sits 44 + 8 pixels in from the right edge. Its colour flips with the
      // reverse mode.
      EXPECT_EQ(scene.dc.Cells()[0].cell.left, 400 - 44 - 8);
      EXPECT_EQ(scene.dc.Cells()[0].colour, reverse ? 0x000000u : 0xFFFFFFu);
      // Every molecule's centre shows its colour.
      for (int i = 0; i < f.p.AtomCount(); ++i) {
        const CAtom& a = f.p.Atom(i);
        const COLORREF c = scene.At(simtest::Px(400, a.x), simtest::Px(400, a.y));
        EXPECT_NE(c, ground) << i;
      }
      const CAtom& red = f.p.Atom(0);
      // Only the flat mode paints the centre in the plain kind colour; spheres are shaded, so they
      // are checked only against the ground.
      if (!spheres) {
        EXPECT_EQ(scene.At(simtest::Px(400, red.x), simtest::Px(400, red.y)), 0x0000FFu);
      }
    }
  }
  // Conc Zero shows no timer.
  ReactionFixture zero;
  // The fixture's reset uses mix 0, which has no blue molecules, and then no timer text is drawn.
  atomictest::CTextScene scene(200);
  scene.Render(zero.p, true, false);
  EXPECT_TRUE(scene.dc.Cells().empty());
}

}  // namespace

TEST(Reaction, EveryChangeOfTheMoleculesRepaintsTheCounts) {
  // Ticking or unticking "Solvent Molecules" builds other molecules; the picture must show
  // their counts at once, not those of before until a restart.
  ReactionFixture f;
  // kConcButtons[3] selects mix 3, which has 15 blue.
  f.p.OnPanelCommand(CProg_Reaction::kConcButtons[3]);
  EXPECT_EQ(f.Counts(), (std::vector<std::string>{"04", "15", "00", "00"}));
  struct Step {
    const char* what;
    int control;
    std::vector<std::string> counts;
  };
  // Toggling solvent keeps the mix, so the counts stay the same. kConcButtons[1] then gives 5
  // blue.
  const Step steps[] = {
      {"solvent ticked", CProg_Reaction::kSolventBox, {"04", "15", "00", "00"}},
      {"Low with solvent", CProg_Reaction::kConcButtons[1], {"04", "05", "00", "00"}},
      {"solvent unticked", CProg_Reaction::kSolventBox, {"04", "05", "00", "00"}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // Stale products on the picture that a reset must clear.
    f.p.kindCount = {0, 0, 0, 7, 7};
    f.p.ShowCounts();
    ASSERT_TRUE(f.p.OnPanelCommand(s.control));
    EXPECT_EQ(f.Counts(), s.counts);
    // shownCount is what the picture was last given; it must equal kindCount after every command.
    EXPECT_EQ(f.p.shownCount, f.p.kindCount);
    EXPECT_EQ(f.p.CheckInvariants(), "");
  }
  // A count the picture does not show is caught.
  ++f.p.kindCount[CProg_Reaction::Red];
  // kindCount and the molecules agree again, but without ShowCounts the picture is behind, and the
  // invariant check names that.
  f.p.AddAtom(CProg_Reaction::Red);
  EXPECT_EQ(f.p.CheckInvariants(), "the counter picture shows other counts than the molecules");
}
