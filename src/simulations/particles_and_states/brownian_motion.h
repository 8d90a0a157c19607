// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Brownian Motion: one large, heavy particle among 99 small solvent molecules. The solvent
// moves by the common dynamics; the large particle takes a tenth of each knock, wanders
// slowly and leaves a trail of dots (one about every 200 sub-steps, the last 1000 kept).
#pragma once

#include <array>
#include <string>

#include "framework/program.h"
#include "gfx/sphere_images.h"

class CProg_Brownian : public CProgram {
 public:
  static constexpr int kTrailLength = 1000;

  void Draw(CDC& dc, const RECT& square) override;
  void Step() override;
  void Reset() override;
  void PrepareImages(CDC& dc, const RECT& square) override;
  std::string GetParticleInfo() const override;
  std::string CheckInvariants() const override;
  std::string CheckPlausibility(int judgedTemperature) const override;

  // Recorded positions of the large particle, a ring; an entry with x < 0 is empty.
  std::array<double, kTrailLength> trailX{};
  std::array<double, kTrailLength> trailY{};
  int trailIndex = 0;    // the entry written last
  int trailCounter = 0;  // sub-steps towards the next dot
  CBrush particleBrush{0x800080};
  CBrush solventBrush{0xFFC0C0};
  CRender solventImage;
  CRender particleImage;

 private:
  void PairForces();
};
