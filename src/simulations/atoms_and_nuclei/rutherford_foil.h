// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Rutherford's Foil: a beam of alpha particles from the left crosses a foil of twelve atoms in
// two staggered columns. In the Solid Sphere model every atom is a large hard ball that
// scatters whatever meets it; in the Planetary model a tiny dense nucleus with orbiting
// electrons lets most alpha particles through and turns a few sharply.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include "framework/command_ids.h"

#include "framework/program.h"
#include "gfx/sphere_images.h"
#include "simulations/atoms_and_nuclei/particle_list.h"

class CProg_Foil : public CProgram {
 public:
  static constexpr int kPanel = IDD_FOIL;
  static constexpr int kFoilAtoms = 12;
  static constexpr int kElectronsPerAtom = 4;

  static constexpr int kModelSolid = IDC_MODEL_SOLID;
  static constexpr int kModelPlanetary = IDC_MODEL_PLANETARY;
  // "Zero", "Low", "Medium", "High" and the intensities they choose.
  static constexpr std::array<int, 4> kIntensityButtons = {
      IDC_INTENSITY_ZERO, IDC_INTENSITY_LOW, IDC_INTENSITY_MEDIUM, IDC_INTENSITY_HIGH};
  static constexpr std::array<int, 4> kIntensities = {0, 1, 5, 20};

  CProg_Foil();

  void Draw(CDC& dc, const RECT& square) override;
  void Step() override;
  void Reset() override;
  void SyncControls() override;
  void PrepareImages(CDC& dc, const RECT& square) override;
  std::string GetParticleInfo() const override;
  bool OnPanelCommand(int controlId) override;
  std::string CheckInvariants() const override;
  void CollectSeries(CSeriesSink& sink) const override;
  std::string CheckPlausibility(int judgedTemperature) const override;

  std::uint8_t model = 1;      // 0 Solid Sphere, 1 Planetary
  std::uint8_t intensity = 0;  // 0, 1, 5 or 20
  CRender sphereImage;
  CRender alphaImageA;
  CRender alphaImageB;
  CRender nucleusImage;
  // Alpha particles: position and velocity.
  CParticleList alphas;
  // Electrons: position; vx, vy hold the orbit's centre, ax the angular rate (radians per
  // sub-step, signed) and ay the orbit radius.
  CParticleList electrons;
  // Sub-steps since the last alpha particle was fired; not touched by Reset.
  int emitCounter = 0;
  // The electrons' common clock, in sub-steps; not touched by Reset.
  double electronClock = 1000.0;
  // Alpha particles flash yellow and green on alternate frames.
  bool alphaBlink = false;
};
