// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The seven gases' rows of CGasVariant: all that tells one molecular gas from another. Apart
// from the code that runs them, so that a gas is tuned here without reading its step, and the
// step is read without the data.
#include <array>
#include <cstddef>

#include "base/catalogue.h"
#include "simulations/molecules_and_mixtures/molecular_gas.h"

namespace {

using kinetics::BondTest;
using kinetics::CPairRule;

// Noble gas: sigma 0.04, cutoff 0.15, floor 0.02.
constexpr CPairRule kNobleRule = CPairRule::Floored(0.04, 0.15, 0.02);
// Molecules: sigma 0.022, cutoff 0.15, floor 0.01.
constexpr CPairRule kMoleculeRule = CPairRule::Floored(0.022, 0.15, 0.01);
// The step's pair list reaches every pair that either rule can see.
static_assert(kNobleRule.C <= kGasLongestCutoff * kGasLongestCutoff * kNobleRule.S);
static_assert(kMoleculeRule.C <= kGasLongestCutoff * kGasLongestCutoff * kMoleculeRule.S);

CGasVariant Noble() {
  CGasVariant v;
  v.atomsPerMolecule = 1;
  v.firstKind = 0;
  v.pairRule = kNobleRule;
  v.n0 = 20;
  v.thermostat = GasThermostat::Atoms;
  v.sceneBrush = GasBrush::Own;
  v.lines = GasBondLines::None;
  v.radiusDivisor = 50;
  v.firstColour = v.otherColour = 0xFF00FF;
  v.firstBrush = v.otherBrush = GasBrush::Own;
  v.firstKindInfo = v.otherKindInfo = N_("NOBLE GAS ATOM") "\n" N_("monatomic gas");
  return v;
}

// What every gas of bonded molecules shares.
CGasVariant Bonded(int atoms, std::array<int, 5> links) {
  CGasVariant v;
  v.atomsPerMolecule = atoms;
  v.firstKind = 1;
  v.partnerInMolecule = links;
  v.pairRule = kMoleculeRule;
  v.bonded = true;
  v.radiusDivisor = 80;
  return v;
}

// Two atoms on one bond, relaxed and thermostatted as molecules.
CGasVariant Diatomic() {
  CGasVariant v = Bonded(2, {1, 0, -1, -1, -1});
  v.n0 = 15;
  v.springTest = BondTest::OneSided;
  v.relaxRate = 0.003;
  v.relaxTest = BondTest::OneSided;
  v.thermostat = GasThermostat::Molecules;
  v.lines = GasBondLines::EarlierPartner;
  // Held only to the whole target, a hot molecule's swing stretched its bond to four and a half
  // rest lengths (0.137, three molecules at temperature 120); held to a tenth of it, the
  // longest is 0.081.
  v.swingLimit = 0.1;
  return v;
}

CGasVariant Nitrogen() {
  CGasVariant v = Diatomic();
  v.firstKind = 0;
  v.sceneBrush = GasBrush::Blue;
  v.firstColour = v.otherColour = 0xFF0000;
  v.firstBrush = v.otherBrush = GasBrush::Blue;
  v.firstKindInfo = v.otherKindInfo = N_("NITROGEN ATOM") "\n" N_("nitrogen molecule");
  v.bondReach = 0.1;  // 0.081 seen
  return v;
}

CGasVariant HydrogenFluoride() {
  CGasVariant v = Diatomic();
  v.sceneBrush = GasBrush::Yellow;
  v.firstColour = 0xFFFFFF;
  v.firstBrush = GasBrush::White;
  v.otherColour = 0x00FFFF;
  v.otherBrush = GasBrush::Yellow;
  v.firstKindInfo = N_("HYDROGEN ATOM") "\n" N_("hydrogen fluoride molecule");
  v.otherKindInfo = N_("FLUORINE ATOM") "\n" N_("hydrogen fluoride molecule");
  v.bondReach = 0.1;  // 0.082 seen
  return v;
}

// A centre and two outer atoms in a ring of links; an extra spring between the outer atoms
// gives the shape. Placed straight.
CGasVariant Triatomic() {
  CGasVariant v = Bonded(3, {1, 2, 0, -1, -1});
  v.mirrorThird = true;
  v.springTest = BondTest::TwoSided;
  v.thermostat = GasThermostat::Groups;
  v.sceneBrush = GasBrush::Red;
  v.lines = GasBondLines::SkipOuterLink;
  return v;
}

CGasVariant Water() {
  CGasVariant v = Triatomic();
  v.n0 = 25;
  v.outerStretch = 0.7;  // shorter than a straight molecule: it bends
  v.relaxRate = 0.015;
  v.relaxTest = BondTest::OneSided;
  v.kappa = 1e-8;
  v.firstColour = 0x0000FF;
  v.firstBrush = GasBrush::Red;
  v.otherColour = 0xFFFFFF;
  v.otherBrush = GasBrush::White;
  v.firstKindInfo = N_("OXYGEN ATOM") "\n" N_("water molecule");
  v.otherKindInfo = N_("HYDROGEN ATOM") "\n" N_("water molecule");
  v.preRunSteps = 50;  // placed straight, so let them bend before they are first shown
  v.bondReach = 0.17;  // 0.136 seen
  return v;
}

CGasVariant CarbonDioxide() {
  CGasVariant v = Triatomic();
  v.n0 = 35;
  v.outerStretch = 1.2;  // longer than a straight molecule: it stays straight
  v.relaxRate = 0.002;
  v.relaxTest = BondTest::TwoSided;
  v.kappa = 2e-8;
  v.firstColour = 0x808080;
  v.firstBrush = GasBrush::Black;
  v.otherColour = 0x0000FF;
  v.otherBrush = GasBrush::Red;
  v.firstKindInfo = N_("CARBON ATOM") "\n" N_("carbon dioxide molecule");
  v.otherKindInfo = N_("OXYGEN ATOM") "\n" N_("carbon dioxide molecule");
  // Its bonds are relaxed the most loosely of all the gases, so a hot molecule's
  // swing, held only to the whole target, stretched them to five rest lengths (0.155). Held to
  // a tenth of it, they reach 0.113 and its atoms' speeds keep to the thermal spread.
  v.swingLimit = 0.1;
  v.bondReach = 0.14;
  return v;
}

// A centre with hydrogens around it, each linked to the centre; the hydrogens keep apart
// by repulsion alone.
CGasVariant Centred(int atoms, double angleStep) {
  CGasVariant v = Bonded(atoms, {-1, 0, 0, 0, 0});
  v.angleStep = angleStep;
  v.n0 = 25;
  v.springTest = BondTest::TwoSided;
  v.relaxRate = 0.015;
  v.relaxTest = BondTest::OneSided;
  v.thermostat = GasThermostat::Groups;
  v.kappa = 1e-8;
  v.lines = GasBondLines::AllLinks;
  v.otherColour = 0xFFFFFF;
  v.otherBrush = GasBrush::White;
  return v;
}

CGasVariant Methane() {
  CGasVariant v = Centred(5, 1.5708);
  v.sceneBrush = GasBrush::Black;
  v.firstColour = 0x808080;
  v.firstBrush = GasBrush::Black;
  v.firstKindInfo = N_("CARBON ATOM") "\n" N_("methane molecule");
  v.otherKindInfo = N_("HYDROGEN ATOM") "\n" N_("methane molecule");
  v.fifteenAllowed = false;  // fifteen would crowd the box
  v.bondReach = 0.13;        // 0.105 seen
  return v;
}

CGasVariant Ammonia() {
  CGasVariant v = Centred(4, 2.0944);
  v.sceneBrush = GasBrush::Blue;
  v.firstColour = 0xFF0000;
  v.firstBrush = GasBrush::Blue;
  v.firstKindInfo = N_("NITROGEN ATOM") "\n" N_("ammonia molecule");
  v.otherKindInfo = N_("HYDROGEN ATOM") "\n" N_("ammonia molecule");
  v.bondReach = 0.135;  // 0.107 seen
  return v;
}

}  // namespace

const CGasVariant& CMolecularGas::VariantOf(Gas gas) {
  // Built on first use, so a gas constructed during static initialisation finds it ready.
  static const std::array<CGasVariant, 7> table = {
      Noble(), Nitrogen(), CarbonDioxide(), Methane(), Ammonia(), Water(), HydrogenFluoride(),
  };
  return table[static_cast<std::size_t>(gas)];
}
