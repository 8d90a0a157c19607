// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Writes the browser build's glyph atlas as C++ source: every font of glyph_atlas.h rendered by
// the native text engine, with what the catalogues' scene texts need beyond Latin-1: their
// characters and their runs, shaped. Runs on the build machine while the browser program is
// built.
//
//   glyph_atlas_tool OUT.cpp [--texts-out LIST] [TEXTS...]
//
// TEXTS are message catalogues (.po: the translations of entries shown in the scene, those
// from the simulations, the program base, the graph and the thermometer) or plain lists (one
// text a line). LIST receives the texts beyond Latin-1 that the atlas was made for, one a
// line, for the check that the page's engine lays them out as the desktop's does.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "gfx/text.h"
#include "gfx/web/glyph_atlas.h"

namespace {

std::string Quoted(const std::string& s) {
  std::string out(1, '"');
  for (char c : s) {
    if (c == '"' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  out.push_back('"');
  return out;
}

// The sources whose strings the text engine draws.
bool DrawnInTheScene(const std::string& reference) {
  for (const char* prefix : {"src/simulations/", "src/framework/", "src/app/series_graph.",
                             "src/app/thermometer_picture."}) {
    if (reference.rfind(prefix, 0) == 0) return true;
  }
  return false;
}

// The C string in a catalogue line's quotes, unescaped.
std::string Unquote(const std::string& line) {
  const std::size_t open = line.find('"');
  const std::size_t close = line.rfind('"');
  std::string out;
  if (open == std::string::npos || close <= open) return out;
  for (std::size_t i = open + 1; i < close; ++i) {
    if (line[i] != '\\' || i + 1 >= close) {
      out.push_back(line[i]);
      continue;
    }
    const char e = line[++i];
    out.push_back(e == 'n' ? '\n' : e == 't' ? '\t' : e);
  }
  return out;
}

// The translations of a catalogue's scene entries; fuzzy ones are not shown.
void ReadCatalogue(const std::string& path, std::vector<std::string>& texts) {
  std::ifstream in(path);
  std::string line;
  bool scene = false;
  bool fuzzy = false;
  bool inMsgstr = false;
  std::string msgstr;
  auto finish = [&] {
    if (scene && !fuzzy && !msgstr.empty()) texts.push_back(msgstr);
    msgstr.clear();
    inMsgstr = false;
  };
  while (std::getline(in, line)) {
    if (line.rfind("#:", 0) == 0) {
      if (inMsgstr) {
        finish();
        scene = fuzzy = false;
      }
      std::istringstream refs(line.substr(2));
      std::string ref;
      while (refs >> ref) scene = scene || DrawnInTheScene(ref);
    } else if (line.rfind("#,", 0) == 0) {
      if (inMsgstr) {
        finish();
        scene = false;
      }
      fuzzy = line.find("fuzzy") != std::string::npos;
    } else if (line.rfind("msgstr", 0) == 0) {
      if (inMsgstr) {  // the next plural form
        if (scene && !fuzzy && !msgstr.empty()) texts.push_back(msgstr);
        msgstr.clear();
      }
      inMsgstr = true;
      msgstr = Unquote(line);
    } else if (line.rfind("\"", 0) == 0 && inMsgstr) {
      msgstr += Unquote(line);
    } else if (line.empty() || line.rfind("msgid", 0) == 0 || line.rfind("msgctxt", 0) == 0) {
      if (inMsgstr) {
        finish();
        scene = fuzzy = false;
      }
    }
  }
  finish();
}

// The pieces of a text that are drawn as they stand: its lines, cut at printf-style and
// brace placeholders ({}, {1}).
std::vector<std::u32string> Pieces(const std::string& text) {
  std::vector<std::u32string> out;
  std::string piece;
  auto flush = [&] {
    if (!piece.empty()) out.push_back(CTextEngine::Decode(piece));
    piece.clear();
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n') {
      flush();
    } else if (c == '%' && i + 1 < text.size() && text[i + 1] == '%') {
      piece.push_back('%');
      ++i;
    } else if (c == '%') {
      flush();
      std::size_t j = i + 1;
      while (j < text.size() &&
             std::string_view("-+ #0123456789.lz").find(text[j]) != std::string_view::npos) {
        ++j;
      }
      i = j;  // the conversion letter
    } else if (c == '{' && text.find('}', i) != std::string::npos &&
               text.find_first_not_of("0123456789", i + 1) == text.find('}', i)) {
      flush();  // {} or {1}
      i = text.find('}', i);
    } else {
      piece.push_back(c);
    }
  }
  flush();
  return out;
}

std::string U32Literal(std::u32string_view text) {
  std::string out = "U\"";
  char buf[16];
  for (char32_t c : text) {
    std::snprintf(buf, sizeof buf, "\\U%08X", static_cast<unsigned>(c));
    out += buf;
  }
  return out + "\"";
}

struct RunData {
  std::vector<CTextEngine::Placed> glyphs;
  long advance = 0;
};
using RunKey = std::tuple<std::u32string, int, bool>;

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: glyph_atlas_tool OUT.cpp [TEXTS.po|TEXTS.txt ...]\n");
    return 2;
  }
  std::vector<std::string> sources;
  std::string textsOut;
  for (int i = 2; i < argc; ++i) {
    const std::string path = argv[i];
    if (path == "--texts-out" && i + 1 < argc) {
      textsOut = argv[++i];
      continue;
    }
    if (!std::ifstream(path)) {
      std::fprintf(stderr, "glyph_atlas_tool: cannot read %s\n", path.c_str());
      return 1;
    }
    if (path.size() > 3 && path.compare(path.size() - 3, 3, ".po") == 0) {
      ReadCatalogue(path, sources);
    } else {
      std::ifstream in(path);
      std::string line;
      while (std::getline(in, line)) {
        if (!line.empty() && line[0] != '#') sources.push_back(line);
      }
    }
  }
  // The texts beyond Latin-1, and their characters; with the digits, spaces and punctuation
  // that a number or sign composed into such a text may bring.
  std::set<std::u32string> texts;
  std::set<char32_t> chars;
  for (char32_t c : std::u32string_view(U" 0123456789.,:;!?%+-/()[]=<>\"'*#&\u00B0\u00B1\u00B2"
                                        U"\u00B3\u00B5\u00B7\u00D7\u00F7")) {
    chars.insert(c);
  }
  for (const std::string& source : sources) {
    for (const std::u32string& piece : Pieces(source)) {
      if (std::all_of(piece.begin(), piece.end(), [](char32_t c) { return c < 0x100; })) continue;
      texts.insert(piece);
      for (char32_t c : piece) {
        if (CTextEngine::IsDrawn(c)) chars.insert(c);
      }
    }
  }

  CTextEngine& engine = CTextEngine::Global();
  std::map<RunKey, RunData>* runs = nullptr;
  engine.SetShapeRecorder([&runs](const CTextEngine::Face&, std::u32string_view run, int slot,
                                  bool rtl, const std::vector<CTextEngine::Placed>& glyphs,
                                  long advance) {
    if (runs) (*runs)[RunKey(std::u32string(run), slot, rtl)] = RunData{glyphs, advance};
  });

  std::string out =
      "// Generated by glyph_atlas_tool from the native text engine; do not edit.\n"
      "#include \"gfx/web/glyph_atlas.h\"\n\nnamespace glyph_atlas {\n\n";
  std::vector<bool> bits;
  std::string faces;
  std::string shaped;
  std::size_t shapedCount = 0;
  std::map<std::u32string, std::string> textNames;
  std::string textDefs;
  int index = 0;
  auto glyphLine = [&bits](std::uint32_t code, const CTextEngine::Glyph& g) {
    char line[160];
    std::snprintf(line, sizeof line, "    {%u, %d, %d, %d, %d, %d, %zu},\n", code, g.left, g.top,
                  g.width, g.height, g.advance, bits.size());
    for (std::uint8_t ink : g.ink) bits.push_back(ink != 0);
    return std::string(line);
  };
  for (const auto& font : glyph_atlas::kFonts) {
    CTextEngine::Face* face =
        CTextEngine::Global().Find(CFont(font.height, font.bold ? FW_BOLD : FW_NORMAL, font.face));
    if (!face) {
      std::fprintf(stderr, "glyph_atlas_tool: no font for %s\n", font.face);
      return 1;
    }
    const std::string suffix = std::to_string(index++);

    // Every text, then every word of a run on its own, shaped and kept.
    std::map<RunKey, RunData> faceRuns;
    runs = &faceRuns;
    for (const std::u32string& text : texts) face->Layout(text);
    // Each word of a run, and the space between, shaped in the run's face and direction, as
    // the page looks them up in a text composed at run time.
    std::set<RunKey> words;
    for (const auto& [key, data] : faceRuns) {
      const auto& [run, slot, rtl] = key;
      if (run.find(U' ') == std::u32string::npos) continue;
      words.emplace(U" ", slot, rtl);
      std::size_t start = 0;
      while (start < run.size()) {
        const std::size_t end = std::min(run.find(U' ', start), run.size());
        if (end > start) words.emplace(run.substr(start, end - start), slot, rtl);
        start = end + 1;
      }
    }
    std::vector<CTextEngine::Placed> scratch;
    for (const auto& [word, slot, rtl] : words) {
      if (faceRuns.count(RunKey(word, slot, rtl))) continue;
      CTextEngine::Script script = CTextEngine::Script::Common;
      for (char32_t c : word) {
        if (CTextEngine::ScriptOf(c) != CTextEngine::Script::Common) {
          script = CTextEngine::ScriptOf(c);
          break;
        }
      }
      face->ShapeRun(word, slot, rtl, script, scratch, 0);
    }
    runs = nullptr;

    // A run that the page would put together the same from its words and characters is left
    // out: most are, and a run kept costs its glyphs at every size.
    auto placedAlone = [&face](char32_t c, int slot, bool rtl,
                               std::vector<CTextEngine::Placed>& into, long pen) {
      if (rtl) c = CTextEngine::Mirrored(c);
      if (slot == 0) {
        into.push_back(CTextEngine::Placed{0, 0, nullptr, pen, 0});
        return pen + 64L * face->GetGlyph(c).advance;
      }
      std::vector<CTextEngine::Placed> one;
      const long advance =
          face->ShapeRun(std::u32string(1, c), slot, false, CTextEngine::ScriptOf(c), one, 0);
      into.push_back(CTextEngine::Placed{slot, face->GlyphIndexOf(slot, c), nullptr, pen, 0});
      return pen + advance;
    };
    for (auto it = faceRuns.begin(); it != faceRuns.end();) {
      const auto& [run, slot, rtl] = it->first;
      std::vector<std::u32string> pieces;
      for (std::size_t start = 0; start < run.size();) {
        std::size_t end = run.find(U' ', start);
        if (end == start) end = start + 1;
        if (end == std::u32string::npos) end = run.size();
        pieces.push_back(run.substr(start, end - start));
        start = end;
      }
      if (rtl) std::reverse(pieces.begin(), pieces.end());
      std::vector<CTextEngine::Placed> composed;
      long pen = 0;
      for (const std::u32string& piece : pieces) {
        auto found = faceRuns.find(RunKey(piece, slot, rtl));
        if (found != faceRuns.end() && piece != run) {  // not the run itself
          for (const CTextEngine::Placed& p : found->second.glyphs) {
            composed.push_back(CTextEngine::Placed{p.slot, p.index, nullptr, pen + p.x, p.y});
          }
          pen += found->second.advance;
          continue;
        }
        std::u32string letters(piece);
        if (rtl) std::reverse(letters.begin(), letters.end());
        for (char32_t c : letters) pen = placedAlone(c, slot, rtl, composed, pen);
      }
      const auto& glyphs = it->second.glyphs;
      bool same = pen == it->second.advance && composed.size() == glyphs.size();
      for (std::size_t i = 0; same && i < glyphs.size(); ++i) {
        same = composed[i].slot == glyphs[i].slot && composed[i].index == glyphs[i].index &&
               composed[i].x == glyphs[i].x && composed[i].y == glyphs[i].y;
      }
      it = same ? faceRuns.erase(it) : std::next(it);
    }

    // Characters: Latin-1, and the catalogues' that this face draws itself.
    std::string glyphs;
    int count = 0;
    for (char32_t c = 0x20; c <= 0xFF; ++c) {
      if (!glyph_atlas::InAtlas(c)) continue;
      glyphs += glyphLine(c, face->GetGlyph(c));
      ++count;
    }
    std::vector<std::tuple<char32_t, int, bool, unsigned, long>> covers;
    std::set<std::uint32_t> keys;
    std::map<char32_t, int> chosen;
    for (char32_t c : chars) chosen[c] = face->SlotFor(c);
    for (char32_t c : chars) {
      if (c >= 0x100 && face->SlotHas(0, c)) {
        glyphs += glyphLine(c, face->GetGlyph(c));
        ++count;
      }
      for (int slot = 1; face->SlotFace(slot); ++slot) {
        const unsigned glyph = face->GlyphIndexOf(slot, c);
        if (!glyph) continue;
        std::vector<CTextEngine::Placed> alone;
        const long advance =
            face->ShapeRun(std::u32string(1, c), slot, false, CTextEngine::ScriptOf(c), alone, 0);
        covers.emplace_back(c, slot, chosen.count(c) && chosen[c] == slot, glyph, advance);
        keys.insert(static_cast<std::uint32_t>(slot) << 24 | glyph);
      }
    }
    out.append("const Glyph kGlyphs").append(suffix).append("[] = {\n").append(glyphs);
    out += "};\n\n";

    // Runs and the glyphs they place.
    std::string runLines;
    for (const auto& [key, data] : faceRuns) {
      const auto& [text, slot, rtl] = key;
      auto name = textNames.find(text);
      if (name == textNames.end()) {
        const std::string id = "kText" + std::to_string(textNames.size());
        textDefs += "const char32_t " + id + "[] = " + U32Literal(text) + ";\n";
        name = textNames.emplace(text, id).first;
      }
      char line[200];
      std::snprintf(line, sizeof line, "    {%s, %zu, %d, %s, %zu, %zu, %ld},\n",
                    name->second.c_str(), text.size(), slot, rtl ? "true" : "false", shapedCount,
                    data.glyphs.size(), data.advance);
      runLines += line;
      for (const CTextEngine::Placed& p : data.glyphs) {
        const std::uint32_t k = static_cast<std::uint32_t>(p.slot) << 24 | p.index;
        keys.insert(k);
        std::snprintf(line, sizeof line, "    {%u, %ld, %ld},\n", k, p.x, p.y);
        shaped += line;
        ++shapedCount;
      }
    }
    std::string indexed;
    for (std::uint32_t k : keys) {
      indexed += glyphLine(k, face->GetGlyphIndex(static_cast<int>(k >> 24), k & 0xFFFFFF));
    }
    std::string coverLines;
    for (const auto& [c, slot, isChosen, glyph, advance] : covers) {
      char line[100];
      std::snprintf(line, sizeof line, "    {%u, %d, %s, %u, %ld},\n", static_cast<unsigned>(c),
                    slot, isChosen ? "true" : "false", glyph, advance);
      coverLines += line;
    }
    const bool hasIndexed = !keys.empty();
    const bool hasCovers = !covers.empty();
    const bool hasRuns = !faceRuns.empty();
    if (hasIndexed) out += "const Glyph kIndexed" + suffix + "[] = {\n" + indexed + "};\n";
    if (hasCovers) out += "const Cover kCovers" + suffix + "[] = {\n" + coverLines + "};\n";
    if (hasRuns) out += "const Run kRuns" + suffix + "[] = {\n" + runLines + "};\n";
    out += "\n";

    char line[600];
    std::snprintf(line, sizeof line,
                  "    {%s, %s, %d, %d, %d, %.17g, %s, %s, kGlyphs%s, %d, %s, %zu, %s, %zu, %s, "
                  "%zu},\n",
                  Quoted(font.face).c_str(), font.bold ? "true" : "false", font.height,
                  face->Ascent(), face->Descent(), face->EmSize(), Quoted(face->Family()).c_str(),
                  face->Bold() ? "true" : "false", suffix.c_str(), count,
                  hasIndexed ? ("kIndexed" + suffix).c_str() : "nullptr", keys.size(),
                  hasCovers ? ("kCovers" + suffix).c_str() : "nullptr", covers.size(),
                  hasRuns ? ("kRuns" + suffix).c_str() : "nullptr", faceRuns.size());
    faces += line;
  }
  // The run texts go first: the runs point at them.
  const std::size_t textsAt = out.find("const Glyph kGlyphs0");
  out.insert(textsAt, textDefs + (textDefs.empty() ? "" : "\n"));
  out.append("const Face kFaces[] = {\n").append(faces).append("};\n");
  out.append("const int kFaceCount = ").append(std::to_string(index)).append(";\n\n");
  out += "const Shaped kShaped[] = {\n" + shaped + "    {0, 0, 0}};\n\n";
  out += "const std::uint8_t kInk[] = {";
  for (std::size_t i = 0; i < bits.size(); i += 8) {
    unsigned byte = 0;
    for (std::size_t k = 0; k < 8 && i + k < bits.size(); ++k) {
      if (bits[i + k]) byte |= 0x80u >> k;
    }
    if (i % 192 == 0) out += "\n   ";
    char text[8];
    std::snprintf(text, sizeof text, " %u,", byte);
    out.append(text);
  }
  out += "\n    0};\n\n}  // namespace glyph_atlas\n";

  std::FILE* f = std::fopen(argv[1], "wb");
  if (!f || std::fwrite(out.data(), 1, out.size(), f) != out.size() || std::fclose(f) != 0) {
    std::fprintf(stderr, "glyph_atlas_tool: cannot write %s\n", argv[1]);
    return 1;
  }
  if (!textsOut.empty()) {
    std::ofstream list(textsOut, std::ios::binary);
    for (const std::u32string& text : texts) {
      std::string utf8;
      for (char32_t c : text) {
        if (c < 0x80) {
          utf8 += static_cast<char>(c);
        } else if (c < 0x800) {
          utf8 += static_cast<char>(0xC0 | (c >> 6));
          utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
          utf8 += static_cast<char>(0xE0 | (c >> 12));
          utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
          utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else {
          utf8 += static_cast<char>(0xF0 | (c >> 18));
          utf8 += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
          utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
          utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
      }
      list << utf8 << '\n';
    }
    if (!list) {
      std::fprintf(stderr, "glyph_atlas_tool: cannot write %s\n", textsOut.c_str());
      return 1;
    }
  }
  std::printf(
      "glyph atlas: %zu texts beyond Latin-1, %zu characters, %zu shaped glyphs, %zu "
      "bytes of ink\n",
      texts.size(), chars.size(), shapedCount, (bits.size() + 7) / 8);
  return 0;
}
