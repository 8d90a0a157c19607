// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/molecules_and_mixtures/air_mixture.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framework/kinetics.h"
#include "sim_test_support.h"

namespace {

double Dist(const CAtom& a, const CAtom& b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

// Argon first in the centre, then carbon dioxide to its left (carbon between two oxygens
// 0.025 away, both linked to it), then twenty diatomic molecules: five oxygen, fifteen
// nitrogen, each placed at random with its second atom 0.025 from the first.
TEST(Air, ResetLayout) {
  for (unsigned seed : {1u, 5u, 31u}) {
    SRand(seed);
    CProg_Air air;
    EXPECT_EQ(air.temperature, 50);
    air.temperature = 77;
    air.speed = 25;
    air.flashFrames = 3;
    air.Reset();
    EXPECT_EQ(air.temperature, 77);  // kept
    EXPECT_EQ(air.speed, 0);
    EXPECT_EQ(air.flashFrames, 0);
    EXPECT_EQ(air.bondLength, 0.025);
    ASSERT_EQ(air.AtomCount(), 44);
    ASSERT_EQ(air.partner.size(), 44u);

    const CAtom& argon = air.Atom(0);
    EXPECT_EQ(argon.type, CProg_Air::kArgon);
    EXPECT_EQ(argon.x, 0.5);
    EXPECT_EQ(argon.y, 0.5);
    EXPECT_EQ(air.partner[0], -1);
    EXPECT_EQ(air.Atom(1).type, CProg_Air::kCarbon);
    EXPECT_EQ(air.Atom(1).x, 0.3);
    EXPECT_EQ(air.Atom(1).y, 0.5);
    EXPECT_EQ(air.partner[1], -1);
    EXPECT_EQ(air.Atom(2).type, CProg_Air::kDioxideOxygen);
    EXPECT_EQ(air.Atom(2).x, 0.3 - 0.025);
    EXPECT_EQ(air.Atom(3).type, CProg_Air::kDioxideOxygen);
    EXPECT_EQ(air.Atom(3).x, 0.3 + 0.025);
    EXPECT_EQ(air.partner[2], 1);
    EXPECT_EQ(air.partner[3], 1);

    for (int k = 0; k < 20; ++k) {
      const int i = 4 + 2 * k;
      const int kind = k < 5 ? CProg_Air::kOxygen : CProg_Air::kNitrogen;
      EXPECT_EQ(air.Atom(i).type, kind);
      EXPECT_EQ(air.Atom(i + 1).type, kind);
      EXPECT_EQ(air.partner[static_cast<std::size_t>(i)], i + 1);
      EXPECT_EQ(air.partner[static_cast<std::size_t>(i + 1)], i);
      EXPECT_NEAR(Dist(air.Atom(i), air.Atom(i + 1)), 0.025, 1e-12);
      EXPECT_EQ(air.Atom(i + 1).vx, air.Atom(i).vx);
      for (int j = 0; j < i; ++j) {
        EXPECT_GE(std::pow(Dist(air.Atom(i), air.Atom(j)), 2), kinetics::kSpacingSq);
      }
    }
    EXPECT_EQ(air.CheckInvariants(), "");
  }
}

TEST(Air, KeyTextsByKind) {
  const char* texts[] = {
      "OXYGEN ATOM\noxygen molecule",
      "NITROGEN ATOM\nnitrogen molecule",
      "ARGON ATOM\nmonatomic",
      "CARBON ATOM\ncarbon dioxide molecule",
      "OXYGEN ATOM\ncarbon dioxide molecule",
  };
  SRand(1);
  CProg_Air air;
  air.Reset();
  for (const auto& a : air.atoms) {
    air.keyAtom = a.get();
    EXPECT_EQ(air.GetParticleInfo(), texts[a->type]) << "kind " << a->type;
  }
}

// A pair farther apart than 0.1 feels nothing, bonded or not; just inside, the bond pulls the
// two together and an unbonded pair is pushed apart.
TEST(Air, NoForceBeyondTheCutoff) {
  SRand(1);
  CProg_Air air;
  air.Reset();
  for (int i = 0; i < air.AtomCount(); ++i) {
    air.Atom(i).x = 10.0 + i;
    air.Atom(i).y = 10.0;
  }
  struct Case {
    double gap;
    bool force;
  };
  for (const Case c : {Case{0.1001, false}, Case{0.0999, true}}) {
    // A bonded pair (nitrogen 30-31) and an unbonded one (argon and the carbon).
    air.Atom(30).x = 0.3;
    air.Atom(30).y = 0.3;
    air.Atom(31).x = 0.3 + c.gap;
    air.Atom(31).y = 0.3;
    air.Atom(0).x = 0.3;
    air.Atom(0).y = 0.7;
    air.Atom(1).x = 0.3 + c.gap;
    air.Atom(1).y = 0.7;
    air.speed = 1;
    air.Step();
    if (c.force) {
      EXPECT_GT(air.Atom(30).ax, 0.0);  // pulled towards its partner
      EXPECT_LT(air.Atom(31).ax, 0.0);
      EXPECT_LT(air.Atom(0).ax, 0.0);  // pushed away from the carbon
      EXPECT_GT(air.Atom(1).ax, 0.0);
    } else {
      EXPECT_EQ(air.Atom(30).ax, 0.0);
      EXPECT_EQ(air.Atom(31).ax, 0.0);
      EXPECT_EQ(air.Atom(0).ax, 0.0);
      EXPECT_EQ(air.Atom(1).ax, 0.0);
    }
  }
}

TEST(Air, MoleculesHoldTogetherWhileRunning) {
  SRand(12);
  CProg_Air air;
  air.Reset();
  air.temperature = 120;
  air.speed = 100;
  for (int t = 0; t < 200; ++t) air.Step();
  for (int i = 0; i < air.AtomCount(); ++i) {
    const int p = air.partner[static_cast<std::size_t>(i)];
    if (p < 0) continue;
    EXPECT_LT(Dist(air.Atom(i), air.Atom(p)), 0.075) << "atom " << i;
  }
  EXPECT_EQ(air.CheckInvariants(), "");
}

// Bond lines join each atom to an earlier partner; argon's disc is purple when flat.
TEST(Air, DrawsBondsAndKinds) {
  constexpr int kSide = 900;
  SRand(1);
  CProg_Air air;
  air.Reset();
  simtest::CScene scene(kSide);
  scene.Render(air, false, false);
  EXPECT_EQ(scene.At(450, 450), 0x800080u);  // argon
  EXPECT_EQ(scene.At(270, 450), 0x000000u);  // carbon: black brush
  // Between the carbon and an oxygen 0.025 (22 pixels) away: the bond line, outside both
  // discs (radius 10).
  EXPECT_EQ(scene.At(270 - 11, 450), 0xFFFFFFu);
  EXPECT_EQ(scene.At(270 - 22, 450), 0x0000FFu);  // oxygen: red brush
}

}  // namespace
