// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The text engine of the browser build: faces and glyphs come from the glyph atlas that the
// native engine rendered at build time, so a scene's text has the same pixels as on the
// desktop. A font the atlas lacks takes the atlas face of the same weight nearest in height;
// that is the rule for pictures drawn at a zoom between the atlas's sizes, so only a face the
// atlas has at no size at all is warned of.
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

}  // namespace

CTextEngine::Face::~Face() = default;

const CTextEngine::Glyph& CTextEngine::Face::GetGlyph(char32_t c) {
  if (c < 256 && latin1Done_[c]) return latin1_[c];
  // Characters outside the atlas are not drawn and take no room.
  return glyphs_[c];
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
    face->ascent_ = source->ascent;
    face->descent_ = source->descent;
    face->emSize_ = source->emSize;
    face->family_ = source->family;
    face->bold_ = source->familyBold;
    for (int i = 0; i < source->glyphCount; ++i) {
      const glyph_atlas::Glyph& a = source->glyphs[i];
      Glyph& g = face->latin1_[a.code];
      face->latin1Done_[a.code] = true;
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
  }
  Face* result = face.get();
  faces_.emplace(std::move(key), std::move(face));
  return result;
}
