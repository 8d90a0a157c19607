// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Fonts for the drawing surfaces: a CFont (face name, weight, cell height) is resolved through
// fontconfig ("Arial" finds its metric twin) and rendered with FreeType in two levels, ink or
// no ink, so that scene pixels are exact and the same on every run. Faces and glyphs are
// cached: a scene draws text on every tick. In the browser the same glyphs come from an atlas
// this engine renders at build time (gfx/web), so a scene has the same pixels there.
//
// A line is laid out in runs: the bidirectional algorithm gives each character a level, and
// a run is a stretch of one level, one script and one face. A character the asked face lacks
// is drawn from another face that has it (fontconfig's fallback, with the Noto faces first for
// Arabic and Chinese), at the same em size and on the same baseline. Runs of Latin text in the
// asked face keep the plain path, one character's glyph after another by its advance, so
// Latin lines keep their pixels; every other run is shaped by HarfBuzz (in the browser: taken
// pre-shaped from the atlas).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "gfx/gdi.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct _FcConfig;
struct hb_font_t;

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

  class Face;

  // One glyph of a laid-out line, in drawing order from left to right. `slot` names the face
  // that draws it (0: the face asked for; others: its fallbacks, see Face::SlotFace), `index`
  // the glyph in that face; the pen position is in 1/64 pixel from the line's start, along
  // the baseline and upwards.
  struct Placed {
    int slot = 0;
    unsigned index = 0;
    const Glyph* glyph = nullptr;
    long x = 0;
    long y = 0;
  };
  struct Line {
    std::vector<Placed> glyphs;
    long advance = 0;  // 1/64 pixel
    bool rtl = false;  // the paragraph reads from right to left
  };

  // The bidirectional algorithm's embedding level of each character of one line, and the
  // line's own level (1 when it holds right-to-left letters: a line of the Arabic catalogue
  // that starts with a formula still reads from the right). No explicit embeddings: the
  // program's texts have none.
  static std::vector<std::uint8_t> BidiLevels(std::u32string_view text, bool* rtl);
  // The indexes of `levels` in visual order, left to right.
  static std::vector<std::size_t> VisualOrder(const std::vector<std::uint8_t>& levels);
  enum class Script { Common, Inherited, Latin, Arabic, Hebrew, Han, Other };
  static Script ScriptOf(char32_t c);
  // A bracket's mirror image, drawn for it in a right-to-left run; other characters as they
  // are.
  static char32_t Mirrored(char32_t c);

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
    // The glyph of this face's glyph index `index` in the face of `slot`.
    const Glyph& GetGlyphIndex(int slot, unsigned index);
    // Advance width of a line; characters that are not drawn count nothing.
    int Width(std::u32string_view text);
    // The line's glyphs in visual order with their places.
    Line Layout(std::u32string_view text);

    // The face that draws `slot`'s glyphs (this face for slot 0), for tests that shape the
    // same text themselves; null in the browser, whose faces are the atlas's.
    Face* SlotFace(int slot);
    // The font file and face index, and the size FreeType was set to (1/64 pixel per em).
    const std::string& File() const { return file_; }
    int FileIndex() const { return fileIndex_; }
    long CharSize() const { return charSize_; }

    // The slot of the face that draws `c`: 0 when this face has it, else a fallback's; 0
    // also when no face has it (its missing glyph is drawn).
    int SlotFor(char32_t c);
    // Whether the face of `slot` has `c`, and its glyph there.
    bool SlotHas(int slot, char32_t c);
    unsigned GlyphIndexOf(int slot, char32_t c);

    // Shapes one run (logical order) in the face of `slot`, appending its glyphs in visual
    // order from pen position `pen`; returns the pen position after it. (Layout calls it for
    // each run; the atlas generator for lone words and characters too.)
    long ShapeRun(std::u32string_view run, int slot, bool rtl, Script script,
                  std::vector<Placed>& out, long pen);

   private:
    friend class CTextEngine;

    void Render(unsigned index, Glyph* glyph);

    CTextEngine* engine_ = nullptr;
    std::string asked_;  // the face name asked for, for fallbacks
    bool askedBold_ = false;
    std::string file_;
    int fileIndex_ = 0;
    long charSize_ = 0;
    std::vector<Face*> slots_;  // slots 1.. (owned by the engine)
    std::unordered_map<char32_t, int> slotOf_;
    std::unordered_map<unsigned, Glyph> indexed_;        // by slot << 24 | glyph index
    std::map<std::u32string, Line, std::less<>> lines_;  // laid-out lines beyond Latin-1
    // The browser's atlas: the glyph of each catalogue character in each slot's face that
    // has it, and the pre-shaped runs by text, slot and direction.
    std::map<std::pair<int, char32_t>, std::pair<unsigned, long>> covers_;  // index, advance
    std::map<std::tuple<std::u32string, int, bool>, const void*, std::less<>> runs_;
    hb_font_t* hb_ = nullptr;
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

  // Told of every run shaped from now on (the atlas generator keeps them): the face asked
  // for, the run's text, its slot and direction, and its glyphs placed from the run's start.
  using ShapeRecorder =
      std::function<void(const Face& face, std::u32string_view run, int slot, bool rtl,
                         const std::vector<Placed>& glyphs, long advance)>;
  void SetShapeRecorder(ShapeRecorder recorder) { recorder_ = std::move(recorder); }

  // The face for `font`, or null when no font can be found at all (then text is not drawn,
  // and the first such miss prints one warning).
  Face* Find(const CFont& font);

  // UTF-8 to code points. A byte that does not start a well-formed sequence stands for its
  // Latin-1 character, so any input decodes to something sensible.
  static std::u32string Decode(std::string_view text);
  // One code point appended as UTF-8.
  static void AppendUtf8(std::string& out, char32_t c);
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
  // `em`, when given, sets the em size in pixels instead of the cell height.
  std::unique_ptr<Face> Open(const Match& match, int height, double em = 0);
  void WarnNoFont(const std::string& face);
  // What this back end tells the user when it has no font for `face`.
  static std::string NoFontWarning(const std::string& face);
  // A fallback face for `c` to go with `primary`, or null when no font has it.
  Face* Fallback(const Face& primary, char32_t c);
  void WarnNoScript(char32_t c);

  FT_LibraryRec_* library_ = nullptr;
  _FcConfig* config_ = nullptr;
  bool warned_ = false;
  std::map<std::tuple<std::string, bool>, Match> matches_;
  std::map<std::tuple<std::string, bool, int>, std::unique_ptr<Face>> faces_;
  // Fallbacks: the font fontconfig gives for (face asked, bold, character), and the faces
  // opened from them by (file, index, bold, em in 1/64 pixel).
  std::map<std::tuple<std::string, bool, char32_t>, Match> fallbackMatches_;
  std::map<std::tuple<std::string, int, bool, long>, std::unique_ptr<Face>> fallbackFaces_;
  std::set<Script> warnedScripts_;
  ShapeRecorder recorder_;
};
