/*
 * Tests for CProg_Gases: how Reset lays out atoms, how the target container radius follows
 * temperature and pressure, how the radius eases towards that target, how the wall and atom pairs
 * push, and how panel buttons and drawing behave. Each test builds a fresh program and seeds
 * SRand, so random layouts repeat. Steps are driven by setting speed, which the easing test shows
 * to be the number of sub-steps one Step runs. The Snapshot helper records each atom's address and
 * state, so a test can show that a call neither recreated nor moved any atom.
 */
#include "simulations/kinetic/gases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "app/command_ids.h"
#include "framework/kinetics.h"
#include "sim_test_support.h"

namespace {

// The panel's ids as the resources know them.
static_assert(CProg_Gases::kPanel == IDD_GASES);
static_assert(CProg_Gases::kPressureButtons[0] == IDC_PRESSURE_0_5 &&
              CProg_Gases::kPressureButtons[1] == IDC_PRESSURE_1_0 &&
              CProg_Gases::kPressureButtons[2] == IDC_PRESSURE_2_0 &&
              CProg_Gases::kPressureButtons[3] == IDC_PRESSURE_3_0);

using simtest::CScene;
using simtest::CTestHost;

// Squared distance from the scene centre (0.5, 0.5), compared with containerRadiusSq so no square
// root is needed.
double DistSqFromCentre(const CAtom& a) {
  return (a.x - 0.5) * (a.x - 0.5) + (a.y - 0.5) * (a.y - 0.5);
}

// For atom i, values holds x, y, vx and vy at 4 * i onwards, and ids holds its address; equal ids
// show that no atom was replaced.
struct CSnapshot {
  std::vector<const CAtom*> ids;
  std::vector<double> values;
};
CSnapshot Snapshot(const CProgram& p) {
  CSnapshot s;
  for (int i = 0; i < p.AtomCount(); ++i) {
    const CAtom& a = p.Atom(i);
    s.ids.push_back(&a);
    s.values.insert(s.values.end(), {a.x, a.y, a.vx, a.vy});
  }
  return s;
}

TEST(Gases, ResetStartsStoppedWithTenAtomsInsideTheContainer) {
  for (unsigned seed : {1u, 2u, 77u, 12345u}) {
    SRand(seed);
    CProg_Gases g;
    // Speed, temperature and pressure are set away from their defaults so that Reset is seen to
    // restore 0, 50 and index 1 (1.0 atm).
    g.speed = 100;
    g.temperature = 90;
    g.SetPressure(3);
    g.Reset();
    EXPECT_EQ(g.temperature, 50);
    EXPECT_EQ(g.speed, 0);
    EXPECT_EQ(g.pressureIndex, 1);
    EXPECT_EQ(g.pressure, 1.0);
    // After Reset the container already has its target size and no flex.
    EXPECT_EQ(g.containerRadius, g.targetRadius);
    EXPECT_EQ(g.containerRadiusSq, g.containerRadius * g.containerRadius);
    EXPECT_EQ(g.wallFlex, 0.0);
    ASSERT_EQ(g.AtomCount(), 10) << "seed " << seed;
    for (const auto& a : g.atoms) {
      EXPECT_EQ(a->type, 0);
      EXPECT_LE(DistSqFromCentre(*a), g.containerRadiusSq) << "seed " << seed;
    }
    EXPECT_GE(simtest::MinPairDistSq(g), kinetics::kSpacingSq);
    EXPECT_EQ(g.CheckInvariants(), "");
  }
}

TEST(Gases, TargetRadiusFollowsTemperatureAndPressure) {
  struct Case {
    int temperature;
    int pressureIndex;
    double radius;
  };
  // 0.3 * sqrt(T / p / 50 + 0.05)
  const Case cases[] = {
      {50, 1, 0.307409},   // the reset state
      {1, 3, 0.0714143},   // the smallest container
      {120, 0, 0.660681},  // larger than the scene
      {50, 7, 0.307409},   // an unknown index counts as 1.0 atm
  };
  for (const Case& c : cases) {
    CProg_Gases g;
    g.temperature = c.temperature;
    g.SetPressure(c.pressureIndex);
    // Speed 0 still works out targetRadius, so one Step is enough to read it.
    g.speed = 0;
    g.Step();
    EXPECT_NEAR(g.targetRadius, c.radius, 1e-6) << c.temperature << " " << c.pressureIndex;
  }
}

TEST(Gases, SetPressureStoresTheIndexWithoutResettingOrMovingAtoms) {
  struct Case {
    int index;
    double pressure;
  };
  // Indices outside 0 to 3 are stored as given but count as 1.0 atm.
  const Case cases[] = {{0, 0.5}, {1, 1.0}, {2, 2.0}, {3, 3.0}, {-1, 1.0}, {9, 1.0}};
  SRand(5);
  CProg_Gases g;
  g.Reset();
  g.speed = 25;
  g.Step();  // leave the reset state, so a reset would show
  const CSnapshot before = Snapshot(g);
  const double radius = g.containerRadius;
  const double flex = g.wallFlex;
  for (const Case& c : cases) {
    g.SetPressure(c.index);
    EXPECT_EQ(g.pressureIndex, c.index);
    EXPECT_EQ(g.pressure, c.pressure);
  }
  const CSnapshot after = Snapshot(g);
  EXPECT_EQ(after.ids, before.ids);
  EXPECT_EQ(after.values, before.values);
  EXPECT_EQ(g.containerRadius, radius);
  EXPECT_EQ(g.wallFlex, flex);
  EXPECT_EQ(g.speed, 25);
  EXPECT_EQ(g.temperature, 50);
}

TEST(Gases, ContainerEasesTowardsTheTarget) {
  SRand(3);
  CProg_Gases g;
  g.Reset();
  const double start = g.containerRadius;
  // 3.0 atm shrinks the target below the reset radius.
  g.SetPressure(3);
  g.speed = 100;
  g.Step();
  const double target = g.targetRadius;
  ASSERT_LT(target, start);
  // Each sub-step closes 0.1 % of the remaining gap.
  EXPECT_NEAR((g.containerRadius - target) / (start - target), std::pow(0.999, 100), 1e-9);
  EXPECT_NEAR(g.containerRadiusSq, g.containerRadius * g.containerRadius, 1e-15);

  // After 6100 sub-steps in all, 0.999^6100 ≈ 0.0022 of the gap remains, under the 1% allowed, and
  // the radius is still above the target it approaches from.
  for (int i = 0; i < 60; ++i) g.Step();
  EXPECT_GT(g.containerRadius, target);
  EXPECT_NEAR(g.containerRadius, target, 0.01 * (start - target));
  EXPECT_LE(g.wallFlex, 0.0);
  EXPECT_EQ(g.CheckInvariants(), "");
}

TEST(Gases, SpeedZeroKeepsTheRadiusButStillRescalesVelocities) {
  SRand(11);
  CProg_Gases g;
  g.Reset();
  g.temperature = 120;  // a new target, which a stopped container must not follow
  const double radius = g.containerRadius;
  const CSnapshot before = Snapshot(g);
  // The expected velocity factor comes from the same kinetics helpers, applied to the reset
  // velocities before Step.
  const double factor = kinetics::RatioFactor(120, 1e-8, kinetics::SpeedSqSum(g.atoms));
  ASSERT_NE(factor, 1.0);
  g.Step();
  // At speed 0 positions and radius stay put while each velocity is scaled by that factor.
  EXPECT_EQ(g.containerRadius, radius);
  EXPECT_NE(g.targetRadius, radius);
  for (int i = 0; i < g.AtomCount(); ++i) {
    const std::size_t k = static_cast<std::size_t>(4 * i);
    EXPECT_EQ(g.Atom(i).x, before.values[k]);
    EXPECT_EQ(g.Atom(i).y, before.values[k + 1]);
    EXPECT_DOUBLE_EQ(g.Atom(i).vx, before.values[k + 2] * factor);
    EXPECT_DOUBLE_EQ(g.Atom(i).vy, before.values[k + 3] * factor);
  }
}

TEST(Gases, WallPushesAnEscapedAtomBackAndFlexesInwards) {
  CProg_Gases g;
  g.Reset();
  g.ClearAtoms();
  CAtom* a = g.AddAtom(0);
  a->x = 0.5 + g.containerRadius + 0.1;  // well outside, to the right
  a->y = 0.5;
  a->vx = 0.0;
  a->vy = 0.0;
  // A second atom at rest well inside shows that the wall acts only on the escaped one.
  CAtom* inside = g.AddAtom(0);
  inside->x = 0.5;
  inside->y = 0.5 - g.containerRadius / 2;
  inside->vx = 0.0;
  inside->vy = 0.0;
  g.speed = 1;
  g.Step();
  // The escaped atom is sent back along x towards the centre, and the wall flexes inwards
  // (negative wallFlex).
  EXPECT_LT(a->vx, 0.0);
  EXPECT_EQ(a->vy, 0.0);
  EXPECT_LT(g.wallFlex, 0.0);
  EXPECT_EQ(inside->vx, 0.0);
  EXPECT_EQ(inside->vy, 0.0);
}

TEST(Gases, CloseAtomsAndFarAtomsGetABoundedPush) {
  // Two atoms almost centre on centre push each other at most as hard as at half the push's
  // length; an atom far outside the container is pulled back no harder than that either.
  struct Case {
    const char* what;
    double x0, y0, x1, y1;
  };
  // Pairs 0.0001 and 0.0125 apart, and one atom 3.0 from the centre.
  const Case cases[] = {
      {"nearly on top of each other", 0.5, 0.5, 0.5001, 0.5},
      {"at the floor", 0.5, 0.5, 0.5125, 0.5},
      {"far outside", 3.5, 0.5, 0.5, 0.5},
  };
  for (const Case& c : cases) {
    CProg_Gases g;
    g.Reset();
    g.ClearAtoms();
    for (const auto& [x, y] : {std::pair{c.x0, c.y0}, std::pair{c.x1, c.y1}}) {
      CAtom* a = g.AddAtom(0);
      a->x = x;
      a->y = y;
      a->vx = a->vy = 0.0;
    }
    g.speed = 1;
    g.Step();
    for (const auto& a : g.atoms) {
      EXPECT_TRUE(std::isfinite(a->vx) && std::isfinite(a->x)) << c.what;
      // After one sub-step, no velocity component may exceed 0.0052 in size.
      EXPECT_LE(std::abs(a->vx), 0.0052) << c.what;
    }
    EXPECT_EQ(g.CheckInvariants(), "") << c.what;
  }
}

TEST(Gases, AHotCrowdedGasAtFastKeepsItsAtoms) {
  // At 3.0 atm, temperature 120 and Fast these seeds once brought two atoms almost centre on
  // centre within 700 ticks: the kick threw them out of the scene, and a few ticks later
  // every atom was at infinity and the container empty.
  for (unsigned seed : {4u, 18u, 19u, 26u}) {
    SRand(seed);
    CProg_Gases g;
    g.Reset();
    g.SetPressure(3);
    g.temperature = 120;
    g.speed = 100;
    // 1000 steps of 100 sub-steps per seed; every atom must stay finite and within sqrt(0.5) ≈
    // 0.707 of the centre.
    for (int t = 0; t < 1000; ++t) {
      g.Step();
      for (const auto& a : g.atoms) {
        ASSERT_TRUE(std::isfinite(a->x) && std::isfinite(a->y) && std::isfinite(a->vx) &&
                    std::isfinite(a->vy))
            << "seed " << seed << " tick " << t;
        ASSERT_LT(DistSqFromCentre(*a), 0.5) << "seed " << seed << " tick " << t;
      }
    }
    EXPECT_EQ(g.CheckInvariants(), "") << "seed " << seed;
  }
}

TEST(Gases, PressureButtonsSetThePressureAndSyncChecksOne) {
  struct Case {
    int control;
    int index;
    double pressure;
  };
  // Control ids with the index and pressure each should set; 1111 is index 0 (0.5 atm).
  const Case cases[] = {{1111, 0, 0.5}, {1108, 1, 1.0}, {1109, 2, 2.0}, {1110, 3, 3.0}};
  SRand(2);
  CProg_Gases g;
  CTestHost host(g);
  g.Reset();
  const CSnapshot before = Snapshot(g);
  for (const Case& c : cases) {
    ASSERT_TRUE(g.OnPanelCommand(c.control));
    EXPECT_EQ(g.pressureIndex, c.index);
    EXPECT_EQ(g.pressure, c.pressure);
    // After each press, only the pressed control is checked on panel 154.
    g.SyncControls();
    for (const Case& other : cases) {
      EXPECT_EQ(host.panels.GetCheck(154, other.control), other.control == c.control)
          << "after " << c.control;
    }
  }
  EXPECT_EQ(Snapshot(g).values, before.values);  // no button resets
  // 1023 is not handled, so false; zero repaints show that no command asked the host to redraw.
  EXPECT_FALSE(g.OnPanelCommand(1023));
  EXPECT_EQ(host.repaints, 0);
}

TEST(Gases, SyncWithoutPanelsDoesNothing) {
  CProg_Gases g;
  // No host is attached, so SyncControls has no panel to write to; the id, title and key text are
  // fixed values.
  g.SyncControls();
  EXPECT_EQ(g.GetParticleInfo(), "GAS ATOM\nmonatomic");
  EXPECT_EQ(g.GetId(), 129);
  EXPECT_EQ(g.GetTitle(), "Gases");
}

// The scene in all four drawing modes: the blue container circle, yellow atoms as shaded
// spheres or flat discs, on black or white.
TEST(Gases, DrawShowsContainerAndAtomsInEveryMode) {
  constexpr int kSide = 400;
  for (const bool spheres : {true, false}) {
    for (const bool reverse : {false, true}) {
      SCOPED_TRACE(testing::Message() << "spheres " << spheres << " reverse " << reverse);
      SRand(9);
      CProg_Gases g;
      g.Reset();
      CScene scene(kSide);
      const CPen* pen = scene.dc.GetCurrentPen();
      const CBrush* brush = scene.dc.GetCurrentBrush();
      scene.Render(g, spheres, reverse);

      const COLORREF background = reverse ? 0xFFFFFF : 0x000000;
      EXPECT_EQ(scene.At(1, 1), background);

      // The container's right-hand edge on the middle row, drawn 4 pixels wide.
      const int r = static_cast<int>((g.containerRadius + 0.02) * kSide);
      int blue = 0;
      for (int x = kSide / 2 + r - 4; x <= kSide / 2 + r + 2; ++x) {
        if (scene.At(x, kSide / 2) == 0xFF0000) ++blue;
      }
      EXPECT_GE(blue, 3);
      EXPECT_EQ(scene.At(kSide / 2 + r + 5, kSide / 2), background);

      for (const auto& a : g.atoms) {
        const int px = simtest::Px(kSide, a->x);
        const int py = simtest::Px(kSide, a->y);
        // Radius 5 spheres: the centre pixel is the image's; a flat disc is brush yellow.
        const COLORREF expected = spheres ? g.atomImage.image.At(5, 5) : 0x00FFFF;
        EXPECT_EQ(scene.At(px, py), expected);
      }
      EXPECT_EQ(scene.dc.GetCurrentPen(), pen);
      EXPECT_EQ(scene.dc.GetCurrentBrush(), brush);
    }
  }
}

TEST(Gases, SphereImageIsYellowAtOneHundredthOfTheWidthInTheProgramsContrast) {
  CProg_Gases g;
  CScene scene(200);
  scene.Render(g, true, false);
  // At 200 pixels the image radius is 3; its centre pixel is (246, 246, 21) normally and (249,
  // 249, 21) in reverse, so the image follows the contrast setting.
  EXPECT_EQ(g.atomImage.radius, 3);
  EXPECT_EQ(g.atomImage.colour, 0x00FFFFu);
  EXPECT_EQ(g.atomImage.image.At(3, 3), RGB(246, 246, 21));
  scene.Render(g, true, true);
  EXPECT_EQ(g.atomImage.image.At(3, 3), RGB(249, 249, 21));
}

}  // namespace
