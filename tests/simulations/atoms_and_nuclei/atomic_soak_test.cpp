// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Random sequences of panel clicks, speed changes, ticks and frames on each atomic
// simulation; the program's own invariants must hold throughout.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "atoms_and_nuclei/atomic_test_support.h"
#include "simulations/atoms_and_nuclei/electron_structure.h"
#include "simulations/atoms_and_nuclei/nuclear_fission.h"
#include "simulations/atoms_and_nuclei/radioactive_decay.h"
#include "simulations/atoms_and_nuclei/rutherford_foil.h"

namespace {

using atomictest::CAtomicHost;

struct CSoakCase {
  std::string name;
  std::function<std::unique_ptr<CProgram>()> make;
  std::vector<int> controls;
};

void Soak(const CSoakCase& c, std::uint32_t seed) {
  SRand(seed);
  std::unique_ptr<CProgram> p = c.make();
  CAtomicHost host(*p);
  host.panels.DefinePicture(CProg_Decay::kPanel, CProg_Decay::kCountPicture, 190, 64);
  p->Reset();
  CRand actions;  // a generator of the test's own, apart from the simulation's
  actions.Seed(seed);
  atomictest::CTextScene scene(160);
  const int speeds[] = {0, 5, 25, 100};
  for (int n = 0; n < 400; ++n) {
    const int roll = actions.Next() % 10;
    if (roll < 4) {
      const int i = actions.Next() % static_cast<int>(c.controls.size());
      p->OnPanelCommand(c.controls[static_cast<std::size_t>(i)]);
    } else if (roll == 4) {
      p->SetSpeed(speeds[actions.Next() % 4]);
    } else if (roll == 5) {
      scene.Render(*p, actions.Next() % 2 == 0, actions.Next() % 2 == 0);
    } else if (roll == 6 && actions.Next() % 20 == 0) {
      p->Reset();
    } else {
      p->Step();
    }
    ASSERT_EQ(p->CheckInvariants(), "") << c.name << " seed " << seed << " action " << n;
  }
}

TEST(AtomicSoak, RandomCommandsKeepTheInvariants) {
  const CSoakCase cases[] = {
      {"Electron Structure",
       [] { return std::make_unique<CProg_Atom>(); },
       {1100, 1101, 1102, 1103, 1102, 1103, 1106, 1107, 1119}},
      {"Rutherford's Foil",
       [] { return std::make_unique<CProg_Foil>(); },
       {1025, 1026, 1063, 1064, 1065, 1066}},
      {"Nuclear Fission", [] { return std::make_unique<CProg_Fission>(); }, {1112}},
      {"Radioactive Decay", [] { return std::make_unique<CProg_Decay>(); }, {1032, 1027}},
  };
  for (const CSoakCase& c : cases) {
    for (std::uint32_t seed : {1u, 2u, 3u}) Soak(c, seed);
  }
}

TEST(AtomicSoak, ManyEjectedElectronsWaitingAtStop) {
  // At Stop, ejected electrons never leave, so "-" and "+" pile them up in the array; the
  // bound electrons behind them aim at places further out than any shell has.
  CProg_Atom a;
  a.Reset();
  a.speed = 0;
  for (int n = 0; n < 30; ++n) {
    a.OnPanelCommand(CProg_Atom::kElectronsDown);
    a.OnPanelCommand(CProg_Atom::kElectronsUp);
  }
  EXPECT_EQ(a.AtomCount(), 31);
  EXPECT_EQ(a.electronCount, 1);
  double x, y;
  a.ShellSlot(31, x, y);
  EXPECT_NEAR(std::hypot(x - 0.5, y - 0.5), 4 * a.shellUnit, 1e-12);
  a.speed = 25;
  for (int t = 0; t < 50; ++t) a.Step();
  EXPECT_EQ(a.CheckInvariants(), "");
}

}  // namespace
