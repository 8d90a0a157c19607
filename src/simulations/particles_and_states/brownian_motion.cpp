// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/particles_and_states/brownian_motion.h"

#include <cstddef>

#include "framework/kinetics.h"
#include "simulations/draw_helpers.h"
#include "simulations/kinetic_plausibility.h"

namespace {

constexpr kinetics::CPairRule kRule = kinetics::CPairRule::Floored(0.04, 0.15, 0.04);
// Pairs with the large particle: the squared distance counts this much, which stretches the
// cutoff and the floor by 1/sqrt(0.3), and the large particle takes this share of the push.
constexpr double kLargeReach = 0.3;
constexpr double kLargeShare = 0.1;
// The large particle's walls keep its whole disc (radius w/15) inside the scene.
constexpr double kLargeWallLo = 0.07;
constexpr double kLargeWallHi = 0.93;
constexpr int kLarge = 0;
constexpr int kSolvent = 1;
constexpr int kSolventCount = 99;
constexpr int kSubStepsPerDot = 200;
constexpr double kKappa = 1e-8;
// Straight after a reset in a cold box on Fast, a solvent molecule placed close to another is
// kicked away at up to 14.5 times the others' rms speed (seen by the soak) before the
// thermostat calms it; later in a run the fastest seen is 9.9 times.
constexpr double kFreshStartSpeedFactor = 20;

}  // namespace

void CProg_Brownian::Reset() {
  trailIndex = 0;
  temperature = 50;
  speed = 0;
  trailCounter = 0;
  ClearAtoms();
  CAtom& large = *AddAtom(kLarge);
  large.x = 0.5;
  large.y = 0.5;
  kinetics::CreatePlaced(atoms, kSolventCount, kSolvent);
  trailX.fill(-1.0);
  trailY.fill(-1.0);
}

void CProg_Brownian::PairForces() {
  kinetics::ForEachPair(atoms, [](int, int, CAtom& ai, CAtom& aj) {
    if (aj.type != kLarge) {
      kinetics::SoftRepulsion(ai, aj, kRule);
      return;
    }
    kinetics::CPairGeometry g = kinetics::Geometry(ai, aj, kRule);
    g.e *= kLargeReach;
    if (!kinetics::CutoffAndFloor(g.e, kRule)) return;
    double fx;
    double fy;
    kinetics::SoftForce(g.dx, g.dy, g.e, kRule.k, fx, fy);
    ai.ax += fx;
    ai.ay += fy;
    aj.ax -= kLargeShare * fx;
    aj.ay -= kLargeShare * fy;
  });
}

void CProg_Brownian::Step() {
  for (int s = 0; s < speed; ++s) {
    PairForces();
    for (std::size_t i = 0; i < atoms.size(); ++i) {
      CAtom& a = *atoms[i];
      kinetics::Move(a);
      if (i == 0) {
        kinetics::Walls(a, kLargeWallLo, kLargeWallHi);
      } else {
        kinetics::Walls(a);
      }
    }
  }
  trailCounter += speed;
  if (trailCounter >= kSubStepsPerDot + 1 && !atoms.empty()) {
    trailCounter -= kSubStepsPerDot;
    trailIndex = (trailIndex + 1) % kTrailLength;
    trailX[static_cast<std::size_t>(trailIndex)] = atoms[0]->x;
    trailY[static_cast<std::size_t>(trailIndex)] = atoms[0]->y;
  }
  // The solvent only: the large particle moves by the knocks it gets.
  kinetics::RatioThermostat(atoms, temperature, kKappa, 1);
}

void CProg_Brownian::Draw(CDC& dc, const RECT& square) {
  const int w = square.Width();
  const int h = square.Height();
  CDcSelectionGuard restore(dc);
  DrawBackground(dc, square);
  dc.SelectObject(&particleBrush);

  const COLORREF dot = reverseContrast ? 0x800000 : 0x00FFFF;
  for (std::size_t k = 0; k < trailX.size(); ++k) {
    if (trailX[k] < 0) continue;
    dc.SetPixelV(ScenePixel(trailX[k], w), ScenePixel(trailY[k], h), dot);
  }

  for (std::size_t i = 0; i < atoms.size(); ++i) {
    const CScenePoint p = ScenePoint(square, *atoms[i]);
    if (i == 0) {
      DrawParticle(dc, spheres3d, particleImage, nullptr, p, w / 15);
    } else {
      DrawParticle(dc, spheres3d, solventImage, &solventBrush, p, w / 50);
    }
  }

  DrawMarkers(dc, square);
}

void CProg_Brownian::PrepareImages(CDC& dc, const RECT& square) {
  const int w = square.Width();
  particleImage.Build(dc, w / 15 + 1, 0x800080, reverseContrast);
  solventImage.Build(dc, w / 50 + 1, 0xFFC0C0, reverseContrast);
}

std::string CProg_Brownian::GetParticleInfo() const {
  if (!keyAtom) return CProgram::GetParticleInfo();
  if (!atoms.empty() && keyAtom == atoms[0].get()) {
    return N_("MICROSCOPIC PARTICLE") "\n" N_("suspended in solvent");
  }
  return "SOLVENT MOLECULE";
}

std::string CProg_Brownian::CheckInvariants() const {
  if (trailIndex < 0 || trailIndex >= kTrailLength) return "trail index out of range";
  if (!atoms.empty() && atoms[0]->type != kLarge) return "the large particle is not first";
  for (std::size_t i = 1; i < atoms.size(); ++i) {
    if (atoms[i]->type != kSolvent) return "a second large particle";
  }
  return {};
}

std::string CProg_Brownian::CheckPlausibility(int judgedTemperature) const {
  for (std::size_t i = 0; i < atoms.size(); ++i) {
    const CAtom& a = *atoms[i];
    const int index = static_cast<int>(i);
    std::string broken =
        i == 0 ? plausible::InsideBox("large particle", index, a, kLargeWallLo, kLargeWallHi)
               : plausible::InsideBox("solvent molecule", index, a);
    if (!broken.empty()) return broken;
  }
  return plausible::SpeedsNearRms("particle", atoms, kKappa, judgedTemperature, {},
                                  [](int) { return kFreshStartSpeedFactor; });
}
