// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/reactions/polymerisation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "atoms_and_nuclei/atomic_test_support.h"
#include "framework/command_ids.h"
#include "framework/kinetics.h"
#include "sim_test_support.h"

namespace {

using atomictest::CAtomicHost;
using simtest::CScene;

struct CPlaced {
  int kind;
  double x;
  double y;
  int bondTo = -1;
};

// A program holding exactly the given particles, at rest, with their links, bond counts and
// chain ids made consistent.
void Place(CProg_Chain& p, const std::vector<CPlaced>& parts, bool two = false) {
  // Reset runs first for its settings; the particles it builds are cleared just below.
  p.Reset();
  p.twoMonomers = two;
  p.ClearAtoms();
  // Every slot is cleared, so entries left by Reset's monomers beyond parts.size() cannot remain.
  p.bondTo.fill(-1);
  p.bondCount.fill(0);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    CAtom* a = p.AddAtom(parts[i].kind);
    a->x = parts[i].x;
    a->y = parts[i].y;
    a->vx = 0.0;
    a->vy = 0.0;
    p.bondTo[i] = parts[i].bondTo;
  }
  // Each link adds one to the bond count of both of its ends, so the middle of 0 - 1 - 2 has two
  // bonds.
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (parts[i].bondTo >= 0) {
      ++p.bondCount[i];
      ++p.bondCount[static_cast<std::size_t>(parts[i].bondTo)];
    }
  }
  // Chain ids are derived from the links just set, so they agree with them before the first Step.
  p.RelabelChains();
}

int ChainCount(const CProg_Chain& p) {
  std::set<int> heads;
  // Each member carries its chain's id, so the number of distinct ids is the number of chains,
  // with free monomers counted as chains of one.
  for (int i = 0; i < p.AtomCount(); ++i) heads.insert(p.chainId[static_cast<std::size_t>(i)]);
  return static_cast<int>(heads.size());
}

TEST(Chain, ResetGivesFortyFreeMonomersStoppedAtTemperatureFifty) {
  for (unsigned seed : {1u, 9u, 321u}) {
    SRand(seed);
    CProg_Chain p;
    p.speed = 100;
    p.temperature = 7;
    // Reset must undo this two-monomer mix as well as the speed and temperature set above.
    p.SetUpMonomers(40, true);
    p.Reset();
    EXPECT_EQ(p.temperature, 50);
    EXPECT_EQ(p.speed, 0);
    EXPECT_FALSE(p.twoMonomers);
    ASSERT_EQ(p.AtomCount(), 40) << "seed " << seed;
    for (int i = 0; i < 40; ++i) {
      const CAtom& a = p.Atom(i);
      EXPECT_EQ(a.type, CProg_Chain::Monomer);
      EXPECT_EQ(p.bondTo[static_cast<std::size_t>(i)], -1);
      // Before any bond, each monomer is its own chain and so has its own index as its id.
      EXPECT_EQ(p.chainId[static_cast<std::size_t>(i)], i);
      EXPECT_TRUE(a.x >= 0.02 && a.x <= 0.98 && a.y >= 0.02 && a.y <= 0.98);
    }
    // Several seeds check that random placement always keeps the minimum pair spacing.
    EXPECT_GE(simtest::MinPairDistSq(p), kinetics::kSpacingSq);
    EXPECT_EQ(p.CheckInvariants(), "");
  }
}

TEST(Chain, TwoMonomerMixPutsBOnTheRightAndAOnTheLeft) {
  SRand(4);
  CProg_Chain p;
  p.Reset();
  p.speed = 25;
  p.temperature = 80;
  // SetUpMonomers, unlike Reset, keeps the speed and temperature.
  p.SetUpMonomers(40, true);
  EXPECT_EQ(p.speed, 25);
  EXPECT_EQ(p.temperature, 80);
  ASSERT_EQ(p.AtomCount(), 40);
  for (int i = 0; i < 40; ++i) {
    const CAtom& a = p.Atom(i);
    // Even indices are B monomers in the right half and odd indices are A monomers in the left
    // half.
    if (i % 2 == 0) {
      EXPECT_EQ(a.type, CProg_Chain::MonomerB);
      EXPECT_GE(a.x, 0.5);
      EXPECT_LE(a.x, 0.98);
    } else {
      EXPECT_EQ(a.type, CProg_Chain::MonomerA);
      EXPECT_GE(a.x, 0.02);
      EXPECT_LE(a.x, 0.5);
    }
  }
  EXPECT_GE(simtest::MinPairDistSq(p), kinetics::kSpacingSq);
}

TEST(Chain, TooManyMonomersStopWhenTheBoxIsFull) {
  SRand(2);
  CProg_Chain p;
  // Placement stops once no free spot is found, so 190 monomers do not all fit, though more than
  // 40 do.
  p.SetUpMonomers(190, false);
  EXPECT_LT(p.AtomCount(), 190);
  EXPECT_GT(p.AtomCount(), 40);
  EXPECT_EQ(p.CheckInvariants(), "");
}

TEST(Chain, BondRuleOnCloseParticles) {
  using K = CProg_Chain::Kind;
  struct Case {
    const char* name;
    bool two;
    std::vector<CPlaced> parts;
    int j;  // the pair that is close
    int k;
    bool bonds;
  };
  // Pair (j, k) 0.03 apart; everything else far away.
  const Case cases[] = {
      {"two free monomers", false, {{K::Monomer, 0.5, 0.5}, {K::Monomer, 0.53, 0.5}}, 1, 0, true},
      {"beyond 0.045", false, {{K::Monomer, 0.5, 0.5}, {K::Monomer, 0.546, 0.5}}, 1, 0, false},
      {"A and B", true, {{K::MonomerB, 0.5, 0.5}, {K::MonomerA, 0.53, 0.5}}, 1, 0, true},
      {"two A", true, {{K::MonomerA, 0.5, 0.5}, {K::MonomerA, 0.53, 0.5}}, 1, 0, false},
      {"two B", true, {{K::MonomerB, 0.5, 0.5}, {K::MonomerB, 0.53, 0.5}}, 1, 0, false},
      // 0 -> 1 and 2 -> 3: the ends 0 and 2 both have an outgoing link.
      {"two ends with outgoing links",
       false,
       {{K::Monomer, 0.5, 0.5, 1},
        {K::Monomer, 0.5, 0.2},
        {K::Monomer, 0.53, 0.5, 3},
        {K::Monomer, 0.53, 0.8}},
       2,
       0,
       false},
      // The heads 1 and 3 of the same two chains do join.
      {"two heads",
       false,
       {{K::Monomer, 0.5, 0.2, 1},
        {K::Monomer, 0.5, 0.5},
        {K::Monomer, 0.53, 0.8, 3},
        {K::Monomer, 0.53, 0.5}},
       3,
       1,
       true},
      // 1 sits in the middle of 0 - 1 - 2 with two bonds already.
      {"a third bond",
       false,
       {{K::Monomer, 0.2, 0.5, 1},
        {K::Monomer, 0.5, 0.5},
        {K::Monomer, 0.8, 0.5, 1},
        {K::Monomer, 0.53, 0.5}},
       3,
       1,
       false},
      // 0 -> 1 -> 2 curled round: its two ends meet but belong to one chain.
      {"a ring",
       false,
       {{K::Monomer, 0.5, 0.5, 1}, {K::Monomer, 0.5, 0.2, 2}, {K::Monomer, 0.53, 0.5}},
       2,
       0,
       false},
  };
  for (const Case& c : cases) {
    // Seeding before each case keeps the step's random parts the same for every case.
    SRand(1);
    CProg_Chain p;
    CAtomicHost host(p);
    Place(p, c.parts, c.two);
    const int chainsBefore = ChainCount(p);
    // The links before the step decide which of the two particles takes the new link.
    const int linkJ = p.bondTo[static_cast<std::size_t>(c.j)];
    const int linkK = p.bondTo[static_cast<std::size_t>(c.k)];
    p.speed = 1;
    p.Step();
    EXPECT_EQ(p.CheckInvariants(), "") << c.name;
    if (!c.bonds) {
      EXPECT_EQ(ChainCount(p), chainsBefore) << c.name;
      EXPECT_EQ(p.flashFrames, 0) << c.name;
      EXPECT_TRUE(host.sound.played.empty()) << c.name;
      continue;
    }
    // A bond joins two chains into one, so the count drops by exactly one.
    EXPECT_EQ(ChainCount(p), chainsBefore - 1) << c.name;
    // The one without an outgoing link (j when it has none) links to the other.
    if (linkJ == -1) {
      EXPECT_EQ(p.bondTo[static_cast<std::size_t>(c.j)], c.k) << c.name;
    } else {
      EXPECT_EQ(p.bondTo[static_cast<std::size_t>(c.k)], c.j) << c.name;
      EXPECT_EQ(linkK, -1);
    }
    EXPECT_EQ(p.flashFrames, 5) << c.name;
    EXPECT_EQ(host.sound.played, std::vector<std::string>{"wave_pop"}) << c.name;
    const CPlaced& a = c.parts[static_cast<std::size_t>(c.j)];
    const CPlaced& b = c.parts[static_cast<std::size_t>(c.k)];
    // The flash is at the midpoint of the pair's starting positions; the tolerance allows for the
    // one sub-step of movement.
    EXPECT_NEAR(p.flashX, (a.x + b.x) / 2, 1e-4) << c.name;
    EXPECT_NEAR(p.flashY, (a.y + b.y) / 2, 1e-4) << c.name;
  }
}

TEST(Chain, NewBondMergesChainIdsAtOnceAndHeadIsTheLowerIndex) {
  CProg_Chain p;
  Place(p, {{0, 0.5, 0.5}, {0, 0.53, 0.5}});
  p.speed = 1;
  p.Step();
  // The higher index links to the lower, so 0 becomes the head and both ids read 0 right after the
  // step, without waiting for a later relabel.
  EXPECT_EQ(p.bondTo[1], 0);
  EXPECT_EQ(p.bondTo[0], -1);
  EXPECT_EQ(p.bondCount[0], 1);
  EXPECT_EQ(p.bondCount[1], 1);
  EXPECT_EQ(p.chainId[0], 0);
  EXPECT_EQ(p.chainId[1], 0);
}

TEST(Chain, RelabelChainsGivesEveryMemberItsHead) {
  CProg_Chain p;
  // 3 -> 2 -> 0 <- 1 and 4 alone: heads 0 and 4.
  Place(p, {{0, 0.1, 0.1}, {0, 0.2, 0.1, 0}, {0, 0.3, 0.1, 0}, {0, 0.4, 0.1, 2}, {0, 0.5, 0.1}});
  // Place has already relabelled; calling again must give the same heads.
  p.RelabelChains();
  const std::vector<int> expected = {0, 0, 0, 0, 4};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(p.chainId[static_cast<std::size_t>(i)], expected[i]);
}

TEST(Chain, ThermostatCountsAChainAsOneBody) {
  // A two-member chain whose members move apart (its sum cancels) and a free monomer far
  // away: only the free monomer's motion enters the ratio.
  CProg_Chain p;
  // Particle 1 links to 0, forming a chain of two, and particle 2 is free.
  Place(p, {{0, 0.3, 0.5}, {0, 0.34, 0.5, 0}, {0, 0.8, 0.5}});
  p.temperature = 50;
  p.Atom(0).vx = 2e-4;
  p.Atom(1).vx = -2e-4;
  // The free monomer's squared speed is 1e-7; the chain's summed velocity is zero, so it adds
  // nothing to the ratio.
  const double w = std::sqrt(1e-7);
  p.Atom(2).vx = w;
  p.speed = 1;
  p.Step();
  // The target 50 * 3e-9 = 1.5e-7 over the measured 1e-7 gives 1.5, and velocities are multiplied
  // by that ratio itself, not by its square root.
  const double c = 50 * 3e-9 / 1e-7;  // 1.5
  EXPECT_NEAR(p.Atom(2).vx, w * c, w * 1e-6);
  // The chain members get the same factor (2e-4 becomes 3e-4); the looser tolerance allows for the
  // bond force during the sub-step.
  EXPECT_NEAR(p.Atom(0).vx, 2e-4 * c, 2e-4 * 1e-3);
}

TEST(Chain, SwingOfALoneChainIsHeldToTheTarget) {
  // A lone chain whose members swing about a still centre: the ratio rule sees no motion and
  // doubles every velocity, so without a limit the swing grows until a member flies off.
  CProg_Chain p;
  Place(p, {{0, 0.3, 0.5}, {0, 0.34, 0.5, 0}});
  p.temperature = 50;
  p.Atom(0).vx = 1e-3;
  p.Atom(1).vx = -1e-3;
  p.speed = 1;
  p.Step();
  const double mean = 0.5 * (p.Atom(0).vx + p.Atom(1).vx);
  // The swing about the centre is held to the target: each member's offset from the mean equals
  // sqrt(1.5e-7), about 3.87e-4, and the mean stays zero.
  EXPECT_NEAR(mean, 0.0, 1e-12);
  EXPECT_NEAR(std::abs(p.Atom(0).vx - mean), std::sqrt(50 * 3e-9), 1e-9);
  EXPECT_NEAR(std::abs(p.Atom(1).vx - mean), std::sqrt(50 * 3e-9), 1e-9);
}

TEST(Chain, StopFreezesPositionsAndVelocities) {
  SRand(3);
  CProg_Chain p;
  // Reset leaves speed at 0, so the five steps below must change no position or velocity.
  p.Reset();
  std::vector<double> before;
  for (const auto& a : p.atoms) before.insert(before.end(), {a->x, a->y, a->vx, a->vy});
  p.flashFrames = 0;
  for (int n = 0; n < 5; ++n) p.Step();
  std::vector<double> after;
  for (const auto& a : p.atoms) after.insert(after.end(), {a->x, a->y, a->vx, a->vy});
  EXPECT_EQ(after, before);
}

TEST(Chain, LongRunGrowsChainsAndKeepsTheInvariants) {
  for (bool two : {false, true}) {
    SRand(7);
    CProg_Chain p;
    p.Reset();
    // Both monomer mixes are run hot for 300 steps, checking the invariants after every step.
    p.SetUpMonomers(40, two);
    p.temperature = 120;
    p.speed = 100;
    const int start = ChainCount(p);
    for (int n = 0; n < 300; ++n) {
      p.Step();
      ASSERT_EQ(p.CheckInvariants(), "") << "two " << two << " step " << n;
    }
    // Some bonds must form, so there are fewer chains than at the start.
    EXPECT_LT(ChainCount(p), start) << "two " << two;
    for (const auto& a : p.atoms) {
      EXPECT_TRUE(std::isfinite(a->x) && std::isfinite(a->y));
      // Particles may stray slightly past the box but must stay within -0.1 to 1.1.
      EXPECT_TRUE(a->x > -0.1 && a->x < 1.1 && a->y > -0.1 && a->y < 1.1);
    }
  }
}

TEST(Chain, PanelButtonsRebuildTheMixAndSyncChecksIt) {
  SRand(5);
  CProg_Chain p;
  CAtomicHost host(p);
  p.Reset();
  p.speed = 5;
  p.temperature = 33;
  // The button rebuilds the particles as the two-monomer mix (atom 0 becomes a B) but keeps speed
  // and temperature.
  ASSERT_TRUE(p.OnPanelCommand(CProg_Chain::kTwoMonomersButton));
  EXPECT_TRUE(p.twoMonomers);
  EXPECT_EQ(p.Atom(0).type, CProg_Chain::MonomerB);
  EXPECT_EQ(p.speed, 5);
  EXPECT_EQ(p.temperature, 33);
  // SyncControls copies twoMonomers into the panel, checking one of the two controls and clearing
  // the other.
  p.SyncControls();
  EXPECT_TRUE(host.panels.GetCheck(152, 1099));
  EXPECT_FALSE(host.panels.GetCheck(152, 1098));
  EXPECT_TRUE(host.panels.IsEnabled(152, 1099));

  ASSERT_TRUE(p.OnPanelCommand(CProg_Chain::kOneMonomerButton));
  EXPECT_FALSE(p.twoMonomers);
  EXPECT_EQ(p.Atom(0).type, CProg_Chain::Monomer);
  p.SyncControls();
  EXPECT_TRUE(host.panels.GetCheck(152, 1098));
  EXPECT_FALSE(host.panels.GetCheck(152, 1099));
  // A command the program does not handle returns false.
  EXPECT_FALSE(p.OnPanelCommand(1042));
}

TEST(Chain, ParticleInfoByKindAndChain) {
  using K = CProg_Chain::Kind;
  struct Case {
    int kind;
    bool chained;
    const char* text;
  };
  const Case cases[] = {
      {K::Monomer, false, "MONOMER\nfree floating"},
      {K::Monomer, true, "MONOMER\npolymer chain"},
      {K::MonomerB, false, "MONOMER B\nfree floating"},
      {K::MonomerB, true, "MONOMER B\npolymer chain"},
      {K::MonomerA, false, "MONOMER A\nfree floating"},
      {K::MonomerA, true, "MONOMER A\npolymer chain"},
      {7, false, ""},
  };
  for (const Case& c : cases) {
    CProg_Chain p;
    // Particle 1 is the key; 0 links to it when chained (an incoming link counts).
    Place(p, {{c.kind, 0.2, 0.2, c.chained ? 1 : -1}, {c.kind, 0.5, 0.5}});
    // The key is particle 1, which has only an incoming link, so it counts as chained.
    p.keyAtom = &p.Atom(1);
    EXPECT_EQ(p.GetParticleInfo(), c.text);
  }
}

TEST(Chain, DrawsFlashBondsAndParticlesInEveryMode) {
  const int side = 400;  // q = 5, sphere radius 7, flash radius 20
  for (bool spheres : {false, true}) {
    for (bool reverse : {false, true}) {
      CProg_Chain p;
      // At 400 pixels, particle 0 is at (200, 200), particle 1 at (240, 200) linked to 0, the kind
      // 1 particle at (200, 320) and the kind 2 particle at (320, 320).
      Place(p, {{0, 0.5, 0.5}, {0, 0.6, 0.5, 0}, {1, 0.5, 0.8}, {2, 0.8, 0.8}});
      p.flashFrames = 2;
      p.flashX = 0.2;
      p.flashY = 0.2;
      CScene scene(side);
      const CPen* pen = scene.dc.GetCurrentPen();
      const CBrush* brush = scene.dc.GetCurrentBrush();
      scene.Render(p, spheres, reverse);
      const COLORREF background = reverse ? 0xFFFFFF : 0x000000;
      EXPECT_EQ(scene.At(5, 390), background);
      // The flash: orange out to 4 * (w / 80), not beyond.
      EXPECT_EQ(scene.At(80, 80), 0x0080FFu);
      EXPECT_EQ(scene.At(80 + 18, 80), 0x0080FFu);
      EXPECT_EQ(scene.At(80 + 22, 80), background);
      // Each draw counts the flash down by one, from 2 to 1.
      EXPECT_EQ(p.flashFrames, 1);
      // The flash leaves the null pen: the bond between 0 and 1 does not show.
      EXPECT_EQ(scene.At(220, 200), background);
      // Particles: the flat disc of an orange monomer, a yellow B, a red A.
      if (!spheres) {
        // COLORREF packs blue, green and red, so 0x0080FF is orange, 0x00FFFF yellow and 0x0000FF
        // red.
        EXPECT_EQ(scene.At(200, 200), 0x0080FFu);
        EXPECT_EQ(scene.At(200, 320), 0x00FFFFu);
        EXPECT_EQ(scene.At(320, 320), 0x0000FFu);
      } else {
        EXPECT_NE(scene.At(200, 200), background);
        EXPECT_NE(scene.At(320, 320), background);
      }
      // Without a flash the bond is drawn with the contrast pen.
      p.flashFrames = 0;
      p.Draw(scene.dc, scene.square);
      // Without a flash the bond is drawn in white, or in black in reverse mode.
      EXPECT_EQ(scene.At(220, 200), reverse ? 0x000000u : 0xFFFFFFu);
      // Draw must leave the pen and brush that were selected before it.
      EXPECT_EQ(scene.dc.GetCurrentPen(), pen);
      EXPECT_EQ(scene.dc.GetCurrentBrush(), brush);
    }
  }
}

}  // namespace
