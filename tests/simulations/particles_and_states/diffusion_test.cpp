// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/particles_and_states/diffusion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framework/command_ids.h"
#include "framework/kinetics.h"
#include "sim_test_support.h"

namespace {

using simtest::CScene;
using simtest::CTestHost;

struct CCounts {
  int red = 0;
  int blue = 0;
};
// Tallies type 0 as red and every other type as blue.
CCounts Count(const CProg_Diff& d) {
  CCounts c;
  for (const auto& a : d.atoms) (a->type == 0 ? c.red : c.blue)++;
  return c;
}

TEST(Diffusion, ResetPacksRedIntoItsCornerAndBlueEverywhereElse) {
  struct Case {
    double proportion;
    int red;
    double redMaxX, redMaxY;  // red draws fall in [0.02, max]
  };
  // Reds fill a square of side sqrt(proportion) offset by 0.02; at 0.25 that reaches 0.02 + 0.5 =
  // 0.52. At 0.5 the red region is instead the left half: x up to 0.5, y up to 0.98. The red count
  // is the proportion of the default 100.
  const Case cases[] = {
      {0.05, 5, 0.02 + std::sqrt(0.05), 0.02 + std::sqrt(0.05)},
      {0.1, 10, 0.02 + std::sqrt(0.1), 0.02 + std::sqrt(0.1)},
      {0.25, 25, 0.52, 0.52},
      {0.5, 50, 0.5, 0.98},
  };
  for (const Case& c : cases) {
    for (unsigned seed : {2u, 3u, 21u}) {
      SCOPED_TRACE(testing::Message() << "proportion " << c.proportion << " seed " << seed);
      SRand(seed);
      CProg_Diff d;
      d.redProportion = c.proportion;
      d.speed = 25;
      d.temperature = 3;
      d.Reset();
      // Reset zeroes the speed and sets temperature 50, whatever they were before.
      EXPECT_EQ(d.speed, 0);
      EXPECT_EQ(d.temperature, 50);
      const CCounts n = Count(d);
      EXPECT_EQ(n.red, c.red);
      EXPECT_LE(n.blue, 100 - c.red);
      EXPECT_GE(n.blue, 100 - c.red - 10);  // a crowded box may end blue creation early
      const double b = std::sqrt(c.proportion);
      for (int i = 0; i < d.AtomCount(); ++i) {
        const CAtom& a = d.Atom(i);
        ASSERT_EQ(a.type, i < c.red ? 0 : 1) << "reds come first";
        if (a.type == 0) {
          EXPECT_GE(a.x, 0.02);
          EXPECT_GE(a.y, 0.02);
          EXPECT_LE(a.x, c.redMaxX);
          EXPECT_LE(a.y, c.redMaxY);
        } else if (c.proportion == 0.5) {
          EXPECT_GT(a.x, 0.5);
        } else {
          // A blue particle only has to leave the square of side b; it may still sit close to it.
          EXPECT_TRUE(a.x > b || a.y > b) << a.x << ", " << a.y;
        }
      }
      EXPECT_EQ(d.CheckInvariants(), "");
    }
  }
}

// Blue particles are kept out of the red square itself, not out of a margin around it.
TEST(Diffusion, BlueMayStartInTheStripJustBeyondTheRedSquare) {
  // b is the red square's side for proportion 0.25. Over ten seeds at least one blue must land in
  // the 0.02-wide strip just outside it.
  const double b = 0.5;
  int inStrip = 0;
  for (unsigned seed = 1; seed <= 10; ++seed) {
    SRand(seed);
    CProg_Diff d;
    d.redProportion = 0.25;
    d.Reset();
    for (const auto& a : d.atoms) {
      if (a->type != 1) continue;
      const bool besideX = a->x > b && a->x < b + 0.02 && a->y < b;
      const bool besideY = a->y > b && a->y < b + 0.02 && a->x < b;
      if (besideX || besideY) ++inStrip;
    }
  }
  EXPECT_GT(inStrip, 0);
}

TEST(Diffusion, CrowdedRedsStopEarlyAndBluesNeverExceedTheTotalLessTheRequestedReds) {
  // Twice the usual number at 50 %: the left half cannot hold 100 reds.
  SRand(1);
  CProg_Diff d;
  d.redProportion = 0.5;
  d.particleTotal = 200;
  d.Reset();
  const CCounts n = Count(d);
  EXPECT_LT(n.red, 100);
  EXPECT_LE(n.blue, 100);
  EXPECT_EQ(d.CheckInvariants(), "");

  // In a roomy box every blue asked for is created.
  SRand(1);
  CProg_Diff roomy;
  roomy.redProportion = 0.1;
  roomy.particleTotal = 40;
  roomy.Reset();
  // 10 % of 40 gives 4 reds; the roomy box holds all remaining 36 blues.
  EXPECT_EQ(Count(roomy).red, 4);
  EXPECT_EQ(Count(roomy).blue, 36);
}

TEST(Diffusion, BlueVelocitiesAreTriangularAndSmall) {
  SRand(6);
  CProg_Diff d;
  d.Reset();
  double sumAbs = 0;
  int blue = 0;
  for (const auto& a : d.atoms) {
    // Every component of every particle, red or blue, stays within ±0.00005.
    EXPECT_LE(std::fabs(a->vx), 0.00005);
    EXPECT_LE(std::fabs(a->vy), 0.00005);
    if (a->type == 1) {
      sumAbs += std::fabs(a->vx) + std::fabs(a->vy);
      ++blue;
    }
  }
  // Mean |v| of a triangular component over +-0.00005 is 0.00005/3; uniform would be /2.
  EXPECT_NEAR(sumAbs / (2 * blue), 0.00005 / 3, 0.000004);
}

TEST(Diffusion, StepKeepsParticlesInTheBoxAndFollowsTheThermostat) {
  SRand(12);
  CProg_Diff d;
  d.Reset();
  d.speed = 100;
  for (int i = 0; i < 30; ++i) d.Step();
  for (const auto& a : d.atoms) {
    EXPECT_GT(a->x, 0.0);
    EXPECT_LT(a->x, 1.0);
    EXPECT_GT(a->y, 0.0);
    EXPECT_LT(a->y, 1.0);
  }
  // Speed 0: nothing moves, the ratio thermostat still rescales.
  d.speed = 0;
  const double x = d.Atom(0).x;
  const double vx = d.Atom(0).vx;
  // The factor is taken from the velocities before the step, at temperature 50, matching what the
  // step itself uses.
  const double factor = kinetics::RatioFactor(50, 1e-8, kinetics::SpeedSqSum(d.atoms));
  d.Step();
  EXPECT_EQ(d.Atom(0).x, x);
  EXPECT_DOUBLE_EQ(d.Atom(0).vx, vx * factor);
}

TEST(Diffusion, ParticleInfoByKind) {
  CProg_Diff d;
  CAtom red(0);
  CAtom blue(1);
  d.keyAtom = &red;
  EXPECT_EQ(d.GetParticleInfo(), "RED PARTICLE\nred/blue mixture");
  d.keyAtom = &blue;
  EXPECT_EQ(d.GetParticleInfo(), "BLUE PARTICLE\nred/blue mixture");
  // The key atoms are locals declared after d and destroyed before it, so the pointer is cleared
  // first.
  d.keyAtom = nullptr;
}

TEST(DiffusionPanel, ProportionButtonsResetAndSyncChecksOne) {
  struct Case {
    int control;
    double proportion;
    int red;
  };
  // Panel 104 buttons: 1023 sets 5 %, 1029 10 %, 1054 25 % and 1031 50 %. Each click rebuilds the
  // particles, which zeroes speed.
  const Case cases[] = {{1023, 0.05, 5}, {1029, 0.1, 10}, {1054, 0.25, 25}, {1031, 0.5, 50}};
  CProg_Diff d;
  CTestHost host(d);
  d.SyncControls();
  EXPECT_TRUE(host.panels.GetCheck(104, 1029));  // the 10 % default
  for (const Case& c : cases) {
    d.speed = 100;
    ASSERT_TRUE(d.OnPanelCommand(c.control));
    EXPECT_EQ(d.redProportion, c.proportion);
    EXPECT_EQ(Count(d).red, c.red);
    EXPECT_EQ(d.speed, 0);  // reset
    d.SyncControls();
    for (const Case& other : cases) {
      EXPECT_EQ(host.panels.GetCheck(104, other.control), other.control == c.control);
    }
  }
  // 1067 is not one of this panel's commands, so it is declined.
  EXPECT_FALSE(d.OnPanelCommand(1067));
  d.redProportion = 0.3;  // not a button's value: none checked
  d.SyncControls();
  for (const Case& c : cases) EXPECT_FALSE(host.panels.GetCheck(104, c.control));
}

TEST(Diffusion, DrawShowsRedCornerAmongLightBlueInEveryMode) {
  constexpr int kSide = 500;
  for (const bool spheres : {true, false}) {
    for (const bool reverse : {false, true}) {
      SCOPED_TRACE(testing::Message() << "spheres " << spheres << " reverse " << reverse);
      SRand(14);
      CProg_Diff d;
      d.redProportion = 0.25;
      d.Reset();
      CScene scene(kSide);
      const CPen* pen = scene.dc.GetCurrentPen();
      const CBrush* brush = scene.dc.GetCurrentBrush();
      scene.Render(d, spheres, reverse);
      EXPECT_EQ(scene.At(0, 0), reverse ? 0xFFFFFFu : 0x000000u);
      for (const auto& a : d.atoms) {
        const int px = simtest::Px(kSide, a->x);
        const int py = simtest::Px(kSide, a->y);
        const bool red = a->type == 0;
        if (red) {
          // The red square at 0.25 ends at 0.52 of 500, which is 260 pixels, inside the 261-pixel
          // bound.
          EXPECT_TRUE(px < kSide / 2 + 11 && py < kSide / 2 + 11);
        }
        // Radius 11 spheres (500 / 50 + 1); flat discs are filled with the kind's brush.
        const COLORREF expected = spheres ? (red ? d.redImage : d.blueImage).image.At(11, 11)
                                          : (red ? 0x0000FFu : 0xFFC0C0u);
        EXPECT_EQ(scene.At(px, py), expected);
      }
      EXPECT_EQ(scene.dc.GetCurrentPen(), pen);
      EXPECT_EQ(scene.dc.GetCurrentBrush(), brush);
    }
  }
}

TEST(Diffusion, SphereImagesAreRedAndLightBlue) {
  CProg_Diff d;
  CScene scene(200);
  scene.Render(d, true, false);
  // A 200-pixel scene gives radius 200 / 50 + 1 = 5. In 0x00BBGGRR form the images are red
  // (0x0000FF) and light blue (0xFFC0C0).
  EXPECT_EQ(d.redImage.radius, 5);
  EXPECT_EQ(d.blueImage.radius, 5);
  EXPECT_EQ(d.redImage.colour, 0x0000FFu);
  EXPECT_EQ(d.blueImage.colour, 0xFFC0C0u);
}

}  // namespace
