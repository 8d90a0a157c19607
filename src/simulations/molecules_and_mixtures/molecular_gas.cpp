// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The molecular gases' set-up, drawing, panel and checks. The gases' rows, the step and the
// step's vector arithmetic are each in a file of their own beside this one.
#include "simulations/molecules_and_mixtures/molecular_gas.h"

#include <cmath>
#include <cstddef>
#include <limits>

#include "simulations/draw_helpers.h"
#include "simulations/kinetic_plausibility.h"
#include "simulations/panel_helpers.h"
#include "simulations/placement_helpers.h"

CMolecularGas::CMolecularGas(Gas gas) : variant_(VariantOf(gas)) {}

const CBrush* CMolecularGas::BrushOf(GasBrush brush) const {
  switch (brush) {
    case GasBrush::Red:
      return &redBrush;
    case GasBrush::Blue:
      return &blueBrush;
    case GasBrush::Yellow:
      return &yellowBrush;
    case GasBrush::Black:
      return &blackBrush;
    case GasBrush::White:
      return &whiteBrush;
    case GasBrush::Own:
      break;
  }
  return &atomBrush;
}

void CMolecularGas::Reset() {
  temperature = 50;
  speed = 0;
  SetMoleculeCount(5);
  if (variant_.preRunSteps > 0) {
    speed = 25;
    for (int k = 0; k < variant_.preRunSteps; ++k) Step();
    speed = 0;
  }
}

void CMolecularGas::SetMoleculeCount(int n) {
  moleculeCount = n;
  ClearAtoms();
  partner.clear();
  bondLength = 0.03;
  if (n <= 0) return;
  const int m = variant_.atomsPerMolecule;
  partner.reserve(static_cast<std::size_t>(n) * static_cast<std::size_t>(m));
  bool crowded = false;
  for (int k = 0; k < n && !crowded; ++k) AddMolecule(crowded);
  ResizeScratch();
}

// Places a molecule's first atom at random and sets the others around it at the bond
// length, moving with it, every atom inside the walls. When the box is too crowded for the
// first atom, it stays on its own, unlinked, and `crowded` tells the caller to stop.
void CMolecularGas::AddMolecule(bool& crowded) {
  const int first = AtomCount();
  CAtom& centre = *AddAtom(variant_.firstKind);
  partner.push_back(-1);
  if (kinetics::PlaceAtom(atoms, static_cast<std::size_t>(first)) > kinetics::kPlacementCrowded) {
    crowded = true;
    return;
  }
  const int m = variant_.atomsPerMolecule;
  if (m < 2) return;
  const double theta = Rand() * 6.28 / 32767;
  const double ox = bondLength * std::cos(theta);
  const double oy = bondLength * std::sin(theta);
  double phi = theta;
  for (int k = 1; k < m; ++k) {
    CAtom& a = *AddAtom(0);
    if (k == 2 && variant_.mirrorThird) {
      a.x = centre.x - ox;
      a.y = centre.y - oy;
    } else {
      a.x = centre.x + bondLength * std::cos(phi);
      a.y = centre.y + bondLength * std::sin(phi);
      phi += variant_.angleStep;
    }
    a.vx = centre.vx;
    a.vy = centre.vy;
    partner.push_back(-1);
  }
  // Near a wall some atoms would start beyond it: a diatomic molecule turns its second atom
  // round, as Diatomic Reaction does; a molecule set around a centre moves in as a whole.
  const std::size_t begin = static_cast<std::size_t>(first);
  if (m == 2) {
    MirrorInsideWalls(*atoms[begin], *atoms[begin + 1]);
  } else {
    MoveInsideWalls(atoms, begin, begin + static_cast<std::size_t>(m));
  }
  for (int k = 0; k < m; ++k) {
    const int p = variant_.partnerInMolecule[static_cast<std::size_t>(k)];
    partner[static_cast<std::size_t>(first + k)] = p < 0 ? -1 : first + p;
  }
}

bool CMolecularGas::LineFrom(int i) const {
  const int p = partner[static_cast<std::size_t>(i)];
  if (p < 0) return false;
  switch (variant_.lines) {
    case GasBondLines::EarlierPartner:
      return p < i;
    case GasBondLines::SkipOuterLink:
      return i % variant_.atomsPerMolecule != 1;
    case GasBondLines::AllLinks:
      return true;
    case GasBondLines::None:
      break;
  }
  return false;
}

void CMolecularGas::Draw(CDC& dc, const RECT& square) {
  const CGasVariant& v = variant_;
  CDcSelectionGuard restore(dc);
  DrawBackground(dc, square);
  dc.SelectObject(BrushOf(v.sceneBrush));

  const int n = AtomCount();
  for (int i = 0; i < n; ++i) {
    if (!LineFrom(i)) continue;
    DrawBond(dc, square, *atoms[static_cast<std::size_t>(i)],
             *atoms[static_cast<std::size_t>(partner[static_cast<std::size_t>(i)])]);
  }

  const int flatRadius = square.Width() / v.radiusDivisor;
  const int m = v.atomsPerMolecule;
  for (int i = 0; i < n; ++i) {
    const bool first = i % m == 0;
    DrawParticle(dc, spheres3d, first ? firstImage : otherImage,
                 BrushOf(first ? v.firstBrush : v.otherBrush),
                 ScenePoint(square, *atoms[static_cast<std::size_t>(i)]), flatRadius);
  }

  DrawMarkers(dc, square);
}

void CMolecularGas::PrepareImages(CDC& dc, const RECT& square) {
  const int r = square.Width() / variant_.radiusDivisor + 1;
  firstImage.Build(dc, r, variant_.firstColour, reverseContrast);
  otherImage.Build(dc, r, variant_.otherColour, reverseContrast);
}

void CMolecularGas::SyncControls() {
  IPanels* panels = Host().panels;
  if (!panels) return;
  const int checked = IndexOfControl(kCounts, moleculeCount);
  SetRadioGroup(*panels, kPanel, kCountButtons, checked);
  panels->Enable(kPanel, kFifteenButton, variant_.fifteenAllowed);
}

bool CMolecularGas::OnPanelCommand(int controlId) {
  const int i = IndexOfControl(kCountButtons, controlId);
  if (i < 0) return false;
  // "15" is disabled for a gas that cannot hold fifteen, so a click cannot come from it.
  if (controlId == kFifteenButton && !variant_.fifteenAllowed) return true;
  SetMoleculeCount(kCounts[static_cast<std::size_t>(i)]);
  return true;
}

std::string CMolecularGas::GetParticleInfo() const {
  if (!keyAtom) return CProgram::GetParticleInfo();
  return keyAtom->type == 1 ? variant_.firstKindInfo : variant_.otherKindInfo;
}

std::string CMolecularGas::CheckInvariants() const {
  const int n = AtomCount();
  if (partner.size() != atoms.size()) return "partner table and atoms differ in size";
  const int m = variant_.atomsPerMolecule;
  if (n > (moleculeCount > 0 ? moleculeCount : 0) * m) return "more atoms than molecules allow";
  for (int i = 0; i < n; ++i) {
    const int p = partner[static_cast<std::size_t>(i)];
    if (p == -1) continue;
    if (p < 0 || p >= n || p == i) return "partner entry out of range";
    if (p / m != i / m) return "partner outside its molecule";
  }
  return {};
}

std::string CMolecularGas::CheckPlausibility(int judgedTemperature) const {
  // Every atom starts inside the walls. They turn an atom round without moving it back, and its
  // bonds may carry it on: a lone molecule's hydrogen swinging on Fast is seen a little past the
  // box's edge. A bond's length more than the usual slack holds it.
  const double tolerance = plausible::kWallTolerance + bondLength;
  if (std::string broken = plausible::AllInsideBox("atom", atoms, plausible::kWallLow,
                                                   plausible::kWallHigh, tolerance);
      !broken.empty()) {
    return broken;
  }
  if (std::string broken = plausible::SpeedsNearRms(
          "atom", atoms, variant_.kappa, judgedTemperature, {}, {}, 0.0, variant_.atomsPerMolecule);
      !broken.empty()) {
    return broken;
  }
  // The bonds the class sees are judged; a triatomic molecule's link between its two outer
  // atoms only keeps its shape and is not drawn: a hot carbon dioxide bends and flexes far
  // enough to stretch it past the bonds' bound for a moment, while both bonds hold it whole.
  return kinetic_plausible::PartnersWithin("bonded atoms", atoms, partner, [this](int i, int) {
    return LineFrom(i) || variant_.lines != GasBondLines::SkipOuterLink
               ? variant_.bondReach
               : std::numeric_limits<double>::infinity();
  });
}
