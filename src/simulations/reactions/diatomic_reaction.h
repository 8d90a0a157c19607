// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Diatomic Reaction: hydrogen (white) and chlorine (green) molecules in one box. Depending on
// the mechanism, colliding molecules swap partners to make hydrogen chloride, also react back,
// or react through a chain of free radicals that the user starts by splitting a chlorine
// molecule. The panel counts the three kinds of molecule.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>
#include "framework/command_ids.h"

#include "framework/program.h"
#include "gfx/sphere_images.h"

class CProg_Diatomic : public CProgram {
 public:
  static constexpr int kPanel = IDD_DIATOMIC;
  static constexpr int kCountPicture = IDC_DIATOMIC_COUNTS;
  // "XS Green", "XS White", "Equimolar", in the order of mix.
  static constexpr std::array<int, 3> kMixButtons = {IDC_XS_GREEN, IDC_XS_WHITE,
                                                     IDC_DIATOMIC_EQUIMOLAR};
  // "Bimolecular", "Equilibrium", "Radical", in the order of mechanism.
  static constexpr std::array<int, 3> kMechanismButtons = {IDC_BIMOLECULAR, IDC_EQUILIBRIUM,
                                                           IDC_RADICAL};
  static constexpr int kSplitButton = IDC_SPLIT_MOLECULE;

  enum Element { Hydrogen = 0, Chlorine = 1 };
  enum Mechanism { Bimolecular = 0, Equilibrium = 1, Radical = 2 };
  enum Mix { XsGreen = 0, XsWhite = 1, Equimolar = 2 };

  // The count picture: three molecules under a band for the counts.
  static constexpr int kPictureWidth = 208;
  static constexpr int kPictureHeight = 64;
  static constexpr int kCountsY = 4;
  static constexpr std::array<int, 3> kCountX = {26, 93, 158};

  CProg_Diatomic();

  void Draw(CDC& dc, const RECT& square) override;
  void Step() override;
  void Reset() override;
  void SyncControls() override;
  void PrepareImages(CDC& dc, const RECT& square) override;
  std::string GetParticleInfo() const override;
  bool OnPanelCommand(int controlId) override;
  void RefreshCounters() override { CountMolecules(); }
  std::string CheckInvariants() const override;
  void CollectSeries(CSeriesSink& sink) const override;
  std::string CheckPlausibility(int judgedTemperature) const override;

  // Counts the molecules from the bonds and paints the counts on the panel's picture.
  void CountMolecules();
  // Splits the chlorine molecule nearest the centre into two radicals (the "X" button).
  void SplitMolecule();
  // Paints the whole count picture onto any surface (the panel's, or a test's).
  void PaintCountPicture(CDC& dc) const;

  int mechanism = Bimolecular;
  std::uint8_t mix = Equimolar;
  double bondLength = 0.05;
  int chlorineMolecules = 0;
  int hydrogenMolecules = 0;
  int chlorideMolecules = 0;
  CFont countFont{22, FW_BOLD, "Arial"};
  // The bonded atom of each atom, or -1 for a free radical.
  std::vector<int> partner;
  // Sub-steps before the atom may take part in another bimolecular or equilibrium reaction.
  std::vector<int> cooldown;
  CRender hydrogenImage;
  CRender chlorineImage;

 private:
  // The reactions of pair (j, k), k < j, for the current mechanism.
  void RadicalReactions(int j, int k);
  void MolecularReactions(int j, int k);
  // A radical r attacking the homonuclear molecule of m: m's partner is set free, r and m
  // bond. True if it happened.
  bool RadicalAttack(int r, int m, int radicalElement);
  int TypeOf(int i) const { return atoms[static_cast<std::size_t>(i)]->type; }
  int PartnerAt(int i) const { return partner[static_cast<std::size_t>(i)]; }
  void Bond(int a, int b);
};
