// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Metal and Oxygen Reaction: the twin of Carbon and Oxygen Reaction with a metal block. An
// oxygen molecule reacts with two metal atoms of the solid at once, and all four become ions
// of an oxide that stays on the solid as a crust, held together by the attraction between
// unlike ions.
#pragma once

#include <array>
#include <string>
#include "framework/command_ids.h"

#include "gfx/sphere_images.h"
#include "simulations/reactions/solid_gas_reaction.h"

class CProg_Burn2 : public CSolidGasReaction {
 public:
  static constexpr int kPanel = IDD_BURN2;
  // "Excess Oxygen", "Excess Metal", "Equimolar", in the order of mix 0, 1, 2.
  static constexpr std::array<int, 3> kMixButtons = {IDC_BURN2_XS_OXYGEN, IDC_BURN2_XS_METAL,
                                                     IDC_BURN2_EQUIMOLAR};
  static constexpr std::array<CMixSetup, 3> kSetups = {{{10, 4}, {6, 4}, {8, 4}}};
  // partner value of an ion of the oxide, metal or oxygen.
  static constexpr int kIon = -2;
  // An oxygen molecule reacts with two metal atoms that are both closer than this (squared)
  // to both of its atoms.
  static constexpr double kReactDistSq = 0.009025;

  CProg_Burn2();

  void PrepareImages(CDC& dc, const RECT& square) override;
  std::string GetParticleInfo() const override;
  void CollectSeries(CSeriesSink& sink) const override;

  CRender anionImage;
  CRender cationImage;
  CRender oxygenImage;
  CRender metalImage;

 protected:
  void PairSweep() override;
  void Thermostats() override;
  void DrawSolidAndAtoms(CDC& dc, const RECT& square) override;
  std::string CheckPartnerCodes() const override;
  // The oxide stays on the metal: its ions belong to the block too.
  bool InBlock(int i) const override { return PartnerAt(i) == kInSolid || PartnerAt(i) == kIon; }

 private:
  // Oxygen atom j of a molecule and metal atom k of the solid: if a second metal atom of the
  // solid is close enough too, the four become ions.
  void TryReaction(int j, int k);
};
