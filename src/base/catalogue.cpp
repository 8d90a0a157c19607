// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "base/catalogue.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "base/catalogue_data.h"

namespace catalogue {
namespace {

// --- A compiled catalogue (the .mo format msgfmt writes) ------------------------------------
//
// A header of 32-bit words (magic, revision, count, offset of the originals' table, offset of
// the translations' table), then two tables of (length, offset) pairs whose strings end in a
// NUL. msgfmt sorts the originals, so a lookup is a binary search. A message with a context is
// stored as "context\x04msgid"; a plural translation holds its forms one after another,
// separated by NULs.
class CCompiled {
 public:
  // Checks every table entry once, so that lookups need no bounds checks.
  static std::unique_ptr<CCompiled> Read(const unsigned char* data, std::size_t size,
                                         std::string* error) {
    auto fail = [&](const char* why) {
      if (error) *error = why;
      return nullptr;
    };
    auto c = std::unique_ptr<CCompiled>(new CCompiled(data));
    // Twenty-eight bytes cover every header word read below, the last of which ends at byte 20.
    if (size < 28) return fail("too short for a catalogue");
    const std::uint32_t magic = c->Word(0);
    // The magic read the wrong way round means the file was written in the other byte order, so
    // every later Word is reversed; swap_ is still false for this first read.
    if (magic == 0xde120495u) {
      c->swap_ = true;
    } else if (magic != 0x950412deu) {
      return fail("not a compiled message catalogue (.mo)");
    }
    // The major revision is the high 16 bits of the word; 0 and 1 are read, and anything above is
    // refused.
    if ((c->Word(4) >> 16) > 1) return fail("a catalogue revision this program does not read");
    c->count_ = c->Word(8);
    c->originals_ = c->Word(12);
    c->translations_ = c->Word(16);
    for (std::uint32_t table : {c->originals_, c->translations_}) {
      // The offset must be word-aligned and lie in the data, and count entries of 8 bytes must fit
      // after it. Dividing the rest of the size, instead of multiplying count by 8, keeps a huge
      // count from overflowing: with 100 bytes and a table at 28, 72 / 8 = 9 entries fit, so a
      // count of 10 fails.
      if (table % 4 != 0 || table > size || (size - table) / 8 < c->count_) {
        return fail("a table of the catalogue lies outside it");
      }
    }
    for (std::uint32_t i = 0; i < c->count_; ++i) {
      for (std::uint32_t table : {c->originals_, c->translations_}) {
        const std::uint32_t length = c->Word(table + 8 * i);
        const std::uint32_t at = c->Word(table + 8 * i + 4);
        // With at inside the data, length >= size - at is the overflow-free form of at + length >=
        // size, so data[at + length] is always readable; it must be NUL, which lets every string
        // be handed on as NUL-terminated.
        if (at >= size || length >= size - at || data[at + length] != 0) {
          return fail("a message of the catalogue lies outside it");
        }
      }
      // Each original must sort strictly after the one before it, which lets Find search by halves
      // and refuses duplicate originals.
      if (i > 0 && !(c->Original(i - 1) < c->Original(i))) {
        return fail("the catalogue's messages are not in order");
      }
    }
    // This runs last because it calls Find, which relies on the order just checked.
    c->ReadPluralRule();
    return c;
  }

  // The translation of `key` (all its plural forms, NUL-separated) into `out`; false when the
  // catalogue has no such message.
  bool Find(std::string_view key, std::string_view& out) const {
    // The search keeps the range [lo, hi), and mid is taken as lo + (hi - lo) / 2 so the sum never
    // overflows. The header's empty original sorts first.
    std::uint32_t lo = 0, hi = count_;
    while (lo < hi) {
      const std::uint32_t mid = lo + (hi - lo) / 2;
      const std::string_view o = Original(mid);
      if (o == key) {
        out = Translation(mid);
        return true;
      }
      if (o < key) {
        lo = mid + 1;
      } else {
        hi = mid;
      }
    }
    return false;
  }

  // The index of the plural form for `n`, by the catalogue's Plural-Forms rule.
  unsigned long PluralForm(unsigned long n) const;
  unsigned long PluralCount() const { return plurals_; }

 private:
  explicit CCompiled(const unsigned char* data) : data_(data) {}

  // Reads four bytes as a host-order word, reversed when the file's byte order differs; Read has
  // checked every offset that is later read through here.
  std::uint32_t Word(std::size_t at) const {
    std::uint32_t w;
    std::memcpy(&w, data_ + at, 4);
    if (swap_) {
      // Reverses the four bytes: 0x11223344 becomes 0x44332211.
      w = (w >> 24) | ((w >> 8) & 0xff00u) | ((w << 8) & 0xff0000u) | (w << 24);
    }
    return w;
  }
  std::string_view Entry(std::uint32_t table, std::uint32_t i) const {
    // The pair's second word is the offset and its first the length, so the view leaves out the
    // terminating NUL.
    return {reinterpret_cast<const char*>(data_) + Word(table + 8 * i + 4), Word(table + 8 * i)};
  }
  std::string_view Original(std::uint32_t i) const { return Entry(originals_, i); }
  std::string_view Translation(std::uint32_t i) const { return Entry(translations_, i); }

  void ReadPluralRule();

  const unsigned char* data_;  // checked whole by Read, so the lookups need no bounds
  // True when the file's byte order is the reverse of the host's.
  bool swap_ = false;
  std::uint32_t count_ = 0;
  std::uint32_t originals_ = 0;
  std::uint32_t translations_ = 0;
  // Kept for a catalogue whose header gives no usable Plural-Forms: two forms, chosen by English's
  // rule.
  unsigned long plurals_ = 2;
  std::string pluralRule_ = "n != 1";
};

// --- The Plural-Forms rule: a C expression in n -----------------------------------------------

class CPluralRule {
 public:
  // text_ is a view, so the rule text must outlive the evaluator; every use here makes and
  // evaluates one within a single expression.
  CPluralRule(std::string_view text, unsigned long n) : text_(text), n_(n) {}

  // The value, or no value when the rule is not a well-formed expression.
  bool Evaluate(unsigned long& out) {
    // Parses and evaluates in one pass by recursive descent, one method per C precedence level
    // from Conditional down to Unary. Any text left after the expression makes the rule
    // ill-formed, so "n != 1)" fails.
    out = Conditional();
    Space();
    return ok_ && at_ == text_.size();
  }

 private:
  void Space() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }
  bool Take(std::string_view token) {
    Space();
    if (text_.substr(at_, token.size()) != token) return false;
    // "<" must not take the first half of "<=", nor "|" ... of "||" (there is no "|").
    if (token.size() == 1 && at_ + 1 < text_.size() && text_[at_ + 1] == '=' &&
        (token == "<" || token == ">" || token == "!")) {
      return false;
    }
    at_ += token.size();
    return true;
  }
  // The branches are parsed by Conditional again, so "n==1 ? 0 : n==2 ? 1 : 2" nests to the right.
  // Both branches are always evaluated; only the choice depends on c.
  unsigned long Conditional() {
    const unsigned long c = Or();
    if (!Take("?")) return c;
    const unsigned long a = Conditional();
    // A missing ":" marks the rule ill-formed, but parsing goes on and Evaluate then reports the
    // failure.
    if (!Take(":")) ok_ = false;
    const unsigned long b = Conditional();
    return c ? a : b;
  }
  unsigned long Or() {
    unsigned long v = And();
    while (Take("||")) {
      const unsigned long r = And();
      // Both sides are always evaluated, and the result is 0 or 1, as in C.
      v = v || r;
    }
    return v;
  }
  unsigned long And() {
    unsigned long v = Equality();
    while (Take("&&")) {
      const unsigned long r = Equality();
      v = v && r;
    }
    return v;
  }
  unsigned long Equality() {
    unsigned long v = Relation();
    for (;;) {
      if (Take("==")) {
        v = v == Relation();
      } else if (Take("!=")) {
        v = v != Relation();
      } else {
        return v;
      }
    }
  }
  // "<=" and ">=" are tried before "<" and ">", and Take also refuses a lone "<" or ">" that comes
  // just before "=".
  unsigned long Relation() {
    unsigned long v = Sum();
    for (;;) {
      if (Take("<=")) {
        v = v <= Sum();
      } else if (Take(">=")) {
        v = v >= Sum();
      } else if (Take("<")) {
        v = v < Sum();
      } else if (Take(">")) {
        v = v > Sum();
      } else {
        return v;
      }
    }
  }
  // Unsigned arithmetic wraps: with n = 0, "n - 1" gives the largest unsigned long rather than -1.
  unsigned long Sum() {
    unsigned long v = Product();
    for (;;) {
      if (Take("+")) {
        v += Product();
      } else if (Take("-")) {
        v -= Product();
      } else {
        return v;
      }
    }
  }
  unsigned long Product() {
    unsigned long v = Unary();
    for (;;) {
      if (Take("*")) {
        v *= Unary();
      } else if (Take("/")) {
        const unsigned long d = Unary();
        // Division or remainder by zero gives 0 instead of being performed.
        v = d ? v / d : 0;
      } else if (Take("%")) {
        const unsigned long d = Unary();
        v = d ? v % d : 0;
      } else {
        return v;
      }
    }
  }
  unsigned long Unary() {
    // "!" binds tighter than any binary operator and may repeat: "!!n" is 1 for any nonzero n.
    if (Take("!")) return !Unary();
    // The tests for 'n' and for digits below read text_[at_] directly, so spaces must be skipped
    // here.
    Space();
    if (Take("(")) {
      const unsigned long v = Conditional();
      if (!Take(")")) ok_ = false;
      return v;
    }
    if (at_ < text_.size() && text_[at_] == 'n') {
      ++at_;
      return n_;
    }
    if (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
      unsigned long v = 0;
      while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
        // Decimal digits accumulate, wrapping on overflow like the rest of the arithmetic.
        v = v * 10 + static_cast<unsigned long>(text_[at_++] - '0');
      }
      return v;
    }
    // Anything else, the end of the text included, is an ill-formed operand.
    ok_ = false;
    return 0;
  }

  std::string_view text_;
  unsigned long n_;
  // The position of the next unread character.
  std::size_t at_ = 0;
  // Stays false once any step fails.
  bool ok_ = true;
};

void CCompiled::ReadPluralRule() {
  std::string_view header;
  // The header is the translation of the empty original; without one the defaults stay.
  if (!Find("", header)) return;
  const std::size_t at = header.find("Plural-Forms:");
  if (at == std::string_view::npos) return;
  std::string_view line = header.substr(at);
  // For "Plural-Forms: nplurals=2; plural=(n > 1);" the line is cut at its '\n', strtoul reads the
  // count 2 from after "nplurals=" and stops at ';', and the rule becomes "(n > 1)", cut at the
  // next ';'.
  line = line.substr(0, line.find('\n'));
  const std::size_t nplurals = line.find("nplurals=");
  const std::size_t plural =
      line.find("plural=", nplurals == std::string_view::npos ? 0 : nplurals + 9);
  if (nplurals == std::string_view::npos || plural == std::string_view::npos) return;
  const unsigned long count =
      std::strtoul(std::string(line.substr(nplurals + 9)).c_str(), nullptr, 10);
  std::string_view rule = line.substr(plural + 7);
  rule = rule.substr(0, rule.find(';'));
  unsigned long probe = 0;
  // Evaluating once with n = 1 checks that the rule parses; a count of zero also keeps the
  // defaults.
  if (count < 1 || !CPluralRule(rule, 1).Evaluate(probe)) return;  // keep English's rule
  plurals_ = count;
  pluralRule_ = std::string(rule);
}

unsigned long CCompiled::PluralForm(unsigned long n) const {
  unsigned long form = 0;
  // A rule that fails, or gives a form past the count, falls back to form 0: nplurals=2 with the
  // rule "n" and n = 5 gives 5, which is out of range, so 0.
  if (!CPluralRule(pluralRule_, n).Evaluate(form) || form >= plurals_) return 0;
  return form;
}

// --- The languages ----------------------------------------------------------------------------

// How a language names itself in a language menu, and which way its script runs.
struct COwnName {
  const char* code;
  const char* name;
  bool rightToLeft;
};
constexpr COwnName kOwnNames[] = {
    {"ar", "العربية", true},
    {"de", "Deutsch", false},
    {"es", "Español", false},
    {"fr", "Français", false},
    {"pt_BR", "Português (Brasil)", false},
    {"zh_CN", "简体中文", false},
    {"he", "עברית", true},
    {"fa", "فارسی", true},
};

// A code not in kOwnNames is shown by its code and runs left to right.
Language Describe(const std::string& code) {
  for (const COwnName& o : kOwnNames) {
    if (code == o.code) return {code, o.name, o.rightToLeft};
  }
  return {code, code, false};
}

struct CLoaded {
  Language language;
  std::unique_ptr<CCompiled> catalogue;
};

// Built once, on the first call, from every embedded catalogue in kBuilt order; AddCatalogue later
// appends to it or replaces its entries.
std::vector<CLoaded>& Loaded() {
  static std::vector<CLoaded> loaded = [] {
    std::vector<CLoaded> built;
    for (std::size_t i = 0; i < data::kBuiltCount; ++i) {
      const data::CBuiltCatalogue& b = data::kBuilt[i];
      std::string error;
      // The parsed catalogue keeps views into b.data, the bytes embedded in the program.
      std::unique_ptr<CCompiled> c = CCompiled::Read(b.data, b.size, &error);
      // msgfmt wrote these bytes at build time: a failure here is a fault of the build.
      if (!c) std::abort();
      built.push_back({Describe(b.code), std::move(c)});
    }
    return built;
  }();
  return loaded;
}

// Null means English; otherwise it points into Loaded()'s vector, so any growth of that vector
// needs it set again, as AddCatalogue does.
const CLoaded* current = nullptr;

// Cuts any encoding or modifier, turns '-' into '_', lowercases the language and uppercases the
// region: "de-at.UTF-8" becomes "de_AT" and "PT_br@x" becomes "pt_BR". With no '_', bar is npos
// and the whole code is lowercased.
std::string Normal(std::string_view code) {
  std::string c(code.substr(0, code.find_first_of(".@")));
  std::replace(c.begin(), c.end(), '-', '_');
  const std::size_t bar = c.find('_');
  for (std::size_t i = 0; i < c.size(); ++i) {
    const auto u = static_cast<unsigned char>(c[i]);
    c[i] = static_cast<char>(i < bar ? std::tolower(u) : std::toupper(u));
  }
  return c;
}

bool IsEnglish(const std::string& normal) {
  // The empty code, the C and POSIX locales in either case, "en" and every "en_" region such as
  // "en_GB" count as English.
  return normal.empty() || normal == "C" || normal == "c" || normal == "POSIX" ||
         normal == "posix" || normal == "en" || normal.rfind("en_", 0) == 0;
}

const CLoaded* FindLoaded(const std::string& code) {
  for (const CLoaded& l : Loaded()) {
    if (l.language.code == code) return &l;
  }
  return nullptr;
}

// Empty when English is current, when the key is missing, or when its translation is empty;
// callers take empty as a sign to use the English text.
std::string_view Lookup(std::string_view key) {
  std::string_view out;
  if (current && current->catalogue->Find(key, out)) {
    // A plural message asked for by its singular: the first form.
    return out.substr(0, out.find('\0'));
  }
  return {};
}

}  // namespace

std::vector<Language> Languages() {
  std::vector<Language> out{{"en", "English", false}};
  for (const CLoaded& l : Loaded()) out.push_back(l.language);
  return out;
}

std::string Resolve(std::string_view code) {
  const std::string normal = Normal(code);
  // The whole normalised code is tried first, then its language alone: "de_AT" gives "de_AT" when
  // that is shipped, else "de".
  if (IsEnglish(normal)) return "en";
  if (FindLoaded(normal)) return normal;
  const std::string language = normal.substr(0, normal.find('_'));
  if (FindLoaded(language)) return language;
  // "pt" or "zh" alone: the shipped language of that name with a region.
  for (const CLoaded& l : Loaded()) {
    // For example, "pt" returns "pt_BR".
    if (l.language.code.substr(0, l.language.code.find('_')) == language) return l.language.code;
  }
  return {};
}

bool SetLanguage(std::string_view code) {
  const std::string resolved = Resolve(code);
  if (resolved.empty()) return false;
  // English clears current rather than looking for a catalogue.
  current = resolved == "en" ? nullptr : FindLoaded(resolved);
  return true;
}

std::string CurrentLanguage() {
  return current ? current->language.code : "en";
}

bool RightToLeft() {
  return current && current->language.rightToLeft;
}

std::string LanguageFromEnvironment() {
  if (const char* list = std::getenv("LANGUAGE"); list && *list) {
    std::string_view rest(list);
    while (!rest.empty()) {
      const std::string_view item = rest.substr(0, rest.find(':'));
      // With no ':' left, the item is all of rest and rest becomes empty; "fr::de" yields "fr",
      // then an empty item that is skipped, then "de".
      rest = item.size() < rest.size() ? rest.substr(item.size() + 1) : std::string_view{};
      if (item.empty()) continue;
      if (const std::string r = Resolve(item); !r.empty()) return r;
    }
  }
  // Unlike LANGUAGE, the first of these that is set decides even when it names no shipped
  // language, giving "en" without trying the next.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* value = std::getenv(name); value && *value) {
      const std::string r = Resolve(value);
      return r.empty() ? "en" : r;
    }
  }
  return "en";
}

std::string ShippedCodes() {
  std::string out;
  for (const Language& l : Languages()) out += (out.empty() ? "" : ", ") + l.code;
  return out;
}

bool AddCatalogue(const std::string& code, const unsigned char* data, std::size_t size,
                  std::string* error) {
  // The bytes are checked before the code, so a bad catalogue reports its parse error.
  std::unique_ptr<CCompiled> c = CCompiled::Read(data, size, error);
  if (!c) return false;
  const std::string normal = Normal(code);
  if (normal.empty() || IsEnglish(normal)) {
    if (error) *error = "a catalogue cannot replace English";
    return false;
  }
  std::vector<CLoaded>& loaded = Loaded();
  // The code is noted before the vector changes, because push_back may move its elements and leave
  // current pointing at old storage.
  const std::string was = CurrentLanguage();
  auto it = std::find_if(loaded.begin(), loaded.end(),
                         [&](const CLoaded& l) { return l.language.code == normal; });
  if (it == loaded.end()) {
    // A replaced entry keeps its place in the list, but its catalogue changes.
    loaded.push_back({Describe(normal), std::move(c)});
  } else {
    *it = {Describe(normal), std::move(c)};
  }
  // The vector may have moved its elements: find the current language again.
  current = was == "en" ? nullptr : FindLoaded(was);
  return true;
}

std::string CatalogueLanguage(const unsigned char* data, std::size_t size) {
  const std::unique_ptr<CCompiled> c = CCompiled::Read(data, size, nullptr);
  std::string_view header;
  if (!c || !c->Find("", header)) return {};
  // "Language: pt-BR\r\n" gives "pt_BR": the line is cut at '\n', trailing whitespace such as '\r'
  // is trimmed, and Normal fixes the separator and case.
  const std::size_t at = header.find("Language: ");
  if (at == std::string_view::npos) return {};
  std::string_view code = header.substr(at + 10);
  code = code.substr(0, code.find('\n'));
  while (!code.empty() && std::isspace(static_cast<unsigned char>(code.back()))) {
    code.remove_suffix(1);
  }
  return Normal(code);
}

}  // namespace catalogue

namespace {

bool HasCarriageReturn(std::string_view s) {
  return s.find('\r') != std::string_view::npos;
}

// "\r\n" and "\r" as "\n": the form the catalogue holds.
std::string LineFeeds(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r') {
      out += '\n';
      // Skips the '\n' of a "\r\n" pair so the pair makes one line feed: "a\r\nb\rc" becomes
      // "a\nb\nc".
      if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

}  // namespace

const char* Tr(const char* msgid) {
  if (!msgid || !*msgid) return msgid;
  // The key string lives only through this call; found views the catalogue's bytes, not the key.
  const std::string_view found =
      catalogue::Lookup(HasCarriageReturn(msgid) ? LineFeeds(msgid) : std::string(msgid));
  // The catalogue's strings end in a NUL, and plural forms are cut at theirs.
  return found.empty() ? msgid : found.data();
}

std::string Tr(const std::string& msgid) {
  if (msgid.empty()) return msgid;
  const std::string_view found =
      catalogue::Lookup(HasCarriageReturn(msgid) ? LineFeeds(msgid) : msgid);
  return found.empty() ? msgid : std::string(found);
}

const char* C_(const char* context, const char* msgid) {
  if (!msgid || !*msgid) return msgid;
  // The key takes the stored form "context\x04msgid"; no carriage-return conversion is made here.
  std::string key(context);
  key += '\x04';
  key += msgid;
  const std::string_view found = catalogue::Lookup(key);
  return found.empty() ? msgid : found.data();
}

std::string NTr(const char* singular, const char* plural, unsigned long n) {
  // A plural message is filed under both its English forms.
  std::string key(singular);
  key += '\0';
  key += plural;
  std::string_view forms;
  // With forms "Datei\0Dateien", the rule n != 1 and n = 3, PluralForm gives 1, the loop steps
  // past one NUL, and "Dateien" is returned.
  if (catalogue::current && catalogue::current->catalogue->Find(key, forms)) {
    unsigned long form = catalogue::current->catalogue->PluralForm(n);
    std::string_view rest = forms;
    // A form past the last stops on the last form, since the loop ends when no NUL remains.
    for (; form > 0 && rest.find('\0') != std::string_view::npos; --form) {
      rest = rest.substr(rest.find('\0') + 1);
    }
    rest = rest.substr(0, rest.find('\0'));
    if (!rest.empty()) return std::string(rest);
  }
  // Without a translation, n == 1 chooses the singular, so 0 takes the plural.
  return n == 1 ? singular : plural;
}

std::string TrLines(const std::string& text) {
  std::string out;
  std::size_t at = 0;
  for (;;) {
    const std::size_t end = text.find('\n', at);
    // "Heading\nText" becomes Tr("Heading") + "\n" + Tr("Text"); a trailing '\n' adds an empty
    // last line, which Tr leaves empty.
    out += Tr(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) return out;
    out += '\n';
    at = end + 1;
  }
}

std::string Fmt(std::string_view pattern, std::initializer_list<std::string_view> args) {
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{') {
      std::size_t j = i + 1;
      std::size_t number = 0;
      // At most three digits are read: "{1234}" has no '}' after three and stays as written.
      while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9' && j < i + 4) {
        number = number * 10 + static_cast<std::size_t>(pattern[j] - '0');
        ++j;
      }
      // "{2} of {1}" with the arguments "a" and "b" gives "b of a"; "{0}" or a number above
      // args.size() is copied as written.
      if (j > i + 1 && j < pattern.size() && pattern[j] == '}' && number >= 1 &&
          number <= args.size()) {
        out += *(args.begin() + (number - 1));
        i = j;
        continue;
      }
    }
    out += pattern[i];
  }
  return out;
}
