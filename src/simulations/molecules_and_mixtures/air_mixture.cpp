// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/molecules_and_mixtures/air_mixture.h"

#include <cmath>
#include <cstddef>

#include "framework/kinetics.h"
#include "simulations/draw_helpers.h"
#include "simulations/kinetic_plausibility.h"
#include "simulations/placement_helpers.h"

namespace {

using kinetics::BondTest;

constexpr kinetics::CPairRule kRule = kinetics::CPairRule::Floored(0.022, 0.1, 0.01);
constexpr double kSpringFactor = 0.005;
constexpr int kOxygenMolecules = 5;
constexpr int kDiatomicMolecules = 20;  // the first five oxygen, the rest nitrogen
// Ties temperature to speed: the thermostat in Step and the speed check in CheckPlausibility use
// the same value, so the check judges speeds on the scale the thermostat holds them to.
constexpr double kKappa = 1e-8;
// Plausible: no bond longer than this many bond lengths.
constexpr double kBondStretch = 3;

}  // namespace

CProg_Air::CProg_Air() {
  temperature = 50;
}

// Each atom gets its partner entry in the same call, which keeps partner at one entry per atom, as
// CheckInvariants requires.
CAtom& CProg_Air::AddAirAtom(int kind, double x, double y, int bondedTo) {
  CAtom& a = *AddAtom(kind);
  a.x = x;
  a.y = y;
  partner.push_back(bondedTo);
  return a;
}

// Starts stopped, with speed 0; the partner table is emptied along with the atoms so that no old
// index outlives its scene.
void CProg_Air::Reset() {
  speed = 0;
  flashFrames = 0;
  ClearAtoms();
  partner.clear();
  bondLength = 0.025;

  AddAirAtom(kArgon, 0.5, 0.5, -1);
  // The carbon's index before it is added: argon is atom 0, so carbon becomes 1 and both dioxide
  // oxygens, atoms 2 and 3, point to it while the carbon itself keeps -1.
  const int carbon = AtomCount();
  AddAirAtom(kCarbon, 0.3, 0.5, -1);
  AddAirAtom(kDioxideOxygen, 0.3 - bondLength, 0.5, carbon);
  AddAirAtom(kDioxideOxygen, 0.3 + bondLength, 0.5, carbon);

  for (int k = 0; k < kDiatomicMolecules; ++k) {
    const int kind = k < kOxygenMolecules ? kOxygen : kNitrogen;
    // The index of the molecule's first atom: 4 for k = 0, with its second atom at 5.
    const int first = AtomCount();
    CAtom& a = AddAirAtom(kind, 0.0, 0.0, -1);
    const bool crowded =
        kinetics::PlaceAtom(atoms, static_cast<std::size_t>(first)) > kinetics::kPlacementCrowded;
    // The molecule is finished even in a crowded box; only the next ones are given up.
    const double theta = Rand() * 6.28 / 32767;
    CAtom& b = AddAirAtom(kind, a.x + bondLength * std::cos(theta),
                          a.y + bondLength * std::sin(theta), first);
    // Near a wall the second atom is turned round to the inside, as in Diatomic Reaction.
    MirrorInsideWalls(a, b);
    // Both atoms share one velocity, so the bond starts without stretching or turning.
    b.vx = a.vx;
    b.vy = a.vy;
    // The first atom is linked back to the second, so a diatomic bond stands in both entries (4 to
    // 5 and 5 to 4); DrawPartnerBonds still draws it once, from the later atom.
    partner[static_cast<std::size_t>(first)] = first + 1;
    if (crowded) break;
  }
}

// Runs speed sub-steps per call, none when stopped; each one computes forces and then moves. Bond
// relaxing and the thermostat run on sub-steps 0, 5, 10 and so on, three times when speed is 12.
void CProg_Air::Step() {
  for (int s = 0; s < speed; ++s) {
    kinetics::BondedForcesAll(atoms, partner, BondTest::OneSided, kRule, bondLength, kSpringFactor);
    kinetics::MoveAll(atoms);
    if (s % 5 == 0) {
      kinetics::RelaxBonds(atoms, partner, BondTest::OneSided, bondLength, 0.003);
      kinetics::RatioThermostatMolecules(atoms, partner, temperature, kKappa);
    }
  }
}

void CProg_Air::Draw(CDC& dc, const RECT& square) {
  CDcSelectionGuard restore(dc);
  DrawBackground(dc, square);
  dc.SelectObject(&redBrush);

  // Bonds are drawn first, so the particles drawn after them cover the line ends.
  DrawPartnerBonds(dc, square, atoms, partner);

  // A ninetieth of the scene's width, one pixel under the radius of the sphere images: on a
  // 450-pixel square, 5 against 6.
  const int flatRadius = square.Width() / 90;
  for (const auto& a : atoms) {
    const CRender* image = &oxygenImage;  // kinds 0 and 4
    const CBrush* brush = &redBrush;
    switch (a->type) {
      case kNitrogen:
        image = &nitrogenImage;
        brush = &blueBrush;
        break;
      case kArgon:
        image = &argonImage;
        brush = &argonBrush;
        break;
      case kCarbon:
        image = &carbonImage;
        brush = &blackBrush;
        break;
      default:
        break;
    }
    DrawParticle(dc, spheres3d, *image, brush, ScenePoint(square, *a), flatRadius);
  }

  DrawMarkers(dc, square);
}

void CProg_Air::PrepareImages(CDC& dc, const RECT& square) {
  const int r = square.Width() / 90 + 1;
  oxygenImage.Build(dc, r, 0x0000FF, reverseContrast);
  nitrogenImage.Build(dc, r, 0xFF0000, reverseContrast);
  carbonImage.Build(dc, r, 0x808080, reverseContrast);
  argonImage.Build(dc, r, 0xFF00FF, reverseContrast);
}

std::string CProg_Air::GetParticleInfo() const {
  if (!keyAtom) return CProgram::GetParticleInfo();
  switch (keyAtom->type) {
    case kOxygen:
      return N_("OXYGEN ATOM") "\n" N_("oxygen molecule");
    case kNitrogen:
      return N_("NITROGEN ATOM") "\n" N_("nitrogen molecule");
    case kArgon:
      return N_("ARGON ATOM") "\n" N_("monatomic");
    case kCarbon:
      return N_("CARBON ATOM") "\n" N_("carbon dioxide molecule");
    case kDioxideOxygen:
      return N_("OXYGEN ATOM") "\n" N_("carbon dioxide molecule");
    default:
      break;
  }
  return CProgram::GetParticleInfo();
}

std::string CProg_Air::CheckInvariants() const {
  const int n = AtomCount();
  if (static_cast<int>(partner.size()) != n) return "partner table and atoms differ in size";
  for (int i = 0; i < n; ++i) {
    const int p = partner[static_cast<std::size_t>(i)];
    // -1 means unlinked; any other negative, an index past the last atom or a link to itself
    // fails. Links need not point both ways: a dioxide oxygen points to its carbon, which keeps
    // -1.
    if (p != -1 && (p < 0 || p >= n || p == i)) return "partner entry out of range";
  }
  return {};
}

std::string CProg_Air::CheckPlausibility(int judgedTemperature) const {
  // Every atom starts inside the walls. They turn an atom round without moving it back, so its
  // centre may be seen past a wall, by no more than its radius (a ninetieth of the scene).
  const double tolerance = 1.0 / 90;
  if (std::string broken = plausible::AllInsideBox("atom", atoms, plausible::kWallLow,
                                                   plausible::kWallHigh, tolerance);
      !broken.empty()) {
    return broken;
  }
  if (std::string broken = plausible::SpeedsNearRms("atom", atoms, kKappa, judgedTemperature);
      !broken.empty()) {
    return broken;
  }
  // A bond may stretch to three rest lengths: 0.075 of the scene with the bond length of 0.025
  // that Reset sets.
  return kinetic_plausible::PartnersWithin("bonded atoms", atoms, partner,
                                           [this](int, int) { return kBondStretch * bondLength; });
}
