// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Polythene Formation: nine ethene molecules (two carbons, four hydrogens each) that join
// end to end into polythene. The head carbon of one molecule joins the tail carbon of
// another with a flash and a pop; a monomer's carbon-carbon bond is drawn double. Each
// molecule's translation and internal motion are thermostatted apart. No panel.
#pragma once

#include <array>
#include <string>

#include "framework/program.h"
#include "gfx/sphere_images.h"

class CProg_Poly : public CProgram {
 public:
  static constexpr int kMaxAtoms = 200;
  static constexpr int kSlots = 50;      // molecule thermostat slots
  static constexpr int kUsedSlots = 10;  // ids 0..9 are the ones in use
  static constexpr int kMolecules = 9;
  static constexpr int kEtheneSize = 6;

  enum Kind { Hydrogen = 0, Carbon = 1 };

  CProg_Poly();

  void Draw(CDC& dc, const RECT& square) override;
  void Step() override;
  // Stopped, nine ethene molecules on a 3 x 3 grid. The temperature is kept.
  void Reset() override;
  void PrepareImages(CDC& dc, const RECT& square) override;
  std::string GetParticleInfo() const override;
  std::string CheckInvariants() const override;
  void CollectSeries(CSeriesSink& sink) const override;
  // Every atom in the box, molecules whole, speeds near the thermostat's, and the molecule
  // sizes the drawing uses equal to the atoms.
  std::string CheckPlausibility(int judgedTemperature) const override;

  // Appends one ethene with its first carbon at (x, y), as molecule `id`: C1, C2 to its
  // right, two hydrogens on C1 and two on C2. Nothing is added if the tables are full or the
  // id is outside 0..9.
  void AddEthene(double x, double y, int id);

  double bondLength = 0.03;
  std::array<int, kMaxAtoms> moleculeId{};
  std::array<double, kSlots> groupScale{};
  std::array<double, kSlots> groupMeanVx{};
  std::array<double, kSlots> groupMeanVy{};
  // Particles of each molecule at the last thermostat pass; Draw shows a double bond while
  // it is six.
  std::array<int, kSlots> groupCount{};
  std::array<int, kMaxAtoms> link{};  // the particle this one is bonded to, or -1
  CRender hydrogenImage;
  CRender carbonImage;

 private:
  // The fastest swing (squared) about each molecule's mean at a thermostat pass.
  std::array<double, kSlots> groupFastest{};
  void PairSweep();
  // Joins the molecules of carbons j and k if one is a head end and the other a tail end.
  void TryJoin(int j, int k);
  void MoleculeThermostat();
};
