// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The text engine of the browser build: faces and glyphs come from the glyph atlas that the
// native text engine rendered at build time, so a scene's text has the same pixels as on the
// desktop. A font the atlas lacks takes the atlas face of the same weight nearest in height;
// that is the rule for pictures drawn at a zoom between the atlas's sizes, so only a face the
// atlas has at no size at all is warned of. Runs beyond Latin come pre-shaped from the atlas,
// whole or word by word; a word the catalogues do not have is drawn a character at a time.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "gfx/text.h"
#include "gfx/web/glyph_atlas.h"

namespace {

// The face asked for, else the nearest in height of the same weight; `known`: the atlas has
// the face at some size.
const glyph_atlas::Face* Nearest(const std::string& name, bool bold, int height, bool* known) {
  const glyph_atlas::Face* best = nullptr;
  *known = false;
  for (int i = 0; i < glyph_atlas::kFaceCount; ++i) {
    const glyph_atlas::Face& f = glyph_atlas::kFaces[i];
    if (f.bold != bold) continue;
    if (name == f.face) *known = true;
    if (f.height == height && name == f.face) return &f;
    if (!best || std::abs(f.height - height) < std::abs(best->height - height)) best = &f;
  }
  return best;
}

void Load(const glyph_atlas::Glyph& a, CTextEngine::Glyph& g) {
  g.left = a.left;
  g.top = a.top;
  g.width = a.width;
  g.height = a.height;
  g.advance = a.advance;
  g.ink.resize(static_cast<std::size_t>(a.width) * static_cast<std::size_t>(a.height));
  for (std::size_t k = 0; k < g.ink.size(); ++k) {
    const std::size_t bit = a.inkOffset + k;
    g.ink[k] = (glyph_atlas::kInk[bit >> 3] >> (7 - (bit & 7))) & 1;
  }
}

const CTextEngine::Glyph kNoGlyph;

}  // namespace

CTextEngine::Face::~Face() = default;

const CTextEngine::Glyph& CTextEngine::Face::GetGlyph(char32_t c) {
  if (c < 256 && latin1Done_[c]) return latin1_[c];
  // Characters outside the atlas are not drawn and take no room.
  auto it = glyphs_.find(c);
  return it == glyphs_.end() ? kNoGlyph : it->second;
}

const CTextEngine::Glyph& CTextEngine::Face::GetGlyphIndex(int slot, unsigned index) {
  auto it = indexed_.find(static_cast<unsigned>(slot) << 24 | index);
  return it == indexed_.end() ? kNoGlyph : it->second;
}

CTextEngine::Face* CTextEngine::Face::SlotFace(int slot) {
  return slot == 0 ? this : nullptr;
}

int CTextEngine::Face::SlotFor(char32_t c) {
  auto it = slotOf_.find(c);
  return it == slotOf_.end() ? 0 : it->second;
}

bool CTextEngine::Face::SlotHas(int slot, char32_t c) {
  return GlyphIndexOf(slot, c) != 0;
}

unsigned CTextEngine::Face::GlyphIndexOf(int slot, char32_t c) {
  if (slot == 0 && ((c < 256 && latin1Done_[c]) || glyphs_.count(c))) {
    return 1;  // drawn by character; any index will do
  }
  auto it = covers_.find(std::make_pair(slot, c));
  return it == covers_.end() ? 0 : it->second.first;
}

long CTextEngine::Face::ShapeRun(std::u32string_view run, int slot, bool rtl, Script,
                                 std::vector<Placed>& out, long pen) {
  auto shaped = [&](std::u32string_view text) -> const glyph_atlas::Run* {
    auto it = runs_.find(std::make_tuple(std::u32string(text), slot, rtl));
    return it == runs_.end() ? nullptr : static_cast<const glyph_atlas::Run*>(it->second);
  };
  auto place = [&](const glyph_atlas::Run& r) {
    for (std::uint32_t i = r.first; i < r.first + r.count; ++i) {
      const glyph_atlas::Shaped& s = glyph_atlas::kShaped[i];
      const int glyphSlot = static_cast<int>(s.key >> 24);
      const unsigned index = s.key & 0xFFFFFF;
      out.push_back(Placed{glyphSlot, index, &GetGlyphIndex(glyphSlot, index), pen + s.x, s.y});
    }
    pen += r.advance;
  };
  if (const glyph_atlas::Run* r = shaped(run)) {
    place(*r);
    return pen;
  }
  // Word by word, in the run's direction: a text composed at run time is made of words the
  // catalogues have.
  std::vector<std::u32string_view> pieces;
  for (std::size_t start = 0; start < run.size();) {
    std::size_t end = run.find(U' ', start);
    if (end == start) end = start + 1;
    if (end == std::u32string_view::npos) end = run.size();
    pieces.push_back(run.substr(start, end - start));
    start = end;
  }
  if (rtl) std::reverse(pieces.begin(), pieces.end());
  for (std::u32string_view piece : pieces) {
    if (const glyph_atlas::Run* r = shaped(piece)) {
      place(*r);
      continue;
    }
    std::u32string chars(piece);
    if (rtl) std::reverse(chars.begin(), chars.end());
    for (char32_t c : chars) {
      if (rtl) c = CTextEngine::Mirrored(c);
      if (slot == 0) {
        const Glyph& g = GetGlyph(c);
        out.push_back(Placed{slot, 0, &g, pen, 0});
        pen += static_cast<long>(g.advance) * 64;
        continue;
      }
      // A fallback face's character as HarfBuzz places it alone.
      auto cover = covers_.find(std::make_pair(slot, c));
      if (cover == covers_.end()) continue;
      const unsigned index = cover->second.first;
      out.push_back(Placed{slot, index, &GetGlyphIndex(slot, index), pen, 0});
      pen += cover->second.second;
    }
  }
  return pen;
}

CTextEngine::CTextEngine() = default;
CTextEngine::~CTextEngine() = default;

std::string CTextEngine::NoFontWarning(const std::string& face) {
  return "the glyph atlas has no font \"" + face + "\"; its face nearest in size is used";
}

CTextEngine::Face* CTextEngine::Find(const CFont& font) {
  const bool bold = font.Weight() >= 600;
  // A cell height of 0 asks for the default size, as on the desktop.
  const int height = font.Height() == 0 ? 16 : font.Height();
  auto key = std::make_tuple(font.Face(), bold, height);
  auto it = faces_.find(key);
  if (it != faces_.end()) return it->second.get();

  bool known = false;
  const glyph_atlas::Face* source = Nearest(font.Face(), bold, height, &known);
  if (!source) source = Nearest(font.Face(), !bold, height, &known);
  if (!known) WarnNoFont(font.Face());
  std::unique_ptr<Face> face;
  if (source) {
    face = std::make_unique<Face>();
    face->engine_ = this;
    face->ascent_ = source->ascent;
    face->descent_ = source->descent;
    face->emSize_ = source->emSize;
    face->family_ = source->family;
    face->bold_ = source->familyBold;
    for (int i = 0; i < source->glyphCount; ++i) {
      const glyph_atlas::Glyph& a = source->glyphs[i];
      if (a.code < 256) {
        face->latin1Done_[a.code] = true;
        Load(a, face->latin1_[a.code]);
      } else {
        Load(a, face->glyphs_[a.code]);
      }
    }
    for (int i = 0; i < source->indexedCount; ++i) {
      Load(source->indexed[i], face->indexed_[source->indexed[i].code]);
    }
    for (int i = 0; i < source->coverCount; ++i) {
      const glyph_atlas::Cover& c = source->covers[i];
      face->covers_[std::make_pair(static_cast<int>(c.slot), c.code)] =
          std::make_pair(static_cast<unsigned>(c.index), static_cast<long>(c.advance));
      if (c.chosen) face->slotOf_[c.code] = c.slot;
    }
    for (int i = 0; i < source->runCount; ++i) {
      const glyph_atlas::Run& r = source->runs[i];
      face->runs_[std::make_tuple(std::u32string(r.text, r.length), static_cast<int>(r.slot),
                                  r.rtl)] = &r;
    }
  }
  Face* result = face.get();
  faces_.emplace(std::move(key), std::move(face));
  return result;
}
