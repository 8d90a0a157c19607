// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/reactions/electrolysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "atoms_and_nuclei/atomic_test_support.h"
#include "framework/command_ids.h"
#include "sim_test_support.h"

namespace {

using E = CProg_Electrolysis;

using atomictest::CAtomicHost;
using simtest::CScene;
using simtest::CTestHost;
using simtest::Put;

// The two electrodes alone: a fresh scene whose solution has been taken away.
void ElectrodesOnly(E& e, bool metalLeft, bool metalRight) {
  e.metalLeft = metalLeft;
  e.metalRight = metalRight;
  e.ionConcentration = 0;
  e.Reset();
  while (e.AtomCount() > E::kElectrodeAtoms) e.RemoveAtom(E::kElectrodeAtoms);
  // Still, so that one sub-step tests contacts at exactly these places.
  for (auto& a : e.atoms) a->vx = a->vy = 0.0;
}

int CountKind(const E& e, int kind) {
  int n = 0;
  for (const auto& a : e.atoms) n += a->type == kind;
  return n;
}

TEST(Electrolysis, ResetBuildsTwoElectrodesAndTheSolution) {
  struct Case {
    bool left;
    bool right;
    int concentration;
  };
  const Case cases[] = {{false, false, 6}, {true, false, 0}, {false, true, 9}, {true, true, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left << c.right << c.concentration);
    SRand(5);
    E e;
    CTestHost host(e);
    e.metalLeft = c.left;
    e.metalRight = c.right;
    e.ionConcentration = c.concentration;
    e.speed = 25;
    e.temperature = 90;
    e.Reset();
    EXPECT_EQ(host.cursor.begun, 1);
    EXPECT_EQ(host.cursor.ended, 1);
    EXPECT_EQ(e.speed, 0);
    EXPECT_EQ(e.temperature, 50);
    EXPECT_EQ(e.transferStep, -1);
    EXPECT_EQ(e.anodeMetalCount, c.right ? 12 : 0);
    ASSERT_GT(e.AtomCount(), E::kElectrodeAtoms + 2 * c.concentration);
    EXPECT_LE(e.AtomCount(), E::kElectrodeAtoms + 70);

    // Created in pairs, left first; the inner column sits half a row lower.
    EXPECT_NEAR(e.Atom(0).x, 0.03, 1e-12);
    EXPECT_NEAR(e.Atom(1).x, 0.97, 1e-12);
    EXPECT_NEAR(e.Atom(14).y, 0.708, 1e-12);
    EXPECT_NEAR(e.Atom(16).x, 0.078, 1e-12);
    EXPECT_NEAR(e.Atom(17).x, 0.922, 1e-12);
    EXPECT_NEAR(e.Atom(31).y, 0.732, 1e-12);
    for (int i = 0; i < E::kElectrodeAtoms; ++i) {
      const bool metal = i >= E::kAnchors && (i % 2 == 1 ? c.right : c.left);
      EXPECT_EQ(e.Atom(i).type, metal ? E::Metal : E::Carbon) << i;
    }
    // Cations first, then as many anions, then water; ions kept farther apart.
    for (int n = 0; E::kElectrodeAtoms + n < e.AtomCount(); ++n) {
      const CAtom& a = e.Atom(E::kElectrodeAtoms + n);
      const int kind = n < c.concentration       ? E::Cation
                       : n < 2 * c.concentration ? E::Anion
                                                 : E::Water;
      EXPECT_EQ(a.type, kind) << n;
      EXPECT_GE(a.y, 0.35);
      EXPECT_LE(a.y, 0.97);
      for (int k = 0; k < E::kElectrodeAtoms + n; ++k) {
        const double dx = a.x - e.Atom(k).x;
        const double dy = a.y - e.Atom(k).y;
        EXPECT_GE(dx * dx + dy * dy, kind == E::Water ? 0.0025 : 0.0075) << n << " " << k;
      }
    }
    EXPECT_EQ(e.CheckInvariants(), "");
  }
}

TEST(Electrolysis, ACationAtTheCathodeDischargesAnAnionAtACarbonAnode) {
  struct Case {
    bool anionFirst;  // the anion earlier in the array than the cation
    bool transfers;
  };
  // A contact opens the chance only for contacts later in the same sweep.
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.anionFirst);
    E e;
    CAtomicHost host(e);
    ElectrodesOnly(e, false, false);
    CAtom* anion = nullptr;
    CAtom* cation = nullptr;
    if (c.anionFirst) anion = &Put(e, E::Anion, 0.872, 0.644);
    cation = &Put(e, E::Cation, 0.128, 0.556);
    if (!c.anionFirst) anion = &Put(e, E::Anion, 0.872, 0.644);
    e.speed = 1;
    e.Step();
    if (!c.transfers) {
      EXPECT_EQ(e.transferStep, -1);
      EXPECT_EQ(anion->type, E::Anion);
      EXPECT_TRUE(host.sound.played.empty());
      // The contact is still recorded for the next sub-step.
      EXPECT_EQ(e.depositingIon, cation);
      continue;
    }
    EXPECT_EQ(e.transferStep, 0);
    EXPECT_EQ(anion->type, E::Gas);
    EXPECT_EQ(e.donorParticle, anion);
    EXPECT_EQ(e.depositingIon, cation);
    ASSERT_NE(e.cathodeAtom, nullptr);
    EXPECT_EQ(e.cathodeAtom->type, E::Carbon);
    EXPECT_LT(e.cathodeAtom->x, 0.5);
    ASSERT_NE(e.anodeAtom, nullptr);
    EXPECT_EQ(e.anodeAtom->type, E::Carbon);
    EXPECT_GT(e.anodeAtom->x, 0.5);
    EXPECT_EQ(host.sound.played, std::vector<std::string>{"wave_elec"});
    EXPECT_EQ(e.CheckInvariants(), "");

    // No second transfer while one runs.
    CAtom& second = Put(e, E::Anion, 0.872, 0.512);
    e.Step();
    EXPECT_EQ(second.type, E::Anion);
    EXPECT_EQ(host.sound.played.size(), 1u);

    // The electron's run is advanced by drawing: not at Stop, 2 a frame at Normal; at the
    // end the cation becomes metal.
    CScene scene(200);
    e.speed = 0;
    scene.Render(e, true, false);
    EXPECT_EQ(e.transferStep, 0);
    e.speed = 25;
    for (int frame = 0; frame < 49; ++frame) e.Draw(scene.dc, scene.square);
    EXPECT_EQ(e.transferStep, 98);
    EXPECT_EQ(cation->type, E::Cation);
    e.Draw(scene.dc, scene.square);
    EXPECT_EQ(e.transferStep, -1);
    EXPECT_EQ(cation->type, E::Metal);
    EXPECT_EQ(e.CheckInvariants(), "");
  }
}

TEST(Electrolysis, AMetalAnodeDissolvesItsAtomFarthestFromTheTopRightCorner) {
  E e;
  CAtomicHost host(e);
  ElectrodesOnly(e, false, true);
  // An anion at the metal anode: it can give nothing while the anode can dissolve.
  CAtom& cation = Put(e, E::Cation, 0.128, 0.556);
  CAtom& anion = Put(e, E::Anion, 0.872, 0.644);
  e.speed = 1;
  e.Step();
  // Atom 31 (inner column, bottom row) dissolves; its nearest anode neighbour is 29, just
  // above it, nearer than the outer column's bottom atom 15.
  EXPECT_EQ(e.Atom(31).type, E::Cation);
  EXPECT_EQ(e.donorParticle, &e.Atom(31));
  EXPECT_EQ(e.anodeAtom, &e.Atom(29));
  EXPECT_EQ(e.depositingIon, &cation);
  EXPECT_EQ(e.anodeMetalCount, 11);
  EXPECT_EQ(e.transferStep, 0);
  EXPECT_EQ(anion.type, E::Anion);
  EXPECT_EQ(host.sound.played, std::vector<std::string>{"wave_elec"});
  EXPECT_EQ(e.CheckInvariants(), "");

  // With nothing left to dissolve, an anion gives its electron only to carbon: here it
  // touches only metal atoms 27, 29 and 31's place, so nothing happens.
  E f;
  ElectrodesOnly(f, false, true);
  f.anodeMetalCount = 0;
  Put(f, E::Cation, 0.128, 0.556);
  CAtom& blocked = Put(f, E::Anion, 0.872, 0.644);
  f.speed = 1;
  f.Step();
  EXPECT_EQ(f.transferStep, -1);
  EXPECT_EQ(blocked.type, E::Anion);
}

TEST(Electrolysis, IonsDriftToTheirElectrodesWithinSoftBounds) {
  struct Case {
    int kind;
    double x;
    double y;
    double ax;
    double ay;
  };
  const double sink = 2.5e-7;
  const Case cases[] = {
      {E::Cation, 0.5, 0.5, -2.5e-7, sink * 0.25},
      {E::Anion, 0.5, 0.5, 2.5e-7, sink * 0.25},
      {E::Water, 0.5, 0.5, 0.0, sink * 0.25},
      {E::Gas, 0.5, 0.5, 0.0, -1e-7},
      {E::Cation, 0.5, 0.9, -2.5e-7, sink * 0.01 - 0.1 * 1e-5},
      {E::Anion, 0.95, 0.25, 2.5e-7 - 0.05 * 1e-5, sink * 0.5625},
      {E::Cation, 0.3, 0.25, -2.5e-7, sink * 0.5625},
  };
  for (const Case& c : cases) {
    E e;
    ElectrodesOnly(e, false, false);
    CAtom& a = Put(e, c.kind, c.x, c.y);
    e.speed = 1;
    e.Step();
    EXPECT_NEAR(a.ax, c.ax, 1e-20) << c.kind << " " << c.x << " " << c.y;
    EXPECT_NEAR(a.ay, c.ay, 1e-20) << c.kind << " " << c.x << " " << c.y;
  }
  // The edge of the band near the cathode pushes a cation back.
  E e;
  ElectrodesOnly(e, false, false);
  CAtom& a = Put(e, E::Cation, 0.3, 0.2);
  a.x = 0.06;
  a.y = 0.2;
  e.speed = 1;
  e.Step();
  EXPECT_NEAR(a.ax, -2.5e-7 + 0.04 * 1e-5, 1e-20);
}

TEST(Electrolysis, GasAtomsRiseOutOfTheTopAndAreRemoved) {
  E e;
  ElectrodesOnly(e, false, false);
  CAtom& leaving = Put(e, E::Gas, 0.5, -0.0999);
  leaving.vy = -0.001;
  CAtom& rising = Put(e, E::Gas, 0.6, 0.01);
  rising.vy = -0.001;
  CAtom& water = Put(e, E::Water, 0.7, 0.01);
  water.vy = -0.001;
  // The leaving atom is the key and the donor of a running transfer.
  e.keyAtom = &leaving;
  e.labelled.push_back(&water);
  e.transferStep = 4;
  e.donorParticle = &leaving;
  e.anodeAtom = &e.Atom(1);
  e.cathodeAtom = &e.Atom(0);
  e.depositingIon = &Put(e, E::Cation, 0.3, 0.6);
  e.speed = 1;
  e.Step();
  ASSERT_EQ(e.AtomCount(), E::kElectrodeAtoms + 3);
  EXPECT_EQ(&e.Atom(E::kElectrodeAtoms), &rising);
  EXPECT_EQ(e.keyAtom, nullptr);
  EXPECT_EQ(e.donorParticle, nullptr);
  EXPECT_LT(rising.vy, 0.0);  // not turned back at the top
  EXPECT_GT(water.vy, 0.0);   // water is
  // The particle after the removed one was still moved in that sub-step.
  EXPECT_LT(rising.y, 0.01);
  EXPECT_EQ(e.CheckInvariants(), "");
  CScene scene(200);
  scene.Render(e, false, false);  // draws the rest of the run without the donor
  EXPECT_EQ(e.CheckInvariants(), "");
}

TEST(Electrolysis, PanelButtonsSetOptionsResetAndSync) {
  struct Case {
    int control;
    bool left;
    bool right;
    int concentration;
  };
  const Case cases[] = {
      {1034, true, false, 6},  {1041, false, true, 6},  {1013, false, false, 0},
      {1014, false, false, 3}, {1015, false, false, 6}, {1016, false, false, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    E e;
    CTestHost host(e);
    e.Reset();
    e.speed = 25;
    EXPECT_TRUE(e.OnPanelCommand(c.control));
    EXPECT_EQ(e.metalLeft, c.left);
    EXPECT_EQ(e.metalRight, c.right);
    EXPECT_EQ(e.ionConcentration, c.concentration);
    EXPECT_EQ(host.cursor.begun, 2);  // reset
    EXPECT_EQ(e.speed, 0);
    EXPECT_EQ(CountKind(e, E::Cation), c.concentration);
    e.SyncControls();
    EXPECT_EQ(host.panels.GetCheck(E::kPanel, 1034), c.left);
    EXPECT_EQ(host.panels.GetCheck(E::kPanel, 1041), c.right);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(host.panels.GetCheck(E::kPanel, 1013 + i), 3 * i == c.concentration);
    }
  }
  E e;
  e.Reset();
  EXPECT_TRUE(e.OnPanelCommand(1034));
  EXPECT_TRUE(e.OnPanelCommand(1034));
  EXPECT_FALSE(e.metalLeft);
  EXPECT_FALSE(e.OnPanelCommand(1075));
}

TEST(Electrolysis, CaptionsFollowKindAndSide) {
  struct Case {
    int kind;
    double x;
    const char* text;
  };
  const Case cases[] = {
      {E::Water, 0.5, "WATER MOLECULE\nelectrolytic solvent"},
      {E::Cation, 0.5, "CATION\nmetal ion"},
      {E::Anion, 0.5, "ANION\nnon-metal ion"},
      {E::Carbon, 0.03, "CARBON ATOM\ncathode - graphite electrode"},
      {E::Carbon, 0.5, "CARBON ATOM\nanode - graphite electrode"},
      {E::Metal, 0.03, "METAL ATOM\nmetallic solid"},
      {E::Gas, 0.5, "NON-METAL ATOM\ngas molecule"},
      {9, 0.5, "NON-METAL ATOM\ngas molecule"},
  };
  for (const Case& c : cases) {
    E e;
    CAtom& a = Put(e, c.kind, c.x, 0.5);
    e.keyAtom = &a;
    EXPECT_EQ(e.GetParticleInfo(), c.text);
  }
}

TEST(Electrolysis, DrawsCircuitElectronAndParticlesInEveryMode) {
  const int w = 600;
  for (const bool spheres : {false, true}) {
    for (const bool reverse : {false, true}) {
      SCOPED_TRACE(testing::Message() << spheres << reverse);
      SRand(3);
      E e;
      e.Reset();
      e.transferStep = 30;  // the electron is on the top wire
      e.cathodeAtom = &e.Atom(0);
      e.depositingIon = &e.Atom(E::kElectrodeAtoms);
      e.anodeAtom = &e.Atom(1);
      e.donorParticle = &e.Atom(E::kElectrodeAtoms + 7);
      CScene scene(w);
      scene.Render(e, spheres, reverse);
      const COLORREF ground = reverse ? 0xFFFFFFu : 0x000000u;
      const COLORREF ink = reverse ? 0x000000u : 0xFFFFFFu;
      EXPECT_EQ(scene.At(300, 580), ground);
      EXPECT_EQ(scene.At(w / 40, w / 4), ink);                    // left wire
      EXPECT_EQ(scene.At(20 * w / 40 + 1, 3 * w / 40 + 5), ink);  // thick plate, 3 wide
      EXPECT_EQ(scene.At(21 * w / 40, w / 20 + 2), ink);          // thin plate
      // Stop: the dot stays at 30, a third of the way along the top wire from the right.
      const int dotX = 39 * w / 40 + (10 * -w * 38 / 60) / 40;
      EXPECT_EQ(scene.At(dotX, w / 10 + 2), 0x00FFFFu);
      EXPECT_EQ(e.transferStep, 30);
      // A water molecule in its colour (flat) or shaded (spheres).
      const CAtom& water = e.Atom(e.AtomCount() - 1);
      ASSERT_EQ(water.type, E::Water);
      const COLORREF centre = scene.At(simtest::Px(w, water.x), simtest::Px(w, water.y));
      if (spheres) {
        EXPECT_NE(centre, ground);
      } else {
        EXPECT_EQ(centre, 0xFFC0C0u);
      }
      // The first cation in flat mode carries a plus in the pen's colour.
      if (!spheres) {
        const CAtom& cation = e.Atom(E::kElectrodeAtoms);
        ASSERT_EQ(cation.type, E::Cation);
        EXPECT_EQ(scene.At(simtest::Px(w, cation.x), simtest::Px(w, cation.y) - 2), ink);
      }
      EXPECT_EQ(e.images[E::Cation].radius, w / 50 + 1);
    }
  }
}

TEST(Electrolysis, RunningKeepsInvariantsAndMetalDissolvesThenGasForms) {
  SRand(11);
  E e;
  CAtomicHost host(e);
  e.metalRight = true;
  e.ionConcentration = 9;
  e.Reset();
  e.speed = 100;
  CScene scene(300);
  scene.Render(e, true, false);
  const int start = e.AtomCount();
  int transfers = 0;
  for (int tick = 0; tick < 3000 && CountKind(e, E::Gas) + (start - e.AtomCount()) == 0; ++tick) {
    const int before = e.transferStep;
    e.Step();
    if (before == -1 && e.transferStep == 0) ++transfers;
    e.Draw(scene.dc, scene.square);
    ASSERT_EQ(e.CheckInvariants(), "") << tick;
    for (const auto& a : e.atoms) ASSERT_TRUE(std::isfinite(a->x) && std::isfinite(a->y));
  }
  // The anode dissolved all twelve of its metal atoms before any anion could discharge.
  EXPECT_EQ(e.anodeMetalCount, 0);
  EXPECT_GE(transfers, 13);
  EXPECT_EQ(host.sound.played.size(), static_cast<std::size_t>(transfers));
}

TEST(Electrolysis, NoIonsNoTransfer) {
  SRand(4);
  E e;
  e.ionConcentration = 0;
  e.Reset();
  EXPECT_EQ(e.AtomCount(), E::kElectrodeAtoms + 70);
  e.speed = 100;
  for (int tick = 0; tick < 200; ++tick) e.Step();
  EXPECT_EQ(e.transferStep, -1);
  EXPECT_EQ(CountKind(e, E::Water), 70);
}

TEST(Electrolysis, ElectrodeAtomsPressedTogetherPartWithoutFlyingOff) {
  for (const double gap : {0.0, 0.005, 0.02}) {
    E e;
    ElectrodesOnly(e, true, true);
    CAtom& a = e.Atom(31);
    a.x = e.Atom(29).x + gap;
    a.y = e.Atom(29).y;
    e.speed = 100;
    for (int tick = 0; tick < 20; ++tick) e.Step();
    for (const auto& p : e.atoms) {
      EXPECT_GT(p->x, 0.0) << gap;
      EXPECT_LT(p->x, 1.0) << gap;
      EXPECT_GT(p->y, 0.0) << gap;
      EXPECT_LT(p->y, 1.0) << gap;
    }
  }
}

// A fresh solution may start closer than its particles' size. A Fast tick thermostats as often
// as Normal ticks do, so it is exactly four Normal ticks and cannot heat up until the
// electrodes shatter; and once running the electrode atoms stay near their places.
TEST(Electrolysis, AFastTickIsFourNormalTicksAndKeepsTheElectrodesWhole) {
  for (const std::uint32_t seed : {5u, 11u}) {
    SCOPED_TRACE(seed);
    E fast;
    E normal;
    CTestHost fastHost(fast);
    CTestHost normalHost(normal);
    for (E* e : {&fast, &normal}) {
      SRand(seed);
      e->metalLeft = true;
      e->Reset();
      e->temperature = 1;
    }
    fast.speed = 100;
    normal.speed = 25;
    fast.Step();
    for (int tick = 0; tick < 4; ++tick) normal.Step();
    ASSERT_EQ(fast.AtomCount(), normal.AtomCount());
    for (int i = 0; i < fast.AtomCount(); ++i) {
      EXPECT_EQ(fast.Atom(i).x, normal.Atom(i).x) << i;
      EXPECT_EQ(fast.Atom(i).vy, normal.Atom(i).vy) << i;
    }
    for (int tick = 0; tick < 100; ++tick) {
      fast.Step();
      ASSERT_EQ(fast.CheckPlausibility(fast.temperature), "") << "tick " << tick;
    }
  }
}

// The bounds a class sees: a shifted electrode atom, one torn off its electrode, one flung out
// of the box or a fast particle is reported; a gas atom rising out of the top is not.
TEST(Electrolysis, PlausibilityNamesWhatAPupilWouldSeeWrong) {
  struct Case {
    const char* name;
    int index;
    double dx;
    double y;  // < 0: kept
    double v;
    bool plausible;
  };
  const Case cases[] = {
      {"at rest", 20, 0.0, -1, 0.0, true},
      {"electrode atom shifted", 20, 0.2, -1, 0.0, false},
      // Less than the place's slack below its place, but out of reach of every bond: a piece
      // torn off the electrode.
      {"electrode atom torn off", 30, 0.0, 0.812, 0.0, false},
      {"solution particle fast", 40, 0.0, -1, 0.003, false},
      {"solution particle out of the box", 40, 0.0, 1.2, 0.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SRand(3);
    E e;
    CTestHost host(e);
    e.Reset();
    CAtom& a = e.Atom(c.index);
    a.x += c.dx;
    if (c.y >= 0) a.y = c.y;
    a.vx = c.v;
    EXPECT_EQ(e.CheckPlausibility(50).empty(), c.plausible) << e.CheckPlausibility(50);
  }
  // A whole electrode moved off its places: a hot one bends that far as one piece and keeps
  // its bonds, but not three spacings.
  for (const auto& [dx, plausible] : {std::pair{0.1, true}, std::pair{0.17, false}}) {
    SRand(3);
    E e;
    CTestHost host(e);
    e.Reset();
    for (int i = 0; i < E::kElectrodeAtoms; i += 2) e.Atom(i).x += dx;
    const std::string broken = e.CheckPlausibility(50);
    EXPECT_EQ(broken.empty(), plausible) << dx << ": " << broken;
    if (!plausible) {
      EXPECT_NE(broken.find("has left its place"), std::string::npos) << broken;
    }
  }
  E e;
  CTestHost host(e);
  e.Reset();
  CAtom& gas = Put(e, E::Gas, 0.5, -0.05);
  gas.vy = -0.0001;
  EXPECT_EQ(e.CheckPlausibility(50), "");
  gas.y = -0.3;
  EXPECT_NE(e.CheckPlausibility(50), "");
  gas.y = -0.05;
  // A deposit that sank lies loose on the floor, anywhere along it; in the solution it may have
  // been knocked to the middle of the cell before its electron arrived, but never onto the
  // anode.
  struct Deposit {
    double x;
    double y;
    bool plausible;
  };
  CAtom& deposit = Put(e, E::Metal, 0.2, 0.6);
  for (const Deposit d :
       {Deposit{0.2, 0.6, true}, Deposit{0.45, 0.97, true}, Deposit{0.7, 0.97, true},
        Deposit{0.55, 0.6, true}, Deposit{0.9, 0.6, false}}) {
    deposit.x = d.x;
    deposit.y = d.y;
    EXPECT_EQ(e.CheckPlausibility(50).empty(), d.plausible)
        << d.x << "," << d.y << ": " << e.CheckPlausibility(50);
  }
}

TEST(Electrolysis, RandomClicksStepsAndFramesKeepTheInvariants) {
  for (const std::uint32_t seed : {1u, 2u, 3u}) {
    SRand(seed);
    E p;
    CAtomicHost host(p);
    p.Reset();
    EXPECT_EQ(simtest::RandomActionsKeepInvariants(p, seed, {1034, 1041, 1013, 1014, 1015, 1016}),
              "")
        << "seed " << seed;
  }
}

}  // namespace
