// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Two Solids Reaction: a block of metal and a block of sulfur side by side on the floor.
// Heated, they vibrate; wherever a metal atom touches a sulfur atom the two react into a
// metal cation and a sulfide anion, which attract each other and build an ionic solid. No
// panel: only the temperature and the speed act on it.
#pragma once

#include <string>
#include <vector>

#include "framework/program.h"
#include "gfx/sphere_images.h"

class CProg_Solids : public CProgram {
 public:
  static constexpr int kMetalKind = 0;
  static constexpr int kSulfurKind = 1;
  // reactState values: the unreacted states equal the kinds; 2 is a reacted particle.
  static constexpr int kMetalAtom = 0;
  static constexpr int kSulfurAtom = 1;
  static constexpr int kReacted = 2;
  static constexpr int kBlockSize = 16;  // atoms in each block, four rows of four

  void Draw(CDC& dc, const RECT& square) override;
  void Step() override;
  // Both blocks cold (temperature 10) and stopped.
  void Reset() override;
  void PrepareImages(CDC& dc, const RECT& square) override;
  std::string GetParticleInfo() const override;
  std::string CheckInvariants() const override;
  void CollectSeries(CSeriesSink& sink) const override;
  // Both blocks on the floor of the box, no atom faster than the thermostat allows.
  std::string CheckPlausibility(int judgedTemperature) const override;

  CBrush metalBrush{0x808000};
  double reactDistance = 0.05;  // atoms closer than 1.3 times this react
  // Indexed like `atoms`.
  std::vector<int> reactState;
  CRender sulfurImage;
  CRender metalImage;
  CRender sulfideImage;
  CRender metalCationImage;

 private:
  // Forces on every pair and the reactions of one sub-step.
  void PairSweep();
};
