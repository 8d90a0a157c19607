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
// Strength of the long-range pull between unlike ions (and push between anions).
constexpr double kIonic = 0.0001;
// Seeds the gas speed sum in Thermostats, so the sum is never zero and the scale factor stays
// finite.
constexpr double kGasKappa = 1e-9;
// Squared distance below which two atoms of the solid or the oxide are joined by a drawn line.
constexpr double kLineDistSq = 0.004;

constexpr COLORREF kMetalColour = 0x808000;

}  // namespace

CProg_Burn2::CProg_Burn2() : CSolidGasReaction(kMetalColour, kPanel, kMixButtons, kSetups) {}

// The ionic rule acts only when both atoms carry the kIon code; for any other pair it returns
// false. Like types take +kIonic and unlike types -kIonic. The floored repulsion falls with g.e to
// the sixth power and the ionic term with g.e squared, and both are divided by sqrt(g.e).
void CProg_Burn2::PairSweep() {
  // Two ions, at least one an anion: like charges push, unlike ones pull.
  const auto ionic = [](CAtom& aj, CAtom& ak, const kinetics::CPairGeometry& g, int pj, int pk) {
    if (pj != kIon || pk != kIon) return false;
    const double f = aj.type == ak.type ? kIonic : -kIonic;
    const double s = std::sqrt(g.e);
    const double e2 = g.e * g.e;
    const double e6 = e2 * e2 * e2;
    const double fx = (-kPairs.k * g.dx / e6 - f * g.dx / e2) / s;
    const double fy = (-kPairs.k * g.dy / e6 - f * g.dy / e2) / s;
    kinetics::ApplyPairForce(aj, ak, fx, fy);
    return true;
  };
  // The solid and every ion fall.
  SweepPairs(
      kPairs, [this](int j) { return PartnerAt(j) < 0; }, ionic,
      [this](int j, int k) { TryReaction(j, k); });
}

// A reaction needs the atom that ReactingPartner names and a second solid atom l, other than k,
// within kReactDistSq of both j and that atom. The first such l found wins, and the call returns
// after one reaction. With no such l, nothing changes.
void CProg_Burn2::TryReaction(int j, int k) {
  const int e = ReactingPartner(j, k, kReactDistSq);
  if (e < 0) return;
  const int n = AtomCount();
  for (int l = 0; l < n; ++l) {
    if (l == k || PartnerAt(l) != kInSolid) continue;
    if (!Within(j, l, kReactDistSq) || !Within(e, l, kReactDistSq)) continue;
    for (int i : {j, k, e, l}) partner[static_cast<std::size_t>(i)] = kIon;
    reactions::FlashQuad(*this, At(j), At(k), At(e), At(l));
    return;
  }
}

// Ions and solid atoms carry negative partner codes, so the root thermostat covers both and the
// gas loop skips them.
void CProg_Burn2::Thermostats() {
  // The solid and the oxide together, by the root rule without a limit.
  kinetics::RootThermostatIf(atoms, temperature, kSolidKappa,
                             [this](int i, const CAtom&) { return PartnerAt(i) < 0; });

  // The gas: the molecule pairs from the first oxygen atom on, skipping pairs that became
  // ions; only atoms still in molecules are rescaled.
  const std::size_t gasStart = static_cast<std::size_t>(SolidCount());
  double sum = kGasKappa;
  const int pairs = AddGasPairSpeeds(sum, true);
  if (pairs == 0) return;
  // The scale is sqrt(T·kGasKappa·pairs/sum). For example, T = 50 and pairs = 4 with sum = 2e-7
  // give c = 1, leaving the speeds as they are.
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
  // Size of the charge sign. For example, a width of 500 gives flatRadius 10 and u 3.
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
  // One pixel larger than the flat radius used in DrawSolidAndAtoms.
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
    return ion ? N_("OXYGEN ANION") "\n" N_("ionic metal oxide")
               : N_("OXYGEN ATOM") "\n" N_("oxygen molecule");
  }
  return ion ? N_("METAL CATION") "\n" N_("ionic metal oxide")
             : N_("METAL ATOM") "\n" N_("metallic solid");
}

// The first SolidCount atoms must each be kIon (counted as cations) or kInSolid. The rest must
// come in pairs from n onward. For example, with n = 20, atom 21 pairs with 20. A pair either
// names each other or is kIon on both sides.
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
  // Each reaction turns two solid atoms and one molecule into ions, so the anion and cation counts
  // stay equal.
  if (anions != cations) return "anions and cations differ in number";
  return {};
}

// Each cation pairs with one anion, so counting cations counts the oxide units.
void CProg_Burn2::CollectSeries(CSeriesSink& sink) const {
  // One metal cation per oxide anion, so the cations count the oxide.
  CollectSolidOxygenProduct(sink, N_("metal"), kMetalColour, N_("metal oxide"),
                            [](int code) { return code == kIon; });
}
