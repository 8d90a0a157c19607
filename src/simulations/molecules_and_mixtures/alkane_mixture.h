// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Mixture of Alkanes: eleven straight-chain alkanes, methane to octane, as carbon chains with
// their hydrogens. Every atom is pulled down in proportion to its molecule's carbon count, so
// the long chains sink; atoms of one molecule that are not bonded keep apart with an extra,
// longer-reaching push.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "framework/program.h"
#include "gfx/sphere_images.h"

class CProg_Oil : public CProgram {
 public:
  CProg_Oil();

  void Draw(CDC& dc, const RECT& square) override;
  void Step() override;
  void Reset() override;
  void PrepareImages(CDC& dc, const RECT& square) override;
  std::string GetParticleInfo() const override;
  std::string CheckInvariants() const override;
  std::string CheckPlausibility(int judgedTemperature) const override;

  // The name of molecule number m (0..10), e.g. "octane".
  static const char* MoleculeName(int m);

  // Sets every atom's acceleration from its pull and the pair forces of the present positions
  // (one sub-step's forces).
  void PairForces();

  double bondLength = 0.03;
  // Per atom: its molecule's number, that molecule's carbon count and its bond partner (or
  // -1). All three have one entry per atom.
  std::vector<int> moleculeId;
  std::vector<int> carbonCount;
  std::vector<int> partner;
  CRender hydrogenImage;
  CRender carbonImage;

 private:
  void AddMolecule(int number, int carbons, double x0, double y0);
  void AddOilAtom(int kind, double x, double y, int bondedTo, int number, int carbons);
  void ResizeScratch();
  void BuildPairList();
  void LimitSwings();

  // Per-atom scratch of the pair loop, sized with the atoms in Reset so Step allocates nothing.
  std::vector<double> scratchX;
  std::vector<double> scratchY;
  std::vector<double> scratchAx;
  std::vector<double> scratchAy;
  // The pair list (see BuildPairList): for atom i, the atoms listAtoms[listStart[i]..
  // listStart[i+1]), those before listSplit[i] ahead of its bond partner; made from the
  // positions listX, listY and the partner table listPartner.
  std::vector<double> listX;
  std::vector<double> listY;
  std::vector<std::size_t> listStart;
  std::vector<std::size_t> listSplit;
  std::vector<int> listAtoms;
  std::vector<int> listPartner;
  bool listFresh = false;
};
