// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Electrolysis: an ionic solution between two electrodes joined through a cell. Cations drift
// to the cathode on the left, anions to the anode on the right. A cation touching the cathode
// takes an electron that runs round the circuit from the anode and becomes metal on the
// cathode; the anode gives that electron either by dissolving one of its metal atoms into a
// new cation or, when carbon, by discharging an anion into a gas atom that rises away.
#pragma once

#include <array>
#include <string>
#include "framework/command_ids.h"

#include "framework/program.h"
#include "gfx/sphere_images.h"

class CProg_Electrolysis : public CProgram {
 public:
  static constexpr int kPanel = IDD_ELECTROLYSIS;
  static constexpr int kMetalLeftCheck = IDC_METAL_LEFT;
  static constexpr int kMetalRightCheck = IDC_METAL_RIGHT;
  // "Zero", "Low", "Medium", "High": ionConcentration 0, 3, 6, 9.
  static constexpr std::array<int, 4> kConcentrationButtons = {IDC_LEVEL_ZERO, IDC_LEVEL_LOW,
                                                               IDC_LEVEL_MEDIUM, IDC_LEVEL_HIGH};
  static constexpr int kConcentrationPerButton = 3;

  enum Kind { Water = 0, Cation = 1, Anion = 2, Carbon = 3, Metal = 4, Gas = 5, KindCount = 6 };

  // Indices 0..31 are the electrode atoms, even on the left, odd on the right; 0..7 are the
  // anchors that never move and stay carbon. The solution follows from index 32.
  static constexpr int kElectrodeAtoms = 32;
  static constexpr int kAnchors = 8;
  static constexpr int kNoTransfer = -1;
  static constexpr int kTransferEnd = 100;

  CProg_Electrolysis();

  void Draw(CDC& dc, const RECT& square) override;
  void Step() override;
  void Reset() override;
  void SyncControls() override;
  void PrepareImages(CDC& dc, const RECT& square) override;
  std::string GetParticleInfo() const override;
  bool OnPanelCommand(int controlId) override;
  std::string CheckInvariants() const override;
  void CollectSeries(CSeriesSink& sink) const override;
  // Solution in the box (gas free to rise out of the top), electrode atoms at their places
  // unless dissolved, deposited metal held by the cathode, speeds near the thermostat's.
  std::string CheckPlausibility(int judgedTemperature) const override;

  CPen thickWhitePen{PS_SOLID, 3, 0xFFFFFF};
  CPen thickBlackPen{PS_SOLID, 3, 0x000000};
  int solutionCount = 70;
  int transferStep = kNoTransfer;  // 0..100 while an electron runs round the circuit
  int anodeMetalCount = 0;         // anode metal atoms that may still dissolve
  int ionConcentration = 6;        // cations, and equally anions, in a new solution
  double sinkForce = 2.5e-7;
  bool metalLeft = false;
  bool metalRight = false;
  // The cathode particle and the cation of the last contact; the anode particle that takes,
  // and the particle that gives up, the electron of the running transfer. A donor that
  // leaves the scene while its electron is still on its way is dropped (null).
  CAtom* cathodeAtom = nullptr;
  CAtom* depositingIon = nullptr;
  CAtom* anodeAtom = nullptr;
  CAtom* donorParticle = nullptr;
  CBrush waterBrush{0xFFC0C0};
  CBrush carbonBrush{0x808080};
  CBrush metalBrush{0x4080FF};
  CBrush gasBrush{0xC0FFC0};
  std::array<CRender, KindCount> images;

 private:
  void SubStep();
  // The pair force of (j, k), k < j, and, for a pair in contact, the discharge tests.
  void PairForce(int j, int k, bool& pending);
  // A cation touching the cathode: starts a transfer from a dissolving metal anode, or
  // leaves `pending` set for an anion at a carbon anode later in the sweep.
  void CationAtCathode(CAtom& electrode, CAtom& cation, bool& pending);
  void StartTransfer(CAtom& anode, CAtom& donor);
  // Moves particle j; returns false when it was a gas atom that left through the top and
  // has been removed.
  bool MoveParticle(int j);
  void Thermostat();
  // Advances the running transfer by the speed, draws its electron and, at the end of the
  // run, turns the depositing ion into metal.
  void DrawTransfer(CDC& dc, int w, int h);
  const CBrush& FlatBrush(int kind) const;
};
