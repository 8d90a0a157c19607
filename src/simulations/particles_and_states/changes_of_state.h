// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Changes of State: a small crystal of identical atoms that attract at short range melts and
// boils as the temperature rises. Options add gravity, a container (beaker, open box, sealed
// box), two alternating colours and lines between close neighbours.
#pragma once

#include <array>
#include <string>
#include "framework/command_ids.h"

#include "framework/program.h"
#include "gfx/sphere_images.h"

class CProg_States : public CProgram {
 public:
  static constexpr int kPanel = IDD_STATES;
  // "2x2" ... "7x7", in the order of crystalSize 2 ... 7.
  static constexpr std::array<int, 6> kCrystalButtons = {IDC_CRYSTAL_2X2, IDC_CRYSTAL_3X3,
                                                         IDC_CRYSTAL_4X4, IDC_CRYSTAL_5X5,
                                                         IDC_CRYSTAL_6X6, IDC_CRYSTAL_7X7};
  // "None", "Beaker", "Open Box", "Sealed Box", in the order of boxType 0 ... 3.
  static constexpr std::array<int, 4> kBoxButtons = {IDC_BOX_NONE, IDC_BOX_BEAKER, IDC_BOX_OPEN,
                                                     IDC_BOX_SEALED};
  static constexpr int kGravityCheck = IDC_GRAVITY;
  static constexpr int kTwoColoursCheck = IDC_TWO_COLOURS;
  static constexpr int kDrawBondsCheck = IDC_DRAW_BONDS;

  static constexpr int kMinCrystal = 2;
  static constexpr int kBoxCrystal = 5;  // the crystal size whenever a box is shown
  static constexpr double kGravityOn = 1e-8;
  // Atoms closer than this (squared) are joined by a line when drawBonds is set.
  static constexpr double kBondDistSq = 0.004;

  enum BoxType { BoxNone = 0, BoxBeaker = 1, BoxOpen = 2, BoxSealed = 3 };

  void Draw(CDC& dc, const RECT& square) override;
  void Step() override;
  // Rebuilds the crystal at temperature 1 and, when running, lets it settle for 500 sub-steps.
  void Reset() override;
  void SyncControls() override;
  void PrepareImages(CDC& dc, const RECT& square) override;
  std::string GetParticleInfo() const override;
  bool OnPanelCommand(int controlId) override;
  std::string CheckInvariants() const override;
  std::string CheckPlausibility(int judgedTemperature) const override;

  double gravity = kGravityOn;  // 0 when off
  bool twoColours = true;       // alternate blue and red instead of all green
  bool drawBonds = true;
  int boxType = BoxNone;
  int crystalSize = 6;  // the crystal has crystalSize^2 atoms
  CRender redImage;
  CRender blueImage;
  CRender greenImage;

 private:
  // Keeps an atom out of the container's walls and lid; (xo, yo) is where it was before
  // this sub-step's move.
  void ApplyContainer(CAtom& a, double xo, double yo) const;
  void RescaleVelocities();
  // Picks a box type from its button and resets the crystal only when the box is not more
  // open than the current one, so removing walls keeps the atoms where they are.
  void ChooseBox(int type);
};
