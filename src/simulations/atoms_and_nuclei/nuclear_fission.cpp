// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/atoms_and_nuclei/nuclear_fission.h"

#include <algorithm>
#include <cmath>

#include "framework/kinetics.h"
#include "framework/plausibility.h"
#include "simulations/draw_helpers.h"

namespace {

constexpr COLORREF kGreen = 0x00FF00;
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kLightBlue = 0xFFC0C0;
constexpr COLORREF kBlue = 0xFF0000;

// Pair rules. The three share one cutoff and one floor constant (in sigma units), so they are
// written out rather than derived from each rule's own sigma.
constexpr double kCutoff = 11.11111111111111;
constexpr double kFloor = 0.017777777777777778;
constexpr double kPairStrength = 0.0001;
// Fuel with fuel: Lennard-Jones, sigma 0.15, repelling below it and attracting beyond.
constexpr kinetics::CPairRule kFuelFuel{44.44444444444444, kCutoff, kFloor, true, kPairStrength};
// Product with product: soft repulsion, sigma 0.06.
constexpr kinetics::CPairRule kProductProduct{277.77777777777777, kCutoff, kFloor, true,
                                              kPairStrength};
// Fuel with product: soft repulsion, sigma 0.1.
constexpr kinetics::CPairRule kFuelProduct{99.99999999999999, kCutoff, kFloor, true, kPairStrength};

constexpr double kGravity = 5e-8;
constexpr double kWallLo = 0.07;
constexpr double kWallHi = 0.93;
constexpr double kKappa = 1e-9;
// A split's push does not depend on the heat: in a cold box its fragments and the nuclei they
// knock reach 9.4e-5 a sub-step (temperatures 1 and 10, seeds 2001-2005), a little under a
// neutron's speed, while the rest stand almost still. No nucleus that slow is called too fast.
constexpr double kSplitPushSpeed = 1.2e-4;
// How far past the walls a nucleus may be seen before it turns round.
constexpr double kWallTolerance = 0.02;

// A neutron is absorbed closer than 0.04 to a fuel nucleus (in units of 0.15).
constexpr double kCaptureScale = 44.44444444444444;
constexpr double kCaptureDistSq = 0.07111111111111111;

constexpr double kTwoPi = 6.283185;
constexpr double kThirdTurn = 2.094395;
constexpr double kNeutronSpeed = 0.0001;
// Each product starts this far from the split point, on opposite sides.
constexpr double kProductOffset = 0.05;

constexpr int kSoundFission = 5;
constexpr int kSoundFire = 2;
constexpr int kSettleSteps = 100;

}  // namespace

CProg_Fission::CProg_Fission() {
  neutrons.ReserveSpare(3 * kFuelCount);
}

void CProg_Fission::Reset() {
  temperature = 50;
  speed = 25;
  ClearAtoms();
  neutrons.Clear();
  atoms.reserve(2 * kFuelCount);
  for (int i = 0; i < 6; ++i) {
    for (int j = 0; j < 5; ++j) {
      CAtom* a = AddAtom(kFuel);
      a->vx = (Rand() / 32767.0 - 0.5) / 100000;
      a->vy = (Rand() / 32767.0 - 0.5) / 100000;
      a->x = 0.1 + 0.15 * i + 0.075 * (j % 2);
      a->y = 0.96 - 0.15 * j;
    }
  }
  fissionTimer.fill(0);
  while (spareProducts_.size() < static_cast<std::size_t>(kFuelCount)) {
    spareProducts_.push_back(CParticleList::NewRecord());
  }
  neutrons.ReserveSpare(3 * kFuelCount);
  // The lattice settles before the first frame.
  for (int n = 0; n < kSettleSteps; ++n) Step();
}

void CProg_Fission::Step() {
  for (int s = 0; s < speed; ++s) SubStep();
}

void CProg_Fission::SubStep() {
  kinetics::ForEachPair(
      atoms,
      [](int, int, CAtom& aj, CAtom& ak) {
        if (aj.type == kFuel && ak.type == kFuel) {
          kinetics::LennardJones(aj, ak, kFuelFuel);
        } else if (aj.type == kProduct && ak.type == kProduct) {
          kinetics::SoftRepulsion(aj, ak, kProductProduct);
        } else {
          kinetics::SoftRepulsion(aj, ak, kFuelProduct);
        }
      },
      0.0, kGravity);

  for (auto& a : atoms) {
    kinetics::Move(*a);
    kinetics::Walls(*a, kWallLo, kWallHi);
  }

  const int nuclei = AtomCount();
  int n = 0;
  while (n < neutrons.Count()) {
    CAtom& neutron = neutrons[n];
    for (int k = 0; k < nuclei; ++k) {
      const CAtom& a = *atoms[static_cast<std::size_t>(k)];
      if (a.type != kFuel || fissionTimer[static_cast<std::size_t>(k)] != 0) continue;
      const double dx = a.x - neutron.x;
      const double dy = a.y - neutron.y;
      if ((dx * dx + dy * dy) * kCaptureScale < kCaptureDistSq) {
        fissionTimer[static_cast<std::size_t>(k)] = kFissionDelay;
        neutron.type = kAbsorbed;
      }
    }
    neutron.x += neutron.vx;
    neutron.y += neutron.vy;
    if (neutron.type == kAbsorbed || neutron.x < 0 || neutron.y < 0 || neutron.x > 1 ||
        neutron.y > 1) {
      neutrons.Remove(n);
      continue;
    }
    ++n;
  }

  const double t = kinetics::RatioFactor(temperature, kKappa, kinetics::SpeedSqSum(atoms));
  // A split appends a product with the velocity already scaled; the loop leaves it alone.
  const int count = AtomCount();
  for (int k = 0; k < count; ++k) {
    CAtom& a = *atoms[static_cast<std::size_t>(k)];
    a.vx *= t;
    a.vy *= t;
    int& timer = fissionTimer[static_cast<std::size_t>(k)];
    if (timer > 0) {
      --timer;
      if (timer == 0) Split(k);
    }
  }
}

void CProg_Fission::Split(int k) {
  CAtom& a = *atoms[static_cast<std::size_t>(k)];
  const double w = kTwoPi * Rand() / 32767;
  for (int m = 0; m < 3; ++m) {
    CAtom& neutron = neutrons.Add(kFlying);
    const double angle = w + m * kThirdTurn;
    neutron.x = a.x;
    neutron.y = a.y;
    neutron.vx = kNeutronSpeed * std::cos(angle);
    neutron.vy = kNeutronSpeed * std::sin(angle);
  }

  a.type = kProduct;
  std::unique_ptr<CAtom> record;
  if (!spareProducts_.empty()) {
    record = std::move(spareProducts_.back());
    spareProducts_.pop_back();
  } else {
    record = CParticleList::NewRecord();
  }
  CAtom& product = *record;
  product = CAtom(kProduct);
  product.x = a.x;
  product.y = a.y;
  product.vx = a.vx;
  product.vy = a.vy;
  atoms.push_back(std::move(record));

  const double ox = kProductOffset * std::cos(w);
  const double oy = kProductOffset * std::sin(w);
  // The two fragments start 0.1 apart on either side of the split point. Near a wall one may
  // start beyond it; the wall turns it round, and it never leaves the box.
  a.x += ox;
  a.y += oy;
  product.x -= ox;
  product.y -= oy;
  PlayEffect(kSoundFission);
}

void CProg_Fission::FireNeutron() {
  PlayEffect(kSoundFire);
  CAtom& neutron = neutrons.Add(kFlying);
  neutron.x = 0.5;
  neutron.y = 0.0;
  neutron.vx = (Rand() / 32767.0 - 0.5) / 50000;
  neutron.vy = kNeutronSpeed;
  // Keep enough records for every neutron that the remaining fuel can still release.
  neutrons.ReserveSpare(3 * kFuelCount);
}

void CProg_Fission::Draw(CDC& dc, const RECT& square) {
  if (++blinkCounter > 10) blinkCounter = 0;
  const int w = square.Width();
  CDcSelectionGuard restore(dc);
  DrawBackground(dc, square);
  dc.SelectObject(&redBrush);

  for (int k = 0; k < AtomCount(); ++k) {
    const CAtom& a = *atoms[static_cast<std::size_t>(k)];
    const CScenePoint p = ScenePoint(square, a);
    const bool product = a.type == kProduct;

    dc.SelectObject(CBrush::Null());
    const CPen* previousPen = dc.SelectObject(&ringPen);
    const int ring = product ? w / 28 : w / 14;
    dc.Ellipse(p.x - ring, p.y - ring, p.x + ring, p.y + ring);
    dc.SelectObject(previousPen);

    if (product) {
      DrawParticle(dc, spheres3d, fragmentImage, &greenBrush, p, w / 100);
    } else if (fissionTimer[static_cast<std::size_t>(k)] == 0) {
      DrawParticle(dc, spheres3d, fuelImage, &redBrush, p, w / 50);
    } else {
      DrawParticle(dc, spheres3d, unstableImage, &greenBrush, p, w / 50);
    }
  }

  const CRender& neutronImage = blinkCounter < 5 ? neutronImageA : neutronImageB;
  for (int n = 0; n < neutrons.Count(); ++n) {
    DrawParticle(dc, spheres3d, neutronImage, &blueBrush, ScenePoint(square, neutrons[n]), w / 150);
  }
  DrawMarkers(dc, square);
}

void CProg_Fission::PrepareImages(CDC& dc, const RECT& square) {
  const int w = square.Width();
  unstableImage.Build(dc, w / 50 + 1, kGreen, reverseContrast);
  fuelImage.Build(dc, w / 50 + 1, kRed, reverseContrast);
  neutronImageB.Build(dc, w / 150 + 1, kLightBlue, reverseContrast);
  neutronImageA.Build(dc, w / 150 + 1, kBlue, reverseContrast);
  fragmentImage.Build(dc, w / 100 + 1, kGreen, reverseContrast);
}

bool CProg_Fission::OnPanelCommand(int controlId) {
  if (controlId != kFireNeutron) return false;
  FireNeutron();
  return true;
}

std::string CProg_Fission::GetParticleInfo() const {
  if (keyAtom && keyAtom->type == kFuel) return N_("UNSTABLE NUCLEUS") "\n" N_("fission fuel");
  return N_("STABLE NUCLEUS") "\n" N_("fission product");
}

std::string CProg_Fission::CheckInvariants() const {
  if (AtomCount() > 2 * kFuelCount) return "more nuclei than the fuel can give";
  int fuel = 0;
  int products = 0;
  for (int k = 0; k < AtomCount(); ++k) {
    const CAtom& a = *atoms[static_cast<std::size_t>(k)];
    const int timer = fissionTimer[static_cast<std::size_t>(k)];
    if (a.type == kFuel) {
      ++fuel;
    } else if (a.type == kProduct) {
      ++products;
      if (timer != 0) return "a fission product is counting down";
    } else {
      return "a nucleus of unknown kind";
    }
    if (timer < 0 || timer > kFissionDelay) return "a fission timer out of range";
    if (!std::isfinite(a.x) || !std::isfinite(a.y)) return "a nucleus off the map";
  }
  // Each split turns one fuel nucleus into two products.
  if (AtomCount() != 0 && (fuel + products / 2 != kFuelCount || products % 2 != 0)) {
    return "fuel and products do not add up to the lattice";
  }
  for (int n = 0; n < neutrons.Count(); ++n) {
    if (neutrons[n].type != kFlying) return "an absorbed neutron is still flying";
    if (!std::isfinite(neutrons[n].x) || !std::isfinite(neutrons[n].y)) {
      return "a neutron off the map";
    }
  }
  return {};
}

std::string CProg_Fission::CheckPlausibility(int judgedTemperature) const {
  std::string broken;
  for (int k = 0; k < AtomCount() && broken.empty(); ++k) {
    const CAtom& a = *atoms[static_cast<std::size_t>(k)];
    // A fragment starts kProductOffset from its split point, so it may start that far beyond a
    // wall before the wall turns it round: no further out than the box's own edge.
    const double tolerance = a.type == kProduct ? kWallTolerance + kProductOffset : kWallTolerance;
    broken = plausible::InsideBox("nucleus", k, a, kWallLo, kWallHi, tolerance);
  }
  if (broken.empty()) {
    // The thermostat holds the nuclei's total at temperature * kKappa: when a fragment holds
    // much of it, the rest are scaled down far below their share. The heat the run has reached
    // is that share, so nothing within the usual factor of it is called too fast either.
    const double heldSpeed =
        plausible::kRmsFactor * std::sqrt(temperature * kKappa / std::max(AtomCount(), 1));
    broken = plausible::SpeedsNearRms("nucleus", atoms, kKappa, judgedTemperature, {}, {},
                                      std::max(kSplitPushSpeed, heldSpeed));
  }
  for (int n = 0; n < neutrons.Count() && broken.empty(); ++n) {
    broken = plausible::InsideBox("neutron", n, neutrons[n], 0.0, 1.0, 0.0);
    if (broken.empty()) {
      broken = plausible::SpeedAtMost("neutron", n, neutrons[n], 2 * kNeutronSpeed * kNeutronSpeed);
    }
  }
  return broken;
}

void CProg_Fission::CollectSeries(CSeriesSink& sink) const {
  // Fuel nuclei (red, green while about to split), nuclei split so far (each left two green
  // products), and the neutrons in flight.
  int fuel = 0;
  int products = 0;
  for (const auto& a : atoms) {
    if (a->type == kFuel) {
      ++fuel;
    } else {
      ++products;
    }
  }
  sink.Add(N_("fuel nuclei"), kRed, fuel);
  sink.Add(N_("split nuclei"), kGreen, products / 2);
  sink.Add(N_("neutrons"), kBlue, neutrons.Count());
}
