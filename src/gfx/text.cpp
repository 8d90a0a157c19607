// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "gfx/text.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Larger cells than this are drawn at this size: a glyph of a million pixels would only
// exhaust memory.
constexpr int kMaxCellHeight = 4096;
constexpr int kDefaultCellHeight = 16;

// Fontconfig's weight for a CFont weight (100..900 as in the font's own tables).
int FcWeight(int weight) {
  const int w = std::clamp(weight, 1, 1000);
  return FcWeightFromOpenType(w);
}

}  // namespace

// --- Face -----------------------------------------------------------------------------------

CTextEngine::Face::~Face() {
  if (face_) FT_Done_Face(face_);
}

const CTextEngine::Glyph& CTextEngine::Face::GetGlyph(char32_t c) {
  Glyph* glyph;
  if (c < 256) {
    glyph = &latin1_[c];
    if (latin1Done_[c]) return *glyph;
    latin1Done_[c] = true;
  } else {
    auto it = glyphs_.find(c);
    if (it != glyphs_.end()) return it->second;
    glyph = &glyphs_[c];
  }

  const FT_UInt index = FT_Get_Char_Index(face_, c);
  FT_Int32 flags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO;
  if (embolden_) flags |= FT_LOAD_NO_BITMAP;
  if (FT_Load_Glyph(face_, index, flags) != 0) return *glyph;
  FT_GlyphSlot slot = face_->glyph;
  long advance = slot->advance.x;
  if (embolden_ && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
    FT_Outline_Embolden(&slot->outline, embolden_);
    advance += embolden_;
  }
  glyph->advance = static_cast<int>((advance + 32) >> 6);
  if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) {
    return *glyph;
  }
  const FT_Bitmap& bm = slot->bitmap;
  const int w = static_cast<int>(bm.width);
  const int h = static_cast<int>(bm.rows);
  if (w <= 0 || h <= 0 || !bm.buffer) return *glyph;
  if (bm.pixel_mode != FT_PIXEL_MODE_MONO && bm.pixel_mode != FT_PIXEL_MODE_GRAY) return *glyph;
  glyph->left = slot->bitmap_left;
  glyph->top = slot->bitmap_top;
  glyph->width = w;
  glyph->height = h;
  glyph->ink.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
  const int pitch = bm.pitch < 0 ? -bm.pitch : bm.pitch;
  for (int y = 0; y < h; ++y) {
    // A negative pitch stores the rows bottom up.
    const int memoryRow = bm.pitch < 0 ? h - 1 - y : y;
    const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(memoryRow) * pitch;
    std::uint8_t* out = glyph->ink.data() + static_cast<std::size_t>(y) * w;
    for (int x = 0; x < w; ++x) {
      if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
        out[x] = (row[x >> 3] >> (7 - (x & 7))) & 1;
      } else {
        out[x] = row[x] >= 128 ? 1 : 0;
      }
    }
  }
  return *glyph;
}

// --- Engine ---------------------------------------------------------------------------------

CTextEngine::CTextEngine() {
  if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
  // A configuration of our own, so that nothing else in the process (a toolkit) shares it.
  config_ = FcInitLoadConfigAndFonts();
}

CTextEngine::~CTextEngine() {
  faces_.clear();
  if (library_) FT_Done_FreeType(library_);
  if (config_) FcConfigDestroy(config_);
}

std::string CTextEngine::NoFontWarning(const std::string& face) {
  return "no usable font found for \"" + face +
         "\" (is fontconfig set up and a font such as fonts-liberation installed?); text will "
         "not be drawn";
}

const CTextEngine::Match& CTextEngine::Resolve(const std::string& face, bool bold) {
  auto key = std::make_tuple(face, bold);
  auto it = matches_.find(key);
  if (it != matches_.end()) return it->second;
  Match& m = matches_[key];
  if (!config_ || !library_) return m;

  // The named family first, then whatever the system calls sans-serif.
  for (const char* family : {face.c_str(), "sans-serif"}) {
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) break;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeight(bold ? FW_BOLD : FW_NORMAL));
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config_, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config_, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) continue;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
      m.file = reinterpret_cast<const char*>(file);
      int index = 0;
      if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) m.index = index;
      FcChar8* fam = nullptr;
      if (FcPatternGetString(match, FC_FAMILY, 0, &fam) == FcResultMatch && fam) {
        m.family = reinterpret_cast<const char*>(fam);
      }
      FcBool embolden = FcFalse;
      if (FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden) == FcResultMatch) {
        m.embolden = embolden == FcTrue;
      }
      int weight = 0;
      if (FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch) {
        m.bold = weight >= FC_WEIGHT_DEMIBOLD || m.embolden;
      }
      // Make sure FreeType can read it before relying on it.
      FT_Face probe = nullptr;
      if (FT_New_Face(library_, m.file.c_str(), m.index, &probe) == 0) {
        FT_Done_Face(probe);
        m.found = true;
      }
    }
    FcPatternDestroy(match);
    if (m.found) break;
  }
  return m;
}

std::unique_ptr<CTextEngine::Face> CTextEngine::Open(const Match& match, int height) {
  FT_Face ft = nullptr;
  if (FT_New_Face(library_, match.file.c_str(), match.index, &ft) != 0) return nullptr;
  auto face = std::make_unique<Face>();
  face->face_ = ft;
  face->family_ =
      match.family.empty() ? std::string(ft->family_name ? ft->family_name : "") : match.family;
  face->bold_ = match.bold;
  FT_Select_Charmap(ft, FT_ENCODING_UNICODE);

  if (FT_IS_SCALABLE(ft)) {
    // The cell is the font's Windows ascent plus descent when it has them, else its
    // typographic ascender and descender; the em is scaled so the cell has `height` pixels,
    // and a negative height asks for that many pixels per em instead.
    double asc = ft->ascender;
    double desc = -static_cast<double>(ft->descender);
    if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2))) {
      if (os2->usWinAscent + os2->usWinDescent > 0) {
        asc = os2->usWinAscent;
        desc = os2->usWinDescent;
      }
    }
    if (asc + desc <= 0) {
      asc = ft->units_per_EM * 0.8;
      desc = ft->units_per_EM * 0.2;
    }
    const double span = asc + desc;
    double cell;
    double em;
    if (height > 0) {
      cell = height;
      em = height * ft->units_per_EM / span;
    } else {
      em = -height;
      cell = std::round(em * span / ft->units_per_EM);
    }
    if (FT_Set_Char_Size(ft, 0, static_cast<FT_F26Dot6>(std::lround(em * 64.0)), 72, 72) != 0) {
      return nullptr;
    }
    face->ascent_ = static_cast<int>(std::lround(cell * asc / span));
    face->descent_ = static_cast<int>(cell) - face->ascent_;
    // What FreeType really scales by (TrueType may round the em to whole pixels).
    face->emSize_ =
        static_cast<double>(ft->size->metrics.y_scale) / 65536.0 * ft->units_per_EM / 64.0;
    if (match.embolden) face->embolden_ = std::max<long>(1, std::lround(face->emSize_ * 64 / 24));
  } else if (ft->num_fixed_sizes > 0) {
    // A bitmap font: the strike nearest the asked height.
    int best = 0;
    const int want = std::abs(height);
    for (int i = 1; i < ft->num_fixed_sizes; ++i) {
      if (std::abs(ft->available_sizes[i].height - want) <
          std::abs(ft->available_sizes[best].height - want)) {
        best = i;
      }
    }
    if (FT_Select_Size(ft, best) != 0) return nullptr;
    face->ascent_ = static_cast<int>((ft->size->metrics.ascender + 32) >> 6);
    face->descent_ = static_cast<int>((-ft->size->metrics.descender + 32) >> 6);
    face->emSize_ = ft->size->metrics.y_ppem;
  } else {
    return nullptr;
  }
  return face;
}

CTextEngine::Face* CTextEngine::Find(const CFont& font) {
  int height = font.Height();
  if (height == 0) height = kDefaultCellHeight;
  height = std::clamp(height, -kMaxCellHeight, kMaxCellHeight);
  const bool bold = font.Weight() >= 600;
  auto key = std::make_tuple(font.Face(), bold, height);
  auto it = faces_.find(key);
  if (it != faces_.end()) return it->second.get();

  std::unique_ptr<Face> face;
  const Match& match = Resolve(font.Face(), bold);
  if (match.found) face = Open(match, height);
  if (!face) WarnNoFont(font.Face());
  Face* result = face.get();
  faces_.emplace(std::move(key), std::move(face));
  return result;
}
