// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Nuclear Fission: thirty fuel nuclei in a loose lattice at the bottom of the box, held
// together by a pair force with an attractive tail and pulled down by a weak gravity. A
// neutron that comes close to a fuel nucleus is absorbed; the nucleus turns green and, after
// a fixed delay, splits into two products and three new neutrons: a chain reaction.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>
#include "framework/command_ids.h"

#include "framework/program.h"
#include "gfx/sphere_images.h"
#include "simulations/atoms_and_nuclei/particle_list.h"

class CProg_Fission : public CProgram {
 public:
  static constexpr int kPanel = IDD_FISSION;
  static constexpr int kFireNeutron = IDC_FIRE_NEUTRON;

  static constexpr int kFuel = 0;
  static constexpr int kProduct = 1;
  // Neutron kinds.
  static constexpr int kFlying = 0;
  static constexpr int kAbsorbed = 1;

  static constexpr int kFuelCount = 30;
  static constexpr int kMaxNuclei = 1000;
  // Sub-steps from absorbing a neutron to splitting.
  static constexpr int kFissionDelay = 500;

  CProg_Fission();

  void Draw(CDC& dc, const RECT& square) override;
  void Step() override;
  void Reset() override;
  void SyncControls() override {}
  void PrepareImages(CDC& dc, const RECT& square) override;
  std::string GetParticleInfo() const override;
  bool OnPanelCommand(int controlId) override;
  std::string CheckInvariants() const override;
  void CollectSeries(CSeriesSink& sink) const override;
  std::string CheckPlausibility(int judgedTemperature) const override;

  // Shoots a neutron down from the top centre with a slight random slant.
  void FireNeutron();

  // Sub-steps left until the nucleus at the same position in `atoms` splits; 0 = untriggered.
  std::array<int, kMaxNuclei> fissionTimer{};
  CPen ringPen{PS_SOLID, 2, 0x00FFFF};
  CParticleList neutrons;
  CRender unstableImage;
  CRender fuelImage;
  CRender neutronImageB;
  CRender neutronImageA;
  CRender fragmentImage;
  // Runs 1..10, 0, ... once per frame; neutrons flicker with it.
  int blinkCounter = 0;

 private:
  void SubStep();
  void Split(int k);
  // Every fuel nucleus can split once and a split adds one product; these records are made
  // by Reset so that a split in Step does not allocate.
  std::vector<std::unique_ptr<CAtom>> spareProducts_;
};
