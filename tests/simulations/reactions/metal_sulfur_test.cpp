// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/reactions/metal_sulfur.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "atoms_and_nuclei/atomic_test_support.h"
#include "sim_test_support.h"

namespace {

using atomictest::CAtomicHost;
using simtest::CScene;

// Adds the atom through simtest::Put and appends its state in the same call, so reactState keeps
// one entry per atom in atom order; the tests index reactState by atom number, so atoms in these
// tests should be added through this helper.
CAtom& Put(CProg_Solids& p, int kind, int state, double x, double y) {
  CAtom& a = simtest::Put(p, kind, x, y);
  p.reactState.push_back(state);
  return a;
}

// Reset runs first because it builds the default blocks and resets the controls; clearing the
// atoms and their states afterwards leaves an empty scene that still has Reset's settings.
void Empty(CProg_Solids& p) {
  p.Reset();
  p.ClearAtoms();
  p.reactState.clear();
}

int Reacted(const CProg_Solids& p) {
  int n = 0;
  // The comparison yields 0 or 1, so the sum is the number of atoms whose state is kReacted (state
  // 2 in these tests).
  for (int s : p.reactState) n += s == CProg_Solids::kReacted;
  return n;
}

TEST(Solids, ResetBuildsTwoColdBlocksOnTheFloor) {
  SRand(1);
  CProg_Solids p;
  p.temperature = 80;
  p.speed = 25;
  p.flashFrames = 2;
  // Reset overrides the temperature, speed and flash values set above, restoring 10, 0 and 0.
  p.Reset();
  EXPECT_EQ(p.temperature, 10);
  EXPECT_EQ(p.speed, 0);
  EXPECT_EQ(p.flashFrames, 0);
  ASSERT_EQ(p.AtomCount(), 32);
  for (int i = 0; i < 32; ++i) {
    // Atoms 0 to 15 form the metal block and 16 to 31 the sulfur block, each a 4 by 4 grid indexed
    // by b.
    const int b = i % 16;
    const bool metal = i < 16;
    const CAtom& a = p.Atom(i);
    EXPECT_EQ(a.type, metal ? 0 : 1);
    EXPECT_EQ(p.reactState[static_cast<std::size_t>(i)], metal ? 0 : 1);
    // Each row up shifts right by 0.024; for example i = 5 gives b = 5, column 1 and row 1, so x =
    // 0.048 + 0.35 + 0.024 = 0.422 and y = 0.98 - 0.044 = 0.936.
    EXPECT_DOUBLE_EQ(a.x, 0.048 * (b % 4) + (metal ? 0.35 : 0.6) + 0.024 * (b / 4));
    EXPECT_DOUBLE_EQ(a.y, 0.98 - 0.044 * (b / 4));
    // The starting velocities are small, which is what keeps the blocks cold; SRand(1) makes them
    // repeatable.
    EXPECT_LE(std::fabs(a.vx), 0.00005);
  }
  EXPECT_EQ(p.CheckInvariants(), "");
}

TEST(Solids, TouchingMetalAndSulfurReactOnceWithFlashAndPop) {
  CProg_Solids p;
  CAtomicHost host(p);
  Empty(p);
  Put(p, 0, 0, 0.5, 0.9);    // metal, 0.06 from the sulfur: reacts
  Put(p, 0, 0, 0.44, 0.9);   // metal, 0.085 away: out of reach
  Put(p, 0, 0, 0.56, 0.86);  // metal within reach too, but after the first reaction
  Put(p, 1, 1, 0.5, 0.84);   // sulfur
  // Speed 0, as Reset leaves it, freezes the scene, so each test sets a speed before stepping.
  p.speed = 1;
  p.Step();
  // The third metal atom stays at state 0 because the one sulfur already reacted with atom 0; each
  // reaction uses up one atom of each kind.
  EXPECT_EQ(p.reactState, (std::vector<int>{2, 0, 0, 2}));
  EXPECT_EQ(p.flashFrames, 5);
  EXPECT_DOUBLE_EQ(p.flashX, 0.5);
  // The flash sits at the midpoint of the reacting pair: x = 0.5 and y = 0.87.
  EXPECT_DOUBLE_EQ(p.flashY, (0.9 + 0.84) / 2);
  EXPECT_EQ(host.sound.played, (std::vector<std::string>{"wave_pop"}));
  EXPECT_EQ(p.CheckInvariants(), "");
  // Reacted atoms never react again; the sulfur is used up.
  for (int i = 0; i < 20; ++i) p.Step();
  EXPECT_EQ(Reacted(p), 2);
  EXPECT_EQ(host.sound.played.size(), 1u);
}

TEST(Solids, JustOutOfReachDoesNotReact) {
  CProg_Solids p;
  Empty(p);
  Put(p, 0, 0, 0.5, 0.9);
  // 0.0651 lies just past the reach, while 0.06 in the previous test reacts.
  Put(p, 1, 1, 0.5 + 0.0651, 0.9);
  p.speed = 1;
  p.Step();
  EXPECT_EQ(Reacted(p), 0);
  EXPECT_EQ(p.flashFrames, 0);
}

// Two particles 0.05 apart side by side, at rest: after one sub-step the right one moves
// towards the left one (attraction) or away from it (repulsion).
TEST(Solids, PairForcesFollowKindAndState) {
  struct Case {
    const char* name;
    int kindA, stateA, kindB, stateB;
    bool attract;
  };
  const Case cases[] = {
      {"sulfur atoms hold together", 1, 1, 1, 1, true},
      {"unlike ions attract", 0, 2, 1, 2, true},
      {"two cations repel", 0, 2, 0, 2, false},
      {"two anions repel", 1, 2, 1, 2, false},
      {"cation and sulfur atom repel", 0, 2, 1, 1, false},
      {"metal atom and anion repel", 0, 0, 1, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CProg_Solids p;
    Empty(p);
    // Both atoms start at rest 0.05 apart, so any velocity after one step comes from the pair
    // force alone.
    p.temperature = 50;
    Put(p, c.kindA, c.stateA, 0.475, 0.5);
    Put(p, c.kindB, c.stateB, 0.525, 0.5);
    p.speed = 1;
    p.Step();
    // Attraction moves the right atom left and the left atom right; repulsion does the opposite.
    EXPECT_EQ(p.Atom(1).vx < 0.0, c.attract);
    EXPECT_EQ(p.Atom(0).vx > 0.0, c.attract);
    // stateA / 2 + stateB / 2 counts the atoms that start in state 2, so equality means no new
    // reaction; for example, metal atom and anion (0, 2) gives 1.
    EXPECT_EQ(Reacted(p), c.stateA / 2 + c.stateB / 2);  // nothing new reacted
  }
}

TEST(Solids, ColdBlocksStayApartAndHotOnesReact) {
  SRand(6);
  CProg_Solids p;
  p.Reset();
  p.speed = 25;
  // At Reset's temperature of 10, 200 steps at speed 25 must not bring the blocks together.
  for (int tick = 0; tick < 200; ++tick) p.Step();
  EXPECT_EQ(Reacted(p), 0);

  p.temperature = 120;
  p.speed = 100;
  // Heated to 120, the loop stops at the first reaction or after 1500 steps.
  for (int tick = 0; tick < 1500 && Reacted(p) == 0; ++tick) {
    p.Step();
    ASSERT_EQ(p.CheckInvariants(), "");
  }
  EXPECT_GT(Reacted(p), 0);
  for (const auto& a : p.atoms) EXPECT_TRUE(std::isfinite(a->x) && std::isfinite(a->vy));
}

TEST(Solids, KeyTexts) {
  struct Case {
    int kind;
    int state;
    const char* info;
  };
  const Case cases[] = {{0, 0, "METAL ATOM\nmetallic solid reactant"},
                        {1, 1, "SULFUR ATOM\nmolecular solid reactant"},
                        {0, 2, "METAL CATION\nmetal sulfide product"},
                        {1, 2, "SULFIDE ANION\nmetal sulfide product"}};
  for (const Case& c : cases) {
    CProg_Solids p;
    Empty(p);
    // An extra atom at index 0 puts the key atom at index 1, so the text must come from keyAtom
    // and not from the first atom.
    Put(p, 0, 0, 0.2, 0.2);
    p.keyAtom = &Put(p, c.kind, c.state, 0.5, 0.5);
    EXPECT_EQ(p.GetParticleInfo(), c.info);
  }
}

TEST(Solids, DrawShowsBlocksIonsAndFlashInEveryMode) {
  constexpr int kSide = 500;
  for (const bool spheres : {true, false}) {
    for (const bool reverse : {false, true}) {
      SCOPED_TRACE(testing::Message() << "spheres " << spheres << " reverse " << reverse);
      CProg_Solids p;
      Empty(p);
      // Pixel positions are the coordinates times the 500-pixel side.
      Put(p, 0, 0, 0.2, 0.9);   // (100, 450)
      Put(p, 0, 0, 0.25, 0.9);  // (125, 450): joined to the first
      Put(p, 0, 2, 0.6, 0.5);   // cation (300, 250)
      Put(p, 1, 2, 0.65, 0.5);  // anion (325, 250): joined to the cation
      Put(p, 1, 1, 0.4, 0.2);   // sulfur (200, 100)
      CScene scene(kSide);
      const CPen* pen = scene.dc.GetCurrentPen();
      const CBrush* brush = scene.dc.GetCurrentBrush();
      scene.Render(p, spheres, reverse);
      // Reverse mode swaps black and white for the background and outlines.
      const COLORREF background = reverse ? 0xFFFFFF : 0x000000;
      const COLORREF outline = reverse ? 0x000000 : 0xFFFFFF;
      EXPECT_EQ(scene.At(1, 1), background);
      // Pixels 112 and 312 lie between joined neighbours, where the joining lines are drawn in the
      // outline colour.
      EXPECT_EQ(scene.At(112, 450), outline);
      EXPECT_EQ(scene.At(312, 250), outline);
      if (spheres) {
        // In sphere mode the centre pixel of each atom matches pixel (11, 11) of that kind's
        // image.
        EXPECT_EQ(scene.At(100, 450), p.metalImage.image.At(11, 11));
        EXPECT_EQ(scene.At(300, 250), p.metalCationImage.image.At(11, 11));
        EXPECT_EQ(scene.At(325, 250), p.sulfideImage.image.At(11, 11));
        EXPECT_EQ(scene.At(200, 100), p.sulfurImage.image.At(11, 11));
      } else {
        // COLORREF packs blue, green and red from high to low, so 0x808000 is teal and 0x00FFFF is
        // yellow.
        EXPECT_EQ(scene.At(100, 450), 0x808000);
        EXPECT_EQ(scene.At(200, 100), 0x00FFFF);
        // In flat mode the cation carries a plus, drawn at its centre and three pixels above it,
        // and the anion a minus, drawn only on the centre row, so three pixels above the anion
        // shows its yellow disc.
        EXPECT_EQ(scene.At(300, 250), outline);  // plus
        EXPECT_EQ(scene.At(300, 247), outline);
        EXPECT_EQ(scene.At(325, 250), outline);  // minus
        EXPECT_EQ(scene.At(325, 247), 0x00FFFF);
      }
      // Render must leave the pen and brush that were selected before it.
      EXPECT_EQ(scene.dc.GetCurrentPen(), pen);
      EXPECT_EQ(scene.dc.GetCurrentBrush(), brush);

      p.flashFrames = 1;
      p.flashX = 0.5;
      p.flashY = 0.5;
      p.Draw(scene.dc, scene.square);
      // Draw counts the flash down by one frame.
      EXPECT_EQ(p.flashFrames, 0);
      // A point 30 pixels below the flash centre is still orange.
      EXPECT_EQ(scene.At(250, 280), 0x0080FF);
      EXPECT_EQ(scene.At(112, 450), background);  // no lines on a flash frame
    }
  }
}

}  // namespace
