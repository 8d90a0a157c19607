// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/reactions/polymerisation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>

#include "base/rand.h"
#include "framework/kinetics.h"
#include "framework/plausibility.h"
#include "simulations/draw_helpers.h"
#include "simulations/panel_helpers.h"
#include "simulations/reactions/polymer_common.h"

namespace {

// sigma 0.025, cutoff 0.25, floor 0.01.
constexpr kinetics::CPairRule kPairs = kinetics::CPairRule::Floored(0.025, 0.25, 0.01);
constexpr double kSpringFactor = 0.005;
// Members of one chain push each other away more weakly but from further off (e^2 instead of
// e^6), so a chain does not fold onto itself.
constexpr double kSameChainStrength = 0.00005;
// Two particles closer than 0.045 may bond.
constexpr double kBondReachSq = 0.045 * 0.045;
constexpr double kRelaxRate = 0.012;
constexpr double kKappa = 3e-9;
constexpr int kEvery = 5;  // relaxation and thermostat run on every fifth sub-step
constexpr double kTimeBase = 15.0;
// What a class may see: no bond longer than two and a half bond lengths.
constexpr double kBondSlack = 2.5;
// The thermostat sees a chain as one body, not its members' swing about it. A lone long chain
// barely drifts, so it is rescaled by the largest factor again and again and its members
// swing ever faster until one flies across the box. No member's speed about its chain's mean
// velocity may exceed this many times the thermostat's target (squared); ordinary runs stay
// below it.
constexpr double kSwingLimit = 1.0;

constexpr COLORREF kOrange = 0x0080FF;
constexpr COLORREF kYellow = 0x00FFFF;
constexpr COLORREF kRed = 0x0000FF;
// Bonds are drawn in the outline pen, white on the dark ground: the graph counts chains in it.
constexpr COLORREF kBondColour = 0xFFFFFF;

// Random placement as the other simulations do it, except that y is drawn before x and the
// two-monomer mix keeps each kind on its own half: B (even) on the right, A (odd) on the left.
int PlaceMonomer(kinetics::AtomList& atoms, std::size_t index, bool two) {
  CAtom& a = *atoms[index];
  double x0 = 0.02;
  double xRange = 0.96;
  if (two) {
    xRange = 0.48;
    x0 = index % 2 == 0 ? 0.5 : 0.02;
  }
  int rejected = 0;
  for (int draw = 0; draw < kinetics::kPlacementDraws; ++draw) {
    a.y = Rand() * 0.96 / 32767 + 0.02;
    a.x = Rand() * xRange / 32767 + x0;
    bool ok = true;
    for (std::size_t j = 0; ok && j < index; ++j) {
      const double dx = atoms[j]->x - a.x;
      const double dy = atoms[j]->y - a.y;
      if (dx * dx + dy * dy < kinetics::kSpacingSq) ok = false;
    }
    if (ok) break;
    ++rejected;
  }
  return rejected;
}

}  // namespace

CProg_Chain::CProg_Chain() {
  bondTo.fill(-1);
  for (int i = 0; i < kMaxAtoms; ++i) chainId[static_cast<std::size_t>(i)] = i;
}

void CProg_Chain::Reset() {
  temperature = 50;
  speed = 0;
  SetUpMonomers(kMonomerCount, false);
}

void CProg_Chain::SetUpMonomers(int count, bool two) {
  monomerCount = count;
  twoMonomers = two;
  ClearAtoms();
  bondLength = 0.04;
  bondTo.fill(-1);
  bondCount.fill(0);
  for (int i = 0; i < kMaxAtoms; ++i) chainId[static_cast<std::size_t>(i)] = i;
  const int n = std::clamp(count, 0, kMaxAtoms);
  for (int i = 0; i < n; ++i) {
    const int kind = two ? (i % 2 == 0 ? MonomerB : MonomerA) : Monomer;
    AddAtom(kind);
    if (PlaceMonomer(atoms, static_cast<std::size_t>(i), two) > kinetics::kPlacementCrowded) break;
  }
}

void CProg_Chain::RelabelChains() {
  const int n = AtomCount();
  for (int i = 0; i < n; ++i) chainId[static_cast<std::size_t>(i)] = i;
  // Each pass carries head indices one link further; a chain of m members settles within m
  // passes.
  bool changed = true;
  while (changed) {
    changed = false;
    for (int i = 0; i < n; ++i) {
      const int t = bondTo[static_cast<std::size_t>(i)];
      if (t == -1) continue;
      int& id = chainId[static_cast<std::size_t>(i)];
      if (chainId[static_cast<std::size_t>(t)] != id) {
        id = chainId[static_cast<std::size_t>(t)];
        changed = true;
      }
    }
  }
}

bool CProg_Chain::TryBond(int j, int k) {
  const auto uj = static_cast<std::size_t>(j);
  const auto uk = static_cast<std::size_t>(k);
  if (bondCount[uj] >= 2 || bondCount[uk] >= 2) return false;
  if (bondTo[uj] != -1 && bondTo[uk] != -1) return false;
  if (chainId[uj] == chainId[uk]) return false;
  const CAtom& aj = *atoms[uj];
  const CAtom& ak = *atoms[uk];
  if (twoMonomers && aj.type == ak.type) return false;
  if (bondTo[uj] == -1) {
    bondTo[uj] = k;
  } else {
    bondTo[uk] = j;
  }
  ++bondCount[uj];
  ++bondCount[uk];
  polymer::AnnounceJoin(*this, aj, ak);
  // Later pairs of this sweep must see the merged chain.
  RelabelChains();
  return true;
}

void CProg_Chain::PairSweep() {
  const int n = AtomCount();
  const double reach = kBondReachSq * kPairs.S;
  for (int j = 0; j < n; ++j) {
    CAtom& aj = *atoms[static_cast<std::size_t>(j)];
    aj.ax = 0.0;
    aj.ay = 0.0;
    for (int k = 0; k < j; ++k) {
      CAtom& ak = *atoms[static_cast<std::size_t>(k)];
      const double dx = ak.x - aj.x;
      const double dy = ak.y - aj.y;
      double e = (dx * dx + dy * dy) * kPairs.S;
      if (!(e < kPairs.C)) continue;
      if (e < kPairs.F) e = kPairs.F;
      const auto uj = static_cast<std::size_t>(j);
      const auto uk = static_cast<std::size_t>(k);
      if (bondTo[uj] == k || bondTo[uk] == j) {
        kinetics::Spring(aj, ak, kPairs, bondLength, kSpringFactor);
        continue;
      }
      double fx;
      double fy;
      if (chainId[uj] == chainId[uk]) {
        const double s = std::sqrt(e);
        fx = -kSameChainStrength * dx / (e * e * s);
        fy = -kSameChainStrength * dy / (e * e * s);
      } else {
        kinetics::SoftForce(dx, dy, e, kPairs.k, fx, fy);
        if (e < reach) TryBond(j, k);
      }
      kinetics::ApplyPairForce(aj, ak, fx, fy);
    }
  }
}

void CProg_Chain::ChainThermostat() {
  const int n = AtomCount();
  for (int i = 0; i < n; ++i) {
    const auto u = static_cast<std::size_t>(i);
    chainVx_[u] = 0.0;
    chainVy_[u] = 0.0;
    chainSize_[u] = 0;
    chainSwing_[u] = 0.0;
    counted_[u] = false;
  }
  for (int i = 0; i < n; ++i) {
    const auto id = static_cast<std::size_t>(chainId[static_cast<std::size_t>(i)]);
    chainVx_[id] += atoms[static_cast<std::size_t>(i)]->vx;
    chainVy_[id] += atoms[static_cast<std::size_t>(i)]->vy;
    ++chainSize_[id];
  }
  // A chain counts as one body: its members' random motions largely cancel in the sum.
  double sum = 0.0;
  for (int i = 0; i < n; ++i) {
    const auto id = static_cast<std::size_t>(chainId[static_cast<std::size_t>(i)]);
    if (counted_[id]) continue;
    counted_[id] = true;
    sum += chainVx_[id] * chainVx_[id] + chainVy_[id] * chainVy_[id];
  }
  const double c = kinetics::RatioFactor(temperature, kKappa, sum);
  kinetics::ScaleVelocities(atoms, c);
  LimitSwing(c);
}

void CProg_Chain::LimitSwing(double c) {
  // The chains' velocity sums were taken before the thermostat scaled every velocity by c.
  const int n = AtomCount();
  const double limitSq = kSwingLimit * temperature * kKappa;
  const auto mean = [&](std::size_t id, double& cx, double& cy) {
    cx = c * chainVx_[id] / chainSize_[id];
    cy = c * chainVy_[id] / chainSize_[id];
  };
  for (int i = 0; i < n; ++i) {
    const auto id = static_cast<std::size_t>(chainId[static_cast<std::size_t>(i)]);
    const CAtom& a = *atoms[static_cast<std::size_t>(i)];
    double cx, cy;
    mean(id, cx, cy);
    const double ux = a.vx - cx;
    const double uy = a.vy - cy;
    chainSwing_[id] = std::max(chainSwing_[id], ux * ux + uy * uy);
  }
  for (int i = 0; i < n; ++i) {
    const auto id = static_cast<std::size_t>(chainId[static_cast<std::size_t>(i)]);
    if (!(chainSwing_[id] > limitSq)) continue;
    const double f = std::sqrt(limitSq / chainSwing_[id]);
    CAtom& a = *atoms[static_cast<std::size_t>(i)];
    double cx, cy;
    mean(id, cx, cy);
    a.vx = cx + f * (a.vx - cx);
    a.vy = cy + f * (a.vy - cy);
  }
}

void CProg_Chain::Step() {
  const int n = AtomCount();
  const double dt = n / kTimeBase;
  const std::span<const int> links(bondTo.data(), static_cast<std::size_t>(n));
  for (int s = 0; s < speed; ++s) {
    PairSweep();
    kinetics::MoveAll(atoms, dt);
    if (s % kEvery != 0) continue;
    kinetics::RelaxBonds(atoms, links, kinetics::BondTest::TwoSided, bondLength, kRelaxRate);
    ChainThermostat();
  }
}

void CProg_Chain::Draw(CDC& dc, const RECT& square) {
  const int w = square.Width();
  const int q = w / 80;
  CDcSelectionGuard restore(dc);
  DrawBackground(dc, square);
  dc.SelectObject(&yellowBrush);
  DrawFlash(dc, square, 4 * q);

  const int n = AtomCount();
  for (int i = 0; i < n; ++i) {
    const int t = bondTo[static_cast<std::size_t>(i)];
    if (t < 0 || t >= n) continue;
    DrawBond(dc, square, *atoms[static_cast<std::size_t>(i)], *atoms[static_cast<std::size_t>(t)]);
  }
  for (const auto& a : atoms) {
    const CRender* image = &monomerImage;
    const CBrush* brush = &monomerBrush;
    if (a->type == MonomerB) {
      image = &monomerBImage;
      brush = &yellowBrush;
    } else if (a->type == MonomerA) {
      image = &monomerAImage;
      brush = &redBrush;
    }
    DrawParticle(dc, spheres3d, *image, brush, ScenePoint(square, *a), q);
  }
  DrawMarkers(dc, square);
}

void CProg_Chain::PrepareImages(CDC& dc, const RECT& square) {
  const int r = square.Width() / 60 + 1;
  monomerImage.Build(dc, r, kOrange, reverseContrast);
  monomerBImage.Build(dc, r, kYellow, reverseContrast);
  monomerAImage.Build(dc, r, kRed, reverseContrast);
}

void CProg_Chain::SyncControls() {
  IPanels* panels = Host().panels;
  if (!panels) return;
  panels->SetCheck(kPanel, kOneMonomerButton, !twoMonomers);
  panels->SetCheck(kPanel, kTwoMonomersButton, twoMonomers);
  panels->Enable(kPanel, kTwoMonomersButton, true);
}

bool CProg_Chain::OnPanelCommand(int controlId) {
  switch (controlId) {
    case kOneMonomerButton:
      SetUpMonomers(kMonomerCount, false);
      return true;
    case kTwoMonomersButton:
      SetUpMonomers(kMonomerCount, true);
      return true;
    default:
      return false;
  }
}

bool CProg_Chain::InChain(int index) const {
  const int n = AtomCount();
  if (index < 0 || index >= n) return false;
  if (bondTo[static_cast<std::size_t>(index)] != -1) return true;
  return polymer::CountLinksTo(std::span<const int>(bondTo.data(), static_cast<std::size_t>(n)),
                               index) > 0;
}

std::string CProg_Chain::GetParticleInfo() const {
  if (!keyAtom) return {};
  const auto found = std::find_if(atoms.begin(), atoms.end(),
                                  [this](const auto& a) { return a.get() == keyAtom; });
  const bool chained = found != atoms.end() && InChain(static_cast<int>(found - atoms.begin()));
  const char* name = nullptr;
  switch (keyAtom->type) {
    case Monomer:
      name = N_("MONOMER") "\n";
      break;
    case MonomerB:
      name = N_("MONOMER B") "\n";
      break;
    case MonomerA:
      name = N_("MONOMER A") "\n";
      break;
    default:
      return {};
  }
  return std::string(name) + (chained ? N_("polymer chain") : N_("free floating"));
}

std::string CProg_Chain::CheckInvariants() const {
  const int n = AtomCount();
  if (n > kMaxAtoms) return "more particles than the bond tables hold";
  const std::span<const int> links(bondTo.data(), static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const auto u = static_cast<std::size_t>(i);
    const int t = bondTo[u];
    if (t != -1 && (t < 0 || t >= n || t == i)) return "a link outside the particles";
    const int bonds = (t != -1 ? 1 : 0) + polymer::CountLinksTo(links, i);
    if (bonds != bondCount[u]) return "a bond count disagrees with the links";
    if (bonds > 2) return "a particle with more than two bonds";
    // Following the links from any particle reaches its chain's head within n steps.
    int head = i;
    int steps = 0;
    while (bondTo[static_cast<std::size_t>(head)] != -1 && steps <= n) {
      head = bondTo[static_cast<std::size_t>(head)];
      ++steps;
    }
    if (steps > n) return "the links form a ring";
    if (chainId[u] != head) return "a chain id is not the index of the chain's head";
    const int kind = atoms[u]->type;
    if (twoMonomers ? (kind != MonomerA && kind != MonomerB) : kind != Monomer) {
      return "a monomer of the other mix";
    }
    if (twoMonomers && t != -1 && atoms[static_cast<std::size_t>(t)]->type == kind) {
      return "two monomers of one kind joined";
    }
  }
  return {};
}

std::string CProg_Chain::CheckPlausibility(int judgedTemperature) const {
  // A centre may be seen past a wall by no more than a monomer's radius, a sixtieth of the scene.
  std::string broken = plausible::AllInsideBox("monomer", atoms, plausible::kWallLow,
                                               plausible::kWallHigh, 1.0 / 60);
  if (!broken.empty()) return broken;
  broken = plausible::SpeedsNearRms("monomer", atoms, kKappa, judgedTemperature);
  if (!broken.empty()) return broken;
  const int n = AtomCount();
  for (int i = 0; i < n; ++i) {
    const int t = bondTo[static_cast<std::size_t>(i)];
    if (t < 0 || t >= n) continue;
    broken = plausible::BondAtMost("monomer", i, *atoms[static_cast<std::size_t>(i)], t,
                                   *atoms[static_cast<std::size_t>(t)], kBondSlack * bondLength);
    if (!broken.empty()) return broken;
  }
  return {};
}

void CProg_Chain::CollectSeries(CSeriesSink& sink) const {
  // Monomers not yet joined to any other, by kind, and the chains of two or more: a chain is
  // counted at its head, the one member without a link.
  int freeMonomers = 0;
  int freeA = 0;
  int chains = 0;
  const int n = std::min(AtomCount(), kMaxAtoms);
  for (int i = 0; i < n; ++i) {
    const auto u = static_cast<std::size_t>(i);
    if (bondCount[u] == 0) {
      ++freeMonomers;
      if (atoms[u]->type == MonomerA) ++freeA;
    } else if (bondTo[u] == -1) {
      ++chains;
    }
  }
  if (twoMonomers) {
    sink.Add(N_("free A"), kRed, freeA);
    sink.Add(N_("free B"), kYellow, freeMonomers - freeA);
  } else {
    sink.Add(N_("free monomers"), kOrange, freeMonomers);
  }
  sink.Add(N_("chains"), kBondColour, chains);
}
