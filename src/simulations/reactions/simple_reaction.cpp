// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/reactions/simple_reaction.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <vector>

#include "base/clock.h"
#include "framework/kinetics.h"
#include "framework/plausibility.h"
#include "simulations/draw_helpers.h"
#include "simulations/panel_helpers.h"
#include "simulations/reactions/reactions_common.h"

namespace {

constexpr kinetics::CPairRule kPairs = kinetics::CPairRule::Floored(0.042, 0.12, 0.02, 0.00002);
// A red-blue pair reacts closer than sigma * sqrt(1.5), about 0.0514.
constexpr double kReactionReach = 1.5;
constexpr double kKappa = 1e-8;
// The thermostat holds the sum of all squared speeds near temperature * kKappa; one molecule
// may hold a good part of it, but never many times the whole. The thermostat closes only a
// tenth of the gap a tick, so the push of a crowded layout takes a while to die down.
constexpr double kMostShare = 4.0;
// Hot on Fast, two molecules may meet almost at the floor of their push, which kicks one to
// many times the speed the thermostat allows the whole box; closing a tenth of the gap a tick,
// the thermostat takes many ticks to calm it. The push a molecule takes in one sub-step is
// held below that kick, and well above any meeting at the start temperature, which is untouched.
constexpr double kMaxPush = 0.0005;
// Share of the gap to the target energy that the thermostat closes per tick.
constexpr double kRelaxation = 0.1;
constexpr int kPlacementAttempts = 1000;
// No two molecules of an accepted layout are closer than this (squared).
constexpr double kLayoutSpacingSq = 0.007;

constexpr std::array<int, 4> kSolventByMix = {35, 30, 25, 20};
constexpr std::array<int, 4> kBlueByMix = {0, 5, 10, 15};
constexpr int kRedMolecules = 4;

constexpr COLORREF kGrey = 0x808080;
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kGreen = 0x00FF00;
constexpr COLORREF kYellow = 0x00FFFF;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;

// The count picture's art: a disc under each count, "+" between the reactants and between
// the products, an arrow in the middle.
constexpr int kDiscY = 44;
constexpr int kDiscRadius = 11;
constexpr int kCountHalfWidth = 12;  // two digits of the count font
constexpr int kPlusArm = 5;
constexpr int kArrowHead = 5;

// The random layout of one attempt: each group in its strip, rows evenly spaced.
void LayOut(kinetics::AtomList& atoms, std::size_t first, int n, double start, double width) {
  for (int j = 0; j < n; ++j) {
    CAtom& a = *atoms[first + static_cast<std::size_t>(j)];
    a.x = start + width * Rand() / 32767;
    a.y = (j + 0.5) / n;
    // The sum of two draws: a triangular spread within +-5e-5 per sub-step.
    const int vx1 = Rand();
    const int vx2 = Rand();
    a.vx = ((vx1 + vx2) / 32767.0 - 1) / 20000;
    const int vy1 = Rand();
    const int vy2 = Rand();
    a.vy = ((vy1 + vy2) / 32767.0 - 1) / 20000;
  }
}

// The smallest squared distance between two molecules of the layout.
double ClosestSq(const kinetics::AtomList& atoms) {
  double closest = 1e300;
  for (std::size_t i = 0; i < atoms.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      closest = std::min(closest, reactions::DistSq(*atoms[i], *atoms[j]));
    }
  }
  return closest;
}

void PaintPlus(CDC& dc, int x, int y) {
  dc.MoveTo(x - kPlusArm, y);
  dc.LineTo(x + kPlusArm + 1, y);
  dc.MoveTo(x, y - kPlusArm);
  dc.LineTo(x, y + kPlusArm + 1);
}

}  // namespace

CProg_Reaction::CProg_Reaction() {
  temperature = 50;
  speed = 0;
}

void CProg_Reaction::ResetWithMix(int m) {
  CWaitCursor wait(Host().waitCursor);
  ClearAtoms();
  if (m < 0 || m > 3) m = 0;
  solventCount = kSolventByMix[static_cast<std::size_t>(m)];
  blueCount = kBlueByMix[static_cast<std::size_t>(m)];
  redCount = kRedMolecules;
  mix = m;
  elapsedMs = 0;
  timerRunning = true;

  double redWidth = 0.4;
  double solventWidth = 0.2;
  double blueWidth = 0.4;
  if (solventMolecules) {
    const double n = solventCount + redCount + blueCount;
    redWidth = redCount / n;
    solventWidth = solventCount / n;
    blueWidth = blueCount / n;
  } else {
    solventCount = 0;
  }
  kindCount = {solventCount, redCount, blueCount, 0, 0};

  // The molecules are made once and laid out again on every attempt, which is the same as
  // making them anew each time without the churn.
  for (int i = 0; i < solventCount; ++i) AddAtom(Solvent);
  for (int i = 0; i < redCount; ++i) AddAtom(Red);
  for (int i = 0; i < blueCount; ++i) AddAtom(Blue);
  const std::size_t redFirst = static_cast<std::size_t>(solventCount);
  const std::size_t blueFirst = redFirst + static_cast<std::size_t>(redCount);
  // A crowded mix (solvent and a high concentration) may have no well-spaced layout at all;
  // then the roomiest one found is kept, not the last: molecules laid on top of each other
  // burst apart at many times the thermostat's speed.
  std::vector<CAtom> best;
  double bestClosest = -1.0;
  for (int attempt = 0; attempt < kPlacementAttempts; ++attempt) {
    LayOut(atoms, 0, solventCount, redWidth, solventWidth);
    LayOut(atoms, redFirst, redCount, 0.0, redWidth);
    LayOut(atoms, blueFirst, blueCount, redWidth + solventWidth, blueWidth);
    const double closest = ClosestSq(atoms);
    if (!(closest < kLayoutSpacingSq)) {
      bestClosest = -1.0;
      break;
    }
    if (closest > bestClosest) {
      bestClosest = closest;
      best.clear();
      for (const auto& a : atoms) best.push_back(*a);
    }
  }
  if (bestClosest >= 0.0) {
    for (std::size_t i = 0; i < atoms.size(); ++i) *atoms[i] = best[i];
  }

  lastTick = 0;
  elapsedMs = 0;
  speed = 0;
  // Other molecules, perhaps other kinds: the picture must not keep the old counts.
  ShowCounts();
}

void CProg_Reaction::TryReaction(CAtom& ai, CAtom& aj, double e) {
  if (!(e < kReactionReach)) return;
  if (!((ai.type == Red && aj.type == Blue) || (ai.type == Blue && aj.type == Red))) return;
  const double dvx = ai.vx - aj.vx;
  const double dvy = ai.vy - aj.vy;
  if (!(dvx * dvx + dvy * dvy > barrier)) return;

  --kindCount[static_cast<std::size_t>(ai.type)];
  --kindCount[static_cast<std::size_t>(aj.type)];
  if (kindCount[Red] == 0 || kindCount[Blue] == 0) timerRunning = false;
  ai.type += 2;
  aj.type += 2;
  ++kindCount[static_cast<std::size_t>(ai.type)];
  ++kindCount[static_cast<std::size_t>(aj.type)];
  ShowCounts();
  reactions::FlashPair(*this, ai, aj);
}

void CProg_Reaction::Step() {
  if (timerRunning) {
    const std::uint32_t now = GetTickCount();
    if (lastTick != 0 && speed != 0) {
      const long long total = static_cast<long long>(elapsedMs) + (now - lastTick);
      elapsedMs = total > INT_MAX ? INT_MAX : static_cast<int>(total);
    }
    lastTick = now;
  }

  for (int s = 0; s < speed; ++s) {
    kinetics::ForEachPair(atoms, [this](int, int, CAtom& ai, CAtom& aj) {
      kinetics::CPairGeometry g = kinetics::Geometry(ai, aj, kPairs);
      if (!kinetics::CutoffAndFloor(g.e, kPairs)) return;
      double fx, fy;
      kinetics::SoftForce(g.dx, g.dy, g.e, kPairs.k, fx, fy);
      kinetics::ApplyPairForce(ai, aj, fx, fy);
      TryReaction(ai, aj, g.e);
    });
    for (auto& a : atoms) kinetics::LimitAcceleration(*a, kMaxPush);
    kinetics::MoveAll(atoms);
  }

  // Relaxes the total squared speed by a tenth a tick towards its target, even when stopped.
  // A box at perfect rest has no direction to scale and is left alone.
  const double sum = kinetics::SpeedSqSum(atoms);
  if (sum > 0.0) {
    kinetics::ScaleVelocities(atoms, 1 + (temperature * kKappa / sum - 1) * kRelaxation);
    // The ratio is unlimited: a box cooled almost to rest and then set hot is scaled many times
    // over, and its fastest molecules race about for many ticks. None keeps more than a few
    // times the whole box's target to itself.
    for (auto& a : atoms) kinetics::LimitSpeed(*a, kMostShare * temperature * kKappa);
  }
}

std::string CProg_Reaction::FormatTimer(int ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%d.%02d", ms / 1000, (ms / 10) % 100);
  return text;
}

const CRender& CProg_Reaction::ImageOf(int kind) const {
  switch (kind) {
    case Red:
      return redImage;
    case Blue:
      return blueImage;
    case Green:
      return greenImage;
    case Yellow:
      return yellowImage;
    default:
      return greyImage;
  }
}

const CBrush* CProg_Reaction::BrushOf(int kind) const {
  switch (kind) {
    case Red:
      return &redBrush;
    case Blue:
      return &blueBrush;
    case Green:
      return &greenBrush;
    case Yellow:
      return &yellowBrush;
    default:
      return &greyBrush;
  }
}

void CProg_Reaction::Draw(CDC& dc, const RECT& square) {
  const int w = square.Width();
  CDcSelectionGuard restore(dc);
  DrawBackground(dc, square);
  DrawFlash(dc, square);

  if (kindCount[Blue] != 0 || kindCount[Yellow] != 0) {
    timerText = FormatTimer(elapsedMs);
    const CFont* previousFont = dc.SelectObject(&timerFont);
    dc.SetTextColor(reverseContrast ? kBlack : kWhite);
    // Its cells take the background colour: the scene's, or red under a flash.
    dc.SetBkMode(OPAQUE);
    dc.TextOut(w - dc.TextLength(11 * static_cast<int>(timerText.size()) + 8), dc.TextLength(6),
               timerText);
    dc.SelectObject(previousFont);
  }

  dc.SelectObject(reverseContrast ? &blackPen : &whitePen);
  const int flatRadius = w / 50;
  for (const auto& a : atoms) {
    DrawParticle(dc, spheres3d, ImageOf(a->type), BrushOf(a->type), ScenePoint(square, *a),
                 flatRadius);
  }
  DrawMarkers(dc, square);
}

void CProg_Reaction::PrepareImages(CDC& dc, const RECT& square) {
  const int r = square.Width() / 50 + 1;
  yellowImage.Build(dc, r, kYellow, reverseContrast);
  greenImage.Build(dc, r, kGreen, reverseContrast);
  redImage.Build(dc, r, kRed, reverseContrast);
  greyImage.Build(dc, r, kGrey, reverseContrast);
  blueImage.Build(dc, r, kBlue, reverseContrast);
}

void CProg_Reaction::PaintCountPicture(CDC& dc) const {
  CDcSelectionGuard restore(dc);
  dc.FillSolidRect(0, 0, dc.Width(), dc.Height(), kBlack);

  const CBrush discs[4] = {CBrush(kRed), CBrush(kBlue), CBrush(kGreen), CBrush(kYellow)};
  std::array<int, 4> centre{};
  dc.SelectObject(CPen::Null());
  for (std::size_t i = 0; i < 4; ++i) {
    centre[i] = kCountX[i] + kCountHalfWidth;
    dc.SelectObject(&discs[i]);
    dc.Ellipse(centre[i] - kDiscRadius, kDiscY - kDiscRadius, centre[i] + kDiscRadius + 1,
               kDiscY + kDiscRadius + 1);
  }
  const CPen line(PS_SOLID, 2, kWhite);
  dc.SelectObject(&line);
  PaintPlus(dc, (centre[0] + centre[1]) / 2, kDiscY);
  PaintPlus(dc, (centre[2] + centre[3]) / 2, kDiscY);
  const int arrowLeft = centre[1] + kDiscRadius + 4;
  const int arrowRight = centre[2] - kDiscRadius - 4;
  dc.MoveTo(arrowLeft, kDiscY);
  dc.LineTo(arrowRight, kDiscY);
  dc.MoveTo(arrowRight - kArrowHead, kDiscY - kArrowHead);
  dc.LineTo(arrowRight, kDiscY);
  dc.LineTo(arrowRight - kArrowHead - 1, kDiscY + kArrowHead + 1);

  const reactions::CCountText counts[4] = {{kCountX[0], kindCount[Red]},
                                           {kCountX[1], kindCount[Blue]},
                                           {kCountX[2], kindCount[Green]},
                                           {kCountX[3], kindCount[Yellow]}};
  reactions::PaintCounts(dc, timerFont, kCountsY, counts, 4);
}

void CProg_Reaction::ShowCounts() {
  shownCount = kindCount;
  reactions::PaintPanelPicture(*this, kPanel, kCountPicture,
                               [this](CDC& dc) { PaintCountPicture(dc); });
}

void CProg_Reaction::SyncControls() {
  IPanels* panels = Host().panels;
  if (!panels) return;
  panels->SetCheck(kPanel, kSolventBox, solventMolecules);
  SetRadioGroup(*panels, kPanel, kConcButtons, mix);
  int checked = -1;
  for (std::size_t i = 0; i < kBarriers.size(); ++i) {
    if (barrier == kBarriers[i]) checked = static_cast<int>(i);
  }
  SetRadioGroup(*panels, kPanel, kBarrierButtons, checked);
}

bool CProg_Reaction::OnPanelCommand(int controlId) {
  const int conc = IndexOfControl(kConcButtons, controlId);
  if (conc >= 0) {
    ResetWithMix(conc);
    ShowCounts();
    return true;
  }
  const int level = IndexOfControl(kBarrierButtons, controlId);
  if (level >= 0) {
    barrier = kBarriers[static_cast<std::size_t>(level)];
    return true;
  }
  if (controlId == kSolventBox) {
    solventMolecules = !solventMolecules;
    Reset();
    return true;
  }
  return false;
}

std::string CProg_Reaction::GetParticleInfo() const {
  if (!keyAtom) return CProgram::GetParticleInfo();
  switch (keyAtom->type) {
    case Red:
      return N_("RED MOLECULE") "\n" N_("reactant");
    case Blue:
      return N_("BLUE MOLECULE") "\n" N_("reactant");
    case Green:
      return N_("GREEN MOLECULE") "\n" N_("product");
    case Yellow:
      return N_("YELLOW MOLECULE") "\n" N_("product");
    default:
      return N_("SOLVENT MOLECULE") "\n" N_("spectator");
  }
}

std::string CProg_Reaction::CheckInvariants() const {
  std::array<int, KindCount> counted{};
  for (const auto& a : atoms) {
    if (a->type < 0 || a->type >= KindCount) return "a molecule of an unknown kind";
    ++counted[static_cast<std::size_t>(a->type)];
    if (!std::isfinite(a->x) || !std::isfinite(a->y)) return "a molecule off the map";
  }
  if (counted != kindCount) return "kind counts differ from the molecules";
  if (shownCount != kindCount) return "the counter picture shows other counts than the molecules";
  if (kindCount[Green] != kindCount[Yellow]) return "products not made in pairs";
  if (elapsedMs < 0) return "the timer ran backwards";
  return {};
}

std::string CProg_Reaction::CheckPlausibility(int judgedTemperature) const {
  return reactions::GasInBox(atoms, kKappa, judgedTemperature);
}

void CProg_Reaction::CollectSeries(CSeriesSink& sink) const {
  // The count picture's four discs, reactants first; the solvent takes no part.
  sink.Add(N_("red"), kRed, kindCount[Red]);
  sink.Add(N_("blue"), kBlue, kindCount[Blue]);
  sink.Add(N_("green"), kGreen, kindCount[Green]);
  sink.Add(N_("yellow"), kYellow, kindCount[Yellow]);
}
