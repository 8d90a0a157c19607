// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// CSolidGasReaction: what Carbon and Oxygen Reaction and Metal and Oxygen Reaction share. A
// rhombus-shaped block of solid atoms lies on the floor and oxygen molecules move above it;
// a partner table says, for every atom, whether it is in the solid, in a molecule or in a
// product. Both simulations place their particles, move them, correct their bonds, draw
// the molecule bonds and handle their "Initial Mix" panel the same way; each adds its own
// pair forces, reaction, thermostats and particle drawing.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "framework/kinetics.h"
#include "framework/program.h"

class CSeriesSink;

class CSolidGasReaction : public CProgram {
 public:
  // Particle kinds: the solid's atoms come first in `atoms`, then the oxygen atoms in
  // molecule pairs; the order never changes after a reset.
  static constexpr int kSolidKind = 0;
  static constexpr int kOxygenKind = 1;
  // partner value of an atom that is still part of the solid.
  static constexpr int kInSolid = -1;
  static constexpr double kBondLength = 0.05;
  static constexpr COLORREF kOxygenColour = 0x0000FF;
  // The block's weak gravity, the springs of the oxygen molecules and the thermostat constant
  // of the block, the same in both reactions.
  static constexpr double kGravity = 1e-8;
  static constexpr double kSpringFactor = 0.05;
  static constexpr double kSolidKappa = 4e-11;

  // What one "Initial Mix" choice sets up.
  struct CMixSetup {
    int oxygenMolecules;
    int latticeSide;  // the solid has latticeSide^2 atoms
  };

  void Draw(CDC& dc, const RECT& square) override;
  // Nothing moves at speed 0; otherwise `speed` sub-steps of forces and reactions, motion,
  // and on every third sub-step bond correction and the thermostats.
  void Step() override;
  // Temperature 50, stopped, no flash; the solid block on the floor and the oxygen molecules
  // in the upper part of the box, as many as the mix asks for.
  void Reset() override;
  void SyncControls() override;
  bool OnPanelCommand(int controlId) override;
  std::string CheckInvariants() const override;
  // Every atom in the box, every molecule and lone atom no faster than the simulation's
  // limit, every molecule whole, and the block whole: its atoms touch each other or lie on
  // the floor, but for one straggler per atom the gas has taken and one shed by heat.
  std::string CheckPlausibility(int judgedTemperature) const override;

  // Where atom i of the solid was laid at the last reset.
  void LatticePlace(int i, double& x, double& y) const;

  // Number of atoms in the solid block at the last reset (those before the oxygen atoms).
  int SolidCount() const;
  int PartnerAt(int i) const { return partner[static_cast<std::size_t>(i)]; }
  const CAtom& At(int i) const { return *atoms[static_cast<std::size_t>(i)]; }

  CBrush solidBrush;
  unsigned char mix = 1;
  int oxygenMolecules = 0;
  int latticeSide = 0;
  double bondLength = kBondLength;
  // For each atom, indexed like `atoms`: its bond partner or a negative state code. The
  // table has room for reactions::kMaxAtoms atoms; entries beyond the atoms mean nothing.
  std::vector<int> partner;

 protected:
  CSolidGasReaction(COLORREF solidColour, int panel, const std::array<int, 3>& mixButtons,
                    const std::array<CMixSetup, 3>& setups);

  // Forces (with the field each atom feels) and reactions over all pairs of one sub-step.
  virtual void PairSweep() = 0;
  // The thermostats of every third sub-step, after the bond correction.
  virtual void Thermostats() = 0;
  // Everything after the molecule bonds: lines of the solid and the atoms themselves.
  virtual void DrawSolidAndAtoms(CDC& dc, const RECT& square) = 0;
  // Whether atom i belongs to the block on the floor (the solid, and any solid product).
  virtual bool InBlock(int i) const { return PartnerAt(i) == kInSolid; }
  // The thermostat constant of the block, the coldest kind: speeds are never judged against
  // less than its target at the coldest setting.
  double SolidKappa() const { return kSolidKappa; }
  // The extra checks of a simulation's own partner codes; "" when they hold.
  virtual std::string CheckPartnerCodes() const = 0;

  // Whether two atoms are closer than sqrt(distSq).
  bool Within(int i, int j, double distSq) const;
  // Atom i is part of the block but touches none of its other atoms: the gas took its
  // neighbours, or heat shook it loose.
  bool Straggler(int i) const;
  // Every molecule, judged by its middle's speed, and every lone atom near the rms speed of
  // the others of its kind.
  std::string MoleculeSpeedsNearRms(int judgedTemperature) const;
  // A line between the centres of atoms i and j with the selected pen.
  void Line(CDC& dc, const RECT& square, int i, int j) const;

  // The pair loop of one sub-step both reactions share. Every atom feels kGravity where
  // `falls(j)` holds; solid atoms bind while both are in the solid and push each other
  // otherwise; the atoms of a molecule hold by a spring; `ownForce(aj, ak, g, pj, pk)` may
  // apply a simulation's own force to any other pair (and returns whether it did), the rest
  // push softly. `react(j, k)` follows each pair within the cutoff.
  template <class Falls, class OwnForce, class React>
  void SweepPairs(const kinetics::CPairRule& rule, Falls falls, OwnForce ownForce, React react);
  // The oxygen atom bonded to oxygen atom j, when both lie within sqrt(distSq) of atom k of
  // the solid and so take part in a reaction with it; -1 otherwise.
  int ReactingPartner(int j, int k, double distSq) const;
  // Adds to `sum` each gas molecule's (each consecutive pair's from the first oxygen atom on)
  // summed velocity squared, leaving out, with `onlyMolecules`, the pairs that became ions.
  // Returns how many pairs it added.
  int AddGasPairSpeeds(double& sum, bool onlyMolecules) const;
  // The series both reactions record: the solid still in the block, the oxygen molecules and
  // the product, counted by the solid atoms whose partner code `inProduct` accepts.
  void CollectSolidOxygenProduct(CSeriesSink& sink, const char* solid, COLORREF solidColour,
                                 const char* product, bool (*inProduct)(int code)) const;

 private:
  int panel_;
  std::array<int, 3> mixButtons_;
  std::array<CMixSetup, 3> setups_;
};

template <class Falls, class OwnForce, class React>
void CSolidGasReaction::SweepPairs(const kinetics::CPairRule& rule, Falls falls, OwnForce ownForce,
                                   React react) {
  const int n = AtomCount();
  for (int j = 0; j < n; ++j) {
    CAtom& aj = *atoms[static_cast<std::size_t>(j)];
    aj.ax = 0.0;
    aj.ay = falls(j) ? kGravity : 0.0;
    for (int k = 0; k < j; ++k) {
      CAtom& ak = *atoms[static_cast<std::size_t>(k)];
      kinetics::CPairGeometry g = kinetics::Geometry(aj, ak, rule);
      if (!kinetics::CutoffAndFloor(g.e, rule)) continue;
      const int pj = PartnerAt(j);
      const int pk = PartnerAt(k);
      double fx;
      double fy;
      if (aj.type == kSolidKind && ak.type == kSolidKind) {
        if (pj == kInSolid && pk == kInSolid) {
          kinetics::LennardJonesForce(g.dx, g.dy, g.e, rule.k, fx, fy);
        } else {
          kinetics::SoftForce(g.dx, g.dy, g.e, rule.k, fx, fy);
        }
        kinetics::ApplyPairForce(aj, ak, fx, fy);
      } else if (pj == k) {
        kinetics::Spring(aj, ak, rule, bondLength, kSpringFactor);
      } else if (!ownForce(aj, ak, g, pj, pk)) {
        kinetics::SoftForce(g.dx, g.dy, g.e, rule.k, fx, fy);
        kinetics::ApplyPairForce(aj, ak, fx, fy);
      }
      react(j, k);
    }
  }
}
