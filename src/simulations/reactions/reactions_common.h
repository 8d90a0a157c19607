// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// What the gas-phase reaction simulations share: a partner table of bonded atoms, diatomic
// molecules placed at random, the test that two molecules are close enough end to end to
// swap partners, the reaction flash, and the two-digit counts painted on a panel picture.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "framework/atom.h"
#include "framework/kinetics.h"
#include "framework/program.h"
#include "gfx/gdi.h"

namespace reactions {

// The partner tables hold this many entries; a reset creates far fewer atoms.
constexpr int kMaxAtoms = 200;
// No partner: a free atom (a radical).
constexpr int kNoPartner = -1;
// Sub-steps during which atoms that have just reacted may not react again.
constexpr int kCooldown = 1000;
constexpr int kFlashFrames = 5;
constexpr int kPopSound = 0;

// The rules of the diatomic gases that react by swapping partners (Diatomic Reaction, and
// Hydrogen and Oxygen Reacting): soft repulsion with a floor, a bond spring round 0.05, the
// relaxation of bonds every few sub-steps, the thermostat's constant and the reach at which
// two molecules react, 1.4 bond lengths (0.07), compared squared. Each gas starts in its own
// half of the box.
constexpr kinetics::CPairRule kDiatomicPairs = kinetics::CPairRule::Floored(0.04, 0.25, 0.02);
constexpr double kDiatomicBondSpring = 0.005;
constexpr int kDiatomicRelaxEvery = 5;
constexpr double kDiatomicKappa = 1e-8;
constexpr double kDiatomicReachSq = 0.0049;
constexpr kinetics::CPlacementArea kLeftHalf{0.02, 0.48, 0.02, 0.96};
constexpr kinetics::CPlacementArea kRightHalf{0.5, 0.48, 0.02, 0.96};

// One sub-step of the diatomic gases' pair sweep and motion, in the plain loop's order: every
// pair within the cutoff springs at `bondLength(j, k)` if `bonded(j, k)`, or else pushes apart
// softly; then `react(j, k)` sees the pair. After the sweep every atom moves, meets the walls
// and counts down its cool-down.
template <class BondedFn, class BondLengthFn, class ReactFn>
void DiatomicSubStep(kinetics::AtomList& atoms, int n, std::vector<int>& cooldown, BondedFn bonded,
                     BondLengthFn bondLength, ReactFn react) {
  for (int j = 0; j < n; ++j) {
    CAtom& aj = *atoms[static_cast<std::size_t>(j)];
    aj.ax = 0.0;
    aj.ay = 0.0;
    for (int k = 0; k < j; ++k) {
      CAtom& ak = *atoms[static_cast<std::size_t>(k)];
      kinetics::CPairGeometry g = kinetics::Geometry(aj, ak, kDiatomicPairs);
      if (!kinetics::CutoffAndFloor(g.e, kDiatomicPairs)) continue;
      if (bonded(j, k)) {
        kinetics::Spring(aj, ak, kDiatomicPairs, bondLength(j, k), kDiatomicBondSpring);
      } else {
        double fx, fy;
        kinetics::SoftForce(g.dx, g.dy, g.e, kDiatomicPairs.k, fx, fy);
        kinetics::ApplyPairForce(aj, ak, fx, fy);
      }
      react(j, k);
    }
  }
  for (int i = 0; i < n; ++i) {
    kinetics::Move(*atoms[static_cast<std::size_t>(i)]);
    kinetics::Walls(*atoms[static_cast<std::size_t>(i)]);
    int& c = cooldown[static_cast<std::size_t>(i)];
    if (c > 0) --c;
  }
}

// A fresh partner table: kMaxAtoms entries, all without a partner.
std::vector<int> MakePartnerTable();

inline double DistSq(const CAtom& a, const CAtom& b) {
  const double dx = a.x - b.x;
  const double dy = a.y - b.y;
  return dx * dx + dy * dy;
}

// Creates up to `count` diatomic molecules of `kind`: each first atom gets the random initial
// velocity, is appended and placed by random draws in `area` at least 0.08 from every earlier
// atom; its partner is appended `bondLength` away at a random angle (mirrored across the
// first atom on an axis where it would lie beyond a wall) with the same velocity, and the two name
// each other in `partner`. A first atom that needed more than kinetics::kPlacementCrowded rejected
// draws stays alone (no partner) and no further molecule is made; so does one for which the table
// has no room for two more atoms. Returns the number of complete molecules.
int CreateDiatomics(kinetics::AtomList& atoms, std::vector<int>& partner, int count, int kind,
                    const kinetics::CPlacementArea& area, double bondLength);

// Two bonded pairs (j, p) and (k, q) meeting: Straight when j-k and p-q are both closer than
// reach (squared distance below reachSq), else Crossed when j-q and p-k are, else None.
enum class Pairing { None, Straight, Crossed };
Pairing FindPairing(const kinetics::AtomList& atoms, int j, int p, int k, int q, double reachSq);

// Starts the reaction flash at `x`, `y` with the pop sound.
void StartFlash(CProgram& program, double x, double y);
// The flash at the midpoint of two atoms.
void FlashPair(CProgram& program, const CAtom& a, const CAtom& b);
// The flash at the mean position of four atoms (an atom may be given twice to weigh it).
void FlashQuad(CProgram& program, const CAtom& a, const CAtom& b, const CAtom& c, const CAtom& d);

// A count as the counter pictures show it: two digits, a leading "0" below 10.
std::string FormatCount(int count);

// One count of a counter picture: its value and the left edge of its text.
struct CCountText {
  int x;
  int value;
};
// Writes the counts at height `y` in `font`, white on an opaque black ground.
void PaintCounts(CDC& dc, const CFont& font, int y, const CCountText* counts, std::size_t n);

// Paints a program's counter picture on its panel with `paint`, if the host has that picture.
template <class PaintFn>
void PaintPanelPicture(CProgram& program, int bar, int control, PaintFn&& paint) {
  IPanels* panels = program.Host().panels;
  if (!panels) return;
  CDC* dc = panels->BeginPicture(bar, control);
  if (!dc) return;
  paint(*dc);
  panels->EndPicture(bar, control);
}

// The index of `atom` in `atoms`, or -1.
int IndexOf(const kinetics::AtomList& atoms, const CAtom* atom);

// "" when every entry of `partner` for the atoms is -1 or a valid index other than the atom
// itself, else what is wrong.
std::string CheckPartnerRange(const kinetics::AtomList& atoms, const std::vector<int>& partner);

// "" when every atom with a partner index in `partner` is at most `maxLength` from it, else
// the first molecule that has come apart.
std::string MoleculesWhole(const kinetics::AtomList& atoms, const std::vector<int>& partner,
                           double maxLength);

// "" when every atom is inside the box and near the rms speed of the others of its kind (see
// plausible::SpeedsNearRms), with the thermostat constant `kappa`; no atom as slow as the
// `pushSpeed` a reaction's new bonds give is called too fast.
std::string GasInBox(const kinetics::AtomList& atoms, double kappa, int judgedTemperature,
                     double pushSpeed = 0.0);

}  // namespace reactions
