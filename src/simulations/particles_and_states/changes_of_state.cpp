// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/particles_and_states/changes_of_state.h"

#include <algorithm>
#include <cmath>

#include "framework/kinetics.h"
#include "simulations/draw_helpers.h"
#include "simulations/kinetic_plausibility.h"
#include "simulations/panel_helpers.h"

namespace {

// Simulates a square crystal of identical atoms that Reset lays out as a triangular lattice and
// Step advances in sub-steps: pair forces with a gravity that weakens as the temperature rises, a
// move, the scene walls, and the container pieces when a box is chosen, then one velocity rescale
// per tick. Each container piece is a forbidden rectangle; ApplyContainer uses the atom's position
// from before the move to tell which side it entered from, turns its velocity back out that side
// and puts it back. Panel commands change the crystal size, box, gravity, colours and bond lines,
// and SyncControls writes that state back to the panel.
constexpr kinetics::CPairRule kPairs = kinetics::CPairRule::Soft(0.05, 0.15);
constexpr double kKappa = 3e-10;
constexpr int kSettlingSubSteps = 500;
// Plausible: no atom deeper than this in a container's wall.
constexpr double kWallDepth = 0.01;

// The crystal: a triangular lattice whose rows stack upwards from the base height, each row
// shifted right by half a spacing.
constexpr double kLatticeX0 = 0.35;
constexpr double kLatticeDx = 0.048;
constexpr double kLatticeRowShift = 0.024;
constexpr double kLatticeDy = 0.044;
constexpr double kBaseOnFloor = 0.98;
constexpr double kBaseFloating = 0.65;

constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kGreen = 0x00FF00;
constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kBoxGrey = 0x808080;

// A forbidden rectangle for atom centres, open on every side: lo < x < hi, top < y < bottom.
struct CWallPiece {
  double lo;
  double hi;
  double top;
  double bottom;
  bool Holds(double x, double y) const { return lo < x && x < hi && top < y && y < bottom; }
};

// A piece with this edge never ends on that side within the scene, so the walls reach below the
// floor and the sealed lid spans every x.
constexpr double kNoEdge = 1e300;
constexpr CWallPiece kLeftWall = {0.22, 0.32, 0.6, kNoEdge};
constexpr CWallPiece kRightWall = {0.68, 0.78, 0.6, kNoEdge};
// Holds any position with y < 0.7 across the whole width, so with the sealed box no atom, inside
// the box or out, rises above the lid's underside.
constexpr CWallPiece kSealedLid = {-kNoEdge, kNoEdge, -kNoEdge, 0.7};
// The two open-box lid pieces leave a gap between x 0.49 and 0.51 for atoms to pass through.
constexpr CWallPiece kLeftLid = {0.29, 0.49, 0.6, 0.7};
constexpr CWallPiece kRightLid = {0.51, 0.71, 0.6, 0.7};

// The atoms inside the open box, thermostatted apart from those outside.
bool InsideOpenBox(const CAtom& a) {
  return 0.3 < a.x && a.x < 0.7 && a.y > 0.65;
}

// An atom that moved into a piece is put back where it was. One that was inside already
// (a crystal built across the lid with gravity off) is let move on, or it would be held
// in the same place for ever; it soon leaves the piece.
void Restore(CAtom& a, const CWallPiece& piece, double xo, double yo) {
  if (piece.Holds(xo, yo)) return;
  a.x = xo;
  a.y = yo;
}

}  // namespace

void CProg_States::Reset() {
  CWaitCursor wait(Host().waitCursor);
  if (boxType != BoxNone) crystalSize = kBoxCrystal;
  ClearAtoms();

  const int n = crystalSize;
  // Rows stack upwards from y0. With n = 6 and gravity on, the top row sits at 0.98 - 5 * 0.044 =
  // 0.76, and its last atom at x = 5 * 0.048 + 0.35 + 5 * 0.024 = 0.71.
  const double y0 = gravity != 0.0 ? kBaseOnFloor : kBaseFloating;
  for (int i = 0; i < n * n; ++i) {
    const int column = i % n;
    const int row = i / n;
    CAtom* a = AddAtom(0);
    a->x = column * kLatticeDx + kLatticeX0 + row * kLatticeRowShift;
    a->y = y0 - row * kLatticeDy;
  }

  temperature = 1;
  // Each Step runs `speed` sub-steps, so 500 / speed Steps give about 500 sub-steps (speed 3: 166
  // Steps, 498 sub-steps); speed 0 skips settling and the division.
  if (speed != 0) {
    for (int k = 0; k < kSettlingSubSteps / speed; ++k) Step();
  }
}

void CProg_States::Step() {
  // Gravity is strongest when cold and gone from temperature 55 up.
  const double g = std::max(0.0, (55 - temperature) / 120.0) * 10 * gravity;
  for (int s = 0; s < speed; ++s) {
    kinetics::LennardJonesAll(atoms, kPairs, 0.0, g);
    for (auto& atom : atoms) {
      CAtom& a = *atom;
      // The position before the move is what lets ApplyContainer tell the side of entry and
      // restore the atom.
      const double xo = a.x;
      const double yo = a.y;
      kinetics::Move(a);
      kinetics::Walls(a);
      if (boxType != BoxNone) ApplyContainer(a, xo, yo);
    }
  }
  RescaleVelocities();
}

void CProg_States::ApplyContainer(CAtom& a, double xo, double yo) const {
  // A wall's bottom never ends, so an atom can enter only from the left, right or top; each
  // matching side turns the velocity back out before the position is restored.
  for (const CWallPiece* wall : {&kLeftWall, &kRightWall}) {
    if (!wall->Holds(a.x, a.y)) continue;
    if (xo <= wall->lo) a.vx = -std::fabs(a.vx);
    if (xo >= wall->hi) a.vx = std::fabs(a.vx);
    if (yo <= wall->top) a.vy = -std::fabs(a.vy);
    Restore(a, *wall, xo, yo);
  }
  if (boxType == BoxSealed && kSealedLid.Holds(a.x, a.y)) {
    // A positive vy points down, away from the lid.
    a.vy = std::fabs(a.vy);
    Restore(a, kSealedLid, xo, yo);
  }
  if (boxType == BoxOpen) {
    // Atoms leave the open box only through the gap between the two lid pieces.
    if (kLeftLid.Holds(a.x, a.y)) {
      if (xo >= kLeftLid.hi) a.vx = std::fabs(a.vx);
      if (yo <= kLeftLid.top) a.vy = -std::fabs(a.vy);
      if (yo >= kLeftLid.bottom) a.vy = std::fabs(a.vy);
      Restore(a, kLeftLid, xo, yo);
    }
    if (kRightLid.Holds(a.x, a.y)) {
      if (xo <= kRightLid.lo) a.vx = -std::fabs(a.vx);
      if (yo <= kRightLid.top) a.vy = -std::fabs(a.vy);
      if (yo >= kRightLid.bottom) a.vy = std::fabs(a.vy);
      Restore(a, kRightLid, xo, yo);
    }
  }
}

void CProg_States::RescaleVelocities() {
  // Without an open box every atom shares one thermostat.
  if (boxType != BoxOpen) {
    kinetics::RootThermostat(atoms, temperature, kKappa);
    return;
  }
  // The open box lets the atoms inside keep their own temperature apart from those that
  // have escaped.
  kinetics::RootThermostatIf(atoms, temperature, kKappa,
                             [](int, const CAtom& a) { return InsideOpenBox(a); });
  kinetics::RootThermostatIf(atoms, temperature, kKappa,
                             [](int, const CAtom& a) { return !InsideOpenBox(a); });
}

void CProg_States::Draw(CDC& dc, const RECT& square) {
  const int w = square.Width();
  const int h = square.Height();
  CDcSelectionGuard restore(dc);
  DrawBackground(dc, square);
  dc.SelectObject(&greenBrush);

  if (boxType != BoxNone) {
    const auto fill = [&](double left, double top, double width, double height) {
      dc.FillSolidRect(ScenePixel(left, w), ScenePixel(top, h), ScenePixel(width, w),
                       ScenePixel(height, h), kBoxGrey);
    };
    // The drawn walls (0.24 to 0.30, from 0.62) lie 0.02 inside the forbidden pieces, one flat
    // atom radius (w / 50), so atom centres stop where their discs touch the grey; the height
    // reaches past the scene's bottom.
    fill(0.24, 0.62, 0.06, 0.42);
    fill(0.7, 0.62, 0.06, 0.42);
    if (boxType == BoxSealed) fill(0.3, 0.62, 0.44, 0.06);
    if (boxType == BoxOpen) {
      fill(0.3, 0.62, 0.17, 0.06);
      fill(0.53, 0.62, 0.17, 0.06);
    }
  }

  // Each pair is tested once (j < i). The squared limit 0.004 is a distance of about 0.063, above
  // both lattice neighbour distances (0.048 along a row, about 0.050 between rows), so a fresh
  // crystal shows all its bonds.
  if (drawBonds) {
    const int n = AtomCount();
    for (int i = 0; i < n; ++i) {
      const CAtom& ai = *atoms[static_cast<std::size_t>(i)];
      for (int j = 0; j < i; ++j) {
        const CAtom& aj = *atoms[static_cast<std::size_t>(j)];
        const double dx = ai.x - aj.x;
        const double dy = ai.y - aj.y;
        if (dx * dx + dy * dy < kBondDistSq) {
          const CScenePoint pi = ScenePoint(square, ai);
          const CScenePoint pj = ScenePoint(square, aj);
          dc.MoveTo(pi.x, pi.y);
          dc.LineTo(pj.x, pj.y);
        }
      }
    }
  }

  const int flatRadius = w / 50;
  for (std::size_t i = 0; i < atoms.size(); ++i) {
    // Colour follows index parity. With an even crystal size each column keeps one colour; with an
    // odd size the start of each row flips colour, giving a checkerboard.
    const bool even = i % 2 == 0;
    const CRender& image = twoColours ? (even ? blueImage : redImage) : greenImage;
    const CBrush* brush = twoColours ? (even ? &blueBrush : &redBrush) : nullptr;
    DrawParticle(dc, spheres3d, image, brush, ScenePoint(square, *atoms[i]), flatRadius);
  }
  DrawMarkers(dc, square);
}

void CProg_States::PrepareImages(CDC& dc, const RECT& square) {
  // The images are one pixel wider in radius than the flat discs.
  const int r = square.Width() / 50 + 1;
  redImage.Build(dc, r, kRed, reverseContrast);
  greenImage.Build(dc, r, kGreen, reverseContrast);
  blueImage.Build(dc, r, kBlue, reverseContrast);
}

void CProg_States::SyncControls() {
  IPanels* panels = Host().panels;
  if (!panels) return;
  panels->SetCheck(kPanel, kDrawBondsCheck, drawBonds);
  panels->SetCheck(kPanel, kGravityCheck, gravity != 0.0);
  panels->SetCheck(kPanel, kTwoColoursCheck, twoColours);
  // boxType is used directly as the button index, and crystalSize - 2 as the crystal button index.
  SetRadioGroup(*panels, kPanel, kBoxButtons, boxType);
  SetRadioGroup(*panels, kPanel, kCrystalButtons, crystalSize - kMinCrystal);
}

void CProg_States::ChooseBox(int type) {
  const int previous = boxType;
  boxType = type;
  if (type != BoxNone) crystalSize = kBoxCrystal;
  SyncControls();
  // The box numbers run None 0, Beaker 1, Open 2, Sealed 3: Beaker to Sealed rebuilds the crystal,
  // while Sealed to Beaker keeps the atoms where they are.
  if (previous <= type) Reset();
  if (Host().requestRepaint) Host().requestRepaint();
}

bool CProg_States::OnPanelCommand(int controlId) {
  if (const int i = IndexOfControl(kCrystalButtons, controlId); i >= 0) {
    crystalSize = kMinCrystal + i;
    // A crystal size other than 5 cannot go with a box, so picking one clears the box.
    boxType = BoxNone;
    SyncControls();
    Reset();
    return true;
  }
  if (const int type = IndexOfControl(kBoxButtons, controlId); type >= 0) {
    ChooseBox(type);
    return true;
  }
  switch (controlId) {
    case kGravityCheck:
      // The toggles change state only; the next Step or Draw picks the change up, with no reset.
      gravity = gravity == 0.0 ? kGravityOn : 0.0;
      return true;
    case kTwoColoursCheck:
      twoColours = !twoColours;
      return true;
    case kDrawBondsCheck:
      drawBonds = !drawBonds;
      return true;
    default:
      return false;
  }
}

std::string CProg_States::GetParticleInfo() const {
  std::string text;
  if (twoColours) {
    const auto found = std::find_if(atoms.begin(), atoms.end(),
                                    [this](const auto& a) { return a.get() == keyAtom; });
    // The index parity matches Draw's colouring; when keyAtom is null or not found the index is
    // taken as 0, so the text says blue.
    const auto index = found == atoms.end() ? 0 : found - atoms.begin();
    text = index % 2 == 0 ? N_("BLUE ATOM") "\n" : N_("RED ATOM") "\n";
  } else {
    text = N_("GREEN ATOM") "\n";
  }
  // The boiling point grows with the crystal: size 6 reads as gas above 42, size 2 above 34.
  if (temperature > 2 * crystalSize + 30) {
    text += N_("gas state");
  } else if (temperature > 16) {
    text += N_("liquid state");
  } else {
    text += N_("solid state");
  }
  return text;
}

std::string CProg_States::CheckInvariants() const {
  if (crystalSize < kMinCrystal || crystalSize > kMinCrystal + 5) {
    return "crystal size outside 2..7";
  }
  if (boxType < BoxNone || boxType > BoxSealed) return "box type outside 0..3";
  if (boxType != BoxNone && crystalSize != kBoxCrystal) return "a box with a crystal not 5x5";
  // Atoms are only ever created by Reset, all at once; none before the first.
  if (!atoms.empty() && AtomCount() != crystalSize * crystalSize) {
    return "atom count is not the crystal size squared";
  }
  return {};
}

std::string CProg_States::CheckPlausibility(int judgedTemperature) const {
  for (std::size_t i = 0; i < atoms.size(); ++i) {
    const CAtom& a = *atoms[i];
    const int index = static_cast<int>(i);
    if (std::string broken = plausible::InsideBox("atom", index, a); !broken.empty()) {
      return broken;
    }
    if (boxType != BoxNone) {
      for (const CWallPiece* wall : {&kLeftWall, &kRightWall}) {
        // Shrinks the wall by 0.01 on its left, right and top (the bottom never ends), so an atom
        // grazing the surface is not reported; for the left wall the test region is 0.23 < x <
        // 0.31, y > 0.61.
        const CWallPiece deep = {wall->lo + kWallDepth, wall->hi - kWallDepth,
                                 wall->top + kWallDepth, wall->bottom};
        if (deep.Holds(a.x, a.y)) {
          return plausible::Name("atom", index, a) + " is inside the container's wall";
        }
      }
    }
  }
  return plausible::SpeedsNearRms("atom", atoms, kKappa, judgedTemperature);
}
