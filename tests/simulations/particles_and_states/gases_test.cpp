// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/particles_and_states/gases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "framework/command_ids.h"
#include "framework/kinetics.h"
#include "sim_test_support.h"

namespace {

using simtest::CScene;
using simtest::CTestHost;

double DistSqFromCentre(const CAtom& a) {
  return (a.x - 0.5) * (a.x - 0.5) + (a.y - 0.5) * (a.y - 0.5);
}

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
    g.speed = 100;
    g.temperature = 90;
    g.SetPressure(3);
    g.Reset();
    EXPECT_EQ(g.temperature, 50);
    EXPECT_EQ(g.speed, 0);
    EXPECT_EQ(g.pressureIndex, 1);
    EXPECT_EQ(g.pressure, 1.0);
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
  g.SetPressure(3);
  g.speed = 100;
  g.Step();
  const double target = g.targetRadius;
  ASSERT_LT(target, start);
  // Each sub-step closes 0.1 % of the remaining gap.
  EXPECT_NEAR((g.containerRadius - target) / (start - target), std::pow(0.999, 100), 1e-9);
  EXPECT_NEAR(g.containerRadiusSq, g.containerRadius * g.containerRadius, 1e-15);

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
  const double factor = kinetics::RatioFactor(120, 1e-8, kinetics::SpeedSqSum(g.atoms));
  ASSERT_NE(factor, 1.0);
  g.Step();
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
  CAtom* inside = g.AddAtom(0);
  inside->x = 0.5;
  inside->y = 0.5 - g.containerRadius / 2;
  inside->vx = 0.0;
  inside->vy = 0.0;
  g.speed = 1;
  g.Step();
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

// Every atom's speed after every tick, over several runs from the reset, after the container
// has settled and the gas forgotten its start.
struct CSpeedSpread {
  double meanOverRms;
  double aboveTwiceRms;  // share of the samples faster than twice the rms speed
};
CSpeedSpread SpeedSpread(int temperature, int speed) {
  constexpr unsigned kSeeds = 4;
  constexpr int kSettleSubSteps = 20000;
  constexpr int kSampleSubSteps = 100000;
  std::vector<double> speeds;
  for (unsigned seed = 1; seed <= kSeeds; ++seed) {
    SRand(seed);
    CProg_Gases g;
    g.Reset();
    g.temperature = temperature;
    g.speed = speed;
    for (int t = 0; t < kSettleSubSteps / speed; ++t) g.Step();
    for (int t = 0; t < kSampleSubSteps / speed; ++t) {
      g.Step();
      for (const auto& a : g.atoms) speeds.push_back(std::sqrt(kinetics::SpeedSq(*a)));
    }
  }
  double sum = 0.0;
  double sumSq = 0.0;
  for (const double v : speeds) {
    sum += v;
    sumSq += v * v;
  }
  const double n = static_cast<double>(speeds.size());
  const double rms = std::sqrt(sumSq / n);
  int above = 0;
  for (const double v : speeds) above += v > 2.0 * rms ? 1 : 0;
  return {sum / n / rms, above / n};
}

TEST(Gases, SpeedsSpreadAsInATwoDimensionalGasAtEveryTemperature) {
  // Two-dimensional gas speeds have a mean of sqrt(pi)/2 = 0.886 of the rms speed, and 1.8 %
  // of them are above twice the rms. The band is the range of 300 groups of four runs like
  // these at temperature 120 and of 30 at temperature 10 (0.844 to 0.902, at most 4.0 %
  // above), and of the gas moved by a rule that keeps a meeting's energy (up to 0.911). Hot
  // runs moved by whole sub-steps gave 0.58 to 0.83 and 3.5 % to 9 % above: the meetings and
  // presses on the wall kicked the fast atoms on, and the thermostat slowed the others.
  struct Case {
    int temperature;
    int speed;
  };
  const Case cases[] = {{10, 25}, {120, 5}, {120, 25}, {120, 100}};
  for (const Case& c : cases) {
    const CSpeedSpread s = SpeedSpread(c.temperature, c.speed);
    SCOPED_TRACE(testing::Message() << "temperature " << c.temperature << " speed " << c.speed);
    EXPECT_GE(s.meanOverRms, 0.84);
    EXPECT_LE(s.meanOverRms, 0.915);
    EXPECT_LE(s.aboveTwiceRms, 0.04);
  }
}

TEST(Gases, AMeetingOrAPressOnTheWallAddsLittleEnergyEvenWhenHot) {
  // One meeting, or one press into the wall, taken in a single Step at the temperature's
  // thermal speed. Whole sub-steps add energy in both, the more the faster the atoms: at
  // temperature 120 a head-on meeting gained 51 % (199 % at twice the speed) and a press on
  // the wall 13 %. The hot gas is moved finely enough to gain no more than the gas at
  // temperature 10 does (9 %, 23 % and 4 %).
  struct Case {
    const char* what;
    int temperature;
    double speedFactor;  // of the thermal speed
    bool wall;
    double mostGain;
  };
  const Case cases[] = {
      {"meeting at temperature 10", 10, 1.0, false, 1.12},
      {"meeting at temperature 51", 51, 1.0, false, 1.12},
      {"meeting at temperature 80", 80, 1.0, false, 1.12},
      {"meeting at temperature 120", 120, 1.0, false, 1.12},
      {"fast meeting at temperature 10", 10, 2.0, false, 1.3},
      {"fast meeting at temperature 120", 120, 2.0, false, 1.3},
      {"press at temperature 10", 10, 1.0, true, 1.06},
      {"press at temperature 120", 120, 1.0, true, 1.06},
  };
  constexpr double kKappa = 1e-8;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CProg_Gases g;
    g.Reset();
    g.temperature = c.temperature;
    g.speed = 0;
    g.Step();  // the target radius of this temperature
    g.containerRadius = g.targetRadius;
    g.ClearAtoms();
    // A slow atom well away from the others shows the factor the thermostat applies.
    constexpr double kSlow = 1e-6;
    CAtom* gauge = g.AddAtom(0);
    gauge->x = 0.5;
    gauge->y = 0.38;
    gauge->vx = 0.0;
    gauge->vy = kSlow;
    // Each atom's mean squared speed is a tenth of the thermostat's target.
    const double u = c.speedFactor * std::sqrt(c.temperature * kKappa / 10);
    std::vector<CAtom*> moving;
    if (c.wall) {
      CAtom* a = g.AddAtom(0);
      a->x = 0.5 + g.containerRadius - 0.01;
      a->y = 0.5;
      a->vx = u;
      a->vy = 0.0;
      moving.push_back(a);
    } else {
      // Head on, each at the rms speed of a pair's relative motion halved.
      const double half = u * std::sqrt(2.0) / 2;
      for (const double side : {-1.0, 1.0}) {
        CAtom* a = g.AddAtom(0);
        a->x = 0.5 + 0.05 * side;
        a->y = 0.5;
        a->vx = -half * side;
        a->vy = 0.0;
        moving.push_back(a);
      }
    }
    double before = 0.0;
    for (const CAtom* a : moving) before += kinetics::SpeedSq(*a);
    // Long enough to meet and part beyond the push's range, or to sink in and come back out.
    const double travel = c.wall ? 0.1 / u : 0.2 / (u * std::sqrt(2.0));
    g.speed = static_cast<int>(travel) + 1;
    g.Step();
    const double factor = gauge->vy / kSlow;
    ASSERT_GT(factor, 0.0);
    double after = 0.0;
    for (const CAtom* a : moving) after += kinetics::SpeedSq(*a) / (factor * factor);
    if (c.wall) {
      ASSERT_LT(moving[0]->vx, 0.0) << "the atom came back";
      ASSERT_LT(DistSqFromCentre(*moving[0]), g.containerRadiusSq);
    } else {
      ASSERT_GT(moving[1]->x - moving[0]->x, 0.1) << "the pair parted";
    }
    EXPECT_LE(after / before, c.mostGain);
    EXPECT_GT(after / before, 0.97);
  }
}

TEST(Gases, RunsAtTheStartTemperatureAndBelowAreAsRecorded) {
  // Worksheets and sessions made at these temperatures replay exactly: the positions after
  // 300 ticks from the reset, as the gas has always moved there.
  struct Case {
    std::uint32_t seed;
    int temperature;
    int speed;
    int pressureIndex;
    std::pair<double, double> atoms[10];
  };
  const Case cases[] = {
      {3,
       1,
       5,
       3,
       {{0x1.a1aa5c1a99b92p-2, 0x1.7fd467b2b89f8p-2},
        {0x1.022bdbcfa2622p-1, 0x1.08aa1adfff79ap-1},
        {0x1.89ed16756239ep-2, 0x1.95584274d4363p-2},
        {0x1.48374da21677ep-1, 0x1.2167cc54fe67bp-1},
        {0x1.14f72d7a21e97p-1, 0x1.36b27ce249b8dp-1},
        {0x1.210c45e40938fp-1, 0x1.6f3d633af05abp-2},
        {0x1.682acbcbb7097p-2, 0x1.1b899995d8795p-1},
        {0x1.69aa61c857491p-2, 0x1.cc7ba911b74eap-2},
        {0x1.3c6cfafd1a0dp-1, 0x1.98d8afa05be7cp-2},
        {0x1.698b2cd0a1a96p-2, 0x1.0efa01657229dp-1}}},
      {7,
       10,
       25,
       1,
       {{0x1.af81208cf2cd6p-2, 0x1.0837d073c6235p-1},
        {0x1.dff6b4a0925efp-2, 0x1.ac8ac86886e6fp-2},
        {0x1.b8eb9952060d5p-2, 0x1.7b28df47c79ddp-2},
        {0x1.e6ad3d55c865p-2, 0x1.101154ed09d6ap-1},
        {0x1.0ddba6bf00279p-1, 0x1.741e8e9db4b7ep-2},
        {0x1.47933b2c67cf2p-1, 0x1.2ed1beffd8348p-1},
        {0x1.0d1fd708344d6p-1, 0x1.49175c8f0e188p-1},
        {0x1.ec84fbd0b85f3p-2, 0x1.93d1ad5a5e412p-2},
        {0x1.44fed276cb1f6p-1, 0x1.e2214b942f046p-2},
        {0x1.31fe1d70e25d1p-1, 0x1.0885efda76082p-1}}},
      {12,
       50,
       100,
       0,
       {{0x1.474a6bd8021dbp-1, 0x1.620b77d77454bp-1},
        {0x1.90685cfce2254p-2, 0x1.08bcd86135886p-1},
        {0x1.0567607ab01bfp-2, 0x1.a80b0f9bf849bp-2},
        {0x1.f553c72eab1p-3, 0x1.4100868c87505p-3},
        {0x1.1690c3bc2a653p-4, 0x1.c9fde7132533ap-2},
        {0x1.2c639c8b11f8fp-1, 0x1.15df8a910c697p-1},
        {0x1.b9c88331c2e45p-2, 0x1.138749d00c2p-1},
        {0x1.b209c917579e5p-3, 0x1.5161f28dfdbbfp-1},
        {0x1.3e38aad11e6a3p-1, 0x1.107d3e75d1917p-2},
        {0x1.04cc4a2ee22b7p-1, 0x1.a4e2dad95535ap-1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "seed " << c.seed << " temperature " << c.temperature);
    SRand(c.seed);
    CProg_Gases g;
    g.Reset();
    g.SetPressure(c.pressureIndex);
    g.temperature = c.temperature;
    g.speed = c.speed;
    for (int t = 0; t < 300; ++t) g.Step();
    ASSERT_EQ(g.AtomCount(), 10);
    for (int i = 0; i < 10; ++i) {
      EXPECT_EQ(g.Atom(i).x, c.atoms[i].first) << "atom " << i;
      EXPECT_EQ(g.Atom(i).y, c.atoms[i].second) << "atom " << i;
    }
  }
}

TEST(Gases, PressureButtonsSetThePressureAndSyncChecksOne) {
  struct Case {
    int control;
    int index;
    double pressure;
  };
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
    g.SyncControls();
    for (const Case& other : cases) {
      EXPECT_EQ(host.panels.GetCheck(154, other.control), other.control == c.control)
          << "after " << c.control;
    }
  }
  EXPECT_EQ(Snapshot(g).values, before.values);  // no button resets
  EXPECT_FALSE(g.OnPanelCommand(1023));
  EXPECT_EQ(host.repaints, 0);
}

TEST(Gases, SyncWithoutPanelsDoesNothing) {
  CProg_Gases g;
  g.SyncControls();
  EXPECT_EQ(g.GetParticleInfo(), "GAS ATOM\nmonatomic");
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
  EXPECT_EQ(g.atomImage.radius, 3);
  EXPECT_EQ(g.atomImage.colour, 0x00FFFFu);
  EXPECT_EQ(g.atomImage.image.At(3, 3), RGB(246, 246, 21));
  scene.Render(g, true, true);
  EXPECT_EQ(g.atomImage.image.At(3, 3), RGB(249, 249, 21));
}

}  // namespace
