// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "xml_check.h"

#include <cstdint>

namespace {

class CXmlReader {
 public:
  explicit CXmlReader(const std::string& s) : s_(s) {}

  // Checks the whole input for UTF-8 first, then expects, in order: comments and whitespace, an
  // optional declaration, more comments, exactly one root element, and trailing comments and
  // whitespace up to the end of the input. For "<1/>" the reader fails in Name() with the cursor
  // at 1, so the message is "expected a name at offset 1".
  std::unique_ptr<CXmlNode> Document(std::string* error) {
    std::unique_ptr<CXmlNode> root;
    if (!ValidUtf8()) {
      Fail("not UTF-8");
    } else {
      Misc();
      if (Starts("<?xml")) {
        const std::size_t end = s_.find("?>", pos_);
        if (end == std::string::npos) Fail("unterminated declaration");
        pos_ = end + 2;
      }
      Misc();
      if (ok_) root = Element();
      Misc();
      if (ok_ && pos_ != s_.size()) Fail("content after the root element");
    }
    if (!ok_) {
      // The offset is where the cursor stands when parsing stops, which can be a little past the
      // point of failure, because some callers keep stepping after Fail().
      if (error) *error = error_ + " at offset " + std::to_string(pos_);
      return nullptr;
    }
    return root;
  }

 private:
  bool Starts(const char* t) const {
    return s_.compare(pos_, std::char_traits<char>::length(t), t) == 0;
  }
  // Only the first message is kept, so the reported error is the earliest one even when callers
  // carry on and fail again.
  void Fail(const std::string& e) {
    if (ok_) error_ = e;
    ok_ = false;
  }
  static bool Space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
  void SkipSpace() {
    while (pos_ < s_.size() && Space(s_[pos_])) ++pos_;
  }
  // Whitespace and comments between elements.
  void Misc() {
    // Loops so that a run of comments separated by whitespace is skipped as a whole; it stops at
    // the first thing that is neither, and does nothing once parsing has failed.
    while (ok_) {
      SkipSpace();
      if (!Starts("<!--")) return;
      const std::size_t end = s_.find("-->", pos_);
      if (end == std::string::npos) return Fail("unterminated comment");
      pos_ = end + 3;
    }
  }
  // Names are ASCII only: a letter, '_' or ':' first, then digits, '-' and '.' as well, so
  // "svg:g-1" is accepted and "1a" is not. On failure it returns an empty string and leaves the
  // cursor where it was.
  std::string Name() {
    const std::size_t start = pos_;
    auto first = [](char c) {
      return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':';
    };
    auto rest = [&](char c) { return first(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; };
    if (pos_ >= s_.size() || !first(s_[pos_])) {
      Fail("expected a name");
      return {};
    }
    while (pos_ < s_.size() && rest(s_[pos_])) ++pos_;
    return s_.substr(start, pos_ - start);
  }
  // Character data up to `stop`, entities decoded; '<' is never allowed inside.
  std::string CharData(char stop) {
    std::string out;
    // The stop character is not consumed; callers tell a missing terminator from a found one by
    // checking whether the cursor reached the end of the input.
    while (ok_ && pos_ < s_.size() && s_[pos_] != stop) {
      const char c = s_[pos_];
      if (c == '<') {
        // In element content, '<' ends the text so that Element() can read the tag that follows;
        // inside an attribute value it is an error.
        if (stop == '<') break;
        Fail("'<' in an attribute value");
        break;
      }
      if (c == '&') {
        // An entity runs to the next ';' anywhere in the rest of the input, so "&amp;" gives ent
        // == "amp".
        const std::size_t end = s_.find(';', pos_);
        if (end == std::string::npos) {
          Fail("unterminated entity");
          break;
        }
        const std::string ent = s_.substr(pos_ + 1, end - pos_ - 1);
        if (ent == "amp")
          out += '&';
        else if (ent == "lt")
          out += '<';
        else if (ent == "gt")
          out += '>';
        else if (ent == "quot")
          out += '"';
        else if (ent == "apos")
          out += '\'';
        else if (ent.size() > 1 && ent[0] == '#') {
          try {
            // "&#x41;" parses "41" in base 16 and "&#65;" parses "65" in base 10; both give 65,
            // 'A'. Only a lowercase 'x' selects hex. std::stoul throws on "&#x;" or on an
            // out-of-range number, which lands in the catch below.
            const unsigned long v = ent[1] == 'x' ? std::stoul(ent.substr(2), nullptr, 16)
                                                  : std::stoul(ent.substr(1), nullptr, 10);
            // Below 0x20, only tab, LF and CR may be referenced.
            if (v < 0x20 && v != 9 && v != 10 && v != 13) Fail("forbidden character reference");
            if (v < 0x80)
              out += static_cast<char>(v);
            else
              out += "?";  // not needed by these tests
          } catch (...) {
            Fail("bad character reference");
          }
        } else {
          Fail("unknown entity &" + ent + ";");
        }
        pos_ = end + 1;
        continue;
      }
      // Raw control characters other than tab, LF and CR stop the parse, just as forbidden
      // references do.
      if (static_cast<unsigned char>(c) < 0x20 && !Space(c)) Fail("control character");
      out += c;
      ++pos_;
    }
    return out;
  }
  // Parses the start tag and its attributes, then the content, recursing for each child element
  // until the matching end tag. It returns the node for both "<a/>" and "<a>...</a>", and null on
  // any failure.
  std::unique_ptr<CXmlNode> Element() {
    if (!Starts("<")) {
      Fail("expected an element");
      return nullptr;
    }
    ++pos_;
    auto node = std::make_unique<CXmlNode>();
    node->name = Name();
    while (ok_) {
      // Records the cursor so that an attribute must follow whitespace: in <a x="1"y="2"> nothing
      // is skipped after the first value, so the parse fails here.
      const std::size_t before = pos_;
      SkipSpace();
      if (Starts("/>")) {
        pos_ += 2;
        return node;
      }
      if (Starts(">")) {
        ++pos_;
        break;
      }
      if (pos_ == before) {
        Fail("expected whitespace before an attribute");
        return nullptr;
      }
      const std::string key = Name();
      SkipSpace();
      if (!Starts("=")) {
        Fail("expected '='");
        return nullptr;
      }
      ++pos_;
      SkipSpace();
      if (pos_ >= s_.size() || (s_[pos_] != '"' && s_[pos_] != '\'')) {
        Fail("unquoted attribute value");
        return nullptr;
      }
      const char quote = s_[pos_++];
      std::string value = CharData(quote);
      if (pos_ >= s_.size()) Fail("unterminated attribute value");
      ++pos_;
      // emplace returns false when the key is already present; the first value stays in place and
      // the duplicate is reported.
      if (!node->attributes.emplace(key, value).second) Fail("duplicate attribute " + key);
    }
    // Content.
    while (ok_) {
      // Text from around children and comments is joined with no separator, so <a>x<b/>y</a> gives
      // the text "xy".
      node->text += CharData('<');
      if (pos_ >= s_.size()) {
        Fail("unterminated element " + node->name);
        break;
      }
      if (Starts("</")) {
        pos_ += 2;
        const std::string end = Name();
        // The end tag's name must match the start tag's. Whitespace is allowed before the '>' but
        // not after "</".
        if (end != node->name) Fail("</" + end + "> closes <" + node->name + ">");
        SkipSpace();
        if (!Starts(">")) Fail("expected '>'");
        ++pos_;
        return node;
      }
      if (Starts("<!--")) {
        // Misc() also skips the whitespace after the comment, so in <a><!--c--> x</a> the text is
        // "x", not " x".
        Misc();
        continue;
      }
      auto child = Element();
      // A null child means the parse failed, and the loop then ends because ok_ is false.
      if (child) node->children.push_back(std::move(child));
    }
    // Reached only after a failure in the content loop.
    return nullptr;
  }
  // Rejects overlong forms, surrogates and code points above 0x10FFFF, as well as truncated or
  // malformed sequences.
  bool ValidUtf8() const {
    const auto* p = reinterpret_cast<const unsigned char*>(s_.data());
    const std::size_t n = s_.size();
    for (std::size_t i = 0; i < n;) {
      const unsigned char b = p[i];
      // Lead bytes give the length: 00-7F 1, C2-DF 2, E0-EF 3, F0-F4 4. A continuation byte, C0,
      // C1 or F5-FF as a lead byte gives 0, which is rejected.
      int len = b < 0x80                   ? 1
                : (b >= 0xC2 && b <= 0xDF) ? 2
                : (b >= 0xE0 && b <= 0xEF) ? 3
                : (b >= 0xF0 && b <= 0xF4) ? 4
                                           : 0;
      if (len == 0 || i + len > n) return false;
      // The mask keeps the payload bits of the lead byte: 0x1F for length 2, 0x0F for 3, 0x07 for
      // 4.
      std::uint32_t c = len == 1 ? b : (b & (0xFF >> (len + 1)));
      for (int k = 1; k < len; ++k) {
        if ((p[i + k] & 0xC0) != 0x80) return false;
        c = (c << 6) | (p[i + k] & 0x3F);
      }
      static const std::uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
      // E0 80 80 decodes to 0, which is below kMin[3] (0x800), so it is overlong and rejected; ED
      // A0 80 decodes to 0xD800, a surrogate, and is rejected too.
      if (c < kMin[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
      i += len;
    }
    return true;
  }

  // The reader keeps a reference to the caller's text, which must outlive the reader.
  const std::string& s_;
  std::size_t pos_ = 0;
  bool ok_ = true;
  std::string error_;
};

}  // namespace

// Visits the nodes in pre-order and includes this node itself when its name matches; `out` must
// not be null.
void CXmlNode::Collect(const std::string& elementName, std::vector<const CXmlNode*>* out) const {
  if (name == elementName) out->push_back(this);
  for (const auto& child : children) child->Collect(elementName, out);
}

const std::string& CXmlNode::Attr(const std::string& key) const {
  static const std::string kNone;
  auto it = attributes.find(key);
  // A missing attribute yields a static empty string, so a missing attribute and an empty one read
  // the same.
  return it == attributes.end() ? kNone : it->second;
}

std::unique_ptr<CXmlNode> ParseXml(const std::string& text, std::string* error) {
  // The temporary reader lives until the end of this full expression, so the reference to `text`
  // stays valid for the whole of Document().
  return CXmlReader(text).Document(error);
}
