// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Hydrogen and Oxygen Reacting: ten hydrogen molecules (white) on the left, five oxygen
// molecules (red) on the right. Colliding molecules react in three steps that together make
// water: H2 + O2 -> 2 OH, OH + H2 -> H2O + H, OH + H -> H2O. A water molecule is held as a
// triangle of three springs so that it looks bent.
#pragma once

#include <string>
#include <vector>

#include "framework/program.h"
#include "gfx/sphere_images.h"

class CProg_Hydrogen : public CProgram {
 public:
  // Atom types: hydrogen and oxygen while free or in H2, O2 or OH; the same plus 2 in water.
  // Odd types are oxygen.
  enum Type { Hydrogen = 0, Oxygen = 1, WaterHydrogen = 2, WaterOxygen = 3 };
  // What the molecule of an atom is, for the key caption.
  enum MoleculeKind {
    HydrogenMolecule = 0,
    OxygenMolecule = 1,
    Hydroxyl = 2,
    Water = 3,
    FreeAtom = 4
  };

  CProg_Hydrogen();

  void Draw(CDC& dc, const RECT& square) override;
  void Step() override;
  void Reset() override;
  void PrepareImages(CDC& dc, const RECT& square) override;
  std::string GetParticleInfo() const override;
  std::string CheckInvariants() const override;
  void CollectSeries(CSeriesSink& sink) const override;
  std::string CheckPlausibility(int judgedTemperature) const override;

  double bondLength = 0.05;
  int oxygenMolecules = 5;
  int hydrogenMolecules = 10;
  // One outgoing link per atom, or -1. Two atoms are bonded when either names the other.
  std::vector<int> partner;
  // Sub-steps before the atom may react again.
  std::vector<int> cooldown;
  std::vector<int> moleculeKind;
  CRender hydrogenImage;
  CRender oxygenImage;

 private:
  // The reactions of pair (j, k), k < j; each returns true if it happened.
  bool HydrogenMeetsOxygen(int j, int k);
  bool HydroxylMeetsHydrogenMolecule(int j, int k);
  bool HydroxylMeetsHydrogenAtom(int j, int k);
  // Holds every molecule's swing about its own motion, as the molecular gases do.
  void LimitSwings(double limitSq);
  int TypeOf(int i) const { return atoms[static_cast<std::size_t>(i)]->type; }
  int PartnerAt(int i) const { return partner[static_cast<std::size_t>(i)]; }
  const CAtom& At(int i) const { return *atoms[static_cast<std::size_t>(i)]; }
  void Link(int from, int to) { partner[static_cast<std::size_t>(from)] = to; }
  void Cool(int i) { cooldown[static_cast<std::size_t>(i)] = 1000; }
  void SetKind(int i, int kind) { moleculeKind[static_cast<std::size_t>(i)] = kind; }
};
