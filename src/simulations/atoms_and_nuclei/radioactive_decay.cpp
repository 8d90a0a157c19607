// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/atoms_and_nuclei/radioactive_decay.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "base/clock.h"
#include "framework/plausibility.h"
#include "simulations/draw_helpers.h"

namespace {

// Simulates decay in a block of 100 atoms. Reset lays the atoms on a grid. Each Step moves every
// atom on a damped spring toward its grid place and, while speed is nonzero, gives each undecayed
// atom a DecayProbability chance to decay, recoil and emit a radiation particle. Decays are
// gathered in pendingSounds and played as one burst at most every kSoundGapMs. Each count change
// is repainted through ShowDecayCounts, which records the painted counts in shownUndecayed and
// shownDecayed for CheckInvariants to compare.
constexpr COLORREF kYellow = 0x00FFFF;
constexpr COLORREF kGreen = 0x00FF00;
// COLORREF keeps red in the low byte and blue in the high byte, so 0xFF0000 is blue and 0x0000FF
// is red.
constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;

// The stiff damped spring that holds an atom at its lattice place.
constexpr double kDamping = 0.98;
// Step applies v = 0.98 v - 0.2 (x - place) each tick, so a recoil dies away within a few dozen
// ticks.
constexpr double kSpring = 0.2;
// This is also the recoil speed given to a decaying atom, and CheckPlausibility derives its speed
// limit from it.
constexpr double kRadiationSpeed = 0.005;
// A recoiling atom swings about a hundredth around its place; a quarter of the spacing is
// an atom that has left the block.
constexpr double kAtomDrift = 0.015;
// Decays closer together than this give one sound for the whole burst.
constexpr std::uint32_t kSoundGapMs = 120;

// The count picture's art: a red disc (undecayed) under the first count, an arrow, and a blue
// disc (decayed) under the second.
constexpr int kDiscY = 45;
constexpr int kDiscRadius = 14;
constexpr int kRedDiscX = 68;
constexpr int kBlueDiscX = 122;
constexpr int kArrowLeft = 87;
constexpr int kArrowRight = 103;
constexpr int kArrowHead = 5;

}  // namespace

CProg_Decay::CProg_Decay() {
  // Each atom decays at most once, so at most kAtomCount radiation particles can exist.
  emitted.ReserveSpare(kAtomCount);
}

void CProg_Decay::Reset() {
  temperature = 50;
  speed = 0;
  emitted.Clear();
  ClearAtoms();
  for (int j = 0; j < 10; ++j) {
    for (int k = 0; k < 10; ++k) {
      CAtom* a = AddAtom(0);
      // Odd rows are shifted by 0.03 to stagger the grid: j=9, k=1 gives x = 0.225 + 0.54 + 0.03 =
      // 0.795 and y = 0.325.
      a->x = a->ax = 0.225 + 0.06 * j + 0.03 * (k % 2);
      a->y = a->ay = 0.275 + 0.05 * k;
      a->vx = 0.0;
      a->vy = 0.0;
    }
  }
  decayed.fill(0);
  undecayedCount = kAtomCount;
  pendingSounds = 0;
  decayedCount = 0;
  // With stopAtHalf set, Step freezes the timer once undecayedCount reaches 50 or fewer.
  halfCount = kAtomCount / 2;
  lastSoundTick = GetTickCount();
  // A zero lastTick makes the next timed Step only record the clock, so time before the reset is
  // not counted.
  lastTick = 0;
  elapsedMs = 0;
  // The picture would otherwise show the counts of before the reset until the next repaint.
  ShowDecayCounts();
}

double CProg_Decay::DecayProbability() const {
  // The chance applies per atom per tick: at speed 100 a full block of 100 atoms expects 0.25
  // decays a tick.
  if (speed >= 100) return 0.0025;
  if (speed >= 25) return 0.0005;
  if (speed > 0) return 0.0001;
  return 0.0;
}

// One to four decays map to sounds 2, 5, 6 and 7, and any larger burst maps to 8. Step only calls
// this with at least one pending decay.
int CProg_Decay::BurstSound(int decays) {
  switch (decays) {
    case 1:
      return 2;
    case 2:
      return 5;
    case 3:
      return 6;
    case 4:
      return 7;
    default:
      return 8;
  }
}

void CProg_Decay::Step() {
  if (!(stopAtHalf && undecayedCount <= halfCount)) {
    const std::uint32_t now = GetTickCount();
    if (lastTick != 0 && speed != 0) {
      // Unsigned subtraction keeps the interval correct across a tick-count wrap. The sum is
      // widened and clamped at INT_MAX so elapsedMs never goes negative. lastTick is still updated
      // while speed is 0, so paused time is skipped.
      const long long total = static_cast<long long>(elapsedMs) + (now - lastTick);
      elapsedMs = total > INT_MAX ? INT_MAX : static_cast<int>(total);
    }
    lastTick = now;
  }

  const double p = DecayProbability();
  // The min keeps i within the fixed-size decayed array.
  const int n = std::min(AtomCount(), kAtomCount);
  for (int i = 0; i < n; ++i) {
    CAtom& a = *atoms[static_cast<std::size_t>(i)];
    a.x += a.vx;
    a.y += a.vy;
    a.vx = kDamping * a.vx - kSpring * (a.x - a.ax);
    a.vy = kDamping * a.vy - kSpring * (a.y - a.ay);
    // Atoms keep swinging while speed is 0. An atom that has decayed never decays again.
    if (speed == 0 || decayed[static_cast<std::size_t>(i)]) continue;
    if (!(Rand() / 32767.0 < p)) continue;

    // The direction is uniform from 0 to about 6.28 radians. The atom is pushed the opposite way
    // with the same speed.
    const double angle = 6.28 * Rand() / 32767;
    const double vx = kRadiationSpeed * std::cos(angle);
    const double vy = kRadiationSpeed * std::sin(angle);
    CAtom& ray = emitted.Add(0);
    ray.x = a.x;
    ray.y = a.y;
    ray.vx = vx;
    ray.vy = vy;
    a.vx = -vx;  // the recoil, which the spring then damps
    a.vy = -vy;
    decayed[static_cast<std::size_t>(i)] = 1;
    --undecayedCount;
    ++decayedCount;
    // Repainting on each decay keeps shownUndecayed and shownDecayed equal to the counts.
    ShowDecayCounts();
    ++pendingSounds;
  }

  const std::uint32_t now = GetTickCount();
  // Decays within 120 ms of the last sound wait. For example, three decays in that window later
  // give one BurstSound(3), which is 6.
  if (pendingSounds >= 1 && now - lastSoundTick > kSoundGapMs) {
    lastSoundTick = now;
    PlayEffect(BurstSound(pendingSounds));
    pendingSounds = 0;
  }

  emitted.MoveAndDropLeavers();
}

std::string CProg_Decay::FormatTimer(int ms) {
  char text[32];
  // 12345 ms gives "12.34": the hundredths are truncated, not rounded.
  std::snprintf(text, sizeof text, "%d.%02d", ms / 1000, (ms / 10) % 100);
  return text;
}

std::array<char, 4> CProg_Decay::FormatCount(int count) {
  std::array<char, 4> text{};
  // Four bytes hold three digits and the terminator, so 7 shows as "007". A larger number is cut
  // to its first three characters.
  std::snprintf(text.data(), text.size(), "%03d", count);
  return text;
}

void CProg_Decay::Draw(CDC& dc, const RECT& square) {
  const int w = square.Width();
  CDcSelectionGuard restore(dc);
  DrawBackground(dc, square);

  if (showTimer) {
    timerText = FormatTimer(elapsedMs);
    dc.SetBkMode(TRANSPARENT);
    const CFont* previousFont = dc.SelectObject(&timerFont);
    dc.SetTextColor(reverseContrast ? kBlack : kWhite);
    // The x position is taken back from the right edge by 11 units per character plus 8.
    dc.TextOut(w - dc.TextLength(11 * static_cast<int>(timerText.size()) + 8), dc.TextLength(6),
               timerText);
    dc.SelectObject(previousFont);
  }

  const int n = std::min(AtomCount(), kAtomCount);
  for (int i = 0; i < n; ++i) {
    // Decayed atoms are drawn with the blue stable image, and the rest with the red one.
    const bool stable = decayed[static_cast<std::size_t>(i)] != 0;
    DrawParticle(dc, spheres3d, stable ? stableAtomImage : unstableAtomImage,
                 stable ? &blueBrush : &redBrush,
                 ScenePoint(square, *atoms[static_cast<std::size_t>(i)]), w / 35);
  }

  const CRender& rayImage = decayBlink ? radiationImageA : radiationImageB;
  const CBrush* rayBrush = decayBlink ? &yellowBrush : &greenBrush;
  for (int r = 0; r < emitted.Count(); ++r) {
    DrawParticle(dc, spheres3d, rayImage, rayBrush, ScenePoint(square, emitted[r]), w / 100);
  }
  // The flash toggles once per Draw, so its rate follows repaints, not Steps.
  decayBlink = !decayBlink;
  DrawMarkers(dc, square);
}

void CProg_Decay::PrepareImages(CDC& dc, const RECT& square) {
  const int w = square.Width();
  radiationImageA.Build(dc, w / 80, kYellow, reverseContrast);
  radiationImageB.Build(dc, w / 80, kGreen, reverseContrast);
  // Atom images are built at w/35, the radius Draw passes for atoms.
  stableAtomImage.Build(dc, w / 35, kBlue, reverseContrast);
  unstableAtomImage.Build(dc, w / 35, kRed, reverseContrast);
}

void CProg_Decay::PaintCountPicture(CDC& dc) const {
  CDcSelectionGuard restore(dc);
  // The whole surface is filled black first, so no earlier picture shows through.
  dc.FillSolidRect(0, 0, dc.Width(), dc.Height(), kBlack);

  const CBrush red(kRed);
  const CBrush blue(kBlue);
  dc.SelectObject(CPen::Null());
  dc.SelectObject(&red);
  // GDI's Ellipse excludes its right and bottom bounds, so the +1 gives a disc 29 pixels across
  // centred on x = 68.
  dc.Ellipse(kRedDiscX - kDiscRadius, kDiscY - kDiscRadius, kRedDiscX + kDiscRadius + 1,
             kDiscY + kDiscRadius + 1);
  dc.SelectObject(&blue);
  dc.Ellipse(kBlueDiscX - kDiscRadius, kDiscY - kDiscRadius, kBlueDiscX + kDiscRadius + 1,
             kDiscY + kDiscRadius + 1);

  const CPen arrow(PS_SOLID, 2, kWhite);
  dc.SelectObject(&arrow);
  dc.MoveTo(kArrowLeft, kDiscY);
  dc.LineTo(kArrowRight, kDiscY);
  // These two strokes meet at x = 103 to form the arrowhead.
  dc.MoveTo(kArrowRight - kArrowHead, kDiscY - kArrowHead);
  dc.LineTo(kArrowRight, kDiscY);
  dc.LineTo(kArrowRight - kArrowHead - 1, kDiscY + kArrowHead + 1);

  const CFont* previousFont = dc.SelectObject(&timerFont);
  dc.SetTextColor(kWhite);
  dc.SetBkColor(kBlack);
  // An opaque black background makes each count cover the digits painted before it.
  dc.SetBkMode(OPAQUE);
  dc.TextOut(kUndecayedX, kCountsY, FormatCount(undecayedCount).data());
  dc.TextOut(kDecayedX, kCountsY, FormatCount(decayedCount).data());
  dc.SelectObject(previousFont);
}

void CProg_Decay::ShowDecayCounts() {
  // The shown counts are stored before the panel checks, so they still match when no panel exists.
  shownUndecayed = undecayedCount;
  shownDecayed = decayedCount;
  IPanels* panels = Host().panels;
  if (!panels) return;
  CDC* dc = panels->BeginPicture(kPanel, kCountPicture);
  if (!dc) return;
  PaintCountPicture(*dc);
  panels->EndPicture(kPanel, kCountPicture);
}

void CProg_Decay::SyncControls() {
  IPanels* panels = Host().panels;
  if (!panels) return;
  panels->SetCheck(kPanel, kShowTimerBox, showTimer);
  panels->SetCheck(kPanel, kStopAtHalfBox, stopAtHalf);
}

// Returns false for any control that is not one of this program's two check boxes.
bool CProg_Decay::OnPanelCommand(int controlId) {
  switch (controlId) {
    case kShowTimerBox:
      showTimer = !showTimer;
      return true;
    case kStopAtHalfBox:
      stopAtHalf = !stopAtHalf;
      return true;
    default:
      return false;
  }
}

// Returns the unstable caption when keyAtom is not one of the block's atoms.
std::string CProg_Decay::GetParticleInfo() const {
  const int n = std::min(AtomCount(), kAtomCount);
  for (int i = 0; i < n; ++i) {
    if (atoms[static_cast<std::size_t>(i)].get() == keyAtom) {
      if (decayed[static_cast<std::size_t>(i)]) return N_("STABLE ATOM") "\n" N_("decay product");
      break;
    }
  }
  return N_("UNSTABLE ATOM") "\n" N_("radioactive isotope");
}

std::string CProg_Decay::CheckInvariants() const {
  // Zero atoms is accepted, as before the first Reset.
  if (AtomCount() != 0 && AtomCount() != kAtomCount) return "the block does not have 100 atoms";
  if (undecayedCount + decayedCount != AtomCount()) {
    return "undecayed and decayed counts do not add up to the atoms";
  }
  int flagged = 0;
  for (std::uint8_t d : decayed) flagged += d ? 1 : 0;
  if (flagged != decayedCount) return "decayed count differs from the decayed atoms";
  if (shownUndecayed != undecayedCount || shownDecayed != decayedCount) {
    return "the counter picture shows other counts than the atoms";
  }
  // There can be fewer particles than decays, because particles leave the box.
  if (emitted.Count() > decayedCount) return "more radiation particles than decays";
  for (int r = 0; r < emitted.Count(); ++r) {
    if (!std::isfinite(emitted[r].x) || !std::isfinite(emitted[r].y)) {
      return "radiation off the map";
    }
  }
  if (elapsedMs < 0) return "the timer ran backwards";
  for (const auto& a : atoms) {
    if (!std::isfinite(a->x) || !std::isfinite(a->y)) return "an atom off the map";
  }
  return {};
}

std::string CProg_Decay::CheckPlausibility(int judgedTemperature) const {
  (void)judgedTemperature;  // nothing here has a thermostat
  // Scaling the squared speed by 1.01 allows about 0.5% over the radiation speed. The recoil
  // starts at that speed, and the spring only damps it.
  const double limitSq = 1.01 * kRadiationSpeed * kRadiationSpeed;
  for (int i = 0; i < AtomCount(); ++i) {
    const CAtom& a = *atoms[static_cast<std::size_t>(i)];
    // Only the first failure is reported: the position check first, then the speed check.
    std::string broken = plausible::NearPlace("atom", i, a, a.ax, a.ay, kAtomDrift);
    if (broken.empty()) broken = plausible::SpeedAtMost("atom", i, a, limitSq);
    if (!broken.empty()) return broken;
  }
  for (int r = 0; r < emitted.Count(); ++r) {
    std::string broken = plausible::InsideBox("radiation particle", r, emitted[r], 0.0, 1.0, 0.0);
    if (broken.empty())
      broken = plausible::SpeedAtMost("radiation particle", r, emitted[r], limitSq);
    if (!broken.empty()) return broken;
  }
  return {};
}

// Both values are the live counts, not the painted ones.
void CProg_Decay::CollectSeries(CSeriesSink& sink) const {
  // The count picture's two discs: red undecayed atoms turn into blue decayed ones.
  sink.Add(N_("undecayed"), kRed, undecayedCount);
  sink.Add(N_("decayed"), kBlue, decayedCount);
}
