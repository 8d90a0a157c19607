// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/molecules_and_mixtures/molecular_gas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <span>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// Where the processor may lack them, the widest operations are chosen when the program starts.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)) && !defined(__AVX__)
#define MOLARIUM_AVX_FORCES 1
#include <immintrin.h>
#endif

#include "simulations/draw_helpers.h"
#include "simulations/kinetic_plausibility.h"
#include "simulations/panel_helpers.h"
#include "simulations/placement_helpers.h"

namespace {

using kinetics::BondTest;
using kinetics::CPairRule;

// Noble gas: sigma 0.04, cutoff 0.15, floor 0.02.
constexpr CPairRule kNobleRule = CPairRule::Floored(0.04, 0.15, 0.02);
// Molecules: sigma 0.022, cutoff 0.15, floor 0.01.
constexpr CPairRule kMoleculeRule = CPairRule::Floored(0.022, 0.15, 0.01);

constexpr double kSpringFactor = 0.005;
// The thermostats see a molecule's motion as a whole, not its atoms' swing about it, so a
// lone molecule that barely drifts is rescaled by the largest factor again and again and its
// atoms swing ever faster. Each gas holds that swing to its swingLimit.

// The pair list: every pair of atoms less than kListReach apart, a margin beyond every gas's
// cutoff. It holds until an atom has moved kListMove, under half that margin, from where the
// list was made: only then could a pair have closed the margin between them.
constexpr double kLongestCutoff = 0.15;
static_assert(kNobleRule.C <= kLongestCutoff * kLongestCutoff * kNobleRule.S);
static_assert(kMoleculeRule.C <= kLongestCutoff * kLongestCutoff * kMoleculeRule.S);
constexpr double kListReach = 0.19;
constexpr double kListMove = 0.019;
static_assert(kListMove * 2 < kListReach - kLongestCutoff);

// Caps the swing of every whole molecule of m consecutive atoms.
void LimitInternalMotion(kinetics::AtomList& atoms, int m, double limitSq) {
  const std::size_t size = static_cast<std::size_t>(m);
  for (std::size_t g = 0; g + size <= atoms.size(); g += size) {
    kinetics::LimitSwing(atoms, g, g + size, limitSq);
  }
}

CGasVariant Noble() {
  CGasVariant v;
  v.atomsPerMolecule = 1;
  v.firstKind = 0;
  v.pairRule = kNobleRule;
  v.n0 = 20;
  v.thermostat = GasThermostat::Atoms;
  v.sceneBrush = GasBrush::Own;
  v.lines = GasBondLines::None;
  v.radiusDivisor = 50;
  v.firstColour = v.otherColour = 0xFF00FF;
  v.firstBrush = v.otherBrush = GasBrush::Own;
  v.firstKindInfo = v.otherKindInfo = N_("NOBLE GAS ATOM") "\n" N_("monatomic gas");
  return v;
}

// What every gas of bonded molecules shares.
CGasVariant Bonded(int atoms, std::array<int, 5> links) {
  CGasVariant v;
  v.atomsPerMolecule = atoms;
  v.firstKind = 1;
  v.partnerInMolecule = links;
  v.pairRule = kMoleculeRule;
  v.bonded = true;
  v.radiusDivisor = 80;
  return v;
}

// Two atoms on one bond, relaxed and thermostatted as molecules.
CGasVariant Diatomic() {
  CGasVariant v = Bonded(2, {1, 0, -1, -1, -1});
  v.n0 = 15;
  v.springTest = BondTest::OneSided;
  v.relaxRate = 0.003;
  v.relaxTest = BondTest::OneSided;
  v.thermostat = GasThermostat::Molecules;
  v.lines = GasBondLines::EarlierPartner;
  // Held only to the whole target, a hot molecule's swing stretched its bond to four and a half
  // rest lengths (0.137, three molecules at temperature 120); held to a tenth of it, the
  // longest is 0.081.
  v.swingLimit = 0.1;
  return v;
}

CGasVariant Nitrogen() {
  CGasVariant v = Diatomic();
  v.firstKind = 0;
  v.sceneBrush = GasBrush::Blue;
  v.firstColour = v.otherColour = 0xFF0000;
  v.firstBrush = v.otherBrush = GasBrush::Blue;
  v.firstKindInfo = v.otherKindInfo = N_("NITROGEN ATOM") "\n" N_("nitrogen molecule");
  v.bondReach = 0.1;  // 0.081 seen
  return v;
}

CGasVariant HydrogenFluoride() {
  CGasVariant v = Diatomic();
  v.sceneBrush = GasBrush::Yellow;
  v.firstColour = 0xFFFFFF;
  v.firstBrush = GasBrush::White;
  v.otherColour = 0x00FFFF;
  v.otherBrush = GasBrush::Yellow;
  v.firstKindInfo = N_("HYDROGEN ATOM") "\n" N_("hydrogen fluoride molecule");
  v.otherKindInfo = N_("FLUORINE ATOM") "\n" N_("hydrogen fluoride molecule");
  v.bondReach = 0.1;  // 0.082 seen
  return v;
}

// A centre and two outer atoms in a ring of links; an extra spring between the outer atoms
// gives the shape. Placed straight.
CGasVariant Triatomic() {
  CGasVariant v = Bonded(3, {1, 2, 0, -1, -1});
  v.mirrorThird = true;
  v.springTest = BondTest::TwoSided;
  v.thermostat = GasThermostat::Groups;
  v.sceneBrush = GasBrush::Red;
  v.lines = GasBondLines::SkipOuterLink;
  return v;
}

CGasVariant Water() {
  CGasVariant v = Triatomic();
  v.n0 = 25;
  v.outerStretch = 0.7;  // shorter than a straight molecule: it bends
  v.relaxRate = 0.015;
  v.relaxTest = BondTest::OneSided;
  v.kappa = 1e-8;
  v.firstColour = 0x0000FF;
  v.firstBrush = GasBrush::Red;
  v.otherColour = 0xFFFFFF;
  v.otherBrush = GasBrush::White;
  v.firstKindInfo = N_("OXYGEN ATOM") "\n" N_("water molecule");
  v.otherKindInfo = N_("HYDROGEN ATOM") "\n" N_("water molecule");
  v.preRunSteps = 50;  // placed straight, so let them bend before they are first shown
  v.bondReach = 0.17;  // 0.136 seen
  return v;
}

CGasVariant CarbonDioxide() {
  CGasVariant v = Triatomic();
  v.n0 = 35;
  v.outerStretch = 1.2;  // longer than a straight molecule: it stays straight
  v.relaxRate = 0.002;
  v.relaxTest = BondTest::TwoSided;
  v.kappa = 2e-8;
  v.firstColour = 0x808080;
  v.firstBrush = GasBrush::Black;
  v.otherColour = 0x0000FF;
  v.otherBrush = GasBrush::Red;
  v.firstKindInfo = N_("CARBON ATOM") "\n" N_("carbon dioxide molecule");
  v.otherKindInfo = N_("OXYGEN ATOM") "\n" N_("carbon dioxide molecule");
  // Its bonds are relaxed the most loosely of all the gases, so a hot molecule's
  // swing, held only to the whole target, stretched them to five rest lengths (0.155). Held to
  // a tenth of it, they reach 0.113 and its atoms' speeds keep to the thermal spread.
  v.swingLimit = 0.1;
  v.bondReach = 0.14;
  return v;
}

// A centre with hydrogens around it, each linked to the centre; the hydrogens keep apart
// by repulsion alone.
CGasVariant Centred(int atoms, double angleStep) {
  CGasVariant v = Bonded(atoms, {-1, 0, 0, 0, 0});
  v.angleStep = angleStep;
  v.n0 = 25;
  v.springTest = BondTest::TwoSided;
  v.relaxRate = 0.015;
  v.relaxTest = BondTest::OneSided;
  v.thermostat = GasThermostat::Groups;
  v.kappa = 1e-8;
  v.lines = GasBondLines::AllLinks;
  v.otherColour = 0xFFFFFF;
  v.otherBrush = GasBrush::White;
  return v;
}

CGasVariant Methane() {
  CGasVariant v = Centred(5, 1.5708);
  v.sceneBrush = GasBrush::Black;
  v.firstColour = 0x808080;
  v.firstBrush = GasBrush::Black;
  v.firstKindInfo = N_("CARBON ATOM") "\n" N_("methane molecule");
  v.otherKindInfo = N_("HYDROGEN ATOM") "\n" N_("methane molecule");
  v.fifteenAllowed = false;  // fifteen would crowd the box
  v.bondReach = 0.13;        // 0.105 seen
  return v;
}

CGasVariant Ammonia() {
  CGasVariant v = Centred(4, 2.0944);
  v.sceneBrush = GasBrush::Blue;
  v.firstColour = 0xFF0000;
  v.firstBrush = GasBrush::Blue;
  v.firstKindInfo = N_("NITROGEN ATOM") "\n" N_("ammonia molecule");
  v.otherKindInfo = N_("HYDROGEN ATOM") "\n" N_("ammonia molecule");
  v.bondReach = 0.135;  // 0.107 seen
  return v;
}

#if defined(MOLARIUM_AVX_FORCES)
// Whether the processor (and the system) can take four lanes at a time.
bool HasAvx() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx") != 0;
  }();
  return has;
}

// The two pairs at slots u and w as one (x, y, x, y) vector.
__attribute__((target("avx"))) inline __m256d PairsAt(const double* d, std::size_t u,
                                                      std::size_t w) {
  return _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(d + 2 * u)),
                              _mm_loadu_pd(d + 2 * w), 1);
}
__attribute__((target("avx"))) inline void StorePairs(double* f, std::size_t u, std::size_t w,
                                                      __m256d v) {
  _mm_storeu_pd(f + 2 * u, _mm256_castpd256_pd128(v));
  _mm_storeu_pd(f + 2 * w, _mm256_extractf128_pd(v, 1));
}

// The first pairs of SoftForces and SpringForces four at a time, where the divisions and roots
// that bound their speed take no longer than two at a time; returns how many were done. Lanes
// u, w, y, z: the offsets of u and y share one vector, those of w and z another.
template <class Slot>
__attribute__((target("avx"))) std::size_t SoftForcesAvx(Slot slot, std::size_t count,
                                                         const double* d, const double* e, double k,
                                                         double* f) {
  std::size_t a = 0;
  const __m256d nk = _mm256_set1_pd(-k);
  for (; a + 3 < count; a += 4) {
    const std::size_t u = slot(a);
    const std::size_t w = slot(a + 1);
    const std::size_t y = slot(a + 2);
    const std::size_t z = slot(a + 3);
    const __m256d ev = _mm256_set_pd(e[z], e[y], e[w], e[u]);
    const __m256d s = _mm256_sqrt_pd(ev);
    __m256d q = _mm256_mul_pd(ev, ev);
    q = _mm256_mul_pd(q, ev);
    q = _mm256_mul_pd(q, ev);
    q = _mm256_mul_pd(q, ev);
    q = _mm256_mul_pd(q, ev);
    q = _mm256_mul_pd(q, s);
    StorePairs(f, u, y,
               _mm256_div_pd(_mm256_mul_pd(nk, PairsAt(d, u, y)), _mm256_unpacklo_pd(q, q)));
    StorePairs(f, w, z,
               _mm256_div_pd(_mm256_mul_pd(nk, PairsAt(d, w, z)), _mm256_unpackhi_pd(q, q)));
  }
  return a;
}
template <class Slot>
__attribute__((target("avx"))) std::size_t SpringForcesAvx(Slot slot, std::size_t count,
                                                           const double* d, const double* e,
                                                           const double* l0, double S, double* f) {
  std::size_t a = 0;
  const __m256d nkb = _mm256_set1_pd(-kSpringFactor);
  const __m256d sv = _mm256_set1_pd(S);
  for (; a + 3 < count; a += 4) {
    const std::size_t u = slot(a);
    const std::size_t w = slot(a + 1);
    const std::size_t y = slot(a + 2);
    const std::size_t z = slot(a + 3);
    const __m256d ev = _mm256_set_pd(e[z], e[y], e[w], e[u]);
    const __m256d r = _mm256_sqrt_pd(_mm256_div_pd(ev, sv));
    const __m256d s = _mm256_sqrt_pd(ev);
    const __m256d pull =
        _mm256_mul_pd(nkb, _mm256_sub_pd(_mm256_set_pd(l0[z], l0[y], l0[w], l0[u]), r));
    StorePairs(f, u, y,
               _mm256_div_pd(_mm256_mul_pd(_mm256_unpacklo_pd(pull, pull), PairsAt(d, u, y)),
                             _mm256_unpacklo_pd(s, s)));
    StorePairs(f, w, z,
               _mm256_div_pd(_mm256_mul_pd(_mm256_unpackhi_pd(pull, pull), PairsAt(d, w, z)),
                             _mm256_unpackhi_pd(s, s)));
  }
  return a;
}
#endif

// The forces of the pairs at slots slot(0..count), from their offsets and floored e: the
// operations of kinetics::SoftForce and kinetics::SpringForce, two pairs at a time where the
// processor can (each lane rounds exactly as the single operation, so the bits are the same).
// Offsets d and forces f are (x, y) pairs.
template <class Slot>
void SoftForces(Slot slot, std::size_t count, const double* d, const double* e, double k,
                double* f) {
  std::size_t a = 0;
#if defined(MOLARIUM_AVX_FORCES)
  if (HasAvx()) a = SoftForcesAvx(slot, count, d, e, k, f);
#endif
#if defined(__SSE2__)
  const __m128d nk = _mm_set1_pd(-k);
  for (; a + 1 < count; a += 2) {
    const std::size_t u = slot(a);
    const std::size_t w = slot(a + 1);
    const __m128d ev = _mm_set_pd(e[w], e[u]);
    const __m128d s = _mm_sqrt_pd(ev);
    __m128d q = _mm_mul_pd(ev, ev);
    q = _mm_mul_pd(q, ev);
    q = _mm_mul_pd(q, ev);
    q = _mm_mul_pd(q, ev);
    q = _mm_mul_pd(q, ev);
    q = _mm_mul_pd(q, s);
    _mm_storeu_pd(f + 2 * u,
                  _mm_div_pd(_mm_mul_pd(nk, _mm_loadu_pd(d + 2 * u)), _mm_unpacklo_pd(q, q)));
    _mm_storeu_pd(f + 2 * w,
                  _mm_div_pd(_mm_mul_pd(nk, _mm_loadu_pd(d + 2 * w)), _mm_unpackhi_pd(q, q)));
  }
#endif
  for (; a < count; ++a) {
    const std::size_t u = slot(a);
    kinetics::SoftForce(d[2 * u], d[2 * u + 1], e[u], k, f[2 * u], f[2 * u + 1]);
  }
}
template <class Slot>
void SpringForces(Slot slot, std::size_t count, const double* d, const double* e, const double* l0,
                  double S, double* f) {
  std::size_t a = 0;
#if defined(MOLARIUM_AVX_FORCES)
  if (HasAvx()) a = SpringForcesAvx(slot, count, d, e, l0, S, f);
#endif
#if defined(__SSE2__)
  const __m128d nkb = _mm_set1_pd(-kSpringFactor);
  const __m128d sv = _mm_set1_pd(S);
  for (; a + 1 < count; a += 2) {
    const std::size_t u = slot(a);
    const std::size_t w = slot(a + 1);
    const __m128d ev = _mm_set_pd(e[w], e[u]);
    const __m128d r = _mm_sqrt_pd(_mm_div_pd(ev, sv));
    const __m128d s = _mm_sqrt_pd(ev);
    const __m128d pull = _mm_mul_pd(nkb, _mm_sub_pd(_mm_set_pd(l0[w], l0[u]), r));
    _mm_storeu_pd(f + 2 * u,
                  _mm_div_pd(_mm_mul_pd(_mm_unpacklo_pd(pull, pull), _mm_loadu_pd(d + 2 * u)),
                             _mm_unpacklo_pd(s, s)));
    _mm_storeu_pd(f + 2 * w,
                  _mm_div_pd(_mm_mul_pd(_mm_unpackhi_pd(pull, pull), _mm_loadu_pd(d + 2 * w)),
                             _mm_unpackhi_pd(s, s)));
  }
#endif
  for (; a < count; ++a) {
    const std::size_t u = slot(a);
    kinetics::SpringForce(d[2 * u], d[2 * u + 1], e[u], S, l0[u], kSpringFactor, f[2 * u],
                          f[2 * u + 1]);
  }
}

// How an atom meets an earlier atom of its own molecule.
enum OwnPairKind : unsigned char {
  kOwnSoft,   // soft repulsion
  kOwnBond,   // bond spring at the bond length
  kOwnOuter,  // bond spring between a triatomic's outer atoms, at its longer rest length
};

}  // namespace

const CGasVariant& CMolecularGas::VariantOf(Gas gas) {
  // Built on first use, so a gas constructed during static initialisation finds it ready.
  static const std::array<CGasVariant, 7> table = {
      Noble(), Nitrogen(), CarbonDioxide(), Methane(), Ammonia(), Water(), HydrogenFluoride(),
  };
  return table[static_cast<std::size_t>(gas)];
}

CMolecularGas::CMolecularGas(Gas gas) : variant_(VariantOf(gas)) {}

const CBrush* CMolecularGas::BrushOf(GasBrush brush) const {
  switch (brush) {
    case GasBrush::Red:
      return &redBrush;
    case GasBrush::Blue:
      return &blueBrush;
    case GasBrush::Yellow:
      return &yellowBrush;
    case GasBrush::Black:
      return &blackBrush;
    case GasBrush::White:
      return &whiteBrush;
    case GasBrush::Own:
      break;
  }
  return &atomBrush;
}

void CMolecularGas::Reset() {
  temperature = 50;
  speed = 0;
  SetMoleculeCount(5);
  if (variant_.preRunSteps > 0) {
    speed = 25;
    for (int k = 0; k < variant_.preRunSteps; ++k) Step();
    speed = 0;
  }
}

void CMolecularGas::SetMoleculeCount(int n) {
  moleculeCount = n;
  ClearAtoms();
  partner.clear();
  bondLength = 0.03;
  if (n <= 0) return;
  const int m = variant_.atomsPerMolecule;
  partner.reserve(static_cast<std::size_t>(n) * static_cast<std::size_t>(m));
  bool crowded = false;
  for (int k = 0; k < n && !crowded; ++k) AddMolecule(crowded);
  ResizeScratch();
}

// Places a molecule's first atom at random and sets the others around it at the bond
// length, moving with it, every atom inside the walls. When the box is too crowded for the
// first atom, it stays on its own, unlinked, and `crowded` tells the caller to stop.
void CMolecularGas::AddMolecule(bool& crowded) {
  const int first = AtomCount();
  CAtom& centre = *AddAtom(variant_.firstKind);
  partner.push_back(-1);
  if (kinetics::PlaceAtom(atoms, static_cast<std::size_t>(first)) > kinetics::kPlacementCrowded) {
    crowded = true;
    return;
  }
  const int m = variant_.atomsPerMolecule;
  if (m < 2) return;
  const double theta = Rand() * 6.28 / 32767;
  const double ox = bondLength * std::cos(theta);
  const double oy = bondLength * std::sin(theta);
  double phi = theta;
  for (int k = 1; k < m; ++k) {
    CAtom& a = *AddAtom(0);
    if (k == 2 && variant_.mirrorThird) {
      a.x = centre.x - ox;
      a.y = centre.y - oy;
    } else {
      a.x = centre.x + bondLength * std::cos(phi);
      a.y = centre.y + bondLength * std::sin(phi);
      phi += variant_.angleStep;
    }
    a.vx = centre.vx;
    a.vy = centre.vy;
    partner.push_back(-1);
  }
  // Near a wall some atoms would start beyond it: a diatomic molecule turns its second atom
  // round, as Diatomic Reaction does; a molecule set around a centre moves in as a whole.
  const std::size_t begin = static_cast<std::size_t>(first);
  if (m == 2) {
    MirrorInsideWalls(*atoms[begin], *atoms[begin + 1]);
  } else {
    MoveInsideWalls(atoms, begin, begin + static_cast<std::size_t>(m));
  }
  for (int k = 0; k < m; ++k) {
    const int p = variant_.partnerInMolecule[static_cast<std::size_t>(k)];
    partner[static_cast<std::size_t>(first + k)] = p < 0 ? -1 : first + p;
  }
}

void CMolecularGas::ResizeScratch() {
  const std::size_t n = atoms.size();
  pos.assign(2 * n, 0.0);
  vel.assign(2 * n, 0.0);
  acc.assign(2 * n, 0.0);
  listPos.assign(2 * n, 0.0);
  listStart.assign(n + 1, 0);
  listAtoms.assign(n * (n > 0 ? n - 1 : 0) / 2, 0);
  listFresh = false;
  // Room for a few rows' pairs at the least; a crowded box's pairs within the cutoff fit at once.
  const std::size_t hitRoom = std::max<std::size_t>(8 * n, 64);
  hitE.assign(hitRoom, 0.0);
  for (auto* hit : {&hitD, &hitF}) hit->assign(2 * hitRoom, 0.0);
  hitAtom.assign(hitRoom, 0);
  hitRowStart.assign(n, 0);
  BuildOwnPairs();
}

// Lists, for each atom, the earlier atoms of other molecules that are less than kListReach
// from it, ascending, and keeps the positions it was made from.
void CMolecularGas::BuildPairList() {
  const std::size_t n = atoms.size();
  const std::size_t m = variant_.bonded ? static_cast<std::size_t>(variant_.atomsPerMolecule) : 1;
  const double* ps = pos.data();
  int* listed = listAtoms.data();
  std::size_t count = 0;
  for (std::size_t i = 0; i < n; ++i) {
    listStart[i] = count;
    const std::size_t own = i - i % m;
    for (std::size_t j = 0; j < own; ++j) {
      const double dx = ps[2 * j] - ps[2 * i];
      const double dy = ps[2 * j + 1] - ps[2 * i + 1];
      listed[count] = static_cast<int>(j);
      // Not a number: listed, so that the pair meets the cutoff test as it always did.
      count += !(dx * dx + dy * dy >= kListReach * kListReach) ? 1 : 0;
    }
    listPos[2 * i] = ps[2 * i];
    listPos[2 * i + 1] = ps[2 * i + 1];
  }
  listStart[n] = count;
  listFresh = true;
}

// Sorts out once, from the partner table, which pairs within a molecule are bonds, so that the
// pair loop need not ask for every pair on every move. Made afresh whenever the table or the
// bond length changes.
void CMolecularGas::BuildOwnPairs() {
  const CGasVariant& v = variant_;
  const std::size_t n = atoms.size();
  const std::size_t m = v.bonded ? static_cast<std::size_t>(v.atomsPerMolecule) : 1;
  const bool stretched = v.outerStretch != 0.0;
  const double outerRest = bondLength + v.outerStretch * bondLength;
  ownStart.assign(n + 1, 0);
  ownAtoms.clear();
  ownKind.clear();
  ownSoft.clear();
  ownBond.clear();
  ownRest.clear();
  for (std::size_t i = 0; i < n; ++i) {
    ownStart[i] = ownAtoms.size();
    const std::size_t own = i - i % m;  // the first atom of i's molecule
    for (std::size_t j = own; j < i; ++j) {
      const int slot = static_cast<int>(ownAtoms.size());
      const bool bonded =
          kinetics::Bonded(partner, static_cast<int>(i), static_cast<int>(j), v.springTest);
      const bool outer = bonded && stretched && j - own == 1;
      ownAtoms.push_back(static_cast<int>(j));
      ownKind.push_back(!bonded ? kOwnSoft : outer ? kOwnOuter : kOwnBond);
      (bonded ? ownBond : ownSoft).push_back(slot);
      ownRest.push_back(outer ? outerRest : bondLength);
    }
  }
  const std::size_t pairs = ownAtoms.size();
  ownStart[n] = pairs;
  ownD.assign(2 * pairs, 0.0);
  ownE.assign(pairs, 0.0);
  ownF.assign(2 * pairs, 0.0);
  ownActs.assign(pairs, 0);
  ownPartner = partner;
  ownBondLength = bondLength;
}

void CMolecularGas::LoadState() {
  const std::size_t n = atoms.size();
  if (pos.size() != 2 * n) ResizeScratch();
  for (std::size_t i = 0; i < n; ++i) {
    const CAtom& a = *atoms[i];
    pos[2 * i] = a.x;
    pos[2 * i + 1] = a.y;
    vel[2 * i] = a.vx;
    vel[2 * i + 1] = a.vy;
    acc[2 * i] = a.ax;
    acc[2 * i + 1] = a.ay;
  }
}

void CMolecularGas::StoreState() {
  const std::size_t n = atoms.size();
  for (std::size_t i = 0; i < n; ++i) {
    CAtom& a = *atoms[i];
    a.x = pos[2 * i];
    a.y = pos[2 * i + 1];
    a.vx = vel[2 * i];
    a.vy = vel[2 * i + 1];
    a.ax = acc[2 * i];
    a.ay = acc[2 * i + 1];
  }
}

void CMolecularGas::PairForces() {
  LoadState();
  ForcesOnState();
  StoreState();
}

// The force reset and every pair: the bond spring for a bonded pair, soft repulsion for the
// others. A crowded box takes this loop several times a sub-step, and most pairs are far
// beyond the cutoff. So each atom meets only the atoms of a list of those within a little
// more than the cutoff, made afresh once any atom has moved half that margin since (until
// then no pair can have come within the cutoff unlisted). Bonds never leave a molecule, so
// the list holds only other molecules and just the atom's own molecule needs the bond test.
// Each acceleration is still summed in the order of the plain pair loop (i ascending, j
// ascending below i), so the result is the same to the bit.
void CMolecularGas::ForcesOnState() {
  const CGasVariant& v = variant_;
  // Copies, which the stores below cannot change.
  const CPairRule p = v.pairRule;
  const std::size_t n = atoms.size();
  const double* ps = pos.data();
  double* as = acc.data();
  bool moved = !listFresh;
#if defined(__SSE2__)
  const __m128d reach = _mm_set_sd(kListMove * kListMove);
  __m128d far = _mm_setzero_pd();
  for (std::size_t i = 0; i < n; ++i) {
    const __m128d d = _mm_sub_pd(_mm_loadu_pd(ps + 2 * i), _mm_loadu_pd(listPos.data() + 2 * i));
    const __m128d sq = _mm_mul_pd(d, d);
    far = _mm_or_pd(far, _mm_cmpnlt_sd(_mm_add_sd(sq, _mm_unpackhi_pd(sq, sq)), reach));
  }
  if ((_mm_movemask_pd(far) & 1) != 0) moved = true;
#else
  for (std::size_t i = 0; i < n; ++i) {
    const double dx = ps[2 * i] - listPos[2 * i];
    const double dy = ps[2 * i + 1] - listPos[2 * i + 1];
    if (!(dx * dx + dy * dy < kListMove * kListMove)) moved = true;
  }
#endif
  if (moved) BuildPairList();
  if (ownPartner != partner || ownBondLength != bondLength) BuildOwnPairs();

  // The pairs within each molecule: their forces all at once, with a note of which act.
  const int* ownAtom = ownAtoms.data();
  const unsigned char* ownKinds = ownKind.data();
  double* od = ownD.data();
  double* oe = ownE.data();
  unsigned char* acts = ownActs.data();
  for (std::size_t i = 0; i < n; ++i) {
    const double xi = ps[2 * i];
    const double yi = ps[2 * i + 1];
    const std::size_t ownEnd = ownStart[i + 1];
    for (std::size_t t = ownStart[i]; t < ownEnd; ++t) {
      const std::size_t j = static_cast<std::size_t>(ownAtom[t]);
      const double dx = ps[2 * j] - xi;
      const double dy = ps[2 * j + 1] - yi;
      double e = (dx * dx + dy * dy) * p.S;
      const bool near = kinetics::CutoffAndFloor(e, p);
      // A bond stretched past the cutoff still pulls: a hot molecule that flexes that far
      // would otherwise hang apart, its bond line long across the box, until chance closes it.
      // An atom that is not a number spreads nothing to its partner.
      acts[t] = near || (ownKinds[t] != kOwnSoft && std::isfinite(e)) ? 1 : 0;
      od[2 * t] = dx;
      od[2 * t + 1] = dy;
      oe[t] = e;
    }
  }
  const int* softSlots = ownSoft.data();
  const int* bondSlots = ownBond.data();
  double* of = ownF.data();
  SoftForces([softSlots](std::size_t a) { return static_cast<std::size_t>(softSlots[a]); },
             ownSoft.size(), od, oe, p.k, of);
  SpringForces([bondSlots](std::size_t a) { return static_cast<std::size_t>(bondSlots[a]); },
               ownBond.size(), od, oe, ownRest.data(), p.S, of);

  // The pairs with other molecules within the cutoff are gathered row by row, their forces
  // worked out together, and then each row is summed in the plain loop's order: the listed
  // atoms, then the atom's own molecule. The gathering stops to do so whenever the next row
  // might not fit.
  const int* listed = listAtoms.data();
  double* hd = hitD.data();
  double* he = hitE.data();
  double* hf = hitF.data();
  int* hj = hitAtom.data();
  std::size_t* rowStart = hitRowStart.data();
  const std::size_t capacity = hitE.size();
  std::size_t hits = 0;
  std::size_t firstRow = 0;
  const auto sumRows = [&](std::size_t endRow) {
    SoftForces([](std::size_t a) { return a; }, hits, hd, he, p.k, hf);
    for (std::size_t i = firstRow; i < endRow; ++i) {
      const std::size_t last = i + 1 < endRow ? rowStart[i + 1] : hits;
      const std::size_t ownEnd = ownStart[i + 1];
#if defined(__SSE2__)
      __m128d ai = _mm_setzero_pd();
      for (std::size_t h = rowStart[i]; h < last; ++h) {
        const std::size_t j = static_cast<std::size_t>(hj[h]);
        const __m128d f = _mm_loadu_pd(hf + 2 * h);
        ai = _mm_add_pd(ai, f);
        _mm_storeu_pd(as + 2 * j, _mm_sub_pd(_mm_loadu_pd(as + 2 * j), f));
      }
      for (std::size_t t = ownStart[i]; t < ownEnd; ++t) {
        if (acts[t] == 0) continue;
        const std::size_t j = static_cast<std::size_t>(ownAtom[t]);
        const __m128d f = _mm_loadu_pd(of + 2 * t);
        ai = _mm_add_pd(ai, f);
        _mm_storeu_pd(as + 2 * j, _mm_sub_pd(_mm_loadu_pd(as + 2 * j), f));
      }
      _mm_storeu_pd(as + 2 * i, ai);  // no later atom has reacted on i yet
#else
      double axi = 0.0;
      double ayi = 0.0;
      const auto react = [&](std::size_t j, const double* f) {
        axi += f[0];
        ayi += f[1];
        as[2 * j] -= f[0];
        as[2 * j + 1] -= f[1];
      };
      for (std::size_t h = rowStart[i]; h < last; ++h) {
        react(static_cast<std::size_t>(hj[h]), hf + 2 * h);
      }
      for (std::size_t t = ownStart[i]; t < ownEnd; ++t) {
        if (acts[t] != 0) react(static_cast<std::size_t>(ownAtom[t]), of + 2 * t);
      }
      as[2 * i] = axi;  // no later atom has reacted on i yet
      as[2 * i + 1] = ayi;
#endif
    }
    hits = 0;
    firstRow = endRow;
  };
  // Each pair is written to the next free slot whether or not it passes, and the slot is
  // kept only when it does: no branch for the processor to guess wrong on.
  const double cutoff = p.C;
  const double floorE = p.hasFloor ? p.F : 0.0;
  const bool floored = p.hasFloor;
#if defined(__SSE2__)
  const __m128d sv = _mm_set_sd(p.S);
#endif
  for (std::size_t i = 0; i < n; ++i) {
    if (hits + i > capacity) sumRows(i);  // row i has at most i pairs
    rowStart[i] = hits;
    const std::size_t end = listStart[i + 1];
#if defined(__SSE2__)
    const __m128d pi = _mm_loadu_pd(ps + 2 * i);
    for (std::size_t k = listStart[i]; k < end; ++k) {
      const std::size_t j = static_cast<std::size_t>(listed[k]);
      const __m128d d = _mm_sub_pd(_mm_loadu_pd(ps + 2 * j), pi);
      const __m128d sq = _mm_mul_pd(d, d);
      const double e = _mm_cvtsd_f64(_mm_mul_sd(_mm_add_sd(sq, _mm_unpackhi_pd(sq, sq)), sv));
      _mm_storeu_pd(hd + 2 * hits, d);
#else
    const double xi = ps[2 * i];
    const double yi = ps[2 * i + 1];
    for (std::size_t k = listStart[i]; k < end; ++k) {
      const std::size_t j = static_cast<std::size_t>(listed[k]);
      const double dx = ps[2 * j] - xi;
      const double dy = ps[2 * j + 1] - yi;
      const double e = (dx * dx + dy * dy) * p.S;
      hd[2 * hits] = dx;
      hd[2 * hits + 1] = dy;
#endif
      const bool pass = floored ? e < cutoff : (e < cutoff && e != 0.0);
      hj[hits] = static_cast<int>(j);
      he[hits] = floored && e < floorE ? floorE : e;
      hits += pass;
    }
  }
  sumRows(n);
}

// kinetics::MoveAll on the flat copies: the kinematic update, then the walls, each lane with
// the operations of kinetics::Move and kinetics::Walls.
void CMolecularGas::MoveState(double dt) {
  const std::size_t n = atoms.size();
  double* ps = pos.data();
  double* vs = vel.data();
  const double* as = acc.data();
  const double half = 0.5 * dt;
#if defined(__SSE2__)
  const __m128d hv = _mm_set1_pd(half);
  const __m128d dtv = _mm_set1_pd(dt);
  const __m128d lo = _mm_set1_pd(kinetics::kWallLo);
  const __m128d hi = _mm_set1_pd(kinetics::kWallHi);
  const __m128d sign = _mm_set1_pd(-0.0);
  for (std::size_t i = 0; i < n; ++i) {
    const __m128d a = _mm_loadu_pd(as + 2 * i);
    __m128d v = _mm_loadu_pd(vs + 2 * i);
    const __m128d x = _mm_add_pd(_mm_loadu_pd(ps + 2 * i),
                                 _mm_mul_pd(_mm_add_pd(_mm_mul_pd(_mm_mul_pd(hv, a), a), v), dtv));
    v = _mm_add_pd(v, _mm_mul_pd(dtv, a));
    const __m128d below = _mm_cmplt_pd(x, lo);  // turned to move in: |v|
    v = _mm_or_pd(_mm_and_pd(below, _mm_andnot_pd(sign, v)), _mm_andnot_pd(below, v));
    const __m128d above = _mm_cmpgt_pd(x, hi);  // turned to move in: -|v|
    v = _mm_or_pd(_mm_and_pd(above, _mm_or_pd(sign, v)), _mm_andnot_pd(above, v));
    _mm_storeu_pd(ps + 2 * i, x);
    _mm_storeu_pd(vs + 2 * i, v);
  }
#else
  for (std::size_t c = 0; c < 2 * n; ++c) {
    ps[c] += (half * as[c] * as[c] + vs[c]) * dt;
    vs[c] += dt * as[c];
    if (ps[c] < kinetics::kWallLo) vs[c] = std::fabs(vs[c]);
    if (ps[c] > kinetics::kWallHi) vs[c] = -std::fabs(vs[c]);
  }
#endif
}

void CMolecularGas::Step() {
  const CGasVariant& v = variant_;
  const double dt = static_cast<double>(atoms.size()) / v.n0;
  // A crowded box has a time factor above 1, and a hydrogen on its bond spring then swings
  // further each sub-step until the molecule flies apart. Such a sub-step is taken as several
  // moves of a factor of at most 1; a factor of 1 or less is taken whole, as always.
  const int moves = dt > 1.0 ? static_cast<int>(std::ceil(dt)) : 1;
  const double h = dt / moves;
  // The moves work on flat copies of the atoms' motion, stored back before anything else
  // reads or changes it.
  LoadState();
  for (int s = 0; s < speed; ++s) {
    for (int k = 0; k < moves; ++k) {
      ForcesOnState();
      MoveState(h);
    }
    if (v.thermostat == GasThermostat::Atoms || s % 5 != 0) continue;
    StoreState();
    if (v.relaxRate > 0.0) {
      kinetics::RelaxBonds(atoms, partner, v.relaxTest, bondLength, v.relaxRate);
    }
    if (v.thermostat == GasThermostat::Molecules) {
      kinetics::RatioThermostatMolecules(atoms, partner, temperature, v.kappa);
    } else {
      // A molecule left unfinished by a crowded box (a lone first atom at the end) counts
      // as a molecule of its own, so it follows the temperature like the others.
      kinetics::RatioThermostatGroups(atoms, v.atomsPerMolecule, temperature, v.kappa);
    }
    LimitInternalMotion(atoms, v.atomsPerMolecule, v.swingLimit * temperature * v.kappa);
    LoadState();
  }
  StoreState();
  if (v.thermostat == GasThermostat::Atoms) {
    kinetics::RatioThermostat(atoms, temperature, v.kappa);
  }
}

bool CMolecularGas::LineFrom(int i) const {
  const int p = partner[static_cast<std::size_t>(i)];
  if (p < 0) return false;
  switch (variant_.lines) {
    case GasBondLines::EarlierPartner:
      return p < i;
    case GasBondLines::SkipOuterLink:
      return i % variant_.atomsPerMolecule != 1;
    case GasBondLines::AllLinks:
      return true;
    case GasBondLines::None:
      break;
  }
  return false;
}

void CMolecularGas::Draw(CDC& dc, const RECT& square) {
  const CGasVariant& v = variant_;
  CDcSelectionGuard restore(dc);
  DrawBackground(dc, square);
  dc.SelectObject(BrushOf(v.sceneBrush));

  const int n = AtomCount();
  for (int i = 0; i < n; ++i) {
    if (!LineFrom(i)) continue;
    DrawBond(dc, square, *atoms[static_cast<std::size_t>(i)],
             *atoms[static_cast<std::size_t>(partner[static_cast<std::size_t>(i)])]);
  }

  const int flatRadius = square.Width() / v.radiusDivisor;
  const int m = v.atomsPerMolecule;
  for (int i = 0; i < n; ++i) {
    const bool first = i % m == 0;
    DrawParticle(dc, spheres3d, first ? firstImage : otherImage,
                 BrushOf(first ? v.firstBrush : v.otherBrush),
                 ScenePoint(square, *atoms[static_cast<std::size_t>(i)]), flatRadius);
  }

  DrawMarkers(dc, square);
}

void CMolecularGas::PrepareImages(CDC& dc, const RECT& square) {
  const int r = square.Width() / variant_.radiusDivisor + 1;
  firstImage.Build(dc, r, variant_.firstColour, reverseContrast);
  otherImage.Build(dc, r, variant_.otherColour, reverseContrast);
}

void CMolecularGas::SyncControls() {
  IPanels* panels = Host().panels;
  if (!panels) return;
  const int checked = IndexOfControl(kCounts, moleculeCount);
  SetRadioGroup(*panels, kPanel, kCountButtons, checked);
  panels->Enable(kPanel, kFifteenButton, variant_.fifteenAllowed);
}

bool CMolecularGas::OnPanelCommand(int controlId) {
  const int i = IndexOfControl(kCountButtons, controlId);
  if (i < 0) return false;
  // "15" is disabled for a gas that cannot hold fifteen, so a click cannot come from it.
  if (controlId == kFifteenButton && !variant_.fifteenAllowed) return true;
  SetMoleculeCount(kCounts[static_cast<std::size_t>(i)]);
  return true;
}

std::string CMolecularGas::GetParticleInfo() const {
  if (!keyAtom) return CProgram::GetParticleInfo();
  return keyAtom->type == 1 ? variant_.firstKindInfo : variant_.otherKindInfo;
}

std::string CMolecularGas::CheckInvariants() const {
  const int n = AtomCount();
  if (partner.size() != atoms.size()) return "partner table and atoms differ in size";
  const int m = variant_.atomsPerMolecule;
  if (n > (moleculeCount > 0 ? moleculeCount : 0) * m) return "more atoms than molecules allow";
  for (int i = 0; i < n; ++i) {
    const int p = partner[static_cast<std::size_t>(i)];
    if (p == -1) continue;
    if (p < 0 || p >= n || p == i) return "partner entry out of range";
    if (p / m != i / m) return "partner outside its molecule";
  }
  return {};
}

std::string CMolecularGas::CheckPlausibility(int judgedTemperature) const {
  // Every atom starts inside the walls. They turn an atom round without moving it back, and its
  // bonds may carry it on: a lone molecule's hydrogen swinging on Fast is seen a little past the
  // box's edge. A bond's length more than the usual slack holds it.
  const double tolerance = plausible::kWallTolerance + bondLength;
  if (std::string broken = plausible::AllInsideBox("atom", atoms, plausible::kWallLow,
                                                   plausible::kWallHigh, tolerance);
      !broken.empty()) {
    return broken;
  }
  if (std::string broken = plausible::SpeedsNearRms(
          "atom", atoms, variant_.kappa, judgedTemperature, {}, {}, 0.0, variant_.atomsPerMolecule);
      !broken.empty()) {
    return broken;
  }
  // The bonds the class sees are judged; a triatomic molecule's link between its two outer
  // atoms only keeps its shape and is not drawn: a hot carbon dioxide bends and flexes far
  // enough to stretch it past the bonds' bound for a moment, while both bonds hold it whole.
  return kinetic_plausible::PartnersWithin("bonded atoms", atoms, partner, [this](int i, int) {
    return LineFrom(i) || variant_.lines != GasBondLines::SkipOuterLink
               ? variant_.bondReach
               : std::numeric_limits<double>::infinity();
  });
}
