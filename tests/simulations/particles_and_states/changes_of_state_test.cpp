// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/particles_and_states/changes_of_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/command_ids.h"
#include "sim_test_support.h"

namespace {

using simtest::CScene;
using simtest::CTestHost;

// Panel identifier under which the test host records this simulation's check-box and radio-button
// states; every GetCheck below reads from it.
constexpr int kPanel = 105;

// A crystal built without settling steps, so atoms sit on the lattice.
void ResetStill(CProg_States& s) {
  // Speed is zeroed before Reset because a nonzero speed makes Reset run settling sub-steps, which
  // move the atoms off the exact lattice coordinates the lattice and drawing tests compare
  // against.
  s.speed = 0;
  s.Reset();
}

TEST(ChangesOfState, ResetBuildsTheLatticeOnTheFloorOrFloating) {
  struct Case {
    bool gravity;
    int size;
    int index;
    double x;
    double y;
  };
  // The expected points fit a sheared lattice: x = 0.35 + 0.048·column + 0.024·row, and y = 0.98 −
  // 0.044·row on the floor or 0.65 − 0.044·row floating. For index 35 of a 6×6 crystal (row 5,
  // column 5), x = 0.35 + 0.24 + 0.12 = 0.71 and y = 0.98 − 0.22 = 0.76. The start is the same for
  // every size: index 3 of a 2×2 crystal matches index 7 of a 6×6 one.
  const Case cases[] = {
      {true, 6, 0, 0.35, 0.98},     {true, 6, 7, 0.422, 0.936}, {true, 6, 35, 0.71, 0.76},
      {false, 6, 0, 0.35, 0.65},    {false, 6, 35, 0.71, 0.43}, {true, 2, 3, 0.422, 0.936},
      {false, 7, 48, 0.782, 0.386},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "gravity " << c.gravity << " size " << c.size);
    CProg_States s;
    s.gravity = c.gravity ? 1e-8 : 0.0;
    s.crystalSize = c.size;
    // Temperature is set high on purpose: Reset must drop it to 1 whatever it was before.
    s.temperature = 80;
    ResetStill(s);
    ASSERT_EQ(s.AtomCount(), c.size * c.size);
    EXPECT_NEAR(s.Atom(c.index).x, c.x, 1e-12);
    EXPECT_NEAR(s.Atom(c.index).y, c.y, 1e-12);
    EXPECT_EQ(s.temperature, 1);
    EXPECT_EQ(s.CheckInvariants(), "");
  }
}

TEST(ChangesOfState, ResetSettlesUnderTheWaitCursorOnlyWhenRunning) {
  CProg_States s;
  CTestHost host(s);
  ResetStill(s);
  // The wait cursor is begun and ended once per Reset even when speed 0 means no settling happens,
  // so atom 0 is still exactly at its lattice x of 0.35.
  EXPECT_EQ(host.cursor.begun, 1);
  EXPECT_EQ(host.cursor.ended, 1);
  EXPECT_EQ(s.Atom(0).x, 0.35);

  s.speed = 25;
  s.Reset();
  EXPECT_EQ(host.cursor.begun, 2);
  EXPECT_EQ(host.cursor.ended, 2);
  EXPECT_NE(s.Atom(0).x, 0.35);  // 500 settling sub-steps moved it
  // Settling leaves the speed the user chose but still drops temperature to 1, as a still reset
  // does.
  EXPECT_EQ(s.speed, 25);
  EXPECT_EQ(s.temperature, 1);
}

// Beaker, open box and sealed box (types 1–3) all override the requested size: a 7×7 request
// becomes 5×5, 25 atoms.
TEST(ChangesOfState, AnyBoxForcesAFiveByFiveCrystal) {
  for (int box = 1; box <= 3; ++box) {
    CProg_States s;
    s.boxType = box;
    s.crystalSize = 7;
    ResetStill(s);
    EXPECT_EQ(s.crystalSize, 5);
    EXPECT_EQ(s.AtomCount(), 25);
  }
}

// The expected vertical acceleration falls from 4.5e-8 at temperature 1 to 1e-7/120 at 54 and is
// exactly zero from 55 upward. With gravity off it is zero at any temperature.
TEST(ChangesOfState, GravityFadesWithTemperature) {
  struct Case {
    bool gravity;
    int temperature;
    double g;
  };
  const Case cases[] = {
      {true, 1, 4.5e-8}, {true, 54, 1e-7 / 120}, {true, 55, 0.0}, {true, 100, 0.0}, {false, 1, 0.0},
  };
  for (const Case& c : cases) {
    CProg_States s;
    s.gravity = c.gravity ? 1e-8 : 0.0;
    // A lone atom feels no pair forces, so ay is the gravity term alone.
    CAtom* a = s.AddAtom(0);
    a->x = 0.5;
    a->y = 0.5;
    a->vx = 0.0;
    a->vy = 0.0;
    s.temperature = c.temperature;
    // Speed 1 gives a single sub-step, so ay holds exactly one step's gravity.
    s.speed = 1;
    s.Step();
    EXPECT_NEAR(a->ay, c.g, 1e-20) << c.temperature;
    EXPECT_EQ(a->ax, 0.0);
    EXPECT_TRUE(std::isfinite(a->vy));  // a motionless atom is left alone by the rescale
  }
}

// Phase thresholds shift with crystal size. For size 6, solid runs through 16, liquid from 17 to
// 42, and gas from 43. For size 2 gas starts at 35, and for size 7 at 45. With twoColours off the
// name is always GREEN, even though no key atom is set.
TEST(ChangesOfState, StateCaptionFollowsTemperatureAndCrystalSize) {
  struct Case {
    int size;
    int temperature;
    const char* state;
  };
  const Case cases[] = {
      {6, 16, "solid state"},  {6, 17, "liquid state"}, {6, 42, "liquid state"},
      {6, 43, "gas state"},    {2, 34, "liquid state"}, {2, 35, "gas state"},
      {7, 44, "liquid state"}, {7, 45, "gas state"},    {6, 1, "solid state"},
  };
  for (const Case& c : cases) {
    CProg_States s;
    s.crystalSize = c.size;
    s.twoColours = false;
    s.temperature = c.temperature;
    EXPECT_EQ(s.GetParticleInfo(), std::string("GREEN ATOM\n") + c.state)
        << c.size << " " << c.temperature;
  }
}

// In a 2×2 crystal atom 0 is named blue and atom 3 red; turning twoColours off overrides the
// index-based name.
TEST(ChangesOfState, ParticleNameFollowsTheKeyAtomsIndex) {
  CProg_States s;
  s.crystalSize = 2;
  ResetStill(s);
  s.temperature = 20;
  s.keyAtom = &s.Atom(0);
  EXPECT_EQ(s.GetParticleInfo(), "BLUE ATOM\nliquid state");
  s.keyAtom = &s.Atom(3);
  EXPECT_EQ(s.GetParticleInfo(), "RED ATOM\nliquid state");
  CAtom stranger(0);
  s.keyAtom = &stranger;  // not in atoms: counts as index 0
  EXPECT_EQ(s.GetParticleInfo(), "BLUE ATOM\nliquid state");
  s.keyAtom = &s.Atom(3);
  s.twoColours = false;
  EXPECT_EQ(s.GetParticleInfo(), "GREEN ATOM\nliquid state");
}

// One atom moved for one sub-step against each piece of each container.
TEST(ChangesOfState, ContainerTurnsAtomsBackFromWallsAndLid) {
  enum { Neg = -1, Pos = 1 };
  struct Case {
    const char* what;
    int box;
    double x, y, vx, vy;
    // restored means the sub-step was undone, leaving the atom at its starting point. Otherwise it
    // moved by exactly its starting velocity.
    bool restored;
    int vxSign, vySign;  // 0: that component is zero
  };
  // Walls occupy x 0.22–0.32 and 0.68–0.78 below y 0.6, and lid pieces the rows 0.6–0.7. For
  // example, "left wall from outside" starts at 0.215 moving +0.01, which would land at 0.225
  // inside the wall, so the move is undone and vx turns negative. The open box's gap at x 0.5 lies
  // between its lid pieces at 0.29–0.49 and 0.51–0.71, so an atom there passes through.
  const Case cases[] = {
      {"left wall from outside", 1, 0.215, 0.8, 0.01, 0, true, Neg, 0},
      {"left wall from inside", 1, 0.325, 0.8, -0.01, 0, true, Pos, 0},
      {"left wall from above", 1, 0.27, 0.595, 0, 0.01, true, 0, Neg},
      {"right wall from outside", 1, 0.785, 0.8, -0.01, 0, true, Pos, 0},
      {"right wall from inside", 1, 0.675, 0.8, 0.01, 0, true, Neg, 0},
      {"no box: the wall is not there", 0, 0.215, 0.8, 0.01, 0, false, Pos, 0},
      {"sealed lid from below", 3, 0.5, 0.705, 0, -0.01, true, 0, Pos},
      {"sealed lid anywhere across", 3, 0.1, 0.705, 0, -0.01, true, 0, Pos},
      {"beaker has no lid", 1, 0.5, 0.705, 0, -0.01, false, 0, Neg},
      {"open box gap", 2, 0.5, 0.705, 0, -0.01, false, 0, Neg},
      {"left lid from below", 2, 0.4, 0.705, 0, -0.01, true, 0, Pos},
      {"left lid from above", 2, 0.4, 0.595, 0, 0.01, true, 0, Neg},
      {"left lid from the gap", 2, 0.495, 0.65, -0.01, 0, true, Pos, 0},
      {"right lid from the gap", 2, 0.505, 0.65, 0.01, 0, true, Neg, 0},
      {"right lid from below", 2, 0.6, 0.705, 0, -0.01, true, 0, Pos},
  };
  const auto sign = [](double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CProg_States s;
    s.gravity = 0.0;
    s.boxType = c.box;
    s.temperature = 50;
    s.speed = 1;
    CAtom* a = s.AddAtom(0);
    a->x = c.x;
    a->y = c.y;
    a->vx = c.vx;
    a->vy = c.vy;
    s.Step();
    if (c.restored) {
      EXPECT_EQ(a->x, c.x);
      EXPECT_EQ(a->y, c.y);
    } else {
      EXPECT_EQ(a->x, c.x + c.vx);
      EXPECT_EQ(a->y, c.y + c.vy);
    }
    // Only the signs of the velocity components are compared; their magnitudes are not checked.
    EXPECT_EQ(sign(a->vx), c.vxSign);
    EXPECT_EQ(sign(a->vy), c.vySign);
  }
}

// Mirrors the two wall columns of the containers: x in 0.22–0.32 or 0.68–0.78, below y 0.6.
bool InAWall(const CAtom& a) {
  const bool below = a.y > 0.6;
  return below && ((0.22 < a.x && a.x < 0.32) || (0.68 < a.x && a.x < 0.78));
}

// At the top temperature and full speed, every atom is checked after every tick, not just at the
// end. That catches an atom that enters a wall and leaves it again.
TEST(ChangesOfState, HotCrystalNeverEntersWallsOrLid) {
  for (const int box : {1, 2, 3}) {
    SCOPED_TRACE(testing::Message() << "box " << box);
    SRand(4);
    CProg_States s;
    s.boxType = box;
    ResetStill(s);
    s.temperature = 120;
    s.speed = 100;
    for (int tick = 0; tick < 60; ++tick) {
      s.Step();
      for (const auto& a : s.atoms) {
        ASSERT_FALSE(InAWall(*a)) << a->x << ", " << a->y << " tick " << tick;
        if (box == 3) {
          // The sealed box keeps everything at or below its lid, so y never drops under 0.7.
          ASSERT_GE(a->y, 0.7) << "tick " << tick;
        }
        if (box == 2) {
          const bool inLidRows = 0.6 < a->y && a->y < 0.7;
          ASSERT_FALSE(inLidRows && 0.29 < a->x && a->x < 0.49) << "tick " << tick;
          ASSERT_FALSE(inLidRows && 0.51 < a->x && a->x < 0.71) << "tick " << tick;
        }
      }
    }
  }
}

// With gravity off the crystal is built across the lid; its atoms must not be held there
// for ever but leave the lid (into the sealed box, or either way out of the open box's lid).
TEST(ChangesOfState, CrystalBuiltInsideTheLidIsNotHeldFrozen) {
  const auto inLidPiece = [](const CAtom& a) {
    const bool rows = 0.6 < a.y && a.y < 0.7;
    return rows && ((0.29 < a.x && a.x < 0.49) || (0.51 < a.x && a.x < 0.71));
  };
  // With gravity off and the crystal forced to 5×5, the rows span y 0.65 down to 0.474. The first
  // row therefore starts inside the lid rows 0.6–0.7, across the lid pieces.
  for (const int box : {2, 3}) {
    SCOPED_TRACE(testing::Message() << "box " << box);
    SRand(8);
    CProg_States s;
    s.gravity = 0.0;
    s.boxType = box;
    ResetStill(s);
    std::vector<double> start;
    for (const auto& a : s.atoms) start.push_back(a->y);
    s.temperature = 30;
    s.speed = 25;
    // After 10 ticks at a low temperature every atom's y must have changed; an atom pinned inside
    // the lid would keep its start value.
    for (int tick = 0; tick < 10; ++tick) s.Step();
    for (int i = 0; i < s.AtomCount(); ++i) {
      EXPECT_NE(s.Atom(i).y, start[static_cast<std::size_t>(i)]) << "atom " << i;
    }
    // A longer hot run must clear every lid piece. In the sealed box all atoms must also end below
    // the lid.
    s.speed = 100;
    for (int tick = 0; tick < 150; ++tick) s.Step();
    for (const auto& a : s.atoms) {
      EXPECT_FALSE(inLidPiece(*a)) << a->x << ", " << a->y;
      if (box == 3) {
        EXPECT_GE(a->y, 0.7);
      }
    }
  }
}

TEST(ChangesOfState, OpenBoxRescalesInsideAndOutsideApart) {
  struct Place {
    double x, y, vx, vy;
  };
  // Inside means between the walls and below the lid. The outside list includes (0.5, 0.62), a
  // point in the lid gap, which the expectations count with the outside group.
  const Place inside[] = {{0.5, 0.8, 1e-4, 0}, {0.45, 0.9, 0, 3e-4}};
  const Place outside[] = {{0.1, 0.1, 2e-4, 0}, {0.9, 0.2, 0, 1e-4}, {0.5, 0.62, 5e-5, 5e-5}};
  const auto build = [&](CProg_States& s, bool withOutside) {
    for (const Place& p : inside) {
      CAtom* a = s.AddAtom(0);
      a->x = p.x, a->y = p.y, a->vx = p.vx, a->vy = p.vy;
    }
    if (!withOutside) return;
    for (const Place& p : outside) {
      CAtom* a = s.AddAtom(0);
      a->x = p.x, a->y = p.y, a->vx = p.vx, a->vy = p.vy;
    }
  };
  const auto sumSq = [](const CProg_States& s, int from, int to) {
    double sum = 0;
    for (int i = from; i < to; ++i)
      sum += s.Atom(i).vx * s.Atom(i).vx + s.Atom(i).vy * s.Atom(i).vy;
    return sum;
  };
  // Expected sum of squared speeds per atom per temperature unit after a rescale. At temperature
  // 40, two atoms give 2·40·3e-10 = 2.4e-8.
  const double kappa = 3e-10;

  CProg_States open;
  open.boxType = 2;
  open.temperature = 40;
  // Speed 0 means nothing moves, so only the thermostat acts on the velocities.
  open.speed = 0;
  build(open, true);
  open.Step();
  EXPECT_NEAR(sumSq(open, 0, 2), 2 * 40 * kappa, 1e-20);
  EXPECT_NEAR(sumSq(open, 2, 5), 3 * 40 * kappa, 1e-20);
  // Both inside velocities are scaled by one factor, so 3e-4 over 1e-4 stays 3.
  EXPECT_DOUBLE_EQ(open.Atom(1).vy / open.Atom(0).vx, 3.0);  // shape within a group is kept

  CProg_States sealed;  // one group: the inside atoms are not rescaled on their own
  sealed.boxType = 3;
  sealed.temperature = 40;
  sealed.speed = 0;
  build(sealed, true);
  sealed.Step();
  EXPECT_NEAR(sumSq(sealed, 0, 5), 5 * 40 * kappa, 1e-20);
  // In the sealed box all five atoms share one total, so the inside pair's share differs from its
  // own target by more than 1e-10.
  EXPECT_GT(std::fabs(sumSq(sealed, 0, 2) - 2 * 40 * kappa), 1e-10);

  CProg_States onlyInside;  // an empty outside group is skipped
  onlyInside.boxType = 2;
  onlyInside.temperature = 40;
  onlyInside.speed = 0;
  build(onlyInside, false);
  onlyInside.Step();
  EXPECT_NEAR(sumSq(onlyInside, 0, 2), 2 * 40 * kappa, 1e-20);
}

// --- Panel ----------------------------------------------------------------------------------

// Marks atom 0 so a reset shows: a reset puts it back on the lattice.
void Mark(CProg_States& s) {
  s.Atom(0).x = 0.123;
  s.Atom(0).y = 0.456;
}
// This relies on no lattice site having x exactly 0.123.
bool WasReset(const CProg_States& s) {
  return s.Atom(0).x != 0.123;
}

TEST(ChangesOfStatePanel, CrystalButtonsRemoveTheBoxSyncAndReset) {
  // Buttons indexed by size − 2: 1035 selects size 2, 1030 size 5, 1039 size 6 and 1040 size 7.
  const int buttons[] = {1035, 1036, 1037, 1030, 1039, 1040};
  for (int size = 2; size <= 7; ++size) {
    CProg_States s;
    CTestHost host(s);
    s.boxType = 2;
    ResetStill(s);
    Mark(s);
    ASSERT_TRUE(s.OnPanelCommand(buttons[size - 2]));
    EXPECT_EQ(s.crystalSize, size);
    EXPECT_EQ(s.boxType, 0);
    EXPECT_EQ(s.AtomCount(), size * size);
    EXPECT_TRUE(WasReset(s));
    for (int other = 2; other <= 7; ++other) {
      EXPECT_EQ(host.panels.GetCheck(kPanel, buttons[other - 2]), other == size);
    }
    // A crystal button also removes any box, so the no-box button 1067 becomes checked and the
    // open-box button 1069 is cleared.
    EXPECT_TRUE(host.panels.GetCheck(kPanel, 1067));
    EXPECT_FALSE(host.panels.GetCheck(kPanel, 1069));
    // Crystal buttons reset the simulation without asking the host to repaint.
    EXPECT_EQ(host.repaints, 0);
  }
}

TEST(ChangesOfStatePanel, BoxButtonsResetOnlyWhenTheBoxGetsNoMoreOpen) {
  struct Case {
    int from;
    int control;
    int to;
    bool resets;
  };
  // Buttons 1067–1070 select none, beaker, open box and sealed box. The cases fit an order from
  // most to least open: none, beaker, open box, sealed. A click resets only when the new box is no
  // more open than the old one. For example, sealed to open (3 to 2) keeps the atoms, but open to
  // sealed or any same-box click rebuilds them.
  const Case cases[] = {
      {3, 1067, 0, false}, {0, 1067, 0, true},  {0, 1068, 1, true}, {1, 1068, 1, true},
      {2, 1068, 1, false}, {3, 1068, 1, false}, {1, 1069, 2, true}, {2, 1069, 2, true},
      {3, 1069, 2, false}, {0, 1070, 3, true},  {3, 1070, 3, true},
  };
  const int boxButtons[] = {1067, 1068, 1069, 1070};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.from << " click " << c.control);
    CProg_States s;
    CTestHost host(s);
    s.boxType = c.from;
    ResetStill(s);
    const int sizeBefore = s.crystalSize;
    Mark(s);
    ASSERT_TRUE(s.OnPanelCommand(c.control));
    EXPECT_EQ(s.boxType, c.to);
    EXPECT_EQ(WasReset(s), c.resets);
    // Choosing no box keeps the old crystal size; any real box forces 5.
    EXPECT_EQ(s.crystalSize, c.to == 0 ? sizeBefore : 5);
    EXPECT_EQ(host.repaints, 1);
    for (int b = 0; b < 4; ++b) EXPECT_EQ(host.panels.GetCheck(kPanel, boxButtons[b]), b == c.to);
    // The size radio follows the crystal: 1030 for size 5, otherwise 1039 for the default size 6.
    EXPECT_TRUE(host.panels.GetCheck(kPanel, s.crystalSize == 5 ? 1030 : 1039));
  }
}

// Going from no box to a beaker rebuilds the default 36-atom crystal as 25 atoms.
TEST(ChangesOfStatePanel, NoneToBeakerMakesTheCrystalFiveByFive) {
  CProg_States s;
  ResetStill(s);
  ASSERT_EQ(s.AtomCount(), 36);
  s.OnPanelCommand(1068);
  EXPECT_EQ(s.AtomCount(), 25);
  EXPECT_EQ(s.CheckInvariants(), "");
}

TEST(ChangesOfStatePanel, CheckBoxesToggleWithoutReset) {
  CProg_States s;
  CTestHost host(s);
  ResetStill(s);
  Mark(s);
  // Toggling the check boxes flips gravity between 0 and 1e-8, twoColours and drawBonds. It must
  // not write to the panel, repaint or reset. An unknown command id returns false.
  const int writes = host.panels.writes;
  ASSERT_TRUE(s.OnPanelCommand(1006));
  EXPECT_EQ(s.gravity, 0.0);
  ASSERT_TRUE(s.OnPanelCommand(1006));
  EXPECT_EQ(s.gravity, 1e-8);
  ASSERT_TRUE(s.OnPanelCommand(1007));
  EXPECT_FALSE(s.twoColours);
  ASSERT_TRUE(s.OnPanelCommand(1010));
  EXPECT_FALSE(s.drawBonds);
  EXPECT_FALSE(WasReset(s));
  EXPECT_EQ(host.panels.writes, writes);  // the host has already toggled the box
  EXPECT_EQ(host.repaints, 0);
  EXPECT_FALSE(s.OnPanelCommand(1111));

  // SyncControls pushes the current flags back to the check boxes; 1006 is checked while gravity
  // is on.
  s.SyncControls();
  EXPECT_TRUE(host.panels.GetCheck(kPanel, 1006));
  EXPECT_FALSE(host.panels.GetCheck(kPanel, 1007));
  EXPECT_FALSE(host.panels.GetCheck(kPanel, 1010));
  s.gravity = 0.0;
  s.twoColours = true;
  s.SyncControls();
  EXPECT_FALSE(host.panels.GetCheck(kPanel, 1006));
  EXPECT_TRUE(host.panels.GetCheck(kPanel, 1007));
}

TEST(ChangesOfStatePanel, Defaults) {
  CProg_States s;
  EXPECT_EQ(s.gravity, 1e-8);
  EXPECT_TRUE(s.twoColours);
  EXPECT_TRUE(s.drawBonds);
  EXPECT_EQ(s.boxType, 0);
  EXPECT_EQ(s.crystalSize, 6);
  // With no host attached there are no panels or repaint callback, yet command 1067 from box 0
  // still resets to 36 atoms.
  s.SyncControls();        // no panels: nothing to do
  s.OnPanelCommand(1067);  // no repaint callback: nothing to call
  EXPECT_EQ(s.AtomCount(), 36);
}

// --- Drawing --------------------------------------------------------------------------------

TEST(ChangesOfState, DrawShowsBoxBondsAndColouredAtomsInEveryMode) {
  // On a 1000-pixel scene, the walls' grey shows at x 270 and 730 low down, and the sealed lid at
  // (500, 650). Pixel 374 on row 980 lies midway between atoms 0 and 1 at 350 and 398, where the
  // bond line runs.
  constexpr int kSide = 1000;
  for (const bool spheres : {true, false}) {
    for (const bool reverse : {false, true}) {
      SCOPED_TRACE(testing::Message() << "spheres " << spheres << " reverse " << reverse);
      CProg_States s;
      s.boxType = 3;
      ResetStill(s);
      CScene scene(kSide);
      const CPen* pen = scene.dc.GetCurrentPen();
      const CBrush* brush = scene.dc.GetCurrentBrush();
      scene.Render(s, spheres, reverse);

      const COLORREF background = reverse ? 0xFFFFFF : 0x000000;
      const COLORREF contrast = reverse ? 0x000000 : 0xFFFFFF;
      EXPECT_EQ(scene.At(5, 5), background);
      EXPECT_EQ(scene.At(270, 900), 0x808080u);  // left wall
      EXPECT_EQ(scene.At(730, 900), 0x808080u);  // right wall
      EXPECT_EQ(scene.At(500, 650), 0x808080u);  // sealed lid
      EXPECT_EQ(scene.At(374, 980), contrast);   // bond between atoms 0 and 1
      for (int i = 0; i < 2; ++i) {
        const CAtom& a = s.Atom(i);
        const int px = simtest::Px(kSide, a.x);
        const int py = simtest::Px(kSide, a.y);
        // COLORREF is 0x00BBGGRR, so atom 0 is flat blue and atom 1 flat red, matching the BLUE
        // and RED names. Sphere mode instead shows the centre pixel of the matching image.
        const COLORREF flat = i == 0 ? 0xFF0000 : 0x0000FF;
        const CRender& image = i == 0 ? s.blueImage : s.redImage;
        EXPECT_EQ(scene.At(px, py), spheres ? image.image.At(21, 21) : flat) << "atom " << i;
      }
      // Drawing must leave the device context's pen and brush as it found them.
      EXPECT_EQ(scene.dc.GetCurrentPen(), pen);
      EXPECT_EQ(scene.dc.GetCurrentBrush(), brush);
    }
  }
}

TEST(ChangesOfState, OneColourAndNoBondsDrawGreenAtomsAlone) {
  CProg_States s;
  s.twoColours = false;
  s.drawBonds = false;
  ResetStill(s);
  CScene scene(1000);
  scene.Render(s, false, false);
  EXPECT_EQ(scene.At(350, 980), 0x00FF00u);
  EXPECT_EQ(scene.At(398, 980), 0x00FF00u);
  // With bonds off, the pixel between the two atoms stays background, and no box means no grey
  // wall.
  EXPECT_EQ(scene.At(374, 980), 0x000000u);
  EXPECT_EQ(scene.At(270, 900), 0x000000u);  // no box
  scene.Render(s, true, false);
  const int px = simtest::Px(1000, s.Atom(1).x);  // 397: 0.398 * 1000 truncates down
  EXPECT_EQ(scene.At(px, 980), s.greenImage.image.At(21, 21));
}

}  // namespace
