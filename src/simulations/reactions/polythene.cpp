// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/reactions/polythene.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>

#include "framework/kinetics.h"
#include "framework/plausibility.h"
#include "simulations/draw_helpers.h"
#include "simulations/reactions/polymer_common.h"

namespace {

// sigma 0.03, cutoff 0.1, floor 0.01.
constexpr kinetics::CPairRule kPairs = kinetics::CPairRule::Floored(0.03, 0.1, 0.01);
constexpr double kSpringFactor = 0.008;
// Atoms of one molecule that are not bonded keep apart with an extra, longer-reaching push.
constexpr double kSameMoleculeStrength = 0.00001;
// Carbons of two molecules join when closer than 2.4 bond lengths.
constexpr double kJoinReach = 2.4;
constexpr int kEvery = 5;
constexpr double kInternalKappa = 1e-9;
constexpr double kTranslationKappa = 5e-8;
// Two atoms of different molecules pressed to the floor distance (a third of sigma) push each
// other apart nearly a unit a sub-step: the atom is thrown across the box in one tick. Ordinary
// pushes stay far below this.
constexpr double kMaxAcceleration = 0.0003;
// After a thermostat pass no atom swings about its molecule's mean faster than this share of
// the molecule's internal target (squared).
constexpr double kSwingLimit = 1.0;
// A head carbon has its own C2 and two hydrogens pointing to it; a tail carbon two hydrogens.
constexpr int kHeadLinks = 3;
constexpr int kTailLinks = 2;
// What a class may see: no bond longer than healthy hot runs reach, and a quarter more (the
// longest over seeds 1-8 is 2.4 bond lengths, Slow, temperature 120).
constexpr double kBondSlack = 3.0;

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kGrey = 0x808080;
// For the graph only: polythene is made of the same white and grey atoms as ethene, and its
// grey would be lost against the temperature's, so its line is yellow.
constexpr COLORREF kPolytheneColour = 0x00FFFF;

}  // namespace

CProg_Poly::CProg_Poly() {
  temperature = 50;
  link.fill(-1);
  groupCount.fill(0);
  for (int g = 0; g < kUsedSlots; ++g) groupCount[static_cast<std::size_t>(g)] = kEtheneSize;
}

void CProg_Poly::AddEthene(double x, double y, int id) {
  const int first = AtomCount();
  if (first + kEtheneSize > kMaxAtoms || id < 0 || id >= kUsedSlots) return;
  const double l = bondLength;
  const double d = 0.71 * l;
  struct CPlace {
    int kind;
    double x;
    double y;
    int link;  // offset within the molecule, or -1
  };
  const CPlace places[kEtheneSize] = {
      {Carbon, x, y, -1},          {Carbon, x + l, y, 0},           {Hydrogen, x - d, y + d, 0},
      {Hydrogen, x - d, y - d, 0}, {Hydrogen, x + l + d, y + d, 1}, {Hydrogen, x + l + d, y - d, 1},
  };
  for (const CPlace& p : places) {
    const auto u = static_cast<std::size_t>(AtomCount());
    CAtom* a = AddAtom(p.kind);
    a->x = p.x;
    a->y = p.y;
    moleculeId[u] = id;
    link[u] = p.link < 0 ? -1 : first + p.link;
  }
}

void CProg_Poly::Reset() {
  speed = 0;
  flashFrames = 0;
  for (int g = 0; g < kUsedSlots; ++g) {
    const auto u = static_cast<std::size_t>(g);
    groupCount[u] = kEtheneSize;
    groupScale[u] = 0.0;
    groupMeanVx[u] = 0.0;
    groupMeanVy[u] = 0.0;
  }
  ClearAtoms();
  link.fill(-1);
  bondLength = 0.03;
  for (int i = 0; i < kMolecules; ++i) {
    AddEthene(0.15 + 0.27 * (i % 3), 0.15 + 0.27 * (i / 3), i);
  }
}

void CProg_Poly::TryJoin(int j, int k) {
  const auto uj = static_cast<std::size_t>(j);
  const auto uk = static_cast<std::size_t>(k);
  const int n = AtomCount();
  const std::span<const int> links(link.data(), static_cast<std::size_t>(n));
  const int nj = polymer::CountLinksTo(links, j);
  const int nk = polymer::CountLinksTo(links, k);
  if (!((nj == kTailLinks && nk == kHeadLinks) || (nj == kHeadLinks && nk == kTailLinks))) {
    return;
  }
  if (link[uj] == -1) {
    link[uj] = k;
  } else {
    link[uk] = j;
  }
  // The joined molecule keeps j's id and k's slot falls empty. The sizes are counted again at
  // once, so that the drawing does not show a joined ethene's double bond until the next
  // thermostat pass.
  const int keep = moleculeId[uj];
  const int gone = moleculeId[uk];
  int size = 0;
  for (int i = 0; i < n; ++i) {
    int& id = moleculeId[static_cast<std::size_t>(i)];
    if (id == gone) id = keep;
    size += id == keep;
  }
  groupCount[static_cast<std::size_t>(gone)] = 0;
  groupCount[static_cast<std::size_t>(keep)] = size;
  polymer::AnnounceJoin(*this, *atoms[uj], *atoms[uk]);
}

void CProg_Poly::PairSweep() {
  const int n = AtomCount();
  const double reach = kJoinReach * bondLength;
  const double reachSq = reach * reach;
  for (int j = 0; j < n; ++j) {
    const auto uj = static_cast<std::size_t>(j);
    CAtom& aj = *atoms[uj];
    aj.ax = 0.0;
    aj.ay = 0.0;
    for (int k = 0; k < j; ++k) {
      const auto uk = static_cast<std::size_t>(k);
      CAtom& ak = *atoms[uk];
      const double dx = ak.x - aj.x;
      const double dy = ak.y - aj.y;
      const double d2 = dx * dx + dy * dy;
      double e = d2 * kPairs.S;
      if (e < kPairs.C) {
        if (e < kPairs.F) e = kPairs.F;
        if (link[uj] == k || link[uk] == j) {
          kinetics::Spring(aj, ak, kPairs, bondLength, kSpringFactor);
        } else {
          double fx;
          double fy;
          kinetics::SoftForce(dx, dy, e, kPairs.k, fx, fy);
          if (moleculeId[uj] == moleculeId[uk]) {
            // Not divided by the root: this term falls off as e^-2 in x and y alike.
            fx -= kSameMoleculeStrength * dx / (e * e);
            fy -= kSameMoleculeStrength * dy / (e * e);
          }
          kinetics::ApplyPairForce(aj, ak, fx, fy);
        }
      }
      // The join test is made whatever the distance of the pair's forces.
      if (moleculeId[uj] == moleculeId[uk]) continue;
      if (aj.type != Carbon || ak.type != Carbon) continue;
      if ((link[uj] == -1) == (link[uk] == -1)) continue;
      if (!(d2 < reachSq)) continue;
      TryJoin(j, k);
    }
  }
}

void CProg_Poly::MoleculeThermostat() {
  const int n = AtomCount();
  const double internalTarget = temperature * kInternalKappa;
  const double translationTarget = temperature * kTranslationKappa;
  for (int g = 0; g < kUsedSlots; ++g) {
    const auto u = static_cast<std::size_t>(g);
    groupCount[u] = 0;
    groupMeanVx[u] = 0.0;
    groupMeanVy[u] = 0.0;
    groupScale[u] = 0.0;
    groupFastest[u] = 0.0;
  }
  for (int i = 0; i < n; ++i) {
    const auto g = static_cast<std::size_t>(moleculeId[static_cast<std::size_t>(i)]);
    groupMeanVx[g] += atoms[static_cast<std::size_t>(i)]->vx;
    groupMeanVy[g] += atoms[static_cast<std::size_t>(i)]->vy;
    ++groupCount[g];
  }
  for (int g = 0; g < kUsedSlots; ++g) {
    const auto u = static_cast<std::size_t>(g);
    if (groupCount[u] == 0) continue;
    groupMeanVx[u] /= groupCount[u];
    groupMeanVy[u] /= groupCount[u];
  }
  // Internal motion: each molecule's velocities about its mean, rescaled by the ratio of the
  // energies (sums collected in groupScale first).
  for (int i = 0; i < n; ++i) {
    const auto g = static_cast<std::size_t>(moleculeId[static_cast<std::size_t>(i)]);
    CAtom& a = *atoms[static_cast<std::size_t>(i)];
    a.vx -= groupMeanVx[g];
    a.vy -= groupMeanVy[g];
    const double v2 = a.vx * a.vx + a.vy * a.vy;
    groupScale[g] += v2;
    groupFastest[g] = std::max(groupFastest[g], v2);
  }
  double translation = 0.0;
  for (int g = 0; g < kUsedSlots; ++g) {
    const auto u = static_cast<std::size_t>(g);
    if (groupCount[u] == 0) continue;
    // A molecule with no internal motion has nothing to rescale.
    groupScale[u] = groupScale[u] > 0.0 ? internalTarget / groupScale[u] : 1.0;
    // The ratio is unlimited: a molecule found nearly still inside is given a swing many times
    // its share, and at Fast and hot its bonds tear. No atom may swing faster than the whole
    // molecule's target.
    const double most = kSwingLimit * internalTarget;
    if (groupFastest[u] * groupScale[u] * groupScale[u] > most) {
      groupScale[u] = std::sqrt(most / groupFastest[u]);
    }
    translation +=
        groupCount[u] * (groupMeanVx[u] * groupMeanVx[u] + groupMeanVy[u] * groupMeanVy[u]);
  }
  // Translation: a molecule of n particles has its velocity scaled by c / n. With every
  // molecule at rest there is nothing to scale.
  const double c = translation > 0.0 ? translationTarget / translation : 0.0;
  for (int g = 0; g < kUsedSlots; ++g) {
    const auto u = static_cast<std::size_t>(g);
    if (groupCount[u] == 0) continue;
    groupMeanVx[u] *= c / groupCount[u];
    groupMeanVy[u] *= c / groupCount[u];
    // Likewise a pass that finds every molecule nearly at rest would throw them across the
    // box: no molecule moves faster than if it had the whole target to itself.
    const double v2 = groupMeanVx[u] * groupMeanVx[u] + groupMeanVy[u] * groupMeanVy[u];
    const double most = translationTarget / groupCount[u];
    if (v2 > most) {
      const double f = std::sqrt(most / v2);
      groupMeanVx[u] *= f;
      groupMeanVy[u] *= f;
    }
  }
  for (int i = 0; i < n; ++i) {
    const auto g = static_cast<std::size_t>(moleculeId[static_cast<std::size_t>(i)]);
    CAtom& a = *atoms[static_cast<std::size_t>(i)];
    a.vx = a.vx * groupScale[g] + groupMeanVx[g];
    a.vy = a.vy * groupScale[g] + groupMeanVy[g];
  }
}

void CProg_Poly::Step() {
  for (int s = 0; s < speed; ++s) {
    PairSweep();
    for (auto& a : atoms) kinetics::LimitAcceleration(*a, kMaxAcceleration);
    kinetics::MoveAll(atoms);
    if (s % kEvery == 0) MoleculeThermostat();
  }
}

void CProg_Poly::Draw(CDC& dc, const RECT& square) {
  const int w = square.Width();
  const int h = square.Height();
  CDcSelectionGuard restore(dc);
  DrawBackground(dc, square);
  dc.SelectObject(&whiteBrush);
  DrawFlash(dc, square);

  const int n = AtomCount();
  for (int i = 0; i < n; ++i) {
    const auto u = static_cast<std::size_t>(i);
    const int t = link[u];
    if (t < 0 || t >= n) continue;
    const CAtom& ai = *atoms[u];
    const CAtom& at = *atoms[static_cast<std::size_t>(t)];
    const CScenePoint p = ScenePoint(square, ai);
    const CScenePoint q = ScenePoint(square, at);
    const int g = moleculeId[u];
    const bool monomer = g >= 0 && g < kSlots && groupCount[static_cast<std::size_t>(g)] == 6;
    if (ai.type == Carbon && at.type == Carbon && monomer) {
      // Two lines, each a quarter of the bond's length to the side of it.
      const int ox = static_cast<int>((at.x - ai.x) * w / 4);
      const int oy = static_cast<int>((at.y - ai.y) * h / 4);
      dc.MoveTo(p.x + oy, p.y - ox);
      dc.LineTo(q.x + oy, q.y - ox);
      dc.MoveTo(p.x - oy, p.y + ox);
      dc.LineTo(q.x - oy, q.y + ox);
    } else {
      dc.MoveTo(p.x, p.y);
      dc.LineTo(q.x, q.y);
    }
  }
  const int flatRadius = w / 70;
  for (const auto& a : atoms) {
    const bool carbon = a->type == Carbon;
    DrawParticle(dc, spheres3d, carbon ? carbonImage : hydrogenImage,
                 carbon ? &blackBrush : &whiteBrush, ScenePoint(square, *a), flatRadius);
  }
  DrawMarkers(dc, square);
}

void CProg_Poly::PrepareImages(CDC& dc, const RECT& square) {
  const int r = square.Width() / 70 + 1;
  hydrogenImage.Build(dc, r, kWhite, reverseContrast);
  carbonImage.Build(dc, r, kGrey, reverseContrast);
}

std::string CProg_Poly::GetParticleInfo() const {
  if (!keyAtom || atoms.empty()) return N_("unknown particle") "\n" N_("no info available");
  const auto found = std::find_if(atoms.begin(), atoms.end(),
                                  [this](const auto& a) { return a.get() == keyAtom; });
  const auto index = static_cast<std::size_t>(found == atoms.end() ? 0 : found - atoms.begin());
  const int id = moleculeId[index];
  int size = 0;
  for (std::size_t i = 0; i < atoms.size(); ++i) {
    if (moleculeId[i] == id) ++size;
  }
  const std::string name =
      keyAtom->type == Carbon ? N_("CARBON ATOM") "\n" : N_("HYDROGEN ATOM") "\n";
  return name + (size == kEtheneSize ? N_("ethene molecule - monomer")
                                     : N_("polythene molecule - polymer"));
}

std::string CProg_Poly::CheckInvariants() const {
  const int n = AtomCount();
  if (n > kMaxAtoms) return "more particles than the tables hold";
  for (int i = 0; i < n; ++i) {
    const auto u = static_cast<std::size_t>(i);
    const int id = moleculeId[u];
    if (id < 0 || id >= kUsedSlots) return "a molecule id outside 0..9";
    const int t = link[u];
    if (t == -1) continue;
    if (t < 0 || t >= n || t == i) return "a link outside the particles";
    if (moleculeId[static_cast<std::size_t>(t)] != id) return "a bond between two molecules";
    const std::span<const int> links(link.data(), static_cast<std::size_t>(n));
    if (atoms[u]->type == Carbon && polymer::CountLinksTo(links, i) > kHeadLinks) {
      return "a carbon with more than three particles bonded to it";
    }
  }
  return {};
}

std::string CProg_Poly::CheckPlausibility(int judgedTemperature) const {
  // A centre may be seen past a wall by no more than an atom's radius, a seventieth of the scene.
  std::string broken =
      plausible::AllInsideBox("atom", atoms, plausible::kWallLow, plausible::kWallHigh, 1.0 / 70);
  if (!broken.empty()) return broken;
  broken = plausible::SpeedsNearRms("atom", atoms, kInternalKappa, judgedTemperature);
  if (!broken.empty()) return broken;
  const int n = AtomCount();
  for (int i = 0; i < n; ++i) {
    const int t = link[static_cast<std::size_t>(i)];
    if (t < 0 || t >= n) continue;
    broken = plausible::BondAtMost("atom", i, *atoms[static_cast<std::size_t>(i)], t,
                                   *atoms[static_cast<std::size_t>(t)], kBondSlack * bondLength);
    if (!broken.empty()) return broken;
  }
  // The drawing shows a double bond while its molecule has six atoms.
  for (int g = 0; g < kUsedSlots; ++g) {
    int size = 0;
    for (int i = 0; i < n; ++i) size += moleculeId[static_cast<std::size_t>(i)] == g;
    if (size > 0 && size != groupCount[static_cast<std::size_t>(g)]) {
      return "molecule " + std::to_string(g) + " is drawn as " +
             std::to_string(groupCount[static_cast<std::size_t>(g)]) + " atoms but has " +
             std::to_string(size);
    }
  }
  return {};
}

void CProg_Poly::CollectSeries(CSeriesSink& sink) const {
  // Molecules by their size now: an ethene molecule has six atoms, polythene more.
  std::array<int, kSlots> size{};
  const int n = std::min(AtomCount(), kMaxAtoms);
  for (int i = 0; i < n; ++i) {
    const int g = moleculeId[static_cast<std::size_t>(i)];
    if (g >= 0 && g < kSlots) ++size[static_cast<std::size_t>(g)];
  }
  int ethene = 0;
  int polythene = 0;
  for (int s : size) {
    if (s == kEtheneSize) {
      ++ethene;
    } else if (s > kEtheneSize) {
      ++polythene;
    }
  }
  sink.Add(N_("ethene"), kWhite, ethene);
  sink.Add(N_("polythene"), kPolytheneColour, polythene);
}
