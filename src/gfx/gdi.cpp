// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "gfx/gdi.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "gfx/text.h"

namespace {

// What a fresh surface has selected.
const CPen kDefaultPen{PS_SOLID, 1, 0x000000};
const CBrush kDefaultBrush{0xFFFFFF};
const CFont kDefaultFont{};

// Both are default-constructed, so the pen has PS_NULL style and the brush is hollow; Null() hands
// out their addresses, which stay valid for the whole program, so a surface can keep them selected
// indefinitely.
const CPen kNullPen{};
const CBrush kNullBrush{};

// Saturates instead of wrapping: a DrawText y that has run past INT32_MAX after many lines comes
// back as INT32_MAX.
int ClampToInt(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

const CPen* CPen::Null() {
  return &kNullPen;
}
const CBrush* CBrush::Null() {
  return &kNullBrush;
}

// --- CBitmap ------------------------------------------------------------------------------

CBitmap::CBitmap(int width, int height, COLORREF fill) {
  Create(width, height, fill);
}

// A zero or negative side gives a 0 x 0 bitmap with no pixels, so Empty() holds. The pixel count
// is multiplied in size_t, so 50000 x 50000 does not overflow int, and `fill` is converted by
// ToPixel once for all pixels.
void CBitmap::Create(int width, int height, COLORREF fill) {
  if (width <= 0 || height <= 0) {
    width_ = 0;
    height_ = 0;
    pixels_.clear();
    return;
  }
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), ToPixel(fill));
}

// The bounds check comes before Row, so no out-of-range read happens; ToColour drops the stored
// alpha byte.
COLORREF CBitmap::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return CLR_INVALID;
  return ToColour(Row(y)[x]);
}

// --- CDC ----------------------------------------------------------------------------------

CDC::CDC() : pen_(&kDefaultPen), brush_(&kDefaultBrush), font_(&kDefaultFont) {}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF colour) {
  // Set first so that later OPAQUE text fills its background in this colour.
  SetBkColor(colour);
  DoFillRect(x, y, cx, cy, colour);
}

// The position moves even when the null pen draws nothing, so a MoveTo/LineTo chain stays
// continuous.
void CDC::LineTo(int x, int y) {
  if (!pen_->IsNull()) DoLine(posX_, posY_, x, y);
  posX_ = x;
  posY_ = y;
}

// Works in 64 bits because x + cx can exceed the int range.
void CDC::FillTextBackground(int x, int y, int cx, int cy) {
  std::int64_t l = x;
  std::int64_t t = y;
  std::int64_t r = l + cx;
  std::int64_t b = t + cy;
  if (const RECT* clip = TextClip()) {
    l = std::max<std::int64_t>(l, clip->left);
    t = std::max<std::int64_t>(t, clip->top);
    r = std::min<std::int64_t>(r, clip->right);
    b = std::min<std::int64_t>(b, clip->bottom);
  }
  // Keep the numbers within the surface so that the width and height fit an int.
  l = std::max<std::int64_t>(l, -1);
  t = std::max<std::int64_t>(t, -1);
  // Clamping to one pixel beyond each edge keeps r - l and b - t within int without changing what
  // is visible.
  r = std::min<std::int64_t>(r, static_cast<std::int64_t>(Width()) + 1);
  b = std::min<std::int64_t>(b, static_cast<std::int64_t>(Height()) + 1);
  if (r <= l || b <= t) return;
  DoFillRect(static_cast<int>(l), static_cast<int>(t), static_cast<int>(r - l),
             static_cast<int>(b - t), bkColour_);
}

// The width is measured in the scaled font, the same one DoText draws with; if no face is found,
// neither background nor text is drawn.
void CDC::TextOut(int x, int y, std::string_view text) {
  CTextEngine::Face* face = CTextEngine::Global().Find(TextFont());
  if (!face) return;
  const int width = face->Width(CTextEngine::Decode(text));
  if (bkMode_ == OPAQUE) FillTextBackground(x, y, width, face->Height());
  DoText(x, y, text);
}

// Empty text returns 0 before any font lookup.
int CDC::DrawText(std::string_view text, const RECT& rect, unsigned format) {
  if (text.empty()) return 0;
  CTextEngine::Face* face = CTextEngine::Global().Find(TextFont());
  if (!face) return 0;
  const int lineHeight = face->Height();

  std::vector<std::string_view> lines;
  if (format & DT_SINGLELINE) {
    lines.push_back(text);
  } else {
    // "a\r\nb" gives "a" and "b"; "a\n" gives "a" and an empty line, which still adds a line to
    // the returned height.
    std::size_t start = 0;
    while (true) {
      const std::size_t end = text.find('\n', start);
      std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      lines.push_back(line);
      if (end == std::string_view::npos) break;
      start = end + 1;
    }
  }

  std::int64_t top = rect.top;
  if ((format & DT_SINGLELINE) && (format & DT_VCENTER)) {
    // Truncating division: rect 0..20 with lineHeight 14 gives top 3; rect 0..10 gives -2, so a
    // line taller than the rect overhangs both edges.
    top += (static_cast<std::int64_t>(rect.bottom) - rect.top - lineHeight) / 2;
  }

  // While this is set, DoText and FillTextBackground clip to `rect`; it is cleared after the last
  // line.
  textClip_ = rect;
  hasTextClip_ = true;
  std::int64_t y = top;
  for (std::string_view line : lines) {
    const int width = face->Width(CTextEngine::Decode(line));
    std::int64_t x = rect.left;
    if (format & DT_CENTER) x += (static_cast<std::int64_t>(rect.right) - rect.left - width) / 2;
    // A line wholly outside the rectangle shows nothing.
    if (y < rect.bottom && y + lineHeight > rect.top) {
      const int xi = ClampToInt(x);
      const int yi = ClampToInt(y);
      if (bkMode_ == OPAQUE) FillTextBackground(xi, yi, width, lineHeight);
      DoText(xi, yi, line);
    }
    y += lineHeight;
  }
  hasTextClip_ = false;
  // The distance from rect.top to just below the last line, including skipped lines and the
  // centring offset: one 14-pixel line centred in 0..20 returns 17.
  return ClampToInt(y - rect.top);
}

// Saves the current clip and restores it rather than clearing it, so any clip already active
// survives. bkMode is not consulted, so no background is drawn.
void CDC::TextOutClipped(int x, int y, std::string_view line, const RECT& clip) {
  const bool had = hasTextClip_;
  const RECT saved = textClip_;
  textClip_ = clip;
  hasTextClip_ = true;
  DoText(x, y, line);
  textClip_ = saved;
  hasTextClip_ = had;
}

SIZE CDC::GetTextExtent(std::string_view text) const {
  CTextEngine::Face* face = CTextEngine::Global().Find(TextFont());
  if (!face) return {0, 0};
  return {face->Width(CTextEngine::Decode(text)), face->Height()};
}

// Rebuilds scaledFont_ only when height, weight or face differ, so repeated calls do no work.
// Height 16 at scale 1.5 gives 24; at 0.01 lround gives 0, raised to 1.
const CFont& CDC::TextFont() const {
  if (textScale_ == 1.0) return *font_;
  const int height = std::max(1, static_cast<int>(std::lround(font_->Height() * textScale_)));
  if (scaledFont_.Height() != height || scaledFont_.Weight() != font_->Weight() ||
      scaledFont_.Face() != font_->Face()) {
    scaledFont_ = CFont(height, font_->Weight(), font_->Face());
  }
  return scaledFont_;
}

int CDC::TextLength(int length) const {
  if (textScale_ == 1.0) return length;
  // lround rounds halves away from zero: 5 at scale 1.5 gives 8.
  return static_cast<int>(std::lround(length * textScale_));
}

// A null argument leaves the selection unchanged and returns nullptr. Only the pointer is stored,
// so the object must outlive its selection.
const CPen* CDC::SelectObject(const CPen* pen) {
  if (!pen) return nullptr;
  const CPen* old = pen_;
  pen_ = pen;
  return old;
}

const CBrush* CDC::SelectObject(const CBrush* brush) {
  if (!brush) return nullptr;
  const CBrush* old = brush_;
  brush_ = brush;
  return old;
}

const CFont* CDC::SelectObject(const CFont* font) {
  if (!font) return nullptr;
  const CFont* old = font_;
  font_ = font;
  return old;
}

COLORREF CDC::SetBkColor(COLORREF c) {
  const COLORREF old = bkColour_;
  // Only the low 24 bits are kept: CLR_INVALID becomes white.
  bkColour_ = c & 0xFFFFFF;
  return old;
}

BkMode CDC::SetBkMode(BkMode m) {
  const BkMode old = bkMode_;
  // Other values are ignored, but the current mode is still returned.
  if (m == TRANSPARENT || m == OPAQUE) bkMode_ = m;
  return old;
}

COLORREF CDC::SetTextColor(COLORREF c) {
  const COLORREF old = textColour_;
  textColour_ = c & 0xFFFFFF;
  return old;
}

bool CDC::ClipBlit(int& x, int& y, int& w, int& h, const CBitmap& src, int& sx, int& sy) const {
  if (w <= 0 || h <= 0 || src.Empty()) return false;
  // Work in 64 bits: the arguments may be anywhere in the int range.
  std::int64_t dx0 = x;
  std::int64_t dy0 = y;
  std::int64_t dx1 = dx0 + w;
  std::int64_t dy1 = dy0 + h;
  // Example: x = -5, sx = 0, w = 20, surface width 10, source width 12. offX = 5, dx0 = 0, dx1 =
  // min(15, 10, 7) = 7, which yields x = 0, w = 7, sx = 5.
  const std::int64_t offX = static_cast<std::int64_t>(sx) - x;  // source = destination + off
  const std::int64_t offY = static_cast<std::int64_t>(sy) - y;
  dx0 = std::max<std::int64_t>({dx0, 0, -offX});
  dy0 = std::max<std::int64_t>({dy0, 0, -offY});
  dx1 = std::min<std::int64_t>({dx1, Width(), src.Width() - offX});
  dy1 = std::min<std::int64_t>({dy1, Height(), src.Height() - offY});
  // On an empty result, every argument is left as passed.
  if (dx1 <= dx0 || dy1 <= dy0) return false;
  x = static_cast<int>(dx0);
  y = static_cast<int>(dy0);
  w = static_cast<int>(dx1 - dx0);
  h = static_cast<int>(dy1 - dy0);
  sx = static_cast<int>(dx0 + offX);
  sy = static_cast<int>(dy0 + offY);
  return true;
}
