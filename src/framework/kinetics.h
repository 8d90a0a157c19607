// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The kinetic rules that most simulations share: pair forces, motion, box walls, bond
// relaxation, thermostats and random placement. Each is a small inline function that a
// simulation's Step or Reset calls with its own constants, in its own order; none keeps any
// state. Nothing here allocates except the placement helpers, which create particles.
//
// Typical sub-step of an atom-only gas:
//
//   static constexpr kinetics::CPairRule kGas = kinetics::CPairRule::Soft(0.025, 0.1);
//   for (int s = 0; s < speed; ++s) {
//     kinetics::SoftRepulsionAll(atoms, kGas);
//     kinetics::MoveAll(atoms);                  // kinematic update and box walls
//   }
//   kinetics::RatioThermostat(atoms, temperature, 1e-8);
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "base/rand.h"
#include "framework/atom.h"

namespace kinetics {

using AtomList = std::vector<std::unique_ptr<CAtom>>;

// Box walls: a particle whose centre is beyond these turns back.
constexpr double kWallLo = 0.02;
constexpr double kWallHi = 0.98;
// Default pair strength and minimum squared spacing of random placement (0.08 apart).
constexpr double kStrength = 0.00005;
constexpr double kSpacingSq = 0.0064;

// ---------------------------------------------------------------------------------------------
// Pair constants. Distances are measured in units of sigma: e = r^2 * S is compared with C
// (the squared cutoff) and, with a floor, raised to at least F. All three are computed in
// double as S = 1/sigma^2, C = cutoff^2 * S and F = floor^2 * S (for sigma 0.022 and cutoff
// 0.1 that is 20.661157024793397), so every simulation gets the same bits for the same
// lengths however it writes them.
struct CPairRule {
  double S = 0.0;  // 1 / sigma^2
  double C = 0.0;  // cutoff^2 * S: the squared cutoff in sigma units
  double F = 0.0;  // floor^2 * S; meaningful only with hasFloor
  bool hasFloor = false;
  double k = kStrength;  // strength

  // Soft repulsion or Lennard-Jones without a floor.
  static constexpr CPairRule Soft(double sigma, double cutoff, double k = kStrength) {
    const double s = 1.0 / (sigma * sigma);
    return CPairRule{s, cutoff * cutoff * s, 0.0, false, k};
  }
  // The same with a floor distance below which e is held at F.
  static constexpr CPairRule Floored(double sigma, double cutoff, double floor,
                                     double k = kStrength) {
    const double s = 1.0 / (sigma * sigma);
    return CPairRule{s, cutoff * cutoff * s, floor * floor * s, true, k};
  }
};

// ---------------------------------------------------------------------------------------------
// Pair forces on one pair (i, j) with j earlier than i. Each returns false, and does nothing,
// when the pair is not closer than the cutoff (the test on the squared distance comes before
// any root or division); otherwise adds the force to i's acceleration and subtracts it from
// j's, and returns true.

// Squared distance of the pair in sigma units, and the offsets it was made from.
struct CPairGeometry {
  double dx;
  double dy;
  double e;
};
inline CPairGeometry Geometry(const CAtom& ai, const CAtom& aj, const CPairRule& p) {
  const double dx = aj.x - ai.x;
  const double dy = aj.y - ai.y;
  return {dx, dy, (dx * dx + dy * dy) * p.S};
}

// Applies the cutoff and the floor to e. Returns false if the pair exerts no force: beyond
// the cutoff, or, without a floor, two particles at exactly the same place (their direction
// is undefined; the pair is skipped).
inline bool CutoffAndFloor(double& e, const CPairRule& p) {
  if (!(e < p.C)) return false;
  if (p.hasFloor) {
    if (e < p.F) e = p.F;
  } else if (e == 0.0) {
    return false;
  }
  return true;
}

inline void ApplyPairForce(CAtom& ai, CAtom& aj, double fx, double fy) {
  ai.ax += fx;
  ai.ay += fy;
  aj.ax -= fx;
  aj.ay -= fy;
}

// Soft repulsion: magnitude k*sigma*(sigma/r)^12, pushing the pair apart. Below the floor the
// push fades linearly to zero as the centres meet.
inline void SoftForce(double dx, double dy, double e, double k, double& fx, double& fy) {
  const double s = std::sqrt(e);
  const double d = e * e * e * e * e * e * s;
  fx = -k * dx / d;
  fy = -k * dy / d;
}
inline bool SoftRepulsion(CAtom& ai, CAtom& aj, const CPairRule& p) {
  CPairGeometry g = Geometry(ai, aj, p);
  if (!CutoffAndFloor(g.e, p)) return false;
  double fx, fy;
  SoftForce(g.dx, g.dy, g.e, p.k, fx, fy);
  ApplyPairForce(ai, aj, fx, fy);
  return true;
}

// Lennard-Jones: repels below sigma, attracts between sigma and the cutoff. A floor, when
// the rule has one, works as in soft repulsion.
inline void LennardJonesForce(double dx, double dy, double e, double k, double& fx, double& fy) {
  const double s = std::sqrt(e);
  const double e3 = e * e * e;
  const double e6 = e * e * e * e * e * e;
  fx = -k * (dx / e6 - dx / e3) / s;
  fy = -k * (dy / e6 - dy / e3) / s;
}
inline bool LennardJones(CAtom& ai, CAtom& aj, const CPairRule& p) {
  CPairGeometry g = Geometry(ai, aj, p);
  if (!CutoffAndFloor(g.e, p)) return false;
  double fx, fy;
  LennardJonesForce(g.dx, g.dy, g.e, p.k, fx, fy);
  ApplyPairForce(ai, aj, fx, fy);
  return true;
}

// Bond spring of rest length l0 and factor kb, used for a bonded pair instead of the
// repulsion: a stretched bond pulls the pair together, a compressed one pushes it apart. The
// pair still passes the rule's cutoff and floor first; a bond longer than the cutoff feels
// nothing in that sub-step. Returns false when no force was applied.
inline void SpringForce(double dx, double dy, double e, double S, double l0, double kb, double& fx,
                        double& fy) {
  const double r = std::sqrt(e / S);
  const double s = std::sqrt(e);
  fx = -kb * (l0 - r) * dx / s;
  fy = -kb * (l0 - r) * dy / s;
}
inline bool Spring(CAtom& ai, CAtom& aj, const CPairRule& p, double l0, double kb) {
  CPairGeometry g = Geometry(ai, aj, p);
  if (!CutoffAndFloor(g.e, p)) return false;
  double fx, fy;
  SpringForce(g.dx, g.dy, g.e, p.S, l0, kb, fx, fy);
  ApplyPairForce(ai, aj, fx, fy);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Bond tests on a partner table (index of the bonded particle, or a negative code). Entries
// beyond the end of the table count as unbonded.
enum class BondTest { OneSided, TwoSided };

inline int PartnerOf(std::span<const int> partner, int i) {
  return static_cast<std::size_t>(i) < partner.size() ? partner[static_cast<std::size_t>(i)] : -1;
}
// Pair (i, j), j < i: bonded when partner[i] == j, or with the two-sided test also when
// partner[j] == i.
inline bool Bonded(std::span<const int> partner, int i, int j, BondTest test) {
  if (PartnerOf(partner, i) == j) return true;
  return test == BondTest::TwoSided && PartnerOf(partner, j) == i;
}

// ---------------------------------------------------------------------------------------------
// The pair loop. Visits each particle i in array order, sets its acceleration to the field
// (gx, gy) and then calls pair(i, j, atom_i, atom_j) for every j < i, so each unordered pair
// is visited once per sub-step, after both of its particles were reset.
template <class PairFn>
void ForEachPair(AtomList& atoms, PairFn&& pair, double gx = 0.0, double gy = 0.0) {
  const int n = static_cast<int>(atoms.size());
  for (int i = 0; i < n; ++i) {
    CAtom& ai = *atoms[static_cast<std::size_t>(i)];
    ai.ax = gx;
    ai.ay = gy;
    for (int j = 0; j < i; ++j) pair(i, j, ai, *atoms[static_cast<std::size_t>(j)]);
  }
}

namespace detail {
// The whole pair loop for one force law. Particle i's own acceleration is summed in locals
// (in the same order as the plain loop, so the result is identical) to keep the inner loop
// free of stores that the compiler would have to assume alias i.
template <class ForceFn>
void AllPairs(AtomList& atoms, const CPairRule& p, double gx, double gy, ForceFn force) {
  const std::size_t n = atoms.size();
  for (std::size_t i = 0; i < n; ++i) {
    CAtom& ai = *atoms[i];
    const double xi = ai.x;
    const double yi = ai.y;
    double axi = gx;
    double ayi = gy;
    for (std::size_t j = 0; j < i; ++j) {
      CAtom& aj = *atoms[j];
      const double dx = aj.x - xi;
      const double dy = aj.y - yi;
      double e = (dx * dx + dy * dy) * p.S;
      if (!(e < p.C)) continue;
      if (p.hasFloor) {
        if (e < p.F) e = p.F;
      } else if (e == 0.0) {
        continue;
      }
      double fx, fy;
      force(dx, dy, e, p.k, fx, fy);
      axi += fx;
      ayi += fy;
      aj.ax -= fx;
      aj.ay -= fy;
    }
    ai.ax = axi;
    ai.ay = ayi;
  }
}
}  // namespace detail

// Force reset to (gx, gy) and soft repulsion between every pair.
inline void SoftRepulsionAll(AtomList& atoms, const CPairRule& p, double gx = 0.0,
                             double gy = 0.0) {
  detail::AllPairs(atoms, p, gx, gy, SoftForce);
}
// Force reset to (gx, gy) and Lennard-Jones between every pair.
inline void LennardJonesAll(AtomList& atoms, const CPairRule& p, double gx = 0.0, double gy = 0.0) {
  detail::AllPairs(atoms, p, gx, gy, LennardJonesForce);
}
// Force reset, then for each pair the spring (rest length l0, factor kb) if the pair is
// bonded by `test`, else soft repulsion.
inline void BondedForcesAll(AtomList& atoms, std::span<const int> partner, BondTest test,
                            const CPairRule& p, double l0, double kb) {
  ForEachPair(atoms, [&](int i, int j, CAtom& ai, CAtom& aj) {
    if (Bonded(partner, i, j, test)) {
      Spring(ai, aj, p, l0, kb);
    } else {
      SoftRepulsion(ai, aj, p);
    }
  });
}

// ---------------------------------------------------------------------------------------------
// Motion.

// Holds a particle's acceleration for this sub-step to `most`, keeping its direction. Steep
// pair forces at close range can kick a particle far faster than a thermostat takes away
// (and the motion squares the acceleration); ordinary motion stays far below such a limit.
inline void LimitAcceleration(CAtom& a, double most) {
  const double sq = a.ax * a.ax + a.ay * a.ay;
  if (!(sq > most * most)) return;
  const double c = most / std::sqrt(sq);
  a.ax *= c;
  a.ay *= c;
}

// Holds a particle's speed to at most sqrt(mostSq), keeping its direction.
inline void LimitSpeed(CAtom& a, double mostSq) {
  const double sq = a.vx * a.vx + a.vy * a.vy;
  if (!(sq > mostSq)) return;
  const double c = std::sqrt(mostSq / sq);
  a.vx *= c;
  a.vy *= c;
}

// Holds the swing of the molecule atoms[begin..end) about its mean velocity: when an atom moves
// faster than limitSq (squared) about the mean, every atom's motion about the mean is scaled
// down so that the fastest moves at the limit. A ratio thermostat sees a molecule's motion as a
// whole (or its atoms in pairs), not how hard its atoms swing about one another; this keeps a
// hot molecule's swing within what its bonds can hold. member(k) is the index of the k-th atom.
template <class MemberAt>
void LimitSwingOf(AtomList& atoms, std::size_t count, MemberAt member, double limitSq) {
  if (count == 0) return;
  const double m = static_cast<double>(count);
  double cx = 0.0;
  double cy = 0.0;
  for (std::size_t k = 0; k < count; ++k) {
    cx += atoms[member(k)]->vx;
    cy += atoms[member(k)]->vy;
  }
  cx /= m;
  cy /= m;
  double fastest = 0.0;
  for (std::size_t k = 0; k < count; ++k) {
    const double ux = atoms[member(k)]->vx - cx;
    const double uy = atoms[member(k)]->vy - cy;
    fastest = std::max(fastest, ux * ux + uy * uy);
  }
  if (!(fastest > limitSq)) return;
  const double f = std::sqrt(limitSq / fastest);
  for (std::size_t k = 0; k < count; ++k) {
    CAtom& a = *atoms[member(k)];
    a.vx = cx + f * (a.vx - cx);
    a.vy = cy + f * (a.vy - cy);
  }
}

inline void LimitSwing(AtomList& atoms, std::size_t begin, std::size_t end, double limitSq) {
  if (end <= begin) return;
  LimitSwingOf(
      atoms, end - begin, [begin](std::size_t k) { return begin + k; }, limitSq);
}

// The same for a molecule whose atoms are not consecutive: members lists their indices.
inline void LimitSwing(AtomList& atoms, std::span<const std::size_t> members, double limitSq) {
  LimitSwingOf(
      atoms, members.size(), [members](std::size_t k) { return members[k]; }, limitSq);
}

// Kinematic update with time factor dt. The second-order term squares the acceleration
// component (this is the model's own rule, kept as it is).
inline void Move(CAtom& a, double dt = 1.0) {
  a.x += (0.5 * dt * a.ax * a.ax + a.vx) * dt;
  a.y += (0.5 * dt * a.ay * a.ay + a.vy) * dt;
  a.vx += dt * a.ax;
  a.vy += dt * a.ay;
}

// Box walls: a particle beyond a wall is turned to move back in; its position is not
// corrected. Strict tests in the order left, right, top, bottom.
inline void Walls(CAtom& a, double lo = kWallLo, double hi = kWallHi) {
  if (a.x < lo) a.vx = std::fabs(a.vx);
  if (a.x > hi) a.vx = -std::fabs(a.vx);
  if (a.y < lo) a.vy = std::fabs(a.vy);
  if (a.y > hi) a.vy = -std::fabs(a.vy);
}

// The kinematic update followed by the box walls, particle by particle in array order.
inline void MoveAll(AtomList& atoms, double dt = 1.0) {
  for (auto& a : atoms) {
    Move(*a, dt);
    Walls(*a);
  }
}

// ---------------------------------------------------------------------------------------------
// Bond relaxation: moves a bonded pair along its axis by rate * (r - l0), i towards or away
// from j and j by the same amount the other way. No cutoff. Coincident particles have no
// axis and are left alone.
inline void RelaxPair(CAtom& ai, CAtom& aj, double l0, double rate) {
  const double ddx = ai.x - aj.x;
  const double ddy = ai.y - aj.y;
  const double r = std::sqrt(ddx * ddx + ddy * ddy);
  if (r == 0.0) return;
  const double delta = r - l0;
  const double mx = rate * delta * ddx / r;
  const double my = rate * delta * ddy / r;
  ai.x -= mx;
  ai.y -= my;
  aj.x += mx;
  aj.y += my;
}

// Relaxes every bonded pair, i ascending and for each i, j ascending below i; each pair sees
// the positions left by the previous one.
inline void RelaxBonds(AtomList& atoms, std::span<const int> partner, BondTest test, double l0,
                       double rate) {
  const int n = static_cast<int>(atoms.size());
  for (int i = 0; i < n; ++i) {
    CAtom& ai = *atoms[static_cast<std::size_t>(i)];
    if (test == BondTest::OneSided) {
      const int j = PartnerOf(partner, i);
      if (j >= 0 && j < i) RelaxPair(ai, *atoms[static_cast<std::size_t>(j)], l0, rate);
      continue;
    }
    for (int j = 0; j < i; ++j) {
      if (Bonded(partner, i, j, test)) {
        RelaxPair(ai, *atoms[static_cast<std::size_t>(j)], l0, rate);
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Thermostats. The temperature is the program's setting (1..120); kappa turns it into the
// target of the velocity sums.

// The ratio factor temperature*kappa/sum, limited to 0.5..2 (no root: velocities scale by
// the ratio of the energies). An empty or motionless sum gives the limit 2.
inline double RatioFactor(int temperature, double kappa, double sum) {
  if (!(sum > 0.0)) return 2.0;
  double c = temperature * kappa / sum;
  if (c > 2.0) {
    c = 2.0;
  } else if (c < 0.5) {
    c = 0.5;
  }
  return c;
}

inline double SpeedSq(const CAtom& a) {
  return a.vx * a.vx + a.vy * a.vy;
}

// Sum of vx^2 + vy^2 over atoms[first..end).
inline double SpeedSqSum(const AtomList& atoms, std::size_t first = 0) {
  double sum = 0.0;
  for (std::size_t i = first; i < atoms.size(); ++i) sum += SpeedSq(*atoms[i]);
  return sum;
}

inline void ScaleVelocities(AtomList& atoms, double c, std::size_t first = 0) {
  for (std::size_t i = first; i < atoms.size(); ++i) {
    atoms[i]->vx *= c;
    atoms[i]->vy *= c;
  }
}

// Ratio thermostat in the particle basis over atoms[first..end); only those are rescaled.
// Returns the factor applied.
inline double RatioThermostat(AtomList& atoms, int temperature, double kappa,
                              std::size_t first = 0) {
  const double c = RatioFactor(temperature, kappa, SpeedSqSum(atoms, first));
  ScaleVelocities(atoms, c, first);
  return c;
}

// Ratio thermostat in the molecule basis: a particle with a partner adds its partner's
// velocity to its own before squaring (each molecule counts once from each of its
// particles); all particles are rescaled.
inline double RatioThermostatMolecules(AtomList& atoms, std::span<const int> partner,
                                       int temperature, double kappa) {
  double sum = 0.0;
  const int n = static_cast<int>(atoms.size());
  for (int i = 0; i < n; ++i) {
    const CAtom& a = *atoms[static_cast<std::size_t>(i)];
    const int j = PartnerOf(partner, i);
    if (j >= 0 && j < n) {
      const CAtom& b = *atoms[static_cast<std::size_t>(j)];
      const double vx = a.vx + b.vx;
      const double vy = a.vy + b.vy;
      sum += vx * vx + vy * vy;
    } else {
      sum += SpeedSq(a);
    }
  }
  const double c = RatioFactor(temperature, kappa, sum);
  ScaleVelocities(atoms, c);
  return c;
}

// Ratio thermostat over molecules of `size` consecutive particles from index 0: the sum is
// over molecules of (sum vx)^2 + (sum vy)^2, and only each molecule's first particle is
// rescaled. A last, incomplete molecule counts with the particles it has.
inline double RatioThermostatGroups(AtomList& atoms, int size, int temperature, double kappa) {
  if (size < 1) size = 1;
  const std::size_t m = static_cast<std::size_t>(size);
  double sum = 0.0;
  for (std::size_t g = 0; g < atoms.size(); g += m) {
    double vx = 0.0;
    double vy = 0.0;
    for (std::size_t i = g; i < g + m && i < atoms.size(); ++i) {
      vx += atoms[i]->vx;
      vy += atoms[i]->vy;
    }
    sum += vx * vx + vy * vy;
  }
  const double c = RatioFactor(temperature, kappa, sum);
  for (std::size_t g = 0; g < atoms.size(); g += m) {
    atoms[g]->vx *= c;
    atoms[g]->vy *= c;
  }
  return c;
}

// Root thermostat over the particles for which in(index, atom) holds: their velocities are
// multiplied by sqrt(n*temperature*kappa/sum), without a limit, so that their mean
// vx^2 + vy^2 becomes temperature*kappa. An empty group, or one that is entirely at rest
// (no direction to scale), is left alone. Returns the factor (1 when left alone).
template <class InGroup>
double RootThermostatIf(AtomList& atoms, int temperature, double kappa, InGroup in) {
  int n = 0;
  double sum = 0.0;
  for (std::size_t i = 0; i < atoms.size(); ++i) {
    if (in(static_cast<int>(i), static_cast<const CAtom&>(*atoms[i]))) {
      ++n;
      sum += SpeedSq(*atoms[i]);
    }
  }
  if (n == 0 || !(sum > 0.0)) return 1.0;
  const double c = std::sqrt(n * (temperature * kappa) / sum);
  for (std::size_t i = 0; i < atoms.size(); ++i) {
    if (in(static_cast<int>(i), static_cast<const CAtom&>(*atoms[i]))) {
      atoms[i]->vx *= c;
      atoms[i]->vy *= c;
    }
  }
  return c;
}
// Root thermostat over all particles.
inline double RootThermostat(AtomList& atoms, int temperature, double kappa) {
  return RootThermostatIf(atoms, temperature, kappa, [](int, const CAtom&) { return true; });
}

// ---------------------------------------------------------------------------------------------
// Random placement.

// Where the draws fall: x = rand()*xRange/32767 + x0, then y the same way. The default is
// the whole box inside the walls.
struct CPlacementArea {
  double x0 = 0.02;
  double xRange = 0.96;
  double y0 = 0.02;
  double yRange = 0.96;
};

constexpr int kPlacementDraws = 10000;   // draws per particle before giving up
constexpr int kPlacementCrowded = 5000;  // more rejections than this stop further creation

// Places atoms[index] by random draws until one passes accept(x, y) and is at least
// sqrt(minDistSq) from every earlier particle (atoms[0..index)). After kPlacementDraws
// rejected draws the particle stays at its last draw. Returns the number of rejected draws;
// a caller creating several particles stops after one with more than kPlacementCrowded.
template <class Accept>
int PlaceAtom(AtomList& atoms, std::size_t index, Accept accept, const CPlacementArea& area = {},
              double minDistSq = kSpacingSq) {
  CAtom& a = *atoms[index];
  int rejected = 0;
  for (int draw = 0; draw < kPlacementDraws; ++draw) {
    a.x = Rand() * area.xRange / 32767 + area.x0;
    a.y = Rand() * area.yRange / 32767 + area.y0;
    bool ok = accept(a.x, a.y);
    for (std::size_t j = 0; ok && j < index; ++j) {
      const double dx = atoms[j]->x - a.x;
      const double dy = atoms[j]->y - a.y;
      if (dx * dx + dy * dy < minDistSq) ok = false;
    }
    if (ok) break;
    ++rejected;
  }
  return rejected;
}
// Without a region test.
inline int PlaceAtom(AtomList& atoms, std::size_t index, const CPlacementArea& area = {},
                     double minDistSq = kSpacingSq) {
  return PlaceAtom(
      atoms, index, [](double, double) { return true; }, area, minDistSq);
}

// Creates up to `count` particles of `kind` (each with the random initial velocity, appended
// before it is placed) and places each by PlaceAtom. Stops early after a particle that needed
// more than kPlacementCrowded rejected draws; that particle is kept. Returns how many were
// created.
template <class Accept>
int CreatePlaced(AtomList& atoms, int count, int kind, Accept accept,
                 const CPlacementArea& area = {}, double minDistSq = kSpacingSq) {
  int created = 0;
  while (created < count) {
    atoms.push_back(std::make_unique<CAtom>(kind));
    ++created;
    if (PlaceAtom(atoms, atoms.size() - 1, accept, area, minDistSq) > kPlacementCrowded) break;
  }
  return created;
}
inline int CreatePlaced(AtomList& atoms, int count, int kind, const CPlacementArea& area = {},
                        double minDistSq = kSpacingSq) {
  return CreatePlaced(
      atoms, count, kind, [](double, double) { return true; }, area, minDistSq);
}

// Draws a fresh initial velocity: two rand() values, vx's first, each component uniform in
// +-0.00005 (as a new particle gets).
inline void InitialVelocity(CAtom& a) {
  a.vx = CAtom::RandomVelocity();
  a.vy = CAtom::RandomVelocity();
}

}  // namespace kinetics
