// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Gases: ten atoms in a round, flexible container that grows with the temperature and
// shrinks with the external pressure, easing smoothly to its new size.
#pragma once

#include <array>
#include <string>
#include "framework/command_ids.h"

#include "framework/program.h"
#include "gfx/sphere_images.h"

class CProg_Gases : public CProgram {
 public:
  static constexpr int kPanel = IDD_GASES;
  static constexpr int kAtomCount = 10;
  // The "0.5", "1.0", "2.0" and "3.0" buttons, in the order of pressureIndex.
  static constexpr std::array<int, 4> kPressureButtons = {IDC_PRESSURE_0_5, IDC_PRESSURE_1_0,
                                                          IDC_PRESSURE_2_0, IDC_PRESSURE_3_0};

  CProg_Gases();

  void Draw(CDC& dc, const RECT& square) override;
  void Step() override;
  void Reset() override;
  void SyncControls() override;
  void PrepareImages(CDC& dc, const RECT& square) override;
  std::string GetParticleInfo() const override;
  bool OnPanelCommand(int controlId) override;
  std::string CheckInvariants() const override;
  std::string CheckPlausibility(int judgedTemperature) const override;

  // Chooses the external pressure: 0 = 0.5 atm, 1 = 1.0, 2 = 2.0, 3 = 3.0 (anything else
  // counts as 1.0). The container follows over the next steps; nothing is reset.
  void SetPressure(int index);

  CPen containerPen{PS_SOLID, 4, 0xFF0000};
  CRender atomImage;
  int pressureIndex = 1;
  // Added to the drawn radius while atoms press on the wall; never positive, fades by 1 % a
  // sub-step.
  double wallFlex = 0.0;
  double pressure = 1.0;  // atmospheres
  double gasVolume = 0.0;
  // Current radius (a fraction of the scene width) of the container centred at (0.5, 0.5).
  double containerRadius = 0.0;
  double containerRadiusSq = 0.0;
  double targetRadius = 0.0;

 private:
  // The radius the container is easing towards, from the temperature and the pressure.
  void UpdateTargetRadius();
};
