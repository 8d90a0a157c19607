// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "framework/program.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "framework/key_box.h"
#include "gfx/raster_dc.h"
#include "gfx/scaled_dc.h"

namespace {

// A host with no services, shared by every program that has not been given one.
CProgramHost& NullHost() {
  static CProgramHost host;
  return host;
}

constexpr COLORREF kGrey = 0x808080;
constexpr int kInsetSide = 80;
constexpr int kInsetTop = 5;
constexpr int kInsetPitch = 85;
constexpr int kMaxLabels = 8;

void CheckIndex(int index, std::size_t count, const char* what) {
  if (index < 0 || static_cast<std::size_t>(index) >= count) {
    throw std::out_of_range(std::string(what) + ": index " + std::to_string(index) +
                            " outside 0.." + std::to_string(static_cast<long long>(count) - 1));
  }
}

}  // namespace

CProgram::CProgram() : host_(&NullHost()) {}

CProgram::~CProgram() {
  ClearAtoms();
}

void CProgram::SetHost(CProgramHost* host) {
  host_ = host ? host : &NullHost();
}

void CProgram::SetIdentity(int id, std::string title) {
  id_ = id;
  title_ = std::move(title);
}

// --- Particles ----------------------------------------------------------------------------------

void CProgram::RemoveAtom(int index) {
  CheckIndex(index, atoms.size(), "RemoveAtom");
  CAtom* atom = atoms[static_cast<std::size_t>(index)].get();
  if (keyAtom == atom) keyAtom = nullptr;
  auto it = std::find(labelled.begin(), labelled.end(), atom);
  if (it != labelled.end()) labelled.erase(it);
  atoms.erase(atoms.begin() + index);
}

void CProgram::ClearAtoms() {
  ++starts_;
  keyAtom = nullptr;
  labelled.clear();
  for (auto& a : atoms) a.reset();  // in array order
  atoms.clear();
}

CAtom* CProgram::AddAtom(int type) {
  atoms.push_back(std::make_unique<CAtom>(type));
  return atoms.back().get();
}

CAtom& CProgram::Atom(int index) {
  CheckIndex(index, atoms.size(), "Atom");
  return *atoms[static_cast<std::size_t>(index)];
}

const CAtom& CProgram::Atom(int index) const {
  CheckIndex(index, atoms.size(), "Atom");
  return *atoms[static_cast<std::size_t>(index)];
}

// --- Picking ------------------------------------------------------------------------------------

void CProgram::Pick(double x, double y) {
  if (pickMode == PickNone) return;
  // Only particles closer than 0.1 qualify; a tie keeps the earlier one.
  double best = 0.1;
  CAtom* found = nullptr;
  for (auto& a : atoms) {
    const double d = std::sqrt((a->x - x) * (a->x - x) + (a->y - y) * (a->y - y));
    if (d < best) {
      best = d;
      found = a.get();
    }
  }
  if (pickMode == PickKey) {
    keyAtom = found;
  } else if (pickMode == PickLabel) {
    auto it = std::find(labelled.begin(), labelled.end(), found);
    if (found && it != labelled.end()) {
      labelled.erase(it);
    } else if (found && static_cast<int>(labelled.size()) < kMaxLabels) {
      labelled.push_back(found);
    }
  }
}

void CProgram::ToggleLabelMode() {
  pickMode = pickMode == PickLabel ? PickNone : PickLabel;
}

void CProgram::ToggleKeyMode() {
  pickMode = pickMode == PickKey ? PickNone : PickKey;
}

// --- Sound --------------------------------------------------------------------------------------

const char* CProgram::EffectName(int number) {
  static const char* const kNames[] = {"wave_pop",    "wave_elec",     "wave_zap",
                                       "wave_zip_up", "wave_zip_down", "wave_zap2",
                                       "wave_zap3",   "wave_zap4",     "wave_zap5"};
  constexpr int kCount = static_cast<int>(sizeof kNames / sizeof kNames[0]);
  return number >= 0 && number < kCount ? kNames[number] : nullptr;
}

void CProgram::PlayEffect(int number) {
  if (!soundOn) return;
  const char* name = EffectName(number);
  if (!name || !host_->sound) return;
  host_->sound->Play(name);
}

// --- Overlays -----------------------------------------------------------------------------------

const CPen* CProgram::DrawBackground(CDC& dc, const RECT& square) {
  const CPen* old = dc.SelectObject(reverseContrast ? &blackPen : &whitePen);
  dc.FillSolidRect(0, 0, square.Width(), square.Height(), reverseContrast ? 0xFFFFFF : 0x000000);
  return old;
}

void CProgram::DrawFlash(CDC& dc, const RECT& square, int radius) {
  if (flashFrames <= 0) return;
  dc.SetBkColor(0x0000FF);
  flashFrames -= 1;
  dc.SelectObject(&flashBrush);
  dc.SelectObject(CPen::Null());
  const int w = square.Width();
  // Both coordinates scale by the width: the flash is placed in a square scene.
  const int x = ScenePixel(flashX, w);
  const int y = ScenePixel(flashY, w);
  const int e = radius < 0 ? w / 10 : radius;
  dc.Ellipse(x - e, y - e, x + e, y + e);
}

namespace {

// The smallest bracket: an inner set of marks 16 pixels from the particle's pixel, an outer
// set at 17, enough for the small spheres of a classroom-sized scene.
constexpr int kBracketReach = 16;
// The brackets clear a sphere's rim by this much.
constexpr int kBracketClearance = 4;

// How far the particle drawn on pixel (x, y) reaches, read from the finished scene: outwards
// along the axes and diagonals until the background (or a reaction flash behind the particle)
// shows, the shortest way (a neighbour or a bond lengthens some ways, never all). 0 where it
// cannot be told: nothing is drawn there, the surface keeps no pixels, or no way meets the
// background within `limit` (a close crowd).
int DrawnRadius(const CDC& dc, int x, int y, COLORREF background, COLORREF flash, int limit) {
  const auto ground = [&](COLORREF c) { return c == background || c == flash; };
  const COLORREF centre = dc.GetPixel(x, y);
  if (centre == CLR_INVALID || ground(centre)) return 0;
  constexpr int kWays[8][2] = {{1, 0}, {-1, 0}, {0, 1},  {0, -1},
                               {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
  int shortest = limit;
  bool found = false;
  for (const auto& way : kWays) {
    // Diagonal steps are longer: count them in whole pixels of distance.
    const bool diagonal = way[0] != 0 && way[1] != 0;
    for (int k = 1;; ++k) {
      const int reach = diagonal ? k * 1414 / 1000 : k;
      if (reach >= shortest) break;
      const COLORREF c = dc.GetPixel(x + way[0] * k, y + way[1] * k);
      if (c == CLR_INVALID) break;  // the scene's edge cuts the particle: this way says nothing
      if (ground(c)) {
        shortest = reach;
        found = true;
        break;
      }
    }
  }
  return found ? shortest : 0;
}

// Eight corner marks, an inner and an outer set, `reach` and reach + 1 pixels from the
// particle's pixel; their arms grow with them (4 and 7 pixels at the smallest).
void DrawBrackets(CDC& dc, int x, int y, int reach) {
  const int inner = reach;
  const int innerArm = reach / 4;
  const int outer = reach + 1;
  const int outerArm = reach * 7 / kBracketReach;
  for (int sx : {-1, 1}) {
    for (int sy : {-1, 1}) {
      dc.MoveTo(x + sx * (inner - innerArm), y + sy * inner);
      dc.LineTo(x + sx * inner, y + sy * inner);
      dc.LineTo(x + sx * inner, y + sy * (inner - innerArm));
    }
  }
  for (int sx : {-1, 1}) {
    for (int sy : {-1, 1}) {
      dc.MoveTo(x + sx * (outer - outerArm), y + sy * outer);
      dc.LineTo(x + sx * outer, y + sy * outer);
      dc.LineTo(x + sx * outer, y + sy * (outer - outerArm));
    }
  }
}

}  // namespace

void CProgram::DrawMarkers(CDC& dc, const RECT& square) {
  const int w = square.Width();
  const int h = square.Height();
  const COLORREF background = reverseContrast ? 0xFFFFFF : 0x000000;
  // The brackets sit outside the particle however large the scene draws it; no particle is
  // wider than an eighth of the scene.
  const auto reachAt = [&](int x, int y) {
    return std::max(kBracketReach,
                    DrawnRadius(dc, x, y, background, flashBrush.Colour(), std::max(w, h) / 8) +
                        kBracketClearance);
  };
  if (pickMode == PickKey) {
    if (keyAtom) {
      const int x = ScenePixel(keyAtom->x, w);
      const int y = ScenePixel(keyAtom->y, h);
      DrawBrackets(dc, x, y, reachAt(x, y));
    }
  } else if (pickMode == PickLabel) {
    // Measured before any bracket is drawn, so one particle's marks do not enlarge another's.
    std::array<int, kMaxLabels> reaches{};
    for (std::size_t i = 0; i < labelled.size(); ++i) {
      reaches[i] = reachAt(ScenePixel(labelled[i]->x, w), ScenePixel(labelled[i]->y, h));
    }
    for (std::size_t i = 0; i < labelled.size(); ++i) {
      const int x = ScenePixel(labelled[i]->x, w);
      const int y = ScenePixel(labelled[i]->y, h);
      const int reach = reaches[i];
      DrawBrackets(dc, x, y, reach);
      dc.SetBkMode(TRANSPARENT);
      dc.SetTextColor(reverseContrast ? 0x000000 : 0xFFFFFF);
      const CFont* old = dc.SelectObject(&overlayFont);
      const std::string number = std::to_string(i + 1);
      // At the brackets' lower right, or their left or top where the scene ends first, so the
      // number is read whole.
      const SIZE extent = dc.GetTextExtent(number);
      int tx = x + reach;
      int ty = y + reach - dc.TextLength(2);
      if (tx + extent.cx > w) tx = x - reach - extent.cx;
      if (ty + extent.cy > h) ty = y - reach + dc.TextLength(2) - extent.cy;
      tx = std::max(0, std::min(tx, w - extent.cx));
      ty = std::max(0, std::min(ty, h - extent.cy));
      dc.TextOut(tx, ty, number);
      dc.SelectObject(old);
    }
  }
}

void CProgram::DrawInset(CDC& barDc, const CDC& sceneDc, const CAtom* atom, int index,
                         const RECT& square) {
  // The scene is drawn in device pixels; on a bar of a finer density the close-up is laid out
  // in its device pixels too, so it shows the scene's pixels one to one, as sharp as the scene.
  const double scale = barDc.Scale();
  CDC& dc = barDc.Device();
  const auto device = [scale](int v) { return static_cast<int>(std::lround(v * scale)); };
  const int x0 = device(kInsetPitch * index + 5);
  const int y0 = device(kInsetTop);
  const int side = device(kInsetSide);
  const int half = side / 2;
  const int w = square.Width();
  const int h = square.Height();
  if (!atom || w < side || h < side || !(atom->x >= 0.0 && atom->x < 1.0) ||
      !(atom->y >= 0.0 && atom->y < 1.0)) {
    dc.FillSolidRect(x0, y0, side, side, kGrey);
    return;
  }
  const int x = ScenePixel(atom->x, w);
  const int y = ScenePixel(atom->y, h);
  // The scene window is columns x-half..x+half-1 and rows y-half..y+half-1; whatever of it
  // lies outside the scene shows grey, the rest is copied to the matching place in the inset.
  const int left = std::max(0, x - half);
  const int top = std::max(0, y - half);
  const int right = std::min(w, x + half);
  const int bottom = std::min(h, y + half);
  const int insideX = x0 + (left - (x - half));
  const int insideY = y0 + (top - (y - half));
  const int insideW = right - left;
  const int insideH = bottom - top;
  if (top > y - half) dc.FillSolidRect(x0, y0, side, insideY - y0, kGrey);
  if (bottom < y + half) {
    dc.FillSolidRect(x0, insideY + insideH, side, y0 + side - insideY - insideH, kGrey);
  }
  if (left > x - half) dc.FillSolidRect(x0, insideY, insideX - x0, insideH, kGrey);
  if (right < x + half) {
    dc.FillSolidRect(insideX + insideW, insideY, x0 + side - insideX - insideW, insideH, kGrey);
  }
  dc.BitBlt(insideX, insideY, insideW, insideH, sceneDc, left, top, SRCCOPY);
}

void CProgram::DrawInsetBar(CDC& sceneDc, const RECT& square) {
  if (pickMode == PickNone) return;
  IInsetBar* bar = host_->insetBar;
  if (!bar) return;
  CDC* barDc = bar->GetDC();
  if (!barDc) return;

  // The bar's face colour, for the gaps between insets: sampled above the insets at
  // (w - 2, 3) with w the scene width. A bar narrower than the scene has no such pixel; then
  // its own right edge is used, and a bar with no pixels at all leaves the gaps alone.
  COLORREF face = barDc->GetPixel(square.Width() - 2, 3);
  if (face == CLR_INVALID) face = barDc->GetPixel(barDc->Width() - 1, 3);
  const bool haveFace = face != CLR_INVALID;

  if (pickMode == PickKey) {
    DrawInset(*barDc, sceneDc, keyAtom, 0, square);
    // The key box at the bar's density, so its words are drawn at the screen's pixels.
    const double scale = barDc->Scale();
    if (insetBitmapPending || !insetDc_ || insetDc_->Scale() != scale) {
      insetBitmapPending = false;
      insetBitmap.Create(CScaledDC::DeviceLength(kKeyBoxWidth, scale),
                         CScaledDC::DeviceLength(kKeyBoxHeight, scale));
      insetDc_ = std::make_unique<CScaledDC>(insetBitmap, scale);
    }
    CDC& box = *insetDc_;
    box.FillSolidRect(0, 0, kKeyBoxWidth, kKeyBoxHeight, 0x000000);
    box.FillSolidRect(kKeyBoxEdge, kKeyBoxEdge, kKeyBoxWidth - 2 * kKeyBoxEdge,
                      kKeyBoxHeight - 2 * kKeyBoxEdge, 0xFFFFFF);
    if (keyAtom) {
      box.SetTextColor(0x000000);
      box.SetBkColor(0xFFFFFF);
      box.SetBkMode(OPAQUE);
      const CFont* old = box.SelectObject(&overlayFont);
      box.DrawText(ParticleKeyText(), RECT{0, kKeyTextTop, kKeyBoxWidth, kKeyTextTop + 80},
                   DT_CENTER | DT_VCENTER);
      box.SelectObject(old);
    }
    if (haveFace) barDc->FillSolidRect(515, kInsetTop, 165, kKeyBoxHeight, face);
    barDc->BitBlt(kKeyBoxX, kInsetTop, kKeyBoxWidth, kKeyBoxHeight, box, 0, 0, SRCCOPY);
  } else if (pickMode == PickLabel) {
    for (int i = 0; i < kMaxLabels; ++i) {
      const CAtom* atom = static_cast<std::size_t>(i) < labelled.size()
                              ? labelled[static_cast<std::size_t>(i)]
                              : nullptr;
      DrawInset(*barDc, sceneDc, atom, i, square);
      if (i < kMaxLabels - 1 && haveFace) {
        barDc->FillSolidRect(kInsetPitch * (i + 1), kInsetTop, 5, kInsetSide, face);
      }
    }
  }
  bar->ReleaseDC();
}
