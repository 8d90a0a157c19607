// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "gfx/text.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include <hb-ft.h>
#include <hb.h>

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

// The faces tried first for a script the asked face lacks, before whatever fontconfig
// prefers: they shape it well and come with the package's recommended fonts; and the
// language that picks a script's regional forms.
struct ScriptFonts {
  std::vector<const char*> families;
  const char* language;
};
ScriptFonts FontsFor(CTextEngine::Script script) {
  switch (script) {
    case CTextEngine::Script::Arabic:
      return {{"Noto Sans Arabic", "Noto Naskh Arabic"}, "ar"};
    case CTextEngine::Script::Han:
      return {{"Noto Sans CJK SC"}, "zh-cn"};
    case CTextEngine::Script::Hebrew:
      return {{"Noto Sans Hebrew"}, "he"};
    default:
      return {{}, "en"};
  }
}

hb_script_t HbScript(CTextEngine::Script script) {
  switch (script) {
    case CTextEngine::Script::Arabic:
      return HB_SCRIPT_ARABIC;
    case CTextEngine::Script::Han:
      return HB_SCRIPT_HAN;
    case CTextEngine::Script::Hebrew:
      return HB_SCRIPT_HEBREW;
    case CTextEngine::Script::Latin:
      return HB_SCRIPT_LATIN;
    case CTextEngine::Script::Common:
      return HB_SCRIPT_COMMON;
    default:
      return HB_SCRIPT_INVALID;  // HarfBuzz finds it from the text
  }
}

}  // namespace

// --- Face -----------------------------------------------------------------------------------

CTextEngine::Face::~Face() {
  if (hb_) hb_font_destroy(hb_);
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
  Render(FT_Get_Char_Index(face_, c), glyph);
  return *glyph;
}

const CTextEngine::Glyph& CTextEngine::Face::GetGlyphIndex(int slot, unsigned index) {
  if (slot != 0) {
    if (Face* face = SlotFace(slot)) return face->GetGlyphIndex(0, index);
  }
  auto it = indexed_.find(index);
  if (it != indexed_.end()) return it->second;
  Glyph* glyph = &indexed_[index];
  Render(index, glyph);
  return *glyph;
}

CTextEngine::Face* CTextEngine::Face::SlotFace(int slot) {
  if (slot == 0) return this;
  if (slot < 0 || static_cast<std::size_t>(slot) > slots_.size()) return nullptr;
  return slots_[static_cast<std::size_t>(slot) - 1];
}

int CTextEngine::Face::SlotFor(char32_t c) {
  if (FT_Get_Char_Index(face_, c) != 0) return 0;
  auto it = slotOf_.find(c);
  if (it != slotOf_.end()) return it->second;
  int slot = 0;
  if (Face* fallback = engine_->Fallback(*this, c)) {
    auto at = std::find(slots_.begin(), slots_.end(), fallback);
    if (at == slots_.end()) at = slots_.insert(at, fallback);
    slot = static_cast<int>(at - slots_.begin()) + 1;
  } else {
    engine_->WarnNoScript(c);
  }
  slotOf_.emplace(c, slot);
  return slot;
}

bool CTextEngine::Face::SlotHas(int slot, char32_t c) {
  return GlyphIndexOf(slot, c) != 0;
}

unsigned CTextEngine::Face::GlyphIndexOf(int slot, char32_t c) {
  Face* face = SlotFace(slot);
  return face ? FT_Get_Char_Index(face->face_, c) : 0;
}

long CTextEngine::Face::ShapeRun(std::u32string_view run, int slot, bool rtl, Script script,
                                 std::vector<Placed>& out, long pen) {
  Face* face = SlotFace(slot);
  if (!face || !face->hb_) return pen;
  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(run.data()),
                      static_cast<int>(run.size()), 0, static_cast<int>(run.size()));
  hb_buffer_set_direction(buffer, rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb_buffer_set_script(buffer, HbScript(script));
  // A language of our own, not the process's locale, so that a run is shaped the same
  // whatever the environment.
  hb_buffer_set_language(buffer, hb_language_from_string(FontsFor(script).language, -1));
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(face->hb_, buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
  const long start = pen;
  const std::size_t first = out.size();
  for (unsigned i = 0; i < count; ++i) {
    const Glyph& g = GetGlyphIndex(slot, info[i].codepoint);
    out.push_back(Placed{slot, info[i].codepoint, &g, pen + pos[i].x_offset, pos[i].y_offset});
    pen += pos[i].x_advance;
  }
  hb_buffer_destroy(buffer);
  if (engine_->recorder_) {
    std::vector<Placed> glyphs(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
    for (Placed& p : glyphs) p.x -= start;
    engine_->recorder_(*this, run, slot, rtl, glyphs, pen - start);
  }
  return pen;
}

void CTextEngine::Face::Render(unsigned index, Glyph* glyph) {
  FT_Int32 flags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO;
  if (embolden_) flags |= FT_LOAD_NO_BITMAP;
  if (FT_Load_Glyph(face_, index, flags) != 0) return;
  FT_GlyphSlot slot = face_->glyph;
  long advance = slot->advance.x;
  if (embolden_ && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
    FT_Outline_Embolden(&slot->outline, embolden_);
    advance += embolden_;
  }
  glyph->advance = static_cast<int>((advance + 32) >> 6);
  if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) {
    return;
  }
  const FT_Bitmap& bm = slot->bitmap;
  const int w = static_cast<int>(bm.width);
  const int h = static_cast<int>(bm.rows);
  if (w <= 0 || h <= 0 || !bm.buffer) return;
  if (bm.pixel_mode != FT_PIXEL_MODE_MONO && bm.pixel_mode != FT_PIXEL_MODE_GRAY) return;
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
}

// --- Engine ---------------------------------------------------------------------------------

CTextEngine::CTextEngine() {
  if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
  // A configuration of our own, so that nothing else in the process (a toolkit) shares it.
  config_ = FcInitLoadConfigAndFonts();
}

CTextEngine::~CTextEngine() {
  // Every face before the library that made them.
  faces_.clear();
  fallbackFaces_.clear();
  if (library_) FT_Done_FreeType(library_);
  if (config_) FcConfigDestroy(config_);
}

std::string CTextEngine::NoFontWarning(const std::string& face) {
  return "no usable font found for \"" + face +
         "\" (is fontconfig set up and a font such as fonts-liberation installed?); text will "
         "not be drawn";
}

namespace {

// The family, and whether the face is bold or made bold, of a font fontconfig matched.
template <class MatchT>
void ReadStyle(FcPattern* match, MatchT& m) {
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
}

}  // namespace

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
      ReadStyle(match, m);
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

CTextEngine::Face* CTextEngine::Fallback(const Face& primary, char32_t c) {
  if (!config_ || !library_) return nullptr;
  auto key = std::make_tuple(primary.asked_, primary.askedBold_, c);
  auto it = fallbackMatches_.find(key);
  if (it == fallbackMatches_.end()) {
    Match m;
    // The asked family, the script's own faces, then the system's sans-serif; only a font
    // that has the character will do, and fontconfig weighs that first.
    const ScriptFonts fonts = FontsFor(ScriptOf(c));
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* charset = FcCharSetCreate();
    if (pattern && charset) {
      FcPatternAddString(pattern, FC_FAMILY,
                         reinterpret_cast<const FcChar8*>(primary.asked_.c_str()));
      for (const char* family : fonts.families) {
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
      }
      FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
      FcPatternAddInteger(pattern, FC_WEIGHT, FcWeight(primary.askedBold_ ? FW_BOLD : FW_NORMAL));
      FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
      FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
      FcCharSetAddChar(charset, c);
      FcPatternAddCharSet(pattern, FC_CHARSET, charset);
      // Our own language, not the locale's, so the same face is found in any environment.
      FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(fonts.language));
      FcConfigSubstitute(config_, pattern, FcMatchPattern);
      FcDefaultSubstitute(pattern);
      FcResult result = FcResultNoMatch;
      if (FcPattern* match = FcFontMatch(config_, pattern, &result)) {
        FcCharSet* has = nullptr;
        FcChar8* file = nullptr;
        if (FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch && has &&
            FcCharSetHasChar(has, c) &&
            FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
          m.file = reinterpret_cast<const char*>(file);
          FcPatternGetInteger(match, FC_INDEX, 0, &m.index);
          ReadStyle(match, m);
          m.found = true;
        }
        FcPatternDestroy(match);
      }
    }
    if (charset) FcCharSetDestroy(charset);
    if (pattern) FcPatternDestroy(pattern);
    it = fallbackMatches_.emplace(std::move(key), std::move(m)).first;
  }
  const Match& m = it->second;
  if (!m.found) return nullptr;
  // The same em as the asked face, so that both scripts are of a size on one baseline.
  const long em = std::lround(primary.emSize_ * 64.0);
  auto faceKey = std::make_tuple(m.file, m.index, m.embolden, em);
  auto f = fallbackFaces_.find(faceKey);
  if (f == fallbackFaces_.end()) {
    std::unique_ptr<Face> face = Open(m, 0, static_cast<double>(em) / 64.0);
    if (face) {
      face->asked_ = primary.asked_;
      face->askedBold_ = primary.askedBold_;
    }
    f = fallbackFaces_.emplace(std::move(faceKey), std::move(face)).first;
  }
  Face* face = f->second.get();
  // A face that FreeType reads without the character (a broken cache) is no fallback.
  if (face && FT_Get_Char_Index(face->face_, c) == 0) return nullptr;
  return face;
}

std::unique_ptr<CTextEngine::Face> CTextEngine::Open(const Match& match, int height, double em) {
  FT_Face ft = nullptr;
  if (FT_New_Face(library_, match.file.c_str(), match.index, &ft) != 0) return nullptr;
  auto face = std::make_unique<Face>();
  face->face_ = ft;
  face->engine_ = this;
  face->file_ = match.file;
  face->fileIndex_ = match.index;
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
    if (em > 0) {
      cell = std::round(em * span / ft->units_per_EM);
    } else if (height > 0) {
      cell = height;
      em = height * ft->units_per_EM / span;
    } else {
      em = -height;
      cell = std::round(em * span / ft->units_per_EM);
    }
    face->charSize_ = std::lround(em * 64.0);
    if (FT_Set_Char_Size(ft, 0, static_cast<FT_F26Dot6>(face->charSize_), 72, 72) != 0) {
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
  // HarfBuzz reads the face at the size just set; it shapes in 1/64 pixel.
  face->hb_ = hb_ft_font_create_referenced(ft);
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
  if (face) {
    face->asked_ = font.Face();
    face->askedBold_ = bold;
  }
  if (!face) WarnNoFont(font.Face());
  Face* result = face.get();
  faces_.emplace(std::move(key), std::move(face));
  return result;
}
