// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The parts of the text engine that do not depend on where the glyphs come from: decoding,
// the bidirectional levels, scripts, a line's runs and their order, and line widths. Both the
// FreeType engine and the browser's glyph atlas share them, so both split a line alike.
#include <algorithm>
#include <cstdio>

#include "gfx/text.h"

// --- Decoding -------------------------------------------------------------------------------

void CTextEngine::AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::u32string CTextEngine::Decode(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char b = s[i];
    if (b < 0x80) {
      out.push_back(b);
      ++i;
      continue;
    }
    int len = 0;
    char32_t c = 0;
    char32_t min = 0;
    if (b >= 0xC2 && b <= 0xDF) {
      len = 2;
      c = b & 0x1F;
      min = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
      len = 3;
      c = b & 0x0F;
      min = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
      len = 4;
      c = b & 0x07;
      min = 0x10000;
    }
    bool ok = len > 0 && i + static_cast<std::size_t>(len) <= n;
    for (int k = 1; ok && k < len; ++k) {
      const unsigned char cont = s[i + static_cast<std::size_t>(k)];
      if ((cont & 0xC0) != 0x80) {
        ok = false;
      } else {
        c = (c << 6) | (cont & 0x3F);
      }
    }
    // Overlong forms, surrogates and values past the last code point are not characters.
    if (ok && (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) ok = false;
    if (ok) {
      out.push_back(c);
      i += static_cast<std::size_t>(len);
    } else {
      out.push_back(b);  // Latin-1
      ++i;
    }
  }
  return out;
}

// --- Bidirectional levels -------------------------------------------------------------------

namespace {

// The bidirectional character types the rules below use.
enum class Bidi { L, R, AL, EN, ES, ET, AN, CS, NSM, BN, B, S, WS, ON };

bool In(char32_t c, char32_t first, char32_t last) {
  return c >= first && c <= last;
}

Bidi BidiType(char32_t c) {
  if (c < 0x80) {
    if (c == '\t' || c == 0x0B || c == 0x1F) return Bidi::S;
    if (c == '\n' || c == '\r' || In(c, 0x1C, 0x1E)) return Bidi::B;
    if (c == ' ' || c == 0x0C) return Bidi::WS;
    if (c < 0x20 || c == 0x7F) return Bidi::BN;
    if (In(c, '0', '9')) return Bidi::EN;
    if (c == '+' || c == '-') return Bidi::ES;
    if (c == '#' || c == '$' || c == '%') return Bidi::ET;
    if (c == ',' || c == '.' || c == '/' || c == ':') return Bidi::CS;
    if (In(c, 'A', 'Z') || In(c, 'a', 'z')) return Bidi::L;
    return Bidi::ON;
  }
  if (c < 0x100) {
    if (c < 0xA0) return c == 0x85 ? Bidi::B : Bidi::BN;
    if (c == 0xA0) return Bidi::CS;
    if (In(c, 0xA2, 0xA5) || c == 0xB0 || c == 0xB1) return Bidi::ET;
    if (c == 0xB2 || c == 0xB3 || c == 0xB9) return Bidi::EN;
    if (c == 0xAA || c == 0xB5 || c == 0xBA) return Bidi::L;
    if (c == 0xAD) return Bidi::BN;
    if (c >= 0xC0 && c != 0xD7 && c != 0xF7) return Bidi::L;
    return Bidi::ON;
  }
  if (In(c, 0x0300, 0x036F)) return Bidi::NSM;
  if (In(c, 0x0590, 0x05FF)) {
    if (In(c, 0x0591, 0x05BD) || c == 0x05BF || In(c, 0x05C1, 0x05C2) || In(c, 0x05C4, 0x05C5) ||
        c == 0x05C7) {
      return Bidi::NSM;
    }
    return Bidi::R;
  }
  if (In(c, 0x0600, 0x06FF)) {
    if (In(c, 0x0600, 0x0605) || In(c, 0x0660, 0x0669) || In(c, 0x066B, 0x066C) || c == 0x06DD) {
      return Bidi::AN;
    }
    if (In(c, 0x06F0, 0x06F9)) return Bidi::EN;
    if (c == 0x060C) return Bidi::CS;
    if (c == 0x066A || In(c, 0x0609, 0x060A)) return Bidi::ET;
    if (In(c, 0x0610, 0x061A) || In(c, 0x064B, 0x065F) || c == 0x0670 || In(c, 0x06D6, 0x06DC) ||
        In(c, 0x06DF, 0x06E4) || In(c, 0x06E7, 0x06E8) || In(c, 0x06EA, 0x06ED)) {
      return Bidi::NSM;
    }
    return Bidi::AL;
  }
  if (In(c, 0x07C0, 0x085F)) return Bidi::R;
  if (In(c, 0x08D3, 0x08FF) && c != 0x08E2) return Bidi::NSM;
  if (In(c, 0x0700, 0x08FF)) return Bidi::AL;
  if (In(c, 0x2000, 0x200A) || c == 0x2028 || c == 0x205F || c == 0x3000) return Bidi::WS;
  if (In(c, 0x200B, 0x200D) || In(c, 0x202A, 0x202E) || In(c, 0x2060, 0x206F) || c == 0xFEFF) {
    return Bidi::BN;
  }
  if (c == 0x200E) return Bidi::L;
  if (c == 0x200F) return Bidi::R;
  if (c == 0x2029) return Bidi::B;
  if (c == 0x202F || c == 0x2044) return Bidi::CS;
  if (c == 0x2070 || In(c, 0x2074, 0x2079) || In(c, 0x2080, 0x2089)) return Bidi::EN;
  if (In(c, 0x207A, 0x207B) || In(c, 0x208A, 0x208B) || c == 0x2212) return Bidi::ES;
  if (In(c, 0x2030, 0x2034) || In(c, 0x20A0, 0x20CF) || c == 0x2213) return Bidi::ET;
  if (In(c, 0x2010, 0x205E) || In(c, 0x207C, 0x207E) || In(c, 0x208C, 0x208E) ||
      In(c, 0x2190, 0x2BFF) || In(c, 0x3001, 0x3004) || In(c, 0x3008, 0x3020) || c == 0x30FB ||
      In(c, 0xFE30, 0xFE4F) || In(c, 0x1F000, 0x1FAFF)) {
    return Bidi::ON;
  }
  if (In(c, 0xFE20, 0xFE2F) || c == 0xFB1E) return Bidi::NSM;
  if (In(c, 0xFB1D, 0xFB4F)) return Bidi::R;
  if (In(c, 0xFB50, 0xFDFF) || In(c, 0xFE70, 0xFEFE)) return Bidi::AL;
  if (In(c, 0xFF10, 0xFF19)) return Bidi::EN;
  if (c == 0xFF0B || c == 0xFF0D) return Bidi::ES;
  if (In(c, 0xFF03, 0xFF05) || In(c, 0xFFE0, 0xFFE1) || In(c, 0xFFE5, 0xFFE6)) return Bidi::ET;
  if (c == 0xFF0C || In(c, 0xFF0E, 0xFF0F) || c == 0xFF1A) return Bidi::CS;
  if (In(c, 0xFF01, 0xFF20) || In(c, 0xFF3B, 0xFF40) || In(c, 0xFF5B, 0xFF65)) return Bidi::ON;
  return Bidi::L;
}

bool IsNeutral(Bidi t) {
  return t == Bidi::B || t == Bidi::S || t == Bidi::WS || t == Bidi::ON;
}

}  // namespace

std::vector<std::uint8_t> CTextEngine::BidiLevels(std::u32string_view text, bool* rtl) {
  const std::size_t n = text.size();
  std::vector<Bidi> t(n);
  bool para = false;
  for (std::size_t i = 0; i < n; ++i) {
    t[i] = BidiType(text[i]);
    para = para || t[i] == Bidi::R || t[i] == Bidi::AL;
  }
  if (rtl) *rtl = para;
  const Bidi sos = para ? Bidi::R : Bidi::L;

  // Marks and format characters take the type before them (their removal, in effect).
  for (std::size_t i = 0; i < n; ++i) {
    if (t[i] == Bidi::NSM || t[i] == Bidi::BN) t[i] = i == 0 ? sos : t[i - 1];
  }
  // European digits after Arabic letters are Arabic numbers; Arabic letters are then R.
  Bidi strong = sos;
  for (std::size_t i = 0; i < n; ++i) {
    if (t[i] == Bidi::L || t[i] == Bidi::R || t[i] == Bidi::AL) strong = t[i];
    if (t[i] == Bidi::EN && strong == Bidi::AL) t[i] = Bidi::AN;
  }
  for (Bidi& x : t) {
    if (x == Bidi::AL) x = Bidi::R;
  }
  // One separator between two numbers of a kind joins them ("1.5", "3,000", "2+3").
  for (std::size_t i = 1; i + 1 < n; ++i) {
    const Bidi a = t[i - 1];
    const Bidi b = t[i + 1];
    if (t[i] == Bidi::ES && a == Bidi::EN && b == Bidi::EN) t[i] = Bidi::EN;
    if (t[i] == Bidi::CS && a == b && (a == Bidi::EN || a == Bidi::AN)) t[i] = a;
  }
  // A sign before a number is part of it, so that a charge (+1) or a temperature (-5) reads
  // as in any language; the bidirectional algorithm alone would put it after the digits.
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const bool number = t[i + 1] == Bidi::EN || t[i + 1] == Bidi::AN;
    if (t[i] == Bidi::ES && number && (i == 0 || (t[i - 1] != Bidi::EN && t[i - 1] != Bidi::AN))) {
      t[i] = t[i + 1];
    }
  }
  // Terminators next to European digits ("25%", "$5", "20°") belong to the number.
  for (std::size_t i = 0; i < n;) {
    if (t[i] != Bidi::ET) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < n && t[j] == Bidi::ET) ++j;
    if ((i > 0 && t[i - 1] == Bidi::EN) || (j < n && t[j] == Bidi::EN)) {
      std::fill(t.begin() + static_cast<std::ptrdiff_t>(i),
                t.begin() + static_cast<std::ptrdiff_t>(j), Bidi::EN);
    }
    i = j;
  }
  for (Bidi& x : t) {
    if (x == Bidi::ES || x == Bidi::ET || x == Bidi::CS) x = Bidi::ON;
  }
  // European digits in Latin context are simply left to right.
  strong = sos;
  for (std::size_t i = 0; i < n; ++i) {
    if (t[i] == Bidi::L || t[i] == Bidi::R) strong = t[i];
    if (t[i] == Bidi::EN && strong == Bidi::L) t[i] = Bidi::L;
  }
  // A sign straight after a formula's letter or digit is its charge (Na+, Ca2+, Cl-).
  for (std::size_t i = 1; i < n; ++i) {
    if (t[i - 1] == Bidi::L && BidiType(text[i]) == Bidi::ES) t[i] = Bidi::L;
  }
  // Neutrals between two of one direction take it (numbers count as right to left here);
  // others take the line's.
  auto dir = [](Bidi x) { return x == Bidi::L ? Bidi::L : Bidi::R; };
  for (std::size_t i = 0; i < n;) {
    if (!IsNeutral(t[i])) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < n && IsNeutral(t[j])) ++j;
    const Bidi before = i == 0 ? sos : dir(t[i - 1]);
    const Bidi after = j == n ? sos : dir(t[j]);
    const Bidi d = before == after ? before : sos;
    std::fill(t.begin() + static_cast<std::ptrdiff_t>(i),
              t.begin() + static_cast<std::ptrdiff_t>(j), d);
    i = j;
  }
  std::vector<std::uint8_t> levels(n);
  for (std::size_t i = 0; i < n; ++i) {
    if (!para) {
      levels[i] = t[i] == Bidi::R ? 1 : (t[i] == Bidi::AN || t[i] == Bidi::EN) ? 2 : 0;
    } else {
      levels[i] = t[i] == Bidi::R ? 1 : 2;
    }
  }
  // Separators, and white space before them and at the line's end, take the line's level.
  bool reset = true;
  for (std::size_t i = n; i-- > 0;) {
    const Bidi orig = BidiType(text[i]);
    if (orig == Bidi::S || orig == Bidi::B) {
      levels[i] = para ? 1 : 0;
      reset = true;
    } else if (reset && (orig == Bidi::WS || orig == Bidi::BN)) {
      levels[i] = para ? 1 : 0;
    } else {
      reset = false;
    }
  }
  return levels;
}

std::vector<std::size_t> CTextEngine::VisualOrder(const std::vector<std::uint8_t>& levels) {
  std::vector<std::size_t> order(levels.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::uint8_t highest = 0;
  std::uint8_t lowestOdd = 255;
  for (std::uint8_t l : levels) {
    highest = std::max(highest, l);
    if (l % 2) lowestOdd = std::min(lowestOdd, l);
  }
  // From the highest level down to the lowest odd one, reverse every stretch at or above it.
  for (int k = highest; k >= lowestOdd && k > 0; --k) {
    for (std::size_t i = 0; i < order.size();) {
      if (levels[order[i]] < k) {
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j < order.size() && levels[order[j]] >= k) ++j;
      std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i),
                   order.begin() + static_cast<std::ptrdiff_t>(j));
      i = j;
    }
  }
  return order;
}

CTextEngine::Script CTextEngine::ScriptOf(char32_t c) {
  if (In(c, 0x0300, 0x036F) || In(c, 0x064B, 0x0655) || c == 0x0670 || In(c, 0x200C, 0x200D) ||
      In(c, 0xFE00, 0xFE0F) || In(c, 0xFE20, 0xFE2F)) {
    return Script::Inherited;
  }
  if (In(c, 'A', 'Z') || In(c, 'a', 'z') || c == 0xAA || c == 0xBA ||
      (In(c, 0xC0, 0x24F) && c != 0xD7 && c != 0xF7) || In(c, 0x1E00, 0x1EFF) ||
      In(c, 0xFF21, 0xFF3A) || In(c, 0xFF41, 0xFF5A)) {
    return Script::Latin;
  }
  if (c < 0x2B0 || In(c, 0x2000, 0x2BFF) || In(c, 0x3000, 0x3004) || In(c, 0x3008, 0x3020) ||
      c == 0x30FB || In(c, 0xFE30, 0xFE4F) || In(c, 0xFF01, 0xFF65) || In(c, 0xFFE0, 0xFFEE) ||
      c == 0x060C || c == 0x061B || c == 0x061F || c == 0x0640 || In(c, 0x0660, 0x0669)) {
    return Script::Common;
  }
  if (In(c, 0x0590, 0x05FF) || In(c, 0xFB1D, 0xFB4F)) return Script::Hebrew;
  if (In(c, 0x0600, 0x06FF) || In(c, 0x0750, 0x077F) || In(c, 0x08A0, 0x08FF) ||
      In(c, 0xFB50, 0xFDFF) || In(c, 0xFE70, 0xFEFE)) {
    return Script::Arabic;
  }
  if (In(c, 0x2E80, 0x2FDF) || In(c, 0x3005, 0x3007) || In(c, 0x3021, 0x30FF) ||
      In(c, 0x3100, 0x312F) || In(c, 0x31A0, 0x31FF) || In(c, 0x3400, 0x4DBF) ||
      In(c, 0x4E00, 0x9FFF) || In(c, 0xAC00, 0xD7AF) || In(c, 0xF900, 0xFAFF) ||
      In(c, 0x20000, 0x3134F)) {
    return Script::Han;
  }
  return Script::Other;
}

char32_t CTextEngine::Mirrored(char32_t c) {
  switch (c) {
    case '(':
      return ')';
    case ')':
      return '(';
    case '[':
      return ']';
    case ']':
      return '[';
    case '{':
      return '}';
    case '}':
      return '{';
    case '<':
      return '>';
    case '>':
      return '<';
    case 0xAB:
      return 0xBB;
    case 0xBB:
      return 0xAB;
    default:
      return c;
  }
}

// --- Face -----------------------------------------------------------------------------------

namespace {

// Characters a Latin face draws one after another without shaping: Latin, Greek and
// Cyrillic letters, punctuation, signs and arrows.
bool IsPlain(char32_t c) {
  return c < 0x250 || In(c, 0x370, 0x4FF) || In(c, 0x1E00, 0x1EFF) || In(c, 0x2010, 0x205E) ||
         In(c, 0x2070, 0x20CF) || In(c, 0x2100, 0x22FF);
}

bool AllLatin1(std::u32string_view text) {
  return std::all_of(text.begin(), text.end(), [](char32_t c) { return c < 0x100; });
}

// Lines laid out beyond Latin-1 are kept; a scene draws the same few on every tick.
constexpr std::size_t kMaxCachedLines = 512;

}  // namespace

int CTextEngine::Face::Width(std::u32string_view text) {
  if (!AllLatin1(text)) {
    return static_cast<int>(std::clamp<long>((Layout(text).advance + 32) >> 6, 0, 1 << 30));
  }
  long width = 0;
  for (char32_t c : text) {
    if (IsDrawn(c)) width += GetGlyph(c).advance;
  }
  return static_cast<int>(std::clamp<long>(width, 0, 1 << 30));
}

CTextEngine::Line CTextEngine::Face::Layout(std::u32string_view text) {
  Line line;
  if (AllLatin1(text)) {
    // One glyph after another, by whole-pixel advances: how Latin text has always been drawn.
    long pen = 0;
    for (char32_t c : text) {
      if (!IsDrawn(c)) continue;
      const Glyph& g = GetGlyph(c);
      line.glyphs.push_back(Placed{0, 0, &g, pen, 0});
      pen += static_cast<long>(g.advance) * 64;
    }
    line.advance = pen;
    return line;
  }
  std::u32string s;
  s.reserve(text.size());
  for (char32_t c : text) {
    if (IsDrawn(c)) s.push_back(c);
  }
  if (auto it = lines_.find(s); it != lines_.end()) return it->second;

  const std::size_t n = s.size();
  const std::vector<std::uint8_t> levels = BidiLevels(s, &line.rtl);
  // Each character's script and face. Spaces, digits, punctuation and marks go with the
  // letters of their level beside them (the one before first), in that face if it has them,
  // so a word's spaces and marks are shaped with it; numbers between right-to-left words
  // have a level of their own and keep the asked face.
  std::vector<Script> script(n);
  std::vector<int> slot(n, -1);
  for (std::size_t i = 0; i < n; ++i) {
    script[i] = ScriptOf(s[i]);
    if (script[i] != Script::Common && script[i] != Script::Inherited) slot[i] = SlotFor(s[i]);
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (slot[i] >= 0 && script[i] != Script::Common && script[i] != Script::Inherited) continue;
    std::size_t found = n;
    for (std::size_t k = i; k-- > 0 && levels[k] == levels[i];) {
      if (script[k] != Script::Common && script[k] != Script::Inherited) {
        found = k;
        break;
      }
    }
    if (found == n) {
      for (std::size_t k = i + 1; k < n && levels[k] == levels[i]; ++k) {
        if (script[k] != Script::Common && script[k] != Script::Inherited) {
          found = k;
          break;
        }
      }
    }
    if (found != n && SlotHas(slot[found], s[i])) {
      slot[i] = slot[found];
      script[i] = script[found];
    } else {
      slot[i] = SlotFor(s[i]);
    }
  }
  // Resolve the rest of the marks' and spaces' scripts to what they were given.
  for (std::size_t i = 0; i < n; ++i) {
    if (script[i] == Script::Inherited) script[i] = Script::Common;
  }

  struct Run {
    std::size_t start;
    std::size_t end;
  };
  std::vector<Run> runs;
  std::vector<std::uint8_t> runLevels;
  for (std::size_t i = 0; i < n;) {
    std::size_t j = i + 1;
    while (j < n && levels[j] == levels[i] && slot[j] == slot[i] && script[j] == script[i]) ++j;
    runs.push_back(Run{i, j});
    runLevels.push_back(levels[i]);
    i = j;
  }
  long pen = 0;
  for (std::size_t r : VisualOrder(runLevels)) {
    const std::u32string_view run(s.data() + runs[r].start, runs[r].end - runs[r].start);
    const int runSlot = slot[runs[r].start];
    const bool rtl = runLevels[r] % 2 != 0;
    if (runSlot == 0 && std::all_of(run.begin(), run.end(), IsPlain)) {
      // The asked face's own characters keep the plain way; between right-to-left words
      // (brackets, signs, spaces) they go from the right, brackets turned round.
      for (std::size_t k = 0; k < run.size(); ++k) {
        const char32_t c = rtl ? Mirrored(run[run.size() - 1 - k]) : run[k];
        const Glyph& g = GetGlyph(c);
        line.glyphs.push_back(Placed{0, 0, &g, pen, 0});
        pen += static_cast<long>(g.advance) * 64;
      }
    } else {
      pen = ShapeRun(run, runSlot, rtl, script[runs[r].start], line.glyphs, pen);
    }
  }
  line.advance = pen;
  if (lines_.size() >= kMaxCachedLines) lines_.clear();
  lines_.emplace(std::move(s), line);
  return line;
}

CTextEngine& CTextEngine::Global() {
  static CTextEngine engine;
  return engine;
}

void CTextEngine::WarnNoScript(char32_t c) {
  // Once for each script: the rest of its text is drawn with the asked face's missing glyph.
  const Script script = ScriptOf(c);
  if (!warnedScripts_.insert(script).second) return;
  const char* hint = script == Script::Arabic ? " (for Arabic, install fonts-noto-core)"
                     : script == Script::Han  ? " (for Chinese, install fonts-noto-cjk)"
                                              : "";
  std::fprintf(stderr,
               "molarium: warning: no font has the character U+%04X%s; such characters are drawn "
               "as boxes\n",
               static_cast<unsigned>(c), hint);
}

void CTextEngine::WarnNoFont(const std::string& face) {
  // Once: a missing font would otherwise be reported for every text drawn.
  if (warned_) return;
  warned_ = true;
  std::fprintf(stderr, "molarium: warning: %s\n", NoFontWarning(face).c_str());
}
