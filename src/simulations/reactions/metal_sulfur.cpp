// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/reactions/metal_sulfur.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "framework/kinetics.h"
#include "framework/plausibility.h"
#include "simulations/draw_helpers.h"
#include "simulations/reactions/reactions_common.h"
#include "simulations/series_colours.h"

namespace {

using kinetics::CPairRule;

// Sigma 0.05, cutoff 0.2, floor 0.02.
constexpr CPairRule kPairs = CPairRule::Floored(0.05, 0.2, 0.02);
// A weak pull towards the vertical centre line keeps the blocks from drifting apart.
constexpr double kCentring = 3.0000000000000004e-8;
// A constant pull added to every atom's ay each sub-step; y grows towards the floor at 0.98, so it
// keeps the blocks settled on the floor.
constexpr double kGravity = 1e-8;
// Strength of the ionic attraction, which falls only with e squared, so unlike ions feel each
// other from further off than the contact repulsion reaches.
constexpr double kIonic = 0.0001;
constexpr double kKappa = 1e-10;
// PairSweep multiplies reactDistance by this: with the reset value 0.05 the reach is 0.065, so a
// pair reacts below a squared distance of 0.004225.
constexpr double kReactFactor = 1.3;
// Bond lines join atoms of one reaction state that are less than sqrt(0.004), about 0.063, apart.
constexpr double kLineDistSq = 0.004;
// The thermostat runs on sub-steps 0, 3, 6 and so on: with speed 4 it runs at s 0 and 3.
constexpr int kSlowEvery = 3;

// Each block: four rows of four on the floor, each row half a spacing further right.
constexpr double kMetalX0 = 0.35;
// Rows of both blocks shift alike, so in each row the metal's rightmost atom (0.494 + 0.024 row)
// and the sulfur's leftmost (0.6 + 0.024 row) are 0.106 apart, more than the 0.065 reach: nothing
// reacts at reset.
constexpr double kSulfurX0 = 0.6;
constexpr double kDx = 0.048;
constexpr double kRowShift = 0.024;
constexpr double kDy = 0.044;
constexpr double kFloor = 0.98;
constexpr int kRowLength = 4;

// Same value as metalBrush in the header; used for the metal images and series.
constexpr COLORREF kMetalColour = 0x808000;
constexpr COLORREF kSulfurColour = 0x00FFFF;

// Lennard-Jones whose attraction is scaled by g: sulfur atoms hold together a little more
// strongly than metal atoms.
inline void ScaledLennardJones(double dx, double dy, double e, double g, double& fx, double& fy) {
  // The repulsive term falls with e to the sixth and the attraction, scaled by g, with e cubed;
  // both are divided by sqrt(e) as well.
  const double s = std::sqrt(e);
  const double e3 = e * e * e;
  const double e6 = e3 * e3;
  fx = -kPairs.k * (dx / e6 - g * dx / e3) / s;
  fy = -kPairs.k * (dy / e6 - g * dy / e3) / s;
}

// Unlike ions: repulsion at contact and an attraction that reaches further.
inline void IonicForce(double dx, double dy, double e, double& fx, double& fy) {
  const double s = std::sqrt(e);
  const double e2 = e * e;
  const double e6 = e2 * e2 * e2;
  // Same contact repulsion as the Lennard-Jones term, but the attraction uses kIonic instead of
  // kPairs.k and falls only with e squared.
  fx = (-kPairs.k * dx / e6 + kIonic * dx / e2) / s;
  fy = (-kPairs.k * dy / e6 + kIonic * dy / e2) / s;
}

}  // namespace

// Puts the 16 metal atoms at indices 0 to 15 and the 16 sulfur atoms at 16 to 31, pushing one
// reactState entry per atom so both vectors stay indexed alike.
void CProg_Solids::Reset() {
  temperature = 10;
  speed = 0;
  flashFrames = 0;
  ClearAtoms();
  reactState.clear();
  reactState.reserve(2 * kBlockSize);
  reactDistance = 0.05;
  for (const int kind : {kMetalKind, kSulfurKind}) {
    const double x0 = kind == kMetalKind ? kMetalX0 : kSulfurX0;
    for (int i = 0; i < kBlockSize; ++i) {
      const int row = i / kRowLength;
      const int column = i % kRowLength;
      CAtom* a = AddAtom(kind);
      // Atom i of a block sits in row i / 4, column i % 4: for i 5 the metal atom goes to x 0.048
      // + 0.35 + 0.024 = 0.422, y 0.98 - 0.044 = 0.936.
      a->x = kDx * column + x0 + kRowShift * row;
      a->y = kFloor - kDy * row;
      reactState.push_back(kind == kMetalKind ? kMetalAtom : kSulfurAtom);
    }
  }
}

void CProg_Solids::PairSweep() {
  const double reach = kReactFactor * reactDistance;
  const double reactDistSq = reach * reach;
  const int n = AtomCount();
  for (int f = 0; f < n; ++f) {
    // Every pair touching atom f comes at this iteration or a later one, so resetting its
    // acceleration here, before the inner loop, loses no force on it.
    CAtom& af = *atoms[static_cast<std::size_t>(f)];
    // Centring grows with distance from x 0.5: at x 0.35 it adds 0.15 * 3e-8 = 4.5e-9.
    af.ax = (0.5 - af.x) * kCentring;
    af.ay = kGravity;
    for (int k = 0; k < f; ++k) {
      CAtom& ak = *atoms[static_cast<std::size_t>(k)];
      kinetics::CPairGeometry g = kinetics::Geometry(af, ak, kPairs);
      if (!kinetics::CutoffAndFloor(g.e, kPairs)) continue;
      const int sf = reactState[static_cast<std::size_t>(f)];
      const int sk = reactState[static_cast<std::size_t>(k)];
      const bool bothReacted = sf == kReacted && sk == kReacted;
      const bool anyReacted = sf == kReacted || sk == kReacted;
      double fx;
      double fy;
      // Unreacted atoms of one kind hold by the scaled Lennard-Jones, a cation and an anion
      // attract ionically, and every other pair, such as two ions of one kind, an atom with an
      // ion, or unreacted metal with unreacted sulfur, gets only the soft force.
      if (af.type == ak.type && !anyReacted) {
        // Here both states equal the shared kind, so g is 1.0 for metal pairs and 1.2 for sulfur
        // pairs.
        ScaledLennardJones(g.dx, g.dy, g.e, 1.0 + 0.2 * sf, fx, fy);
      } else if (af.type != ak.type && bothReacted) {
        IonicForce(g.dx, g.dy, g.e, fx, fy);
      } else {
        kinetics::SoftForce(g.dx, g.dy, g.e, kPairs.k, fx, fy);
      }
      kinetics::ApplyPairForce(af, ak, fx, fy);

      // Metal atoms hold the lower indices and k < f, so each metal and sulfur pair comes with the
      // metal at k: testing this one order finds them all. The force is applied before this test,
      // so a reacting pair still gets it.
      if (sk != kMetalAtom || ak.type != kMetalKind || sf != kSulfurAtom ||
          af.type != kSulfurKind) {
        continue;
      }
      const double ddx = ak.x - af.x;
      const double ddy = ak.y - af.y;
      // The distance comes from the raw positions, not from the scaled g.e used for the forces.
      if (!(ddx * ddx + ddy * ddy < reactDistSq)) continue;
      // Marking both at once keeps the counts of reacted metal and sulfur equal, as
      // CheckInvariants demands; metal atom k cannot react again with a later sulfur because its
      // state is no longer kMetalAtom.
      reactState[static_cast<std::size_t>(f)] = kReacted;
      reactState[static_cast<std::size_t>(k)] = kReacted;
      reactions::FlashPair(*this, af, ak);
      // A sulfur atom reacts once: its remaining pairs wait for the next sub-step.
      break;
    }
  }
}

void CProg_Solids::Step() {
  // One sub-step per unit of speed: at the reset speed 0 nothing moves.
  for (int s = 0; s < speed; ++s) {
    PairSweep();
    kinetics::MoveAll(atoms);
    if (s % kSlowEvery == 0) kinetics::RootThermostat(atoms, temperature, kKappa);
  }
}

void CProg_Solids::Draw(CDC& dc, const RECT& square) {
  CDcSelectionGuard restore(dc);
  DrawBackground(dc, square);
  dc.SelectObject(&metalBrush);
  // The flash leaves the null pen selected: on flash frames no line or outline shows.
  DrawFlash(dc, square);

  const int n = AtomCount();
  for (int i = 0; i < n; ++i) {
    const CAtom& a = *atoms[static_cast<std::size_t>(i)];
    for (int j = 0; j < i; ++j) {
      // Lines join only atoms of one state, so unreacted metal links to metal, sulfur to sulfur,
      // and any two reacted atoms, cation or anion, to each other.
      if (reactState[static_cast<std::size_t>(i)] != reactState[static_cast<std::size_t>(j)]) {
        continue;
      }
      const CAtom& b = *atoms[static_cast<std::size_t>(j)];
      const double dx = a.x - b.x;
      const double dy = a.y - b.y;
      if (dx * dx + dy * dy < kLineDistSq) DrawBond(dc, square, a, b);
    }
  }

  // The drawn radius is width / 50 and the charge sign a third of it: a 500-pixel square gives q
  // 10 and u 3; PrepareImages builds the images one pixel larger.
  const int q = square.Width() / 50;
  const int u = q / 3;
  for (int i = 0; i < n; ++i) {
    const CAtom& a = *atoms[static_cast<std::size_t>(i)];
    const bool metal = a.type == kMetalKind;
    const bool reacted = reactState[static_cast<std::size_t>(i)] == kReacted;
    const CRender& image =
        metal ? (reacted ? metalCationImage : metalImage) : (reacted ? sulfideImage : sulfurImage);
    const CScenePoint p = ScenePoint(square, a);
    DrawParticle(dc, spheres3d, image, metal ? &metalBrush : &yellowBrush, p, q);
    // Only the flat drawing adds a charge sign to a reacted atom.
    if (!spheres3d && reacted) DrawChargeSign(dc, p, u, metal);
  }

  DrawMarkers(dc, square);
}

void CProg_Solids::PrepareImages(CDC& dc, const RECT& square) {
  const int r = square.Width() / 50 + 1;
  sulfurImage.Build(dc, r, kSulfurColour, reverseContrast);
  metalImage.Build(dc, r, kMetalColour, reverseContrast);
  sulfideImage.BuildMinus(dc, r, kSulfurColour, reverseContrast);
  metalCationImage.BuildPlus(dc, r, kMetalColour, reverseContrast);
}

std::string CProg_Solids::GetParticleInfo() const {
  const int i = reactions::IndexOf(atoms, keyAtom);
  // A keyAtom not among the atoms (IndexOf below zero) falls back to the base text.
  if (i < 0) return CProgram::GetParticleInfo();
  const bool reacted = reactState[static_cast<std::size_t>(i)] == kReacted;
  if (keyAtom->type == kMetalKind) {
    return reacted ? N_("METAL CATION") "\n" N_("metal sulfide product")
                   : N_("METAL ATOM") "\n" N_("metallic solid reactant");
  }
  return reacted ? N_("SULFIDE ANION") "\n" N_("metal sulfide product")
                 : N_("SULFUR ATOM") "\n" N_("molecular solid reactant");
}

std::string CProg_Solids::CheckInvariants() const {
  if (reactState.size() != atoms.size()) return "reaction states and atoms differ in size";
  int metalReacted = 0;
  int sulfurReacted = 0;
  for (std::size_t i = 0; i < atoms.size(); ++i) {
    const int kind = atoms[i]->type;
    const int state = reactState[i];
    // Reacted atoms are tallied by kind; an unreacted one must hold the state equal to its kind,
    // since kMetalAtom and kSulfurAtom equal kMetalKind and kSulfurKind.
    if (state == kReacted) {
      (kind == kMetalKind ? metalReacted : sulfurReacted) += 1;
    } else if (state != kind) {
      return "a reaction state that does not fit its kind";
    }
  }
  // Every reaction turns one metal atom and one sulfur atom.
  if (metalReacted != sulfurReacted) return "reacted metal and sulfur differ in number";
  return {};
}

std::string CProg_Solids::CheckPlausibility(int judgedTemperature) const {
  std::string broken = plausible::AllInsideBox("atom", atoms);
  if (!broken.empty()) return broken;
  return plausible::SpeedsNearRms("atom", atoms, kKappa, judgedTemperature);
}

void CProg_Solids::CollectSeries(CSeriesSink& sink) const {
  // Unreacted atoms of each block, and the metal sulfide made: each reaction makes one metal
  // cation and one sulfide anion, so the cations count it.
  int metal = 0;
  int sulfur = 0;
  int cations = 0;
  // Bounded by the shorter vector so a size mismatch cannot read past either.
  const std::size_t n = std::min(atoms.size(), reactState.size());
  for (std::size_t i = 0; i < n; ++i) {
    const int state = reactState[i];
    if (state == kMetalAtom) {
      ++metal;
    } else if (state == kSulfurAtom) {
      ++sulfur;
    } else if (atoms[i]->type == kMetalKind) {
      ++cations;
    }
  }
  sink.Add(N_("metal"), kMetalColour, metal);
  sink.Add(N_("sulfur"), kSulfurColour, sulfur);
  sink.Add(N_("metal sulfide"), series::CompoundColour(kMetalColour, kSulfurColour), cations);
}
