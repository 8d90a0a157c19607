// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The molecular gases' step: sub-steps of pair forces and moves on flat copies of the atoms'
// motion, the pair list that spares a crowded box most pairs, and the thermostats. Apart from
// the rest of the simulation (set-up, drawing, panel, checks) because it is where the time of a
// tick goes, and every change to it must leave each run the same to the bit.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "simulations/molecules_and_mixtures/molecular_gas.h"
#include "simulations/molecules_and_mixtures/molecular_gas_kernels.h"

namespace {

using kinetics::CPairRule;

constexpr double kSpringFactor = 0.005;
// The thermostats see a molecule's motion as a whole, not its atoms' swing about it, so a
// lone molecule that barely drifts is rescaled by the largest factor again and again and its
// atoms swing ever faster. Each gas holds that swing to its swingLimit.

// The pair list: every pair of atoms less than kListReach apart, a margin beyond every gas's
// cutoff. It holds until an atom has moved kListMove, under half that margin, from where the
// list was made: only then could a pair have closed the margin between them.
constexpr double kListReach = 0.19;
constexpr double kListMove = 0.019;
static_assert(kListMove * 2 < kListReach - kGasLongestCutoff);

// Caps the swing of every whole molecule of m consecutive atoms.
void LimitInternalMotion(kinetics::AtomList& atoms, int m, double limitSq) {
  const std::size_t size = static_cast<std::size_t>(m);
  for (std::size_t g = 0; g + size <= atoms.size(); g += size) {
    kinetics::LimitSwing(atoms, g, g + size, limitSq);
  }
}

// How an atom meets an earlier atom of its own molecule.
enum OwnPairKind : unsigned char {
  kOwnSoft,   // soft repulsion
  kOwnBond,   // bond spring at the bond length
  kOwnOuter,  // bond spring between a triatomic's outer atoms, at its longer rest length
};

}  // namespace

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
  const bool moved =
      !listFresh || gas_kernels::AnyMovedFrom(ps, listPos.data(), n, kListMove * kListMove);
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
  gas_kernels::SoftForces(
      [softSlots](std::size_t a) { return static_cast<std::size_t>(softSlots[a]); }, ownSoft.size(),
      od, oe, p.k, of);
  gas_kernels::SpringForces(
      [bondSlots](std::size_t a) { return static_cast<std::size_t>(bondSlots[a]); }, ownBond.size(),
      od, oe, ownRest.data(), p.S, kSpringFactor, of);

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
    gas_kernels::SoftForces([](std::size_t a) { return a; }, hits, hd, he, p.k, hf);
    for (std::size_t i = firstRow; i < endRow; ++i) {
      const std::size_t last = i + 1 < endRow ? rowStart[i + 1] : hits;
      gas_kernels::SumRow(as, i, hj, hf, rowStart[i], last, ownAtom, of, acts, ownStart[i],
                          ownStart[i + 1]);
    }
    hits = 0;
    firstRow = endRow;
  };
  for (std::size_t i = 0; i < n; ++i) {
    if (hits + i > capacity) sumRows(i);  // row i has at most i pairs
    rowStart[i] = hits;
    hits =
        gas_kernels::GatherRow(ps, i, listed, listStart[i], listStart[i + 1], p, hd, he, hj, hits);
  }
  sumRows(n);
}

// kinetics::MoveAll on the flat copies: the kinematic update, then the walls, each lane with
// the operations of kinetics::Move and kinetics::Walls.
void CMolecularGas::MoveState(double dt) {
  gas_kernels::MoveAndTurnAtWalls(pos.data(), vel.data(), acc.data(), atoms.size(), dt);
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
