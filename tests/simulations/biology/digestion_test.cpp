// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/biology/digestion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "atoms_and_nuclei/atomic_test_support.h"
#include "framework/command_ids.h"
#include "sim_test_support.h"

namespace {

using atomictest::CAtomicHost;
using simtest::CScene;
using D = CProg_Digestion;

// One particle to place: its kind, position, link entry and starting velocity. The link is written
// straight into the program's link array at the particle's index, so it uses the values Reset
// writes there: kFree, kChainStart or the index of another particle.
struct CPlaced {
  int kind;
  double x;
  double y;
  int link;
  double vx = 0.0;
  double vy = 0.0;
};

// A program holding exactly the given particles.
void Place(D& p, const std::vector<CPlaced>& parts) {
  // Reset runs first so speed, timers and cut state start from Reset's values, and ClearAtoms then
  // drops the mix it built. The link array is filled with kFree so entries past the placed
  // particles hold no links left over from that mix.
  p.Reset();
  p.ClearAtoms();
  p.link.fill(D::kFree);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // Particles are added in vector order, so entry i becomes atom i and its link lands at the
    // matching index.
    CAtom* a = p.AddAtom(parts[i].kind);
    a->x = parts[i].x;
    a->y = parts[i].y;
    a->vx = parts[i].vx;
    a->vy = parts[i].vy;
    p.link[i] = parts[i].link;
  }
}

// An enzyme whose active site (index `site`) is at (x, y), as Reset builds one.
void AddEnzyme(std::vector<CPlaced>& parts, double x, double y) {
  // The site's index is taken before any push, so the three parts can link to it; with an empty
  // vector the site is 0, and after ChainAndEnzyme's three chain particles it is 3.
  const int site = static_cast<int>(parts.size());
  parts.push_back({D::Site, x, y, D::kFree});
  parts.push_back({D::Arm, x - 0.04, y - 0.03, site});
  parts.push_back({D::Arm, x + 0.04, y - 0.03, site});
  parts.push_back({D::Top, x, y - 0.05, site});
}

// Used to see how many sugars or active sites a reset produced.
int CountKind(const D& p, int kind) {
  int n = 0;
  for (const auto& a : p.atoms) n += a->type == kind ? 1 : 0;
  return n;
}

TEST(Digestion, ResetBuildsTheInitialMix) {
  struct Case {
    int mix;
    bool enzymes;
    bool membrane;
    int chains;
    int sugar;
  };
  // Each row gives the mix, whether enzymes and the membrane are on, and the expected chain and
  // sugar counts; each chain has six particles and enzymes add two groups of four.
  const Case cases[] = {
      {D::MixMonomers, true, false, 0, 24}, {D::MixPolymers, true, false, 4, 0},
      {D::MixBoth, true, false, 2, 12},     {D::MixBoth, false, false, 2, 12},
      {D::MixPolymers, true, true, 4, 0},   {D::MixBoth, true, true, 2, 12},
  };
  for (const Case& c : cases) {
    // Reseeding the shared generator before every case makes the random sugar and enzyme positions
    // repeat.
    SRand(6);
    D p;
    simtest::CTestHost host(p);
    p.initialMix = c.mix;
    p.enzymesOn = c.enzymes;
    p.membraneOn = c.membrane;
    // Speed is set above zero so the check that Reset zeroes it means something.
    p.speed = 25;
    p.Reset();
    EXPECT_EQ(p.temperature, 60);
    EXPECT_EQ(p.speed, 0);
    EXPECT_EQ(p.cutTimer, 0);
    EXPECT_EQ(host.cursor.begun, 1);
    EXPECT_EQ(host.cursor.ended, 1);
    const int chainParticles = 6 * c.chains;
    const int enzymeParticles = c.enzymes ? 8 : 0;
    // For MixBoth with enzymes: 12 chain particles, 12 sugar and 8 enzyme particles, 32 in all.
    ASSERT_EQ(p.AtomCount(), chainParticles + c.sugar + enzymeParticles) << c.mix;
    // Chains come first, from x 0.2 in steps of 0.06, one row per chain at y (ch + 1) / (chains +
    // 2); with two chains the rows are at 0.25 and 0.5. Ends sit at positions 0 and 5, and each
    // particle links to the one before it, the first to kChainStart.
    for (int ch = 0; ch < c.chains; ++ch) {
      for (int i = 0; i < 6; ++i) {
        const int index = 6 * ch + i;
        const CAtom& a = p.Atom(index);
        EXPECT_EQ(a.type, i == 0 || i == 5 ? D::End : D::Inner);
        EXPECT_DOUBLE_EQ(a.x, 0.2 + 0.06 * i);
        EXPECT_DOUBLE_EQ(a.y, (ch + 1.0) / (c.chains + 2));
        EXPECT_EQ(p.link[static_cast<std::size_t>(index)], i == 0 ? D::kChainStart : index - 1);
      }
    }
    // With the membrane on, sugar and enzymes must start left of 0.52.
    const double right = c.membrane ? 0.52 : 0.98;
    for (int i = chainParticles; i < chainParticles + c.sugar; ++i) {
      EXPECT_EQ(p.Atom(i).type, D::Sugar);
      EXPECT_EQ(p.link[static_cast<std::size_t>(i)], D::kFree);
      EXPECT_LE(p.Atom(i).x, right);
    }
    // Enzymes follow the sugar, four particles each: site, two arms and top, all three parts
    // linked to the site and at rest.
    for (int e = 0; e < enzymeParticles / 4; ++e) {
      const int site = chainParticles + c.sugar + 4 * e;
      const CAtom& s = p.Atom(site);
      EXPECT_EQ(s.type, D::Site);
      EXPECT_LE(s.x, right);
      // Rows of kind, x offset and y offset; the kind is held as a double and cast back for the
      // comparison.
      const double offsets[3][3] = {
          {D::Arm, -0.04, -0.03}, {D::Arm, 0.04, -0.03}, {D::Top, 0.0, -0.05}};
      for (int k = 0; k < 3; ++k) {
        const CAtom& a = p.Atom(site + 1 + k);
        EXPECT_EQ(a.type, static_cast<int>(offsets[k][0]));
        EXPECT_DOUBLE_EQ(a.x, s.x + offsets[k][1]);
        EXPECT_DOUBLE_EQ(a.y, s.y + offsets[k][2]);
        EXPECT_EQ(a.vx, 0.0);
        EXPECT_EQ(p.link[static_cast<std::size_t>(site + 1 + k)], site);
      }
    }
    // Sugar and active sites keep 0.12 from everything placed before them. An enzyme that
    // reached beyond a wall was moved in until it touched it, by at most its arms' and top's
    // reach, and its site may have come that much closer.
    for (int i = chainParticles; i < p.AtomCount(); ++i) {
      if (p.Atom(i).type != D::Sugar && p.Atom(i).type != D::Site) continue;
      bool touchesWall = false;
      // For a site the scan also covers its three parts, since any of them may be the one pressed
      // against the wall at 0.02 or 0.98.
      for (int k = i; k < (p.Atom(i).type == D::Site ? i + 4 : i + 1); ++k) {
        for (const double v : {p.Atom(k).x, p.Atom(k).y}) {
          touchesWall |= std::fabs(v - 0.02) < 1e-12 || std::fabs(v - 0.98) < 1e-12;
        }
      }
      // Next to a wall the allowed spacing drops by the parts' reach, hypot(0.04, 0.05) ≈ 0.064,
      // to about 0.056.
      const double spacing = touchesWall ? 0.12 - std::hypot(0.04, 0.05) : 0.12;
      for (int j = 0; j < i; ++j) {
        const double dx = p.Atom(i).x - p.Atom(j).x;
        const double dy = p.Atom(i).y - p.Atom(j).y;
        EXPECT_GE(std::sqrt(dx * dx + dy * dy), spacing - 1e-12);
      }
    }
    EXPECT_EQ(p.CheckInvariants(), "");
  }
}

// A chain 0 - 1 - 2 along y = 0.5 (0 first, 2 last) and one enzyme.
std::vector<CPlaced> ChainAndEnzyme(double siteX, double siteY) {
  std::vector<CPlaced> parts = {
      {D::End, 0.30, 0.5, D::kChainStart},
      {D::Inner, 0.36, 0.5, 0},
      {D::End, 0.42, 0.5, 1},
  };
  // The site becomes index 3, right after the three chain particles.
  AddEnzyme(parts, siteX, siteY);
  return parts;
}

TEST(Digestion, ActiveSiteClampsOntoAChainEndWhoseNeighbourIsClose) {
  struct Case {
    const char* name;
    double x;
    double y;
    bool binds;
    int end;
    int partner;
  };
  // Each row gives the site's position, whether it binds, and the chain end and partner the cut
  // fields should name. At (0.40, 0.57) the site is about 0.073 from particle 2 and 0.081 from
  // particle 1; at (0.32, 0.57) the same distances hold from 0 and 1.
  const Case cases[] = {
      // Between the last particle (2) and its neighbour (1), 0.07 below them.
      {"last particle", 0.40, 0.57, true, 2, 1},
      {"first particle", 0.32, 0.57, true, 0, 1},
      // Close to the end 2 but 0.094 from 1.
      {"neighbour too far", 0.45, 0.57, false, 2, 1},
  };
  for (const Case& c : cases) {
    D p;
    CAtomicHost host(p);
    Place(p, ChainAndEnzyme(c.x, c.y));
    // Speed 1 runs a single sub-step, so the state seen is the one right after the first binding
    // check.
    p.speed = 1;
    p.Step();
    EXPECT_EQ(p.CheckInvariants(), "") << c.name;
    // The cut fields are written whether or not the site binds.
    EXPECT_EQ(p.cutEnzyme, 3) << c.name;
    EXPECT_EQ(p.cutSite, c.end) << c.name;
    EXPECT_EQ(p.cutPartner, c.partner) << c.name;
    if (!c.binds) {
      EXPECT_EQ(p.cutTimer, 0) << c.name;
      EXPECT_EQ(p.link[3], D::kFree) << c.name;
      EXPECT_TRUE(host.sound.played.empty()) << c.name;
      continue;
    }
    // Bound in sub-step 0, which already counted down once.
    EXPECT_EQ(p.cutTimer, 1999) << c.name;
    EXPECT_EQ(host.sound.played, std::vector<std::string>{"wave_zip_up"}) << c.name;
    // Binding splices the site between the end and its partner: for end 2 the chain runs 2 → 3 →
    // 1, so link[2] is 3 and link[3] is 1; for end 0, particle 1 links to 3 and the site links to
    // 0.
    if (c.end == 2) {
      EXPECT_EQ(p.link[3], 1) << c.name;
      EXPECT_EQ(p.link[2], 3) << c.name;
    } else {
      EXPECT_EQ(p.link[3], 0) << c.name;
      EXPECT_EQ(p.link[1], 3) << c.name;
    }
  }
}

TEST(Digestion, ABoundEnzymeReleasesTheEndAsSugarThenCoolsDown) {
  for (const bool last : {true, false}) {
    D p;
    CAtomicHost host(p);
    Place(p, ChainAndEnzyme(last ? 0.40 : 0.32, 0.57));
    // 20 steps of 100 sub-steps make up the 2000 sub-steps the cut takes; invariants are checked
    // after every step because links are rewritten mid-run.
    p.speed = 100;
    for (int n = 0; n < 20; ++n) {
      p.Step();
      ASSERT_EQ(p.CheckInvariants(), "") << n;
    }
    // 2000 sub-steps after binding the end is sugar and its neighbour the new end.
    const int end = last ? 2 : 0;
    EXPECT_EQ(p.Atom(end).type, D::Sugar);
    EXPECT_EQ(p.link[static_cast<std::size_t>(end)], D::kFree);
    EXPECT_EQ(p.Atom(1).type, D::End);
    // Cutting the last end leaves particle 1 linked to 0; cutting the first makes particle 1 the
    // new chain start.
    EXPECT_EQ(p.link[1], last ? 0 : D::kChainStart);
    EXPECT_EQ(p.link[3], D::kFree);
    // The release leaves the timer at -400, and the next 400 sub-steps (4 steps of 100) bring it
    // back to 0.
    EXPECT_EQ(p.cutTimer, -400);
    EXPECT_EQ(host.sound.played, (std::vector<std::string>{"wave_zip_up", "wave_zip_down"}));
    // The cool-down runs out and the enzyme could bind again.
    p.speed = 100;
    for (int n = 0; n < 4; ++n) p.Step();
    EXPECT_EQ(p.cutTimer, 0);
  }
}

TEST(Digestion, OnlyOneEnzymeIsBoundAtATime) {
  // The first chain's site is 3; the second chain takes indices 7 to 9 and its site is 10, placed
  // exactly as site 3 is relative to its chain.
  std::vector<CPlaced> parts = ChainAndEnzyme(0.40, 0.57);
  // A second chain far away with its own enzyme poised at its end.
  parts.push_back({D::End, 0.30, 0.2, D::kChainStart});  // 7
  parts.push_back({D::Inner, 0.36, 0.2, 7});
  parts.push_back({D::End, 0.42, 0.2, 8});
  AddEnzyme(parts, 0.40, 0.27);  // site 10
  D p;
  Place(p, parts);
  p.speed = 1;
  p.Step();
  // After one sub-step site 3 is bound and site 10, though placed alike, is not.
  EXPECT_EQ(p.link[3], 1);
  EXPECT_EQ(p.link[10], D::kFree);
  // A further 1000 sub-steps make 1001 in all, fewer than the 2000 the first cut holds, so site 3
  // stays bound throughout and site 10 must stay free.
  p.speed = 50;
  for (int n = 0; n < 10; ++n) {
    p.Step();
    ASSERT_EQ(p.CheckInvariants(), "");
  }
  EXPECT_EQ(p.link[10], D::kFree);
}

TEST(Digestion, AnEnzymeLeaningOnAWallKeepsItsTopInSight) {
  // The site just inside the top wall, the top pointing out: its ties hold it there, where
  // turning its velocity round cannot bring it back.
  D p;
  std::vector<CPlaced> parts;
  // With the site at y 0.03 the top starts at y -0.02, already past the wall at 0.02.
  AddEnzyme(parts, 0.5, 0.03);
  Place(p, parts);
  p.temperature = 1;
  p.speed = 25;
  for (int tick = 0; tick < 20; ++tick) {
    p.Step();
    // Every part must stay within 0.032 beyond the wall at 0.02, and CheckPlausibility(1) must
    // report nothing on each tick.
    for (const auto& a : p.atoms) EXPECT_GE(a->y, 0.02 - 0.032) << "tick " << tick;
    EXPECT_EQ(p.CheckPlausibility(1), "") << "tick " << tick;
  }
}

TEST(Digestion, ALoneChainParticleCannotBeCut) {
  D p;
  // The chain has only particle 0, so the site has no partner: cutSite names 0, cutPartner is -1
  // and nothing binds.
  std::vector<CPlaced> parts = {{D::End, 0.4, 0.5, D::kChainStart}};
  AddEnzyme(parts, 0.4, 0.57);
  Place(p, parts);
  p.speed = 1;
  p.Step();
  EXPECT_EQ(p.cutTimer, 0);
  EXPECT_EQ(p.link[1], D::kFree);
  EXPECT_EQ(p.cutSite, 0);
  EXPECT_EQ(p.cutPartner, -1);
  EXPECT_EQ(p.CheckInvariants(), "");
}

TEST(Digestion, MembraneTurnsParticlesBack) {
  struct Case {
    const char* name;
    CPlaced part;
    double x;  // expected position after one sub-step
    double y;
    double vxSign;
    double vySign;
  };
  // At 0.002 per sub-step a passing particle moves by exactly that much, so "sugar through a gap"
  // goes from 0.579 to 0.581; an unchanged position means it was held in place.
  const double v = 0.002;
  const Case cases[] = {
      // Sugar about to enter the block around y = 0.5 from the left: held and turned back.
      {"sugar into a block", {D::Sugar, 0.579, 0.5, D::kFree, v, 0.0}, 0.579, 0.5, -1, 0},
      // Sugar in the gap between the blocks at 0.5 and 0.6 passes.
      {"sugar through a gap", {D::Sugar, 0.579, 0.55, D::kFree, v, 0.0}, 0.581, 0.55, 1, 0},
      // Sugar entering a block from below.
      {"sugar from below", {D::Sugar, 0.6, 0.5455, D::kFree, 0.0, -v}, 0.6, 0.5455, 0, 1},
      // Enzymes turn back past 0.57 (no gaps for them).
      {"enzyme", {D::Site, 0.5695, 0.55, D::kFree, v, 0.0}, 0.5715, 0.55, -1, 0},
      // Starch in a gap turns back past 0.6.
      {"starch in a gap", {D::End, 0.5995, 0.55, D::kChainStart, v, 0.0}, 0.6015, 0.55, -1, 0},
  };
  for (const Case& c : cases) {
    D p;
    p.membraneOn = true;
    Place(p, {c.part});
    p.speed = 1;
    p.Step();
    const CAtom& a = p.Atom(0);
    EXPECT_NEAR(a.x, c.x, 1e-12) << c.name;
    EXPECT_NEAR(a.y, c.y, 1e-12) << c.name;
    // Velocities are compared by sign only: 1, -1 or 0.
    EXPECT_EQ(a.vx > 0 ? 1 : (a.vx < 0 ? -1 : 0), c.vxSign) << c.name;
    EXPECT_EQ(a.vy > 0 ? 1 : (a.vy < 0 ? -1 : 0), c.vySign) << c.name;
  }
}

TEST(Digestion, AParticleInsideABlockAlreadyIsLetOut) {
  D p;
  p.membraneOn = true;
  // Sugar at 0.62 sits inside the block near x 0.6 and moves left; after one sub-step it must have
  // moved left rather than being held.
  Place(p, {{D::Sugar, 0.62, 0.5, D::kFree, -0.002, 0.0}});
  p.speed = 1;
  p.Step();
  EXPECT_LT(p.Atom(0).x, 0.62);
}

TEST(Digestion, OpenEndedRemovesLeaversOnlyWithTheMembrane) {
  struct Case {
    bool membrane;
    bool open;
    bool leaves;
  };
  // Rows give membrane, open ended and whether the sugar should leave; only the row with both on
  // removes it.
  const Case cases[] = {
      {true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
  for (const Case& c : cases) {
    D p;
    p.membraneOn = c.membrane;
    p.openEnded = c.open;
    // Sugar at the right edge, then a chain whose indices shift down when it leaves.
    Place(p, {{D::Sugar, 0.979, 0.3, D::kFree, 0.002, 0.0},
              {D::End, 0.2, 0.5, D::kChainStart},
              {D::Inner, 0.26, 0.5, 1},
              {D::End, 0.32, 0.5, 2}});
    // Sugar at 0.979 moving 0.002 per sub-step reaches 0.981, past the 0.98 wall, in one sub-step.
    // The chain start's address is kept so the test can show the same object moved down to index
    // 0.
    CAtom* chainStart = &p.Atom(1);
    // Making the sugar the key particle shows that removing it clears keyAtom.
    p.keyAtom = &p.Atom(0);
    p.speed = 1;
    p.Step();
    EXPECT_EQ(p.CheckInvariants(), "");
    if (!c.leaves) {
      ASSERT_EQ(p.AtomCount(), 4);
      // When the sugar stays, it is turned back at the wall instead.
      EXPECT_LT(p.Atom(0).vx, 0.0);
      continue;
    }
    ASSERT_EQ(p.AtomCount(), 3);
    EXPECT_EQ(&p.Atom(0), chainStart);
    EXPECT_EQ(p.keyAtom, nullptr);
    // Links are renumbered along with the indices: the chain's former links 1 and 2 become 0 and
    // 1.
    EXPECT_EQ(p.link[0], D::kChainStart);
    EXPECT_EQ(p.link[1], 0);
    EXPECT_EQ(p.link[2], 1);
  }
}

TEST(Digestion, PanelHandlers) {
  SRand(3);
  D p;
  CAtomicHost host(p);
  p.Reset();
  // SyncControls writes the program's state to panel 110; these ids are checked again after the
  // commands below change that state.
  p.SyncControls();
  EXPECT_TRUE(host.panels.GetCheck(110, 1043));
  EXPECT_FALSE(host.panels.GetCheck(110, 1042));
  EXPECT_TRUE(host.panels.GetCheck(110, 1045));
  EXPECT_FALSE(host.panels.GetCheck(110, 1046));
  EXPECT_FALSE(host.panels.IsEnabled(110, 1048));

  const int mixes[3] = {D::MixMonomers, D::MixPolymers, D::MixBoth};
  for (int i = 0; i < 3; ++i) {
    p.speed = 25;
    // Each mix button resets, so speed returns to 0; the loop ends on MixBoth, whose reset gives
    // 12 sugar.
    ASSERT_TRUE(p.OnPanelCommand(D::kMixButtons[static_cast<std::size_t>(i)]));
    EXPECT_EQ(p.initialMix, mixes[i]);
    EXPECT_EQ(p.speed, 0);  // reset
  }
  EXPECT_EQ(CountKind(p, D::Sugar), 12);

  // The enzyme check toggles enzymesOn and resets, so the new mix has no sites.
  ASSERT_TRUE(p.OnPanelCommand(D::kEnzymesCheck));
  EXPECT_FALSE(p.enzymesOn);
  EXPECT_EQ(CountKind(p, D::Site), 0);

  // Turning the membrane on also resets, and the rebuilt mix keeps every particle at x ≤ 0.52;
  // control 1048 becomes enabled.
  ASSERT_TRUE(p.OnPanelCommand(D::kMembraneCheck));
  EXPECT_TRUE(p.membraneOn);
  EXPECT_TRUE(host.panels.IsEnabled(110, 1048));
  for (const auto& a : p.atoms) EXPECT_LE(a->x, 0.52);

  // "Open Ended" does not reset.
  p.speed = 25;
  p.Step();
  // Atom 0's position after 25 sub-steps is kept to show the open-ended toggle leaves particles
  // where they are.
  const double x = p.Atom(0).x;
  ASSERT_TRUE(p.OnPanelCommand(D::kOpenEndedCheck));
  EXPECT_TRUE(p.openEnded);
  EXPECT_EQ(p.speed, 25);
  EXPECT_EQ(p.Atom(0).x, x);

  p.SyncControls();
  EXPECT_TRUE(host.panels.GetCheck(110, 1044));
  EXPECT_FALSE(host.panels.GetCheck(110, 1043));
  EXPECT_FALSE(host.panels.GetCheck(110, 1045));
  EXPECT_TRUE(host.panels.GetCheck(110, 1046));
  EXPECT_TRUE(host.panels.GetCheck(110, 1048));

  // Turning the membrane off disables 1048 again; 1098 is not handled, so OnPanelCommand returns
  // false.
  ASSERT_TRUE(p.OnPanelCommand(D::kMembraneCheck));
  EXPECT_FALSE(host.panels.IsEnabled(110, 1048));
  EXPECT_FALSE(p.OnPanelCommand(1098));
}

TEST(Digestion, ParticleInfoByKind) {
  // The three enzyme kinds share one text, and the two starch kinds share another.
  const std::pair<int, const char*> cases[] = {
      {D::Top, "AMLYASE\ndigestion enzyme"},  {D::Arm, "AMLYASE\ndigestion enzyme"},
      {D::Site, "AMLYASE\ndigestion enzyme"}, {D::Sugar, "SUGAR\nmonomer molecule"},
      {D::Inner, "STARCH\npolymer chain"},    {D::End, "STARCH\npolymer chain"},
  };
  D p;
  // One particle is enough: its type is overwritten for each case before the key text is read.
  Place(p, {{0, 0.5, 0.5, D::kFree}});
  for (const auto& [kind, text] : cases) {
    p.Atom(0).type = kind;
    p.keyAtom = &p.Atom(0);
    EXPECT_EQ(p.GetParticleInfo(), text) << kind;
  }
}

TEST(Digestion, LongRunsKeepTheInvariants) {
  struct Case {
    int mix;
    bool membrane;
    bool open;
  };
  const Case cases[] = {
      {D::MixPolymers, false, false}, {D::MixBoth, true, true}, {D::MixMonomers, true, true}};
  for (const Case& c : cases) {
    SRand(12);
    D p;
    p.initialMix = c.mix;
    p.membraneOn = c.membrane;
    p.openEnded = c.open;
    p.Reset();
    // Temperature 120 at 100 sub-steps per step, for 300 steps, with the invariants checked after
    // each step.
    p.temperature = 120;
    p.speed = 100;
    for (int n = 0; n < 300; ++n) {
      p.Step();
      ASSERT_EQ(p.CheckInvariants(), "") << c.mix << " step " << n;
    }
    for (const auto& a : p.atoms) {
      EXPECT_TRUE(std::isfinite(a->x) && std::isfinite(a->y));
      // With the membrane on, every particle but sugar must stay left of 0.62.
      if (c.membrane && a->type != D::Sugar) {
        EXPECT_LT(a->x, 0.62) << c.mix;
      }
    }
  }
}

TEST(Digestion, RandomClicksStepsAndPicksKeepTheInvariants) {
  // Each seed drives both generators, so any failure can be rerun with the same seed.
  for (std::uint32_t seed : {1u, 2u, 3u}) {
    SRand(seed);
    D p;
    CAtomicHost host(p);
    p.Reset();
    CRand actions;  // apart from the simulation's generator
    actions.Seed(seed);
    // 1046 and 1048 appear twice among eight, so each is drawn twice as often as the others.
    const int controls[] = {1042, 1043, 1044, 1045, 1046, 1048, 1046, 1048};
    CScene scene(120);
    for (int n = 0; n < 300; ++n) {
      // Roll 0 sends a panel command, 1 picks, 2 renders, and 3 to 9, about seven actions in ten,
      // step.
      const int roll = actions.Next() % 10;
      if (roll == 0) {
        p.OnPanelCommand(controls[actions.Next() % 8]);
      } else if (roll == 1) {
        p.pickMode = PickKey;
        // Two Next() values, each divided by 32767.0, give the pick's coordinates.
        p.Pick(actions.Next() / 32767.0, actions.Next() / 32767.0);
      } else if (roll == 2) {
        scene.Render(p, actions.Next() % 2 == 0, actions.Next() % 2 == 0);
      } else {
        p.speed = 100;
        p.Step();
      }
      ASSERT_EQ(p.CheckInvariants(), "") << "seed " << seed << " action " << n;
      // A particle that left the scene is no longer the key.
      bool keyFound = p.keyAtom == nullptr;
      for (const auto& a : p.atoms) keyFound = keyFound || a.get() == p.keyAtom;
      ASSERT_TRUE(keyFound) << "seed " << seed << " action " << n;
    }
  }
}

TEST(Digestion, DrawsMembraneTiesAndParticlesInEveryMode) {
  for (bool spheres : {false, true}) {
    for (bool reverse : {false, true}) {
      D p;
      p.membraneOn = true;
      std::vector<CPlaced> parts = {{D::End, 0.2, 0.5, D::kChainStart},
                                    {D::Inner, 0.3, 0.5, 0},
                                    {D::Sugar, 0.2, 0.8, D::kFree}};
      AddEnzyme(parts, 0.4, 0.3);
      Place(p, parts);
      CScene scene(500);
      // The pen and brush selected before Render are kept so the test can check that Render
      // restores them.
      const CPen* pen = scene.dc.GetCurrentPen();
      const CBrush* brush = scene.dc.GetCurrentBrush();
      scene.Render(p, spheres, reverse);
      // COLORREF values: white when reversed, black otherwise.
      const COLORREF background = reverse ? 0xFFFFFF : 0x000000;
      EXPECT_EQ(scene.At(480, 480), background);
      // A membrane block: 25 pixels square at x 300, y 50 * i - 12.
      EXPECT_EQ(scene.At(310, 250), 0x808080u);
      EXPECT_EQ(scene.At(310, 240), 0x808080u);
      // x 326 lies just right of a block 25 pixels wide starting at 300.
      EXPECT_EQ(scene.At(326, 250), background);
      // The tie between the two chain particles, in the contrast pen.
      EXPECT_EQ(scene.At(125, 250), reverse ? 0x000000u : 0xFFFFFFu);
      // Flat mode fills discs with solid colours that can be matched exactly; shaded sphere images
      // are only checked against the background.
      if (!spheres) {
        EXPECT_EQ(scene.At(100, 400), 0x00FF00u);  // sugar: green
        EXPECT_EQ(scene.At(200, 150), 0x800080u);  // active site
        EXPECT_EQ(scene.At(200, 125), 0x808000u);  // top
      } else {
        EXPECT_NE(scene.At(100, 400), background);
        EXPECT_NE(scene.At(200, 150), background);
      }
      EXPECT_EQ(scene.dc.GetCurrentPen(), pen);
      EXPECT_EQ(scene.dc.GetCurrentBrush(), brush);
    }
  }
}

TEST(Digestion, ABoundSiteIsDrawnMagenta) {
  D p;
  Place(p, ChainAndEnzyme(0.40, 0.57));
  p.speed = 1;
  // One sub-step binds site 3, as in the clamping test.
  p.Step();
  ASSERT_EQ(p.link[3], 1);
  CScene scene(500);
  scene.Render(p, false, false);
  const CAtom& site = p.Atom(3);
  EXPECT_EQ(scene.At(simtest::Px(500, site.x), simtest::Px(500, site.y)), 0x800080u);
  scene.Render(p, true, false);
  // The bound image is the brighter magenta.
  const COLORREF centre = scene.At(simtest::Px(500, site.x), simtest::Px(500, site.y));
  // The low byte of a COLORREF is red; more than 0x80 there means brighter than the flat site
  // colour.
  EXPECT_GT(centre & 0xFF, 0x80u);
}

}  // namespace
