// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The message catalogue: every text the program shows is written in English in the source and
// looked up here at the moment it is shown, so that one set of tables serves every language.
// The catalogues are po/<code>.po compiled by msgfmt at build time and built into the program
// (catalogue_data.cpp, generated), so the browser needs no extra file either.
//
// Marking (the keywords tools/update_pot.sh gives xgettext):
//   N_("text")              a string kept in a table; no lookup, only marked for extraction
//   NC_("context", "text")  the same, for a word with more than one meaning
//   Tr("text")              the translation of a marked string, or of a table's string
//   C_("context", "text")   the translation in a context
//   NTr("one", "many", n)   a text with a count in it
// A translator's note goes in a comment that starts with "TRANSLATORS:" just before the line.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#define N_(text) text
#define NC_(context, text) text

namespace catalogue {

// A language the program can show: its code (as in po/<code>.po) and its own name for itself
// ("Deutsch"), which is how a language menu lists it.
struct Language {
  std::string code;
  std::string ownName;
  bool rightToLeft = false;
};

// English first, then every language with a catalogue in this binary, in the order of
// po/LINGUAS.
std::vector<Language> Languages();

// Chooses the language of every lookup from now on. "en", "C", "POSIX" or "" is English; a
// code with a region, encoding or modifier ("de_AT.UTF-8", "pt_BR@x") falls back to its
// language ("de") when only that is shipped. Returns false, leaving the language as it was,
// when no such language is shipped.
bool SetLanguage(std::string_view code);
// The code of the current language ("en" for English).
std::string CurrentLanguage();
bool RightToLeft();

// The shipped language that `code` names after the fallbacks of SetLanguage, or "" for none.
std::string Resolve(std::string_view code);

// The language a desktop session asks for: LANGUAGE (a colon-separated list, the first shipped
// one wins), then LC_ALL, LC_MESSAGES, LANG (the first of these that is set decides). "en"
// when none names a shipped language.
std::string LanguageFromEnvironment();

// The codes that SetLanguage takes, comma-separated ("en, de, fr"), for messages.
std::string ShippedCodes();

// Adds a compiled catalogue (the bytes of a .mo file, kept alive by the caller) under `code`,
// replacing one of the same code: a translator's catalogue tried without rebuilding, or one
// made at test time. False, with the reason in `error`, when the bytes are no catalogue.
bool AddCatalogue(const std::string& code, const unsigned char* data, std::size_t size,
                  std::string* error);
// The code a compiled catalogue's header gives ("Language: de"), or "" for none.
std::string CatalogueLanguage(const unsigned char* data, std::size_t size);

}  // namespace catalogue

// Lookups. An empty text stays empty; a text the catalogue lacks comes back in English.
// A caption that breaks its lines with "\r" (as some panel captions do) is looked up by its
// "\n" form.
const char* Tr(const char* msgid);
std::string Tr(const std::string& msgid);
const char* C_(const char* context, const char* msgid);
std::string NTr(const char* singular, const char* plural, unsigned long n);
// Looks up each line of a text on its own: the particle key's captions are a heading line
// and a description line, each a message of its own.
std::string TrLines(const std::string& text);

// Fills "{1}", "{2}", ... of a (translated) pattern with the arguments, so that a language
// can put them in its own order. A number with no argument stays as written.
std::string Fmt(std::string_view pattern, std::initializer_list<std::string_view> args);
