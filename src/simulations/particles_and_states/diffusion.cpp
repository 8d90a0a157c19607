// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/particles_and_states/diffusion.h"

#include <cmath>

#include "framework/kinetics.h"
#include "simulations/draw_helpers.h"
#include "simulations/kinetic_plausibility.h"
#include "simulations/panel_helpers.h"

namespace {

// Mixes red and light-blue particles: Reset packs the red share of particleTotal into a top-left
// square or the left half and scatters the blues outside that region. Step then jostles them with
// soft repulsion and a ratio thermostat. A radio group picks the red share from kProportions and
// restarts the run, and CheckInvariants compares the counts of each kind with what Reset asked
// for.
constexpr kinetics::CPairRule kPairs = kinetics::CPairRule::Floored(0.04, 0.15, 0.04);
constexpr double kKappa = 1e-8;
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kLightBlue = 0xFFC0C0;

// A velocity component from two rand() values: triangular over +-0.00005, so the blue
// particles start with fewer fast movers than the red ones.
double TriangularVelocity() {
  const int r1 = Rand();
  const int r2 = Rand();
  return ((r1 + r2) / 32767.0 - 1) / 20000;
}

}  // namespace

void CProg_Diff::Reset() {
  temperature = 50;
  speed = 0;
  // The 50 % entry of kProportions is exactly 0.5, so exact equality picks it out.
  const bool half = redProportion == 0.5;
  // A square of side sqrt(p) has area p: 0.1 gives a side of about 0.316 and an area of 0.1. At
  // 0.5 the side would be about 0.707, so the left half is used instead.
  const double b = std::sqrt(redProportion);
  // At the default 0.1 of 100 this asks for 10 reds and leaves 90 blues.
  const int requestedRed = RequestedRed();
  ClearAtoms();

  // Red: packed into the top-left square of side b, or the left half at 50 %.
  const kinetics::CPlacementArea redArea = half ? kinetics::CPlacementArea{0.02, 0.48, 0.02, 0.96}
                                                : kinetics::CPlacementArea{0.02, b, 0.02, b};
  kinetics::CreatePlaced(atoms, requestedRed, KindRed, redArea);

  // Blue: everywhere outside the red region. The count is what was asked for, however many
  // reds fitted.
  const auto outsideRed = [half, b](double x, double y) {
    return half ? x > 0.5 : (x > b || y > b);
  };
  for (int i = 0; i < particleTotal - requestedRed; ++i) {
    CAtom* a = AddAtom(KindBlue);
    a->vx = TriangularVelocity();
    a->vy = TriangularVelocity();
    // Once a placement reports more rejections than kPlacementCrowded the loop adds no more blues,
    // so a run can hold fewer blues than asked for.
    if (kinetics::PlaceAtom(atoms, atoms.size() - 1, outsideRed) > kinetics::kPlacementCrowded) {
      break;
    }
  }
}

void CProg_Diff::Step() {
  for (int s = 0; s < speed; ++s) {
    kinetics::SoftRepulsionAll(atoms, kPairs);
    kinetics::MoveAll(atoms);
  }
  // The thermostat runs once per tick, after all of its sub-steps.
  kinetics::RatioThermostat(atoms, temperature, kKappa);
}

void CProg_Diff::Draw(CDC& dc, const RECT& square) {
  CDcSelectionGuard restore(dc);
  DrawBackground(dc, square);
  dc.SelectObject(&lightBlueBrush);
  const int flatRadius = square.Width() / 50;
  for (const auto& a : atoms) {
    const bool red = a->type == KindRed;
    DrawParticle(dc, spheres3d, red ? redImage : blueImage, red ? &redBrush : &lightBlueBrush,
                 ScenePoint(square, *a), flatRadius);
  }
  DrawMarkers(dc, square);
}

void CProg_Diff::PrepareImages(CDC& dc, const RECT& square) {
  const int r = square.Width() / 50 + 1;
  redImage.Build(dc, r, kRed, reverseContrast);
  blueImage.Build(dc, r, kLightBlue, reverseContrast);
}

void CProg_Diff::SyncControls() {
  IPanels* panels = Host().panels;
  if (!panels) return;
  // With no matching proportion, checked stays -1 and every button is left unchecked.
  int checked = -1;
  for (std::size_t i = 0; i < kProportions.size(); ++i) {
    if (kProportions[i] == redProportion) checked = static_cast<int>(i);
  }
  SetRadioGroup(*panels, kPanel, kProportionButtons, checked);
}

bool CProg_Diff::OnPanelCommand(int controlId) {
  const int i = IndexOfControl(kProportionButtons, controlId);
  if (i < 0) return false;
  // The buttons and kProportions are in the same order, so the button's index is the proportion's
  // index.
  redProportion = kProportions[static_cast<std::size_t>(i)];
  Reset();
  return true;
}

std::string CProg_Diff::GetParticleInfo() const {
  // A null keyAtom, like any non-red particle, is described as blue.
  if (keyAtom && keyAtom->type == KindRed) return N_("RED PARTICLE") "\n" N_("red/blue mixture");
  return N_("BLUE PARTICLE") "\n" N_("red/blue mixture");
}

std::string CProg_Diff::CheckInvariants() const {
  int red = 0;
  int blue = 0;
  for (const auto& a : atoms) {
    if (a->type == KindRed) {
      ++red;
    } else if (a->type == KindBlue) {
      ++blue;
    } else {
      return "a particle that is neither red nor blue";
    }
  }
  // Only upper bounds are checked, because Reset may place fewer particles than asked for when the
  // box gets crowded.
  if (red > RequestedRed()) return "more red particles than asked for";
  if (blue > particleTotal - RequestedRed()) return "more blue particles than asked for";
  return {};
}

std::string CProg_Diff::CheckPlausibility(int judgedTemperature) const {
  if (std::string broken = plausible::AllInsideBox("particle", atoms); !broken.empty()) {
    return broken;
  }
  return plausible::SpeedsNearRms("particle", atoms, kKappa, judgedTemperature);
}
