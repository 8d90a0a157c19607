// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/reactions/metal_oxygen.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "framework/kinetics.h"
#include "simulations/draw_helpers.h"
#include "simulations/reactions/reactions_common.h"
#include "simulations/series_colours.h"

namespace {

using kinetics::CPairRule;

// Sigma 0.05, cutoff 0.2, floor 0.02.
constexpr CPairRule kPairs = CPairRule::Floored(0.05, 0.2, 0.02);
constexpr double kSpringFactor = 0.05;
// Strength of the long-range pull between unlike ions (and push between anions).
constexpr double kIonic = 0.0001;
constexpr double kGravity = 1e-8;
constexpr double kSolidKappa = 4e-11;
constexpr double kGasKappa = 1e-9;
constexpr double kLineDistSq = 0.004;

constexpr COLORREF kOxygenColour = 0x0000FF;
constexpr COLORREF kMetalColour = 0x808000;

}  // namespace

CProg_Burn2::CProg_Burn2() : CSolidGasReaction(kMetalColour, kPanel, kMixButtons, kSetups) {}

void CProg_Burn2::PairSweep() {
  const int n = AtomCount();
  for (int j = 0; j < n; ++j) {
    CAtom& aj = *atoms[static_cast<std::size_t>(j)];
    aj.ax = 0.0;
    aj.ay = PartnerAt(j) < 0 ? kGravity : 0.0;  // the solid and every ion
    for (int k = 0; k < j; ++k) {
      CAtom& ak = *atoms[static_cast<std::size_t>(k)];
      kinetics::CPairGeometry g = kinetics::Geometry(aj, ak, kPairs);
      if (!kinetics::CutoffAndFloor(g.e, kPairs)) continue;
      const int pj = PartnerAt(j);
      const int pk = PartnerAt(k);
      double fx;
      double fy;
      if (aj.type == kSolidKind && ak.type == kSolidKind) {
        // Metal atoms bind only within the metallic solid; two cations just repel.
        if (pj == kInSolid && pk == kInSolid) {
          kinetics::LennardJonesForce(g.dx, g.dy, g.e, kPairs.k, fx, fy);
        } else {
          kinetics::SoftForce(g.dx, g.dy, g.e, kPairs.k, fx, fy);
        }
        kinetics::ApplyPairForce(aj, ak, fx, fy);
      } else if (pj == k) {
        kinetics::Spring(aj, ak, kPairs, bondLength, kSpringFactor);
      } else if (pj == kIon && pk == kIon) {
        // Two ions, at least one an anion: like charges push, unlike ones pull.
        const double f = aj.type == ak.type ? kIonic : -kIonic;
        const double s = std::sqrt(g.e);
        const double e2 = g.e * g.e;
        const double e6 = e2 * e2 * e2;
        fx = (-kPairs.k * g.dx / e6 - f * g.dx / e2) / s;
        fy = (-kPairs.k * g.dy / e6 - f * g.dy / e2) / s;
        kinetics::ApplyPairForce(aj, ak, fx, fy);
      } else {
        kinetics::SoftForce(g.dx, g.dy, g.e, kPairs.k, fx, fy);
        kinetics::ApplyPairForce(aj, ak, fx, fy);
      }
      TryReaction(j, k);
    }
  }
}

void CProg_Burn2::TryReaction(int j, int k) {
  if (PartnerAt(k) != kInSolid || At(j).type != kOxygenKind) {
    return;
  }
  const int e = PartnerAt(j);
  if (e < 0 || At(e).type != kOxygenKind) return;
  if (!Within(j, k, kReactDistSq) || !Within(e, k, kReactDistSq)) return;
  const int n = AtomCount();
  for (int l = 0; l < n; ++l) {
    if (l == k || PartnerAt(l) != kInSolid) continue;
    if (!Within(j, l, kReactDistSq) || !Within(e, l, kReactDistSq)) continue;
    for (int i : {j, k, e, l}) partner[static_cast<std::size_t>(i)] = kIon;
    reactions::FlashQuad(*this, At(j), At(k), At(e), At(l));
    return;
  }
}

void CProg_Burn2::Thermostats() {
  // The solid and the oxide together, by the root rule without a limit.
  kinetics::RootThermostatIf(atoms, temperature, kSolidKappa,
                             [this](int i, const CAtom&) { return PartnerAt(i) < 0; });

  // The gas: the molecule pairs from the first oxygen atom on, skipping pairs that became
  // ions; only atoms still in molecules are rescaled.
  const std::size_t gasStart = static_cast<std::size_t>(SolidCount());
  int pairs = 0;
  double sum = kGasKappa;
  for (std::size_t a = gasStart; a < atoms.size(); a += 2) {
    if (partner[a] < 0) continue;
    double vx = atoms[a]->vx;
    double vy = atoms[a]->vy;
    if (a + 1 < atoms.size()) {
      vx += atoms[a + 1]->vx;
      vy += atoms[a + 1]->vy;
    }
    sum += vx * vx + vy * vy;
    ++pairs;
  }
  if (pairs == 0) return;
  const double c = std::sqrt(temperature * kGasKappa * pairs / sum);
  for (std::size_t a = gasStart; a < atoms.size(); ++a) {
    if (partner[a] < 0) continue;
    atoms[a]->vx *= c;
    atoms[a]->vy *= c;
  }
}

void CProg_Burn2::DrawSolidAndAtoms(CDC& dc, const RECT& square) {
  const int n = AtomCount();
  // Metal-metal lines in the metallic solid and anion-cation lines in the oxide.
  for (int i = 0; i < n; ++i) {
    const int p = PartnerAt(i);
    if (p >= 0) continue;
    for (int j = 0; j < i; ++j) {
      if (PartnerAt(j) != p) continue;
      if (p != kInSolid && At(i).type == At(j).type) {
        continue;
      }
      if (Within(i, j, kLineDistSq)) Line(dc, square, i, j);
    }
  }

  const int flatRadius = square.Width() / 50;
  const int u = flatRadius / 3;
  for (int i = 0; i < n; ++i) {
    const CAtom& a = *atoms[static_cast<std::size_t>(i)];
    const bool oxygen = a.type == kOxygenKind;
    const bool ion = PartnerAt(i) == kIon;
    const CRender& image =
        oxygen ? (ion ? anionImage : oxygenImage) : (ion ? cationImage : metalImage);
    const CScenePoint p = ScenePoint(square, a);
    DrawParticle(dc, spheres3d, image, oxygen ? &redBrush : &solidBrush, p, flatRadius);
    if (!spheres3d && ion) DrawChargeSign(dc, p, u, !oxygen);
  }
}

void CProg_Burn2::PrepareImages(CDC& dc, const RECT& square) {
  const int r = square.Width() / 50 + 1;
  anionImage.BuildMinus(dc, r, kOxygenColour, reverseContrast);
  cationImage.BuildPlus(dc, r, kMetalColour, reverseContrast);
  oxygenImage.Build(dc, r, kOxygenColour, reverseContrast);
  metalImage.Build(dc, r, kMetalColour, reverseContrast);
}

std::string CProg_Burn2::GetParticleInfo() const {
  const int i = reactions::IndexOf(atoms, keyAtom);
  if (i < 0) return CProgram::GetParticleInfo();
  const bool ion = PartnerAt(i) == kIon;
  if (keyAtom->type == kOxygenKind) {
    return ion ? "OXYGEN ANION\nionic metal oxide" : "OXYGEN ATOM\noxygen molecule";
  }
  return ion ? "METAL CATION\nionic metal oxide" : "METAL ATOM\nmetallic solid";
}

std::string CProg_Burn2::CheckPartnerCodes() const {
  const int count = AtomCount();
  const int n = SolidCount();
  int anions = 0;
  int cations = 0;
  for (int k = 0; k < n; ++k) {
    const int p = PartnerAt(k);
    if (p == kIon) {
      ++cations;
    } else if (p != kInSolid) {
      return "a metal atom with a bad partner code";
    }
  }
  for (int i = n; i < count; ++i) {
    const int p = PartnerAt(i);
    const int other = (i - n) % 2 == 0 ? i + 1 : i - 1;
    if (p == kIon) {
      ++anions;
      if (PartnerAt(other) != kIon) return "an oxygen molecule half turned into ions";
    } else if (p != other || PartnerAt(other) != i) {
      return "an oxygen molecule whose atoms do not name each other";
    }
  }
  if (anions != cations) return "anions and cations differ in number";
  return {};
}

double CProg_Burn2::SolidKappa() const {
  return kSolidKappa;
}

void CProg_Burn2::CollectSeries(CSeriesSink& sink) const {
  // Metal atoms still in the metallic solid, oxygen molecules, and the oxide: one metal
  // cation per oxide anion, so the cations count it.
  int solid = 0;
  int oxygenAtoms = 0;
  int cations = 0;
  const int n = AtomCount();
  for (int i = 0; i < n; ++i) {
    const int p = PartnerAt(i);
    if (At(i).type == kOxygenKind) {
      if (p >= 0 && p < n && At(p).type == kOxygenKind) ++oxygenAtoms;
    } else if (p == kInSolid) {
      ++solid;
    } else if (p == kIon) {
      ++cations;
    }
  }
  sink.Add("metal", kMetalColour, solid);
  sink.Add("oxygen", kOxygenColour, oxygenAtoms / 2);
  sink.Add("metal oxide", series::CompoundColour(kMetalColour, kOxygenColour), cations);
}
