// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/reactions/metal_oxygen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "atoms_and_nuclei/atomic_test_support.h"
#include "framework/command_ids.h"
#include "sim_test_support.h"

namespace {

using atomictest::CAtomicHost;
using simtest::CScene;
using simtest::Put;

class CBurn2Probe : public CProg_Burn2 {
 public:
  using CProg_Burn2::PairSweep;
  using CProg_Burn2::Thermostats;
};

// Four metal atoms (0 and 1 at m0 and m1, 2 and 3 far away in the corner) and one oxygen
// molecule, atoms 4 and 5.
void Fixture(CProg_Burn2& b, double m0x, double m1x, double o1x, double o2x) {
  b.Reset();
  b.ClearAtoms();
  b.latticeSide = 2;
  b.oxygenMolecules = 1;
  Put(b, 0, m0x, 0.9);
  Put(b, 0, m1x, 0.9);
  Put(b, 0, 0.05, 0.98);
  Put(b, 0, 0.05, 0.93);
  Put(b, 1, o1x, 0.84);
  Put(b, 1, o2x, 0.84);
  b.partner = {-1, -1, -1, -1, 5, 4};
}

TEST(Burn2, ResetBuildsSixteenMetalAtomsAndTheMoleculesOfEachMix) {
  const int molecules[] = {10, 6, 8};
  for (int mix = 0; mix < 3; ++mix) {
    SCOPED_TRACE(testing::Message() << "mix " << mix);
    SRand(11);
    CProg_Burn2 b;
    b.mix = static_cast<unsigned char>(mix);
    b.Reset();
    EXPECT_EQ(b.temperature, 50);
    EXPECT_EQ(b.speed, 0);
    EXPECT_EQ(b.latticeSide, 4);
    EXPECT_EQ(b.oxygenMolecules, molecules[mix]);
    ASSERT_EQ(b.AtomCount(), 16 + 2 * molecules[mix]);
    EXPECT_DOUBLE_EQ(b.Atom(5).x, 0.35 + 0.048 + 0.024);
    EXPECT_DOUBLE_EQ(b.Atom(5).y, 0.98 - 0.044);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(b.partner[static_cast<std::size_t>(i)], -1);
    EXPECT_EQ(b.CheckInvariants(), "");
  }
}

TEST(Burn2, MoleculeNeedsTwoFreeMetalAtomsCloseToBothOfItsAtoms) {
  struct Case {
    const char* name;
    double m1x;       // the second metal atom
    int secondState;  // its partner code before the step
    bool reacts;
  };
  const Case cases[] = {
      {"two metal atoms in reach", 0.55, -1, true},
      {"second metal atom too far", 0.62, -1, false},
      {"second metal atom already a cation", 0.55, -2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CProg_Burn2 b;
    CAtomicHost host(b);
    // Oxygens at x 0.5 and 0.55, 0.06 above the metal row: each metal atom at x 0.5 or 0.55
    // is within 0.095 of both; one at 0.62 is 0.13 from the first oxygen.
    Fixture(b, 0.5, c.m1x, 0.5, 0.55);
    b.partner[1] = c.secondState;
    b.speed = 1;
    b.Step();
    if (c.reacts) {
      EXPECT_EQ(b.partner, (std::vector<int>{-2, -2, -1, -1, -2, -2}));
      EXPECT_EQ(b.flashFrames, 5);
      EXPECT_NEAR(b.flashX, (0.5 + 0.55 + 0.5 + 0.55) / 4, 1e-3);
      EXPECT_EQ(host.sound.played, (std::vector<std::string>{"wave_pop"}));
      EXPECT_EQ(b.CheckInvariants(), "");
    } else {
      EXPECT_EQ(b.partner[0], -1);
      EXPECT_EQ(b.partner[4], 5);
      EXPECT_EQ(b.flashFrames, 0);
      EXPECT_TRUE(host.sound.played.empty());
    }
  }
}

TEST(Burn2, IonsPullUnlikeAndPushLikeAtLongRange) {
  struct Case {
    const char* name;
    int kindA, codeA, kindB, codeB;
    int sign;  // +1: atom B is pulled towards A (left), -1: pushed away
  };
  const Case cases[] = {
      {"anion and cation attract", 0, -2, 1, -2, +1},
      {"two anions repel", 1, -2, 1, -2, -1},
      {"two cations repel", 0, -2, 0, -2, -1},
      {"two metal atoms of the solid attract", 0, -1, 0, -1, +1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CBurn2Probe b;
    b.Reset();
    b.ClearAtoms();
    b.latticeSide = 0;
    // 0.07 apart: beyond contact, inside the cutoff.
    Put(b, c.kindA, 0.4, 0.5);
    Put(b, c.kindB, 0.47, 0.5);
    b.partner = {c.codeA, c.codeB};
    b.PairSweep();
    EXPECT_EQ(c.sign > 0, b.Atom(1).ax < 0.0);
    EXPECT_EQ(b.Atom(0).ax, -b.Atom(1).ax);
    EXPECT_EQ(b.Atom(1).ay, 1e-8);  // the solid and the ions feel gravity
  }
}

TEST(Burn2, ThermostatsTreatSolidAndIonsApartFromTheGas) {
  CBurn2Probe b;
  b.Reset();
  b.ClearAtoms();
  b.latticeSide = 1;
  Put(b, 0, 0.5, 0.9).vx = 2e-5;   // metal of the solid
  Put(b, 1, 0.2, 0.2).vx = 1e-4;   // an oxygen molecule
  Put(b, 1, 0.25, 0.2).vx = 1e-4;  //
  Put(b, 1, 0.6, 0.9).vy = 2e-5;   // two anions from an earlier reaction
  Put(b, 1, 0.7, 0.9).vy = 2e-5;
  b.partner = {-1, 2, 1, -2, -2};
  b.temperature = 50;
  b.Thermostats();
  // Solid and ions: n = 3, S = 1.2e-9, c = sqrt(50 * 4e-11 * 3 / 1.2e-9).
  const double solid = std::sqrt(50 * 4e-11 * 3 / 1.2e-9);
  EXPECT_NEAR(b.Atom(0).vx, 2e-5 * solid, 1e-18);
  EXPECT_NEAR(b.Atom(3).vy, 2e-5 * solid, 1e-18);
  // Gas: one pair, S = 1e-9 + 4e-8, c = sqrt(50e-9 / S), no limit.
  const double gas = std::sqrt(50 * 1e-9 / (1e-9 + 4e-8));
  EXPECT_NEAR(b.Atom(1).vx, 1e-4 * gas, 1e-18);
  EXPECT_NEAR(b.Atom(2).vx, 1e-4 * gas, 1e-18);
}

TEST(Burn2, EquimolarBoxOxidisesWhileIonsStayPaired) {
  SRand(4);
  CProg_Burn2 b;
  CAtomicHost host(b);
  b.mix = 2;
  b.Reset();
  b.temperature = 120;
  b.speed = 100;
  for (int tick = 0; tick < 600; ++tick) {
    b.Step();
    ASSERT_EQ(b.CheckInvariants(), "") << "tick " << tick;
  }
  int cations = 0;
  for (int k = 0; k < 16; ++k) cations += b.partner[static_cast<std::size_t>(k)] == -2;
  EXPECT_GT(cations, 0);
  EXPECT_EQ(static_cast<int>(host.sound.played.size()) * 2, cations);
}

TEST(Burn2, KeyTextsAndPanel) {
  struct Case {
    int kind;
    int code;
    const char* info;
  };
  const Case cases[] = {{1, -2, "OXYGEN ANION\nionic metal oxide"},
                        {1, 1, "OXYGEN ATOM\noxygen molecule"},
                        {0, -2, "METAL CATION\nionic metal oxide"},
                        {0, -1, "METAL ATOM\nmetallic solid"}};
  for (const Case& c : cases) {
    CProg_Burn2 b;
    b.ClearAtoms();
    b.keyAtom = b.AddAtom(c.kind);
    b.AddAtom(1);
    b.partner = {c.code, 0};  // atom 1 is the oxygen partner where the code names one
    EXPECT_EQ(b.GetParticleInfo(), c.info);
  }

  CProg_Burn2 b;
  CAtomicHost host(b);
  const int controls[] = {1061, 1059, 1062};
  const int atoms[] = {36, 28, 32};
  for (int i = 0; i < 3; ++i) {
    SRand(8);
    ASSERT_TRUE(b.OnPanelCommand(controls[i]));
    EXPECT_EQ(b.mix, i);
    EXPECT_EQ(b.AtomCount(), atoms[i]);
    b.SyncControls();
    for (int j = 0; j < 3; ++j) EXPECT_EQ(host.panels.GetCheck(113, controls[j]), i == j);
  }
  EXPECT_FALSE(b.OnPanelCommand(1057));
}

TEST(Burn2, DrawShowsIonsWithTheirSignsAndOxideLines) {
  constexpr int kSide = 500;
  for (const bool spheres : {true, false}) {
    for (const bool reverse : {false, true}) {
      SCOPED_TRACE(testing::Message() << "spheres " << spheres << " reverse " << reverse);
      CProg_Burn2 b;
      // Metal 0 and oxygen 4 are ions 0.05 apart, oxygen 5 an anion far from them; metal 1
      // is still metal.
      Fixture(b, 0.2, 0.8, 0.25, 0.3);
      b.Atom(4).y = 0.9;
      b.Atom(5).y = 0.5;
      b.partner = {-2, -1, -1, -1, -2, -2};
      CScene scene(kSide);
      scene.Render(b, spheres, reverse);
      const COLORREF background = reverse ? 0xFFFFFF : 0x000000;
      const COLORREF outline = reverse ? 0x000000 : 0xFFFFFF;
      EXPECT_EQ(scene.At(1, 1), background);
      // Anion-cation line between (100, 450) and (125, 450), outside both discs.
      EXPECT_EQ(scene.At(112, 450), outline);
      // Two anions 0.4 apart and far: no line; metal 1 alone.
      EXPECT_EQ(scene.At(150, 350), background);
      if (spheres) {
        EXPECT_EQ(scene.At(100, 450), b.cationImage.image.At(11, 11));
        EXPECT_EQ(scene.At(400, 450), b.metalImage.image.At(11, 11));
        EXPECT_EQ(scene.At(125, 450), b.anionImage.image.At(11, 11));
      } else {
        // Flat: the sign lines in the outline colour over the disc's fill.
        EXPECT_EQ(scene.At(100, 450), outline);  // the plus of the cation
        EXPECT_EQ(scene.At(100, 447), outline);
        EXPECT_EQ(scene.At(125, 450), outline);  // the minus of the anion
        EXPECT_EQ(scene.At(125, 447), 0x0000FF);
        EXPECT_EQ(scene.At(400, 450), 0x808000);
        EXPECT_EQ(scene.At(150, 250), outline);  // the lone anion's minus
        EXPECT_EQ(scene.At(150, 247), 0x0000FF);
      }
    }
  }
}

}  // namespace
