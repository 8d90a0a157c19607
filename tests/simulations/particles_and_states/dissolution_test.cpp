// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/particles_and_states/dissolution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>

#include "framework/command_ids.h"
#include "sim_test_support.h"

namespace {

using D = CProg_Dissolution;

using simtest::CScene;
using simtest::CTestHost;
using simtest::Put;

// The crystal and `water` water molecules all on one point: coincident particles exert no
// force on each other, so each one's acceleration is its own field alone.
void AllOnOnePoint(D& d, int water, double y) {
  for (int i = 0; i < D::kSoluteCount; ++i) Put(d, D::Solute, 0.5, y);
  for (int i = 0; i < water; ++i) Put(d, D::Water, 0.5, y);
}

// Each case seeds the generator with 7 and sets state that Reset must clear (speed, both
// evaporation flags, level 9) or keep (temperature 80), then checks one crystal site. The
// molecular rows run left to right in steps of 0.072 and down in steps of 0.044: index 5 is row 1,
// column 1, so 0.35 + 0.072 = 0.422 and 0.2 - 0.044 = 0.156. The ionic rows snake in steps of
// 0.048: row 0 runs from 0.494 at index 0 to 0.35 at index 3, and row 1 runs back from 0.35 at
// index 4.
TEST(Dissolution, ResetBuildsTheCrystalAboveTheWater) {
  struct Case {
    bool ionic;
    int index;
    double x;
    double y;
  };
  const Case cases[] = {
      {false, 0, 0.35, 0.2},   {false, 5, 0.422, 0.156}, {false, 15, 0.566, 0.068},
      {true, 0, 0.494, 0.2},   {true, 3, 0.35, 0.2},     {true, 4, 0.35, 0.156},
      {true, 7, 0.494, 0.156}, {true, 8, 0.494, 0.112},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ionic << " " << c.index);
    SRand(7);
    D d;
    CTestHost host(d);
    d.ionic = c.ionic;
    d.temperature = 80;
    d.speed = 25;
    d.evaporating = true;
    d.evaporateRequested = true;
    d.dissolveLevel = 9.0;
    d.Reset();
    // Reset brackets its work with exactly one begin and one end of the host cursor.
    EXPECT_EQ(host.cursor.begun, 1);
    EXPECT_EQ(host.cursor.ended, 1);
    EXPECT_NEAR(d.Atom(c.index).x, c.x, 1e-12);
    EXPECT_NEAR(d.Atom(c.index).y, c.y, 1e-12);
    EXPECT_EQ(d.temperature, 80);  // kept
    EXPECT_EQ(d.speed, 0);
    EXPECT_EQ(d.dissolveLevel, 1.0);
    EXPECT_FALSE(d.evaporating);
    EXPECT_FALSE(d.evaporateRequested);
    // Water placement is random, but it must give between 51 and 70 molecules beyond the crystal.
    ASSERT_GT(d.AtomCount(), D::kSoluteCount + 50);
    EXPECT_LE(d.AtomCount(), D::kSoluteCount + 70);
    // Each water molecule is checked against every atom before it, crystal included, so every pair
    // is checked once for the 0.05 minimum spacing (0.0025 squared).
    for (int i = D::kSoluteCount; i < d.AtomCount(); ++i) {
      const CAtom& w = d.Atom(i);
      EXPECT_EQ(w.type, D::Water);
      EXPECT_GE(w.y, 0.48);
      EXPECT_LE(w.y, 0.98);
      for (int k = 0; k < i; ++k) {
        const double dx = w.x - d.Atom(k).x;
        const double dy = w.y - d.Atom(k).y;
        EXPECT_GE(dx * dx + dy * dy, 0.0025);
      }
    }
    // An empty string means no invariant is broken.
    EXPECT_EQ(d.CheckInvariants(), "");
  }
  // Unlike charges alternate along rows and columns of the ionic crystal.
  D d;
  d.ionic = true;
  d.Reset();
  // Only orthogonal neighbours fall under 0.05, since 0.048 and 0.044 are below it and the
  // diagonal is about 0.065. Index parity stands for the charge, so each such pair must differ in
  // parity; index 3 sits above index 4 at x 0.35.
  for (int i = 0; i < D::kSoluteCount; ++i) {
    for (int k = 0; k < i; ++k) {
      const double dx = d.Atom(i).x - d.Atom(k).x;
      const double dy = d.Atom(i).y - d.Atom(k).y;
      if (dx * dx + dy * dy < 0.0025) {
        EXPECT_NE(i % 2, k % 2) << i << " " << k;
      }
    }
  }
}

// Each sub-step raises the level by temperature times 2e-6: ten sub-steps at 50 give 1.0 + 0.001.
TEST(Dissolution, TheLevelGrowsWithTemperatureAndEvaporationWaitsForIt) {
  D d;
  AllOnOnePoint(d, 4, 0.5);
  d.temperature = 50;
  d.speed = 10;
  d.Step();
  EXPECT_NEAR(d.dissolveLevel, 1.0 + 10 * 50 * 2e-6, 1e-12);

  // Asked for early, evaporation starts in the first sub-step at level 7 or more.
  EXPECT_TRUE(d.OnPanelCommand(D::kEvaporateButton));
  EXPECT_TRUE(d.OnPanelCommand(D::kEvaporateButton));
  EXPECT_TRUE(d.evaporateRequested);
  EXPECT_FALSE(d.evaporating);
  // Half a sub-step's growth below 7, so this Step's sub-step lifts the level to 7.00005. The
  // check sees the level from before that growth, so evaporation starts only on the next Step.
  d.dissolveLevel = 7.0 - 0.5 * 50 * 2e-6;
  d.speed = 1;
  d.Step();
  EXPECT_FALSE(d.evaporating);
  EXPECT_GT(d.dissolveLevel, 7.0);
  d.Step();
  EXPECT_TRUE(d.evaporating);
  EXPECT_FALSE(d.evaporateRequested);
  // While evaporating the level follows the water left: four molecules.
  d.Step();
  // Once evaporating, the level is taken from the remaining water rather than grown: four
  // molecules give 16/544 + 1.
  EXPECT_NEAR(d.dissolveLevel, 16.0 / 544 + 1, 1e-12);

  // At 10 it stops growing; at 7 or more the button starts evaporation at once.
  D top;
  AllOnOnePoint(top, 2, 0.5);
  top.dissolveLevel = 10.0;
  top.speed = 5;
  top.Step();
  EXPECT_EQ(top.dissolveLevel, 10.0);
  top.OnPanelCommand(D::kEvaporateButton);
  EXPECT_TRUE(top.evaporating);
  EXPECT_FALSE(top.evaporateRequested);
}

TEST(Dissolution, FieldsSinkTheCrystalAndLiftTheFirstWaterWhileEvaporating) {
  struct Case {
    bool evaporating;
    double level;
    int temperature;
    double solute;  // ay of a solute particle at y = 0.5, in units of sinkForce
    int risers;     // water molecules lifted (ay = -sinkForce)
  };
  const Case cases[] = {
      {false, 2.0, 50, 30.0 / (2.0 + 50 * 2e-6) / (2.0 + 50 * 2e-6), 0},
      {false, 6.0, 50, 0.65, 0},
      {true, 8.0, 50, 0.5, 5},
      {true, 8.0, 9, 0.5, 0},
      {true, 8.0, 120, 0.5, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.evaporating << " " << c.level << " " << c.temperature);
    D d;
    AllOnOnePoint(d, 14, 0.5);
    d.evaporating = c.evaporating;
    d.dissolveLevel = c.level;
    d.temperature = c.temperature;
    d.speed = 1;
    d.Step();
    const double sink = d.sinkForce;
    EXPECT_NEAR(d.Atom(3).ay, c.solute * sink, 1e-20);
    // The fields act only vertically.
    EXPECT_EQ(d.Atom(3).ax, 0.0);
    for (int i = D::kSoluteCount; i < d.AtomCount(); ++i) {
      EXPECT_EQ(d.Atom(i).ay, i < D::kSoluteCount + c.risers ? -sink : sink) << i;
    }
  }
}

// Each law is checked at four separations. e = (r/0.08)² because 156.25 = 1/0.08², and the cutoff
// 9.765625 = 3.125² means r < 0.25. So r = 0.2 gives e = 6.25 and a force, while r = 0.26 gives e
// = 10.5625 and none. The scale stiffens solute pairs (3, or 2.5 at high level). The r/e⁶ term
// repels, law 1 subtracts a b-weighted attraction, and law 2 adds b over e², repulsive for like
// parity and attractive for unlike.
TEST(Dissolution, PairForcesFollowTheLevelAndTheCharges) {
  struct Case {
    const char* name;
    int kindJ;
    bool ionic;
    bool sameParity;
    bool evaporating;
    double level;  // after the sub-step's growth (not evaporating) or as evaporation sets it
    double scale;  // e multiplied by
    double b;
    int law;  // 0 repulsion, 1 Lennard-Jones weighted, 2 charged
  };
  // One sub-step's growth at temperature 50. Starting the level this much lower makes it equal
  // c.level after the single sub-step.
  const double grow = 50 * 2e-6;
  const Case cases[] = {
      {"water-water", D::Water, false, false, false, 2 + grow, 1, 0, 0},
      {"solute-water low", D::Solute, false, false, false, 2 + grow, 3, 10 / (2 + grow), 1},
      {"solute-water high", D::Solute, false, false, false, 9 + grow, 3, (1 - grow) / 2, 1},
      {"solute-water evaporating", D::Solute, false, false, true, 0, 3, 0, 0},
      {"molecules low", D::Solute, false, false, false, 2 + grow, 3, 1 / (2 + grow), 1},
      {"molecules high", D::Solute, false, false, false, 9 + grow, 2.5, (1 - grow) / 2, 1},
      {"like ions", D::Solute, true, true, false, 2 + grow, 3, 1 / (2 + grow), 2},
      {"unlike ions", D::Solute, true, false, false, 2 + grow, 3, 1 / (2 + grow), 2},
      {"unlike ions high", D::Solute, true, false, false, 9 + grow, 2.5, (1 - grow) / 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cases named "solute-water" put a water molecule at k opposite a solute j; otherwise k
    // matches j's kind.
    const bool soluteWater = std::string(c.name).find("solute-water") == 0;
    const int kindK = soluteWater || c.kindJ == D::Water ? D::Water : D::Solute;
    for (const double r : {0.05, 0.07, 0.2, 0.26}) {
      D d;
      d.ionic = c.ionic;
      d.temperature = 50;
      // k at index 0 and j at 1, or at 2 behind a particle far beyond the cutoff.
      CAtom& k = Put(d, kindK, 0.4, 0.5);
      // The like-ion case needs j and k at even indices. The filler at (0.9, 0.9) is about 0.64
      // from both, beyond the 0.25 cutoff, so it adds no force.
      if (c.sameParity) Put(d, D::Water, 0.9, 0.9);
      CAtom& j = Put(d, c.kindJ, 0.4 - r, 0.5);
      d.evaporating = c.evaporating;
      d.dissolveLevel = c.evaporating ? 5.0 : c.level - grow;
      d.speed = 1;
      d.Step();
      double e = r * r * 156.25;
      double expected = 0.0;
      if (e < 9.765625) {
        e *= c.scale;
        const double s = std::sqrt(e);
        const double e6 = std::pow(e, 6);
        if (c.law == 0) expected = -0.00001 * r / (e6 * s);
        if (c.law == 1) expected = -0.00001 * (r / e6 - c.b * r / (e * e * e)) / s;
        if (c.law == 2) {
          const double sign = c.sameParity ? 1.0 : -1.0;
          expected = -0.00001 * (r / e6 + sign * c.b * r / (e * e)) / s;
        }
      }
      // The absolute 1e-25 term lets the zero expected beyond the cutoff compare as well.
      EXPECT_NEAR(j.ax, expected, std::fabs(expected) * 1e-9 + 1e-25) << r;
      // The pair force is equal and opposite on the two particles.
      EXPECT_NEAR(k.ax, -expected, std::fabs(expected) * 1e-9 + 1e-25) << r;
    }
  }
}

// Closer than the water ever comes in an ordinary run, the push is held: a kick no larger
// than the thermostat can take away, however deep the overlap.
TEST(Dissolution, APairPressedTogetherIsPushedApartNoFasterThanTheLimit) {
  // Below the closest ordinary spacing the push is capped at 0.0003 whatever the overlap.
  // sinkForce is zeroed so that only the pair acts and ay stays 0.
  for (const double r : {0.03, 0.02, 0.005}) {
    D d;
    CAtom& k = Put(d, D::Water, 0.4, 0.5);
    CAtom& j = Put(d, D::Water, 0.4 - r, 0.5);
    d.sinkForce = 0.0;
    d.speed = 1;
    d.Step();
    EXPECT_NEAR(j.ax, -0.0003, 1e-12) << r;
    EXPECT_NEAR(k.ax, 0.0003, 1e-12) << r;
    EXPECT_NEAR(j.ay, 0.0, 1e-12) << r;
  }
}

// A cold beaker on Fast: a Fast tick thermostats as often as Normal ticks do, so it is exactly
// four Normal ticks; run on, the water stays as cool as the thermostat wants instead of
// boiling for good.
TEST(Dissolution, AColdFastBeakerIsFourNormalTicksAndNeverBoils) {
  // Both beakers share the seed and the reset. Fast (100) against Normal (25) must agree bit for
  // bit after one Fast Step and four Normal ones; then 600 Fast ticks must stay plausible for
  // temperature 10.
  for (const std::uint32_t seed : {1u, 2u}) {
    SCOPED_TRACE(seed);
    D fast;
    D normal;
    CTestHost fastHost(fast);
    CTestHost normalHost(normal);
    for (D* d : {&fast, &normal}) {
      SRand(seed);
      d->Reset();
      d->temperature = 10;
    }
    fast.speed = 100;
    normal.speed = 25;
    fast.Step();
    for (int tick = 0; tick < 4; ++tick) normal.Step();
    for (int i = 0; i < fast.AtomCount(); ++i) {
      EXPECT_EQ(fast.Atom(i).x, normal.Atom(i).x) << i;
      EXPECT_EQ(fast.Atom(i).vy, normal.Atom(i).vy) << i;
    }
    for (int tick = 0; tick < 600; ++tick) {
      fast.Step();
      ASSERT_EQ(fast.CheckPlausibility(fast.temperature), "") << "tick " << tick;
    }
  }
}

// Smaller y is higher. The solute at y 0.015 heading up must bounce in both modes. The water at
// 0.021 heading up leaves when evaporating: the count drops, keyAtom is cleared since it pointed
// at the removed molecule, and `next` moves into its slot. Otherwise it bounces. `next` still
// moving shows that the slot refilled by the removal is not skipped in that sub-step.
TEST(Dissolution, WaterEvaporatesThroughTheTopOnly) {
  for (const bool evaporating : {false, true}) {
    D d;
    AllOnOnePoint(d, 0, 0.5);
    CAtom& solute = d.Atom(0);
    solute.x = 0.2;
    solute.y = 0.015;
    solute.vy = -0.001;
    CAtom& leaving = Put(d, D::Water, 0.5, 0.021);
    leaving.vy = -0.002;
    CAtom& next = Put(d, D::Water, 0.8, 0.5);
    next.vy = -0.002;
    d.keyAtom = &leaving;
    d.evaporating = evaporating;
    d.speed = 1;
    d.Step();
    EXPECT_GT(solute.vy, 0.0);
    EXPECT_LT(next.y, 0.499) << "the next molecule, now at the removed one's index, still moves";
    if (evaporating) {
      EXPECT_EQ(d.AtomCount(), D::kSoluteCount + 1);
      EXPECT_EQ(d.keyAtom, nullptr);
      EXPECT_EQ(&d.Atom(D::kSoluteCount), &next);
      EXPECT_EQ(next.type, D::Water);
    } else {
      EXPECT_EQ(d.AtomCount(), D::kSoluteCount + 2);
      EXPECT_GT(leaving.vy, 0.0);
    }
  }
}

// Speed 0 leaves only the thermostat, which multiplies velocities by a factor clamped to 0.5 to 2.
// Below level 5 water and crystal are rescaled apart. Water: 50e-8/70 × 4 / 4e-8 ≈ 0.714. Crystal:
// 50 × 7e-9 × 0.01 × 4 / 16e-8 = 0.0875, clamped to 0.5. At level 5 one group of 20 gets 0.714.
TEST(Dissolution, ThermostatsKeepTheCrystalColderUntilLevelFive) {
  struct Case {
    double level;
    bool apart;
  };
  for (const Case c : {Case{2.0, true}, Case{5.0, false}}) {
    D d;
    AllOnOnePoint(d, 4, 0.5);
    for (auto& a : d.atoms) a->vx = 1e-4;
    d.temperature = 50;
    d.dissolveLevel = c.level;
    d.speed = 0;
    d.Step();
    const double water = 4 * 1e-8;
    const double crystal = 16 * 1e-8;
    if (c.apart) {
      const double cw = std::clamp(50 * 1e-8 / 70 * 4 / water, 0.5, 2.0);
      const double cs = std::clamp(50 * 7e-9 * 0.01 * 4.0 / crystal, 0.5, 2.0);
      EXPECT_NEAR(d.Atom(16).vx, 1e-4 * cw, 1e-16);
      EXPECT_NEAR(d.Atom(0).vx, 1e-4 * cs, 1e-16);
    } else {
      const double call = std::clamp(50 * 1e-8 / 70 * 20 / (water + crystal), 0.5, 2.0);
      EXPECT_NEAR(d.Atom(16).vx, 1e-4 * call, 1e-16);
      EXPECT_NEAR(d.Atom(0).vx, 1e-4 * call, 1e-16);
    }
  }
  // No water left and the crystal apart: the empty main group changes nothing.
  D d;
  AllOnOnePoint(d, 0, 0.5);
  d.Step();
  EXPECT_EQ(d.CheckInvariants(), "");
}

// Button 1075 selects the molecular solute and 1076 the ionic one. Each resets, which is the
// second cursor begin after the explicit Reset: the level returns to 1, the temperature is kept,
// and exactly one of the two is checked. 1077 asks for evaporation without resetting; at level 4
// it stays a request. 1034 is not handled.
TEST(Dissolution, SoluteButtonsResetAndSyncEvaporateDoesNot) {
  for (const int button : {1075, 1076}) {
    D d;
    CTestHost host(d);
    d.temperature = 33;
    d.Reset();
    d.dissolveLevel = 4.0;
    EXPECT_TRUE(d.OnPanelCommand(button));
    EXPECT_EQ(d.ionic, button == 1076);
    EXPECT_EQ(host.cursor.begun, 2);
    EXPECT_EQ(d.dissolveLevel, 1.0);
    EXPECT_EQ(d.temperature, 33);
    EXPECT_EQ(host.panels.GetCheck(D::kPanel, 1075), button == 1075);
    EXPECT_EQ(host.panels.GetCheck(D::kPanel, 1076), button == 1076);
    EXPECT_TRUE(d.OnPanelCommand(1077));
    EXPECT_EQ(host.cursor.begun, 2);
    EXPECT_TRUE(d.evaporateRequested);
    EXPECT_FALSE(d.OnPanelCommand(1034));
  }
}

// The caption follows keyAtom's index and the current ionic flag, even without a reset. Odd
// crystal indices read as cations and even ones as anions.
TEST(Dissolution, CaptionsNameWaterIonsAndMolecules) {
  D d;
  d.Reset();
  d.keyAtom = &d.Atom(D::kSoluteCount);
  EXPECT_EQ(d.GetParticleInfo(), "WATER MOLECULE\nsolvent");
  d.keyAtom = &d.Atom(5);
  EXPECT_EQ(d.GetParticleInfo(), "MOLECULE\nsolute");
  d.ionic = true;
  EXPECT_EQ(d.GetParticleInfo(), "CATION\nsolute");
  d.keyAtom = &d.Atom(6);
  EXPECT_EQ(d.GetParticleInfo(), "ANION\nsolute");
}

// Every solute, drawing mode and background is covered. The background is sampled at the left
// edge, and the sphere image radius is w/50 + 1 = 13 at width 600.
TEST(Dissolution, DrawsBondsUntilDissolvedAndEveryKindInEveryMode) {
  const int w = 600;
  for (const bool ionic : {false, true}) {
    for (const bool spheres : {false, true}) {
      for (const bool reverse : {false, true}) {
        SCOPED_TRACE(testing::Message() << ionic << spheres << reverse);
        D d;
        d.ionic = ionic;
        d.Reset();
        CScene scene(w);
        scene.Render(d, spheres, reverse);
        const COLORREF ground = reverse ? 0xFFFFFFu : 0x000000u;
        const COLORREF ink = reverse ? 0x000000u : 0xFFFFFFu;
        const auto at = [&](const CAtom& a, int ox, int oy) {
          return scene.At(simtest::Px(w, a.x) + ox, simtest::Px(w, a.y) + oy);
        };
        EXPECT_EQ(scene.At(2, 300), ground);
        const CAtom& water = d.Atom(D::kSoluteCount);
        const CAtom& anion = d.Atom(0);
        const CAtom& cation = d.Atom(1);
        if (spheres) {
          EXPECT_NE(at(water, 0, 0), ground);
          EXPECT_EQ(d.cationImage.radius, w / 50 + 1);
        } else {
          EXPECT_EQ(at(water, 0, 0), 0xFFC0C0u);
          if (ionic) {
            EXPECT_EQ(at(cation, 0, -2), ink);  // the plus
            EXPECT_EQ(at(cation, 6, 6), 0xFF00FFu);
            EXPECT_EQ(at(anion, 2, 0), ink);  // the minus
            EXPECT_EQ(at(anion, 0, 6), 0x00FF00u);
          } else {
            EXPECT_EQ(at(anion, 0, 0), 0x0080FFu);
          }
        }
        // Atoms 0 and 1 are row neighbours 0.048 apart (unlike charges in the ionic crystal):
        // their bond shows between the discs until the level reaches 7.
        const CAtom& a0 = d.Atom(0);
        const int midX = (simtest::Px(w, a0.x) + simtest::Px(w, d.Atom(1).x)) / 2;
        const int y = simtest::Px(w, a0.y);
        EXPECT_EQ(scene.At(midX, y), ink);
        // Raising the level to 7 alone, with no Step, removes the bond on the next render.
        d.dissolveLevel = 7.0;
        scene.Render(d, spheres, reverse);
        EXPECT_EQ(scene.At(midX, y), ground);
        EXPECT_EQ(d.CheckInvariants(), "");
      }
    }
  }
}

// The beaker is asked to evaporate from the start, with frames drawn every 10 ticks. At
// temperature 50, 2500 Fast ticks must end evaporating with fewer than 10 water molecules left.
// The cold ionic run only has to keep the invariants and stay within -0.5 to 1.5.
TEST(Dissolution, DissolvesEvaporatesAndRecrystallises) {
  for (const int temperature : {50, 5}) {
    SCOPED_TRACE(temperature);
    SRand(2);
    D d;
    d.ionic = temperature == 5;
    d.Reset();
    d.temperature = temperature;
    d.speed = 100;
    d.OnPanelCommand(D::kEvaporateButton);
    CScene scene(200);
    scene.Render(d, true, false);
    const int ticks = temperature == 50 ? 2500 : 400;
    for (int t = 0; t < ticks; ++t) {
      d.Step();
      if (t % 10 == 0) d.Draw(scene.dc, scene.square);
      ASSERT_EQ(d.CheckInvariants(), "") << t;
      for (const auto& a : d.atoms) {
        ASSERT_TRUE(a->x > -0.5 && a->x < 1.5 && a->y > -0.5 && a->y < 1.5) << t;
      }
    }
    if (temperature == 50) {
      EXPECT_TRUE(d.evaporating);
      EXPECT_LT(d.AtomCount(), D::kSoluteCount + 10);
    }
  }
}

// Seeded random button presses, steps and frames over the three solute buttons must never break an
// invariant.
TEST(Dissolution, RandomClicksStepsAndFramesKeepTheInvariants) {
  for (const std::uint32_t seed : {1u, 2u, 3u}) {
    SRand(seed);
    D p;
    CTestHost host(p);
    p.Reset();
    EXPECT_EQ(simtest::RandomActionsKeepInvariants(p, seed, {1075, 1076, 1077, 1077}), "")
        << "seed " << seed;
  }
}

}  // namespace
