// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Fonts for the drawing surfaces: a CFont (face name, weight, cell height) is resolved through
// fontconfig ("Arial" finds its metric twin) and rendered with FreeType in two levels, ink or
// no ink, so that scene pixels are exact and the same on every run. Faces and glyphs are
// cached: a scene draws text on every tick. In the browser the same glyphs come from an atlas
// this engine renders at build time (gfx/web), so a scene has the same pixels there.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "gfx/gdi.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct _FcConfig;

class CTextEngine {
 public:
  // One rendered glyph. Its ink box starts `left` pixels right of the pen position and `top`
  // pixels above the baseline.
  struct Glyph {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int advance = 0;
    std::vector<std::uint8_t> ink;  // width * height, row by row, 1 where inked
  };

  // One font at one cell height.
  class Face {
   public:
    Face() = default;  // made by CTextEngine::Find
    ~Face();
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    // Cell height = ascent + descent, in pixels.
    int Height() const { return ascent_ + descent_; }
    int Ascent() const { return ascent_; }
    int Descent() const { return descent_; }
    // The em size the glyphs are rendered at, in pixels (what a vector format calls the font
    // size).
    double EmSize() const { return emSize_; }
    // The family that was actually found, e.g. "Liberation Sans" for "Arial".
    const std::string& Family() const { return family_; }
    bool Bold() const { return bold_; }

    const Glyph& GetGlyph(char32_t c);
    // Advance width of a line; characters that are not drawn count nothing.
    int Width(std::u32string_view text);

   private:
    friend class CTextEngine;

    FT_FaceRec_* face_ = nullptr;
    int ascent_ = 0;
    int descent_ = 0;
    double emSize_ = 0.0;
    std::string family_;
    bool bold_ = false;
    long embolden_ = 0;  // extra stroke in 1/64 pixel when the family has no bold of its own
    std::unordered_map<char32_t, Glyph> glyphs_;
    Glyph latin1_[256];
    bool latin1Done_[256] = {};
  };

  CTextEngine();
  ~CTextEngine();
  CTextEngine(const CTextEngine&) = delete;
  CTextEngine& operator=(const CTextEngine&) = delete;

  // The engine every surface uses.
  static CTextEngine& Global();

  // The face for `font`, or null when no font can be found at all (then text is not drawn,
  // and the first such miss prints one warning).
  Face* Find(const CFont& font);

  // UTF-8 to code points. A byte that does not start a well-formed sequence stands for its
  // Latin-1 character, so any input decodes to something sensible.
  static std::u32string Decode(std::string_view text);
  // Whether a character is drawn at all (control characters are not).
  static bool IsDrawn(char32_t c) { return c >= 0x20 && !(c >= 0x7F && c < 0xA0); }

 private:
  struct Match {
    bool found = false;
    std::string file;
    int index = 0;
    std::string family;
    bool embolden = false;
    bool bold = false;
  };
  const Match& Resolve(const std::string& face, bool bold);
  std::unique_ptr<Face> Open(const Match& match, int height);
  void WarnNoFont(const std::string& face);
  // What this back end tells the user when it has no font for `face`.
  static std::string NoFontWarning(const std::string& face);

  FT_LibraryRec_* library_ = nullptr;
  _FcConfig* config_ = nullptr;
  bool warned_ = false;
  std::map<std::tuple<std::string, bool>, Match> matches_;
  std::map<std::tuple<std::string, bool, int>, std::unique_ptr<Face>> faces_;
};
