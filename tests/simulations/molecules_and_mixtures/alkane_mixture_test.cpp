// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/molecules_and_mixtures/alkane_mixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/kinetics.h"
#include "sim_test_support.h"

namespace {

constexpr int kCarbons[11] = {1, 2, 3, 4, 5, 6, 7, 8, 1, 1, 2};
constexpr const char* kNames[11] = {"methane", "ethane", "propane", "butane",  "pentane", "hexane",
                                    "heptane", "octane", "methane", "methane", "ethane"};

double Dist(const CAtom& a, const CAtom& b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

// Every particle at rest, far apart from every other (well beyond the cutoff) and unbonded: a
// bond pulls at any length.
void Spread(CProg_Oil& oil) {
  for (int i = 0; i < oil.AtomCount(); ++i) {
    CAtom& a = oil.Atom(i);
    a.x = 10.0 + i;
    a.y = 10.0;
    a.vx = a.vy = 0.0;
  }
  oil.partner.assign(oil.partner.size(), -1);
}

// Eleven molecules of 3c + 2 atoms, 142 in all: the carbons in a chain, a hydrogen above and
// below each carbon and one at each end, every hydrogen bonded to a carbon of its molecule.
TEST(Oil, ResetBuildsElevenAlkanesAndLeavesThemStopped) {
  SRand(6);
  CProg_Oil oil;
  EXPECT_EQ(oil.temperature, 50);
  oil.temperature = 64;
  oil.flashFrames = 2;
  oil.Reset();
  EXPECT_EQ(oil.temperature, 64);
  EXPECT_EQ(oil.speed, 0);
  EXPECT_EQ(oil.flashFrames, 0);
  ASSERT_EQ(oil.AtomCount(), 142);
  int d = 0;
  for (int m = 0; m < 11; ++m) {
    const int c = kCarbons[m];
    for (int k = 0; k < 3 * c + 2; ++k) {
      const auto i = static_cast<std::size_t>(d + k);
      EXPECT_EQ(oil.moleculeId[i], m);
      EXPECT_EQ(oil.carbonCount[i], c);
      const int want = k < c        ? (k == 0 ? -1 : d + k - 1)  // the chain
                       : k < 3 * c  ? d + (k - c) / 2            // above and below each carbon
                       : k == 3 * c ? d                          // the end hydrogens
                                    : d + c - 1;
      EXPECT_EQ(oil.partner[i], want) << "molecule " << m << " atom " << k;
      EXPECT_EQ(oil.Atom(d + k).type, k < c ? 1 : 0);
    }
    d += 3 * c + 2;
  }
  // 2500 sub-steps have settled them without breaking a bond.
  for (int i = 0; i < oil.AtomCount(); ++i) {
    const int p = oil.partner[static_cast<std::size_t>(i)];
    if (p < 0) continue;
    EXPECT_LT(Dist(oil.Atom(i), oil.Atom(p)), 0.06) << "atom " << i;
  }
  EXPECT_EQ(oil.CheckInvariants(), "");
}

// Alone (no pair within reach), every atom is pulled down by 5e-10 per carbon of its
// molecule: octane's atoms eight times as hard as methane's.
TEST(Oil, PullIsProportionalToTheCarbonCount) {
  SRand(6);
  CProg_Oil oil;
  oil.Reset();
  Spread(oil);
  oil.speed = 1;
  oil.Step();
  double methane = 0;
  double octane = 0;
  for (int i = 0; i < oil.AtomCount(); ++i) {
    const auto k = static_cast<std::size_t>(i);
    EXPECT_EQ(oil.Atom(i).ax, 0.0);
    EXPECT_EQ(oil.Atom(i).ay, oil.carbonCount[k] * 5e-10);
    if (oil.moleculeId[k] == 0) methane = oil.Atom(i).ay;
    if (oil.moleculeId[k] == 7) octane = oil.Atom(i).ay;
  }
  EXPECT_DOUBLE_EQ(octane, 8 * methane);
}

// The pair rules at the same separation (0.05, inside the cutoff of 0.1): a bonded pair is
// pulled together by the spring (dx/sqrt(e) is sigma, 0.03, along the pair); two unbonded atoms of
// one molecule get the soft push plus 2e-6*dx/e^2; atoms of two molecules the soft push alone.
TEST(Oil, PairRulesBySharedMoleculeAndBond) {
  SRand(6);
  CProg_Oil oil;
  oil.Reset();
  const double gap = 0.05;
  const double e = gap * gap * 1111.111111111111;
  const double soft = 0.00005 * gap / (e * e * e * e * e * e * std::sqrt(e));
  struct Case {
    int i;
    int j;
    double ax;  // of the later atom i, which sits to the right of j
  };
  // Atom 0 is methane's carbon, 1..4 its hydrogens; 5 is ethane's first carbon, 6 its second.
  const Case cases[] = {
      {6, 5, 0.005 * (0.03 - gap) * 0.03},  // bonded: pulled left, towards j
      {2, 1, soft + 2e-6 * gap / (e * e)},  // two hydrogens of methane
      {5, 0, soft},                         // ethane's carbon and methane's
  };
  const std::vector<int> bonds = oil.partner;
  for (const Case& c : cases) {
    Spread(oil);
    const auto i = static_cast<std::size_t>(c.i);
    oil.partner[i] = bonds[i] == c.j ? c.j : -1;
    oil.Atom(c.j).x = 0.5;
    oil.Atom(c.j).y = 0.5;
    oil.Atom(c.i).x = 0.5 + gap;
    oil.Atom(c.i).y = 0.5;
    oil.speed = 1;
    oil.Step();
    EXPECT_NEAR(oil.Atom(c.i).ax, c.ax, std::fabs(c.ax) * 1e-9) << c.i << "-" << c.j;
    EXPECT_NEAR(oil.Atom(c.j).ax, -c.ax, std::fabs(c.ax) * 1e-9) << c.i << "-" << c.j;
  }
}

// A bond stretched past the cutoff (0.1) still pulls with its spring, so a hot hydrogen that
// swings out that far comes back; an unbonded pair that far apart feels nothing.
TEST(Oil, StretchedBondPullsBeyondTheCutoff) {
  SRand(6);
  CProg_Oil oil;
  oil.Reset();
  const std::vector<int> bonds = oil.partner;
  ASSERT_EQ(bonds[6], 5);  // ethane's second carbon is bonded to its first
  for (const bool bonded : {true, false}) {
    Spread(oil);
    if (bonded) oil.partner[6] = 5;
    const double gap = 0.15;
    oil.Atom(5).x = 0.5;
    oil.Atom(5).y = 0.5;
    oil.Atom(6).x = 0.5 + gap;
    oil.Atom(6).y = 0.5;
    oil.speed = 1;
    oil.Step();
    const double want = bonded ? 0.005 * (0.03 - gap) * 0.03 : 0.0;
    EXPECT_NEAR(oil.Atom(6).ax, want, 1e-12) << (bonded ? "bonded" : "unbonded");
    EXPECT_NEAR(oil.Atom(5).ax, -want, 1e-12) << (bonded ? "bonded" : "unbonded");
  }
}

// The plain pair loop over every pair, i ascending and j ascending below i, from each atom's
// pull: the bond spring for the bonded pair at any length, the soft push with the extra
// same-molecule term inside a molecule, the soft push alone between molecules.
void PlainPairForces(kinetics::AtomList& atoms, const CProg_Oil& oil) {
  const kinetics::CPairRule p = kinetics::CPairRule::Floored(0.03, 0.1, 0.01);
  for (std::size_t i = 0; i < atoms.size(); ++i) {
    CAtom& ai = *atoms[i];
    ai.ax = 0.0;
    ai.ay = oil.carbonCount[i] * 5e-10;
    for (std::size_t j = 0; j < i; ++j) {
      CAtom& aj = *atoms[j];
      const double dx = aj.x - ai.x;
      const double dy = aj.y - ai.y;
      double e = (dx * dx + dy * dy) * p.S;
      const bool bonded = oil.partner[i] == static_cast<int>(j);
      if (!kinetics::CutoffAndFloor(e, p) && !bonded) continue;
      double fx;
      double fy;
      if (bonded) {
        kinetics::SpringForce(dx, dy, e, p.S, oil.bondLength, 0.005, fx, fy);
      } else {
        kinetics::SoftForce(dx, dy, e, p.k, fx, fy);
        if (oil.moleculeId[i] == oil.moleculeId[j]) {
          fx = -2e-6 * dx / (e * e) + fx;
          fy = -2e-6 * dy / (e * e) + fy;
        }
      }
      kinetics::ApplyPairForce(ai, aj, fx, fy);
    }
  }
}

bool SameBits(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// The pair loop meets only the atoms on its list of near ones and each atom's bond partner, yet
// gives every acceleration of the plain loop over all pairs to the bit: hot, over many ticks
// that renew the list, with atoms put beyond the walls, a hydrogen torn far past the list's
// reach, a bond moved to another carbon, and one atom not even a number.
TEST(Oil, PairForcesAreThoseOfThePlainLoopToTheBit) {
  const auto expectPlain = [](CProg_Oil& oil, const std::string& where) {
    kinetics::AtomList plain;
    for (const auto& a : oil.atoms) plain.push_back(std::make_unique<CAtom>(*a));
    PlainPairForces(plain, oil);
    oil.PairForces();
    for (int i = 0; i < oil.AtomCount(); ++i) {
      const CAtom& a = oil.Atom(i);
      const CAtom& b = *plain[static_cast<std::size_t>(i)];
      ASSERT_TRUE(SameBits(a.ax, b.ax) && SameBits(a.ay, b.ay))
          << where << " atom " << i << ": " << a.ax << ", " << a.ay << " against " << b.ax << ", "
          << b.ay;
    }
  };
  SRand(31);
  CProg_Oil oil;
  oil.Reset();
  oil.temperature = 120;
  oil.speed = 25;
  for (int t = 0; t < 13; ++t) {
    oil.Step();
    if (t == 10) {
      oil.Atom(0).x = -0.04;
      oil.Atom(1).y = 1.03;
      oil.Atom(2).x = 1.2;
    }
    if (t == 11) {
      // A hydrogen torn from its carbon, far beyond the list's reach.
      const int h = oil.AtomCount() - 1;
      const int c = oil.partner[static_cast<std::size_t>(h)];
      ASSERT_GE(c, 0);
      oil.Atom(h).x = oil.Atom(c).x + 0.3;
    }
    expectPlain(oil, "tick " + std::to_string(t));
  }
  // Ethane's first end hydrogen bonded to its other carbon instead, no atom having moved since
  // the last list: its old partner near by is now met as an atom of its molecule.
  oil.PairForces();
  const auto h = static_cast<std::size_t>(oil.AtomCount() - 2);
  const int c = oil.partner[h];
  ASSERT_GE(c, 0);
  ASSERT_EQ(oil.moleculeId[static_cast<std::size_t>(c + 1)], oil.moleculeId[h]);
  oil.partner[h] = c + 1;
  expectPlain(oil, "a bond moved");
  oil.Atom(3).x = std::nan("");
  expectPlain(oil, "an atom not a number");
}

TEST(Oil, KeyTextsNameTheMolecule) {
  SRand(6);
  CProg_Oil oil;
  oil.Reset();
  int d = 0;
  for (int m = 0; m < 11; ++m) {
    oil.keyAtom = oil.atoms[static_cast<std::size_t>(d)].get();  // the first carbon
    EXPECT_EQ(oil.GetParticleInfo(), std::string("CARBON ATOM\n") + kNames[m] + " molecule");
    oil.keyAtom = oil.atoms[static_cast<std::size_t>(d + 3 * kCarbons[m] + 1)].get();
    EXPECT_EQ(oil.GetParticleInfo(), std::string("HYDROGEN ATOM\n") + kNames[m] + " molecule");
    d += 3 * kCarbons[m] + 2;
  }
  oil.keyAtom = nullptr;
  EXPECT_EQ(oil.GetParticleInfo(), "unknown particle\nno info available");
}

TEST(Oil, RunsStablyAtTheTopTemperature) {
  SRand(8);
  CProg_Oil oil;
  oil.Reset();
  oil.temperature = 120;
  oil.speed = 100;
  for (int t = 0; t < 100; ++t) oil.Step();
  for (int i = 0; i < oil.AtomCount(); ++i) {
    const CAtom& a = oil.Atom(i);
    ASSERT_TRUE(std::isfinite(a.x) && std::isfinite(a.y));
    const int p = oil.partner[static_cast<std::size_t>(i)];
    if (p < 0) continue;
    EXPECT_LT(Dist(a, oil.Atom(p)), 0.09) << "atom " << i;
  }
  EXPECT_EQ(oil.CheckInvariants(), "");
}

TEST(Oil, DrawsCarbonsDarkAndHydrogensWhite) {
  constexpr int kSide = 700;
  SRand(6);
  CProg_Oil oil;
  oil.Reset();
  Spread(oil);
  oil.partner[1] = 0;
  oil.Atom(0).x = 0.3;  // methane's carbon
  oil.Atom(0).y = 0.3;
  oil.Atom(1).x = 0.6;  // one of its hydrogens
  oil.Atom(1).y = 0.3;
  simtest::CScene scene(kSide);
  scene.Render(oil, false, true);  // white background: the black carbon stands out
  EXPECT_EQ(scene.At(210, 210), 0x000000u);
  EXPECT_EQ(scene.At(420, 210), 0xFFFFFFu);
  EXPECT_EQ(scene.At(315, 210), 0x000000u);  // the bond line in the black contrast pen
  scene.Render(oil, true, false);
  EXPECT_EQ(scene.At(210, 210),
            oil.carbonImage.image.At(oil.carbonImage.radius, oil.carbonImage.radius));
}

}  // namespace
