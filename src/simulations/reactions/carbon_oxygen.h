// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Carbon and Oxygen Reaction: a block of carbon, a giant covalent solid, lies on the floor
// and oxygen molecules move above it. An oxygen molecule that hits a carbon atom of the solid
// with both of its atoms close enough takes that atom out of the solid as a carbon dioxide
// molecule.
#pragma once

#include <array>
#include <string>
#include "framework/command_ids.h"

#include "gfx/sphere_images.h"
#include "simulations/reactions/solid_gas_reaction.h"

class CProg_Burn : public CSolidGasReaction {
 public:
  static constexpr int kPanel = IDD_BURN;
  // "Excess Oxygen", "Excess Carbon", "Equimolar", in the order of mix 0, 1, 2.
  static constexpr std::array<int, 3> kMixButtons = {IDC_BURN_XS_OXYGEN, IDC_BURN_XS_CARBON,
                                                     IDC_BURN_EQUIMOLAR};
  // Oxygen molecules and lattice side for each mix.
  static constexpr std::array<CMixSetup, 3> kSetups = {{{12, 3}, {6, 4}, {9, 3}}};
  // Both atoms of an oxygen molecule closer than this (squared) to a carbon atom react.
  static constexpr double kReactDistSq = 0.005625;

  CProg_Burn();

  void PrepareImages(CDC& dc, const RECT& square) override;
  std::string GetParticleInfo() const override;
  void CollectSeries(CSeriesSink& sink) const override;

  CRender oxygenImage;
  CRender carbonImage;

 protected:
  void PairSweep() override;
  void Thermostats() override;
  void DrawSolidAndAtoms(CDC& dc, const RECT& square) override;
  std::string CheckPartnerCodes() const override;

 private:
  // Oxygen atom j of a molecule and carbon atom k of the solid: if both atoms of the molecule
  // are close to k, the three become a carbon dioxide molecule.
  void TryReaction(int j, int k);
};
