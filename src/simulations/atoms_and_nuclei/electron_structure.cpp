// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/atoms_and_nuclei/electron_structure.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/plausibility.h"
#include "simulations/draw_helpers.h"

namespace {

constexpr COLORREF kNucleusColour = 0x0000FF;   // red
constexpr COLORREF kElectronColour = 0x00FF00;  // green
constexpr COLORREF kNameColour = 0xFFFFFF;
constexpr COLORREF kNameColourReverse = 0x000000;
constexpr COLORREF kConfigurationColour = 0xC0C0C0;
constexpr COLORREF kConfigurationColourReverse = 0x808080;

constexpr double kPi = 3.14159;
// A twelfth of a half turn: the places of one shell's electrons are multiples of it.
constexpr double kU = kPi / 12;
// Offsets of the eight places of the 2nd to 4th shells: the first four sit singly near the
// compass points, the next four pair up beside them.
constexpr std::array<double, 8> kSlotOffset = {-kU,    11 * kU, 5 * kU, 17 * kU,
                                               1 * kU, 13 * kU, 7 * kU, 19 * kU};

// The damped pull towards the place: at most this much of the distance counts, and the
// velocity keeps this share per sub-step.
constexpr double kPullLimit = 0.02;
constexpr double kPullGain = 0.01;
constexpr double kDamping = 0.98;
// No electron a class follows moves faster than the damped pull's own end speed, 0.01 per
// sub-step: an electron coming in from far outside the box reaches about half of it (0.0047
// seen by the soak); one settled on its shell, 0.0024.
constexpr double kMaxElectronSpeed = kPullLimit * kPullGain / (1 - kDamping);
// A removed electron keeps its velocity and leaves along its orbit's tangent. One slower than
// kLeaveSpeed per sub-step would hang in the box for ages or for good (removed at rest just
// after a reset, or while stopped before it ever moved): it is pushed outwards to at least
// kEjectSpeed instead. A turning electron runs at angularStep * shellUnit, 0.0003 or more, on
// every shell, so it never needs the push.
constexpr double kLeaveSpeed = 0.0002;
constexpr double kEjectSpeed = 0.0005;

bool FastEnoughToLeave(const CAtom& e) {
  return e.vx * e.vx + e.vy * e.vy >= kLeaveSpeed * kLeaveSpeed;
}

// Adds the outward speed that the electron lacks to move away from the nucleus at kEjectSpeed.
void PushOutwards(CAtom& e) {
  double dx = e.x - 0.5;
  double dy = e.y - 0.5;
  const double r = std::sqrt(dx * dx + dy * dy);
  if (r > 1e-9) {
    dx /= r;
    dy /= r;
  } else {
    dx = 1.0;
    dy = 0.0;
  }
  const double outward = e.vx * dx + e.vy * dy;
  if (outward < kEjectSpeed) {
    e.vx += (kEjectSpeed - outward) * dx;
    e.vy += (kEjectSpeed - outward) * dy;
  }
}

const std::array<const char*, 21> kElementNames = {
    "",
    // TRANSLATORS: element names, shown at the top left of Electron Structure's scene as
    // "Sodium Atom" or "Sodium Ion (+1)", in the school's own words for the elements.
    N_("Hydrogen"), N_("Helium"), N_("Lithium"), N_("Beryllium"), N_("Boron"), N_("Carbon"),
    N_("Nitrogen"), N_("Oxygen"), N_("Fluorine"), N_("Neon"), N_("Sodium"), N_("Magnesium"),
    N_("Aluminium"), N_("Silicon"), N_("Phosphorus"), N_("Sulfur"), N_("Chlorine"), N_("Argon"),
    N_("Potassium"), N_("Calcium")};

}  // namespace

CProg_Atom::CProg_Atom() {
  UpdateShells();
}

const char* CProg_Atom::ElementName(int z) {
  if (z < 1 || z > kMaxZ) return "";
  return kElementNames[static_cast<std::size_t>(z)];
}

void CProg_Atom::UpdateShells() {
  const double root = std::sqrt(static_cast<double>(atomicNumber));
  shellUnit = 0.25 / root + 0.05;
  angularStep = root * 0.001;
}

void CProg_Atom::ShellSlot(int n, double& x, double& y) const {
  const double r = shellUnit;
  double radius = r;
  double angle = phase;
  int k = 0;
  if (n <= 1) {
    angle = phase;
  } else if (n == 2) {
    angle = phase + kPi;
  } else if (n <= 10) {
    k = n - 2;
    radius = 2 * r;
    angle = phase * 0.5;
  } else if (n <= 18) {
    k = n - 10;
    radius = 3 * r;
    angle = phase * 0.333333333333;
  } else {
    k = n - 18;
    radius = 4 * r;
    angle = phase * 0.25;
  }
  if (k > 0) {
    // The outer shell has eight places; positions further out only occur while ejected
    // electrons are still in the array, and reuse the places in turn.
    angle += kSlotOffset[static_cast<std::size_t>((k - 1) % 8)];
  }
  x = 0.5 + radius * std::cos(angle);
  y = 0.5 + radius * std::sin(angle);
}

void CProg_Atom::Reset() {
  phase = 0.0;
  temperature = 50;
  speed = 25;
  atomicNumber = 1;
  electronCount = 1;
  // The images may still be those of another atomic number; the next Draw rebuilds them.
  imagesStale = true;
  UpdateShells();
  showName = true;
  showConfiguration = true;
  showOrbitals = false;
  ClearAtoms();
  for (int n = 1; n <= electronCount; ++n) {
    CAtom* e = AddAtom(kBound);
    ShellSlot(n, e->x, e->y);
    e->vx = 0.0;
    e->vy = 0.0;
  }
}

void CProg_Atom::AddElectron() {
  if (electronCount >= kMaxElectrons) return;
  ++electronCount;
  double px, py;
  ShellSlot(electronCount, px, py);
  CAtom* e = AddAtom(kBound);
  e->x = 0.5 + 2 * (px - 0.5);
  e->y = 0.5 + 2 * (py - 0.5);
  e->vx = 0.0;
  e->vy = 0.0;
  SyncControls();
}

void CProg_Atom::RemoveElectron() {
  if (electronCount < 1) return;
  --electronCount;
  for (int i = AtomCount() - 1; i >= 0; --i) {
    CAtom& e = Atom(i);
    if (e.type == kBound) {
      e.type = kEjected;
      if (!FastEnoughToLeave(e)) PushOutwards(e);
      break;
    }
  }
  SyncControls();
}

void CProg_Atom::Step() {
  for (int s = 0; s < speed; ++s) {
    int i = 0;
    // Places go by the bound electrons alone: one that is leaving takes no place, so those
    // behind it keep theirs.
    int place = 0;
    while (i < AtomCount()) {
      CAtom& e = *atoms[static_cast<std::size_t>(i)];
      if (e.type == kEjected) {
        if (e.x < 0 || e.x > 1 || e.y < 0 || e.y > 1) {
          RemoveAtom(i);
          continue;  // the next electron has moved into position i
        }
        e.x += e.vx;
        e.y += e.vy;
      } else {
        double px, py;
        ShellSlot(++place, px, py);
        const double dx = px - e.x;
        const double dy = py - e.y;
        const double c = std::min(std::sqrt(dx * dx + dy * dy), kPullLimit);
        e.vx = kDamping * (e.vx + kPullGain * c * dx);
        e.vy = kDamping * (e.vy + kPullGain * c * dy);
        e.x += e.vx;
        e.y += e.vy;
      }
      ++i;
    }
    phase += angularStep;
  }
}

std::string CProg_Atom::Label() const {
  const std::string name = Tr(ElementName(atomicNumber));
  if (electronCount == atomicNumber) {
    // TRANSLATORS: {1} is an element's name: "Sodium Atom".
    return Fmt(Tr("{1} Atom"), {name});
  }
  // The charge keeps its sign and digits in every language.
  std::string charge(electronCount < atomicNumber ? "+" : "-");
  charge += std::to_string(std::abs(atomicNumber - electronCount));
  // TRANSLATORS: {1} is an element's name, {2} the ion's charge such as +1 or -2:
  // "Sodium Ion (+1)".
  return Fmt(Tr("{1} Ion ({2})"), {name, charge});
}

std::string CProg_Atom::Configuration() const {
  const int n = electronCount;
  char text[32];
  int length = std::snprintf(text, sizeof text, "%d", std::min(n, 2));
  // Shells 2 to 4 start after 2, 10 and 18 electrons and hold up to 8 each.
  for (const int before : {2, 10, 18}) {
    if (n > before) {
      length += std::snprintf(text + length, sizeof text - static_cast<std::size_t>(length), ",%d",
                              std::min(n - before, 8));
    }
  }
  return text;
}

int CProg_Atom::NucleusRadius(int w) const {
  return 1 + static_cast<int>(std::sqrt(static_cast<double>(atomicNumber)) * w / 100);
}

void CProg_Atom::PrepareImages(CDC& dc, const RECT& square) {
  const int w = square.Width();
  nucleusImage.Build(dc, NucleusRadius(w), kNucleusColour, reverseContrast);
  electronImage.Build(dc, w / 100 + 1, kElectronColour, reverseContrast);
}

void CProg_Atom::Draw(CDC& dc, const RECT& square) {
  const int w = square.Width();
  const int h = square.Height();
  if (imagesStale) {
    // The images only depend on Z, the size and the contrast, and the other two rebuild them
    // themselves; so one rebuild per change of Z is enough.
    PrepareImages(dc, square);
    imagesStale = false;
  }
  CDcSelectionGuard restore(dc);
  DrawBackground(dc, square);

  const CFont* previousFont = dc.SelectObject(&labelFont);
  if (showName) {
    dc.SetTextColor(reverseContrast ? kNameColourReverse : kNameColour);
    dc.TextOut(dc.TextLength(4), dc.TextLength(4), Label());
  }
  if (showConfiguration) {
    dc.SetTextColor(reverseContrast ? kConfigurationColourReverse : kConfigurationColour);
    dc.TextOut(dc.TextLength(4), dc.TextLength(4 + (showName ? 30 : 0)), Configuration());
  }
  dc.SelectObject(previousFont);

  const CScenePoint centre{static_cast<int>(w * 0.5), static_cast<int>(h * 0.5)};
  DrawParticle(dc, spheres3d, nucleusImage, &redBrush, centre, NucleusRadius(w));

  if (showOrbitals) {
    dc.SelectObject(CBrush::Null());
    const CPen* previousPen = dc.SelectObject(&orbitPen);
    for (int k = 1; k <= 4; ++k) {
      const int r = ScenePixel(k * shellUnit, w);
      dc.Ellipse(centre.x - r, centre.y - r, centre.x + r, centre.y + r);
    }
    dc.SelectObject(previousPen);
  }

  const int flatRadius = w / 100 + 1;
  for (const auto& e : atoms) {
    DrawParticle(dc, spheres3d, electronImage, &greenBrush, ScenePoint(square, *e), flatRadius);
  }
  DrawMarkers(dc, square);
}

void CProg_Atom::SyncControls() {
  IPanels* panels = Host().panels;
  if (!panels) return;
  panels->SetText(kPanel, kZText, std::to_string(atomicNumber));
  panels->SetText(kPanel, kElectronsText, std::to_string(electronCount));
  panels->SetCheck(kPanel, kShowNameBox, showName);
  panels->SetCheck(kPanel, kShowConfigurationBox, showConfiguration);
  panels->SetCheck(kPanel, kShowOrbitalsBox, showOrbitals);
}

bool CProg_Atom::OnPanelCommand(int controlId) {
  switch (controlId) {
    case kZUp:
      if (atomicNumber < kMaxZ) {
        ++atomicNumber;
        // The electron goes first, so it starts from the old shell size.
        AddElectron();
        UpdateShells();
        imagesStale = true;
        SyncControls();
      }
      return true;
    case kZDown:
      if (atomicNumber >= 2) {
        --atomicNumber;
        RemoveElectron();
        UpdateShells();
        imagesStale = true;
        SyncControls();
      }
      return true;
    case kElectronsUp:
      AddElectron();
      return true;
    case kElectronsDown:
      RemoveElectron();
      return true;
    case kShowNameBox:
      showName = !showName;
      return true;
    case kShowConfigurationBox:
      showConfiguration = !showConfiguration;
      return true;
    case kShowOrbitalsBox:
      showOrbitals = !showOrbitals;
      return true;
    default:
      return false;
  }
}

std::string CProg_Atom::GetParticleInfo() const {
  int position = 0;
  for (int i = 0; i < AtomCount(); ++i) {
    if (atoms[static_cast<std::size_t>(i)].get() == keyAtom) {
      position = i + 1;
      break;
    }
  }
  if (position >= 19) return N_("ELECTRON") "\n" N_("4th Orbit");
  if (position >= 11) return N_("ELECTRON") "\n" N_("3rd Orbit");
  if (position >= 3) return N_("ELECTRON") "\n" N_("2nd Orbit");
  return N_("ELECTRON") "\n" N_("1st Orbit");
}

std::string CProg_Atom::CheckInvariants() const {
  if (atomicNumber < 1 || atomicNumber > kMaxZ) return "atomic number outside 1..20";
  if (electronCount < 0 || electronCount > kMaxElectrons) {
    return "electron count outside 0..20";
  }
  int bound = 0;
  for (const auto& e : atoms) {
    if (e->type == kBound) {
      ++bound;
    } else if (e->type != kEjected) {
      return "an electron of unknown kind";
    }
    if (!std::isfinite(e->x) || !std::isfinite(e->y)) return "an electron off the map";
  }
  if (bound != electronCount) return "bound electrons differ from the electron count";
  return {};
}

std::string CProg_Atom::CheckPlausibility(int judgedTemperature) const {
  (void)judgedTemperature;  // the electrons have no thermostat
  for (int i = 0; i < AtomCount(); ++i) {
    const CAtom& e = *atoms[static_cast<std::size_t>(i)];
    std::string broken =
        plausible::SpeedAtMost("electron", i, e, kMaxElectronSpeed * kMaxElectronSpeed);
    if (!broken.empty()) return broken;
    if (e.type != kEjected) continue;
    // A removed electron flies straight on, so it leaves if it moves fast enough. Where it is
    // says little: a new electron comes in from twice its shell's radius, far outside the box
    // for a small atom, and one removed before it arrived leaves from there; the next step
    // takes it away.
    if (!FastEnoughToLeave(e)) {
      return plausible::Name("electron", i, e) + " was removed but does not leave";
    }
  }
  return {};
}

void CProg_Atom::CollectSeries(CSeriesSink& sink) const {
  // The two numbers of the panel: the nucleus's charge and the electrons the atom holds.
  sink.Add(N_("atomic number"), kNucleusColour, atomicNumber);
  sink.Add(N_("electrons"), kElectronColour, electronCount);
}
