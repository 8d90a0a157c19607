// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// molarium-cli render of Electron Structure with a catalogue given as a file (--lang-file) and
// with the one the program ships (--lang):
// the element's name in the scene, in Arabic and in Chinese, is HarfBuzz's own shaping of the
// translated line in the script's face, drawn in visual order where the English name was.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>
#include <hb-ft.h>
#include <hb.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "gfx/png.h"
#include "gfx/text.h"

namespace {

std::string Quote(const std::string& arg) {
  std::string q(1, '\'');
  for (char c : arg) {
    if (c == '\'') {
      q.append("'\\''");
    } else {
      q.push_back(c);
    }
  }
  q.push_back('\'');
  return q;
}

int RunCommand(const std::vector<std::string>& args) {
  std::string command;
  for (const std::string& a : args) command.append(command.empty() ? "" : " ").append(Quote(a));
  const int raw = std::system((command + " >/dev/null 2>&1").c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

struct LangCase {
  const char* name;
  const char* code;
  const char* hydrogen;    // the element's name
  const char* atom;        // "{1} Atom"
  std::u32string line;     // what the scene shows
  std::u32string shipped;  // what it shows with the catalogue the program ships (--lang)
  bool rtl;
  hb_script_t script;
  const char* language;
  const char* family;
};

void PrintTo(const LangCase& c, std::ostream* os) {
  *os << c.name;
}

class CShapedRender : public ::testing::TestWithParam<LangCase> {};

// Renders Electron Structure with `language` (the arguments that choose it) and expects the
// label band to hold exactly HarfBuzz's shaping of `line`.
void ExpectShapedLabel(const LangCase& c, const std::vector<std::string>& language,
                       const std::u32string& line, const std::string& base);

TEST_P(CShapedRender, ElementNameIsHarfBuzzShapingInVisualOrder) {
  const LangCase& c = GetParam();
  const CFont labelFont(30, FW_BOLD, "Arial");
  CTextEngine::Face* face = CTextEngine::Global().Find(labelFont);
  if (!face) GTEST_SKIP() << "no fonts on this machine";
  const std::string base =
      ::testing::TempDir() + "molarium_" + std::to_string(getpid()) + "_" + c.name;
  {
    std::ofstream po(base + ".po");
    po << "msgid \"\"\nmsgstr \"\"\n\"Language: " << c.code
       << "\\n\"\n\"MIME-Version: 1.0\\n\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
          "\"Content-Transfer-Encoding: 8bit\\n\"\n\n"
       << "msgid \"Hydrogen\"\nmsgstr \"" << c.hydrogen << "\"\n\n"
       << "msgid \"{1} Atom\"\nmsgstr \"" << c.atom << "\"\n";
  }
  ASSERT_EQ(RunCommand({"msgfmt", "-o", base + ".mo", base + ".po"}), 0)
      << "msgfmt (gettext) is needed";
  ExpectShapedLabel(c, {"--lang-file", base + ".mo"}, c.line, base);
}

// The same through the catalogue the program ships, chosen by its code.
TEST_P(CShapedRender, ShippedLanguageShapesTheElementName) {
  const LangCase& c = GetParam();
  const std::string base =
      ::testing::TempDir() + "molarium_" + std::to_string(getpid()) + "_shipped_" + c.name;
  ExpectShapedLabel(c, {"--lang", c.code}, c.shipped, base);
}

void ExpectShapedLabel(const LangCase& c, const std::vector<std::string>& language,
                       const std::u32string& line, const std::string& base) {
  const CFont labelFont(30, FW_BOLD, "Arial");
  CTextEngine::Face* face = CTextEngine::Global().Find(labelFont);
  if (!face) GTEST_SKIP() << "no fonts on this machine";
  std::vector<std::string> args{MOLARIUM_CLI, "render"};
  args.insert(args.end(), language.begin(), language.end());
  args.insert(args.end(), {"--program", "128", "--size", "400", "--out", base + ".png"});
  ASSERT_EQ(RunCommand(args), 0);
  CBitmap picture;
  std::string error;
  ASSERT_TRUE(ReadPng(base + ".png", &picture, &error)) << error;

  // HarfBuzz's shaping of the line in the face the script's letters come from.
  const int slot = face->SlotFor(line[0]);
  CTextEngine::Face* drawn = face->SlotFace(slot);
  ASSERT_NE(drawn, nullptr);
  ASSERT_EQ(drawn->Family(), c.family) << "tools/setup.sh installs the script's face";
  FT_Library library = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  FT_Face ft = nullptr;
  ASSERT_EQ(FT_New_Face(library, drawn->File().c_str(), drawn->FileIndex(), &ft), 0);
  FT_Set_Char_Size(ft, 0, drawn->CharSize(), 72, 72);
  hb_font_t* font = hb_ft_font_create_referenced(ft);
  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(line.data()),
                      static_cast<int>(line.size()), 0, static_cast<int>(line.size()));
  hb_buffer_set_direction(buffer, c.rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb_buffer_set_script(buffer, c.script);
  hb_buffer_set_language(buffer, hb_language_from_string(c.language, -1));
  hb_shape(font, buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);

  // The label's place: (4, 4), on the line's baseline; the band it stands in holds nothing
  // else white.
  constexpr int kX = 4, kY = 4;
  const int bandBottom = kY + face->Height();
  std::vector<bool> want(static_cast<std::size_t>(picture.Width()) * bandBottom, false);
  long pen = 0;
  int inked = 0;
  for (unsigned i = 0; i < count; ++i) {
    ASSERT_EQ(FT_Load_Glyph(ft, info[i].codepoint, FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO), 0);
    ASSERT_EQ(FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_MONO), 0);
    const FT_Bitmap& bm = ft->glyph->bitmap;
    const int left =
        kX + static_cast<int>((pen + pos[i].x_offset + 32) >> 6) + ft->glyph->bitmap_left;
    const int top =
        kY + face->Ascent() - static_cast<int>((pos[i].y_offset + 32) >> 6) - ft->glyph->bitmap_top;
    for (unsigned row = 0; row < bm.rows; ++row) {
      for (unsigned col = 0; col < bm.width; ++col) {
        const int x = left + static_cast<int>(col);
        const int y = top + static_cast<int>(row);
        if (x < 0 || y < 0 || x >= picture.Width() || y >= bandBottom) continue;
        if ((bm.buffer[row * bm.pitch + (col >> 3)] >> (7 - (col & 7))) & 1) {
          want[static_cast<std::size_t>(y) * picture.Width() + x] = true;
          ++inked;
        }
      }
    }
    pen += pos[i].x_advance;
  }
  hb_buffer_destroy(buffer);
  hb_font_destroy(font);
  FT_Done_Face(ft);
  FT_Done_FreeType(library);
  EXPECT_GT(inked, 100);
  int wrong = 0;
  for (int y = 0; y < bandBottom; ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      const bool white = picture.At(x, y) == 0xFFFFFF;
      wrong += white != want[static_cast<std::size_t>(y) * picture.Width() + x];
    }
  }
  EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, CShapedRender,
    ::testing::Values(
        // "Hydrogen atom": two Arabic words read from the right, joined letters.
        LangCase{"Arabic", "ar", "\xD9\x87\xD9\x8A\xD8\xAF\xD8\xB1\xD9\x88\xD8\xAC\xD9\x8A\xD9\x86",
                 "\xD8\xB0\xD8\xB1\xD8\xA9 {1}",
                 U"\u0630\u0631\u0629 \u0647\u064A\u062F\u0631\u0648\u062C\u064A\u0646",
                 // The shipped catalogue names the element with its article: "الهيدروجين".
                 U"\u0630\u0631\u0629 \u0627\u0644\u0647\u064A\u062F\u0631\u0648\u062C\u064A\u0646",
                 true, HB_SCRIPT_ARABIC, "ar", "Noto Sans Arabic"},
        LangCase{"Chinese", "zh_CN", "\xE6\xB0\xA2", "{1}\xE5\x8E\x9F\xE5\xAD\x90",
                 U"\u6C22\u539F\u5B50", U"\u6C22\u539F\u5B50", false, HB_SCRIPT_HAN, "zh-cn",
                 "Noto Sans CJK SC"}),
    [](const ::testing::TestParamInfo<LangCase>& p) { return p.param.name; });

}  // namespace
