// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// CMolecularGas: a box of one gas whose molecules are held together by bond springs. The
// seven gases of the "Molecule Count" panel (a noble gas and six molecular ones) differ only
// in the data of their CGasVariant row: molecule shape, bonds, pair constants, thermostat,
// colours and key texts. Each gas is a thin subclass that picks its row.
//
// molecular_gas_variants.cpp holds the rows, molecular_gas_step.cpp the step, and
// molecular_gas_kernels.h its arithmetic on flat arrays; molecular_gas.cpp the rest.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>
#include "framework/command_ids.h"

#include "framework/kinetics.h"
#include "framework/program.h"
#include "gfx/sphere_images.h"

// How the velocities are pulled towards the temperature.
enum class GasThermostat {
  Atoms,      // ratio rule over single atoms, once per Step after the sub-steps
  Molecules,  // ratio rule, each atom adding its partner's velocity; all atoms rescaled
  Groups,     // ratio rule over whole molecules; only each molecule's first atom rescaled
};

// Which bonds get a line in Draw.
enum class GasBondLines {
  None,
  EarlierPartner,  // only towards an earlier partner: one line per diatomic molecule
  SkipOuterLink,   // every link but the one between the two outer atoms of a triatomic
  AllLinks,        // every atom with a partner (the hydrogens of a centred molecule)
};

// The base brushes an element may be drawn with when flat discs are on.
enum class GasBrush { Own, Red, Blue, Yellow, Black, White };

struct CGasVariant {
  int atomsPerMolecule = 1;
  int firstKind = 0;  // kind of a molecule's first atom; the others are kind 0
  // partnerInMolecule[k]: the position within the molecule of atom k's partner, or -1.
  std::array<int, 5> partnerInMolecule = {-1, -1, -1, -1, -1};
  // Layout of the atoms after the first: the second at angle theta, each further one at the
  // previous angle plus angleStep; with mirrorThird the third sits opposite the second
  // instead (a straight triatomic molecule).
  double angleStep = 0.0;
  bool mirrorThird = false;

  kinetics::CPairRule pairRule;
  double n0 = 1.0;  // the time factor is (atom count) / n0
  bool bonded = false;
  kinetics::BondTest springTest = kinetics::BondTest::OneSided;
  // The pair of a triatomic's two outer atoms rests at bondLength * (1 + outerStretch).
  double outerStretch = 0.0;
  double relaxRate = 0.0;  // 0: no bond relaxation
  kinetics::BondTest relaxTest = kinetics::BondTest::OneSided;
  GasThermostat thermostat = GasThermostat::Atoms;
  double kappa = 1e-8;
  // The longest a drawn bond may be seen: what this gas's healthy hot runs on Fast reach, and
  // a quarter more.
  double bondReach = 0.2;
  // No atom's speed about its molecule's mean velocity may exceed this many times the
  // thermostat's whole target (squared).
  double swingLimit = 1.0;

  GasBrush sceneBrush = GasBrush::Own;  // selected after the background
  GasBondLines lines = GasBondLines::None;
  int radiusDivisor = 80;  // sphere radius w / radiusDivisor + 1, flat disc w / radiusDivisor
  COLORREF firstColour = 0;
  GasBrush firstBrush = GasBrush::Own;
  COLORREF otherColour = 0;
  GasBrush otherBrush = GasBrush::Own;

  const char* firstKindInfo = "";  // key text of a kind-1 atom
  const char* otherKindInfo = "";  // key text of every other atom

  bool fifteenAllowed = true;  // the panel's "15" button is enabled
  int preRunSteps = 0;         // Steps at normal speed that Reset runs before showing
};

enum class Gas { Noble, Nitrogen, CarbonDioxide, Methane, Ammonia, Water, HydrogenFluoride };

// No gas's pair rule reaches further: the step's pair list is made for it.
inline constexpr double kGasLongestCutoff = 0.15;

class CMolecularGas : public CProgram {
 public:
  // The "Molecule Count" panel: its buttons "0" to "15" and the count each sets.
  static constexpr int kPanel = IDD_MOLECULE_COUNT;
  static constexpr std::array<int, 8> kCountButtons = {IDC_COUNT_0,  IDC_COUNT_1, IDC_COUNT_2,
                                                       IDC_COUNT_3,  IDC_COUNT_4, IDC_COUNT_5,
                                                       IDC_COUNT_10, IDC_COUNT_15};
  static constexpr std::array<int, 8> kCounts = {0, 1, 2, 3, 4, 5, 10, 15};
  static constexpr int kFifteenButton = IDC_COUNT_15;

  explicit CMolecularGas(Gas gas);

  static const CGasVariant& VariantOf(Gas gas);
  const CGasVariant& Variant() const { return variant_; }

  void Draw(CDC& dc, const RECT& square) override;
  void Step() override;
  void Reset() override;
  void SyncControls() override;
  void PrepareImages(CDC& dc, const RECT& square) override;
  // Rebuilds the box with n molecules; temperature and speed are kept.
  void SetMoleculeCount(int n) override;
  std::string GetParticleInfo() const override;
  bool OnPanelCommand(int controlId) override;
  std::string CheckInvariants() const override;
  std::string CheckPlausibility(int judgedTemperature) const override;

  // Sets every atom's acceleration from the pair forces of the present positions (one move of
  // a sub-step).
  void PairForces();

  int moleculeCount = 0;
  // For each atom, the index of the atom it is linked to, or -1; one entry per atom.
  std::vector<int> partner;
  double bondLength = 0.03;
  CBrush atomBrush{0xFF00FF};  // the noble gas's own brush
  CRender firstImage;          // a molecule's first atom
  CRender otherImage;          // its other atoms

 private:
  const CBrush* BrushOf(GasBrush brush) const;
  void AddMolecule(bool& crowded);
  void ResizeScratch();
  void BuildPairList();
  void BuildOwnPairs();
  bool LineFrom(int i) const;
  // The atoms' motion is worked on in flat copies (see Step): loaded from and stored to the
  // atoms around everything else that touches them.
  void LoadState();
  void StoreState();
  void ForcesOnState();
  void MoveState(double dt);

  const CGasVariant& variant_;
  // Each atom's position, velocity and acceleration as (x, y) pairs side by side, sized with the
  // atoms so that Step allocates nothing.
  std::vector<double> pos;
  std::vector<double> vel;
  std::vector<double> acc;
  // The pair list (see BuildPairList): for atom i, listAtoms[listStart[i]..listStart[i+1]),
  // made from the positions listPos.
  std::vector<double> listPos;
  std::vector<std::size_t> listStart;
  std::vector<int> listAtoms;
  bool listFresh = false;
  // The pairs of each atom with the earlier atoms of its own molecule, fixed by the partner
  // table: ownAtoms[ownStart[i]..ownStart[i+1]), each soft, a bond or the outer bond of a
  // triatomic (ownKind), with the slots of the soft ones and of the bonds and each bond's rest
  // length; made from the partner table ownPartner and the bond length ownBondLength. Each move
  // fills in their offsets (as pairs), floored e, force (as pairs) and whether they act.
  std::vector<std::size_t> ownStart;
  std::vector<int> ownAtoms;
  std::vector<unsigned char> ownKind;
  std::vector<int> ownSoft;
  std::vector<int> ownBond;
  std::vector<double> ownRest;
  std::vector<int> ownPartner;
  double ownBondLength = 0.0;
  std::vector<double> ownD;
  std::vector<double> ownE;
  std::vector<double> ownF;
  std::vector<unsigned char> ownActs;
  // The pairs with other molecules within the cutoff, gathered by the pair loop: offsets (as
  // pairs), floored e, force (as pairs) and atom, and where each row starts.
  std::vector<double> hitD;
  std::vector<double> hitE;
  std::vector<double> hitF;
  std::vector<int> hitAtom;
  std::vector<std::size_t> hitRowStart;
};
