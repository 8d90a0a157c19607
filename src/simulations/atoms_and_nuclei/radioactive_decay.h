// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Radioactive Decay: a block of a hundred unstable atoms. Every tick each undecayed atom
// decays with a fixed probability that the speed sets: it turns blue, recoils and throws out
// a radiation particle. The panel counts undecayed and decayed atoms; a timer in the corner
// can stop when half have decayed, so the half-life can be read off.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include "framework/command_ids.h"

#include "framework/program.h"
#include "gfx/sphere_images.h"
#include "simulations/atoms_and_nuclei/particle_list.h"

class CProg_Decay : public CProgram {
 public:
  static constexpr int kPanel = IDD_DECAY;
  static constexpr int kCountPicture = IDC_DECAY_COUNT;
  static constexpr int kShowTimerBox = IDC_SHOW_TIMER;
  static constexpr int kStopAtHalfBox = IDC_STOP_AT_HALF;
  static constexpr int kAtomCount = 100;

  // The count picture: a red disc, an arrow and a blue disc under a band for the counts.
  static constexpr int kPictureWidth = 190;
  static constexpr int kPictureHeight = 64;
  static constexpr int kCountsY = 4;
  static constexpr int kUndecayedX = 50;
  static constexpr int kDecayedX = 104;

  CProg_Decay();

  void Draw(CDC& dc, const RECT& square) override;
  void Step() override;
  void Reset() override;
  void SyncControls() override;
  void PrepareImages(CDC& dc, const RECT& square) override;
  std::string GetParticleInfo() const override;
  bool OnPanelCommand(int controlId) override;
  void RefreshCounters() override { ShowDecayCounts(); }
  std::string CheckInvariants() const override;
  void CollectSeries(CSeriesSink& sink) const override;
  std::string CheckPlausibility(int judgedTemperature) const override;

  // Paints the count picture on the panel with the two counts.
  void ShowDecayCounts();
  // Paints the count picture onto any surface (the panel's picture, or a test's canvas).
  void PaintCountPicture(CDC& dc) const;
  // The decay chance per atom and tick at the current speed.
  double DecayProbability() const;
  // The sound number for a burst of `decays` decays.
  static int BurstSound(int decays);
  // "12.34": seconds and hundredths of the elapsed time.
  static std::string FormatTimer(int ms);
  // Three digits with leading zeros, as the count picture shows a count.
  static std::array<char, 4> FormatCount(int count);

  CFont timerFont{22, FW_BOLD, "Arial"};
  CRender radiationImageA;
  CRender radiationImageB;
  CRender stableAtomImage;
  CRender unstableAtomImage;
  std::array<std::uint8_t, kAtomCount> decayed{};
  // Radiation particles: position and velocity.
  CParticleList emitted;
  int pendingSounds = 0;
  std::uint32_t lastSoundTick = 0;
  int undecayedCount = 0;
  int decayedCount = 0;
  // The counts the panel's picture was last painted with.
  int shownUndecayed = 0;
  int shownDecayed = 0;
  int halfCount = kAtomCount / 2;
  int elapsedMs = 0;
  // Clock reading at the previous Step while the timer runs; 0 = none yet.
  std::uint32_t lastTick = 0;
  std::string timerText;
  bool showTimer = true;
  bool stopAtHalf = false;
  // Radiation particles flash yellow and green on alternate frames.
  bool decayBlink = false;
};
