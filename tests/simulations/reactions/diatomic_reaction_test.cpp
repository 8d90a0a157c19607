// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/reactions/diatomic_reaction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "atoms_and_nuclei/atomic_test_support.h"
#include "framework/command_ids.h"
#include "sim_test_support.h"

namespace {

using atomictest::CAtomicHost;
// Tests the hydrogen and chlorine reaction program: the layout Reset builds for each mix, what one
// Step does under each mechanism, the split button, the panel's buttons and counts picture,
// captions and drawing. Each test builds a fixture whose host defines the counts picture and whose
// Place swaps in hand-positioned atoms at rest with their partner codes, then recounts. Most tests
// then set a mechanism and speed 1, run one Step, and compare the partner codes, the counts text,
// the repaint count, the flash and the sounds played. A partner code is the index of the bonded
// atom, or -1 for a free radical.
constexpr int kBar = CProg_Diatomic::kPanel;
constexpr int kPicture = CProg_Diatomic::kCountPicture;
constexpr int H = CProg_Diatomic::Hydrogen;
constexpr int Cl = CProg_Diatomic::Chlorine;

// One atom for Place; partner indexes the same set and is copied as given, so the set itself must
// pair atoms both ways (0 names 1 and 1 names 0).
struct CPlaced {
  int type;
  double x, y;
  int partner;
};

struct DiatomicFixture {
  // p is declared before host, so it is built first and host gets a finished program; the picture
  // is defined before Reset, and seed 11 makes the Reset layout repeat on every run.
  DiatomicFixture() : host(p) {
    host.panels.DefinePicture(kBar, kPicture, 208, 64);
    SRand(11);
    p.Reset();
  }
  // Replaces the atoms with a hand-placed set at rest and recounts.
  void Place(const std::vector<CPlaced>& set) {
    p.ClearAtoms();
    // Both tables are cleared over their whole length, so codes and cooldowns from the reset
    // layout cannot cling to the indexes the new set reuses.
    std::fill(p.partner.begin(), p.partner.end(), -1);
    std::fill(p.cooldown.begin(), p.cooldown.end(), 0);
    for (std::size_t i = 0; i < set.size(); ++i) {
      CAtom* a = p.AddAtom(set[i].type);
      a->x = set[i].x;
      a->y = set[i].y;
      a->vx = a->vy = 0.0;
      p.partner[i] = set[i].partner;
    }
    // The recount brings the counters in line with the new partner codes, and the sounds and flash
    // are cleared afterwards so a test sees only what its own step does.
    p.CountMolecules();
    host.sound.played.clear();
    p.flashFrames = 0;
  }
  std::vector<int> Partners() const {
    // Only the first AtomCount entries are returned, so comparisons see just the atoms now placed.
    return std::vector<int>(p.partner.begin(), p.partner.begin() + p.AtomCount());
  }
  std::vector<std::string> Counts() { return host.panels.PictureTexts(kBar, kPicture); }
  int Paints() { return host.panels.paints[{kBar, kPicture}]; }

  CProg_Diatomic p;
  CAtomicHost host;
};

// H2 (atoms 0, 1) beside Cl2 (atoms 2, 3), each end 0.06 from its neighbour.
const std::vector<CPlaced> kH2BesideCl2 = {
    {H, 0.50, 0.50, 1}, {H, 0.50, 0.55, 0}, {Cl, 0.56, 0.50, 3}, {Cl, 0.56, 0.55, 2}};

TEST(Diatomic, ResetPlacesMoleculesByMix) {
  struct Case {
    std::uint8_t mix;
    int hydrogen, chlorine;
  };
  // Each molecule takes two consecutive atoms, hydrogens first, so excess green gives 2 * (6 + 10)
  // = 32 atoms and the equimolar mix 40.
  for (const Case& c : {Case{CProg_Diatomic::XsGreen, 6, 10}, Case{CProg_Diatomic::XsWhite, 10, 6},
                        Case{CProg_Diatomic::Equimolar, 10, 10}}) {
    SCOPED_TRACE(static_cast<int>(c.mix));
    SRand(2);
    CProg_Diatomic p;
    p.mix = c.mix;
    p.speed = 25;
    p.flashFrames = 3;
    p.Reset();
    EXPECT_EQ(p.speed, 0);
    EXPECT_EQ(p.flashFrames, 0);
    EXPECT_EQ(p.temperature, 50);
    EXPECT_EQ(p.hydrogenMolecules, c.hydrogen);
    EXPECT_EQ(p.chlorineMolecules, c.chlorine);
    EXPECT_EQ(p.chlorideMolecules, 0);
    ASSERT_EQ(p.AtomCount(), 2 * (c.hydrogen + c.chlorine));
    for (int i = 0; i < p.AtomCount(); i += 2) {
      const CAtom& a = p.Atom(i);
      const CAtom& b = p.Atom(i + 1);
      const int element = i < 2 * c.hydrogen ? H : Cl;
      EXPECT_EQ(a.type, element);
      EXPECT_EQ(b.type, element);
      EXPECT_EQ(p.partner[static_cast<std::size_t>(i)], i + 1);
      EXPECT_EQ(p.partner[static_cast<std::size_t>(i) + 1], i);
      EXPECT_NEAR(std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y)), 0.05, 1e-12);
      EXPECT_EQ(a.vx, b.vx);
      EXPECT_EQ(a.vy, b.vy);
      // First atoms in their half; spaced 0.08 from every earlier atom.
      EXPECT_GE(a.x, element == H ? 0.02 : 0.5);
      EXPECT_LE(a.x, element == H ? 0.5 : 0.98);
      for (int k = 0; k < i; ++k) {
        const double dx = a.x - p.Atom(k).x;
        const double dy = a.y - p.Atom(k).y;
        // 0.0064 is 0.08 squared, the spacing between a first atom and every earlier atom.
        EXPECT_GE(dx * dx + dy * dy, 0.0064);
      }
    }
    EXPECT_EQ(p.CheckInvariants(), "");
  }
}

TEST(Diatomic, HydrogenMeetsChlorineSideBySideByMechanism) {
  struct Case {
    int mechanism;
    int cooldown;  // of both chlorine atoms before the step
    bool reacts;
  };
  // With both molecules whole, the radical mechanism has no free atom to react, and a cooldown of
  // 7 on the chlorines stops the other mechanisms too.
  const Case cases[] = {{CProg_Diatomic::Bimolecular, 0, true},
                        {CProg_Diatomic::Equilibrium, 0, true},
                        {CProg_Diatomic::Radical, 0, false},
                        {CProg_Diatomic::Bimolecular, 7, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mechanism " << c.mechanism << " cooldown " << c.cooldown);
    DiatomicFixture f;
    f.Place(kH2BesideCl2);
    f.p.mechanism = c.mechanism;
    f.p.cooldown[2] = f.p.cooldown[3] = c.cooldown;
    f.p.speed = 1;
    const int paints = f.Paints();
    f.p.Step();
    if (c.reacts) {
      // The chlorine atom 2 takes hydrogen 0, its partner 3 takes hydrogen 1.
      EXPECT_EQ(f.Partners(), (std::vector<int>{2, 3, 0, 1}));
      EXPECT_EQ(f.p.chlorideMolecules, 2);
      // The texts are the hydrogen, chlorine and chloride counts in that order, two digits each.
      EXPECT_EQ(f.Counts(), (std::vector<std::string>{"00", "00", "02"}));
      EXPECT_EQ(f.Paints(), paints + 1);
      EXPECT_EQ(f.p.flashFrames, 5);
      // The flash sits at the mean of the four atoms: x (0.50 + 0.50 + 0.56 + 0.56) / 4 = 0.53, y
      // (0.50 + 0.55 + 0.50 + 0.55) / 4 = 0.525.
      EXPECT_NEAR(f.p.flashX, 0.53, 1e-3);
      EXPECT_NEAR(f.p.flashY, 0.525, 1e-3);
      EXPECT_EQ(f.host.sound.played, (std::vector<std::string>{"wave_pop"}));
      for (int i = 0; i < 4; ++i) EXPECT_EQ(f.p.cooldown[static_cast<std::size_t>(i)], 999);
    } else {
      EXPECT_EQ(f.Partners(), (std::vector<int>{1, 0, 3, 2}));
      EXPECT_EQ(f.p.flashFrames, 0);
      EXPECT_EQ(f.Paints(), paints);
    }
    EXPECT_EQ(f.p.CheckInvariants(), "");
  }
}

TEST(Diatomic, EquilibriumReactsBackOrSwapsPartners) {
  struct Case {
    const char* what;
    std::vector<CPlaced> set;
    int mechanism;
    std::vector<int> after;
    std::vector<std::string> counts;
  };
  // Two HCl side by side, H by H: back to H2 + Cl2. Head to tail: they swap partners.
  const std::vector<CPlaced> sideBySide = {
      {H, 0.50, 0.50, 2}, {H, 0.50, 0.56, 3}, {Cl, 0.55, 0.50, 0}, {Cl, 0.55, 0.56, 1}};
  const std::vector<CPlaced> headToTail = {
      {H, 0.50, 0.50, 2}, {H, 0.55, 0.56, 3}, {Cl, 0.55, 0.50, 0}, {Cl, 0.50, 0.56, 1}};
  // The swap leaves two chloride molecules, as before, but with each hydrogen now bonded to the
  // other chlorine.
  const Case cases[] = {
      {"reverse", sideBySide, CProg_Diatomic::Equilibrium, {1, 0, 3, 2}, {"01", "01", "00"}},
      {"swap", headToTail, CProg_Diatomic::Equilibrium, {3, 2, 1, 0}, {"00", "00", "02"}},
      {"bimolecular only",
       sideBySide,
       CProg_Diatomic::Bimolecular,
       {2, 3, 0, 1},
       {"00", "00", "02"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DiatomicFixture f;
    f.Place(c.set);
    f.p.mechanism = c.mechanism;
    f.p.speed = 1;
    f.p.Step();
    EXPECT_EQ(f.Partners(), c.after);
    EXPECT_EQ(f.Counts(), c.counts);
    // Every equilibrium case counts as a reaction, the swap included, even though its counts do
    // not change.
    const bool reacted = c.mechanism == CProg_Diatomic::Equilibrium;
    EXPECT_EQ(f.p.flashFrames, reacted ? 5 : 0);
    EXPECT_EQ(f.host.sound.played.size(), reacted ? 1u : 0u);
    EXPECT_EQ(f.p.CheckInvariants(), "");
  }
}

TEST(Diatomic, RadicalChainNeedsTheSplitAndRecountsEveryStep) {
  DiatomicFixture f;
  // H2 at 0-1; a chlorine radical 2 beside hydrogen 0; HCl (3, 4) with a chlorine radical 5
  // beside its hydrogen.
  f.Place({{H, 0.30, 0.50, 1},
           {H, 0.30, 0.55, 0},
           {Cl, 0.24, 0.50, -1},
           {H, 0.70, 0.50, 4},
           {Cl, 0.70, 0.55, 3},
           {Cl, 0.64, 0.50, -1}});
  f.p.mechanism = CProg_Diatomic::Radical;
  f.p.speed = 1;
  const int paints = f.Paints();
  f.p.Step();
  // Cl + H2 -> HCl + H; the radical beside HCl passes by.
  EXPECT_EQ(f.Partners(), (std::vector<int>{2, -1, 0, 4, 3, -1}));
  EXPECT_EQ(f.p.flashFrames, 5);
  // 0.27 is midway between the radical at x 0.24 and the hydrogen it takes at x 0.30.
  EXPECT_NEAR(f.p.flashX, 0.27, 1e-3);
  EXPECT_EQ(f.host.sound.played.size(), 1u);
  // The step counted again: the panel shows the molecules that exist, not the old H2.
  EXPECT_GT(f.Paints(), paints);
  // The hydrogen molecule is gone, and the new chloride joins the one that was already there,
  // which makes two.
  EXPECT_EQ(f.p.hydrogenMolecules, 0);
  EXPECT_EQ(f.p.chlorideMolecules, 2);
  EXPECT_EQ(f.Counts(), (std::vector<std::string>{"00", "00", "02"}));
  EXPECT_EQ(f.p.CheckInvariants(), "");
  // Counts left behind are caught even while radicals react.
  f.p.chlorideMolecules = 1;
  EXPECT_NE(f.p.CheckInvariants(), "");
  f.p.RefreshCounters();
  EXPECT_EQ(f.p.CheckInvariants(), "");

  // The new hydrogen radical attacks chlorine (H + Cl2 -> HCl + Cl), index order reversed.
  f.Place({{H, 0.30, 0.50, -1}, {Cl, 0.36, 0.50, 2}, {Cl, 0.41, 0.50, 1}});
  f.p.Step();
  EXPECT_EQ(f.Partners(), (std::vector<int>{1, 0, -1}));
}

TEST(Diatomic, SplitTakesTheChlorineNearestTheCentre) {
  DiatomicFixture f;
  f.Place({{H, 0.50, 0.50, 1},
           {H, 0.50, 0.55, 0},
           {Cl, 0.20, 0.20, 3},
           {Cl, 0.20, 0.25, 2},
           {Cl, 0.60, 0.50, 5},
           {Cl, 0.65, 0.50, 4},
           {Cl, 0.40, 0.50, 7},
           {Cl, 0.35, 0.50, 6}});
  // The split molecule's atoms become radicals, so the counts drop to one hydrogen and two
  // chlorine molecules; the flash x of 0.625 is midway between atoms 4 and 5, at 0.60 and 0.65.
  const int paints = f.Paints();
  EXPECT_TRUE(f.p.OnPanelCommand(IDC_SPLIT_MOLECULE));
  // Atoms 4 and 6 tie at 0.1 from the centre: the earlier one goes.
  EXPECT_EQ(f.Partners(), (std::vector<int>{1, 0, 3, 2, -1, -1, 7, 6}));
  EXPECT_EQ(f.p.flashFrames, 5);
  EXPECT_NEAR(f.p.flashX, 0.625, 1e-12);
  EXPECT_EQ(f.Counts(), (std::vector<std::string>{"01", "02", "00"}));
  EXPECT_EQ(f.Paints(), paints + 1);

  // No chlorine molecule left: nothing changes, but the counts are painted again.
  f.Place({{H, 0.50, 0.50, 1}, {H, 0.50, 0.55, 0}, {Cl, 0.2, 0.2, -1}});
  const int before = f.Paints();
  EXPECT_TRUE(f.p.OnPanelCommand(IDC_SPLIT_MOLECULE));
  EXPECT_EQ(f.Partners(), (std::vector<int>{1, 0, -1}));
  EXPECT_EQ(f.p.flashFrames, 0);
  // The counts picture is repainted even though nothing was split.
  EXPECT_EQ(f.Paints(), before + 1);
}

TEST(Diatomic, BimolecularWithExcessGreenEndsWithTwelveChloride) {
  DiatomicFixture f;
  EXPECT_TRUE(f.p.OnPanelCommand(IDC_XS_GREEN));
  EXPECT_EQ(f.Counts(), (std::vector<std::string>{"06", "10", "00"}));
  f.p.temperature = 120;
  f.p.SetSpeed(100);
  int chloride = 0;
  // Six hydrogen molecules against ten chlorine ones can make at most twelve chloride, which
  // leaves four chlorine; the loop stops there, or after 6000 ticks.
  for (int t = 0; t < 6000 && f.p.chlorideMolecules < 12; ++t) {
    f.p.Step();
    // The bimolecular mechanism never reacts back, so the chloride count may not fall between
    // ticks.
    ASSERT_GE(f.p.chlorideMolecules, chloride);  // only grows
    chloride = f.p.chlorideMolecules;
    ASSERT_EQ(f.p.CheckInvariants(), "");
  }
  EXPECT_EQ(f.p.chlorideMolecules, 12);
  EXPECT_EQ(f.p.chlorineMolecules, 4);
  EXPECT_EQ(f.p.hydrogenMolecules, 0);
}

TEST(Diatomic, PanelButtonsAndSyncControls) {
  DiatomicFixture f;
  auto& panels = f.host.panels;
  EXPECT_TRUE(f.p.OnPanelCommand(IDC_XS_WHITE));
  EXPECT_EQ(f.p.mix, CProg_Diatomic::XsWhite);
  // 2 * (10 + 6) = 32 atoms.
  EXPECT_EQ(f.p.AtomCount(), 32);
  EXPECT_EQ(f.Counts(), (std::vector<std::string>{"10", "06", "00"}));
  f.p.SetSpeed(25);
  EXPECT_TRUE(f.p.OnPanelCommand(IDC_RADICAL));
  EXPECT_EQ(f.p.mechanism, CProg_Diatomic::Radical);
  // Changing the mechanism keeps the speed and the atoms as they are, unlike the mix buttons,
  // which reset.
  EXPECT_EQ(f.p.speed, 25);  // no reset
  EXPECT_EQ(f.p.AtomCount(), 32);
  EXPECT_FALSE(f.p.OnPanelCommand(IDC_LEVEL_ZERO));
  f.p.SyncControls();
  EXPECT_TRUE(panels.GetCheck(kBar, IDC_XS_WHITE));
  EXPECT_FALSE(panels.GetCheck(kBar, IDC_DIATOMIC_EQUIMOLAR));
  EXPECT_TRUE(panels.GetCheck(kBar, IDC_RADICAL));
  EXPECT_FALSE(panels.GetCheck(kBar, IDC_BIMOLECULAR));

  const CTextRecordingDC& pic = panels.Picture(kBar, kPicture);
  ASSERT_EQ(pic.Cells().size(), 3u);
  EXPECT_EQ(pic.Cells()[0].cell.left, 26);
  EXPECT_EQ(pic.Cells()[1].cell.left, 93);
  EXPECT_EQ(pic.Cells()[2].cell.left, 158);
  EXPECT_EQ(pic.Cells()[0].cell.top, 4);
  // The probes sit 11 pixels to either side of x 38, 105 and 170 on row 44; the third cell is
  // white on its left and green on its right.
  EXPECT_EQ(pic.GetPixel(38 - 11, 44), 0xFFFFFFu);   // white-white
  EXPECT_EQ(pic.GetPixel(105 + 11, 44), 0x00FF00u);  // green-green
  EXPECT_EQ(pic.GetPixel(170 - 11, 44), 0xFFFFFFu);  // white-green
  EXPECT_EQ(pic.GetPixel(170 + 11, 44), 0x00FF00u);
  EXPECT_EQ(pic.GetPixel(5, 60), 0x000000u);
}

TEST(Diatomic, ParticleCaptions) {
  DiatomicFixture f;
  f.Place({{H, 0.1, 0.1, 1},
           {H, 0.1, 0.15, 0},
           {Cl, 0.3, 0.3, 3},
           {Cl, 0.3, 0.35, 2},
           {H, 0.5, 0.5, 5},
           {Cl, 0.5, 0.55, 4},
           {H, 0.7, 0.7, -1},
           {Cl, 0.8, 0.8, -1}});
  const char* captions[] = {"HYDROGEN ATOM\nhydrogen molecule",
                            "HYDROGEN ATOM\nhydrogen molecule",
                            "CHLORINE ATOM\nchlorine molecule",
                            "CHLORINE ATOM\nchlorine molecule",
                            "HYDROGEN ATOM\nhydrogen chloride molecule",
                            "CHLORINE ATOM\nhydrogen chloride molecule",
                            "HYDROGEN ATOM\nfree radical",
                            "CHLORINE ATOM\nfree radical"};
  for (int i = 0; i < 8; ++i) {
    f.p.keyAtom = &f.p.Atom(i);
    EXPECT_EQ(f.p.GetParticleInfo(), captions[i]) << i;
  }
  f.p.keyAtom = nullptr;
}

TEST(Diatomic, DrawsBondsAndAtomsInEveryModeButNoBondsUnderAFlash) {
  for (bool spheres : {true, false}) {
    for (bool reverse : {false, true}) {
      SCOPED_TRACE(testing::Message() << "3D " << spheres << " reverse " << reverse);
      DiatomicFixture f;
      // A long bond so its middle is clear of both atoms.
      f.Place({{H, 0.2, 0.5, 1}, {H, 0.4, 0.5, 0}, {Cl, 0.7, 0.5, -1}});
      simtest::CScene scene(200);
      scene.Render(f.p, spheres, reverse);
      const COLORREF ground = reverse ? 0xFFFFFFu : 0x000000u;
      const COLORREF pen = reverse ? 0x000000u : 0xFFFFFFu;
      EXPECT_EQ(scene.At(60, 100), pen);  // the bond
      EXPECT_EQ(scene.At(60, 90), ground);
      EXPECT_NE(scene.At(140, 100), ground);  // the radical
      if (!spheres) {
        EXPECT_EQ(scene.At(40, 100), 0xFFFFFFu);
        EXPECT_EQ(scene.At(140, 100), 0x00FF00u);
      } else {
        // The chlorine sphere is greenish, the hydrogen one grey-white.
        const COLORREF c = scene.At(140, 100);
        // A COLORREF keeps red in its low byte and green in the next, so this requires more green
        // than red.
        EXPECT_GT((c >> 8) & 0xFF, c & 0xFF);
      }
      // Draw counts a one-frame flash down to zero; the point (0.5, 0.1) lands at pixel (100, 20).
      f.p.flashFrames = 1;
      f.p.flashX = 0.5;
      f.p.flashY = 0.1;
      f.p.Draw(scene.dc, scene.square);
      EXPECT_EQ(f.p.flashFrames, 0);
      EXPECT_EQ(scene.At(100, 20), 0x0080FFu);
      EXPECT_EQ(scene.At(60, 100), ground);  // null pen: no bond line
    }
  }
}

}  // namespace
