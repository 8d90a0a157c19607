// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/reactions/electrolysis.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "framework/kinetics.h"
#include "framework/plausibility.h"
#include "simulations/draw_helpers.h"
#include "simulations/panel_helpers.h"

namespace {

// The electrode atoms attract one another at any distance (Lennard-Jones, no cutoff), which
// holds each electrode together and bonds deposited metal to the cathode. A fast solution
// particle can knock two of them much closer than their spacing of about 0.045; unbounded,
// the repulsion then grows so steeply that one sub-step flings them out of the scene and the
// numbers overflow. Below 0.6 sigma (0.03) the repulsion is therefore held, as the other
// pairs' floor does.
constexpr kinetics::CPairRule kElectrodePairs{
    1.0 / (0.05 * 0.05), std::numeric_limits<double>::infinity(), 0.36, true, 0.00008};
// Every other pair only repels. Pairs with an atom (an electrode or a gas atom) are smaller
// than pairs of solution particles; both share the cutoff and floor in sigma units.
constexpr double kCutoff = 1.265625;  // (1.125 sigma)^2
constexpr double kFloor = 0.140625;   // (0.375 sigma)^2
constexpr kinetics::CPairRule kAtomPairs{1.0 / (0.06 * 0.06), kCutoff, kFloor, true, 0.00001};
constexpr kinetics::CPairRule kSolutionPairs{1.0 / (0.08 * 0.08), kCutoff, kFloor, true, 0.00001};

constexpr double kGasLift = -1e-7;    // gas atoms rise
constexpr double kIonDrift = 2.5e-7;  // the field between the electrodes
constexpr double kIonBound = 0.00001;
constexpr double kIonFloor = 0.8;  // ions are held above this height ...
constexpr double kIonLeft = 0.1;   // ... and between these two
constexpr double kIonRight = 0.9;
constexpr double kGasGone = -0.1;  // a gas atom above this has left the scene
// The fastest a gas atom may rise: what its lift gives it from the floor to where it leaves,
// with room for the knocks of the solution on its way.
constexpr double kGasTopSpeedSq = 2 * 2 * -kGasLift * (1.0 - kGasGone);
// The field's pull and the push that throws a dissolving anode atom out among its former
// neighbours do not depend on the heat: in a cold cell ions reach 2.5e-4 a sub-step
// (temperatures 1 and 10, seeds 2001-2005), over a hundred times the rms of a cell at
// temperature 1. No particle that slow is called too fast.
constexpr double kDrivenSpeed = 3.1e-4;
// Faster than that, the ions drawn by the electrodes push the water before them: healthy runs
// show particles at up to 9.2 times the others' rms (seeds 2001-2005, Right, temperature 50).
constexpr double kDrivenSpeedFactor = 11.5;

constexpr double kElectrodeKappa = 5e-12;
constexpr double kSolutionKappa = 1e-10;
constexpr int kThermostatEvery = 25;  // sub-steps between thermostat passes

// Electrode lattice: two columns of eight rows each, the inner column half a row lower.
constexpr int kColumns = 2;
constexpr int kRows = 8;
constexpr double kOuterLeftX = 0.03;
constexpr double kOuterRightX = 0.97;
constexpr double kColumnDx = 0.048;
constexpr double kTopY = 0.4;
constexpr double kRowDy = 0.044;
constexpr double kColumnDy = 0.024;
constexpr double kElectrodeJiggle = 100000.0;

// The solution is placed in the lower part of the scene, ions farther apart than water.
constexpr kinetics::CPlacementArea kSolutionArea{0.02, 0.96, 0.35, 0.62};
constexpr double kWaterSpacingSq = 0.05 * 0.05;
constexpr double kIonSpacingSq = 3 * (0.05 * 0.05);
constexpr double kSolutionJiggle = 100000.0;

constexpr double kBondDistSq = 0.005;

// Only the eight anchors are held; the rest of each electrode hangs from them, held by its own
// pull, and a hot one bends as one piece: at 120 its lower end swings out, or a plated cathode
// flows into its deposit, while every atom keeps its bonds (the whole-electrode check below).
// Healthy runs (seeds 1-8 and 2001-2005, every setting and speed) take a graphite or cathode
// atom up to 0.051 from its place at temperature 50 and below, and 0.127 at 120; a quarter
// more than that, about three spacings, is an electrode a class would see pulled apart.
constexpr double kPlaceSlack = 0.16;

// Where electrode atom i (below kElectrodeAtoms) was placed by Reset.
void ElectrodePlace(int i, double& x, double& y) {
  const int pair = i / 2;
  const int c = pair / kRows;
  const int r = pair % kRows;
  x = i % 2 == 0 ? kColumnDx * c + kOuterLeftX : kOuterRightX - kColumnDx * c;
  y = kRowDy * r + kTopY + kColumnDy * c;
}
constexpr double kContactLimit = 0.5;  // x below this is the cathode side
// One spacing short of the anode's inner column: metal this near it would be seen on it.
constexpr double kAnodeReach = kOuterRightX - kColumnDx * kColumns;

constexpr std::array<COLORREF, CProg_Electrolysis::KindCount> kColours = {
    0xFFC0C0, 0xFF0000, 0x00FF00, 0x808080, 0x4080FF, 0xC0FFC0};

bool IsElectrode(int kind) {
  return kind == CProg_Electrolysis::Carbon || kind == CProg_Electrolysis::Metal;
}
bool IsIon(int kind) {
  return kind == CProg_Electrolysis::Cation || kind == CProg_Electrolysis::Anion;
}

// The highest odd index from `top` down that exists in an array of n particles.
int HighestOddIndex(int top, int n) {
  int i = top < n ? top : n - 1;
  if (i % 2 == 0) --i;
  return i;
}

}  // namespace

CProg_Electrolysis::CProg_Electrolysis() {
  ionConcentration = 6;
  metalLeft = false;
  metalRight = false;
}

void CProg_Electrolysis::Reset() {
  CWaitCursor wait(Host().waitCursor);
  ClearAtoms();
  solutionCount = 70;

  for (int c = 0; c < kColumns; ++c) {
    for (int r = 0; r < kRows; ++r) {
      const double y = kRowDy * r + kTopY + kColumnDy * c;
      for (const double x : {kColumnDx * c + kOuterLeftX, kOuterRightX - kColumnDx * c}) {
        CAtom* a = AddAtom(Carbon);
        a->x = x;
        a->y = y;
        a->vx = (Rand() / 32767.0 - 0.5) / kElectrodeJiggle;
        a->vy = (Rand() / 32767.0 - 0.5) / kElectrodeJiggle;
      }
    }
  }

  for (int n = 0; n < solutionCount; ++n) {
    const int kind = n < ionConcentration ? Cation : n < 2 * ionConcentration ? Anion : Water;
    CAtom* a = AddAtom(kind);
    const int r1 = Rand();
    const int r2 = Rand();
    a->vx = ((r1 + r2) / 32767.0 - 1) / kSolutionJiggle;
    const int r3 = Rand();
    const int r4 = Rand();
    a->vy = ((r3 + r4) / 32767.0 - 1) / kSolutionJiggle;
    const double spacing = kind == Water ? kWaterSpacingSq : kIonSpacingSq;
    const int rejected = kinetics::PlaceAtom(atoms, atoms.size() - 1, kSolutionArea, spacing);
    if (rejected > kinetics::kPlacementCrowded) break;
  }

  sinkForce = 2.5e-7;
  temperature = 50;
  speed = 0;
  Thermostat();

  transferStep = kNoTransfer;
  anodeMetalCount = 0;
  cathodeAtom = depositingIon = anodeAtom = donorParticle = nullptr;
  for (int i = kAnchors; i < kElectrodeAtoms; ++i) {
    CAtom& a = *atoms[static_cast<std::size_t>(i)];
    if (i % 2 == 1) {
      if (metalRight) {
        a.type = Metal;
        ++anodeMetalCount;
      }
    } else if (metalLeft) {
      a.type = Metal;
    }
  }
}

void CProg_Electrolysis::Step() {
  for (int s = 0; s < speed; ++s) {
    SubStep();
    // A fresh solution may hold particles closer than their size; left to itself for a whole
    // Fast tick it heats up until it shatters the electrodes. Thermostatting as often as a
    // Normal tick does keeps it tame; Slow and Normal ticks are unchanged.
    if (s + 1 < speed && (s + 1) % kThermostatEvery == 0) Thermostat();
  }
  Thermostat();
}

void CProg_Electrolysis::SubStep() {
  bool pending = false;
  const int n = AtomCount();
  for (int j = 0; j < n; ++j) {
    CAtom& a = *atoms[static_cast<std::size_t>(j)];
    a.ax = 0.0;
    if (a.type == Gas) {
      a.ay = kGasLift;
    } else {
      // Pulls the solution down, strongest at the top and nothing at the bottom.
      a.ay = sinkForce * (1 - a.y) * (1 - a.y);
    }
    for (int k = 0; k < j; ++k) PairForce(j, k, pending);
  }
  for (int j = kAnchors; j < AtomCount();) {
    if (MoveParticle(j)) ++j;
  }
}

void CProg_Electrolysis::PairForce(int j, int k, bool& pending) {
  CAtom& a = *atoms[static_cast<std::size_t>(j)];
  CAtom& b = *atoms[static_cast<std::size_t>(k)];
  if (IsElectrode(a.type) && IsElectrode(b.type)) {
    kinetics::LennardJones(a, b, kElectrodePairs);
    return;
  }
  const kinetics::CPairRule& rule = a.type > Anion || b.type > Anion ? kAtomPairs : kSolutionPairs;
  if (!kinetics::SoftRepulsion(a, b, rule)) return;

  // Only particles in contact can exchange an electron.
  if (transferStep == kNoTransfer) {
    if (a.type == Cation && a.x < kContactLimit && IsElectrode(b.type)) {
      CationAtCathode(b, a, pending);
    } else if (b.type == Cation && b.x < kContactLimit && IsElectrode(a.type)) {
      CationAtCathode(a, b, pending);
    }
  }
  if (anodeMetalCount == 0 && pending && a.type == Anion && a.x > kContactLimit &&
      b.type == Carbon) {
    a.type = Gas;
    pending = false;
    StartTransfer(b, a);
  }
}

void CProg_Electrolysis::CationAtCathode(CAtom& electrode, CAtom& cation, bool& pending) {
  pending = true;
  cathodeAtom = &electrode;
  depositingIon = &cation;
  if (anodeMetalCount <= 0) return;

  // The anode metal atom farthest from the scene's top right corner dissolves ...
  const int n = AtomCount();
  int dissolving = -1;
  double farthest = 0.0;
  for (int i = HighestOddIndex(kElectrodeAtoms - 1, n); i >= kAnchors + 1; i -= 2) {
    const CAtom& a = *atoms[static_cast<std::size_t>(i)];
    if (a.type != Metal || !(a.x > kContactLimit)) continue;
    const double d = (1 - a.x) * (1 - a.x) + a.y * a.y;
    if (dissolving < 0 || d > farthest) {
      dissolving = i;
      farthest = d;
    }
  }
  if (dissolving < 0) return;
  // ... and hands its electron to its nearest neighbour in the anode.
  const CAtom& l = *atoms[static_cast<std::size_t>(dissolving)];
  int neighbour = -1;
  double nearest = 0.0;
  for (int i = HighestOddIndex(kElectrodeAtoms - 1, n); i >= 1; i -= 2) {
    if (i == dissolving) continue;
    const CAtom& a = *atoms[static_cast<std::size_t>(i)];
    if (!IsElectrode(a.type) || !(a.x > kContactLimit)) continue;
    const double dx = a.x - l.x;
    const double dy = a.y - l.y;
    const double d = dx * dx + dy * dy;
    if (neighbour < 0 || d < nearest) {
      neighbour = i;
      nearest = d;
    }
  }
  if (neighbour < 0) return;

  CAtom& donor = *atoms[static_cast<std::size_t>(dissolving)];
  donor.type = Cation;
  StartTransfer(*atoms[static_cast<std::size_t>(neighbour)], donor);
  --anodeMetalCount;
  pending = false;
}

void CProg_Electrolysis::StartTransfer(CAtom& anode, CAtom& donor) {
  anodeAtom = &anode;
  donorParticle = &donor;
  transferStep = 0;
  PlayEffect(1);
}

bool CProg_Electrolysis::MoveParticle(int j) {
  CAtom& a = *atoms[static_cast<std::size_t>(j)];
  if (IsIon(a.type)) {
    a.ax += a.type == Cation ? -kIonDrift : kIonDrift;
    if (a.y > kIonFloor) a.ay -= (a.y - kIonFloor) * kIonBound;
    if (a.x < kIonLeft) a.ax += (kIonLeft - a.x) * kIonBound;
    if (a.x > kIonRight) a.ax -= (a.x - kIonRight) * kIonBound;
  }
  kinetics::Move(a);
  if (a.x < kinetics::kWallLo) a.vx = std::fabs(a.vx);
  if (a.x > kinetics::kWallHi) a.vx = -std::fabs(a.vx);
  if (a.y > kinetics::kWallHi) a.vy = -std::fabs(a.vy);
  if (a.y < kinetics::kWallLo) {
    if (a.type != Gas) {
      a.vy = std::fabs(a.vy);
    } else if (a.y < kGasGone) {
      // A gas atom that was the donor of a transfer still drawn on screen takes its end of
      // the electron's path with it.
      if (donorParticle == &a) donorParticle = nullptr;
      RemoveAtom(j);
      return false;
    }
  }
  return true;
}

void CProg_Electrolysis::Thermostat() {
  kinetics::RootThermostatIf(atoms, temperature, kElectrodeKappa,
                             [](int, const CAtom& a) { return IsElectrode(a.type); });
  kinetics::RootThermostatIf(atoms, temperature, kSolutionKappa,
                             [](int, const CAtom& a) { return !IsElectrode(a.type); });
}

void CProg_Electrolysis::Draw(CDC& dc, const RECT& square) {
  const int w = square.Width();
  const int h = square.Height();
  CDcSelectionGuard restore(dc);
  DrawBackground(dc, square);
  const CPen* contrast = reverseContrast ? &blackPen : &whitePen;
  dc.SelectObject(&yellowBrush);

  const int n = AtomCount();
  for (int i = 0; i < n; ++i) {
    const CAtom& ai = *atoms[static_cast<std::size_t>(i)];
    if (!IsElectrode(ai.type)) continue;
    for (int j = 0; j < i; ++j) {
      const CAtom& aj = *atoms[static_cast<std::size_t>(j)];
      if (!IsElectrode(aj.type)) continue;
      const double dx = ai.x - aj.x;
      const double dy = ai.y - aj.y;
      if (dx * dx + dy * dy < kBondDistSq) DrawBond(dc, square, ai, aj);
    }
  }

  // The circuit: the cell's short thick plate (negative) is wired to the cathode on the
  // left, its long thin plate (positive) to the anode on the right.
  dc.MoveTo(w / 40, 4 * h / 10);
  dc.LineTo(w / 40, h / 10);
  dc.LineTo(20 * w / 40, h / 10);
  dc.SelectObject(reverseContrast ? &thickBlackPen : &thickWhitePen);
  dc.MoveTo(20 * w / 40, 3 * h / 40);
  dc.LineTo(20 * w / 40, 5 * h / 40);
  dc.SelectObject(contrast);
  dc.MoveTo(21 * w / 40, h / 20);
  dc.LineTo(21 * w / 40, 3 * h / 20);
  dc.MoveTo(21 * w / 40, h / 10);
  dc.LineTo(39 * w / 40, h / 10);
  dc.LineTo(39 * w / 40, 4 * h / 10);

  if (transferStep != kNoTransfer) DrawTransfer(dc, w, h);

  const int flatRadius = w / 50;
  const int sign = w / 150;
  for (const auto& atom : atoms) {
    const CAtom& a = *atom;
    const int kind = a.type >= 0 && a.type < KindCount ? a.type : Gas;
    const CScenePoint p = ScenePoint(square, a);
    DrawParticle(dc, spheres3d, images[static_cast<std::size_t>(kind)], &FlatBrush(kind), p,
                 flatRadius);
    if (!spheres3d && IsIon(kind)) DrawChargeSign(dc, p, sign, kind == Cation);
  }
  DrawMarkers(dc, square);
}

void CProg_Electrolysis::DrawTransfer(CDC& dc, int w, int h) {
  switch (speed) {
    case 5:
      transferStep += 1;
      break;
    case 25:
      transferStep += 2;
      break;
    case 100:
      transferStep += 4;
      break;
    default:
      break;
  }
  const int t = transferStep;
  const int r = w / 150;
  const auto dot = [&](int x, int y) { dc.Ellipse(x - r, y - r, x + r, y + r); };
  const RECT square{0, 0, w, h};
  // Into the depositing ion at the end of the run, out of the donor at its start.
  if (t >= 90 && cathodeAtom && depositingIon) {
    const CScenePoint a = ScenePoint(square, *cathodeAtom);
    const CScenePoint b = ScenePoint(square, *depositingIon);
    dot(a.x + (b.x - a.x) * (t - 90) / 10, a.y + (b.y - a.y) * (t - 90) / 10);
  }
  if (t <= 10 && donorParticle && anodeAtom) {
    const CScenePoint a = ScenePoint(square, *donorParticle);
    const CScenePoint b = ScenePoint(square, *anodeAtom);
    dot(a.x + (b.x - a.x) * t / 10, a.y + (b.y - a.y) * t / 10);
  }
  // Up the anode's wire, across the top through the cell, down to the cathode.
  if (t < 20) {
    dot(39 * w / 40, 4 * h / 10 - 3 * h * t / 200);
  } else if (t < 80) {
    const int across = (t - 20) * (-w) * 38 / 60;
    dot(39 * w / 40 + across / 40, h / 10);
  } else {
    dot(w / 40, h / 10 + 3 * h * (t - 80) / 200);
  }
  if (t >= kTransferEnd) {
    transferStep = kNoTransfer;
    if (depositingIon) depositingIon->type = Metal;
  }
}

const CBrush& CProg_Electrolysis::FlatBrush(int kind) const {
  switch (kind) {
    case Water:
      return waterBrush;
    case Cation:
      return blueBrush;
    case Anion:
      return greenBrush;
    case Carbon:
      return carbonBrush;
    case Metal:
      return metalBrush;
    default:
      return gasBrush;
  }
}

void CProg_Electrolysis::PrepareImages(CDC& dc, const RECT& square) {
  const int r = square.Width() / 50 + 1;
  for (int kind = 0; kind < KindCount; ++kind) {
    CRender& image = images[static_cast<std::size_t>(kind)];
    const COLORREF colour = kColours[static_cast<std::size_t>(kind)];
    if (kind == Cation) {
      image.BuildPlus(dc, r, colour, reverseContrast);
    } else if (kind == Anion) {
      image.BuildMinus(dc, r, colour, reverseContrast);
    } else {
      image.Build(dc, r, colour, reverseContrast);
    }
  }
}

void CProg_Electrolysis::SyncControls() {
  IPanels* panels = Host().panels;
  if (!panels) return;
  panels->SetCheck(kPanel, kMetalLeftCheck, metalLeft);
  panels->SetCheck(kPanel, kMetalRightCheck, metalRight);
  const int level = ionConcentration % kConcentrationPerButton == 0
                        ? ionConcentration / kConcentrationPerButton
                        : -1;
  SetRadioGroup(*panels, kPanel, kConcentrationButtons, level);
}

bool CProg_Electrolysis::OnPanelCommand(int controlId) {
  if (const int i = IndexOfControl(kConcentrationButtons, controlId); i >= 0) {
    ionConcentration = kConcentrationPerButton * i;
  } else if (controlId == kMetalLeftCheck) {
    metalLeft = !metalLeft;
  } else if (controlId == kMetalRightCheck) {
    metalRight = !metalRight;
  } else {
    return false;
  }
  Reset();
  return true;
}

std::string CProg_Electrolysis::GetParticleInfo() const {
  if (!keyAtom) return CProgram::GetParticleInfo();
  switch (keyAtom->type) {
    case Water:
      return N_("WATER MOLECULE") "\n" N_("electrolytic solvent");
    case Cation:
      return N_("CATION") "\n" N_("metal ion");
    case Anion:
      return N_("ANION") "\n" N_("non-metal ion");
    case Carbon:
      return keyAtom->x < 0.5 ? N_("CARBON ATOM") "\n" N_("cathode - graphite electrode")
                              : N_("CARBON ATOM") "\n" N_("anode - graphite electrode");
    case Metal:
      return N_("METAL ATOM") "\n" N_("metallic solid");
    default:
      return N_("NON-METAL ATOM") "\n" N_("gas molecule");
  }
}

std::string CProg_Electrolysis::CheckInvariants() const {
  if (atoms.empty()) return {};
  const int n = AtomCount();
  if (n < kElectrodeAtoms) return "fewer particles than electrode atoms";
  for (int i = 0; i < kAnchors; ++i) {
    if (atoms[static_cast<std::size_t>(i)]->type != Carbon) return "an anchor is not carbon";
  }
  int anodeMetal = 0;
  for (int i = 0; i < n; ++i) {
    const int kind = atoms[static_cast<std::size_t>(i)]->type;
    if (kind < 0 || kind >= KindCount) return "a particle of unknown kind";
    if (i >= kAnchors && i < kElectrodeAtoms && i % 2 == 1 && kind == Metal) ++anodeMetal;
  }
  if (anodeMetalCount < 0 || anodeMetalCount > anodeMetal) {
    return "more dissolvable anode atoms counted than there are";
  }
  if (transferStep == kNoTransfer) return {};
  if (transferStep < 0 || transferStep >= kTransferEnd) return "transfer step out of range";
  const auto held = [this](const CAtom* p) {
    for (const auto& a : atoms) {
      if (a.get() == p) return true;
    }
    return false;
  };
  if (!held(cathodeAtom) || !held(depositingIon) || !held(anodeAtom)) {
    return "a running transfer refers to a particle that is gone";
  }
  if (donorParticle && !held(donorParticle)) return "the transfer's donor is gone";
  if (depositingIon->type != Cation) return "the depositing ion is not a cation";
  return {};
}

// The first of an electrode's own atoms (below kElectrodeAtoms, still carbon or metal) that no
// chain of drawn bonds joins to an anchor: a piece the class would see torn off. Deposited metal
// may bridge, as it is drawn bonded to the cathode too. -1 when each electrode is whole.
int FirstTornElectrodeAtom(const std::vector<std::unique_ptr<CAtom>>& atoms) {
  const int n = static_cast<int>(atoms.size());
  std::vector<char> held(static_cast<std::size_t>(n), 0);
  std::vector<int> frontier;
  for (int i = 0; i < std::min(n, CProg_Electrolysis::kAnchors); ++i) {
    held[static_cast<std::size_t>(i)] = 1;
    frontier.push_back(i);
  }
  while (!frontier.empty()) {
    const CAtom& a = *atoms[static_cast<std::size_t>(frontier.back())];
    frontier.pop_back();
    for (int j = 0; j < n; ++j) {
      const CAtom& b = *atoms[static_cast<std::size_t>(j)];
      if (held[static_cast<std::size_t>(j)] || !IsElectrode(b.type)) continue;
      const double dx = a.x - b.x;
      const double dy = a.y - b.y;
      if (dx * dx + dy * dy < kBondDistSq) {
        held[static_cast<std::size_t>(j)] = 1;
        frontier.push_back(j);
      }
    }
  }
  for (int i = 0; i < std::min(n, CProg_Electrolysis::kElectrodeAtoms); ++i) {
    const CAtom& a = *atoms[static_cast<std::size_t>(i)];
    // An anode atom that dissolved and came back as metal on the cathode side is a deposit.
    const bool home = i % 2 == 0 || a.x > kContactLimit;
    if (IsElectrode(a.type) && home && !held[static_cast<std::size_t>(i)]) return i;
  }
  return -1;
}

std::string CProg_Electrolysis::CheckPlausibility(int judgedTemperature) const {
  const int n = AtomCount();
  if (const int torn = FirstTornElectrodeAtom(atoms); torn >= 0) {
    return plausible::Name("electrode atom", torn, *atoms[static_cast<std::size_t>(torn)]) +
           " is bonded to nothing that holds its electrode";
  }
  // Gas is not held by a thermostat: its lift carries it up ever faster until it leaves.
  if (std::string broken = plausible::SpeedsNearRms(
          "particle", atoms, kElectrodeKappa, judgedTemperature, {},
          [](int kind) { return kind == Gas ? 0.0 : kDrivenSpeedFactor; }, kDrivenSpeed);
      !broken.empty()) {
    return broken;
  }
  for (int i = 0; i < n; ++i) {
    const CAtom& a = *atoms[static_cast<std::size_t>(i)];
    std::string broken;
    if (a.type == Gas) {
      broken = plausible::SpeedAtMost("gas atom", i, a, kGasTopSpeedSq);
      if (!broken.empty()) return broken;
      // Gas leaves through the top and is removed once above kGasGone.
      broken = plausible::InsideBox("gas atom", i, a, plausible::kWallLow, plausible::kWallHigh,
                                    plausible::kWallTolerance);
      if (!broken.empty() && a.y < plausible::kWallLow && a.y >= kGasGone - 0.02 &&
          a.x >= plausible::kWallLow - plausible::kWallTolerance &&
          a.x <= plausible::kWallHigh + plausible::kWallTolerance) {
        broken.clear();
      }
    } else {
      broken =
          plausible::InsideBox(IsElectrode(a.type) ? "electrode atom" : "solution particle", i, a);
    }
    if (!broken.empty()) return broken;
    if (!IsElectrode(a.type)) continue;
    // An anode atom that dissolved may come back as metal on the cathode: that is a deposit.
    const bool home = i < kElectrodeAtoms && (i % 2 == 0 || a.x > kContactLimit);
    if (home) {
      double x = 0.0;
      double y = 0.0;
      ElectrodePlace(i, x, y);
      // A metal anode gives up its atoms one by one and the rest close up round the anchors,
      // so its last few hang far from where they began (0.16 at 120, seed 1007, Normal, "Right",
      // with eight of its atoms left): a remnant still joined to its anchors, which the
      // whole-electrode check holds. Its places say nothing once it has begun to dissolve.
      if (i % 2 == 1 && a.type == Metal) {
        if (plausible::Measuring()) {
          const double dx = a.x - x;
          const double dy = a.y - y;
          plausible::Record("dissolving anode atom: distance from its place",
                            std::sqrt(dx * dx + dy * dy));
        }
        continue;
      }
      broken = plausible::NearPlace("electrode atom", i, a, x, y, kPlaceSlack);
      if (!broken.empty()) return broken;
      continue;
    }
    // A cation turns into metal where it is when its electron arrives, after the electron's
    // run round the wire: by then the solution may have knocked it well off the cathode, even
    // to the middle of the cell. The electrodes' pull then draws it slowly in, or it sinks
    // below the ions and lies loose on the floor, where the solution may knock it anywhere, as
    // a flake fallen off a cathode would. What a class must never see is metal that came out
    // of the solution growing on the anode.
    if (plausible::Measuring() && a.y < kIonFloor) {
      plausible::Record("deposited metal atom above the floor: x", a.x);
    }
    if (a.x > kAnodeReach && a.y < kIonFloor) {
      return plausible::Name("deposited metal atom", i, a) + " has grown on the anode";
    }
  }
  return {};
}

void CProg_Electrolysis::CollectSeries(CSeriesSink& sink) const {
  // The ions in the solution, the metal atoms (electrode metal and metal deposited from
  // cations) and the gas atoms discharged from anions that have not yet risen away. A
  // transfer only turns one kind into another, so cations and metal atoms together stay as
  // many as they started.
  std::array<int, KindCount> count{};
  for (const auto& a : atoms) {
    if (a->type >= 0 && a->type < KindCount) ++count[static_cast<std::size_t>(a->type)];
  }
  sink.Add(N_("cations"), kColours[Cation], count[Cation]);
  sink.Add(N_("anions"), kColours[Anion], count[Anion]);
  sink.Add(N_("metal atoms"), kColours[Metal], count[Metal]);
  sink.Add(N_("gas atoms"), kColours[Gas], count[Gas]);
}
