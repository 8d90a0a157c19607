// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/molecules_and_mixtures/molecular_gas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "framework/kinetics.h"
#include "sim_test_support.h"
#include "simulations/molecules_and_mixtures/ammonia.h"
#include "simulations/molecules_and_mixtures/carbon_dioxide.h"
#include "simulations/molecules_and_mixtures/hydrogen_fluoride.h"
#include "simulations/molecules_and_mixtures/methane.h"
#include "simulations/molecules_and_mixtures/nitrogen.h"
#include "simulations/molecules_and_mixtures/noble_gas.h"
#include "simulations/molecules_and_mixtures/water_vapour.h"

namespace {

using simtest::CScene;
using simtest::CTestHost;

struct CGasCase {
  const char* name;
  std::function<std::unique_ptr<CMolecularGas>()> make;
  int id;
  int size;  // atoms per molecule
  int firstKind;
  std::vector<int> partners;   // partner of each atom, as a position within its molecule
  std::vector<double> angles;  // angle of each further atom from the second one's, radians
  std::vector<std::pair<int, int>> lines;  // the bonds drawn, as positions in the molecule
  const char* firstInfo;
  const char* otherInfo;
  COLORREF firstFlat;  // flat disc colours
  COLORREF otherFlat;
};

template <class T>
std::function<std::unique_ptr<CMolecularGas>()> Make() {
  return [] { return std::make_unique<T>(); };
}

const std::vector<CGasCase>& Gases() {
  static const std::vector<CGasCase> cases = {
      {"noble",
       Make<CProg_Monatomic>(),
       117,
       1,
       0,
       {-1},
       {},
       {},
       "NOBLE GAS ATOM\nmonatomic gas",
       "NOBLE GAS ATOM\nmonatomic gas",
       0xFF00FF,
       0xFF00FF},
      {"nitrogen",
       Make<CProg_Nitrogen>(),
       118,
       2,
       0,
       {1, 0},
       {},
       {{1, 0}},
       "NITROGEN ATOM\nnitrogen molecule",
       "NITROGEN ATOM\nnitrogen molecule",
       0xFF0000,
       0xFF0000},
      {"co2",
       Make<CProg_CO2>(),
       119,
       3,
       1,
       {1, 2, 0},
       {std::numbers::pi},
       {{0, 1}, {2, 0}},
       "CARBON ATOM\ncarbon dioxide molecule",
       "OXYGEN ATOM\ncarbon dioxide molecule",
       0x000000,
       0x0000FF},
      {"methane",
       Make<CProg_Methane>(),
       120,
       5,
       1,
       {-1, 0, 0, 0, 0},
       {1.5708, 3.1416, 4.7124},
       {{1, 0}, {2, 0}, {3, 0}, {4, 0}},
       "CARBON ATOM\nmethane molecule",
       "HYDROGEN ATOM\nmethane molecule",
       0x000000,
       0xFFFFFF},
      {"ammonia",
       Make<CProg_Ammonia>(),
       121,
       4,
       1,
       {-1, 0, 0, 0},
       {2.0944, 4.1888},
       {{1, 0}, {2, 0}, {3, 0}},
       "NITROGEN ATOM\nammonia molecule",
       "HYDROGEN ATOM\nammonia molecule",
       0xFF0000,
       0xFFFFFF},
      {"water",
       Make<CProg_Water>(),
       122,
       3,
       1,
       {1, 2, 0},
       {std::numbers::pi},
       {{0, 1}, {2, 0}},
       "OXYGEN ATOM\nwater molecule",
       "HYDROGEN ATOM\nwater molecule",
       0x0000FF,
       0xFFFFFF},
      {"hf",
       Make<CProg_HF>(),
       123,
       2,
       1,
       {1, 0},
       {},
       {{1, 0}},
       "HYDROGEN ATOM\nhydrogen fluoride molecule",
       "FLUORINE ATOM\nhydrogen fluoride molecule",
       0xFFFFFF,
       0x00FFFF},
  };
  return cases;
}

double Dist(const CAtom& a, const CAtom& b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

// The angle between two offsets from the same centre, in 0..2pi, from `from` to `to`.
double AngleBetween(const CAtom& centre, const CAtom& from, const CAtom& to) {
  const double a = std::atan2(from.y - centre.y, from.x - centre.x);
  const double b = std::atan2(to.y - centre.y, to.x - centre.x);
  double d = b - a;
  while (d < 0) d += 2 * std::numbers::pi;
  return d;
}

TEST(MolecularGas, MoleculesAreBuiltAroundTheirFirstAtom) {
  for (const CGasCase& c : Gases()) {
    for (unsigned seed : {3u, 41u}) {
      SRand(seed);
      auto g = c.make();
      g->SetMoleculeCount(5);
      ASSERT_EQ(g->AtomCount(), 5 * c.size) << c.name;
      ASSERT_EQ(g->partner.size(), g->atoms.size());
      EXPECT_EQ(g->bondLength, 0.03);
      for (int m = 0; m < 5; ++m) {
        const int d = m * c.size;
        const CAtom& first = g->Atom(d);
        EXPECT_EQ(first.type, c.firstKind) << c.name;
        // The first atoms are placed at random, 0.08 from every atom before them. A molecule set
        // around its first atom that reached beyond a wall was moved in until it touched it, by
        // at most a bond length on each axis, and may have come that much closer.
        bool touchesWall = false;
        for (int k = 0; k < c.size; ++k) {
          const CAtom& a = g->Atom(d + k);
          for (const double v : {a.x, a.y}) {
            EXPECT_GE(v, kinetics::kWallLo - 1e-12) << c.name;
            EXPECT_LE(v, kinetics::kWallHi + 1e-12) << c.name;
            touchesWall |= std::fabs(v - kinetics::kWallLo) < 1e-12 ||
                           std::fabs(v - kinetics::kWallHi) < 1e-12;
          }
        }
        const double spacing = std::sqrt(kinetics::kSpacingSq) -
                               (touchesWall && c.size > 2 ? std::sqrt(2.0) * 0.03 : 0.0);
        for (int j = 0; j < d; ++j) {
          EXPECT_GE(Dist(first, g->Atom(j)), spacing - 1e-12) << c.name;
        }
        for (int k = 0; k < c.size; ++k) {
          const int want = c.partners[static_cast<std::size_t>(k)];
          EXPECT_EQ(g->partner[static_cast<std::size_t>(d + k)], want < 0 ? -1 : d + want)
              << c.name << " atom " << k;
          if (k == 0) continue;
          const CAtom& a = g->Atom(d + k);
          EXPECT_EQ(a.type, 0) << c.name;
          EXPECT_NEAR(Dist(a, first), 0.03, 1e-12) << c.name;
          EXPECT_EQ(a.vx, first.vx) << c.name;  // they move off together
          EXPECT_EQ(a.vy, first.vy) << c.name;
          if (k >= 2) {
            EXPECT_NEAR(AngleBetween(first, g->Atom(d + 1), a),
                        c.angles[static_cast<std::size_t>(k - 2)], 1e-9)
                << c.name << " atom " << k;
          }
        }
      }
      EXPECT_EQ(g->CheckInvariants(), "") << c.name;
    }
  }
}

TEST(MolecularGas, ResetGivesFiveMoleculesStoppedAtFifty) {
  for (const CGasCase& c : Gases()) {
    SRand(7);
    auto g = c.make();
    g->temperature = 99;
    g->speed = 100;
    g->Reset();
    EXPECT_EQ(g->temperature, 50) << c.name;
    EXPECT_EQ(g->speed, 0) << c.name;
    EXPECT_EQ(g->moleculeCount, 5) << c.name;
    EXPECT_EQ(g->AtomCount(), 5 * c.size) << c.name;
  }
}

// Water is run for 50 normal-speed Steps inside Reset, so it is already bent when first
// shown; carbon dioxide starts as placed, straight. A straight molecule bends only as its
// neighbours and the walls disturb it, so now and then one is still nearly straight after the
// 1250 sub-steps: none is left exactly as placed, and together they are clearly bent.
TEST(MolecularGas, WaterIsBentAfterResetCarbonDioxideStraight) {
  SRand(5);
  CProg_Water water;
  water.Reset();
  CProg_CO2 co2;
  co2.Reset();
  double sum = 0.0;
  for (int m = 0; m < 5; ++m) {
    EXPECT_NEAR(Dist(co2.Atom(3 * m + 1), co2.Atom(3 * m + 2)), 0.06, 1e-12);
    const double angle =
        AngleBetween(water.Atom(3 * m), water.Atom(3 * m + 1), water.Atom(3 * m + 2));
    const double bend = std::min(angle, 2 * std::numbers::pi - angle);
    EXPECT_LT(bend, std::numbers::pi - 0.01) << "molecule " << m;
    sum += bend;
  }
  EXPECT_LT(sum / 5, 2.6);  // about 150 degrees; at rest a water molecule bends to 116
}

TEST(MolecularGas, PanelCountsKeepTemperatureAndSpeed) {
  for (const CGasCase& c : Gases()) {
    SRand(11);
    auto g = c.make();
    CTestHost host(*g);
    g->Reset();
    g->temperature = 80;
    g->speed = 100;
    for (std::size_t b = 0; b < CMolecularGas::kCountButtons.size(); ++b) {
      const int id = CMolecularGas::kCountButtons[b];
      const int count = CMolecularGas::kCounts[b];
      ASSERT_TRUE(g->OnPanelCommand(id));
      const bool refused = count == 15 && c.id == 120;
      const int want = refused ? 10 : count;
      EXPECT_EQ(g->moleculeCount, want) << c.name << " " << count;
      EXPECT_EQ(g->AtomCount(), want * c.size) << c.name << " " << count;
      EXPECT_EQ(g->temperature, 80);
      EXPECT_EQ(g->speed, 100);
      g->Step();
      EXPECT_EQ(g->CheckInvariants(), "") << c.name;
    }
    EXPECT_FALSE(g->OnPanelCommand(1013));
  }
}

TEST(MolecularGas, SyncControlsChecksTheCountAndEnablesFifteenExceptForMethane) {
  for (const CGasCase& c : Gases()) {
    auto g = c.make();
    CTestHost host(*g);
    g->SetMoleculeCount(10);
    g->SyncControls();
    for (std::size_t b = 0; b < CMolecularGas::kCountButtons.size(); ++b) {
      EXPECT_EQ(host.panels.GetCheck(150, CMolecularGas::kCountButtons[b]),
                CMolecularGas::kCounts[b] == 10)
          << c.name;
    }
    EXPECT_EQ(host.panels.IsEnabled(150, 1096), c.id != 120) << c.name;
  }
}

TEST(MolecularGas, CountZeroLeavesTheBoxEmpty) {
  for (const CGasCase& c : Gases()) {
    auto g = c.make();
    g->SetMoleculeCount(3);
    g->SetMoleculeCount(0);
    EXPECT_EQ(g->AtomCount(), 0);
    EXPECT_TRUE(g->partner.empty());
    g->speed = 100;
    g->Step();
    EXPECT_EQ(g->CheckInvariants(), "");
    g->SetMoleculeCount(-4);
    EXPECT_EQ(g->AtomCount(), 0);
  }
}

// Bonds vibrate (a hard knock can squeeze one briefly) but hold: over many Fast ticks, also at
// the top temperature, no bond ever stretches to three times its length and their mean stays
// near 0.03; carbon dioxide's outer atoms
// stay apart (straight molecule), water's come closer (bent).
TEST(MolecularGas, BondsHoldAfterManyFastTicks) {
  for (const CGasCase& c : Gases()) {
    if (c.size == 1) continue;
    for (int temperature : {50, 120}) {
      SRand(23);
      auto g = c.make();
      g->Reset();
      g->SetMoleculeCount(10);
      g->temperature = temperature;
      g->speed = 100;
      double bondSum = 0;
      int bonds = 0;
      double outerSum = 0;
      int outers = 0;
      for (int t = 0; t < 300; ++t) {
        g->Step();
        for (int m = 0; m < 10; ++m) {
          const int d = m * c.size;
          for (int k = 0; k < c.size; ++k) {
            const int p = c.partners[static_cast<std::size_t>(k)];
            if (p < 0) continue;
            const double r = Dist(g->Atom(d + k), g->Atom(d + p));
            if (c.size == 3 && k == 1) {  // the link between the two outer atoms
              outerSum += r;
              ++outers;
              continue;
            }
            ASSERT_LT(r, 0.09) << c.name << " T" << temperature << " tick " << t;
            bondSum += r;
            ++bonds;
          }
        }
      }
      EXPECT_NEAR(bondSum / bonds, 0.03, 0.006) << c.name << " T" << temperature;
      if (c.id == 122) {
        EXPECT_LT(outerSum / outers, 0.055) << "water bent";
      } else if (c.id == 119) {
        EXPECT_GT(outerSum / outers, 0.058) << "carbon dioxide straight";
      }
      EXPECT_EQ(g->CheckInvariants(), "");
    }
  }
}

// A crowded box (fifteen molecules, or ten of methane, the most the panel gives) moves in a
// time factor above 1; at Fast and at the top temperature its molecules still stay whole and
// inside the walls.
TEST(MolecularGas, CrowdedBoxStaysWholeWhenFastAndHot) {
  for (const CGasCase& c : Gases()) {
    if (c.size < 2) continue;
    SRand(1);
    auto g = c.make();
    g->Reset();
    g->SetMoleculeCount(c.id == 120 ? 10 : 15);
    ASSERT_GT(static_cast<double>(g->AtomCount()) / g->Variant().n0, 1.0) << c.name;
    g->temperature = 120;
    g->speed = 100;
    for (int t = 0; t < 200; ++t) {
      g->Step();
      for (int i = 0; i < g->AtomCount(); ++i) {
        const CAtom& a = g->Atom(i);
        ASSERT_TRUE(a.x > -0.05 && a.x < 1.05 && a.y > -0.05 && a.y < 1.05)
            << c.name << " atom " << i << " tick " << t;
        const int p = g->partner[static_cast<std::size_t>(i)];
        if (p >= 0) {
          ASSERT_LT(Dist(a, g->Atom(p)), 0.15) << c.name << " atom " << i << " tick " << t;
        }
      }
    }
  }
}

// A lone molecule whose atoms swing about a still centre: its thermostat sees no motion and
// gives the largest factor, but the swing is held to the thermostat's target.
TEST(MolecularGas, SwingAboutAStillCentreIsHeldToTheTarget) {
  for (const CGasCase& c : Gases()) {
    if (c.size < 2) continue;
    SRand(5);
    auto g = c.make();
    g->SetMoleculeCount(1);
    g->temperature = 50;
    g->speed = 1;
    for (int k = 0; k < c.size; ++k) {
      const double angle = 2 * std::numbers::pi * k / c.size;
      g->atoms[static_cast<std::size_t>(k)]->vx = 1e-3 * std::cos(angle);
      g->atoms[static_cast<std::size_t>(k)]->vy = 1e-3 * std::sin(angle);
    }
    g->Step();
    double cx = 0;
    double cy = 0;
    for (const auto& a : g->atoms) {
      cx += a->vx / c.size;
      cy += a->vy / c.size;
    }
    const double limitSq = 50 * g->Variant().kappa;  // far below the starting 1e-6
    for (int k = 0; k < c.size; ++k) {
      const double ux = g->Atom(k).vx - cx;
      const double uy = g->Atom(k).vy - cy;
      EXPECT_LE(ux * ux + uy * uy, limitSq * (1 + 1e-9)) << c.name << " atom " << k;
    }
  }
}

// The plain pair loop over every pair, i ascending and j ascending below i: the bond spring
// for a bonded pair at any length (an outer pair of a triatomic at its longer rest length),
// soft repulsion for the others.
void PlainPairForces(kinetics::AtomList& atoms, const CMolecularGas& g) {
  const CGasVariant& v = g.Variant();
  const kinetics::CPairRule& p = v.pairRule;
  if (!v.bonded) {
    kinetics::ForEachPair(
        atoms, [&](int, int, CAtom& ai, CAtom& aj) { kinetics::SoftRepulsion(ai, aj, p); });
    return;
  }
  const int m = v.atomsPerMolecule;
  const double outerRest = g.bondLength + v.outerStretch * g.bondLength;
  kinetics::ForEachPair(atoms, [&](int i, int j, CAtom& ai, CAtom& aj) {
    if (kinetics::Bonded(g.partner, i, j, v.springTest)) {
      const bool outerPair = v.outerStretch != 0.0 && j % m == 1;
      const double l0 = outerPair ? outerRest : g.bondLength;
      if (kinetics::Spring(ai, aj, p, l0, 0.005)) return;
      // Past the cutoff a bond still pulls.
      const kinetics::CPairGeometry geo = kinetics::Geometry(ai, aj, p);
      if (!std::isfinite(geo.e)) return;
      double fx;
      double fy;
      kinetics::SpringForce(geo.dx, geo.dy, geo.e, p.S, l0, 0.005, fx, fy);
      kinetics::ApplyPairForce(ai, aj, fx, fy);
    } else {
      kinetics::SoftRepulsion(ai, aj, p);
    }
  });
}

// The pair loop meets only the atoms on its list of near ones, yet gives every acceleration of
// the plain loop over all pairs to the bit: in boxes more crowded than the panel allows (a lone
// atom at the end), hot, over many moves that renew the list, with atoms put beyond the walls
// and one not even a number away.
TEST(MolecularGas, PairForcesAreThoseOfThePlainLoopToTheBit) {
  const auto expectPlain = [](CMolecularGas& g, const std::string& where) {
    kinetics::AtomList plain;
    for (const auto& a : g.atoms) plain.push_back(std::make_unique<CAtom>(*a));
    PlainPairForces(plain, g);
    g.PairForces();
    for (int i = 0; i < g.AtomCount(); ++i) {
      const CAtom& a = g.Atom(i);
      const CAtom& b = *plain[static_cast<std::size_t>(i)];
      ASSERT_EQ(a.ax, b.ax) << where << " atom " << i;
      ASSERT_EQ(a.ay, b.ay) << where << " atom " << i;
    }
  };
  for (const CGasCase& c : Gases()) {
    SRand(31);
    auto g = c.make();
    g->SetMoleculeCount(c.size == 1 ? 100 : 40);
    g->temperature = 120;
    g->speed = 25;
    for (int t = 0; t < 12; ++t) {
      g->Step();
      if (t == 10) {
        g->atoms[0]->x = -0.04;
        g->atoms[1]->y = 1.03;
        g->atoms[2]->x = 1.2;
      }
      if (t == 11) g->atoms[3]->x = std::nan("");
      expectPlain(*g, std::string(c.name) + " tick " + std::to_string(t));
    }
    // A box filled to the last place: so many pairs within the cutoff that they are summed in
    // several batches.
    g->SetMoleculeCount(400);
    expectPlain(*g, std::string(c.name) + " filled");
  }
}

// One Step as the rules read, on plain atoms: each sub-step's moves of the plain pair loop and
// kinetics::MoveAll, then on every fifth sub-step the bond relaxation, the thermostat and the
// swing limit of each whole molecule; the atoms' thermostat once at the end.
void PlainStep(kinetics::AtomList& atoms, const CMolecularGas& g) {
  const CGasVariant& v = g.Variant();
  const double dt = static_cast<double>(atoms.size()) / v.n0;
  const int moves = dt > 1.0 ? static_cast<int>(std::ceil(dt)) : 1;
  const double h = dt / moves;
  const std::size_t m = static_cast<std::size_t>(v.atomsPerMolecule);
  for (int s = 0; s < g.speed; ++s) {
    for (int k = 0; k < moves; ++k) {
      PlainPairForces(atoms, g);
      kinetics::MoveAll(atoms, h);
    }
    if (v.thermostat == GasThermostat::Atoms || s % 5 != 0) continue;
    if (v.relaxRate > 0.0) {
      kinetics::RelaxBonds(atoms, g.partner, v.relaxTest, g.bondLength, v.relaxRate);
    }
    if (v.thermostat == GasThermostat::Molecules) {
      kinetics::RatioThermostatMolecules(atoms, g.partner, g.temperature, v.kappa);
    } else {
      kinetics::RatioThermostatGroups(atoms, v.atomsPerMolecule, g.temperature, v.kappa);
    }
    for (std::size_t b = 0; b + m <= atoms.size(); b += m) {
      kinetics::LimitSwing(atoms, b, b + m, v.swingLimit * g.temperature * v.kappa);
    }
  }
  if (v.thermostat == GasThermostat::Atoms) {
    kinetics::RatioThermostat(atoms, g.temperature, v.kappa);
  }
}

// Step moves the atoms as the plain pair loop and kinetics::MoveAll do, to the bit: the fullest
// box the panel offers and a box more crowded than that, hot, with atoms turned back by every
// wall.
TEST(MolecularGas, StepMovesAsThePlainRulesToTheBit) {
  for (const CGasCase& c : Gases()) {
    for (const bool crowded : {false, true}) {
      SRand(17);
      auto g = c.make();
      const int count = crowded ? 40 : g->Variant().fifteenAllowed ? 15 : 10;
      g->SetMoleculeCount(count);
      g->temperature = 120;
      g->speed = 25;
      kinetics::AtomList plain;
      for (const auto& a : g->atoms) plain.push_back(std::make_unique<CAtom>(*a));
      for (int t = 0; t < 8; ++t) {
        if (t == 4) {
          for (auto* list : {&g->atoms, &plain}) {
            (*list)[0]->x = 0.01;
            (*list)[1]->x = 0.99;
            (*list)[2]->y = 0.01;
            (*list)[3]->y = 0.99;
          }
        }
        g->Step();
        PlainStep(plain, *g);
        const std::string where =
            std::string(c.name) + " " + std::to_string(count) + " tick " + std::to_string(t);
        for (int i = 0; i < g->AtomCount(); ++i) {
          const CAtom& a = g->Atom(i);
          const CAtom& b = *plain[static_cast<std::size_t>(i)];
          ASSERT_EQ(a.x, b.x) << where << " atom " << i;
          ASSERT_EQ(a.y, b.y) << where << " atom " << i;
          ASSERT_EQ(a.vx, b.vx) << where << " atom " << i;
          ASSERT_EQ(a.vy, b.vy) << where << " atom " << i;
        }
      }
    }
  }
}

// The velocity change of atom i in a one-sub-step Step, as the factor it was multiplied by
// after its kinematic update (all velocities were `v0` before).
double ScaleOf(const CMolecularGas& g, int i, double v0) {
  const double dt = static_cast<double>(g.AtomCount()) / g.Variant().n0;
  return g.Atom(i).vx / (v0 + dt * g.Atom(i).ax);
}

// Only each molecule's first atom is rescaled by the group thermostat: the others change
// velocity by their acceleration alone.
TEST(MolecularGas, GroupThermostatScalesOnlyFirstAtoms) {
  for (const CGasCase& c : Gases()) {
    if (c.size < 3) continue;
    SRand(19);
    auto g = c.make();
    g->SetMoleculeCount(4);
    for (auto& a : g->atoms) a->vx = a->vy = 1e-7;  // far below the target: factor 2
    g->temperature = 120;
    g->speed = 1;
    g->Step();
    for (int i = 0; i < g->AtomCount(); ++i) {
      EXPECT_NEAR(ScaleOf(*g, i, 1e-7), i % c.size == 0 ? 2.0 : 1.0, 1e-12)
          << c.name << " atom " << i;
    }
  }
}

// A box too crowded for the next molecule keeps its first atom alone and unlinked; the
// thermostat treats it as a molecule of its own.
TEST(MolecularGas, CrowdedBoxStopsWithALoneUnlinkedFirstAtom) {
  for (const CGasCase& c : Gases()) {
    if (c.size < 2) continue;
    SRand(2);
    auto g = c.make();
    g->SetMoleculeCount(400);
    const int n = g->AtomCount();
    ASSERT_LT(n, 400 * c.size) << c.name;
    ASSERT_EQ(n % c.size, 1) << c.name;
    EXPECT_EQ(g->partner.back(), -1) << c.name;
    EXPECT_EQ(g->atoms.back()->type, c.firstKind) << c.name;
    EXPECT_EQ(g->CheckInvariants(), "") << c.name;

    // Keep only the first molecule and the lone atom, so that a sub-step is one plain move and
    // the factor each atom was given can be read off its velocity.
    while (g->AtomCount() > c.size + 1) {
      g->RemoveAtom(c.size);
      g->partner.erase(g->partner.begin() + c.size);
    }
    const int lone = c.size;
    for (auto& a : g->atoms) a->vx = a->vy = 1e-7;
    g->speed = 1;
    g->Step();
    // Rescaled like the first atom of every whole molecule.
    EXPECT_NEAR(ScaleOf(*g, lone, 1e-7), ScaleOf(*g, 0, 1e-7), 1e-9) << c.name;
    EXPECT_EQ(g->CheckInvariants(), "") << c.name;
  }
}

TEST(MolecularGas, KeyTextsByKind) {
  for (const CGasCase& c : Gases()) {
    auto g = c.make();
    EXPECT_EQ(g->GetParticleInfo(), "unknown particle\nno info available");
    g->SetMoleculeCount(2);
    g->keyAtom = g->atoms[0].get();
    EXPECT_EQ(g->GetParticleInfo(), c.firstKind == 1 ? c.firstInfo : c.otherInfo) << c.name;
    if (c.size > 1) {
      g->keyAtom = g->atoms[1].get();
      EXPECT_EQ(g->GetParticleInfo(), c.otherInfo) << c.name;
    }
  }
}

// Whether pixel (x, y) lies within 3 pixels of one of the molecule's bond lines.
bool OnAnyLine(const CMolecularGas& g, const CGasCase& c, int side, int x, int y) {
  for (auto [p, q] : c.lines) {
    const double ax = simtest::Px(side, g.Atom(p).x);
    const double ay = simtest::Px(side, g.Atom(p).y);
    const double bx = simtest::Px(side, g.Atom(q).x);
    const double by = simtest::Px(side, g.Atom(q).y);
    const double len = std::hypot(bx - ax, by - ay);
    const double t = ((x - ax) * (bx - ax) + (y - ay) * (by - ay)) / (len * len);
    if (t < 0 || t > 1) continue;
    if (std::hypot(ax + t * (bx - ax) - x, ay + t * (by - ay) - y) < 3) return true;
  }
  return false;
}

// One molecule spread out by hand: the first atom in the centre, the others 0.08 away at 50
// degree steps, so every pair's midpoint lies clear of the discs. A bond line shows as the
// contrast pen at its midpoint; each atom's disc has its element's colour.
TEST(MolecularGas, DrawsBondLinesAndElementColours) {
  constexpr int kSide = 800;
  for (const CGasCase& c : Gases()) {
    SRand(1);
    auto g = c.make();
    g->SetMoleculeCount(1);
    for (int k = 0; k < c.size; ++k) {
      CAtom& a = g->Atom(k);
      const double angle = (k - 1) * 50.0 * std::numbers::pi / 180.0;
      a.x = k == 0 ? 0.5 : 0.5 + 0.08 * std::cos(angle);
      a.y = k == 0 ? 0.5 : 0.5 + 0.08 * std::sin(angle);
    }
    CScene scene(kSide);
    scene.Render(*g, false, false);
    for (int k = 0; k < c.size; ++k) {
      const CAtom& a = g->Atom(k);
      EXPECT_EQ(scene.At(simtest::Px(kSide, a.x), simtest::Px(kSide, a.y)),
                k == 0 ? c.firstFlat : c.otherFlat)
          << c.name << " atom " << k;
      for (int j = 0; j < k; ++j) {
        const CAtom& b = g->Atom(j);
        // The line runs between the truncated pixel centres.
        const int mx = (simtest::Px(kSide, a.x) + simtest::Px(kSide, b.x)) / 2;
        const int my = (simtest::Px(kSide, a.y) + simtest::Px(kSide, b.y)) / 2;
        bool drawn = false;
        for (auto [p, q] : c.lines) drawn |= (p == k && q == j) || (p == j && q == k);
        bool lit = false;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) lit |= scene.At(mx + dx, my + dy) == 0xFFFFFF;
        }
        // A pair without a line whose midpoint happens to lie on another bond says nothing.
        if (!drawn && OnAnyLine(*g, c, kSide, mx, my)) continue;
        EXPECT_EQ(lit, drawn) << c.name << " pair " << k << "-" << j;
      }
    }
    // With sphere images the first atom's centre is its element's shade, not the flat brush.
    scene.Render(*g, true, false);
    EXPECT_EQ(scene.At(400, 400),
              g->firstImage.image.At(g->firstImage.radius, g->firstImage.radius));
  }
}

}  // namespace
