// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Simple Reaction: red + blue -> green + yellow in a box of soft spheres. Four red molecules
// start in a strip at the left, a chosen number of blue ones in a strip at the right, with
// grey solvent between them if asked. A red and a blue molecule that meet fast enough turn
// into the products with a flash and a pop; the panel counts the molecules and a timer in
// the corner measures how long the reactants last.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include "framework/command_ids.h"

#include "framework/program.h"
#include "gfx/sphere_images.h"

class CProg_Reaction : public CProgram {
 public:
  static constexpr int kPanel = IDD_REACTION;
  static constexpr int kCountPicture = IDC_REACTION_COUNTS;
  // "Zero" to "High" under "Conc": ids that Electrolysis's panel shares.
  static constexpr std::array<int, 4> kConcButtons = {IDC_LEVEL_ZERO, IDC_LEVEL_LOW,
                                                      IDC_LEVEL_MEDIUM, IDC_LEVEL_HIGH};
  static constexpr std::array<int, 4> kBarrierButtons = {IDC_BARRIER_ZERO, IDC_BARRIER_LOW,
                                                         IDC_BARRIER_MEDIUM, IDC_BARRIER_HIGH};
  static constexpr int kSolventBox = IDC_SOLVENT;
  static constexpr std::array<double, 4> kBarriers = {0.0, 1e-7, 2e-7, 5e-7};

  enum Kind { Solvent = 0, Red = 1, Blue = 2, Green = 3, Yellow = 4, KindCount = 5 };

  // The count picture: reactants and products as discs under a band for the counts.
  static constexpr int kPictureWidth = 190;
  static constexpr int kPictureHeight = 64;
  static constexpr int kCountsY = 4;
  static constexpr std::array<int, 4> kCountX = {14, 56, 110, 151};

  CProg_Reaction();

  void Draw(CDC& dc, const RECT& square) override;
  void Step() override;
  void Reset() override { ResetWithMix(mix); }
  void SyncControls() override;
  void PrepareImages(CDC& dc, const RECT& square) override;
  std::string GetParticleInfo() const override;
  bool OnPanelCommand(int controlId) override;
  void RefreshCounters() override { ShowCounts(); }
  std::string CheckInvariants() const override;
  void CollectSeries(CSeriesSink& sink) const override;
  std::string CheckPlausibility(int judgedTemperature) const override;

  // Rebuilds the molecules for concentration index m (0 Zero .. 3 High).
  void ResetWithMix(int m);
  // Paints the four reactant and product counts onto the panel's picture.
  void ShowCounts();
  // Paints the whole count picture onto any surface (the panel's, or a test's).
  void PaintCountPicture(CDC& dc) const;
  // "7.05": seconds and hundredths.
  static std::string FormatTimer(int ms);

  int solventCount = 0;
  int redCount = 4;
  int blueCount = 0;
  // Threshold on the squared relative speed of a red-blue pair.
  double barrier = 0.0;
  std::array<int, KindCount> kindCount{};
  // The counts the panel's picture was last painted with.
  std::array<int, KindCount> shownCount{};
  int elapsedMs = 0;
  // Clock reading at the previous Step while the timer runs; 0 = none yet.
  std::uint32_t lastTick = 0;
  std::string timerText;
  bool timerRunning = false;
  int mix = 0;
  bool solventMolecules = false;
  CFont timerFont{22, FW_BOLD, "Arial"};
  CBrush greyBrush{0x808080};
  CRender yellowImage;
  CRender greenImage;
  CRender redImage;
  CRender greyImage;
  CRender blueImage;

 private:
  // Turns a red-blue pair (i, j) into green and yellow if it is close and fast enough.
  void TryReaction(CAtom& ai, CAtom& aj, double e);
  const CRender& ImageOf(int kind) const;
  const CBrush* BrushOf(int kind) const;
};
