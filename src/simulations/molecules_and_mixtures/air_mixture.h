// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Mixture of Air: fifteen nitrogen and five oxygen molecules, an argon atom and a carbon
// dioxide molecule, held together by bond springs. Argon starts in the centre, carbon
// dioxide to its left; the diatomic molecules are placed at random.
#pragma once

#include <string>
#include <vector>

#include "framework/program.h"
#include "gfx/sphere_images.h"

class CProg_Air : public CProgram {
 public:
  // Kinds: the oxygen of an oxygen molecule, nitrogen, argon, carbon, the oxygen of carbon
  // dioxide.
  enum Kind { kOxygen = 0, kNitrogen = 1, kArgon = 2, kCarbon = 3, kDioxideOxygen = 4 };

  CProg_Air();

  void Draw(CDC& dc, const RECT& square) override;
  void Step() override;
  void Reset() override;
  void PrepareImages(CDC& dc, const RECT& square) override;
  std::string GetParticleInfo() const override;
  std::string CheckInvariants() const override;
  std::string CheckPlausibility(int judgedTemperature) const override;

  double bondLength = 0.025;
  // For each atom, the index of the atom it is linked to, or -1; one entry per atom.
  std::vector<int> partner;
  CBrush argonBrush{0x800080};
  CRender oxygenImage;
  CRender nitrogenImage;
  CRender carbonImage;
  CRender argonImage;

 private:
  CAtom& AddAirAtom(int kind, double x, double y, int bondedTo);
};
