// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/molecules_and_mixtures/alkane_mixture.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "framework/kinetics.h"
#include "simulations/draw_helpers.h"
#include "simulations/kinetic_plausibility.h"

namespace {

using kinetics::BondTest;

constexpr kinetics::CPairRule kOilRule = kinetics::CPairRule::Floored(0.03, 0.1, 0.01);
constexpr double kSpringFactor = 0.005;
constexpr double kPullPerCarbon = 5e-10;
// The extra push between unbonded atoms of one molecule: -kSameMolecule*dx/e^2.
constexpr double kSameMolecule = 2e-6;

constexpr double kKappa = 1e-8;
// The thermostat sees a molecule's atoms in bonded pairs, not how hard a hydrogen swings about
// its molecule: hot and on Fast, one swung ever harder until it tore free. Held to the whole
// box's target, a swing still let the light methane's hydrogens race at fifteen times the
// others' rms speed and stretch bonds to four rest lengths; held to a tenth of it (about
// fourteen times an atom's share), the fastest atom keeps within five times the rms and the
// longest bond within two rest lengths.
constexpr double kSwingLimit = 0.1;
// Plausible: no bond longer than this many bond lengths (the longest seen, hot on Fast, is
// 1.8).
constexpr double kBondStretch = 2.5;

constexpr int kCarbon = 1;
constexpr int kHydrogen = 0;

struct CAlkane {
  int carbons;
  double x0;
  double y0;
};
constexpr std::array<CAlkane, 11> kMolecules = {{
    {1, 0.2, 0.5},
    {2, 0.4, 0.5},
    {3, 0.6, 0.5},
    {4, 0.8, 0.5},
    {5, 0.1, 0.7},
    {6, 0.5, 0.8},
    {7, 0.3, 0.7},
    {8, 0.7, 0.7},
    {1, 0.2, 0.9},
    {1, 0.2, 0.6},
    {2, 0.4, 0.9},
}};

constexpr std::array<const char*, 8> kNames = {
    "methane", "ethane", "propane", "butane", "pentane", "hexane", "heptane", "octane",
};

// The particle key's second line for each of kNames: whole phrases, so that a language can
// put the name where its grammar wants it.
constexpr std::array<const char*, 8> kMoleculeLines = {
    N_("methane molecule"), N_("ethane molecule"), N_("propane molecule"), N_("butane molecule"),
    N_("pentane molecule"), N_("hexane molecule"), N_("heptane molecule"), N_("octane molecule"),
};

// The bond spring on a pair's offsets (dx, dy) and floored e: a stretched bond pulls the two
// together. (The shared rule works on the particles themselves.)
void SpringForce(double dx, double dy, double e, double S, double l0, double& fx, double& fy) {
  const double r = std::sqrt(e / S);
  const double s = std::sqrt(e);
  fx = -kSpringFactor * (l0 - r) * dx / s;
  fy = -kSpringFactor * (l0 - r) * dy / s;
}

// Two unbonded atoms of one molecule: the soft repulsion plus a longer-reaching term
// -kSameMolecule*dx/e^2 (not divided by the root of e).
void SameMoleculeForce(double dx, double dy, double e, double k, double& fx, double& fy) {
  kinetics::SoftForce(dx, dy, e, k, fx, fy);
  const double e2 = e * e;
  fx = -kSameMolecule * dx / e2 + fx;
  fy = -kSameMolecule * dy / e2 + fy;
}

}  // namespace

CProg_Oil::CProg_Oil() {
  temperature = 50;
}

const char* CProg_Oil::MoleculeName(int m) {
  if (m < 0 || m >= static_cast<int>(kMolecules.size())) return "";
  return kNames[static_cast<std::size_t>(kMolecules[static_cast<std::size_t>(m)].carbons - 1)];
}

void CProg_Oil::AddOilAtom(int kind, double x, double y, int bondedTo, int number, int carbons) {
  CAtom& a = *AddAtom(kind);
  a.x = x;
  a.y = y;
  partner.push_back(bondedTo);
  moleculeId.push_back(number);
  carbonCount.push_back(carbons);
}

// The chain along x from (x0, y0), a hydrogen above and below each carbon, one more at each
// end. 3c + 2 atoms.
void CProg_Oil::AddMolecule(int number, int c, double x0, double y0) {
  const double l = bondLength;
  const int d = AtomCount();
  for (int i = 0; i < c; ++i) {
    AddOilAtom(kCarbon, x0 + i * l, y0, i == 0 ? -1 : d + i - 1, number, c);
  }
  for (int i = 0; i < c; ++i) {
    AddOilAtom(kHydrogen, x0 + i * l, y0 - l, d + i, number, c);
    AddOilAtom(kHydrogen, x0 + i * l, y0 + l, d + i, number, c);
  }
  AddOilAtom(kHydrogen, x0 - l, y0, d, number, c);
  AddOilAtom(kHydrogen, x0 + c * l, y0, d + c - 1, number, c);
}

void CProg_Oil::Reset() {
  flashFrames = 0;
  ClearAtoms();
  partner.clear();
  moleculeId.clear();
  carbonCount.clear();
  bondLength = 0.03;
  for (std::size_t m = 0; m < kMolecules.size(); ++m) {
    const CAlkane& k = kMolecules[m];
    AddMolecule(static_cast<int>(m), k.carbons, k.x0, k.y0);
  }
  ResizeScratch();
  // Settle the molecules from their drawn-out start before they are first shown.
  speed = 25;
  for (int k = 0; k < 100; ++k) Step();
  speed = 0;
}

namespace {

// The pair list: every pair of atoms less than kListReach apart, a margin beyond the cutoff.
// It holds until an atom has moved kListMove, under half that margin, from where the list was
// made: only then could a pair have closed the margin between them.
constexpr double kOilCutoff = 0.1;
static_assert(kOilRule.C <= kOilCutoff * kOilCutoff * kOilRule.S);
constexpr double kListReach = 0.14;
constexpr double kListMove = 0.019;
static_assert(kListMove * 2 < kListReach - kOilCutoff);

// The bond partner of atom i that comes before it in the list, or i itself when there is none.
std::size_t EarlierPartner(const std::vector<int>& partner, std::size_t i) {
  return partner[i] >= 0 && static_cast<std::size_t>(partner[i]) < i
             ? static_cast<std::size_t>(partner[i])
             : i;
}

}  // namespace

// Lists, for each atom, the earlier atoms less than kListReach from it other than its bond
// partner, ascending, and where the partner's place is; keeps the positions it was made from.
void CProg_Oil::BuildPairList() {
  const std::size_t n = atoms.size();
  const double* xs = scratchX.data();
  const double* ys = scratchY.data();
  int* listed = listAtoms.data();
  std::size_t count = 0;
  for (std::size_t i = 0; i < n; ++i) {
    listStart[i] = count;
    const std::size_t b = EarlierPartner(partner, i);
    for (std::size_t j = 0; j < b; ++j) {
      const double dx = xs[j] - xs[i];
      const double dy = ys[j] - ys[i];
      listed[count] = static_cast<int>(j);
      // Not a number: listed, so that the pair meets the cutoff test as it always did.
      count += !(dx * dx + dy * dy >= kListReach * kListReach) ? 1 : 0;
    }
    listSplit[i] = count;
    for (std::size_t j = b + 1; j < i; ++j) {
      const double dx = xs[j] - xs[i];
      const double dy = ys[j] - ys[i];
      listed[count] = static_cast<int>(j);
      count += !(dx * dx + dy * dy >= kListReach * kListReach) ? 1 : 0;
    }
    listX[i] = xs[i];
    listY[i] = ys[i];
  }
  listStart[n] = count;
  listPartner = partner;
  listFresh = true;
}

// The force reset with each atom's own downward pull, then the pair forces: the bond spring
// for a bonded pair, the extra push inside a molecule, the soft repulsion between molecules.
// This is the densest pair loop of all the simulations (142 atoms, ten thousand pairs a
// sub-step, nine in ten beyond the cutoff). So each atom meets only the atoms of a list of
// those within a little more than the cutoff, made afresh once any atom has moved half that
// margin since (until then no pair can have come within the cutoff unlisted), and its bond
// partner. It reads the positions from a flat copy and gathers the reactions there too; each
// acceleration is still summed in the order of the plain pair loop, so the result is the same
// to the bit.
void CProg_Oil::PairForces() {
  const kinetics::CPairRule& p = kOilRule;
  const std::size_t n = atoms.size();
  if (scratchX.size() != n) ResizeScratch();
  double* xs = scratchX.data();
  double* ys = scratchY.data();
  double* axs = scratchAx.data();
  double* ays = scratchAy.data();
  bool moved = !listFresh;
  for (std::size_t i = 0; i < n; ++i) {
    xs[i] = atoms[i]->x;
    ys[i] = atoms[i]->y;
    const double dx = xs[i] - listX[i];
    const double dy = ys[i] - listY[i];
    if (!(dx * dx + dy * dy < kListMove * kListMove)) moved = true;
  }
  if (moved || listPartner != partner) BuildPairList();
  const int* listed = listAtoms.data();
  for (std::size_t i = 0; i < n; ++i) {
    const double xi = xs[i];
    const double yi = ys[i];
    double axi = 0.0;
    double ayi = carbonCount[i] * kPullPerCarbon;
    const int mi = moleculeId[i];
    // The listed pairs from..to, in list order.
    const auto unbonded = [&](std::size_t from, std::size_t to) {
      for (std::size_t k = from; k < to; ++k) {
        const std::size_t j = static_cast<std::size_t>(listed[k]);
        const double dx = xs[j] - xi;
        const double dy = ys[j] - yi;
        double e = (dx * dx + dy * dy) * p.S;
        if (!kinetics::CutoffAndFloor(e, p)) continue;
        double fx;
        double fy;
        if (moleculeId[j] == mi) {
          SameMoleculeForce(dx, dy, e, p.k, fx, fy);
        } else {
          kinetics::SoftForce(dx, dy, e, p.k, fx, fy);
        }
        axi += fx;
        ayi += fy;
        axs[j] -= fx;
        ays[j] -= fy;
      }
    };
    // The bond partner is taken in its place in the row, so that the sums keep their order.
    unbonded(listStart[i], listSplit[i]);
    const std::size_t b = EarlierPartner(partner, i);
    if (b < i) {
      // A bond stretched past the cutoff still pulls: a hot hydrogen that swings out that far
      // would otherwise be lost for good, its bond line drawn across the box.
      const double dx = xs[b] - xi;
      const double dy = ys[b] - yi;
      double e = (dx * dx + dy * dy) * p.S;
      kinetics::CutoffAndFloor(e, p);  // floors e; a bond past the cutoff keeps its own
      double fx;
      double fy;
      SpringForce(dx, dy, e, p.S, bondLength, fx, fy);
      axi += fx;
      ayi += fy;
      axs[b] -= fx;
      ays[b] -= fy;
    }
    unbonded(listSplit[i], listStart[i + 1]);
    axs[i] = axi;  // no later atom has reacted on i yet
    ays[i] = ayi;
  }
  for (std::size_t i = 0; i < n; ++i) {
    atoms[i]->ax = axs[i];
    atoms[i]->ay = ays[i];
  }
}

void CProg_Oil::ResizeScratch() {
  const std::size_t n = atoms.size();
  scratchX.assign(n, 0.0);
  scratchY.assign(n, 0.0);
  scratchAx.assign(n, 0.0);
  scratchAy.assign(n, 0.0);
  listX.assign(n, 0.0);
  listY.assign(n, 0.0);
  listStart.assign(n + 1, 0);
  listSplit.assign(n, 0);
  listAtoms.assign(n * (n > 0 ? n - 1 : 0) / 2, 0);
  listPartner.clear();
  listFresh = false;
}

void CProg_Oil::Step() {
  for (int s = 0; s < speed; ++s) {
    PairForces();
    kinetics::MoveAll(atoms);
    if (s % 5 == 0) {
      kinetics::RelaxBonds(atoms, partner, BondTest::OneSided, bondLength, 0.003);
      kinetics::RatioThermostatMolecules(atoms, partner, temperature, kKappa);
      LimitSwings();
    }
  }
}

// Each molecule's atoms lie together in the list, in the order the molecules were added.
void CProg_Oil::LimitSwings() {
  const double limitSq = kSwingLimit * temperature * kKappa;
  const std::size_t n = atoms.size();
  for (std::size_t begin = 0; begin < n;) {
    std::size_t end = begin + 1;
    while (end < n && moleculeId[end] == moleculeId[begin]) ++end;
    kinetics::LimitSwing(atoms, begin, end, limitSq);
    begin = end;
  }
}

void CProg_Oil::Draw(CDC& dc, const RECT& square) {
  CDcSelectionGuard restore(dc);
  DrawBackground(dc, square);
  dc.SelectObject(&whiteBrush);

  DrawPartnerBonds(dc, square, atoms, partner);

  const int flatRadius = square.Width() / 70;
  for (const auto& a : atoms) {
    const bool carbon = a->type == kCarbon;
    DrawParticle(dc, spheres3d, carbon ? carbonImage : hydrogenImage,
                 carbon ? &blackBrush : &whiteBrush, ScenePoint(square, *a), flatRadius);
  }

  DrawMarkers(dc, square);
}

void CProg_Oil::PrepareImages(CDC& dc, const RECT& square) {
  const int r = square.Width() / 70 + 1;
  hydrogenImage.Build(dc, r, 0xFFFFFF, reverseContrast);
  carbonImage.Build(dc, r, 0x808080, reverseContrast);
}

std::string CProg_Oil::GetParticleInfo() const {
  if (!keyAtom) return CProgram::GetParticleInfo();
  const int n = AtomCount();
  for (int i = 0; i < n; ++i) {
    if (atoms[static_cast<std::size_t>(i)].get() != keyAtom) continue;
    std::string text = keyAtom->type == kCarbon ? N_("CARBON ATOM") "\n" : N_("HYDROGEN ATOM") "\n";
    const int m = moleculeId[static_cast<std::size_t>(i)];
    text += kMoleculeLines[static_cast<std::size_t>(
        kMolecules[static_cast<std::size_t>(m)].carbons - 1)];
    return text;
  }
  return CProgram::GetParticleInfo();
}

std::string CProg_Oil::CheckInvariants() const {
  const std::size_t n = atoms.size();
  if (partner.size() != n || moleculeId.size() != n || carbonCount.size() != n) {
    return "per-atom tables and atoms differ in size";
  }
  for (std::size_t i = 0; i < n; ++i) {
    const int p = partner[i];
    if (p == -1) continue;
    if (p < 0 || static_cast<std::size_t>(p) >= i) return "bond partner is not an earlier atom";
    if (moleculeId[static_cast<std::size_t>(p)] != moleculeId[i]) {
      return "bond between two molecules";
    }
  }
  return {};
}

std::string CProg_Oil::CheckPlausibility(int judgedTemperature) const {
  // A centre may be seen past a wall by no more than an atom's radius, a seventieth of the scene.
  if (std::string broken = plausible::AllInsideBox("atom", atoms, plausible::kWallLow,
                                                   plausible::kWallHigh, 1.0 / 70);
      !broken.empty()) {
    return broken;
  }
  if (std::string broken = plausible::SpeedsNearRms("atom", atoms, kKappa, judgedTemperature);
      !broken.empty()) {
    return broken;
  }
  return kinetic_plausible::PartnersWithin("bonded atoms", atoms, partner,
                                           [this](int, int) { return kBondStretch * bondLength; });
}
