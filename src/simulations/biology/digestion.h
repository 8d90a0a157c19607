// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Digestion: starch chains broken into sugar by enzymes. An enzyme (active site, two arms
// and a top) that meets the end of a chain clamps onto it, opens its arms and after a while
// lets the end particle go as a free sugar molecule. A membrane of blocks with narrow gaps
// can hold back starch and enzymes while sugar passes; with "Open Ended" sugar that reaches
// the right edge leaves the scene.
#pragma once

#include <array>
#include <string>
#include "framework/command_ids.h"

#include "framework/program.h"
#include "gfx/sphere_images.h"

class CProg_Digestion : public CProgram {
 public:
  static constexpr int kPanel = IDD_DIGESTION;
  // "Monomers", "Polymers", "Both", in the order of initialMix.
  static constexpr std::array<int, 3> kMixButtons = {IDC_MIX_MONOMERS, IDC_MIX_POLYMERS,
                                                     IDC_MIX_BOTH};
  static constexpr int kEnzymesCheck = IDC_ENZYMES;
  static constexpr int kMembraneCheck = IDC_MEMBRANE;
  static constexpr int kOpenEndedCheck = IDC_OPEN_ENDED;
  static constexpr int kMaxAtoms = 200;

  enum Kind { Top = -2, Arm = -1, Site = 0, Sugar = 1, Inner = 2, End = 3 };
  enum Mix { MixMonomers = 0, MixPolymers = 1, MixBoth = 2 };
  // link codes other than an index.
  static constexpr int kChainStart = -1;  // the first particle of a chain
  static constexpr int kFree = -2;        // sugar, and an active site that is not bound

  static constexpr int kBindTime = 2000;  // sub-steps an enzyme holds a chain end
  static constexpr int kCoolDown = 400;   // sub-steps before any enzyme may bind again

  CProg_Digestion();

  void Draw(CDC& dc, const RECT& square) override;
  void Step() override;
  // Temperature 60, stopped; chains, sugar and enzymes as the options say.
  void Reset() override;
  void SyncControls() override;
  void PrepareImages(CDC& dc, const RECT& square) override;
  std::string GetParticleInfo() const override;
  bool OnPanelCommand(int controlId) override;
  std::string CheckInvariants() const override;
  void CollectSeries(CSeriesSink& sink) const override;
  // Everything in the box, starch and enzymes on their side of a membrane, chains and
  // enzymes whole, speeds near the thermostat's.
  std::string CheckPlausibility(int judgedTemperature) const override;

  int initialMix = MixPolymers;
  int cutEnzyme = -1;   // the active site that is binding or last bound
  int cutSite = -1;     // the chain end being cut
  int cutPartner = -1;  // the chain particle next to it
  bool enzymesOn = true;
  bool membraneOn = false;
  bool openEnded = false;
  int polymerCount = 0;
  int chainLength = 6;
  int monomerCount = 0;
  double spacing = 0.06;
  // For each particle what it is tied to: a chain particle to the previous one of its chain
  // (kChainStart for the first); arms and top to their active site; a bound site into the
  // chain; sugar and free sites kFree.
  std::array<int, kMaxAtoms> link{};
  // 0 idle; kBindTime down to 1 while an enzyme is bound; -kCoolDown up to -1 cooling down.
  int cutTimer = 0;
  CBrush siteBrush{0x800080};
  CBrush armBrush{0xFFFF00};
  CBrush topBrush{0x808000};
  CRender innerImage;
  CRender endImage;
  CRender sugarImage;
  CRender siteImage;
  CRender boundSiteImage;
  CRender armImage;
  CRender topImage;

 private:
  bool Tied(int j, int k) const;
  void PairSweep();
  // An active site j close to chain end k clamps onto the chain if the end's neighbour is
  // close too.
  void TryBind(int j, int k);
  // The bound site i counts down; at the end the chain end goes free as sugar.
  void Cut(int i);
  // Keeps starch and sugar out of the membrane's blocks; (x0, y0) is where the particle was
  // before this sub-step's move.
  void Membrane(CAtom& a, double x0, double y0) const;
  // Removes particle i and renumbers every index that pointed past it.
  void RemoveLeaver(int i);
};
