// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/atoms_and_nuclei/rutherford_foil.h"

#include <gtest/gtest.h>

#include <cmath>

#include "atoms_and_nuclei/atomic_test_support.h"
#include "sim_test_support.h"

namespace {

using atomictest::CTextScene;
using simtest::CTestHost;

constexpr double kPi = 3.141592653589793;

TEST(Foil, ResetBuildsTwoStaggeredColumnsWithFourElectronsEach) {
  const double homeX[12] = {0.4,  0.525, 0.4,  0.525, 0.4,  0.525,
                            0.65, 0.775, 0.65, 0.775, 0.65, 0.775};
  const double homeY[6] = {0.08, 0.24, 0.40, 0.56, 0.72, 0.88};
  SRand(21);
  CProg_Foil f;
  f.Reset();
  ASSERT_EQ(f.AtomCount(), 12);
  ASSERT_EQ(f.electrons.Count(), 48);
  EXPECT_EQ(f.temperature, 50);
  EXPECT_EQ(f.speed, 25);
  for (int i = 0; i < 12; ++i) {
    const CAtom& a = f.Atom(i);
    EXPECT_NEAR(a.x, homeX[i], 1e-12) << i;
    EXPECT_NEAR(a.y, homeY[i % 6], 1e-12) << i;
    EXPECT_EQ(a.ax, a.x);  // the home is kept in the acceleration fields
    EXPECT_EQ(a.ay, a.y);
    EXPECT_EQ(a.vx, 0.0);
    EXPECT_EQ(a.vy, 0.0);
    for (int k = 1; k <= 4; ++k) {
      const CAtom& e = f.electrons[4 * i + k - 1];
      EXPECT_EQ(e.vx, a.x);  // orbit centre
      EXPECT_EQ(e.vy, a.y);
      // Radius 0.03 * (k + fraction), rate 0.005 / (k + fraction), either sense.
      EXPECT_GE(e.ay, 0.03 * k);
      EXPECT_LE(e.ay, 0.03 * (k + 1));
      EXPECT_NEAR(std::fabs(e.ax) * e.ay, 0.005 * 0.03, 1e-15);
      EXPECT_NEAR(std::hypot(e.x - a.x, e.y - a.y), e.ay, 1e-12);
      EXPECT_NEAR(e.x, a.x + e.ay * std::sin(e.ax * 1000), 1e-12);
    }
  }
  EXPECT_EQ(f.CheckInvariants(), "");
}

TEST(Foil, FiringIntervalFollowsTheIntensity) {
  struct Case {
    int intensity;
    int ticks;   // at 25 sub-steps each
    int alphas;  // fired by then: one each (5000 / intensity + 1) sub-steps
  };
  const Case cases[] = {
      {0, 400, 0}, {1, 200, 0}, {1, 201, 1}, {5, 40, 0},   {5, 41, 1},
      {5, 100, 2}, {20, 10, 0}, {20, 11, 1}, {20, 100, 9},
  };
  for (const Case& c : cases) {
    SRand(3);
    CProg_Foil f;
    f.Reset();
    f.emitCounter = 0;
    f.intensity = static_cast<std::uint8_t>(c.intensity);
    for (int t = 0; t < c.ticks; ++t) f.Step();
    // None can have left yet: the beam needs 4000 sub-steps just to reach the foil.
    EXPECT_EQ(f.alphas.Count(), c.alphas) << c.intensity << " " << c.ticks;
    EXPECT_EQ(f.emitCounter, 25 * c.ticks - c.alphas * (5000 / (c.intensity ? c.intensity : 1) + 1))
        << c.intensity;
  }
}

TEST(Foil, AlphaParticlesStartAtTheLeftEdgeHeadingRight) {
  SRand(13);
  CProg_Foil f;
  f.Reset();
  f.intensity = 20;
  f.speed = 1;
  for (int n = 0; n < 40; ++n) {
    f.emitCounter = 250;  // the next sub-step fires
    f.Step();
    const CAtom& a = f.alphas[f.alphas.Count() - 1];
    EXPECT_NEAR(std::hypot(a.vx, a.vy), 1e-4, 1e-15);
    EXPECT_GT(a.vx, 0.0);
    EXPECT_NEAR(a.x, a.vx, 1e-18);  // fired at x = 0, then moved once
    EXPECT_GE(a.y - a.vy, 0.425);
    EXPECT_LE(a.y - a.vy, 0.525);
    EXPECT_NEAR(a.vy, 0.00004 * (a.y - a.vy - 0.475) / 0.1, 1e-15);
  }
}

TEST(Foil, ZeroIntensityStillCountsSoLowFiresAtOnce) {
  CProg_Foil f;
  f.Reset();
  for (int t = 0; t < 400; ++t) f.Step();
  EXPECT_EQ(f.alphas.Count(), 0);
  EXPECT_GT(f.emitCounter, 5000);
  ASSERT_TRUE(f.OnPanelCommand(1064));
  f.speed = 1;
  f.Step();
  EXPECT_EQ(f.alphas.Count(), 1);
  EXPECT_EQ(f.emitCounter, 0);
}

TEST(Foil, ModelButtonsResetClearTheBeamAndSync) {
  SRand(5);
  CProg_Foil f;
  CTestHost host(f);
  f.Reset();
  ASSERT_TRUE(f.OnPanelCommand(1066));  // High: no reset
  EXPECT_EQ(f.intensity, 20);
  for (int t = 0; t < 60; ++t) f.Step();
  ASSERT_GT(f.alphas.Count(), 0);
  const int counter = f.emitCounter;
  const double clock = f.electronClock;

  ASSERT_TRUE(f.OnPanelCommand(1025));  // Solid Sphere
  EXPECT_EQ(f.model, 0);
  EXPECT_EQ(f.intensity, 0);
  EXPECT_EQ(f.alphas.Count(), 0);
  EXPECT_EQ(f.AtomCount(), 12);
  EXPECT_EQ(f.electrons.Count(), 48);
  EXPECT_EQ(f.emitCounter, counter);  // kept for the whole program
  EXPECT_EQ(f.electronClock, clock);
  EXPECT_TRUE(host.panels.GetCheck(107, 1025));
  EXPECT_FALSE(host.panels.GetCheck(107, 1026));
  EXPECT_TRUE(host.panels.GetCheck(107, 1063));
  EXPECT_FALSE(host.panels.GetCheck(107, 1066));
  EXPECT_EQ(f.GetParticleInfo(), "ATOM\nhard sphere");

  ASSERT_TRUE(f.OnPanelCommand(1065));
  f.SyncControls();
  EXPECT_TRUE(host.panels.GetCheck(107, 1065));
  EXPECT_FALSE(host.panels.GetCheck(107, 1063));

  ASSERT_TRUE(f.OnPanelCommand(1026));  // Planetary
  EXPECT_EQ(f.model, 1);
  EXPECT_EQ(f.intensity, 0);
  EXPECT_TRUE(host.panels.GetCheck(107, 1026));
  EXPECT_EQ(f.GetParticleInfo(), "ATOMIC NUCLEUS\ndense core of atom");
  EXPECT_FALSE(f.OnPanelCommand(1112));
}

// Fires alpha particles one at a time, as the beam would, and follows each until it leaves
// the box. Returns how many of `count` left in a direction more than 5 degrees from the one
// they started in; `turnedBack` counts those that left moving left.
int Deflected(int model, int count, int& turnedBack) {
  SRand(7);
  CProg_Foil f;
  f.model = static_cast<std::uint8_t>(model);
  f.Reset();
  f.electrons.Clear();  // they do not act on the beam; without them the run is faster
  // The velocity is read between ticks; over the last few sub-steps before it leaves, an
  // alpha particle is far from every atom and flies straight.
  f.speed = 20;
  int deflected = 0;
  turnedBack = 0;
  for (int n = 0; n < count; ++n) {
    CAtom& a = f.alphas.Add(0);
    const double b = Rand() / 32767.0 - 0.5;
    a.x = 0.0;
    a.y = 0.475 + 0.1 * b;
    a.vy = 0.00004 * b;
    a.vx = std::sqrt(1e-8 - a.vy * a.vy);
    const double start = std::atan2(a.vy, a.vx);
    double vx = a.vx;
    double vy = a.vy;
    for (int t = 0; t < 5000 && f.alphas.Count() > 0; ++t) {
      vx = f.alphas[0].vx;
      vy = f.alphas[0].vy;
      f.Step();
    }
    if (f.alphas.Count() > 0) {  // still caught in the foil: count it as deflected
      f.alphas.Clear();
      ++deflected;
      continue;
    }
    const double turn = std::remainder(std::atan2(vy, vx) - start, 2 * kPi);
    if (std::fabs(turn) > 5 * kPi / 180) ++deflected;
    if (vx < 0) ++turnedBack;
  }
  return deflected;
}

TEST(Foil, PlanetaryLetsMostThroughButSolidSpheresScatterNearlyAll) {
  constexpr int kCount = 80;
  int back = 0;
  // Planetary: about two thirds pass undeflected (over seeds 26 to 38 % are turned by more
  // than 5 degrees); a few are turned right back.
  const int planetary = Deflected(1, kCount, back);
  EXPECT_LT(planetary, kCount / 2);
  EXPECT_GE(back, 1);
  // Solid Sphere: every one reaches the foil, and nearly all are deflected.
  const int solid = Deflected(0, kCount, back);
  EXPECT_GE(solid, kCount * 9 / 10);
}

TEST(Foil, AnAlphaParticleOnANucleusIsPushedOutWithAFiniteForce) {
  for (const int model : {0, 1}) {
    CProg_Foil f;
    f.model = static_cast<std::uint8_t>(model);
    f.Reset();
    f.speed = 1;
    CAtom& nucleus = f.Atom(0);
    CAtom& a = f.alphas.Add(0);
    // Exactly on the centre: no direction, no push from this atom.
    a.x = nucleus.x;
    a.y = nucleus.y;
    a.vx = 1e-4;
    a.vy = 0.0;
    f.Step();
    ASSERT_EQ(f.alphas.Count(), 1);
    EXPECT_EQ(nucleus.vx, 0.0);
    EXPECT_EQ(nucleus.vy, 0.0);
    EXPECT_NEAR(f.alphas[0].vx, 1e-4, 1e-9);  // only the far atoms' faint pushes

    // Just off the centre the push is that of the floor distance, not an overflowing one.
    const double dx = f.alphas[0].x - nucleus.x;
    const double floor = 0.25;
    const double push = 0.000025 * dx / (std::pow(floor, 6) * std::sqrt(floor));
    f.Step();
    EXPECT_NEAR(nucleus.vx, -push, 1e-3 * push) << model;
    EXPECT_LT(push, 0.01);

    f.speed = 100;
    for (int t = 0; t < 200; ++t) f.Step();
    EXPECT_EQ(f.alphas.Count(), 0);  // it has left the box
    EXPECT_EQ(f.CheckInvariants(), "") << model;
  }
}

TEST(Foil, FoilAtomsSwingBackToTheirHomes) {
  CProg_Foil f;
  f.Reset();
  CAtom& a = f.Atom(3);
  a.vx = 0.001;
  f.speed = 100;
  for (int t = 0; t < 600; ++t) f.Step();
  EXPECT_NEAR(a.x, a.ax, 0.002);
  EXPECT_NEAR(a.y, a.ay, 1e-12);
}

TEST(Foil, ElectronsTurnOnTheirOrbitsWithTheSharedClock) {
  CProg_Foil f;
  f.Reset();
  f.speed = 10;
  const double clock = f.electronClock;
  f.Step();
  EXPECT_EQ(f.electronClock, clock + 10);
  for (int n = 0; n < f.electrons.Count(); ++n) {
    const CAtom& e = f.electrons[n];
    EXPECT_NEAR(e.x, e.vx + e.ay * std::sin(e.ax * (clock + 10)), 1e-12);
    EXPECT_NEAR(e.y, e.vy + e.ay * std::cos(e.ax * (clock + 10)), 1e-12);
  }
  // A reset keeps the clock.
  f.Reset();
  EXPECT_EQ(f.electronClock, clock + 10);
}

TEST(Foil, DrawShowsElectronsOnlyInThePlanetaryModelAndBlinksTheBeam) {
  const int w = 1000;
  CProg_Foil f;
  f.Reset();
  CAtom& alpha = f.alphas.Add(0);
  alpha.x = 0.1;
  alpha.y = 0.5;
  const CAtom& e = f.electrons[0];
  const int ex = static_cast<int>(w * e.x);
  const int ey = static_cast<int>(w * e.y);

  CTextScene scene(w);
  scene.Render(f, false, false);
  // The electron is a 2 x 2 yellow block; the nucleus a small red disc.
  EXPECT_EQ(scene.At(ex, ey), 0x00FFFFu);
  EXPECT_EQ(scene.At(ex + 1, ey + 1), 0x00FFFFu);
  EXPECT_EQ(scene.At(400, 80), 0x0000FFu);
  EXPECT_EQ(scene.At(400 + 12, 80), 0x000000u);  // radius w/100 - 1
  // Flat alpha particles alternate green and yellow.
  const COLORREF first = scene.At(100, 500);
  scene.Render(f, false, false);
  const COLORREF second = scene.At(100, 500);
  EXPECT_EQ(first, 0x00FF00u);
  EXPECT_EQ(second, 0x00FFFFu);

  // Under reverse contrast the electrons are blue.
  scene.Render(f, false, true);
  EXPECT_EQ(scene.At(ex, ey), 0xFF0000u);

  // The Solid Sphere atom is a large red ball and has no electrons drawn.
  f.model = 0;
  scene.Render(f, true, false);
  EXPECT_EQ(f.sphereImage.radius, 100);
  EXPECT_EQ(f.alphaImageA.radius, 5);
  EXPECT_EQ(f.nucleusImage.radius, 10);
  EXPECT_NE(scene.At(400 + 60, 80), 0x000000u);
}

}  // namespace
