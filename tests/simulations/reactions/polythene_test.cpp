// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/reactions/polythene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "atoms_and_nuclei/atomic_test_support.h"
#include "sim_test_support.h"

namespace {

using atomictest::CAtomicHost;
using simtest::CScene;

// A program holding only the ethenes whose first carbons are given, molecule ids 0, 1, ...
void PlaceEthenes(CProg_Poly& p, const std::vector<std::pair<double, double>>& at) {
  p.Reset();
  p.ClearAtoms();
  for (std::size_t i = 0; i < at.size(); ++i) {
    p.AddEthene(at[i].first, at[i].second, static_cast<int>(i));
  }
  for (auto& a : p.atoms) {
    a->vx = 0.0;
    a->vy = 0.0;
  }
}

std::map<int, int> MoleculeSizes(const CProg_Poly& p) {
  std::map<int, int> sizes;
  for (int i = 0; i < p.AtomCount(); ++i) ++sizes[p.moleculeId[static_cast<std::size_t>(i)]];
  return sizes;
}

TEST(Poly, ResetBuildsNineEthenesOnAGridAndKeepsTheTemperature) {
  SRand(1);
  CProg_Poly p;
  EXPECT_EQ(p.temperature, 50);
  p.temperature = 77;
  p.speed = 25;
  p.flashFrames = 3;
  p.Reset();
  EXPECT_EQ(p.temperature, 77);
  EXPECT_EQ(p.speed, 0);
  EXPECT_EQ(p.flashFrames, 0);
  ASSERT_EQ(p.AtomCount(), 54);
  const double l = 0.03;
  const double d = 0.71 * l;
  for (int m = 0; m < 9; ++m) {
    const double x = 0.15 + 0.27 * (m % 3);
    const double y = 0.15 + 0.27 * (m / 3);
    const int c1 = 6 * m;
    struct Expected {
      int kind;
      double x;
      double y;
      int link;
    };
    const Expected e[6] = {
        {1, x, y, -1},
        {1, x + l, y, c1},
        {0, x - d, y + d, c1},
        {0, x - d, y - d, c1},
        {0, x + l + d, y + d, c1 + 1},
        {0, x + l + d, y - d, c1 + 1},
    };
    for (int k = 0; k < 6; ++k) {
      const CAtom& a = p.Atom(c1 + k);
      const auto u = static_cast<std::size_t>(c1 + k);
      EXPECT_EQ(a.type, e[k].kind);
      EXPECT_DOUBLE_EQ(a.x, e[k].x);
      EXPECT_DOUBLE_EQ(a.y, e[k].y);
      EXPECT_EQ(p.link[u], e[k].link);
      EXPECT_EQ(p.moleculeId[u], m);
      EXPECT_LE(std::fabs(a.vx), 0.00005);
    }
  }
  for (int g = 0; g < 10; ++g) EXPECT_EQ(p.groupCount[static_cast<std::size_t>(g)], 6);
  EXPECT_EQ(p.CheckInvariants(), "");
}

TEST(Poly, JoinRuleJoinsOnlyAHeadToATail) {
  struct Case {
    const char* name;
    std::vector<std::pair<double, double>> at;
    bool joins;
  };
  const Case cases[] = {
      // B's head carbon 0.05 right of A's tail carbon.
      {"head meets tail", {{0.30, 0.5}, {0.38, 0.5}}, true},
      // B straight below A: heads 0.07 apart and tails 0.07 apart, the crossed pairs too far.
      {"heads and tails side by side", {{0.30, 0.5}, {0.30, 0.57}}, false},
      {"too far", {{0.30, 0.5}, {0.405, 0.5}}, false},
      // One molecule's own head and tail are 0.03 apart.
      {"one molecule", {{0.30, 0.5}}, false},
  };
  for (const Case& c : cases) {
    CProg_Poly p;
    CAtomicHost host(p);
    PlaceEthenes(p, c.at);
    p.speed = 1;
    p.Step();
    EXPECT_EQ(p.CheckInvariants(), "") << c.name;
    if (!c.joins) {
      EXPECT_EQ(MoleculeSizes(p).size(), c.at.size()) << c.name;
      EXPECT_EQ(p.flashFrames, 0) << c.name;
      EXPECT_TRUE(host.sound.played.empty()) << c.name;
      continue;
    }
    // Pair (6, 1): B's head now links to A's tail; all twelve take B's id.
    EXPECT_EQ(p.link[6], 1) << c.name;
    EXPECT_EQ(MoleculeSizes(p), (std::map<int, int>{{1, 12}})) << c.name;
    EXPECT_EQ(p.groupCount[0], 0) << c.name;
    EXPECT_EQ(p.groupCount[1], 12) << c.name;
    EXPECT_EQ(p.flashFrames, 5) << c.name;
    EXPECT_EQ(host.sound.played, std::vector<std::string>{"wave_pop"}) << c.name;
    EXPECT_NEAR(p.flashX, 0.355, 1e-3) << c.name;
    EXPECT_NEAR(p.flashY, 0.5, 1e-3) << c.name;
  }
}

TEST(Poly, APolymerGrowsOnlyAtItsEnds) {
  // A + B joined as in the case above; C's head sits by the polymer's inner carbons, D's
  // head by its tail end (B's second carbon).
  CProg_Poly p;
  PlaceEthenes(p, {{0.30, 0.5}, {0.38, 0.5}, {0.35, 0.56}, {0.46, 0.5}});
  p.link[6] = 1;
  for (int i = 6; i < 12; ++i) p.moleculeId[static_cast<std::size_t>(i)] = 0;
  p.speed = 1;
  p.Step();
  EXPECT_EQ(p.CheckInvariants(), "");
  // C (ids 12..17) stays alone; D's head (18) links to B's second carbon (7).
  EXPECT_EQ(p.link[12], -1);
  EXPECT_EQ(p.link[18], 7);
  const std::map<int, int> sizes = MoleculeSizes(p);
  EXPECT_EQ(sizes.at(2), 6);
  EXPECT_EQ(sizes.at(3), 18);
}

TEST(Poly, ThermostatScalesEachMoleculesTranslationByItsSize) {
  // Molecules far apart feel only their own forces, which keep each one's mean velocity. The
  // pass then gives molecule g the mean velocity V_g * c / n_g, with one c for all.
  SRand(8);
  CProg_Poly p;
  PlaceEthenes(p, {{0.2, 0.2}, {0.7, 0.2}, {0.2, 0.7}, {0.53, 0.7}, {0.61, 0.7}});
  p.link[24] = 19;  // join the last two into a polymer of twelve, id 3
  for (int i = 24; i < 30; ++i) p.moleculeId[static_cast<std::size_t>(i)] = 3;
  const double vel[4][2] = {{2e-4, 1e-4}, {-3e-4, 0.0}, {1e-4, -1e-4}, {0.0, 2e-4}};
  std::map<int, std::pair<double, double>> meanBefore;
  for (int i = 0; i < p.AtomCount(); ++i) {
    const int g = p.moleculeId[static_cast<std::size_t>(i)];
    // Each molecule moves as a whole plus some internal motion that sums to zero.
    const double wiggle = (i % 2 == 0 ? 1 : -1) * 4e-5;
    p.Atom(i).vx = vel[g][0] + wiggle;
    p.Atom(i).vy = vel[g][1] - wiggle;
  }
  double translation = 0.0;
  const int sizes[4] = {6, 6, 6, 12};
  for (int g = 0; g < 4; ++g) {
    translation += sizes[g] * (vel[g][0] * vel[g][0] + vel[g][1] * vel[g][1]);
  }
  const double c = p.temperature * 5e-8 / translation;
  p.speed = 1;
  p.Step();
  std::map<int, std::pair<double, double>> meanAfter;
  for (int i = 0; i < p.AtomCount(); ++i) {
    auto& m = meanAfter[p.moleculeId[static_cast<std::size_t>(i)]];
    m.first += p.Atom(i).vx;
    m.second += p.Atom(i).vy;
  }
  for (int g = 0; g < 4; ++g) {
    const double n = sizes[g];
    EXPECT_NEAR(meanAfter[g].first / n, vel[g][0] * c / n,
                1e-3 * std::fabs(vel[g][0] * c / n) + 1e-15)
        << g;
    EXPECT_NEAR(meanAfter[g].second / n, vel[g][1] * c / n,
                1e-3 * std::fabs(vel[g][1] * c / n) + 1e-15)
        << g;
    EXPECT_EQ(p.groupCount[static_cast<std::size_t>(g)], sizes[g]);
  }
  EXPECT_EQ(p.groupCount[4], 0);
}

TEST(Poly, ThermostatPassNeverThrowsAStillMoleculeAcrossTheBox) {
  // Molecules nearly at rest, inside and as a whole: the unlimited ratios would multiply
  // their speeds many times over; no molecule may move, nor any atom swing about its
  // molecule, faster than the whole target.
  SRand(8);
  CProg_Poly p;
  PlaceEthenes(p, {{0.2, 0.2}, {0.7, 0.2}, {0.2, 0.7}, {0.7, 0.7}});
  for (int i = 0; i < p.AtomCount(); ++i) {
    p.Atom(i).vx = (i % 2 == 0 ? 1 : -1) * 1e-7 + 1e-7;
    p.Atom(i).vy = 1e-7;
  }
  p.temperature = 120;
  p.speed = 1;
  p.Step();
  std::map<int, std::pair<double, double>> mean;
  std::map<int, int> size;
  for (int i = 0; i < p.AtomCount(); ++i) {
    const int g = p.moleculeId[static_cast<std::size_t>(i)];
    mean[g].first += p.Atom(i).vx;
    mean[g].second += p.Atom(i).vy;
    ++size[g];
  }
  for (int i = 0; i < p.AtomCount(); ++i) {
    const int g = p.moleculeId[static_cast<std::size_t>(i)];
    const double mx = mean[g].first / size[g];
    const double my = mean[g].second / size[g];
    EXPECT_LE(size[g] * (mx * mx + my * my), 120 * 5e-8 * (1 + 1e-9)) << i;
    const double ux = p.Atom(i).vx - mx;
    const double uy = p.Atom(i).vy - my;
    EXPECT_LE(ux * ux + uy * uy, 120 * 1e-9 * (1 + 1e-6)) << i;
  }
}
TEST(Poly, StopChangesNothing) {
  CProg_Poly p;
  p.Reset();
  std::vector<double> before;
  for (const auto& a : p.atoms) before.insert(before.end(), {a->x, a->y, a->vx, a->vy});
  for (int n = 0; n < 3; ++n) p.Step();
  std::vector<double> after;
  for (const auto& a : p.atoms) after.insert(after.end(), {a->x, a->y, a->vx, a->vy});
  EXPECT_EQ(after, before);
}

TEST(Poly, LongRunJoinsMoleculesAndKeepsTheInvariants) {
  SRand(4);
  CProg_Poly p;
  p.Reset();
  p.temperature = 120;
  p.speed = 100;
  for (int n = 0; n < 400; ++n) {
    p.Step();
    ASSERT_EQ(p.CheckInvariants(), "") << "step " << n;
  }
  const std::map<int, int> sizes = MoleculeSizes(p);
  EXPECT_LT(sizes.size(), 9u);
  for (const auto& [id, size] : sizes) EXPECT_EQ(size % 6, 0) << id;
  for (const auto& a : p.atoms) {
    EXPECT_TRUE(std::isfinite(a->x) && std::isfinite(a->y));
    EXPECT_TRUE(a->x > -0.1 && a->x < 1.1 && a->y > -0.1 && a->y < 1.1);
  }
}

// The drawing shows a double bond while a molecule has six atoms: a join between two
// thermostat passes must update the sizes at once, not at the next pass.
TEST(Poly, DrawnMoleculeSizesFollowEveryJoinAtOnce) {
  SRand(4);
  CProg_Poly p;
  p.Reset();
  p.temperature = 120;
  p.speed = 3;  // thermostat passes only at the first of the three sub-steps
  std::size_t molecules = MoleculeSizes(p).size();
  int joins = 0;
  for (int n = 0; n < 4000 && joins < 4; ++n) {
    p.Step();
    const std::map<int, int> sizes = MoleculeSizes(p);
    if (sizes.size() < molecules) ++joins;
    molecules = sizes.size();
    for (int g = 0; g < CProg_Poly::kUsedSlots; ++g) {
      const auto found = sizes.find(g);
      ASSERT_EQ(p.groupCount[static_cast<std::size_t>(g)], found == sizes.end() ? 0 : found->second)
          << "molecule " << g << ", step " << n;
    }
  }
  EXPECT_GE(joins, 4);
}

TEST(Poly, ParticleInfoTellsMonomerFromPolymer) {
  CProg_Poly p;
  PlaceEthenes(p, {{0.30, 0.5}, {0.38, 0.5}, {0.7, 0.7}});
  p.link[6] = 1;
  for (int i = 0; i < 6; ++i) p.moleculeId[static_cast<std::size_t>(i)] = 1;
  struct Case {
    int index;
    const char* text;
  };
  const Case cases[] = {
      {12, "CARBON ATOM\nethene molecule - monomer"},
      {14, "HYDROGEN ATOM\nethene molecule - monomer"},
      {1, "CARBON ATOM\npolythene molecule - polymer"},
      {9, "HYDROGEN ATOM\npolythene molecule - polymer"},
  };
  for (const Case& c : cases) {
    p.keyAtom = &p.Atom(c.index);
    EXPECT_EQ(p.GetParticleInfo(), c.text) << c.index;
  }
}

TEST(Poly, DrawsADoubleBondOnlyInAMonomer) {
  // Carbons at pixels 240 and 263 of row 400 (0.3 + 0.03 falls just short of 0.33); flat
  // radius 11, so column 251 lies between the two discs.
  for (bool spheres : {false, true}) {
    for (bool reverse : {false, true}) {
      CProg_Poly p;
      PlaceEthenes(p, {{0.30, 0.5}});
      CScene scene(800);
      const CPen* pen = scene.dc.GetCurrentPen();
      const CBrush* brush = scene.dc.GetCurrentBrush();
      scene.Render(p, spheres, reverse);
      const COLORREF background = reverse ? 0xFFFFFF : 0x000000;
      const COLORREF line = reverse ? 0x000000 : 0xFFFFFF;
      // Offsets of a quarter of the bond, (0.0299... * 800) / 4, truncated to 5 pixels.
      EXPECT_EQ(scene.At(251, 395), line);
      EXPECT_EQ(scene.At(251, 405), line);
      // The spheres, a pixel larger, meet on the bond's own row.
      if (!spheres) {
        EXPECT_EQ(scene.At(251, 400), background);
      }
      EXPECT_EQ(scene.At(5, 5), background);
      if (spheres) {
        EXPECT_NE(scene.At(240, 400), background);
      } else {
        EXPECT_EQ(scene.At(240, 400), 0x000000u);            // carbon: black disc
        EXPECT_EQ(scene.At(240 - 17, 400 - 17), 0xFFFFFFu);  // hydrogen: white disc
      }
      // Once the molecule counts more than six particles, the bond is single.
      p.groupCount[0] = 12;
      p.Draw(scene.dc, scene.square);
      if (!spheres) {
        EXPECT_EQ(scene.At(251, 400), line);
      }
      EXPECT_EQ(scene.At(251, 395), background);
      EXPECT_EQ(scene.dc.GetCurrentPen(), pen);
      EXPECT_EQ(scene.dc.GetCurrentBrush(), brush);
    }
  }
}

TEST(Poly, FlashIsATenthOfTheSceneForFiveFrames) {
  CProg_Poly p;
  PlaceEthenes(p, {});
  p.flashFrames = 5;
  p.flashX = 0.5;
  p.flashY = 0.5;
  CScene scene(400);
  for (int frame = 0; frame < 6; ++frame) {
    scene.Render(p, true, false);
    const COLORREF expected = frame < 5 ? 0x0080FF : 0x000000;
    EXPECT_EQ(scene.At(200 + 38, 200), expected) << frame;
    EXPECT_EQ(scene.At(200 + 42, 200), 0x000000u) << frame;
  }
}

}  // namespace
