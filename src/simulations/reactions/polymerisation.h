// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Polymerisation: forty monomers that join into open chains when two of them meet and both
// are free to bond. With two kinds of monomer, placed on opposite halves of the box, only an
// A and a B may join, so every chain alternates. Bonds never break and no ring forms.
//
// Each particle keeps one outgoing link (bondTo); a chain is the list that ends at its head,
// the one member without a link, and every member carries the head's index as its chainId.
#pragma once

#include <array>
#include <string>
#include "framework/command_ids.h"

#include "framework/program.h"
#include "gfx/sphere_images.h"

class CProg_Chain : public CProgram {
 public:
  static constexpr int kPanel = IDD_POLYMER;
  static constexpr int kOneMonomerButton = IDC_ONE_MONOMER;
  static constexpr int kTwoMonomersButton = IDC_TWO_MONOMERS;
  static constexpr int kMonomerCount = 40;
  static constexpr int kMaxAtoms = 200;

  enum Kind { Monomer = 0, MonomerB = 1, MonomerA = 2 };

  CProg_Chain();

  void Draw(CDC& dc, const RECT& square) override;
  void Step() override;
  // Temperature 50, stopped, forty monomers of the one-monomer mix.
  void Reset() override;
  void SyncControls() override;
  void PrepareImages(CDC& dc, const RECT& square) override;
  std::string GetParticleInfo() const override;
  bool OnPanelCommand(int controlId) override;
  std::string CheckInvariants() const override;
  void CollectSeries(CSeriesSink& sink) const override;
  // Every monomer in the box, chains whole, speeds near the thermostat's.
  std::string CheckPlausibility(int judgedTemperature) const override;

  // Replaces every particle with `count` free monomers of the chosen mix (at most kMaxAtoms;
  // fewer when the box is too crowded). Temperature and speed are kept.
  void SetUpMonomers(int count, bool two);
  // Recomputes every chainId from the links: each member gets the index of its chain's head.
  void RelabelChains();

  int monomerCount = kMonomerCount;
  bool twoMonomers = false;
  std::array<int, kMaxAtoms> bondTo{};     // the particle this one links to, or -1
  std::array<int, kMaxAtoms> bondCount{};  // bonds in either direction: 0, 1 or 2
  std::array<int, kMaxAtoms> chainId{};    // index of the chain's head
  double bondLength = 0.04;
  CBrush monomerBrush{0x0080FF};
  CRender monomerImage;
  CRender monomerBImage;
  CRender monomerAImage;

 private:
  void PairSweep();
  // Joins the pair (j, k), k < j, if both are free to bond; returns whether it did.
  bool TryBond(int j, int k);
  void ChainThermostat();
  // Holds every chain's swing about its mean velocity to the thermostat's target, once the
  // thermostat has scaled every velocity by c.
  void LimitSwing(double c);
  bool InChain(int index) const;

  // Per-chain velocity sums of the thermostat, by head index, and whether a chain has been
  // counted yet; kept here so a step allocates nothing.
  std::array<double, kMaxAtoms> chainVx_{};
  std::array<double, kMaxAtoms> chainVy_{};
  std::array<bool, kMaxAtoms> counted_{};
  // Per-chain member counts and fastest swing about the chain's mean velocity.
  std::array<int, kMaxAtoms> chainSize_{};
  std::array<double, kMaxAtoms> chainSwing_{};
};
