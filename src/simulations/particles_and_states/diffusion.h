// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Diffusion: red particles start packed into a corner (or the left half) among light-blue
// ones and spread through the box as the particles jostle.
#pragma once

#include <array>
#include <string>
#include "framework/command_ids.h"

#include "framework/program.h"
#include "gfx/sphere_images.h"

class CProg_Diff : public CProgram {
 public:
  static constexpr int kPanel = IDD_DIFFUSION;
  // "5%", "10%", "25%", "50%", in the order of kProportions.
  static constexpr std::array<int, 4> kProportionButtons = {IDC_RED_5, IDC_RED_10, IDC_RED_25,
                                                            IDC_RED_50};
  static constexpr std::array<double, 4> kProportions = {0.05, 0.1, 0.25, 0.5};

  enum Kind { KindRed = 0, KindBlue = 1 };

  void Draw(CDC& dc, const RECT& square) override;
  void Step() override;
  void Reset() override;
  void SyncControls() override;
  void PrepareImages(CDC& dc, const RECT& square) override;
  std::string GetParticleInfo() const override;
  bool OnPanelCommand(int controlId) override;
  std::string CheckInvariants() const override;
  std::string CheckPlausibility(int judgedTemperature) const override;

  // The number of red particles asked for: particleTotal * redProportion, truncated.
  int RequestedRed() const { return static_cast<int>(particleTotal * redProportion); }

  double redProportion = 0.1;
  int particleTotal = 100;
  CBrush lightBlueBrush{0xFFC0C0};
  CRender redImage;
  CRender blueImage;
};
