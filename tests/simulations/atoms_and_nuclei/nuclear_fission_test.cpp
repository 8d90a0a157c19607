// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/atoms_and_nuclei/nuclear_fission.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "atoms_and_nuclei/atomic_test_support.h"
#include "sim_test_support.h"

namespace {

using atomictest::CAtomicHost;
using atomictest::CTextScene;

constexpr double kPi = 3.141592653589793;

// A neutron at rest exactly on nucleus k: the next sub-step absorbs it.
void PutNeutronOn(CProg_Fission& f, int k) {
  CAtom& n = f.neutrons.Add(CProg_Fission::kFlying);
  n.x = f.Atom(k).x;
  n.y = f.Atom(k).y;
  n.vx = 0.0;
  n.vy = 0.0;
}

TEST(Fission, ResetSettlesALatticeOfThirtyFuelNuclei) {
  for (unsigned seed : {1u, 9u}) {
    SRand(seed);
    CProg_Fission f;
    f.speed = 0;
    f.temperature = 7;
    f.Reset();
    EXPECT_EQ(f.speed, 25);
    EXPECT_EQ(f.temperature, 50);
    ASSERT_EQ(f.AtomCount(), 30);
    EXPECT_EQ(f.neutrons.Count(), 0);
    double lowest = 1.0;
    for (int k = 0; k < 30; ++k) {
      const CAtom& a = f.Atom(k);
      EXPECT_EQ(a.type, CProg_Fission::kFuel);
      EXPECT_EQ(f.fissionTimer[static_cast<std::size_t>(k)], 0);
      // Inside the walls at 0.07 and 0.93 (give or take a turn at a wall), low in the box.
      EXPECT_GT(a.x, 0.06);
      EXPECT_LT(a.x, 0.94);
      EXPECT_LT(a.y, 0.94);
      lowest = std::min(lowest, a.y);
    }
    EXPECT_GT(lowest, 0.35);
    // Neighbours sit near the force's zero at 0.15, none pressed together.
    EXPECT_GT(std::sqrt(simtest::MinPairDistSq(f)), 0.13);

    // Settled: another hundred ticks hardly move it.
    std::vector<double> before;
    for (const auto& a : f.atoms) before.insert(before.end(), {a->x, a->y});
    for (int t = 0; t < 100; ++t) f.Step();
    for (int k = 0; k < 30; ++k) {
      EXPECT_NEAR(f.Atom(k).x, before[static_cast<std::size_t>(2 * k)], 0.01) << k;
      EXPECT_NEAR(f.Atom(k).y, before[static_cast<std::size_t>(2 * k + 1)], 0.01) << k;
    }
    EXPECT_EQ(f.CheckInvariants(), "");
  }
}

TEST(Fission, AbsorbedNeutronSplitsTheNucleusFiveHundredSubStepsLater) {
  SRand(4);
  CProg_Fission f;
  CAtomicHost host(f);
  f.Reset();
  f.speed = 1;
  const int k = 13;
  PutNeutronOn(f, k);
  f.Step();
  EXPECT_EQ(f.neutrons.Count(), 0);  // absorbed and gone
  EXPECT_EQ(f.fissionTimer[k], 499);
  for (int s = 0; s < 498; ++s) f.Step();
  EXPECT_EQ(f.fissionTimer[k], 1);
  EXPECT_EQ(f.AtomCount(), 30);
  EXPECT_EQ(f.Atom(k).type, CProg_Fission::kFuel);
  EXPECT_TRUE(host.sound.played.empty());

  f.Step();  // the 500th sub-step
  EXPECT_EQ(f.fissionTimer[k], 0);
  ASSERT_EQ(f.AtomCount(), 31);
  const CAtom& first = f.Atom(k);
  const CAtom& second = f.Atom(30);
  EXPECT_EQ(first.type, CProg_Fission::kProduct);
  EXPECT_EQ(second.type, CProg_Fission::kProduct);
  // The two products start 0.1 apart on either side of the split point, at one velocity.
  EXPECT_NEAR(std::hypot(first.x - second.x, first.y - second.y), 0.1, 1e-12);
  EXPECT_EQ(first.vx, second.vx);
  EXPECT_EQ(first.vy, second.vy);

  // Three neutrons from the split point, at 1e-4 per sub-step, 120 degrees apart.
  ASSERT_EQ(f.neutrons.Count(), 3);
  std::vector<double> angles;
  for (int n = 0; n < 3; ++n) {
    const CAtom& neutron = f.neutrons[n];
    EXPECT_NEAR(neutron.x, (first.x + second.x) / 2, 1e-12);
    EXPECT_NEAR(neutron.y, (first.y + second.y) / 2, 1e-12);
    EXPECT_NEAR(std::hypot(neutron.vx, neutron.vy), 1e-4, 1e-15);
    angles.push_back(std::atan2(neutron.vy, neutron.vx));
  }
  EXPECT_NEAR(std::remainder(angles[1] - angles[0], 2 * kPi), 2.094395, 1e-6);
  EXPECT_NEAR(std::remainder(angles[2] - angles[1], 2 * kPi), 2.094395, 1e-6);
  // The products fly off along the line through the first neutron's direction.
  EXPECT_NEAR(std::atan2(first.y - second.y, first.x - second.x), angles[0], 1e-9);
  EXPECT_EQ(host.sound.played, std::vector<std::string>{"wave_zap2"});
  EXPECT_EQ(f.GetParticleInfo(), "STABLE NUCLEUS\nfission product");  // no key: as a product
  f.keyAtom = f.atoms[0].get();
  EXPECT_EQ(f.GetParticleInfo(), "UNSTABLE NUCLEUS\nfission fuel");
  f.keyAtom = f.atoms[30].get();
  EXPECT_EQ(f.GetParticleInfo(), "STABLE NUCLEUS\nfission product");
  EXPECT_EQ(f.CheckInvariants(), "");
}

TEST(Fission, FragmentsStartATenthApartBesideAWallAndStayInTheBox) {
  // The floor row of the lattice rests on the wall at 0.93, and the outer columns stand near
  // the side walls. A nucleus splitting there sends a fragment beyond the wall, 0.05 from the
  // split point like the other one; the wall turns it round before it leaves the box.
  struct Case {
    const char* where;
    int nucleus;
  };
  const Case cases[] = {{"on the floor", 15},
                        {"in the bottom left corner", 0},
                        {"in the bottom right corner", 25},
                        {"at the right wall", 26}};
  for (const Case& c : cases) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
      SCOPED_TRACE(std::string(c.where) + ", seed " + std::to_string(seed));
      SRand(seed);
      CProg_Fission f;
      CAtomicHost host(f);
      f.Reset();
      f.speed = 1;
      PutNeutronOn(f, c.nucleus);
      for (int s = 0; s < 500; ++s) f.Step();
      ASSERT_EQ(f.AtomCount(), 31);
      const CAtom& first = f.Atom(c.nucleus);
      const CAtom& second = f.Atom(30);
      EXPECT_NEAR(std::hypot(first.x - second.x, first.y - second.y), 0.1, 1e-12);
      ASSERT_EQ(f.neutrons.Count(), 3);  // released at the split point, between the two
      EXPECT_NEAR(f.neutrons[0].x, (first.x + second.x) / 2, 1e-12);
      EXPECT_NEAR(f.neutrons[0].y, (first.y + second.y) / 2, 1e-12);

      f.speed = 100;
      f.temperature = 120;
      for (int t = 1; t <= 100; ++t) {
        f.Step();
        for (const CAtom* a : {&first, &second}) {
          ASSERT_TRUE(a->x > 0 && a->x < 1 && a->y > 0 && a->y < 1)
              << "a fragment at (" << a->x << ", " << a->y << ") after tick " << t;
        }
        ASSERT_EQ(f.CheckPlausibility(120), "") << "after tick " << t;
      }
    }
  }
}

TEST(Fission, StopFreezesTheCountdownButFireNeutronStillAddsOne) {
  SRand(4);
  CProg_Fission f;
  CAtomicHost host(f);
  f.Reset();
  f.speed = 1;
  PutNeutronOn(f, 5);
  f.Step();
  ASSERT_EQ(f.fissionTimer[5], 499);
  f.speed = 0;
  std::vector<double> before;
  for (const auto& a : f.atoms) before.insert(before.end(), {a->x, a->y, a->vx, a->vy});
  for (int t = 0; t < 1000; ++t) f.Step();
  EXPECT_EQ(f.fissionTimer[5], 499);
  std::vector<double> after;
  for (const auto& a : f.atoms) after.insert(after.end(), {a->x, a->y, a->vx, a->vy});
  EXPECT_EQ(after, before);

  ASSERT_TRUE(f.OnPanelCommand(CProg_Fission::kFireNeutron));
  EXPECT_EQ(host.sound.played, std::vector<std::string>{"wave_zap"});
  ASSERT_EQ(f.neutrons.Count(), 1);
  for (int t = 0; t < 10; ++t) f.Step();
  EXPECT_EQ(f.neutrons[0].x, 0.5);  // waits at the top
  EXPECT_EQ(f.neutrons[0].y, 0.0);
  EXPECT_EQ(f.neutrons[0].vy, 1e-4);
  EXPECT_LE(std::fabs(f.neutrons[0].vx), 1e-5);
}

TEST(Fission, ProductsAndTriggeredNucleiAreNeverTriggeredAgain) {
  SRand(6);
  CProg_Fission f;
  f.Reset();
  f.speed = 1;
  PutNeutronOn(f, 10);
  f.Step();
  ASSERT_EQ(f.fissionTimer[10], 499);

  // A second neutron on the triggered nucleus passes: the countdown is not restarted.
  PutNeutronOn(f, 10);
  f.Step();
  EXPECT_EQ(f.neutrons.Count(), 1);
  EXPECT_EQ(f.fissionTimer[10], 498);
  f.neutrons.Clear();

  for (int s = 0; s < 498; ++s) f.Step();
  ASSERT_EQ(f.Atom(10).type, CProg_Fission::kProduct);
  f.neutrons.Clear();

  // Neutrons on both products pass through them.
  f.speed = 0;
  for (const int k : {10, 30}) PutNeutronOn(f, k);
  f.speed = 1;
  f.Step();
  EXPECT_EQ(f.neutrons.Count(), 2);
  EXPECT_EQ(f.fissionTimer[10], 0);
  EXPECT_EQ(f.fissionTimer[30], 0);
  EXPECT_EQ(f.CheckInvariants(), "");
}

TEST(Fission, AMissedNeutronLeavesTheBox) {
  SRand(6);
  CProg_Fission f;
  f.Reset();
  CAtom& n = f.neutrons.Add(CProg_Fission::kFlying);
  n.x = 0.5;
  n.y = 0.2;
  n.vx = 0.0;
  n.vy = -1e-4;  // upwards, away from the lattice
  f.speed = 100;
  for (int t = 0; t < 19; ++t) f.Step();
  EXPECT_EQ(f.neutrons.Count(), 1);
  f.Step();
  f.Step();
  EXPECT_EQ(f.neutrons.Count(), 0);
}

TEST(Fission, AFiredNeutronStartsAChainReaction) {
  SRand(2);
  CProg_Fission f;
  CAtomicHost host(f);
  f.Reset();
  f.speed = 100;
  f.FireNeutron();
  int maxNeutrons = 0;
  bool busy = true;
  for (int t = 0; t < 800 && busy; ++t) {
    f.Step();
    maxNeutrons = std::max(maxNeutrons, f.neutrons.Count());
    if (t % 20 == 0) {
      ASSERT_EQ(f.CheckInvariants(), "") << t;
    }
    // Over once no neutron flies and no nucleus counts down.
    busy = f.neutrons.Count() > 0;
    for (int k = 0; k < f.AtomCount(); ++k) busy = busy || f.fissionTimer[k] > 0;
  }
  EXPECT_FALSE(busy);
  int products = 0;
  for (const auto& a : f.atoms) products += a->type == CProg_Fission::kProduct ? 1 : 0;
  EXPECT_GE(products, 10);  // several generations of splits
  EXPECT_LE(f.AtomCount(), 60);
  EXPECT_GE(maxNeutrons, 3);
  EXPECT_EQ(f.neutrons.Count(), 0);  // every neutron has been absorbed or has left
  const int splits = f.AtomCount() - 30;
  EXPECT_EQ(static_cast<int>(std::count(host.sound.played.begin(), host.sound.played.end(),
                                        std::string("wave_zap2"))),
            splits);
  EXPECT_EQ(f.CheckInvariants(), "");
}

TEST(Fission, FlatDrawingColoursNucleiByState) {
  SRand(3);
  CProg_Fission f;
  f.Reset();
  f.speed = 1;
  PutNeutronOn(f, 0);
  f.Step();  // nucleus 0 is triggered
  const int w = 700;
  CTextScene scene(w);
  scene.Render(f, false, false);
  const auto px = [&](const CAtom& a) { return std::pair{int(w * a.x), int(w * a.y)}; };
  const auto [x0, y0] = px(f.Atom(0));
  const auto [x1, y1] = px(f.Atom(1));
  EXPECT_EQ(scene.At(x0, y0), 0x00FF00u);  // triggered: green
  EXPECT_EQ(scene.At(x1, y1), 0x0000FFu);  // fuel: red
  // The yellow ring of radius w/14 around a fuel nucleus, above its centre.
  EXPECT_EQ(scene.At(x1, y1 - w / 14), 0x00FFFFu);

  // 3D: neutrons flicker between the blue and the light blue image.
  f.speed = 0;
  CAtom& n = f.neutrons.Add(CProg_Fission::kFlying);
  n.x = 0.5;
  n.y = 0.1;
  f.blinkCounter = 0;
  std::vector<COLORREF> centre;
  std::vector<int> counters;
  for (int frame = 0; frame < 11; ++frame) {
    scene.Render(f, true, false);
    centre.push_back(scene.At(350, 70));
    counters.push_back(f.blinkCounter);
  }
  const int r = f.neutronImageA.radius;
  EXPECT_EQ(r, w / 150 + 1);
  const COLORREF a = f.neutronImageA.image.At(r, r);
  const COLORREF b = f.neutronImageB.image.At(r, r);
  ASSERT_NE(a, b);
  EXPECT_EQ(counters, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0}));
  for (std::size_t i = 0; i < counters.size(); ++i) {
    EXPECT_EQ(centre[i], counters[i] < 5 ? a : b) << i;
  }

  // Flat neutrons are always blue.
  scene.Render(f, false, false);
  EXPECT_EQ(scene.At(350, 70), 0xFF0000u);
}

}  // namespace
