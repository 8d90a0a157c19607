// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/particles_and_states/brownian_motion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/kinetics.h"
#include "sim_test_support.h"

namespace {

using simtest::CScene;

// Every particle at rest, far apart (well beyond any cutoff), the large one first.
void Spread(CProg_Brownian& b) {
  for (int i = 0; i < b.AtomCount(); ++i) {
    CAtom& a = b.Atom(i);
    a.x = 10.0 + i;
    a.y = 10.0;
    a.vx = a.vy = 0.0;
  }
}

TEST(Brownian, ResetPutsTheLargeParticleInTheMiddleOfNinetyNineSolventMolecules) {
  for (unsigned seed : {1u, 8u}) {
    SRand(seed);
    CProg_Brownian b;
    b.temperature = 3;
    b.speed = 100;
    b.trailIndex = 17;
    b.trailCounter = 150;
    b.Reset();
    EXPECT_EQ(b.temperature, 50);
    EXPECT_EQ(b.speed, 0);
    EXPECT_EQ(b.trailIndex, 0);
    EXPECT_EQ(b.trailCounter, 0);
    ASSERT_EQ(b.AtomCount(), 100);
    EXPECT_EQ(b.Atom(0).type, 0);
    EXPECT_EQ(b.Atom(0).x, 0.5);
    EXPECT_EQ(b.Atom(0).y, 0.5);
    for (int i = 1; i < 100; ++i) EXPECT_EQ(b.Atom(i).type, 1);
    EXPECT_GE(simtest::MinPairDistSq(b), kinetics::kSpacingSq);
    for (int k = 0; k < CProg_Brownian::kTrailLength; ++k) {
      EXPECT_EQ(b.trailX[static_cast<std::size_t>(k)], -1.0);
      EXPECT_EQ(b.trailY[static_cast<std::size_t>(k)], -1.0);
    }
    EXPECT_EQ(b.CheckInvariants(), "");
  }
}

// A dot every 200 sub-steps, the first once more than 200 have passed: with 5 sub-steps a
// Step the 41st Step, then every 40th; with 25 the 9th, then every 8th; with 100 the 3rd,
// then every 2nd. Each dot is where the large particle is at that moment.
TEST(Brownian, TrailDotsComeEveryTwoHundredSubSteps) {
  struct Case {
    int speed;
    int first;
    int period;
  };
  for (const Case c : {Case{5, 41, 40}, Case{25, 9, 8}, Case{100, 3, 2}}) {
    SRand(4);
    CProg_Brownian b;
    b.Reset();
    b.speed = c.speed;
    std::vector<int> dotSteps;
    for (int step = 1; step <= c.first + 3 * c.period; ++step) {
      const int before = b.trailIndex;
      b.Step();
      if (b.trailIndex != before) {
        dotSteps.push_back(step);
        EXPECT_EQ(b.trailX[static_cast<std::size_t>(b.trailIndex)], b.Atom(0).x);
        EXPECT_EQ(b.trailY[static_cast<std::size_t>(b.trailIndex)], b.Atom(0).y);
      }
    }
    const std::vector<int> want = {c.first, c.first + c.period, c.first + 2 * c.period,
                                   c.first + 3 * c.period};
    EXPECT_EQ(dotSteps, want) << "speed " << c.speed;
    EXPECT_EQ(b.trailIndex, 4);
  }
}

TEST(Brownian, TrailIsARingOfAThousand) {
  SRand(4);
  CProg_Brownian b;
  b.Reset();
  b.speed = 0;  // nothing moves; the counter alone decides
  b.trailIndex = CProg_Brownian::kTrailLength - 1;
  b.trailCounter = 201;
  b.Step();
  EXPECT_EQ(b.trailIndex, 0);
  EXPECT_EQ(b.trailCounter, 1);
  EXPECT_EQ(b.trailX[0], 0.5);
  b.Step();  // below 201 again: no second dot
  EXPECT_EQ(b.trailIndex, 0);
}

// The large particle's walls are at 0.07 and 0.93, so its disc of radius 1/15 of the scene
// never leaves it, even when it is sent at a wall at the top temperature.
TEST(Brownian, LargeParticleStaysInsideItsWalls) {
  SRand(9);
  CProg_Brownian b;
  b.Reset();
  b.temperature = 120;
  b.speed = 100;
  double lo = 1;
  double hi = 0;
  for (int t = 0; t < 400; ++t) {
    if (t % 100 == 0) {  // send it at a wall
      CAtom& large = b.Atom(0);
      large.x = t % 200 == 0 ? 0.9 : 0.1;
      large.y = t % 200 == 0 ? 0.1 : 0.9;
      large.vx = t % 200 == 0 ? 0.001 : -0.001;
      large.vy = -large.vx;
    }
    b.Step();
    lo = std::min({lo, b.Atom(0).x, b.Atom(0).y});
    hi = std::max({hi, b.Atom(0).x, b.Atom(0).y});
  }
  EXPECT_LT(lo, 0.075);  // it did reach the walls
  EXPECT_GT(hi, 0.925);
  EXPECT_GE(lo, 1.0 / 15);
  EXPECT_LE(hi, 1.0 - 1.0 / 15);
  // The solvent keeps to the usual walls.
  for (int i = 1; i < b.AtomCount(); ++i) {
    EXPECT_GT(b.Atom(i).x, 0.0);
    EXPECT_LT(b.Atom(i).x, 1.0);
  }
}

// Pairs with the large particle reach 1/sqrt(0.3) times farther and the large particle takes
// only a tenth of the push; solvent pairs keep the plain rule.
TEST(Brownian, LargeParticleFeelsATenthOfAStretchedPush) {
  SRand(2);
  CProg_Brownian b;
  b.Reset();
  Spread(b);
  b.speed = 1;
  // A solvent molecule 0.2 to the right: beyond the plain cutoff (0.15), inside the large
  // particle's (0.15/sqrt(0.3) = 0.27). Another pair of solvent molecules 0.2 apart.
  b.Atom(0).x = 0.5;
  b.Atom(0).y = 0.5;
  b.Atom(1).x = 0.7;
  b.Atom(1).y = 0.5;
  b.Atom(2).x = 0.2;
  b.Atom(2).y = 0.2;
  b.Atom(3).x = 0.4;
  b.Atom(3).y = 0.2;
  b.Step();
  const double dx = 0.5 - 0.7;
  const double e = dx * dx * 625 * 0.3;  // about 7.5: above the floor (1)
  const double f = -0.00005 * dx / (e * e * e * e * e * e * std::sqrt(e));
  EXPECT_DOUBLE_EQ(b.Atom(1).ax, f);  // pushed right
  EXPECT_DOUBLE_EQ(b.Atom(0).ax, -0.1 * f);
  EXPECT_EQ(b.Atom(2).ax, 0.0);
  EXPECT_EQ(b.Atom(3).ax, 0.0);
}

// The thermostat rescales the solvent only; the large particle keeps its velocity.
TEST(Brownian, ThermostatLeavesTheLargeParticleAlone) {
  SRand(3);
  CProg_Brownian b;
  b.Reset();
  b.Atom(0).vx = 3e-5;
  b.Atom(0).vy = -2e-5;
  b.temperature = 120;
  std::vector<double> before;
  double sum = 0;
  for (int i = 1; i < b.AtomCount(); ++i) {
    before.push_back(b.Atom(i).vx);
    sum += b.Atom(i).vx * b.Atom(i).vx + b.Atom(i).vy * b.Atom(i).vy;
  }
  const double c = kinetics::RatioFactor(120, 1e-8, sum);
  ASSERT_NE(c, 1.0);
  b.speed = 0;
  b.Step();
  EXPECT_EQ(b.Atom(0).vx, 3e-5);
  EXPECT_EQ(b.Atom(0).vy, -2e-5);
  for (int i = 1; i < b.AtomCount(); ++i) {
    EXPECT_DOUBLE_EQ(b.Atom(i).vx, before[static_cast<std::size_t>(i - 1)] * c);
  }
}

TEST(Brownian, KeyTexts) {
  SRand(3);
  CProg_Brownian b;
  b.Reset();
  b.keyAtom = b.atoms[0].get();
  EXPECT_EQ(b.GetParticleInfo(), "MICROSCOPIC PARTICLE\nsuspended in solvent");
  b.keyAtom = b.atoms[42].get();
  EXPECT_EQ(b.GetParticleInfo(), "SOLVENT MOLECULE");
}

// Trail dots are single pixels, yellow, or navy on the white background of reverse contrast;
// flat discs use the particle's and the solvent's brushes.
TEST(Brownian, DrawsTrailDotsAndDiscs) {
  constexpr int kSide = 600;
  SRand(3);
  CProg_Brownian b;
  b.Reset();
  Spread(b);
  b.Atom(0).x = 0.5;
  b.Atom(0).y = 0.5;
  b.Atom(1).x = 0.2;
  b.Atom(1).y = 0.2;
  b.trailX[5] = 0.8;
  b.trailY[5] = 0.75;
  CScene scene(kSide);
  scene.Render(b, false, false);
  EXPECT_EQ(scene.At(480, 450), 0x00FFFFu);
  EXPECT_EQ(scene.At(481, 450), 0x000000u);
  EXPECT_EQ(scene.At(300, 300), 0x800080u);
  EXPECT_EQ(scene.At(300 + kSide / 15 - 2, 300), 0x800080u);
  EXPECT_EQ(scene.At(120, 120), 0xFFC0C0u);
  scene.Render(b, false, true);
  EXPECT_EQ(scene.At(480, 450), 0x800000u);
  EXPECT_EQ(scene.At(481, 450), 0xFFFFFFu);
}

}  // namespace
