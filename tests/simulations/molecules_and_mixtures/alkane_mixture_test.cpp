// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/molecules_and_mixtures/alkane_mixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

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
  EXPECT_EQ(oil.GetId(), 115);
  EXPECT_EQ(oil.GetTitle(), "Mixture of Alkanes");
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
