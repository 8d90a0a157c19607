// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/atoms_and_nuclei/electron_structure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "atoms_and_nuclei/atomic_test_support.h"
#include "sim_test_support.h"

namespace {

using atomictest::CTextScene;
using simtest::CTestHost;

constexpr double kU = 3.14159 / 12;

// Clicks the panel's "+"/"-" buttons until Z and the electron count are as asked.
void SetAtom(CProg_Atom& a, int z, int electrons) {
  while (a.atomicNumber < z) a.OnPanelCommand(CProg_Atom::kZUp);
  while (a.atomicNumber > z) a.OnPanelCommand(CProg_Atom::kZDown);
  while (a.electronCount < electrons) a.OnPanelCommand(CProg_Atom::kElectronsUp);
  while (a.electronCount > electrons) a.OnPanelCommand(CProg_Atom::kElectronsDown);
}

int CountKind(const CProg_Atom& a, int kind) {
  int n = 0;
  for (const auto& e : a.atoms) n += e->type == kind ? 1 : 0;
  return n;
}

TEST(ElectronStructure, ResetShowsHydrogenWithOneElectronToTheRight) {
  SRand(4);
  CProg_Atom a;
  a.speed = 0;
  a.showOrbitals = true;
  a.Reset();
  EXPECT_EQ(a.speed, 25);
  EXPECT_EQ(a.temperature, 50);
  EXPECT_EQ(a.atomicNumber, 1);
  EXPECT_EQ(a.electronCount, 1);
  EXPECT_TRUE(a.showName);
  EXPECT_TRUE(a.showConfiguration);
  EXPECT_FALSE(a.showOrbitals);
  EXPECT_DOUBLE_EQ(a.shellUnit, 0.3);
  EXPECT_DOUBLE_EQ(a.angularStep, 0.001);
  ASSERT_EQ(a.AtomCount(), 1);
  EXPECT_DOUBLE_EQ(a.Atom(0).x, 0.8);
  EXPECT_DOUBLE_EQ(a.Atom(0).y, 0.5);
  EXPECT_EQ(a.Atom(0).vx, 0.0);
  EXPECT_EQ(a.Atom(0).type, CProg_Atom::kBound);
  EXPECT_EQ(a.CheckInvariants(), "");
}

TEST(ElectronStructure, LabelsAndConfigurations) {
  struct Case {
    int z;
    int electrons;
    const char* label;
    const char* configuration;
  };
  const Case cases[] = {
      {1, 0, "Hydrogen Ion (+1)", "0"},    {1, 1, "Hydrogen Atom", "1"},
      {2, 2, "Helium Atom", "2"},          {11, 11, "Sodium Atom", "2,8,1"},
      {11, 10, "Sodium Ion (+1)", "2,8"},  {17, 18, "Chlorine Ion (-1)", "2,8,8"},
      {20, 20, "Calcium Atom", "2,8,8,2"}, {13, 20, "Aluminium Ion (-7)", "2,8,8,2"},
      {20, 0, "Calcium Ion (+20)", "0"},   {8, 3, "Oxygen Ion (+5)", "2,1"},
  };
  for (const Case& c : cases) {
    SRand(1);
    CProg_Atom a;
    a.Reset();
    SetAtom(a, c.z, c.electrons);
    ASSERT_EQ(a.atomicNumber, c.z);
    ASSERT_EQ(a.electronCount, c.electrons);
    EXPECT_EQ(a.Label(), c.label);
    EXPECT_EQ(a.Configuration(), c.configuration);
    EXPECT_EQ(a.CheckInvariants(), "") << c.label;
  }
}

TEST(ElectronStructure, DrawWritesNameAndConfigurationInTheCorner) {
  SRand(1);
  CProg_Atom a;
  a.Reset();
  SetAtom(a, 17, 18);
  CTextScene scene(400);
  scene.Render(a, true, false);
  ASSERT_EQ(scene.dc.Cells().size(), 2u);
  EXPECT_EQ(scene.dc.Cells()[0].text, "Chlorine Ion (-1)");
  EXPECT_EQ(scene.dc.Cells()[0].cell.left, 4);
  EXPECT_EQ(scene.dc.Cells()[0].cell.top, 4);
  EXPECT_EQ(scene.dc.Cells()[0].colour, 0xFFFFFFu);
  EXPECT_EQ(scene.dc.Cells()[1].text, "2,8,8");
  EXPECT_EQ(scene.dc.Cells()[1].cell.top, 34);
  EXPECT_EQ(scene.dc.Cells()[1].colour, 0xC0C0C0u);

  // Without the name the configuration moves up; reverse contrast darkens both.
  a.showName = false;
  scene.Render(a, true, true);
  ASSERT_EQ(scene.dc.Cells().size(), 1u);
  EXPECT_EQ(scene.dc.Cells()[0].text, "2,8,8");
  EXPECT_EQ(scene.dc.Cells()[0].cell.top, 4);
  EXPECT_EQ(scene.dc.Cells()[0].colour, 0x808080u);

  a.showConfiguration = false;
  scene.Render(a, false, false);
  EXPECT_TRUE(scene.dc.Cells().empty());
}

TEST(ElectronStructure, PlusAndMinusStopAtTheirLimits) {
  SRand(2);
  CProg_Atom a;
  CTestHost host(a);
  a.Reset();

  // Z - at 1 and Z + at 20 do nothing, not even to the electrons.
  a.OnPanelCommand(CProg_Atom::kZDown);
  EXPECT_EQ(a.atomicNumber, 1);
  EXPECT_EQ(a.electronCount, 1);
  EXPECT_EQ(a.AtomCount(), 1);

  SetAtom(a, 20, 17);
  ASSERT_EQ(a.atomicNumber, 20);
  const int atomsBefore = a.AtomCount();
  a.OnPanelCommand(CProg_Atom::kZUp);
  EXPECT_EQ(a.atomicNumber, 20);
  EXPECT_EQ(a.electronCount, 17);
  EXPECT_EQ(a.AtomCount(), atomsBefore);

  // Changing Z keeps the charge, except where the electron count hits its limits.
  a.OnPanelCommand(CProg_Atom::kZDown);
  EXPECT_EQ(a.atomicNumber, 19);
  EXPECT_EQ(a.electronCount, 16);
  SetAtom(a, 19, 20);
  a.OnPanelCommand(CProg_Atom::kZUp);
  EXPECT_EQ(a.atomicNumber, 20);
  EXPECT_EQ(a.electronCount, 20);  // no 21st electron

  // Electrons + at 20 and - at 0 do nothing.
  const int before = a.AtomCount();
  a.OnPanelCommand(CProg_Atom::kElectronsUp);
  EXPECT_EQ(a.electronCount, 20);
  EXPECT_EQ(a.AtomCount(), before);
  SetAtom(a, 20, 0);
  EXPECT_EQ(CountKind(a, CProg_Atom::kBound), 0);
  const int ejected = CountKind(a, CProg_Atom::kEjected);
  a.OnPanelCommand(CProg_Atom::kElectronsDown);
  EXPECT_EQ(a.electronCount, 0);
  EXPECT_EQ(CountKind(a, CProg_Atom::kEjected), ejected);

  // The panel shows Z and the electron count.
  EXPECT_EQ(host.panels.GetText(153, 1105), "20");
  EXPECT_EQ(host.panels.GetText(153, 1104), "0");
  EXPECT_EQ(a.CheckInvariants(), "");
}

TEST(ElectronStructure, ZButtonsUpdateShellsAndMarkImagesStale) {
  SRand(3);
  CProg_Atom a;
  CTestHost host(a);
  a.Reset();
  CTextScene scene(500);
  scene.Render(a, true, false);
  EXPECT_FALSE(a.imagesStale);
  EXPECT_EQ(a.nucleusImage.radius, 1 + 5);

  a.OnPanelCommand(CProg_Atom::kZUp);
  a.OnPanelCommand(CProg_Atom::kZUp);
  a.OnPanelCommand(CProg_Atom::kZUp);  // Z = 4
  EXPECT_TRUE(a.imagesStale);
  EXPECT_DOUBLE_EQ(a.shellUnit, 0.25 / 2 + 0.05);
  EXPECT_DOUBLE_EQ(a.angularStep, 0.002);
  EXPECT_EQ(host.panels.GetText(153, 1105), "4");
  EXPECT_EQ(host.panels.GetText(153, 1104), "4");

  // The next frame rebuilds the nucleus for the new Z: 1 + floor(sqrt(4) * 500 / 100).
  a.Draw(scene.dc, scene.square);
  EXPECT_FALSE(a.imagesStale);
  EXPECT_EQ(a.nucleusImage.radius, 11);
  EXPECT_EQ(a.electronImage.radius, 6);

  // A restart goes back to hydrogen, and so does the nucleus at the next frame.
  a.Reset();
  a.Draw(scene.dc, scene.square);
  EXPECT_EQ(a.nucleusImage.radius, 6);
}

TEST(ElectronStructure, AtomicNumberPlusAddsTheElectronFromTheOldShellSize) {
  SRand(3);
  CProg_Atom a;
  a.Reset();
  const double oldUnit = a.shellUnit;
  a.OnPanelCommand(CProg_Atom::kZUp);
  ASSERT_EQ(a.AtomCount(), 2);
  // Electron 2 belongs opposite electron 1, on the first shell of the old size; it starts
  // twice as far out, at rest.
  EXPECT_NEAR(a.Atom(1).x, 0.5 - 2 * oldUnit, 1e-5);
  EXPECT_NEAR(a.Atom(1).y, 0.5, 1e-5);
  EXPECT_EQ(a.Atom(1).vx, 0.0);
  EXPECT_EQ(a.Atom(1).vy, 0.0);
}

TEST(ElectronStructure, ShellSlotRadiiAndAngles) {
  struct Case {
    int n;
    int shell;           // radius = shell * shellUnit
    double phaseFactor;  // the shell's share of the rotation
    double offset;       // angle at phase 0
  };
  const Case cases[] = {
      {1, 1, 1.0, 0.0},
      {2, 1, 1.0, 3.14159},
      {3, 2, 0.5, -kU},
      {4, 2, 0.5, 11 * kU},
      {5, 2, 0.5, 5 * kU},
      {6, 2, 0.5, 17 * kU},
      {7, 2, 0.5, kU},
      {10, 2, 0.5, 19 * kU},
      {11, 3, 0.333333333333, -kU},
      {18, 3, 0.333333333333, 19 * kU},
      {19, 4, 0.25, -kU},
      {20, 4, 0.25, 11 * kU},
  };
  CProg_Atom a;
  a.Reset();
  SetAtom(a, 20, 20);
  const double unit = 0.25 / std::sqrt(20.0) + 0.05;
  ASSERT_DOUBLE_EQ(a.shellUnit, unit);
  EXPECT_NEAR(4 * unit, 0.424, 0.001);
  for (const double phase : {0.0, 1.3}) {
    a.phase = phase;
    for (const Case& c : cases) {
      double x, y;
      a.ShellSlot(c.n, x, y);
      const double angle = phase * c.phaseFactor + c.offset;
      EXPECT_NEAR(x, 0.5 + c.shell * unit * std::cos(angle), 1e-12) << c.n << " " << phase;
      EXPECT_NEAR(y, 0.5 + c.shell * unit * std::sin(angle), 1e-12) << c.n << " " << phase;
    }
  }
}

TEST(ElectronStructure, BoundElectronsSettleOnTheirTurningShells) {
  SRand(8);
  CProg_Atom a;
  a.Reset();
  SetAtom(a, 11, 11);
  for (int t = 0; t < 400; ++t) a.Step();
  EXPECT_NEAR(a.phase, 400 * 25 * std::sqrt(11.0) * 0.001, 1e-9);
  // Each electron runs on its shell, trailing its turning place by the same angle as the
  // others of its shell, so the shell keeps its shape.
  const auto lagOf = [&](int i) {
    double x, y;
    a.ShellSlot(i + 1, x, y);
    const CAtom& e = a.Atom(i);
    EXPECT_NEAR(std::hypot(e.x - 0.5, e.y - 0.5), std::hypot(x - 0.5, y - 0.5), 0.002) << i;
    return std::remainder(std::atan2(e.y - 0.5, e.x - 0.5) - std::atan2(y - 0.5, x - 0.5),
                          2 * 3.141592653589793);
  };
  for (const auto& [first, last] : {std::pair{0, 1}, std::pair{2, 9}, std::pair{10, 10}}) {
    const double lag = lagOf(first);
    EXPECT_LT(lag, 0.0);  // behind, as the places turn towards larger angles
    EXPECT_GT(lag, -0.5);
    for (int i = first + 1; i <= last; ++i) EXPECT_NEAR(lagOf(i), lag, 1e-3) << i;
  }
}

TEST(ElectronStructure, StopFreezesElectronsAndRotation) {
  SRand(8);
  CProg_Atom a;
  a.Reset();
  a.speed = 0;
  a.OnPanelCommand(CProg_Atom::kElectronsUp);
  const double x = a.Atom(1).x;
  const double y = a.Atom(1).y;
  for (int t = 0; t < 10; ++t) a.Step();
  EXPECT_EQ(a.phase, 0.0);
  EXPECT_EQ(a.Atom(1).x, x);  // stays at its starting point outside its shell
  EXPECT_EQ(a.Atom(1).y, y);
}

TEST(ElectronStructure, EjectedElectronFliesOffAndIsRemoved) {
  SRand(9);
  CProg_Atom a;
  a.Reset();
  SetAtom(a, 3, 3);
  for (int t = 0; t < 200; ++t) a.Step();
  ASSERT_EQ(a.AtomCount(), 3);
  CAtom* third = a.atoms[2].get();
  const double vx = third->vx;
  const double vy = third->vy;
  ASSERT_GT(vx * vx + vy * vy, 0.0);

  a.OnPanelCommand(CProg_Atom::kElectronsDown);
  EXPECT_EQ(a.electronCount, 2);
  EXPECT_EQ(third->type, CProg_Atom::kEjected);
  // It keeps the velocity it had on its orbit.
  EXPECT_EQ(third->vx, vx);
  EXPECT_EQ(third->vy, vy);
  EXPECT_EQ(a.CheckInvariants(), "");
  EXPECT_EQ(a.CheckPlausibility(50), "");
  const double ejectVx = third->vx;
  const double ejectVy = third->vy;

  // It flies in a straight line until it is out of the box, then disappears.
  a.speed = 1;
  int steps = 0;
  while (a.AtomCount() == 3 && steps < 1000000) {
    const double x = third->x;
    const double y = third->y;
    a.Step();
    ++steps;
    if (a.AtomCount() == 3) {
      EXPECT_EQ(third->x, x + ejectVx);
      EXPECT_EQ(third->y, y + ejectVy);
    } else {
      EXPECT_TRUE(x < 0 || x > 1 || y < 0 || y > 1);
    }
  }
  EXPECT_EQ(a.AtomCount(), 2);
  EXPECT_EQ(CountKind(a, CProg_Atom::kBound), 2);
  EXPECT_EQ(a.CheckInvariants(), "");
}

// The angle, in degrees, between an electron's velocity and the tangent of the circle about
// the nucleus through it.
double DegreesOffTangent(const CAtom& e) {
  const double rx = e.x - 0.5;
  const double ry = e.y - 0.5;
  const double outward = (e.vx * rx + e.vy * ry) / std::hypot(rx, ry);
  return std::asin(std::min(1.0, std::fabs(outward) / std::hypot(e.vx, e.vy))) * 180 /
         3.141592653589793;
}

TEST(ElectronStructure, RemovedElectronLeavesAlongItsTangentOrIsPushedOutFromRest) {
  // The program draws no random numbers; the removed electron's place on its orbit varies with
  // how long the atom has turned. An electron that turns leaves along its orbit's tangent with
  // the velocity it had; one at rest is pushed straight outwards.
  enum class Way { Tangent, Outward };
  struct Case {
    const char* what;
    int z;
    int electrons;
    int speed;  // while the atom settles
    int settleTicks;
    Way way;
  };
  const Case cases[] = {
      {"hydrogen, first shell", 1, 1, 25, 120, Way::Tangent},
      {"hydrogen after half a turn more", 1, 1, 25, 246, Way::Tangent},
      {"lithium, second shell", 3, 3, 25, 200, Way::Tangent},
      {"magnesium on Fast", 12, 12, 100, 100, Way::Tangent},
      {"sodium, third shell", 11, 11, 25, 300, Way::Tangent},
      {"fluorine ion, second shell", 9, 7, 25, 250, Way::Tangent},
      {"calcium, fourth shell", 20, 20, 25, 400, Way::Tangent},
      {"calcium, fourth shell on Slow", 20, 20, 5, 1500, Way::Tangent},
      {"at rest straight after a reset", 1, 1, 25, 0, Way::Outward},
      {"added and removed while stopped", 6, 7, 0, 10, Way::Outward},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CProg_Atom a;
    a.Reset();
    a.speed = c.speed;
    SetAtom(a, c.z, c.electrons);
    for (int t = 0; t < c.settleTicks; ++t) a.Step();
    const int last = a.AtomCount() - 1;
    CAtom* e = a.atoms[static_cast<std::size_t>(last)].get();
    const double vx = e->vx;
    const double vy = e->vy;
    a.OnPanelCommand(CProg_Atom::kElectronsDown);
    ASSERT_EQ(e->type, CProg_Atom::kEjected);
    if (c.way == Way::Tangent) {
      EXPECT_EQ(e->vx, vx);
      EXPECT_EQ(e->vy, vy);
      EXPECT_LT(DegreesOffTangent(*e), 3.0);
    } else {
      EXPECT_NEAR(DegreesOffTangent(*e), 90.0, 1e-6);
      EXPECT_NEAR(std::hypot(e->vx, e->vy), 0.0005, 1e-12);
    }
    EXPECT_EQ(a.CheckPlausibility(50), "");
    a.speed = 25;
    int ticks = 0;
    while (a.AtomCount() > last && ticks < 400) {
      a.Step();
      ++ticks;
      ASSERT_EQ(a.CheckPlausibility(50), "") << "tick " << ticks;
    }
    EXPECT_EQ(a.AtomCount(), last) << "the removed electron never left";
  }
}

TEST(ElectronStructure, RemovingTheKeyElectronClearsTheKey) {
  SRand(9);
  CProg_Atom a;
  a.Reset();
  a.OnPanelCommand(CProg_Atom::kElectronsDown);
  a.keyAtom = a.atoms[0].get();
  a.Atom(0).vx = 0.01;  // leave quickly
  for (int t = 0; t < 10 && a.AtomCount() > 0; ++t) a.Step();
  EXPECT_EQ(a.AtomCount(), 0);
  EXPECT_EQ(a.keyAtom, nullptr);
}

TEST(ElectronStructure, KeyTextFollowsArrayPosition) {
  struct Case {
    int position;  // from 1
    const char* text;
  };
  const Case cases[] = {{1, "ELECTRON\n1st Orbit"},  {2, "ELECTRON\n1st Orbit"},
                        {3, "ELECTRON\n2nd Orbit"},  {10, "ELECTRON\n2nd Orbit"},
                        {11, "ELECTRON\n3rd Orbit"}, {18, "ELECTRON\n3rd Orbit"},
                        {19, "ELECTRON\n4th Orbit"}, {20, "ELECTRON\n4th Orbit"}};
  CProg_Atom a;
  a.Reset();
  SetAtom(a, 20, 20);
  for (const Case& c : cases) {
    a.keyAtom = a.atoms[static_cast<std::size_t>(c.position - 1)].get();
    EXPECT_EQ(a.GetParticleInfo(), c.text) << c.position;
  }
  // An electron ejected from the third shell still reads by its position.
  SetAtom(a, 20, 12);
  ASSERT_EQ(a.Atom(12).type, CProg_Atom::kEjected);
  a.keyAtom = a.atoms[12].get();
  EXPECT_EQ(a.GetParticleInfo(), "ELECTRON\n3rd Orbit");
  // A particle that is not in the array reads as the first shell.
  CAtom stranger(0);
  a.keyAtom = &stranger;
  EXPECT_EQ(a.GetParticleInfo(), "ELECTRON\n1st Orbit");
  a.keyAtom = nullptr;
}

TEST(ElectronStructure, DisplayBoxesToggleAndSync) {
  CProg_Atom a;
  CTestHost host(a);
  a.Reset();
  a.SyncControls();
  EXPECT_TRUE(host.panels.GetCheck(153, 1106));
  EXPECT_TRUE(host.panels.GetCheck(153, 1107));
  EXPECT_FALSE(host.panels.GetCheck(153, 1119));
  EXPECT_TRUE(a.OnPanelCommand(1106));
  EXPECT_TRUE(a.OnPanelCommand(1119));
  EXPECT_FALSE(a.showName);
  EXPECT_TRUE(a.showConfiguration);
  EXPECT_TRUE(a.showOrbitals);
  a.SyncControls();
  EXPECT_FALSE(host.panels.GetCheck(153, 1106));
  EXPECT_TRUE(host.panels.GetCheck(153, 1119));
  EXPECT_FALSE(a.OnPanelCommand(1112));
}

TEST(ElectronStructure, FlatDrawingShowsNucleusOrbitsAndElectrons) {
  SRand(5);
  CProg_Atom a;
  a.Reset();
  a.showName = a.showConfiguration = false;
  a.showOrbitals = true;
  const int w = 400;
  CTextScene scene(w);
  scene.Render(a, false, false);
  // Nucleus: a red disc of radius 1 + 4 at the centre.
  EXPECT_EQ(scene.At(200, 200), 0x0000FFu);
  EXPECT_EQ(scene.At(203, 200), 0x0000FFu);
  // First orbit, radius 0.3 * 400 = 120, in grey; the electron sits on it at the right.
  EXPECT_EQ(scene.At(200, 80), 0x808080u);
  EXPECT_EQ(scene.At(320, 200), 0x00FF00u);
  EXPECT_EQ(scene.At(100, 100), 0x000000u);

  // Reverse contrast: white ground, same particle colours.
  scene.Render(a, false, true);
  EXPECT_EQ(scene.At(100, 100), 0xFFFFFFu);
  EXPECT_EQ(scene.At(200, 200), 0x0000FFu);
}

}  // namespace

TEST(ElectronStructure, RemovedElectronLeavesAndTheOthersKeepTheirPlaces) {
  // Removed while stopped, or straight after a reset when every electron is at rest: it must
  // still leave, and the bound electrons must not shift a place outwards meanwhile, so that
  // the picture shows as many electrons as the configuration says.
  struct Case {
    const char* what;
    int z;
    int electrons;
    int settleTicks;
  };
  const Case cases[] = {
      {"removed while stopped", 10, 10, 200},
      {"removed straight after a reset", 1, 1, 0},
      {"removed from the third shell", 17, 17, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SRand(4);
    CProg_Atom a;
    a.Reset();
    if (c.z > 1) SetAtom(a, c.z, c.electrons);
    for (int t = 0; t < c.settleTicks; ++t) a.Step();
    a.speed = 0;
    a.OnPanelCommand(CProg_Atom::kElectronsDown);
    for (int t = 0; t < 5; ++t) a.Step();
    EXPECT_EQ(a.CheckPlausibility(50), "");
    a.speed = 25;
    int ticks = 0;
    while (a.AtomCount() > c.electrons - 1 && ticks < 200) {
      a.Step();
      ++ticks;
      ASSERT_EQ(a.CheckPlausibility(50), "") << "tick " << ticks;
    }
    EXPECT_EQ(a.AtomCount(), c.electrons - 1) << "the removed electron never left";
    EXPECT_EQ(CountKind(a, CProg_Atom::kBound), a.electronCount);
    // Each bound electron turns on the shell of its number among the bound ones (a little
    // behind its place, which the damped pull trails).
    for (int t = 0; t < 300; ++t) a.Step();
    for (int i = 0; i < a.AtomCount(); ++i) {
      double px, py;
      a.ShellSlot(i + 1, px, py);
      const double dx = a.Atom(i).x - 0.5;
      const double dy = a.Atom(i).y - 0.5;
      EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), std::hypot(px - 0.5, py - 0.5), 0.01)
          << "electron " << i;
    }
  }
}

TEST(ElectronStructure, PlausibilityCatchesAnElectronThatDoesNotLeave) {
  SRand(4);
  CProg_Atom a;
  a.Reset();
  a.OnPanelCommand(CProg_Atom::kElectronsDown);
  EXPECT_EQ(a.CheckPlausibility(50), "");
  a.Atom(0).vx = 0.0;
  a.Atom(0).vy = 0.0;
  EXPECT_NE(a.CheckPlausibility(50), "");
}
