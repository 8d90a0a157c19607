// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/reactions/carbon_oxygen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "atoms_and_nuclei/atomic_test_support.h"
#include "framework/command_ids.h"
#include "framework/kinetics.h"
#include "sim_test_support.h"

namespace {

using atomictest::CAtomicHost;
using simtest::CScene;
using simtest::Put;

// Reaches the sub-step pieces that Step runs.
class CBurnProbe : public CProg_Burn {
 public:
  using CProg_Burn::PairSweep;
  using CProg_Burn::Thermostats;
};

// A 2 x 2 solid on the floor, far left, with carbon 0 replaced at (cx, cy), and one oxygen
// molecule (atoms 4 and 5) at o1 and o2.
void Fixture(CProg_Burn& b, double cx, double cy, double o1x, double o1y, double o2x, double o2y) {
  b.Reset();
  b.ClearAtoms();
  b.latticeSide = 2;
  b.oxygenMolecules = 1;
  Put(b, 0, cx, cy);
  Put(b, 0, 0.05, 0.98);
  Put(b, 0, 0.05, 0.93);
  Put(b, 0, 0.12, 0.98);
  Put(b, 1, o1x, o1y);
  Put(b, 1, o2x, o2y);
  b.partner = {-1, -1, -1, -1, 5, 4};
}

TEST(Burn, ResetBuildsTheSolidAndTheMoleculesOfEachMix) {
  struct Case {
    int mix;
    int side;
    int molecules;
  };
  const Case cases[] = {{0, 3, 12}, {1, 4, 6}, {2, 3, 9}};
  for (const Case& c : cases) {
    for (unsigned seed : {1u, 42u}) {
      SCOPED_TRACE(testing::Message() << "mix " << c.mix << " seed " << seed);
      SRand(seed);
      CProg_Burn b;
      b.mix = static_cast<unsigned char>(c.mix);
      b.speed = 100;
      b.flashFrames = 3;
      b.Reset();
      EXPECT_EQ(b.temperature, 50);
      EXPECT_EQ(b.speed, 0);
      EXPECT_EQ(b.flashFrames, 0);
      EXPECT_EQ(b.latticeSide, c.side);
      EXPECT_EQ(b.oxygenMolecules, c.molecules);
      const int n = c.side * c.side;
      ASSERT_EQ(b.AtomCount(), n + 2 * c.molecules);
      for (int i = 0; i < n; ++i) {
        const CAtom& a = b.Atom(i);
        EXPECT_EQ(a.type, 0);
        EXPECT_DOUBLE_EQ(a.x, 0.35 + 0.048 * (i % c.side) + 0.024 * (i / c.side));
        EXPECT_DOUBLE_EQ(a.y, 0.98 - 0.044 * (i / c.side));
        EXPECT_EQ(b.partner[static_cast<std::size_t>(i)], -1);
      }
      for (int i = n; i < b.AtomCount(); i += 2) {
        const CAtom& a = b.Atom(i);
        const CAtom& c2 = b.Atom(i + 1);
        EXPECT_EQ(a.type, 1);
        EXPECT_EQ(c2.type, 1);
        EXPECT_GE(a.y, 0.02);
        EXPECT_LE(a.y, 0.62);
        EXPECT_NEAR(std::hypot(c2.x - a.x, c2.y - a.y), 0.05, 1e-12);
        EXPECT_EQ(c2.vx, a.vx);
        EXPECT_EQ(c2.vy, a.vy);
        EXPECT_EQ(b.partner[static_cast<std::size_t>(i)], i + 1);
        EXPECT_EQ(b.partner[static_cast<std::size_t>(i) + 1], i);
        for (int j = 0; j < i; ++j) {
          const double dx = a.x - b.Atom(j).x;
          const double dy = a.y - b.Atom(j).y;
          EXPECT_GE(dx * dx + dy * dy, kinetics::kSpacingSq);
        }
      }
      EXPECT_EQ(b.CheckInvariants(), "");
    }
  }
}

TEST(Burn, MoleculeWithBothAtomsCloseTakesTheCarbonOut) {
  CProg_Burn b;
  CAtomicHost host(b);
  Fixture(b, 0.5, 0.9, 0.475, 0.85, 0.525, 0.85);
  b.speed = 1;
  b.Step();
  EXPECT_EQ(b.partner, (std::vector<int>{-4, -1, -1, -1, 0, 0}));
  EXPECT_EQ(b.flashFrames, 5);
  EXPECT_DOUBLE_EQ(b.flashX, 0.3333 * (0.5 + 0.475 + 0.525));
  EXPECT_DOUBLE_EQ(b.flashY, 0.3333 * (0.9 + 0.85 + 0.85));
  EXPECT_EQ(host.sound.played, (std::vector<std::string>{"wave_pop"}));
  EXPECT_EQ(b.CheckInvariants(), "");

  // Carbon dioxide never reacts again, wherever it goes.
  for (int i = 0; i < 50; ++i) b.Step();
  EXPECT_EQ(b.partner, (std::vector<int>{-4, -1, -1, -1, 0, 0}));
  EXPECT_EQ(host.sound.played.size(), 1u);

  b.keyAtom = &b.Atom(0);
  EXPECT_EQ(b.GetParticleInfo(), "CARBON ATOM\ncarbon dioxide molecule");
  b.keyAtom = &b.Atom(5);
  EXPECT_EQ(b.GetParticleInfo(), "OXYGEN ATOM\ncarbon dioxide molecule");
  b.keyAtom = &b.Atom(1);
  EXPECT_EQ(b.GetParticleInfo(), "CARBON ATOM\ngiant covalent solid");
}

TEST(Burn, MoleculeWithOnlyOneAtomCloseBouncesOff) {
  CProg_Burn b;
  CAtomicHost host(b);
  // The second oxygen is 0.08 from the carbon, beyond the reaction distance 0.075.
  Fixture(b, 0.5, 0.9, 0.5, 0.84, 0.5, 0.82);
  b.speed = 1;
  b.Step();
  EXPECT_EQ(b.partner, (std::vector<int>{-1, -1, -1, -1, 5, 4}));
  EXPECT_EQ(b.flashFrames, 0);
  EXPECT_TRUE(host.sound.played.empty());
  b.keyAtom = &b.Atom(4);
  EXPECT_EQ(b.GetParticleInfo(), "OXYGEN ATOM\noxygen molecule");
}

TEST(Burn, ForcesDependOnWhatEachPairIs) {
  CBurnProbe b;
  // A solid pair 0.07 apart attracts (Lennard-Jones beyond sigma); a carbon that has left
  // the solid only repels, feels no gravity, and the oxygens of its molecule push apart
  // softly.
  b.Reset();
  b.ClearAtoms();
  b.latticeSide = 2;
  Put(b, 0, 0.2, 0.9);
  Put(b, 0, 0.27, 0.9);
  Put(b, 0, 0.6, 0.5);  // in carbon dioxide with 4 and 5
  Put(b, 0, 0.9, 0.9);
  Put(b, 1, 0.55, 0.5);
  Put(b, 1, 0.65, 0.5);
  b.partner = {-1, -1, -4, -1, 2, 2};
  b.PairSweep();
  EXPECT_GT(b.Atom(0).ax, 0.0);  // pulled right towards atom 1
  EXPECT_LT(b.Atom(1).ax, 0.0);
  EXPECT_GT(b.Atom(0).ay, 0.0);  // gravity in the solid
  EXPECT_EQ(b.Atom(2).ay, 0.0);  // none in the molecule
  // The molecule's oxygens: springs to the carbon at rest length give no force, and their
  // own soft repulsion at 0.1 is -0.00003 * dx / (o * sqrt(o)) with o = 4.
  EXPECT_NEAR(b.Atom(5).ax, 0.00003 * 0.1 / 8, 1e-15);
  EXPECT_NEAR(b.Atom(4).ax, -0.00003 * 0.1 / 8, 1e-15);
  EXPECT_NEAR(b.Atom(2).ax, 0.0, 1e-15);
}

TEST(Burn, ThermostatsScaleSolidByTheEnergyRatioAndGasWithinLimits) {
  CBurnProbe b;
  b.Reset();
  b.ClearAtoms();
  b.latticeSide = 2;
  // Carbon 2 has left for a molecule; the other three still touch.
  for (double x : {0.1, 0.15, 0.4, 0.2}) Put(b, 0, x, 0.9).vx = 1e-4;
  b.Atom(3).vy = 1e-4;
  Put(b, 1, 0.3, 0.3).vx = 1e-3;  // a fast oxygen molecule, far above the target
  Put(b, 1, 0.35, 0.3).vx = 1e-3;
  b.partner = {-1, -1, -4, -1, 2, 2};  // carbon 2 is in carbon dioxide with the oxygens
  b.temperature = 100;
  b.Thermostats();
  // Three solid atoms: S = 4e-8, c = 100 * 4e-11 * 3 / 4e-8 = 0.3 (no root, no limit).
  EXPECT_NEAR(b.Atom(0).vx, 0.3e-4, 1e-15);
  EXPECT_NEAR(b.Atom(3).vy, 0.3e-4, 1e-15);
  EXPECT_EQ(b.Atom(2).vx, 1e-4);  // a carbon that left the solid is not thermostatted
  // The gas: c = 1e-6 / (1e-8 + 4e-6), below the limit, so 0.5.
  EXPECT_DOUBLE_EQ(b.Atom(4).vx, 0.5e-3);
  EXPECT_DOUBLE_EQ(b.Atom(5).vx, 0.5e-3);
}

// An atom of the block left alone is not rescaled with the block: with nothing to trade
// energy with, the ratio rule would swing it ever faster.
TEST(Burn, ThermostatLeavesAStragglerOutOfTheBlock) {
  CBurnProbe b;
  b.Reset();
  b.ClearAtoms();
  b.latticeSide = 2;
  for (int i = 0; i < 3; ++i) Put(b, 0, 0.1 + 0.05 * i, 0.98).vx = 1e-4;
  Put(b, 0, 0.7, 0.5).vx = 1e-5;  // far from the others
  b.partner = {-1, -1, -1, -1};
  b.temperature = 100;
  b.Thermostats();
  // The three of the block: S = 3e-8, c = 100 * 4e-11 * 3 / 3e-8 = 0.4.
  EXPECT_NEAR(b.Atom(0).vx, 0.4e-4, 1e-15);
  EXPECT_EQ(b.Atom(3).vx, 1e-5);
}

TEST(Burn, StoppedStepChangesNothing) {
  SRand(3);
  CProg_Burn b;
  b.Reset();
  const double x = b.Atom(20).x;
  const double vx = b.Atom(20).vx;
  b.Step();
  EXPECT_EQ(b.Atom(20).x, x);
  EXPECT_EQ(b.Atom(20).vx, vx);
}

TEST(Burn, HotEquimolarBoxBurnsWhileTheCodesStayConsistent) {
  SRand(7);
  CProg_Burn b;
  CAtomicHost host(b);
  b.mix = 2;
  b.Reset();
  b.temperature = 120;
  b.speed = 100;
  int reacted = 0;
  for (int tick = 0; tick < 600; ++tick) {
    b.Step();
    ASSERT_EQ(b.CheckInvariants(), "") << "tick " << tick;
    for (const auto& a : b.atoms) ASSERT_TRUE(std::isfinite(a->x) && std::isfinite(a->vy));
  }
  for (int k = 0; k < 9; ++k) reacted += b.partner[static_cast<std::size_t>(k)] != -1;
  EXPECT_GT(reacted, 0);
  EXPECT_EQ(host.sound.played.size(), static_cast<std::size_t>(reacted));
}

// Where the gas took an atom, a neighbour left alone may drift off, and a hot block may shed
// one; more than that is a shattered block, and a molecule stretched far has torn.
TEST(Burn, PlausibilityAllowsAStragglerPerAtomTakenButNoShatteredBlockOrTornMolecule) {
  SRand(5);
  CProg_Burn b;
  b.Reset();
  ASSERT_EQ(b.latticeSide, 4);
  const int n = b.latticeSide * b.latticeSide;
  EXPECT_EQ(b.CheckPlausibility(50), "");
  // A hot block may shed one atom; two gone with nothing taken is a shattered block.
  CAtom& loose = b.Atom(0);
  loose.x = 0.2;
  loose.y = 0.4;
  EXPECT_EQ(b.CheckPlausibility(50), "");
  CAtom& another = b.Atom(3);
  another.x = 0.5;
  another.y = 0.3;
  EXPECT_NE(b.CheckPlausibility(50).find("shattered"), std::string::npos);
  // The gas takes atom 15 (far corner of the block) into a molecule with the first oxygens.
  b.partner[static_cast<std::size_t>(15)] = -n;
  b.partner[static_cast<std::size_t>(n)] = 15;
  b.partner[static_cast<std::size_t>(n + 1)] = 15;
  b.Atom(n).x = b.Atom(15).x - 0.05;
  b.Atom(n).y = b.Atom(15).y;
  b.Atom(n + 1).x = b.Atom(15).x + 0.05;
  b.Atom(n + 1).y = b.Atom(15).y;
  EXPECT_EQ(b.CheckPlausibility(50), "");
  CAtom& third = b.Atom(1);
  third.x = 0.8;
  third.y = 0.4;
  EXPECT_NE(b.CheckPlausibility(50).find("shattered"), std::string::npos);

  SRand(5);
  b.Reset();
  CAtom& far = b.Atom(n + 1);
  far.x = b.Atom(n).x > 0.5 ? b.Atom(n).x - 0.3 : b.Atom(n).x + 0.3;
  EXPECT_NE(b.CheckPlausibility(50).find("torn"), std::string::npos);
}

TEST(Burn, MixButtonsResetWithTheirMixAndSyncChecksOne) {
  struct Case {
    int control;
    int mix;
    int atoms;
  };
  const Case cases[] = {{1057, 0, 9 + 24}, {1060, 1, 16 + 12}, {1058, 2, 9 + 18}};
  CProg_Burn b;
  CAtomicHost host(b);
  for (const Case& c : cases) {
    SRand(5);
    b.speed = 25;
    ASSERT_TRUE(b.OnPanelCommand(c.control));
    EXPECT_EQ(b.mix, c.mix);
    EXPECT_EQ(b.AtomCount(), c.atoms);
    EXPECT_EQ(b.speed, 0);
    b.SyncControls();
    for (const Case& other : cases) {
      EXPECT_EQ(host.panels.GetCheck(112, other.control), other.control == c.control);
    }
  }
  EXPECT_FALSE(b.OnPanelCommand(1061));
}

TEST(Burn, DrawShowsAtomsBondsAndTheFlashInEveryMode) {
  constexpr int kSide = 500;
  for (const bool spheres : {true, false}) {
    for (const bool reverse : {false, true}) {
      SCOPED_TRACE(testing::Message() << "spheres " << spheres << " reverse " << reverse);
      CProg_Burn b;
      Fixture(b, 0.5, 0.9, 0.3, 0.3, 0.35, 0.3);
      CScene scene(kSide);
      const CPen* pen = scene.dc.GetCurrentPen();
      const CBrush* brush = scene.dc.GetCurrentBrush();
      scene.Render(b, spheres, reverse);
      const COLORREF background = reverse ? 0xFFFFFF : 0x000000;
      const COLORREF outline = reverse ? 0x000000 : 0xFFFFFF;
      EXPECT_EQ(scene.At(1, 1), background);
      const COLORREF carbon = spheres ? b.carbonImage.image.At(11, 11) : 0x808080;
      const COLORREF oxygen = spheres ? b.oxygenImage.image.At(11, 11) : 0x0000FF;
      EXPECT_EQ(scene.At(250, 450), carbon);
      EXPECT_EQ(scene.At(150, 150), oxygen);
      // The molecule's bond line, halfway between its atoms (inside neither disc).
      EXPECT_EQ(scene.At(162, 150), outline);
      // Solid bond between atoms 1 and 2, 0.05 apart vertically.
      EXPECT_EQ(scene.At(25, 478), outline);
      EXPECT_EQ(scene.dc.GetCurrentPen(), pen);
      EXPECT_EQ(scene.dc.GetCurrentBrush(), brush);

      // A flash frame: the orange disc, and no lines (the null pen stays selected).
      b.flashFrames = 5;
      b.flashX = 0.7;
      b.flashY = 0.3;
      b.Draw(scene.dc, scene.square);
      EXPECT_EQ(b.flashFrames, 4);
      EXPECT_EQ(scene.At(350, 150), 0x0080FF);
      EXPECT_EQ(scene.At(162, 150), background);
    }
  }
}

}  // namespace
