// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "gfx/svg_dc.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "gfx/png.h"
#include "gfx/text.h"
#ifdef __EMSCRIPTEN__
#include "base/shortest_number.h"
#endif

namespace {

using i64 = long long;

std::string Num(double v) {
#ifdef __EMSCRIPTEN__
  return ShortestNumber(v);
#else
  char buf[32];
  const auto result = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, result.ptr);
#endif
}

std::string Num(i64 v) {
  return std::to_string(v);
}

std::string Colour(COLORREF c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
  return buf;
}

// Text as XML character data or attribute value: well-formed UTF-8, markup characters
// escaped, and nothing the XML grammar forbids (control characters are not drawn anyway).
std::string XmlText(std::string_view text) {
  std::string out;
  for (char32_t c : CTextEngine::Decode(text)) {
    if (!CTextEngine::IsDrawn(c) || c == 0xFFFE || c == 0xFFFF) continue;
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        CTextEngine::AppendUtf8(out, c);
    }
  }
  return out;
}

// A family name for the font-family attribute: one name, unquoted (some renderers take the
// attribute as a single name and would keep quotes or commas as part of it).
std::string FamilyName(const std::string& name) {
  std::string clean;
  for (char ch : name) {
    if (ch != '\'' && ch != '"' && ch != '\\' && ch != ',' && ch != ';') clean += ch;
  }
  return XmlText(clean);
}

std::string Base64(const std::vector<unsigned char>& data) {
  static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((data.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 2 < data.size(); i += 3) {
    const unsigned v = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
    out += kDigits[(v >> 18) & 63];
    out += kDigits[(v >> 12) & 63];
    out += kDigits[(v >> 6) & 63];
    out += kDigits[v & 63];
  }
  if (i < data.size()) {
    const unsigned v = (data[i] << 16) | (i + 1 < data.size() ? data[i + 1] << 8 : 0);
    out += kDigits[(v >> 18) & 63];
    out += kDigits[(v >> 12) & 63];
    out += i + 1 < data.size() ? kDigits[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

constexpr std::uint32_t kRgb = 0x00FFFFFF;

}  // namespace

CSvgDC::CSvgDC(int size) : CSvgDC(size, size) {}

CSvgDC::CSvgDC(int width, int height) : width_(std::max(width, 0)), height_(std::max(height, 0)) {}

COLORREF CSvgDC::GetPixel(int x, int y) const {
  (void)x;
  (void)y;
  return CLR_INVALID;
}

std::string CSvgDC::Finish() {
  Flush();
  const std::string w = std::to_string(width_);
  const std::string h = std::to_string(height_);
  std::string doc =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
      "version=\"1.1\" width=\"" +
      w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\">\n";
  doc += body_;
  doc += "</svg>\n";
  return doc;
}

void CSvgDC::EmitRect(i64 x, i64 y, i64 w, i64 h, COLORREF colour) {
  // Only the part on the picture: keeps the numbers sane for far-off rectangles.
  i64 x1 = std::min<i64>(x + w, width_);
  i64 y1 = std::min<i64>(y + h, height_);
  x = std::max<i64>(x, 0);
  y = std::max<i64>(y, 0);
  if (x1 <= x || y1 <= y) return;
  body_ += "<rect x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" width=\"" + Num(x1 - x) +
           "\" height=\"" + Num(y1 - y) + "\" fill=\"" + Colour(colour) + "\"/>\n";
}

void CSvgDC::DoFillRect(int x, int y, int cx, int cy, COLORREF colour) {
  Flush();
  if (cx <= 0 || cy <= 0) return;
  EmitRect(x, y, cx, cy, colour);
}

void CSvgDC::SetPixelV(int x, int y, COLORREF colour) {
  Flush();
  EmitRect(x, y, 1, 1, colour);
}

void CSvgDC::Ellipse(int l, int t, int r, int b) {
  Flush();
  const CPen* pen = GetCurrentPen();
  const CBrush* brush = GetCurrentBrush();
  const bool outline = !pen->IsNull();
  const bool fill = !brush->IsHollow();
  const i64 w = static_cast<i64>(r) - l;
  const i64 h = static_cast<i64>(b) - t;
  if ((!outline && !fill) || w <= 0 || h <= 0) return;
  const std::string fillAttr = fill ? Colour(brush->Colour()) : "none";

  auto ellipse = [&](double cx, double cy, double rx, double ry, const std::string& fillColour,
                     const std::string& stroke, int strokeWidth) {
    body_ += "<ellipse cx=\"" + Num(cx) + "\" cy=\"" + Num(cy) + "\" rx=\"" + Num(rx) + "\" ry=\"" +
             Num(ry) + "\" fill=\"" + fillColour + "\"";
    if (!stroke.empty()) {
      body_ += " stroke=\"" + stroke + "\" stroke-width=\"" + std::to_string(strokeWidth) + "\"";
    }
    body_ += "/>\n";
  };
  const double cx = (static_cast<double>(l) + r) / 2;
  const double cy = (static_cast<double>(t) + b) / 2;

  if (!outline) {
    // A box two pixels thin or less is filled to its edges.
    if (w <= 2 || h <= 2) {
      EmitRect(l, t, w, h, brush->Colour());
    } else {
      ellipse(cx, cy, w / 2.0, h / 2.0, fillAttr, "", 0);
    }
    return;
  }
  const std::string stroke = Colour(pen->Colour());
  const int penWidth = std::max(1, pen->Width());
  if (penWidth == 1) {
    // The outline runs along the inside of the box: its centre is half a pixel in.
    if (w <= 2 || h <= 2) {
      EmitRect(l, t, w, h, pen->Colour());
    } else {
      ellipse(cx, cy, w / 2.0 - 0.5, h / 2.0 - 0.5, fillAttr, stroke, 1);
    }
    return;
  }
  // A wide pen is centred on the box's edge, reaching penWidth / 2 beyond it.
  const i64 e = penWidth / 2;
  const i64 ow = w + 2 * e;
  const i64 oh = h + 2 * e;
  if (ow <= 2 * penWidth || oh <= 2 * penWidth) {
    ellipse(cx, cy, ow / 2.0, oh / 2.0, stroke, "", 0);  // all pen, no room inside
  } else {
    ellipse(cx, cy, ow / 2.0 - penWidth / 2.0, oh / 2.0 - penWidth / 2.0, fillAttr, stroke,
            penWidth);
  }
}

void CSvgDC::DoLine(int x0, int y0, int x1, int y1) {
  Flush();
  const CPen* pen = GetCurrentPen();
  const double dx = static_cast<double>(x1) - x0;
  const double dy = static_cast<double>(y1) - y0;
  double ax0;
  double ay0;
  double ax1;
  double ay1;
  std::string caps;
  int width = pen->Width();
  if (width <= 1) {
    // A thin line covers its first pixel and stops short of its last: run it from the first
    // pixel's near edge to the last pixel's near edge, half a step back along the line.
    const double major = std::max(std::abs(dx), std::abs(dy));
    if (major == 0) return;
    const double bx = 0.5 * dx / major;
    const double by = 0.5 * dy / major;
    ax0 = x0 + 0.5 - bx;
    ay0 = y0 + 0.5 - by;
    ax1 = x1 + 0.5 - bx;
    ay1 = y1 + 0.5 - by;
    width = 1;
    caps = "butt";
  } else {
    // A wide pen with round ends, centred as on the raster surface.
    const double c = (width % 2 == 1) ? 0.5 : 0.0;
    ax0 = x0 + c;
    ay0 = y0 + c;
    ax1 = x1 + c;
    ay1 = y1 + c;
    caps = "round";
  }
  body_ += "<line x1=\"" + Num(ax0) + "\" y1=\"" + Num(ay0) + "\" x2=\"" + Num(ax1) + "\" y2=\"" +
           Num(ay1) + "\" stroke=\"" + Colour(pen->Colour()) + "\" stroke-width=\"" +
           std::to_string(width) + "\" stroke-linecap=\"" + caps + "\"/>\n";
}

void CSvgDC::DoText(int x, int y, std::string_view line) {
  Flush();
  CTextEngine::Face* face = CTextEngine::Global().Find(TextFont());
  if (!face) return;
  const std::string text = XmlText(line);
  if (text.empty()) return;

  std::string clipAttr;
  if (const RECT* clip = TextClip()) {
    const i64 width = face->Width(CTextEngine::Decode(line));
    const bool inside = x >= clip->left && y >= clip->top &&
                        static_cast<i64>(x) + width <= clip->right &&
                        static_cast<i64>(y) + face->Height() <= clip->bottom;
    if (!inside) {
      const std::string id = "clip" + std::to_string(nextClipId_++);
      body_ += "<defs><clipPath id=\"" + id + "\"><rect x=\"" + Num(i64{clip->left}) + "\" y=\"" +
               Num(i64{clip->top}) + "\" width=\"" +
               Num(std::max<i64>(0, static_cast<i64>(clip->right) - clip->left)) + "\" height=\"" +
               Num(std::max<i64>(0, static_cast<i64>(clip->bottom) - clip->top)) +
               "\"/></clipPath></defs>\n";
      clipAttr = " clip-path=\"url(#" + id + ")\"";
    }
  }

  // The face asked for, not the one it resolved to here: a viewer resolves "Arial" to what
  // it has, which is this same metric twin on a system like this one.
  const std::string family = FamilyName(GetCurrentFont()->Face());
  body_ += "<text x=\"" + Num(i64{x}) + "\" y=\"" + Num(static_cast<i64>(y) + face->Ascent()) +
           "\" font-family=\"" + family + "\" font-size=\"" + Num(face->EmSize()) +
           "\" font-weight=\"" + (face->Bold() ? "bold" : "normal") + "\" fill=\"" +
           Colour(GetTextColor()) + "\" xml:space=\"preserve\"" + clipAttr + ">" + text +
           "</text>\n";
}

void CSvgDC::BitBlt(int x, int y, int w, int h, const CDC& src, int sx, int sy, RasterOp rop) {
  if (rop != SRCCOPY && rop != SRCAND && rop != SRCPAINT) return;
  const CBitmap* source = src.Pixels();
  if (!source || !ClipBlit(x, y, w, h, *source, sx, sy)) return;
  CBitmap region(w, h);
  for (int j = 0; j < h; ++j) {
    std::copy_n(source->Row(sy + j) + sx, w, region.Row(j));
  }

  if (rop == SRCAND) {
    Flush();
    pending_.active = true;
    pending_.x = x;
    pending_.y = y;
    pending_.pixels = std::move(region);
    return;
  }
  if (rop == SRCPAINT) {
    const bool pair = pending_.active && pending_.x == x && pending_.y == y &&
                      pending_.pixels.Width() == w && pending_.pixels.Height() == h;
    if (!pair) Flush();
    // OR adds nothing where the image is black; with a mask before it, what the mask keeps
    // (white) shows the background, the rest shows the image.
    for (int j = 0; j < h; ++j) {
      std::uint32_t* p = region.Row(j);
      const std::uint32_t* m = pair ? pending_.pixels.Row(j) : nullptr;
      for (int i = 0; i < w; ++i) {
        const bool keeps = m ? (m[i] & kRgb) == kRgb : true;
        p[i] = (keeps && (p[i] & kRgb) == 0) ? 0 : (0xFF000000u | (p[i] & kRgb));
      }
    }
    if (pair) pending_.active = false;
    EmitImage(x, y, region, true);
    return;
  }
  Flush();
  EmitImage(x, y, region, false);
}

void CSvgDC::Flush() {
  if (!pending_.active) return;
  pending_.active = false;
  // A mask on its own: black (or any colour but white) where it clears, clear elsewhere.
  CBitmap& m = pending_.pixels;
  for (int j = 0; j < m.Height(); ++j) {
    std::uint32_t* p = m.Row(j);
    for (int i = 0; i < m.Width(); ++i) {
      p[i] = (p[i] & kRgb) == kRgb ? 0 : (0xFF000000u | (p[i] & kRgb));
    }
  }
  EmitImage(pending_.x, pending_.y, m, true);
}

void CSvgDC::EmitImage(int x, int y, const CBitmap& pixels, bool alpha) {
  const std::vector<unsigned char> png = EncodePng(pixels, alpha);
  if (png.empty()) return;
  std::string key(png.begin(), png.end());
  auto it = imageIds_.find(key);
  int id;
  if (it == imageIds_.end()) {
    id = static_cast<int>(imageIds_.size()) + 1;
    imageIds_.emplace(std::move(key), id);
    body_ += "<defs><image id=\"img" + std::to_string(id) + "\" width=\"" +
             std::to_string(pixels.Width()) + "\" height=\"" + std::to_string(pixels.Height()) +
             "\" preserveAspectRatio=\"none\" image-rendering=\"optimizeSpeed\" "
             "style=\"image-rendering:pixelated\" xlink:href=\"data:image/png;base64," +
             Base64(png) + "\"/></defs>\n";
  } else {
    id = it->second;
  }
  body_ += "<use xlink:href=\"#img" + std::to_string(id) + "\" x=\"" + std::to_string(x) +
           "\" y=\"" + std::to_string(y) + "\"/>\n";
}
