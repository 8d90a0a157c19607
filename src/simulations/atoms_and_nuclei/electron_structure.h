// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Electron Structure: one atom from hydrogen to calcium, a red nucleus that grows with the
// atomic number and green electrons turning in up to four shells of 2, 8, 8 and 2 places.
// The atomic number and the electron count change separately, so the atom can become an ion;
// added electrons spiral in from outside, removed ones fly off and leave the box.
#pragma once

#include <array>
#include <string>
#include "framework/command_ids.h"

#include "framework/program.h"
#include "gfx/sphere_images.h"

class CProg_Atom : public CProgram {
 public:
  static constexpr int kPanel = IDD_ATOM;
  static constexpr int kMaxZ = 20;
  static constexpr int kMaxElectrons = 20;

  // Panel controls.
  static constexpr int kZUp = IDC_Z_UP;
  static constexpr int kZDown = IDC_Z_DOWN;
  static constexpr int kZText = IDC_Z_TEXT;
  static constexpr int kElectronsUp = IDC_ELECTRONS_UP;
  static constexpr int kElectronsDown = IDC_ELECTRONS_DOWN;
  static constexpr int kElectronsText = IDC_ELECTRONS_TEXT;
  static constexpr int kShowNameBox = IDC_SHOW_NAME;
  static constexpr int kShowConfigurationBox = IDC_SHOW_CONFIGURATION;
  static constexpr int kShowOrbitalsBox = IDC_SHOW_ORBITALS;

  // Electron kinds.
  static constexpr int kBound = 0;    // moves towards its shell place
  static constexpr int kEjected = 1;  // flies straight on until it leaves the box

  CProg_Atom();

  void Draw(CDC& dc, const RECT& square) override;
  void Step() override;
  void Reset() override;
  void SyncControls() override;
  void PrepareImages(CDC& dc, const RECT& square) override;
  std::string GetParticleInfo() const override;
  bool OnPanelCommand(int controlId) override;
  std::string CheckInvariants() const override;
  void CollectSeries(CSeriesSink& sink) const override;
  std::string CheckPlausibility(int judgedTemperature) const override;

  // The place of electron n (from 1) at the current phase and shell size.
  void ShellSlot(int n, double& x, double& y) const;
  // Shell size and rotation rate for the current atomic number.
  void UpdateShells();
  // One electron more (it starts twice as far out as its place) or one less (the last bound
  // electron is ejected and flies off along its orbit's tangent; one too slow to leave is
  // pushed outwards instead); nothing at the limits of 20 and 0.
  void AddElectron();
  void RemoveElectron();

  // The name and charge line, e.g. "Sodium Ion (+1)".
  std::string Label() const;
  // The electrons per shell, e.g. "2,8,1"; "0" without electrons.
  std::string Configuration() const;
  static const char* ElementName(int z);

  CPen orbitPen{PS_SOLID, 0, 0x808080};
  bool imagesStale = false;
  double shellUnit = 0.0;
  double phase = 0.0;
  double angularStep = 0.0;
  CFont labelFont{30, FW_BOLD, "Arial"};
  int atomicNumber = 1;
  int electronCount = 0;
  CRender nucleusImage;
  CRender electronImage;
  bool showName = true;
  bool showConfiguration = true;
  bool showOrbitals = false;

 private:
  int NucleusRadius(int w) const;
};
