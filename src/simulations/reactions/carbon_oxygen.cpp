// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/reactions/carbon_oxygen.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "framework/kinetics.h"
#include "simulations/draw_helpers.h"
#include "simulations/reactions/reactions_common.h"
#include "simulations/series_colours.h"

namespace {

using kinetics::CPairRule;

// Sigma 0.05, cutoff 0.3, floor 0.02.
constexpr CPairRule kPairs = CPairRule::Floored(0.05, 0.3, 0.02);
// The two oxygen atoms of a carbon dioxide molecule push each other apart more softly, and
// further out, than other atoms do: that keeps the molecule straight.
constexpr double kLinearStrength = 0.00003;
constexpr double kGasKappa = 1e-8;
constexpr double kFlashShare = 0.3333;  // the flash sits at the mean of three atoms

constexpr COLORREF kCarbonColour = 0x808080;

}  // namespace

CProg_Burn::CProg_Burn() : CSolidGasReaction(kCarbonColour, kPanel, kMixButtons, kSetups) {}

void CProg_Burn::PairSweep() {
  // The two oxygen atoms of one carbon dioxide molecule share their partner code.
  const auto linear = [](CAtom& aj, CAtom& ak, const kinetics::CPairGeometry& g, int pj, int pk) {
    if (pj != pk) return false;
    const double s = std::sqrt(g.e);
    const double fx = -kLinearStrength * g.dx / (g.e * s);
    const double fy = -kLinearStrength * g.dy / (g.e * s);
    kinetics::ApplyPairForce(aj, ak, fx, fy);
    return true;
  };
  SweepPairs(
      kPairs, [this](int j) { return PartnerAt(j) == kInSolid; }, linear,
      [this](int j, int k) { TryReaction(j, k); });
}

void CProg_Burn::TryReaction(int j, int k) {
  const int e = ReactingPartner(j, k, kReactDistSq);
  if (e < 0) return;
  partner[static_cast<std::size_t>(j)] = k;
  partner[static_cast<std::size_t>(e)] = k;
  partner[static_cast<std::size_t>(k)] = -std::min(j, e);
  const CAtom& a = At(k);
  const CAtom& b = At(j);
  const CAtom& c = At(e);
  reactions::StartFlash(*this, kFlashShare * (a.x + b.x + c.x), kFlashShare * (a.y + b.y + c.y));
}

void CProg_Burn::Thermostats() {
  const int n = SolidCount();
  const std::size_t gasStart = static_cast<std::size_t>(n);

  // The solid: velocities scale by the ratio of the energies, without a root or a limit. An
  // atom left alone by the gas is not rescaled with the block: with nothing to trade energy
  // with, it would keep its share of every swing of the block's factor and race about the
  // box; left to itself it falls back to the floor under its weak gravity.
  int inSolid = 0;
  double sum = 0.0;
  for (int i = 0; i < n; ++i) {
    if (PartnerAt(i) != kInSolid || Straggler(i)) continue;
    ++inSolid;
    sum += kinetics::SpeedSq(*atoms[static_cast<std::size_t>(i)]);
  }
  if (inSolid > 0 && sum > 0.0) {
    const double c = temperature * kSolidKappa * inSolid / sum;
    for (int i = 0; i < n; ++i) {
      if (PartnerAt(i) != kInSolid || Straggler(i)) continue;
      atoms[static_cast<std::size_t>(i)]->vx *= c;
      atoms[static_cast<std::size_t>(i)]->vy *= c;
    }
  }

  // The gas: each consecutive pair from the first oxygen atom on counts with its summed
  // velocity. Carbon atoms that left the solid are not thermostatted.
  double gasSum = kGasKappa;
  AddGasPairSpeeds(gasSum, false);
  kinetics::ScaleVelocities(atoms, kinetics::RatioFactor(temperature, kGasKappa, gasSum), gasStart);
}

void CProg_Burn::DrawSolidAndAtoms(CDC& dc, const RECT& square) {
  const int n = SolidCount();
  for (int i = 0; i < n; ++i) {
    if (PartnerAt(i) != kInSolid) continue;
    for (int j = 0; j < i; ++j) {
      if (PartnerAt(j) == kInSolid && Within(i, j, 0.004)) Line(dc, square, i, j);
    }
  }
  const int flatRadius = square.Width() / 50;
  for (const auto& a : atoms) {
    const bool oxygen = a->type == kOxygenKind;
    DrawParticle(dc, spheres3d, oxygen ? oxygenImage : carbonImage,
                 oxygen ? &redBrush : &solidBrush, ScenePoint(square, *a), flatRadius);
  }
}

void CProg_Burn::PrepareImages(CDC& dc, const RECT& square) {
  const int r = square.Width() / 50 + 1;
  oxygenImage.Build(dc, r, kOxygenColour, reverseContrast);
  carbonImage.Build(dc, r, kCarbonColour, reverseContrast);
}

std::string CProg_Burn::GetParticleInfo() const {
  const int i = reactions::IndexOf(atoms, keyAtom);
  if (i < 0) return CProgram::GetParticleInfo();
  const int p = PartnerAt(i);
  if (keyAtom->type == kOxygenKind) {
    const bool inOxygen = p >= 0 && At(p).type == kOxygenKind;
    return inOxygen ? N_("OXYGEN ATOM") "\n" N_("oxygen molecule")
                    : N_("OXYGEN ATOM") "\n" N_("carbon dioxide molecule");
  }
  return p == kInSolid ? N_("CARBON ATOM") "\n" N_("giant covalent solid")
                       : N_("CARBON ATOM") "\n" N_("carbon dioxide molecule");
}

std::string CProg_Burn::CheckPartnerCodes() const {
  const int count = AtomCount();
  const int n = SolidCount();
  for (int i = n; i < count; ++i) {
    const int p = PartnerAt(i);
    if (p < 0) return "an oxygen atom without a partner";
    if (p < n) {
      // In carbon dioxide: the carbon names the lower of its two oxygen atoms.
      const int other = i % 2 == n % 2 ? i + 1 : i - 1;
      if (PartnerAt(other) != p) return "a carbon dioxide molecule with one oxygen atom";
      if (PartnerAt(p) != -std::min(i, other)) return "a carbon that does not name its oxygen";
    } else if (PartnerAt(p) != i) {
      return "an oxygen molecule whose atoms do not name each other";
    }
  }
  for (int k = 0; k < n; ++k) {
    const int p = PartnerAt(k);
    if (p == kInSolid) continue;
    if (p > kInSolid || -p < n || -p >= count || PartnerAt(-p) != k) {
      return "a carbon with a bad partner code";
    }
  }
  return {};
}

void CProg_Burn::CollectSeries(CSeriesSink& sink) const {
  // Each carbon dioxide molecule is centred on a carbon atom taken from the solid.
  CollectSolidOxygenProduct(sink, N_("carbon"), kCarbonColour, N_("carbon dioxide"),
                            [](int code) { return code < kInSolid; });
}
