// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The drawing vocabulary of the program: colours, rectangles, pens, brushes, fonts, bitmaps
// and the CDC drawing-surface interface that every scene, sphere image and overlay uses.
//
// Two surfaces implement CDC: CRasterDC (pixels in a CBitmap, see raster_dc.h) and CSvgDC
// (a vector recording, see svg_dc.h). The selection and colour state lives here in the base
// class so both behave the same; the surfaces only implement the primitives.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// 0x00BBGGRR, as the simulations write their colours.
using COLORREF = std::uint32_t;

constexpr COLORREF RGB(int r, int g, int b) {
  return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF c) {
  return static_cast<int>(c & 0xFF);
}
constexpr int GetGValue(COLORREF c) {
  return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int GetBValue(COLORREF c) {
  return static_cast<int>((c >> 16) & 0xFF);
}

// What GetPixel answers outside the surface.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

struct RECT {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  friend bool operator==(const RECT&, const RECT&) = default;
};

struct SIZE {
  int cx = 0;
  int cy = 0;
  friend bool operator==(const SIZE&, const SIZE&) = default;
};

// Left and top inclusive, right and bottom exclusive.
constexpr bool PtInRect(const RECT& r, int x, int y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

enum PenStyle { PS_SOLID = 0, PS_NULL = 5 };

class CPen {
 public:
  CPen() = default;  // a null pen
  CPen(PenStyle style, int width, COLORREF colour)
      : style_(style), width_(width), colour_(colour) {}

  PenStyle Style() const { return style_; }
  int Width() const { return width_; }
  COLORREF Colour() const { return colour_; }
  bool IsNull() const { return style_ == PS_NULL; }

  // The stock null pen: draws nothing.
  static const CPen* Null();

 private:
  PenStyle style_ = PS_NULL;
  int width_ = 0;
  COLORREF colour_ = 0;
};

class CBrush {
 public:
  CBrush() = default;  // a hollow brush
  explicit CBrush(COLORREF colour) : hollow_(false), colour_(colour) {}

  bool IsHollow() const { return hollow_; }
  COLORREF Colour() const { return colour_; }

  // The stock hollow (null) brush: fills nothing.
  static const CBrush* Null();

 private:
  bool hollow_ = true;
  COLORREF colour_ = 0;
};

constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;

// A font by cell height in pixels (ascent + descent), weight and face name.
class CFont {
 public:
  CFont() = default;
  CFont(int height, int weight, std::string face)
      : height_(height), weight_(weight), face_(std::move(face)) {}

  int Height() const { return height_; }
  int Weight() const { return weight_; }
  const std::string& Face() const { return face_; }

 private:
  int height_ = 16;
  int weight_ = FW_NORMAL;
  std::string face_ = "Arial";
};

// Width x height 32-bit pixels, rows top to bottom. Pixels are stored as 0xFFRRGGBB (the
// display's order, opaque), so a toolkit can show the buffer without converting it; the
// COLORREF conversions below are the only place the two orders meet.
class CBitmap {
 public:
  CBitmap() = default;
  CBitmap(int width, int height, COLORREF fill = 0);

  // Replaces the contents with a width x height bitmap filled with `fill`. Negative sizes
  // give an empty bitmap.
  void Create(int width, int height, COLORREF fill = 0);
  void Reset() { Create(0, 0); }

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return pixels_.empty(); }

  std::uint32_t* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  const std::uint32_t* Row(int y) const {
    return pixels_.data() + static_cast<std::size_t>(y) * width_;
  }
  std::uint32_t* Data() { return pixels_.data(); }
  const std::uint32_t* Data() const { return pixels_.data(); }

  // Colour at (x, y), or CLR_INVALID outside.
  COLORREF At(int x, int y) const;

  static constexpr std::uint32_t ToPixel(COLORREF c) {
    return 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(c)) << 8) |
           static_cast<std::uint32_t>(GetBValue(c));
  }
  static constexpr COLORREF ToColour(std::uint32_t p) {
    return RGB(static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
               static_cast<int>(p & 0xFF));
  }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

// Raster operations of BitBlt.
enum RasterOp : std::uint32_t {
  SRCCOPY = 0x00CC0020,
  SRCPAINT = 0x00EE0086,  // destination OR source
  SRCAND = 0x008800C6,    // destination AND source
};

enum BkMode { TRANSPARENT = 1, OPAQUE = 2 };

// DrawText format flags.
constexpr unsigned DT_LEFT = 0x0;
constexpr unsigned DT_CENTER = 0x1;
constexpr unsigned DT_VCENTER = 0x4;
constexpr unsigned DT_SINGLELINE = 0x20;

// A drawing surface. Coordinates are pixels from the surface's top-left corner; everything
// clips to the surface.
class CDC {
 public:
  CDC();
  virtual ~CDC() = default;
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  // Surface size in pixels.
  virtual int Width() const = 0;
  virtual int Height() const = 0;

  // Device pixels to one of this surface's pixels: above 1 on a surface that draws a picture
  // laid out in pixels at a screen's finer density (see scaled_dc.h).
  virtual double Scale() const { return 1.0; }
  // The same pixels addressed one to one: this surface itself unless it scales.
  virtual CDC& Device() { return *this; }

  // Fills with `colour` and makes it the background colour, which it stays afterwards.
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF colour);
  void FillSolidRect(const RECT& r, COLORREF colour) {
    FillSolidRect(r.left, r.top, r.right - r.left, r.bottom - r.top, colour);
  }

  // The ellipse inside the box (l, t, r, b): outlined with the selected pen, filled with the
  // selected brush.
  virtual void Ellipse(int l, int t, int r, int b) = 0;

  void MoveTo(int x, int y) {
    posX_ = x;
    posY_ = y;
  }
  // A line from the current position with the selected pen; its last point is not painted.
  // The end becomes the current position.
  void LineTo(int x, int y);

  virtual void SetPixelV(int x, int y, COLORREF colour) = 0;
  // Colour at (x, y); CLR_INVALID outside the surface or where the surface keeps no pixels.
  virtual COLORREF GetPixel(int x, int y) const = 0;

  // Copies w x h pixels from `src` at (sx, sy) to (x, y), combining them by `rop`.
  virtual void BitBlt(int x, int y, int w, int h, const CDC& src, int sx, int sy, RasterOp rop) = 0;

  // Text with its cell's top-left corner at (x, y), in the text colour, over the background
  // colour when the background mode is OPAQUE.
  void TextOut(int x, int y, std::string_view text);
  // Text in `rect`: DT_CENTER centres each line horizontally; with DT_SINGLELINE, DT_VCENTER
  // centres the line vertically; without it the block starts at the top. Lines split at "\n".
  // Returns the height of the text drawn.
  int DrawText(std::string_view text, const RECT& rect, unsigned format);
  // Width and height of one line of text in the selected font.
  SIZE GetTextExtent(std::string_view text) const;
  // One line of text as TextOut draws it in TRANSPARENT mode, clipped to `clip`.
  void TextOutClipped(int x, int y, std::string_view line, const RECT& clip);

  const CPen* SelectObject(const CPen* pen);
  const CBrush* SelectObject(const CBrush* brush);
  const CFont* SelectObject(const CFont* font);
  const CPen* GetCurrentPen() const { return pen_; }
  const CBrush* GetCurrentBrush() const { return brush_; }
  const CFont* GetCurrentFont() const { return font_; }

  // How many of this surface's pixels a pixel of text takes: above 1 on a scene drawn in
  // device pixels on a screen of finer density, where its text must show at the size it has
  // elsewhere. Every font's height is multiplied by it; a layout that places text reads it
  // through TextLength. At 1, text is drawn exactly as without it.
  void SetTextScale(double scale) { textScale_ = scale > 0.0 ? scale : 1.0; }
  double TextScale() const { return textScale_; }
  // `length` pixels of a text's layout (a margin, an offset) in this surface's pixels.
  int TextLength(int length) const;

  COLORREF SetBkColor(COLORREF c);
  COLORREF GetBkColor() const { return bkColour_; }
  BkMode SetBkMode(BkMode m);
  BkMode GetBkMode() const { return bkMode_; }
  COLORREF SetTextColor(COLORREF c);
  COLORREF GetTextColor() const { return textColour_; }

  // The pixels behind this surface, if it has any (a raster surface does, a recording
  // does not). Used by BitBlt to read its source.
  virtual const CBitmap* Pixels() const { return nullptr; }

 protected:
  // Primitives the surfaces implement; the state above is already applied.
  virtual void DoFillRect(int x, int y, int cx, int cy, COLORREF colour) = 0;
  virtual void DoLine(int x0, int y0, int x1, int y1) = 0;
  // One line of text (UTF-8; bytes that are not UTF-8 count as Latin-1) with its cell's
  // top-left corner at (x, y), in the text colour. The background has already been filled.
  virtual void DoText(int x, int y, std::string_view line) = 0;

  // The selected font at the text scale: what the text is drawn and measured in.
  const CFont& TextFont() const;

  // While DrawText runs, the rectangle its text is clipped to; otherwise null.
  const RECT* TextClip() const { return hasTextClip_ ? &textClip_ : nullptr; }

  // The part of a w x h block transfer from `src` at (sx, sy) to (x, y) that lies both on
  // this surface and on the source. Adjusts the arguments to that part; false if it is empty.
  bool ClipBlit(int& x, int& y, int& w, int& h, const CBitmap& src, int& sx, int& sy) const;

 private:
  // The background fill behind a text cell (opaque mode), clipped to TextClip().
  void FillTextBackground(int x, int y, int cx, int cy);

  const CPen* pen_;
  const CBrush* brush_;
  const CFont* font_;
  double textScale_ = 1.0;
  mutable CFont scaledFont_;  // TextFont()'s font when the text scale is not 1
  COLORREF bkColour_ = 0xFFFFFF;
  BkMode bkMode_ = OPAQUE;
  COLORREF textColour_ = 0x000000;
  int posX_ = 0;
  int posY_ = 0;
  RECT textClip_;
  bool hasTextClip_ = false;
};
