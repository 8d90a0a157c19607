// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/reactions/hydrogen_oxygen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "atoms_and_nuclei/atomic_test_support.h"
#include "sim_test_support.h"

namespace {

using atomictest::CAtomicHost;
using P = CProg_Hydrogen;

// One atom for Place: its element type, position, the index of its partner atom (-1 for none) and
// its molecule kind; the captions test pairs kind 4 with a monatomic hydrogen atom.
struct CPlaced {
  int type;
  double x, y;
  int partner;
  int kind;
};

// Builds a program reset with seed 21, so its per-atom arrays already hold the thirty atoms Reset
// makes, and lets each test replace those atoms with a hand-made set.
struct HydrogenFixture {
  // The host can take p here only because p is declared before host, and members are constructed
  // in declaration order.
  HydrogenFixture() : host(p) {
    SRand(21);
    p.Reset();
  }
  // Entry i of the set becomes atom i, so partner values are indices into the set itself; the set
  // must not be longer than the arrays Reset sized.
  void Place(const std::vector<CPlaced>& set) {
    p.ClearAtoms();
    // Every partner and cooldown entry is cleared, not just the set's, so no pairing or wait left
    // over from Reset reaches the new atoms.
    std::fill(p.partner.begin(), p.partner.end(), -1);
    std::fill(p.cooldown.begin(), p.cooldown.end(), 0);
    for (std::size_t i = 0; i < set.size(); ++i) {
      CAtom* a = p.AddAtom(set[i].type);
      a->x = set[i].x;
      a->y = set[i].y;
      // Still atoms make one Step test contacts at exactly the given places.
      a->vx = a->vy = 0.0;
      p.partner[i] = set[i].partner;
      p.moleculeKind[i] = set[i].kind;
    }
    // Sounds, flash and speed are reset so a test sees only what its own Step does.
    host.sound.played.clear();
    p.flashFrames = 0;
    p.speed = 1;
  }
  // The arrays are longer than the atom count, so only the live prefix is copied for comparison.
  std::vector<int> Partners() const {
    return std::vector<int>(p.partner.begin(), p.partner.begin() + p.AtomCount());
  }
  std::vector<int> Types() const {
    std::vector<int> t;
    for (int i = 0; i < p.AtomCount(); ++i) t.push_back(p.Atom(i).type);
    return t;
  }
  std::vector<int> Kinds() const {
    return std::vector<int>(p.moleculeKind.begin(), p.moleculeKind.begin() + p.AtomCount());
  }

  P p;
  CAtomicHost host;
};

// Atoms 0 to 19 form ten hydrogen pairs and atoms 20 to 29 form five oxygen pairs, each bonded
// pair 0.05 apart, hydrogen in the left half and oxygen in the right.
TEST(Hydrogen, ResetPlacesTenHydrogenAndFiveOxygenMolecules) {
  SRand(4);
  P p;
  p.speed = 25;
  p.Reset();
  EXPECT_EQ(p.speed, 0);
  EXPECT_EQ(p.temperature, 50);
  ASSERT_EQ(p.AtomCount(), 30);
  for (int i = 0; i < 30; i += 2) {
    const int element = i < 20 ? P::Hydrogen : P::Oxygen;
    const CAtom& a = p.Atom(i);
    const CAtom& b = p.Atom(i + 1);
    EXPECT_EQ(a.type, element);
    EXPECT_EQ(b.type, element);
    EXPECT_EQ(p.partner[static_cast<std::size_t>(i)], i + 1);
    EXPECT_EQ(p.partner[static_cast<std::size_t>(i) + 1], i);
    EXPECT_EQ(p.moleculeKind[static_cast<std::size_t>(i)], element);
    EXPECT_EQ(p.moleculeKind[static_cast<std::size_t>(i) + 1], element);
    EXPECT_NEAR(std::hypot(a.x - b.x, a.y - b.y), 0.05, 1e-12);
    EXPECT_GE(a.x, element == P::Hydrogen ? 0.02 : 0.5);
    EXPECT_LE(a.x, element == P::Hydrogen ? 0.5 : 0.98);
  }
  EXPECT_EQ(p.CheckInvariants(), "");
}

TEST(Hydrogen, OnlyHydrogenMeetingOxygenStartsTheReaction) {
  struct Case {
    const char* what;
    int second;  // element of the molecule at atoms 2, 3
    bool reacts;
  };
  for (const Case& c : {Case{"H2 + O2", P::Oxygen, true}, Case{"H2 + H2", P::Hydrogen, false}}) {
    SCOPED_TRACE(c.what);
    HydrogenFixture f;
    f.Place({{P::Hydrogen, 0.50, 0.50, 1, 0},
             {P::Hydrogen, 0.50, 0.55, 0, 0},
             {c.second, 0.56, 0.50, 3, c.second},
             {c.second, 0.56, 0.55, 2, c.second}});
    f.p.Step();
    // In H2 + O2 each hydrogen bonds to the oxygen beside it. The elements stay 0 and 1, all four
    // atoms take kind 2, and the flash is centred on the mean x: (0.50 + 0.50 + 0.56 + 0.56) / 4 =
    // 0.53.
    if (c.reacts) {
      EXPECT_EQ(f.Partners(), (std::vector<int>{2, 3, 0, 1}));  // two OH
      EXPECT_EQ(f.Types(), (std::vector<int>{0, 0, 1, 1}));
      EXPECT_EQ(f.Kinds(), (std::vector<int>{2, 2, 2, 2}));
      EXPECT_EQ(f.p.flashFrames, 5);
      EXPECT_NEAR(f.p.flashX, 0.53, 1e-3);
      EXPECT_EQ(f.host.sound.played, (std::vector<std::string>{"wave_pop"}));
      EXPECT_EQ(f.p.cooldown[0], 999);
    } else {
      EXPECT_EQ(f.Partners(), (std::vector<int>{1, 0, 3, 2}));
      EXPECT_EQ(f.p.flashFrames, 0);
    }
    EXPECT_EQ(f.p.CheckInvariants(), "");
  }
  // Two oxygen molecules only repel, too.
  HydrogenFixture o;
  o.Place({{P::Oxygen, 0.50, 0.50, 1, 1},
           {P::Oxygen, 0.50, 0.55, 0, 1},
           {P::Oxygen, 0.56, 0.50, 3, 1},
           {P::Oxygen, 0.56, 0.55, 2, 1}});
  o.p.Step();
  EXPECT_EQ(o.Partners(), (std::vector<int>{1, 0, 3, 2}));
}

// Hydrogen 0 joins the hydroxyl and becomes water with it. Atoms 0 and 2 turn into type 2, oxygen
// 3 into type 3, and hydrogen 1 is left alone as kind 4.
TEST(Hydrogen, HydroxylTakesAHydrogenAndFreesItsPartner) {
  HydrogenFixture f;
  // H2 at 0-1; hydroxyl H 2 - O 3 beside it.
  f.Place({{P::Hydrogen, 0.50, 0.50, 1, 0},
           {P::Hydrogen, 0.50, 0.55, 0, 0},
           {P::Hydrogen, 0.56, 0.50, 3, 2},
           {P::Oxygen, 0.56, 0.55, 2, 2}});
  f.p.Step();
  // Water triangle 2 -> 3 -> 0 -> 2; hydrogen 1 goes free.
  EXPECT_EQ(f.Partners(), (std::vector<int>{2, -1, 3, 0}));
  EXPECT_EQ(f.Types(), (std::vector<int>{2, 0, 2, 3}));
  EXPECT_EQ(f.Kinds(), (std::vector<int>{3, 4, 3, 3}));
  EXPECT_EQ(f.p.flashFrames, 5);
  EXPECT_EQ(f.p.cooldown[1], 999);  // the free atom waits too
  EXPECT_EQ(f.p.CheckInvariants(), "");
  f.p.keyAtom = &f.p.Atom(1);
  EXPECT_EQ(f.p.GetParticleInfo(), "HYDROGEN ATOM\nmonatomic");
  f.p.keyAtom = nullptr;
}

// With no wait the free atom bonds at once; with a cooldown of 5 the same placement gives no
// reaction in that step.
TEST(Hydrogen, HydroxylTakesAFreeHydrogenAtomOnceItHasCooledDown) {
  for (int wait : {0, 5}) {
    SCOPED_TRACE(wait);
    HydrogenFixture f;
    f.Place({{P::Hydrogen, 0.50, 0.50, -1, 4},
             {P::Hydrogen, 0.56, 0.50, 2, 2},
             {P::Oxygen, 0.56, 0.55, 1, 2}});
    f.p.cooldown[0] = wait;
    f.p.Step();
    if (wait == 0) {
      EXPECT_EQ(f.Partners(), (std::vector<int>{2, 0, 1}));
      EXPECT_EQ(f.Types(), (std::vector<int>{2, 2, 3}));
      EXPECT_EQ(f.Kinds(), (std::vector<int>{3, 3, 3}));
      // The free atom counts twice in the flash's centre.
      EXPECT_NEAR(f.p.flashX, 0.53, 1e-3);
      EXPECT_NEAR(f.p.flashY, 0.5125, 1e-3);
      EXPECT_EQ(f.host.sound.played.size(), 1u);
    } else {
      EXPECT_EQ(f.Partners(), (std::vector<int>{-1, 2, 1}));
      EXPECT_EQ(f.p.flashFrames, 0);
    }
    EXPECT_EQ(f.p.CheckInvariants(), "");
  }
}

// Counts atoms of type 2 or more as water atoms and stops at 30 atoms or 3000 ticks. Since each
// molecule has three atoms, the total stays a multiple of three, and 15 atoms means five
// molecules.
TEST(Hydrogen, LeftRunningTheAtomsEndUpInWater) {
  HydrogenFixture f;
  f.p.temperature = 120;
  f.p.SetSpeed(100);
  int water = 0;
  for (int t = 0; t < 3000 && water < 30; ++t) {
    f.p.Step();
    ASSERT_EQ(f.p.CheckInvariants(), "");
    int now = 0;
    for (int i = 0; i < f.p.AtomCount(); ++i) now += f.p.Atom(i).type >= 2 ? 1 : 0;
    ASSERT_GE(now, water);  // water never reacts back
    water = now;
  }
  EXPECT_EQ(water % 3, 0);
  EXPECT_GE(water, 15);  // most of the ten possible water molecules
}

TEST(Hydrogen, Captions) {
  HydrogenFixture f;
  struct Case {
    int type, kind;
    const char* caption;
  };
  const Case cases[] = {
      {1, 1, "OXYGEN ATOM\noxygen molecule"},     {1, 2, "OXYGEN ATOM\nhydroxyl molecule"},
      {3, 3, "OXYGEN ATOM\nwater molecule"},      {0, 0, "HYDROGEN ATOM\nhydrogen molecule"},
      {0, 2, "HYDROGEN ATOM\nhydroxyl molecule"}, {2, 3, "HYDROGEN ATOM\nwater molecule"},
      {0, 4, "HYDROGEN ATOM\nmonatomic"}};
  // Type and kind are set directly on atom 0, which shows the caption is chosen from the two
  // together.
  for (const Case& c : cases) {
    f.p.Atom(0).type = c.type;
    f.p.moleculeKind[0] = c.kind;
    f.p.keyAtom = &f.p.Atom(0);
    EXPECT_EQ(f.p.GetParticleInfo(), c.caption);
  }
  f.p.keyAtom = nullptr;
}

TEST(Hydrogen, DrawsLinksButNotTheWaterHydrogenSpan) {
  for (bool spheres : {true, false}) {
    for (bool reverse : {false, true}) {
      SCOPED_TRACE(testing::Message() << "3D " << spheres << " reverse " << reverse);
      HydrogenFixture f;
      // A wide water triangle: H 0 (0.2, 0.3) -> H 1 (0.6, 0.3) is the span, both link to O 2.
      f.Place({{P::WaterHydrogen, 0.2, 0.3, 1, 3},
               {P::WaterHydrogen, 0.6, 0.3, 2, 3},
               {P::WaterOxygen, 0.4, 0.7, 0, 3}});
      simtest::CScene scene(200);
      scene.Render(f.p, spheres, reverse);
      const COLORREF ground = reverse ? 0xFFFFFFu : 0x000000u;
      const COLORREF pen = reverse ? 0x000000u : 0xFFFFFFu;
      EXPECT_EQ(scene.At(80, 60), ground);  // middle of the span: not drawn
      EXPECT_EQ(scene.At(60, 100), pen);    // middle of H 0 - O 2
      EXPECT_EQ(scene.At(100, 100), pen);   // middle of H 1 - O 2
      const COLORREF oxygen = scene.At(80, 140);
      if (!spheres) {
        EXPECT_EQ(oxygen, 0x0000FFu);
        EXPECT_EQ(scene.At(40, 60), 0xFFFFFFu);
      } else {
        EXPECT_GT(oxygen & 0xFF, (oxygen >> 16) & 0xFF);  // red over blue
      }
      // A flash at (0.5, 0.1) is drawn at pixel (100, 20).
      f.p.flashFrames = 1;
      f.p.flashX = 0.5;
      f.p.flashY = 0.1;
      f.p.Draw(scene.dc, scene.square);
      EXPECT_EQ(scene.At(100, 20), 0x0080FFu);
      EXPECT_EQ(scene.At(60, 100), ground);  // null pen in a flash frame
    }
  }
}

}  // namespace
