// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "framework/kinetics.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace {

using kinetics::AtomList;
using kinetics::BondTest;
using kinetics::CPairRule;

// Particles at rest at the given places (the random initial velocities are cleared).
AtomList At(std::vector<std::pair<double, double>> places) {
  AtomList atoms;
  for (auto [x, y] : places) {
    atoms.push_back(std::make_unique<CAtom>(0));
    atoms.back()->x = x;
    atoms.back()->y = y;
    atoms.back()->vx = atoms.back()->vy = 0.0;
  }
  return atoms;
}

TEST(PairRule, ConstantsAreComputedInDouble) {
  struct Case {
    CPairRule rule;
    double s, c, f;
  };
  const Case cases[] = {
      {CPairRule::Soft(0.025, 0.1), 1599.9999999999998, 16, 0},
      {CPairRule::Floored(0.04, 0.15, 0.02), 625, 14.0625, 0.25},
      {CPairRule::Soft(0.05, 0.15), 399.99999999999994, 8.999999999999998, 0},
      {CPairRule::Floored(0.04, 0.15, 0.04), 625, 14.0625, 1},
      {CPairRule::Floored(0.022, 0.15, 0.01), 2066.1157024793392, 46.48760330578513,
       0.20661157024793395},
      {CPairRule::Floored(0.022, 0.1, 0.01), 2066.1157024793392, 20.661157024793397,
       0.20661157024793395},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.rule.S, c.s);
    EXPECT_EQ(c.rule.C, c.c);
    EXPECT_EQ(c.rule.F, c.f);
  }
}

// sigma = 0.25 and cutoff 0.5 make S = 16 and C = 4 exactly, so distances can sit exactly on
// the cutoff.
constexpr CPairRule kSoft = CPairRule::Soft(0.25, 0.5, 0.001);
constexpr CPairRule kFloored = CPairRule::Floored(0.25, 0.5, 0.125, 0.001);  // F = 0.25

TEST(SoftRepulsion, NoForceExactlyAtTheCutoff) {
  AtomList a = At({{0.0, 0.5}, {0.5, 0.5}});
  EXPECT_FALSE(kinetics::SoftRepulsion(*a[1], *a[0], kSoft));
  EXPECT_EQ(a[0]->ax, 0.0);
  EXPECT_EQ(a[1]->ax, 0.0);
  // Just inside, the pair is pushed apart with the rule's magnitude k*dx/(e^6*sqrt(e)).
  a[1]->x = 0.4375;
  EXPECT_TRUE(kinetics::SoftRepulsion(*a[1], *a[0], kSoft));
  const double e = 0.4375 * 0.4375 * 16;
  const double f = 0.001 * 0.4375 / (std::pow(e, 6) * std::sqrt(e));
  EXPECT_NEAR(a[1]->ax, f, f * 1e-12);
  EXPECT_EQ(a[0]->ax, -a[1]->ax);
  EXPECT_EQ(a[0]->ay, 0.0);
}

TEST(SoftRepulsion, FloorFadesThePushLinearlyToZero) {
  auto push = [](const CPairRule& rule, double separation) {
    AtomList a = At({{0.5, 0.5}, {0.5 + separation, 0.5}});
    kinetics::SoftRepulsion(*a[1], *a[0], rule);
    EXPECT_FALSE(std::isnan(a[1]->ax));
    return a[1]->ax;
  };
  // Below the floor distance 0.125 the divisor is fixed: half the separation, half the push.
  EXPECT_GT(push(kFloored, 0.0625), 0.0);
  EXPECT_DOUBLE_EQ(push(kFloored, 0.0625), 2 * push(kFloored, 0.03125));
  // Above the floor the floored and plain rules agree.
  EXPECT_EQ(push(kFloored, 0.25), push(kSoft, 0.25));
  // Coincident particles: no force, with or without a floor, and no NaN.
  EXPECT_EQ(push(kFloored, 0.0), 0.0);
  EXPECT_EQ(push(kSoft, 0.0), 0.0);
}

TEST(LennardJones, RepelsInsideSigmaAttractsBeyondAndVanishesAtSigma) {
  struct Case {
    double separation;
    int sign;  // of the force on the later particle, which sits to the right
  };
  for (Case c : {Case{0.125, +1}, Case{0.25, 0}, Case{0.375, -1}, Case{0.5, 0}}) {
    AtomList a = At({{0.25, 0.5}, {0.25 + c.separation, 0.5}});
    kinetics::LennardJones(*a[1], *a[0], kSoft);
    const int sign = (a[1]->ax > 0) - (a[1]->ax < 0);
    EXPECT_EQ(sign, c.sign) << "separation " << c.separation;
    EXPECT_EQ(a[0]->ax, -a[1]->ax);
  }
}

TEST(Spring, PullsStretchedAndPushesCompressedBondsWithinTheCutoff) {
  struct Case {
    double separation;
    int sign;  // of the force on the later particle, which sits to the right
    bool applied;
  };
  const double l0 = 0.1875;
  for (Case c :
       {Case{0.25, -1, true}, Case{0.125, +1, true}, Case{0.1875, 0, true}, Case{0.5, 0, false}}) {
    AtomList a = At({{0.25, 0.5}, {0.25 + c.separation, 0.5}});
    EXPECT_EQ(kinetics::Spring(*a[1], *a[0], kSoft, l0, 0.005), c.applied);
    const int sign = (a[1]->ax > 0) - (a[1]->ax < 0);
    EXPECT_EQ(sign, c.sign) << "separation " << c.separation;
  }
  // The magnitude is kb*|l0 - r|*sigma (the offset is divided by r in sigma units).
  AtomList a = At({{0.25, 0.5}, {0.5, 0.5}});
  kinetics::Spring(*a[1], *a[0], kSoft, l0, 0.005);
  EXPECT_NEAR(a[1]->ax, -0.005 * (0.25 - l0) * 0.25, 1e-18);
}

TEST(Bonded, OneAndTwoSidedTests) {
  const std::vector<int> partner = {1, -1, 0, -2};
  struct Case {
    int i, j;
    bool one, two;
  };
  for (Case c : {Case{1, 0, false, true}, Case{2, 0, true, true}, Case{2, 1, false, false},
                 Case{3, 0, false, false}, Case{7, 0, false, false}}) {
    EXPECT_EQ(kinetics::Bonded(partner, c.i, c.j, BondTest::OneSided), c.one) << c.i << c.j;
    EXPECT_EQ(kinetics::Bonded(partner, c.i, c.j, BondTest::TwoSided), c.two) << c.i << c.j;
  }
}

TEST(PairLoop, BondedPairsFeelTheSpringInsteadOfTheRepulsion) {
  // 0 and 1 are a molecule stretched beyond its rest length; 2 is alone, close to 1.
  AtomList a = At({{0.25, 0.5}, {0.375, 0.5}, {0.375, 0.625}});
  const std::vector<int> partner = {1, 0, -1};
  AtomList b = At({{0.25, 0.5}, {0.375, 0.5}, {0.375, 0.625}});
  kinetics::BondedForcesAll(a, partner, BondTest::OneSided, kSoft, 0.0625, 0.005);
  kinetics::Spring(*b[1], *b[0], kSoft, 0.0625, 0.005);
  kinetics::SoftRepulsion(*b[2], *b[0], kSoft);
  kinetics::SoftRepulsion(*b[2], *b[1], kSoft);
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i]->ax, b[i]->ax) << i;
    EXPECT_EQ(a[i]->ay, b[i]->ay) << i;
  }
  EXPECT_LT(a[1]->ax, 0.0);  // pulled towards its partner (2 pushes it only downwards)
}

TEST(PairLoop, VisitsEachPairOnceAfterBothWereReset) {
  AtomList a = At({{0.1, 0.1}, {0.2, 0.2}, {0.3, 0.3}, {0.4, 0.4}});
  for (auto& p : a) p->ax = p->ay = 99.0;
  std::vector<std::pair<int, int>> seen;
  kinetics::ForEachPair(
      a,
      [&](int i, int j, CAtom& ai, CAtom& aj) {
        seen.emplace_back(i, j);
        EXPECT_EQ(ai.ay, 0.003);
        EXPECT_EQ(aj.ay, 0.003);
      },
      0.0, 0.003);
  const std::vector<std::pair<int, int>> expected = {{1, 0}, {2, 0}, {2, 1},
                                                     {3, 0}, {3, 1}, {3, 2}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(a[0]->ax, 0.0);
}

// The whole-list loops must give bit for bit what the plain pair loop gives.
TEST(PairLoop, WholeListLoopsMatchThePlainLoop) {
  SRand(11);
  AtomList plain, fast;
  for (int n = 0; n < 40; ++n) {
    const double x = Rand() / 32767.0 * 0.4 + 0.3;
    const double y = Rand() / 32767.0 * 0.4 + 0.3;
    plain.push_back(std::make_unique<CAtom>(0));
    plain.back()->x = x;
    plain.back()->y = y;
    fast.push_back(std::make_unique<CAtom>(*plain.back()));
  }
  fast[7]->x = fast[3]->x;  // one coincident pair
  fast[7]->y = fast[3]->y;
  plain[7]->x = plain[3]->x;
  plain[7]->y = plain[3]->y;
  const CPairRule rules[] = {CPairRule::Soft(0.025, 0.1), CPairRule::Floored(0.04, 0.15, 0.02)};
  for (const CPairRule& rule : rules) {
    kinetics::ForEachPair(
        plain, [&](int, int, CAtom& ai, CAtom& aj) { kinetics::SoftRepulsion(ai, aj, rule); }, 0.0,
        0.001);
    kinetics::SoftRepulsionAll(fast, rule, 0.0, 0.001);
    for (std::size_t i = 0; i < plain.size(); ++i) {
      ASSERT_EQ(plain[i]->ax, fast[i]->ax) << i;
      ASSERT_EQ(plain[i]->ay, fast[i]->ay) << i;
    }
    kinetics::ForEachPair(
        plain, [&](int, int, CAtom& ai, CAtom& aj) { kinetics::LennardJones(ai, aj, rule); });
    kinetics::LennardJonesAll(fast, rule);
    for (std::size_t i = 0; i < plain.size(); ++i) {
      ASSERT_EQ(plain[i]->ax, fast[i]->ax) << i;
      ASSERT_EQ(plain[i]->ay, fast[i]->ay) << i;
    }
  }
}

TEST(Move, SquaresTheAccelerationTermAndScalesByDt) {
  CAtom a(0);
  a.x = 0.5;
  a.y = 0.5;
  a.vx = 0.001;
  a.vy = -0.002;
  a.ax = -0.01;
  a.ay = 0.02;
  kinetics::Move(a);
  EXPECT_DOUBLE_EQ(a.x, 0.5 + 0.001 + 0.5 * 0.0001);  // the square is positive for ax < 0
  EXPECT_DOUBLE_EQ(a.y, 0.5 - 0.002 + 0.5 * 0.0004);
  EXPECT_DOUBLE_EQ(a.vx, 0.001 - 0.01);
  EXPECT_DOUBLE_EQ(a.vy, -0.002 + 0.02);

  CAtom b(0);
  b.x = 0.5;
  b.vx = 0.001;
  b.ax = 0.01;
  kinetics::Move(b, 2.0);
  EXPECT_DOUBLE_EQ(b.x, 0.5 + (0.5 * 2.0 * 0.0001 + 0.001) * 2.0);
  EXPECT_DOUBLE_EQ(b.vx, 0.001 + 0.02);
}

TEST(Walls, TurnOnlyParticlesMovingOutwards) {
  struct Case {
    double x, vx, y, vy, vxAfter, vyAfter;
  };
  const Case cases[] = {
      {0.99, 0.001, 0.5, 0.0, -0.001, 0.0},   // out through the right: turned
      {0.99, -0.001, 0.5, 0.0, -0.001, 0.0},  // already returning: left alone
      {0.01, -0.001, 0.5, 0.0, 0.001, 0.0},   // out through the left
      {0.01, 0.001, 0.5, 0.0, 0.001, 0.0},
      {0.02, -0.001, 0.98, 0.001, -0.001, 0.001},  // exactly on the walls: strict tests
      {0.5, 0.0, 0.01, -0.002, 0.0, 0.002},
      {0.5, 0.0, 0.995, 0.002, 0.0, -0.002},
  };
  for (const Case& c : cases) {
    CAtom a(0);
    a.x = c.x;
    a.vx = c.vx;
    a.y = c.y;
    a.vy = c.vy;
    kinetics::Walls(a);
    EXPECT_EQ(a.vx, c.vxAfter) << c.x << "," << c.y;
    EXPECT_EQ(a.vy, c.vyAfter) << c.x << "," << c.y;
    EXPECT_EQ(a.x, c.x);  // positions are never corrected
  }
}

TEST(RelaxBonds, MovesBondedPairsTowardsTheRestLength) {
  AtomList a = At({{0.25, 0.5}, {0.375, 0.5}, {0.7, 0.7}, {0.7, 0.7}});
  const std::vector<int> partner = {1, 0, 3, 2};
  kinetics::RelaxBonds(a, partner, BondTest::OneSided, 0.0625, 0.25);
  // r = 0.125, delta = 0.0625: each end moves 0.25 * 0.0625 inwards.
  EXPECT_EQ(a[1]->x, 0.375 - 0.015625);
  EXPECT_EQ(a[0]->x, 0.25 + 0.015625);
  EXPECT_EQ(a[0]->y, 0.5);
  // A coincident pair has no axis and stays put.
  EXPECT_EQ(a[2]->x, 0.7);
  EXPECT_EQ(a[3]->x, 0.7);
}

TEST(RelaxBonds, TwoSidedRelaxesPairsBondedFromTheEarlierSide) {
  // Particle 0 names 2, 2 names 1: the one-sided test relaxes only (2, 1).
  const std::vector<int> partner = {2, -1, 1};
  for (BondTest test : {BondTest::OneSided, BondTest::TwoSided}) {
    AtomList a = At({{0.2, 0.5}, {0.5, 0.2}, {0.5, 0.5}});
    kinetics::RelaxBonds(a, partner, test, 0.1, 0.1);
    EXPECT_NE(a[1]->y, 0.2);
    EXPECT_EQ(a[0]->x != 0.2, test == BondTest::TwoSided);
  }
}

TEST(RatioThermostat, ClampsAndHasItsFixedPointAtTheTotal) {
  struct Case {
    double v;  // each of two particles moves at (v, 0)
    double factor;
  };
  // temperature 50, kappa 1e-8: the target total is 5e-7.
  const double target = 50 * 1e-8;
  const Case cases[] = {
      {std::sqrt(target / 2), 1.0},        // fixed point: the total, not per particle
      {std::sqrt(target / 2 / 1.5), 1.5},  // within the limits: the plain ratio
      {std::sqrt(target / 2 / 10), 2.0},   // far too cold: limited to 2
      {std::sqrt(target / 2 * 10), 0.5},   // far too hot: limited to 0.5
      {0.0, 2.0},                          // at rest: nothing to scale
  };
  for (const Case& c : cases) {
    AtomList a = At({{0.3, 0.3}, {0.6, 0.6}});
    for (auto& p : a) p->vx = c.v;
    const double f = kinetics::RatioThermostat(a, 50, 1e-8);
    EXPECT_NEAR(f, c.factor, 1e-12) << c.v;
    EXPECT_NEAR(a[0]->vx, c.v * c.factor, 1e-18);
    EXPECT_FALSE(std::isnan(a[1]->vx));
  }
  AtomList none;
  EXPECT_EQ(kinetics::RatioThermostat(none, 50, 1e-8), 2.0);
}

TEST(RatioThermostat, FromAnIndexLeavesTheEarlierParticlesAlone) {
  AtomList a = At({{0.5, 0.5}, {0.3, 0.3}});
  a[0]->vx = 1.0;
  a[1]->vx = 1e-2;
  kinetics::RatioThermostat(a, 1, 1e-8, 1);
  EXPECT_EQ(a[0]->vx, 1.0);
  EXPECT_EQ(a[1]->vx, 5e-3);  // 1e-8 / 1e-4 is below 0.5: halved
}

TEST(RatioThermostat, MoleculeBasisCountsEachMoleculeFromBothAtoms) {
  AtomList a = At({{0.3, 0.3}, {0.33, 0.3}, {0.6, 0.6}});
  const std::vector<int> partner = {1, 0, -1};
  a[0]->vx = a[1]->vx = 1e-4;
  a[2]->vy = 2e-4;
  // Sum: 2 * (2e-4)^2 from the molecule and (2e-4)^2 from the lone atom = 1.2e-7.
  const double f = kinetics::RatioThermostatMolecules(a, partner, 18, 1e-8);
  EXPECT_NEAR(f, 1.5, 1e-12);
  EXPECT_NEAR(a[2]->vy, 3e-4, 1e-18);
}

TEST(RatioThermostat, GroupBasisRescalesOnlyFirstAtoms) {
  AtomList a = At({{0.1, 0.1}, {0.2, 0.1}, {0.3, 0.1}, {0.6, 0.6}});
  for (auto& p : a) p->vx = 1e-4;
  // Groups of three: (3e-4)^2 + (1e-4)^2 = 1e-7; 15 * 1e-8 / 1e-7 = 1.5.
  const double f = kinetics::RatioThermostatGroups(a, 3, 15, 1e-8);
  EXPECT_NEAR(f, 1.5, 1e-12);
  EXPECT_NEAR(a[0]->vx, 1.5e-4, 1e-18);
  EXPECT_EQ(a[1]->vx, 1e-4);
  EXPECT_EQ(a[2]->vx, 1e-4);
  EXPECT_NEAR(a[3]->vx, 1.5e-4, 1e-18);
}

TEST(RootThermostat, SetsTheMeanPerGroupAndSkipsGroupsAtRest) {
  AtomList a = At({{0.1, 0.1}, {0.2, 0.2}, {0.3, 0.3}, {0.8, 0.8}, {0.9, 0.9}});
  a[0]->vx = 1e-4;
  a[1]->vy = -3e-4;
  a[2]->vx = 2e-5;
  // Particles 3 and 4 are at rest.
  const auto left = [](int, const CAtom& p) { return p.x < 0.5; };
  const auto right = [](int, const CAtom& p) { return p.x >= 0.5; };
  kinetics::RootThermostatIf(a, 40, 3e-10, left);
  double mean = 0.0;
  for (int i = 0; i < 3; ++i) mean += kinetics::SpeedSq(*a[i]) / 3;
  EXPECT_NEAR(mean, 40 * 3e-10, 1e-20);
  EXPECT_EQ(kinetics::RootThermostatIf(a, 40, 3e-10, right), 1.0);
  EXPECT_EQ(a[3]->vx, 0.0);
  EXPECT_FALSE(std::isnan(a[4]->vy));
  // An empty group changes nothing.
  EXPECT_EQ(kinetics::RootThermostatIf(a, 40, 3e-10, [](int, const CAtom&) { return false; }), 1.0);
}

// A molecule of three atoms (atoms 1..3 of four) drifting at (1, 2) while two of them swing
// about it; atom 0, outside the range, is never touched.
TEST(LimitSwing, ScalesTheSwingAboutTheMeanToTheLimit) {
  struct Case {
    double swing;    // the swinging atoms' speed about the mean
    double limitSq;  // squared
    double want;     // their speed about the mean afterwards
  };
  const Case cases[] = {
      {3.0, 16.0, 3.0},  // within the limit: untouched
      {4.0, 16.0, 4.0},  // at the limit: untouched
      {6.0, 16.0, 4.0},  // beyond: held to the limit
      {6.0, 0.0, 0.0},   // a zero limit leaves the molecule moving as one
  };
  for (const Case& c : cases) {
    AtomList atoms = At({{0, 0}, {0.1, 0.1}, {0.2, 0.1}, {0.3, 0.1}});
    atoms[0]->vx = 50.0;
    const double v[3][2] = {{1.0 + c.swing, 2.0}, {1.0 - c.swing, 2.0}, {1.0, 2.0}};
    for (int i = 0; i < 3; ++i) {
      atoms[static_cast<std::size_t>(i + 1)]->vx = v[i][0];
      atoms[static_cast<std::size_t>(i + 1)]->vy = v[i][1];
    }
    kinetics::LimitSwing(atoms, 1, 4, c.limitSq);
    EXPECT_EQ(atoms[0]->vx, 50.0);
    EXPECT_DOUBLE_EQ(atoms[1]->vx, 1.0 + c.want) << c.swing << " " << c.limitSq;
    EXPECT_DOUBLE_EQ(atoms[2]->vx, 1.0 - c.want) << c.swing << " " << c.limitSq;
    EXPECT_DOUBLE_EQ(atoms[3]->vx, 1.0);
    for (int i = 1; i < 4; ++i) EXPECT_DOUBLE_EQ(atoms[static_cast<std::size_t>(i)]->vy, 2.0);

    // The same molecule named by its members, scattered round an outsider (atom 1), as a
    // reaction's water is.
    AtomList mixed = At({{0.1, 0.1}, {0, 0}, {0.2, 0.1}, {0.3, 0.1}});
    const std::array<std::size_t, 3> members{2, 0, 3};
    mixed[1]->vx = 50.0;
    for (std::size_t k = 0; k < 3; ++k) {
      mixed[members[k]]->vx = v[k][0];
      mixed[members[k]]->vy = v[k][1];
    }
    kinetics::LimitSwing(mixed, members, c.limitSq);
    EXPECT_EQ(mixed[1]->vx, 50.0);
    EXPECT_DOUBLE_EQ(mixed[2]->vx, 1.0 + c.want);
    EXPECT_DOUBLE_EQ(mixed[0]->vx, 1.0 - c.want);
    EXPECT_DOUBLE_EQ(mixed[3]->vx, 1.0);
  }
  AtomList none = At({{0.5, 0.5}});
  none[0]->vx = 3.0;
  kinetics::LimitSwing(none, 1, 1, 0.0);  // an empty range does nothing
  EXPECT_EQ(none[0]->vx, 3.0);
}

TEST(Placement, DrawsVelocityThenPositionFromTheOneGenerator) {
  SRand(7);
  CRand copy;
  copy.Seed(7);
  AtomList a;
  EXPECT_EQ(kinetics::CreatePlaced(a, 1, 3), 1);
  const double vx = (copy.Next() / 32767.0 - 0.5) / 10000.0;
  const double vy = (copy.Next() / 32767.0 - 0.5) / 10000.0;
  const double x = copy.Next() * 0.96 / 32767 + 0.02;
  const double y = copy.Next() * 0.96 / 32767 + 0.02;
  EXPECT_EQ(a[0]->type, 3);
  EXPECT_EQ(a[0]->vx, vx);
  EXPECT_EQ(a[0]->vy, vy);
  EXPECT_EQ(a[0]->x, x);
  EXPECT_EQ(a[0]->y, y);
}

TEST(Placement, RespectsSpacingAndRegion) {
  SRand(3);
  AtomList a;
  const auto leftHalf = [](double x, double) { return x < 0.5; };
  EXPECT_EQ(kinetics::CreatePlaced(a, 12, 0, leftHalf), 12);
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_LT(a[i]->x, 0.5);
    EXPECT_GE(a[i]->y, 0.02);
    EXPECT_LE(a[i]->y, 0.98);
    for (std::size_t j = 0; j < i; ++j) {
      const double dx = a[i]->x - a[j]->x;
      const double dy = a[i]->y - a[j]->y;
      EXPECT_GE(dx * dx + dy * dy, 0.0064);
    }
  }
}

TEST(Placement, GivesUpInACrowdedBox) {
  SRand(5);
  AtomList a;
  const int created = kinetics::CreatePlaced(a, 1000, 0);
  EXPECT_EQ(created, static_cast<int>(a.size()));
  EXPECT_GT(created, 40);   // the box holds a fair number at spacing 0.08 ...
  EXPECT_LT(created, 200);  // ... but far fewer than asked for
  // Every particle but the last met the spacing; the last is kept wherever it ended up.
  for (std::size_t i = 0; i + 1 < a.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      const double dx = a[i]->x - a[j]->x;
      const double dy = a[i]->y - a[j]->y;
      ASSERT_GE(dx * dx + dy * dy, 0.0064);
    }
  }
  // An impossible region: the one particle keeps its last draw and creation stops.
  AtomList b;
  EXPECT_EQ(kinetics::CreatePlaced(b, 3, 0, [](double, double) { return false; }), 1);
  ASSERT_EQ(b.size(), 1u);
  EXPECT_GE(b[0]->x, 0.02);
  EXPECT_LE(b[0]->x, 0.98);
}

TEST(Placement, AreaAndSpacingAreTheCallersToChoose) {
  SRand(9);
  AtomList a;
  const kinetics::CPlacementArea corner{0.02, 0.3, 0.35, 0.62};
  kinetics::CreatePlaced(a, 6, 1, corner, 0.0025);
  for (auto& p : a) {
    EXPECT_LE(p->x, 0.32);
    EXPECT_GE(p->y, 0.35);
    EXPECT_LE(p->y, 0.97);
  }
}

}  // namespace
