// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "base/catalogue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace std::string_literals;

// A compiled catalogue as msgfmt writes one: the header, then the originals' and the
// translations' tables of (length, offset), then the strings, each ending in a NUL.
std::vector<unsigned char> Compile(const std::map<std::string, std::string>& messages) {
  // Header words are 7 x 4 = 28 bytes, so the originals' table starts at 28. Each table holds n
  // entries of 8 bytes, and the strings follow both tables. With n = 2 the translations' table
  // sits at 44 and the strings at 60. Header words 5 and 6 are the hash table's size and offset,
  // both zero, so no hash table is written. std::map keeps the originals sorted bytewise.
  std::vector<unsigned char> out;
  // Writes each 32-bit word least significant byte first.
  const auto word = [&](std::uint32_t w) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(w >> (8 * i)));
  };
  const auto n = static_cast<std::uint32_t>(messages.size());
  const std::uint32_t originals = 28;
  const std::uint32_t translations = originals + 8 * n;
  std::uint32_t at = translations + 8 * n;
  word(0x950412de);
  word(0);
  word(n);
  word(originals);
  word(translations);
  word(0);
  word(0);
  std::string strings;
  for (const int side : {0, 1}) {
    for (const auto& [id, text] : messages) {
      const std::string& s = side == 0 ? id : text;
      word(static_cast<std::uint32_t>(s.size()));
      // The recorded length leaves out the NUL that follows every string, while the offset counts
      // every earlier string together with its NUL.
      word(at + static_cast<std::uint32_t>(strings.size()));
      strings += s;
      strings += '\0';
    }
  }
  out.insert(out.end(), strings.begin(), strings.end());
  return out;
}

std::string Header(const std::string& plural) {
  return "Content-Type: text/plain; charset=UTF-8\nPlural-Forms: " + plural + "\n";
}

// Adds `messages` under `code`; the bytes live as long as the test program.
void Add(const std::string& code, std::map<std::string, std::string> messages) {
  // Static, so each compiled buffer handed to AddCatalogue outlives this call and the test.
  static std::vector<std::vector<unsigned char>> kept;
  kept.reserve(16);
  kept.push_back(Compile(messages));
  std::string error;
  ASSERT_TRUE(catalogue::AddCatalogue(code, kept.back().data(), kept.back().size(), &error))
      << error;
}

std::string Plural(const std::string& one, const std::string& many) {
  // Singular and plural joined by a NUL. The Arabic entry uses the s literal for the same reason,
  // since a plain C string would end at the first NUL.
  return one + '\0' + many;
}

class Catalogue : public ::testing::Test {
 protected:
  // Adds every catalogue once for the whole suite. The entry with the empty original carries the
  // header and its Plural-Forms rule, and a context is joined to its original by byte 0x04, as
  // gettext does.
  static void SetUpTestSuite() {
    Add("de", {{"", Header("nplurals=2; plural=(n != 1);")},
               {"Beaker", "Becherglas"},
               {"Radiation\nIntensity", "Strahlungs-\nintensität"},
               {std::string("tool bar") + '\x04' + "down", "ab"},
               {"down", "hinunter"},
               {"RED MOLECULE", "ROTES MOLEKÜL"},
               {"reactant", "Edukt"},
               {"{1} Ion ({2})", "{1}-Ion ({2})"},
               {Plural("{1} particle", "{1} particles"),
                Plural("{1} Teilchen", "{1} Teilchen (mehrere)")}});
    Add("ar", {{"", Header("nplurals=6; plural=n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && "
                           "n%100<=10 ? 3 : n%100>=11 ? 4 : 5;")},
               {Plural("{1} particle", "{1} particles"), "zero\0one\0two\0few\0many\0other"s}});
    Add("fr", {{"", Header("nplurals=2; plural=(n > 1);")},
               {Plural("{1} particle", "{1} particles"), Plural("un", "plusieurs")}});
    Add("pt_BR", {{"", Header("nplurals=2; plural=(n > 1);")}, {"Beaker", "Béquer"}});
    Add("zh_CN",
        {{"", Header("nplurals=1; plural=0;")}, {Plural("{1} particle", "{1} particles"), "粒子"}});
  }
  // Returns to English after each test, so a language chosen in one test does not carry into the
  // next.
  void TearDown() override { catalogue::SetLanguage("en"); }
};

TEST_F(Catalogue, LooksUpWithContextAndLineByLineAndFallsBackToEnglish) {
  ASSERT_TRUE(catalogue::SetLanguage("de"));
  EXPECT_STREQ(Tr("Beaker"), "Becherglas");
  // The std::string overload returns a std::string rather than a pointer.
  EXPECT_EQ(Tr(std::string("Beaker")), "Becherglas");
  // The same English word, two meanings.
  EXPECT_STREQ(C_("tool bar", "down"), "ab");
  EXPECT_STREQ(Tr("down"), "hinunter");
  // The particle key's lines are messages of their own.
  EXPECT_EQ(TrLines("RED MOLECULE\nreactant"), "ROTES MOLEKÜL\nEdukt");
  // A line with no translation is kept as written, while the other lines are still translated.
  EXPECT_EQ(TrLines("RED MOLECULE\nno such line"), "ROTES MOLEKÜL\nno such line");
  // A panel caption that breaks its line with "\r" is found by its "\n" form.
  EXPECT_STREQ(Tr("Radiation\rIntensity"), "Strahlungs-\nintensität");
  // Missing, empty, or a context it lacks: the English as it was.
  EXPECT_STREQ(Tr("Sealed Box"), "Sealed Box");
  EXPECT_STREQ(Tr(""), "");
  EXPECT_STREQ(C_("thermometer", "down"), "down");
  // "Beaker" has a German translation, but not under this context. The lookup does not fall back
  // to the translation without context.
  EXPECT_STREQ(C_("tool bar", "Beaker"), "Beaker");

  ASSERT_TRUE(catalogue::SetLanguage("en"));
  EXPECT_STREQ(Tr("Beaker"), "Beaker");
  EXPECT_STREQ(C_("tool bar", "down"), "down");
}

TEST_F(Catalogue, PluralFormsFollowEachLanguagesRule) {
  struct Case {
    const char* code;
    unsigned long n;
    const char* form;
  };
  // Arabic's rule tests n itself for 0, 1 and 2, but n % 100 for the other forms. So 102 has
  // remainder 2, matches none of the ranges and gives "other", 103 has remainder 3 and gives
  // "few", and 100 has remainder 0 and gives "other". French treats 0 as singular because its rule
  // is n > 1.
  for (const Case& c : std::vector<Case>{
           {"en", 1, "{1} particle"},
           {"en", 0, "{1} particles"},
           {"en", 2, "{1} particles"},
           {"de", 1, "{1} Teilchen"},
           {"de", 3, "{1} Teilchen (mehrere)"},
           {"fr", 0, "un"},
           {"fr", 1, "un"},
           {"fr", 2, "plusieurs"},
           {"zh_CN", 1, "粒子"},
           {"zh_CN", 8, "粒子"},
           {"ar", 0, "zero"},
           {"ar", 1, "one"},
           {"ar", 2, "two"},
           {"ar", 3, "few"},
           {"ar", 10, "few"},
           {"ar", 11, "many"},
           {"ar", 99, "many"},
           {"ar", 100, "other"},
           {"ar", 102, "other"},
           {"ar", 103, "few"},
           {"pt_BR", 2, "{1} particles"},  // no translation: the English, by English's rule
       }) {
    ASSERT_TRUE(catalogue::SetLanguage(c.code)) << c.code;
    EXPECT_EQ(NTr("{1} particle", "{1} particles", c.n), c.form) << c.code << " n=" << c.n;
  }
}

// Each damaged variant must be refused with a non-empty error.
TEST_F(Catalogue, RefusesBytesThatAreNoCatalogue) {
  std::vector<unsigned char> good =
      Compile({{"", Header("nplurals=2; plural=(n != 1);")}, {"a", "b"}, {"c", "d"}});
  std::vector<unsigned char> badMagic = good;
  badMagic[0] ^= 0xFF;
  std::vector<unsigned char> truncated(good.begin(), good.end() - 3);
  std::vector<unsigned char> tableOutside = good;
  // Bytes 16..19 hold the translations' table offset, lowest byte first. Its lowest byte becomes
  // 0xF0 while the higher bytes stay zero.
  tableOutside[16] = 0xF0;  // the translations' table far past the end
  std::vector<unsigned char> unsorted = Compile({{"a", "b"}, {"c", "d"}});
  // Swap the two originals' entries so that "c" comes before "a".
  for (int i = 0; i < 8; ++i) std::swap(unsorted[28 + i], unsorted[36 + i]);
  struct Case {
    const char* what;
    const std::vector<unsigned char>* bytes;
  };
  for (const Case& c : {Case{"bad magic", &badMagic}, Case{"truncated", &truncated},
                        Case{"table outside", &tableOutside}, Case{"unsorted", &unsorted}}) {
    std::string error;
    EXPECT_FALSE(catalogue::AddCatalogue("xx", c.bytes->data(), c.bytes->size(), &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
  std::string error;
  // Ten bytes do not even hold the 28-byte header.
  EXPECT_FALSE(catalogue::AddCatalogue("xx", good.data(), 10, &error));
  // English is the program's own and cannot be replaced.
  EXPECT_FALSE(catalogue::AddCatalogue("en_GB", good.data(), good.size(), &error));
  // None of the failed calls left a language under "xx" behind.
  EXPECT_EQ(catalogue::Resolve("xx"), "");
}

TEST_F(Catalogue, LanguageCodesAndTheSessionsChoice) {
  struct Case {
    const char* asked;
    const char* resolved;
  };
  // The expected results strip the encoding after "." and the modifier after "@", and treat "-"
  // like "_" regardless of case. A bare language maps to its shipped variant. "C", "POSIX", any
  // English and the empty code all give "en", and an unshipped language gives "".
  for (const Case& c : std::vector<Case>{{"de", "de"},
                                         {"de_AT.UTF-8", "de"},
                                         {"de_DE@euro", "de"},
                                         {"pt_BR.UTF-8", "pt_BR"},
                                         {"pt-br", "pt_BR"},
                                         {"pt", "pt_BR"},
                                         {"zh-CN", "zh_CN"},
                                         {"zh", "zh_CN"},
                                         {"C", "en"},
                                         {"POSIX", "en"},
                                         {"en_US.UTF-8", "en"},
                                         {"", "en"},
                                         {"xx", ""},
                                         {"it_IT", ""}}) {
    EXPECT_EQ(catalogue::Resolve(c.asked), c.resolved) << c.asked;
  }
  // A refused language leaves the current one unchanged, which is English after TearDown.
  EXPECT_FALSE(catalogue::SetLanguage("it"));
  EXPECT_EQ(catalogue::CurrentLanguage(), "en");
  ASSERT_TRUE(catalogue::SetLanguage("ar"));
  EXPECT_TRUE(catalogue::RightToLeft());
  ASSERT_TRUE(catalogue::SetLanguage("de"));
  EXPECT_FALSE(catalogue::RightToLeft());

  struct Environment {
    const char* language;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* chosen;
  };
  // The expected choices follow this order: the first shipped entry of LANGUAGE's colon list wins.
  // Failing that, the first of LC_ALL, LC_MESSAGES and LANG that is set decides, and an unshipped
  // value there gives English.
  for (const Environment& e : std::vector<Environment>{
           // LANGUAGE's list first: its first shipped entry.
           {"it:fr:de", nullptr, nullptr, "de_DE.UTF-8", "fr"},
           // Nothing of it shipped: the locale decides, LC_ALL before LC_MESSAGES and LANG.
           {"it", "pt_BR.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "pt_BR"},
           {nullptr, nullptr, "de_DE.UTF-8", "fr_FR.UTF-8", "de"},
           {nullptr, nullptr, nullptr, "zh_CN.UTF-8", "zh_CN"},
           // The first that is set decides, even when it is not shipped.
           {nullptr, "it_IT.UTF-8", "de_DE.UTF-8", nullptr, "en"},
           {"en:de", nullptr, nullptr, "de_DE.UTF-8", "en"},
           {nullptr, nullptr, nullptr, nullptr, "en"},
       }) {
    // A null value unsets the variable, so earlier cases cannot leak into later ones.
    const auto set = [](const char* name, const char* value) {
      if (value) {
        setenv(name, value, 1);
      } else {
        unsetenv(name);
      }
    };
    set("LANGUAGE", e.language);
    set("LC_ALL", e.lcAll);
    set("LC_MESSAGES", e.lcMessages);
    set("LANG", e.lang);
    EXPECT_EQ(catalogue::LanguageFromEnvironment(), e.chosen)
        << (e.language ? e.language : "-") << " " << (e.lcAll ? e.lcAll : "-") << " "
        << (e.lcMessages ? e.lcMessages : "-") << " " << (e.lang ? e.lang : "-");
  }
  // Clears all four variables so that tests run later do not see the last case's environment.
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(name);

  // Languages(): English first, each by its own name.
  const std::vector<catalogue::Language> languages = catalogue::Languages();
  ASSERT_FALSE(languages.empty());
  EXPECT_EQ(languages.front().code, "en");
  bool german = false;
  // Each language must also carry its name in its own language, as "Deutsch" shows for German.
  for (const catalogue::Language& l : languages) german |= l.code == "de" && l.ownName == "Deutsch";
  EXPECT_TRUE(german);
}

TEST_F(Catalogue, FmtPutsArgumentsWhereTheLanguageWantsThem) {
  EXPECT_EQ(Fmt("{1} Ion ({2})", {"Sodium", "+1"}), "Sodium Ion (+1)");
  // {n} picks the n-th argument counting from 1, so a pattern can reorder its arguments.
  EXPECT_EQ(Fmt("({2}) {1}-Ion", {"Natrium", "+1"}), "(+1) Natrium-Ion");
  EXPECT_EQ(Fmt("{1} of {1}", {"n"}), "n of n");
  // Numbers with no argument, and braces that hold no number, stay as written.
  EXPECT_EQ(Fmt("{1} {3} {x} {", {"a"}), "a {3} {x} {");
  ASSERT_TRUE(catalogue::SetLanguage("de"));
  // A translated pattern reorders the same arguments as the language needs.
  EXPECT_EQ(Fmt(Tr("{1} Ion ({2})"), {"Natrium", "+1"}), "Natrium-Ion (+1)");
}

}  // namespace
