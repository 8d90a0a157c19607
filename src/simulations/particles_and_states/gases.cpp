// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/particles_and_states/gases.h"

#include <algorithm>
#include <cmath>

#include "framework/kinetics.h"
#include "simulations/draw_helpers.h"
#include "simulations/kinetic_plausibility.h"
#include "simulations/panel_helpers.h"

namespace {

// The push between two atoms has a floor at half its length (0.0125), and the wall's push a
// limit of about the largest push two atoms can then give. Without them, two fast atoms of a
// hot gas can meet almost centre on centre, where the push grows as the twelfth power of
// their closeness; the kick throws them far beyond the container, whose push grows as the
// fourth power of the distance, and within a few ticks every atom is at infinity and the
// container stands empty. Ordinary collisions never come that close, so the gas moves
// exactly as before until one would.
constexpr kinetics::CPairRule kPairs = kinetics::CPairRule::Floored(0.025, 0.1, 0.0125);
constexpr double kMaxWallPush = 0.005;
// Even at the floor, a hot gas's hardest meetings kick an atom to several times the thermal
// speed in one sub-step; the thermostat then finds the whole gas too hot and slows the other
// atoms almost to a stop, and the kicked one races through the soft wall. The push two atoms
// give each other in a sub-step is held to about the thermal speed at the hottest setting:
// three times more than any meeting at the start temperature, which is untouched.
constexpr double kMaxPairPush = 0.001;
constexpr double kKappa = 1e-8;
// A whole sub-step's move gains energy in every meeting and every press into the wall, the
// more the faster the atoms: at temperature 120 a head-on meeting at the thermal speed adds
// half the pair's energy, a press on the wide container an eighth. The fast atoms gain most,
// the thermostat then slows all alike, and the speeds pile up near rest with a long fast tail
// instead of the spread a gas has. Above the start temperature a sub-step is therefore taken
// as several shorter moves, each no longer at the thermal speed than a whole sub-step at
// temperature 10, where the spread is right. At the start temperature and below the sub-step
// stays whole, so runs there, and the worksheets made from them, stay exactly as they were.
constexpr int kWholeUpTo = 50;
constexpr double kResolvedAt = 10.0;
// A whole sub-step is also too long for the rare meeting that reaches the push limit: two atoms
// so close that one move throws them apart at several times the thermal speed, gaining most
// of that, and so deep into the soft wall that they are seen well outside the container. A
// sub-step whose hardest push passes this (a good deal more than any ordinary meeting at the
// start temperature gives) is taken as that many shorter moves instead; every other sub-step
// is untouched.
constexpr double kHardPush = 0.0005;
constexpr int kHardPushMoves = 4;
// Share of the remaining gap to the target radius that the container closes per sub-step.
constexpr double kEasing = 0.001;
constexpr double kFlexDecay = 0.99;
constexpr double kWallStiffness = 0.1;
constexpr COLORREF kAtomColour = 0x00FFFF;  // yellow
// Plausible: no atom further than this beyond the container's radius (its wall is soft:
// pressing atoms sink into it).
constexpr double kContainerTolerance = 0.06;

int MovesPerSubStep(int temperature) {
  if (temperature <= kWholeUpTo) return 1;
  return static_cast<int>(std::ceil(std::sqrt(temperature / kResolvedAt)));
}

// Whether any atom's push, as the pairs alone give it, passes kHardPush.
bool AnyHardPush(const kinetics::AtomList& atoms) {
  return std::any_of(atoms.begin(), atoms.end(), [](const auto& a) {
    return a->ax * a->ax + a->ay * a->ay > kHardPush * kHardPush;
  });
}

}  // namespace

CProg_Gases::CProg_Gases() {
  UpdateTargetRadius();
}

void CProg_Gases::UpdateTargetRadius() {
  gasVolume = temperature / pressure / 50 + 0.05;
  targetRadius = 0.3 * std::sqrt(gasVolume);
}

void CProg_Gases::SetPressure(int index) {
  pressureIndex = index;
  switch (index) {
    case 0:
      pressure = 0.5;
      break;
    case 2:
      pressure = 2.0;
      break;
    case 3:
      pressure = 3.0;
      break;
    default:
      pressure = 1.0;
      break;
  }
}

void CProg_Gases::Reset() {
  temperature = 50;
  speed = 0;
  SetPressure(1);
  UpdateTargetRadius();
  containerRadius = targetRadius;
  containerRadiusSq = containerRadius * containerRadius;
  wallFlex = 0.0;

  ClearAtoms();
  kinetics::CreatePlaced(atoms, kAtomCount, 0, [this](double x, double y) {
    const double dx = x - 0.5;
    const double dy = y - 0.5;
    return !(dx * dx + dy * dy > containerRadiusSq);
  });
}

void CProg_Gases::Step() {
  UpdateTargetRadius();
  const int wholeMoves = MovesPerSubStep(temperature);
  for (int s = 0; s < speed; ++s) {
    containerRadius += (targetRadius - containerRadius) * kEasing;
    wallFlex *= kFlexDecay;
    containerRadiusSq = containerRadius * containerRadius;

    kinetics::SoftRepulsionAll(atoms, kPairs);
    const int moves =
        wholeMoves < kHardPushMoves && AnyHardPush(atoms) ? kHardPushMoves : wholeMoves;
    const double h = 1.0 / moves;
    for (int k = 0; k < moves; ++k) {
      if (k > 0) kinetics::SoftRepulsionAll(atoms, kPairs);
      // The container holds the atoms in place of the box walls: an atom beyond its circle is
      // pushed back towards the centre, and the push bends the drawn wall inwards.
      for (auto& atom : atoms) {
        CAtom& a = *atom;
        kinetics::LimitAcceleration(a, kMaxPairPush);
        const double dx = a.x - 0.5;
        const double dy = a.y - 0.5;
        const double d2 = dx * dx + dy * dy;
        if (d2 > containerRadiusSq) {
          const double over = d2 - containerRadiusSq;
          const double p = std::max(-kWallStiffness * over * over, -kMaxWallPush);
          const double d = std::sqrt(d2);
          a.ax += p * dx / d;
          a.ay += p * dy / d;
          wallFlex += p * h;
        }
        kinetics::Move(a, h);
      }
    }
  }
  kinetics::RatioThermostat(atoms, temperature, kKappa);
}

void CProg_Gases::Draw(CDC& dc, const RECT& square) {
  const int w = square.Width();
  CDcSelectionGuard restore(dc);
  DrawBackground(dc, square);
  dc.SelectObject(CBrush::Null());

  const int r = ScenePixel(containerRadius + wallFlex + 0.02, w);
  const int c = w / 2;
  const CPen* previous = dc.SelectObject(&containerPen);
  dc.Ellipse(c - r, c - r, c + r, c + r);
  dc.SelectObject(previous);

  dc.SelectObject(&yellowBrush);
  const int flatRadius = w / 100;
  for (const auto& a : atoms) {
    DrawParticle(dc, spheres3d, atomImage, nullptr, ScenePoint(square, *a), flatRadius);
  }
  DrawMarkers(dc, square);
}

void CProg_Gases::PrepareImages(CDC& dc, const RECT& square) {
  atomImage.Build(dc, square.Width() / 100 + 1, kAtomColour, reverseContrast);
}

void CProg_Gases::SyncControls() {
  IPanels* panels = Host().panels;
  if (!panels) return;
  SetRadioGroup(*panels, kPanel, kPressureButtons, pressureIndex);
}

bool CProg_Gases::OnPanelCommand(int controlId) {
  const int index = IndexOfControl(kPressureButtons, controlId);
  if (index < 0) return false;
  SetPressure(index);
  return true;
}

std::string CProg_Gases::GetParticleInfo() const {
  return N_("GAS ATOM") "\n" N_("monatomic");
}

std::string CProg_Gases::CheckInvariants() const {
  if (AtomCount() > kAtomCount) return "more than ten gas atoms";
  for (const auto& a : atoms) {
    if (a->type != 0) return "a gas atom of a kind other than 0";
  }
  if (!(containerRadius >= 0.0) || !std::isfinite(containerRadius)) {
    return "container radius is negative or not finite";
  }
  if (!(wallFlex <= 0.0)) return "wall flex is positive or not a number";
  return {};
}

std::string CProg_Gases::CheckPlausibility(int judgedTemperature) const {
  // The container is drawn 0.02 beyond its radius; an atom may press into the wall a little.
  const double reach = containerRadius + kContainerTolerance;
  for (std::size_t i = 0; i < atoms.size(); ++i) {
    const CAtom& a = *atoms[i];
    const double dx = a.x - 0.5;
    const double dy = a.y - 0.5;
    if (plausible::Measuring()) {
      plausible::Record("gas atom: beyond the container",
                        std::sqrt(dx * dx + dy * dy) - containerRadius);
    }
    if (!(dx * dx + dy * dy <= reach * reach)) {
      return plausible::Name("gas atom", static_cast<int>(i), a) + " is outside the container";
    }
  }
  return plausible::SpeedsNearRms("gas atom", atoms, kKappa, judgedTemperature);
}
