// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/reactions/solid_gas_reaction.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "framework/kinetics.h"
#include "framework/plausibility.h"
#include "simulations/draw_helpers.h"
#include "simulations/panel_helpers.h"
#include "simulations/reactions/reactions_common.h"
#include "simulations/series_colours.h"

namespace {

// The block: rows of atoms from the floor upwards, each row half a spacing further right.
constexpr double kLatticeX0 = 0.35;
constexpr double kLatticeDx = 0.048;
constexpr double kLatticeRowShift = 0.024;
constexpr double kLatticeDy = 0.044;
constexpr double kFloor = 0.98;

// Oxygen molecules start in the upper part of the box.
constexpr kinetics::CPlacementArea kGasArea{0.02, 0.96, 0.02, 0.6};

// A molecule whose bond is three times its length has come apart.
constexpr double kTornBond = 0.15;
// Atoms of the block touch closer than this (squared; the spacing is about 0.05).
constexpr double kNeighbourDistSq = 0.09 * 0.09;
// Atoms of the block lower than this lie on the floor.
constexpr double kFloorBand = 0.93;
// A hot block may shake a corner atom loose down its slanting side.
constexpr int kShedByHeat = 1;

constexpr double kRelaxRate = 0.1;
constexpr int kSlowEvery = 3;  // bond correction and thermostats on every third sub-step

}  // namespace

CSolidGasReaction::CSolidGasReaction(COLORREF solidColour, int panel,
                                     const std::array<int, 3>& mixButtons,
                                     const std::array<CMixSetup, 3>& setups)
    : solidBrush(solidColour), panel_(panel), mixButtons_(mixButtons), setups_(setups) {}

int CSolidGasReaction::SolidCount() const {
  return std::min(latticeSide * latticeSide, AtomCount());
}

int CSolidGasReaction::ReactingPartner(int j, int k, double distSq) const {
  if (PartnerAt(k) != kInSolid || At(j).type != kOxygenKind) {
    return -1;
  }
  const int e = PartnerAt(j);
  if (e < 0 || At(e).type != kOxygenKind) return -1;
  if (!Within(j, k, distSq) || !Within(e, k, distSq)) return -1;
  return e;
}

int CSolidGasReaction::AddGasPairSpeeds(double& sum, bool onlyMolecules) const {
  int pairs = 0;
  for (std::size_t a = static_cast<std::size_t>(SolidCount()); a < atoms.size(); a += 2) {
    if (onlyMolecules && partner[a] < 0) continue;
    double vx = atoms[a]->vx;
    double vy = atoms[a]->vy;
    if (a + 1 < atoms.size()) {
      vx += atoms[a + 1]->vx;
      vy += atoms[a + 1]->vy;
    }
    sum += vx * vx + vy * vy;
    ++pairs;
  }
  return pairs;
}

void CSolidGasReaction::CollectSolidOxygenProduct(CSeriesSink& sink, const char* solid,
                                                  COLORREF solidColour, const char* product,
                                                  bool (*inProduct)(int code)) const {
  int inSolid = 0;
  int oxygenAtoms = 0;
  int products = 0;
  const int n = AtomCount();
  for (int i = 0; i < n; ++i) {
    const int p = PartnerAt(i);
    if (At(i).type == kOxygenKind) {
      if (p >= 0 && p < n && At(p).type == kOxygenKind) ++oxygenAtoms;
    } else if (p == kInSolid) {
      ++inSolid;
    } else if (inProduct(p)) {
      ++products;
    }
  }
  sink.Add(solid, solidColour, inSolid);
  sink.Add(N_("oxygen"), kOxygenColour, oxygenAtoms / 2);
  sink.Add(product, series::CompoundColour(solidColour, kOxygenColour), products);
}

bool CSolidGasReaction::Within(int i, int j, double distSq) const {
  return reactions::DistSq(At(i), At(j)) < distSq;
}

bool CSolidGasReaction::Straggler(int i) const {
  if (!InBlock(i)) return false;
  const int count = AtomCount();
  for (int j = 0; j < count; ++j) {
    if (j != i && InBlock(j) && Within(i, j, kNeighbourDistSq)) return false;
  }
  return true;
}

void CSolidGasReaction::Reset() {
  temperature = 50;
  speed = 0;
  flashFrames = 0;
  const CMixSetup& setup = setups_[mix < setups_.size() ? mix : 1];
  oxygenMolecules = setup.oxygenMolecules;
  latticeSide = setup.latticeSide;
  ClearAtoms();
  partner = reactions::MakePartnerTable();
  bondLength = kBondLength;

  const int n = latticeSide * latticeSide;
  for (int i = 0; i < n; ++i) {
    CAtom* a = AddAtom(kSolidKind);
    LatticePlace(i, a->x, a->y);
    partner[static_cast<std::size_t>(i)] = kInSolid;
  }
  reactions::CreateDiatomics(atoms, partner, oxygenMolecules, kOxygenKind, kGasArea, bondLength);
  // When the box was too crowded for a molecule, its first atom is left alone. It is not
  // kept: a lone oxygen atom would break the pairing of the gas thermostat, and its empty
  // partner code would pass it off as part of the solid.
  if ((AtomCount() - n) % 2 != 0) RemoveAtom(AtomCount() - 1);
}

void CSolidGasReaction::LatticePlace(int i, double& x, double& y) const {
  const int side = latticeSide > 0 ? latticeSide : 1;
  const int row = i / side;
  const int column = i % side;
  x = kLatticeX0 + kLatticeDx * column + kLatticeRowShift * row;
  y = kFloor - kLatticeDy * row;
}

void CSolidGasReaction::Step() {
  for (int s = 0; s < speed; ++s) {
    PairSweep();
    kinetics::MoveAll(atoms);
    if (s % kSlowEvery != 0) continue;
    kinetics::RelaxBonds(atoms, partner, kinetics::BondTest::OneSided, bondLength, kRelaxRate);
    Thermostats();
  }
}

void CSolidGasReaction::Line(CDC& dc, const RECT& square, int i, int j) const {
  DrawBond(dc, square, At(i), At(j));
}

void CSolidGasReaction::Draw(CDC& dc, const RECT& square) {
  CDcSelectionGuard restore(dc);
  DrawBackground(dc, square);
  dc.SelectObject(&redBrush);
  // The flash leaves the null pen selected: on flash frames no line or outline shows.
  DrawFlash(dc, square);
  DrawPartnerBonds(dc, square, atoms, partner);
  DrawSolidAndAtoms(dc, square);
  DrawMarkers(dc, square);
}

void CSolidGasReaction::SyncControls() {
  IPanels* panels = Host().panels;
  if (!panels) return;
  SetRadioGroup(*panels, panel_, mixButtons_, mix);
}

bool CSolidGasReaction::OnPanelCommand(int controlId) {
  const int i = IndexOfControl(mixButtons_, controlId);
  if (i < 0) return false;
  mix = static_cast<unsigned char>(i);
  Reset();
  return true;
}

std::string CSolidGasReaction::CheckInvariants() const {
  const int count = AtomCount();
  if (partner.size() < atoms.size()) return "partner table shorter than the atoms";
  const int n = SolidCount();
  if (n != latticeSide * latticeSide) return "fewer atoms than the solid block";
  if ((count - n) % 2 != 0) return "an oxygen atom without its molecule";
  if (count - n > 2 * oxygenMolecules) return "more oxygen atoms than the mix asks for";
  for (int i = 0; i < count; ++i) {
    const int kind = At(i).type;
    if (kind != (i < n ? kSolidKind : kOxygenKind)) return "atom kinds out of order";
    const int p = PartnerAt(i);
    if (p >= count) return "partner index out of range";
  }
  return CheckPartnerCodes();
}

std::string CSolidGasReaction::CheckPlausibility(int judgedTemperature) const {
  std::string broken = plausible::AllInsideBox("atom", atoms);
  if (broken.empty()) broken = MoleculeSpeedsNearRms(judgedTemperature);
  if (broken.empty()) broken = reactions::MoleculesWhole(atoms, partner, kTornBond);
  if (!broken.empty()) return broken;
  // The block may settle and close up where atoms reacted away, but it does not fall apart:
  // its atoms touch each other or lie on the floor. Where the gas has eaten an atom's
  // neighbours, the atom left alone may drift or hop before it settles; so each atom the gas
  // took may leave one such straggler, and a hot block may shed a corner atom of its own.
  const int n = SolidCount();
  int taken = 0;
  for (int i = 0; i < n; ++i) taken += InBlock(i) ? 0 : 1;
  int stragglers = 0;
  for (int i = 0; i < n; ++i) {
    const CAtom& a = At(i);
    if (a.y >= kFloorBand || !Straggler(i)) continue;
    if (++stragglers > taken + kShedByHeat) {
      return plausible::Name("atom of the solid", i, a) + " is one of " +
             std::to_string(stragglers) + " alone, while the gas has taken " +
             std::to_string(taken) + ": the solid has shattered";
    }
  }
  return {};
}

std::string CSolidGasReaction::MoleculeSpeedsNearRms(int judgedTemperature) const {
  // A molecule is judged by the speed of its middle: a stiff bond seen mid-vibration, just
  // after one atom bounced off a wall or the block, moves its atoms fast against each other
  // for a sub-step or two while the molecule itself goes on at its own pace.
  const int count = AtomCount();
  std::vector<CAtom> middles(static_cast<std::size_t>(count), CAtom(0));
  std::vector<int> moleculeSize(static_cast<std::size_t>(count), 1);
  for (int i = 0; i < count; ++i) {
    // The molecule's centre: the atom itself, or the atom it is bonded to when that one does
    // not name it back (the carbon of a carbon dioxide molecule).
    const int p = PartnerAt(i);
    const int root = p >= 0 && p < count && PartnerAt(p) != i ? p : i;
    double vx = At(root).vx;
    double vy = At(root).vy;
    int members = 1;
    for (int k = 0; k < count; ++k) {
      if (k != root && (PartnerAt(k) == root || k == PartnerAt(root))) {
        vx += At(k).vx;
        vy += At(k).vy;
        ++members;
      }
    }
    CAtom& middle = middles[static_cast<std::size_t>(i)];
    middle = At(i);
    middle.vx = vx / members;
    middle.vy = vy / members;
    moleculeSize[static_cast<std::size_t>(i)] = members;
  }
  // Molecules and lone atoms of one kind are judged apart: a molecule's middle is slower.
  return plausible::SpeedsNearRms(
      "molecule of atom", count,
      [&middles](int i) -> const CAtom& { return middles[static_cast<std::size_t>(i)]; },
      SolidKappa(), judgedTemperature,
      [&](int i) {
        return At(i).type * 8 + std::min(moleculeSize[static_cast<std::size_t>(i)], 7);
      });
}
