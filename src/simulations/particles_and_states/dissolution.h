// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Dissolution: a small crystal of a molecular or ionic solute drops into water and dissolves;
// on request the water evaporates and the solute crystallises again. One number, the
// dissolve level (1 to 10), drives it all: how strongly the crystal holds together and how
// strongly the water pulls on it.
#pragma once

#include <string>
#include "framework/command_ids.h"

#include "framework/program.h"
#include "gfx/sphere_images.h"

class CProg_Dissolution : public CProgram {
 public:
  static constexpr int kPanel = IDD_DISSOLUTION;
  static constexpr int kMolecularButton = IDC_SOLUTE_MOLECULAR;
  static constexpr int kIonicButton = IDC_SOLUTE_IONIC;
  static constexpr int kEvaporateButton = IDC_EVAPORATE;

  // The solute is always the first 16 particles; in an ionic solute the odd indices are
  // cations and the even ones anions.
  enum Kind { Solute = 0, Water = 1 };
  static constexpr int kSoluteCount = 16;
  static constexpr int kWaterCount = 70;
  static constexpr double kDissolvedLevel = 7.0;
  static constexpr double kTopLevel = 10.0;

  CProg_Dissolution();

  void Draw(CDC& dc, const RECT& square) override;
  void Step() override;
  void Reset() override;
  void SyncControls() override;
  void PrepareImages(CDC& dc, const RECT& square) override;
  std::string GetParticleInfo() const override;
  bool OnPanelCommand(int controlId) override;
  std::string CheckInvariants() const override;
  void CollectSeries(CSeriesSink& sink) const override;
  // Everything in the beaker, speeds near the thermostat's.
  std::string CheckPlausibility(int judgedTemperature) const override;

  bool IsDissolved() const { return dissolveLevel >= kDissolvedLevel; }

  bool ionic = false;
  bool evaporating = false;
  bool evaporateRequested = false;  // asked for before the solute had dissolved far enough
  double sinkForce = 5e-8;
  double dissolveLevel = 1.0;
  CBrush waterBrush{0xFFC0C0};
  CBrush soluteBrush{0x0080FF};
  CBrush cationBrush{0xFF00FF};
  CRender soluteImage;
  CRender waterImage;
  CRender cationImage;
  CRender anionImage;

 private:
  void SubStep();
  void PairForce(int j, int k);
  void Thermostats();
  // Holds every particle to the runaway speed, after the thermostats have had their say.
  void LimitRunaways();
};
