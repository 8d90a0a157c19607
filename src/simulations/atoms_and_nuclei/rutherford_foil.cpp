// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/atoms_and_nuclei/rutherford_foil.h"

#include <climits>
#include <cmath>

#include "framework/kinetics.h"
#include "framework/plausibility.h"
#include "simulations/draw_helpers.h"
#include "simulations/panel_helpers.h"

namespace {

constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kYellow = 0x00FFFF;
constexpr COLORREF kGreen = 0x00FF00;
constexpr COLORREF kElectronColour = 0x00FFFF;         // yellow
constexpr COLORREF kElectronColourReverse = 0xFF0000;  // blue

// 1/0.09^2 and 1/0.012^2: the interaction scale of a hard sphere and of a nucleus.
constexpr double kSolidScale = 123.4567901234568;
constexpr double kPlanetaryScale = 6944.444444444444;
constexpr double kPush = 0.000025;
// The push has no floor of its own and grows without bound towards an atom's centre (and has
// no direction on it). The scaled squared distance is held at least at this floor, half the
// interaction length, so the push stays finite and fades to nothing at the centre itself. A
// fired alpha particle never comes this close: its energy turns it back at about 0.75 of the
// interaction length, even head-on.
constexpr double kScaledDistSqFloor = 0.25;

// The damped spring that holds a foil atom at home.
constexpr double kAtomDamping = 0.999;
constexpr double kAtomSpring = 0.00025;

constexpr double kAlphaSpeedSq = 1e-8;
// A deflection turns an alpha particle; it may take energy from a recoiling atom, but never
// comes out several times as fast as it was fired.
constexpr double kAlphaSpeedLimitSq = 4 * kAlphaSpeedSq;
// A foil atom recoils a little and springs back; it never leaves the foil.
constexpr double kAtomDrift = 0.05;
constexpr int kAlphaSpares = 64;

void PlaceElectron(CAtom& e, double clock) {
  const double a = e.ax * clock;
  e.x = e.vx + e.ay * std::sin(a);
  e.y = e.vy + e.ay * std::cos(a);
}

}  // namespace

CProg_Foil::CProg_Foil() {
  speed = 25;
  alphas.ReserveSpare(kAlphaSpares);
}

void CProg_Foil::Reset() {
  temperature = 50;
  intensity = 0;
  alphas.Clear();
  ClearAtoms();
  electrons.Clear();
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 6; ++j) {
      CAtom* a = AddAtom(0);
      a->x = a->ax = 0.4 + 0.25 * i + 0.125 * (j % 2);
      a->y = a->ay = 0.08 + 0.16 * j;
      a->vx = 0.0;
      a->vy = 0.0;
      for (int k = 1; k <= kElectronsPerAtom; ++k) {
        CAtom& e = electrons.Add(0);
        const double scale = Rand() / 32767.0 + k;
        double rate = 0.005 / scale;
        if (Rand() > 16383) rate = -rate;
        e.ax = rate;
        e.ay = 0.03 * scale;
        e.vx = a->ax;
        e.vy = a->ay;
        PlaceElectron(e, 1000.0);
      }
    }
  }
}

void CProg_Foil::Step() {
  const double scale = model == 1 ? kPlanetaryScale : kSolidScale;
  for (int s = 0; s < speed; ++s) {
    for (auto& atom : atoms) {
      CAtom& a = *atom;
      a.x += a.vx;
      a.y += a.vy;
      a.vx = kAtomDamping * a.vx - kAtomSpring * (a.x - a.ax);
      a.vy = kAtomDamping * a.vy - kAtomSpring * (a.y - a.ay);
      for (int n = 0; n < alphas.Count(); ++n) {
        CAtom& alpha = alphas[n];
        // The soft repulsion without a cutoff, acting on the velocities.
        const double dx = alpha.x - a.x;
        const double dy = alpha.y - a.y;
        double h = (dx * dx + dy * dy) * scale;
        if (h < kScaledDistSqFloor) h = kScaledDistSqFloor;
        double fx, fy;
        kinetics::SoftForce(dx, dy, h, kPush, fx, fy);
        a.vx += fx;
        a.vy += fy;
        alpha.vx -= fx;
        alpha.vy -= fy;
      }
    }

    // Counting stops short of overflowing; by then any intensity fires at once.
    if (emitCounter < INT_MAX) ++emitCounter;
    if (intensity != 0 && emitCounter > 5000 / intensity) {
      CAtom& alpha = alphas.Add(0);
      const double b = Rand() / 32767.0 - 0.5;
      alpha.x = 0.0;
      alpha.y = 0.475 + 0.1 * b;
      alpha.vy = 0.00004 * b;
      alpha.vx = std::sqrt(kAlphaSpeedSq - alpha.vy * alpha.vy);
      emitCounter = 0;
    }

    electronClock += 1.0;
    for (int n = 0; n < electrons.Count(); ++n) PlaceElectron(electrons[n], electronClock);

    alphas.MoveAndDropLeavers();
  }
}

void CProg_Foil::Draw(CDC& dc, const RECT& square) {
  const int w = square.Width();
  CDcSelectionGuard restore(dc);
  DrawBackground(dc, square);
  dc.SelectObject(&redBrush);

  const bool planetary = model == 1;
  const CRender& atomImage = planetary ? nucleusImage : sphereImage;
  const int atomRadius = planetary ? w / 100 - 1 : w / 10 - 1;
  for (const auto& a : atoms) {
    DrawParticle(dc, spheres3d, atomImage, nullptr, ScenePoint(square, *a), atomRadius);
  }

  const CRender& alphaImage = alphaBlink ? alphaImageA : alphaImageB;
  const CBrush* alphaBrush = alphaBlink ? &yellowBrush : &greenBrush;
  for (int n = 0; n < alphas.Count(); ++n) {
    DrawParticle(dc, spheres3d, alphaImage, alphaBrush, ScenePoint(square, alphas[n]), w / 200 - 1);
  }
  alphaBlink = !alphaBlink;

  if (planetary) {
    const COLORREF c = reverseContrast ? kElectronColourReverse : kElectronColour;
    for (int n = 0; n < electrons.Count(); ++n) {
      const CScenePoint p = ScenePoint(square, electrons[n]);
      dc.SetPixelV(p.x, p.y, c);
      dc.SetPixelV(p.x + 1, p.y, c);
      dc.SetPixelV(p.x, p.y + 1, c);
      dc.SetPixelV(p.x + 1, p.y + 1, c);
    }
  }
  DrawMarkers(dc, square);
}

void CProg_Foil::PrepareImages(CDC& dc, const RECT& square) {
  const int w = square.Width();
  sphereImage.Build(dc, w / 10, kRed, reverseContrast);
  alphaImageA.BuildPlus(dc, w / 200, kYellow, reverseContrast);
  alphaImageB.Build(dc, w / 200, kGreen, reverseContrast);
  nucleusImage.BuildPlus(dc, w / 100, kRed, reverseContrast);
}

void CProg_Foil::SyncControls() {
  IPanels* panels = Host().panels;
  if (!panels) return;
  panels->SetCheck(kPanel, kModelSolid, model == 0);
  panels->SetCheck(kPanel, kModelPlanetary, model == 1);
  int checked = -1;
  for (std::size_t i = 0; i < kIntensities.size(); ++i) {
    if (kIntensities[i] == intensity) checked = static_cast<int>(i);
  }
  SetRadioGroup(*panels, kPanel, kIntensityButtons, checked);
}

bool CProg_Foil::OnPanelCommand(int controlId) {
  if (controlId == kModelSolid || controlId == kModelPlanetary) {
    model = controlId == kModelSolid ? 0 : 1;
    Reset();
    SyncControls();
    return true;
  }
  const int index = IndexOfControl(kIntensityButtons, controlId);
  if (index < 0) return false;
  intensity = static_cast<std::uint8_t>(kIntensities[static_cast<std::size_t>(index)]);
  return true;
}

std::string CProg_Foil::GetParticleInfo() const {
  return model == 1 ? N_("ATOMIC NUCLEUS") "\n" N_("dense core of atom")
                    : N_("ATOM") "\n" N_("hard sphere");
}

std::string CProg_Foil::CheckInvariants() const {
  if (model > 1) return "model is neither Solid Sphere nor Planetary";
  if (intensity != 0 && intensity != 1 && intensity != 5 && intensity != 20) {
    return "intensity is not one of 0, 1, 5, 20";
  }
  if (AtomCount() != 0 && AtomCount() != kFoilAtoms) return "the foil does not have 12 atoms";
  if (electrons.Count() != kElectronsPerAtom * AtomCount()) {
    return "the foil atoms do not have four electrons each";
  }
  for (const auto& a : atoms) {
    if (!std::isfinite(a->x) || !std::isfinite(a->y)) return "a foil atom off the map";
  }
  for (int n = 0; n < electrons.Count(); ++n) {
    if (!std::isfinite(electrons[n].x) || !std::isfinite(electrons[n].y)) {
      return "a foil electron off the map";
    }
  }
  for (int n = 0; n < alphas.Count(); ++n) {
    const CAtom& alpha = alphas[n];
    if (!(alpha.x >= 0 && alpha.x <= 1 && alpha.y >= 0 && alpha.y <= 1)) {
      return "an alpha particle outside the box";
    }
  }
  return {};
}

std::string CProg_Foil::CheckPlausibility(int judgedTemperature) const {
  (void)judgedTemperature;  // nothing here has a thermostat
  for (int i = 0; i < AtomCount(); ++i) {
    const CAtom& a = *atoms[static_cast<std::size_t>(i)];
    std::string broken = plausible::NearPlace("foil atom", i, a, a.ax, a.ay, kAtomDrift);
    if (!broken.empty()) return broken;
  }
  for (int n = 0; n < alphas.Count(); ++n) {
    std::string broken = plausible::InsideBox("alpha particle", n, alphas[n], 0.0, 1.0, 0.0);
    if (broken.empty()) {
      broken = plausible::SpeedAtMost("alpha particle", n, alphas[n], kAlphaSpeedLimitSq);
    }
    if (!broken.empty()) return broken;
  }
  return {};
}

void CProg_Foil::CollectSeries(CSeriesSink& sink) const {
  // Alpha particles crossing the box, and those among them the foil has turned back
  // towards the source, drawn in the two colours they flash between.
  int turnedBack = 0;
  for (int n = 0; n < alphas.Count(); ++n) {
    if (alphas[n].vx < 0) ++turnedBack;
  }
  sink.Add(N_("alpha particles"), kGreen, alphas.Count());
  sink.Add(N_("turned back"), kYellow, turnedBack);
}
