// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "cli/cli_error.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

// strtoll must consume the whole non-empty text. It would also skip leading blanks and accept '+',
// so those are refused by hand, while '-' passes on to the range check. For example, "12x" stops
// at x and is refused, "+5" is refused, and a twenty-digit number sets ERANGE and is refused.
long long ParseInteger(const std::string& text, long long min, long long max,
                       const std::string& what) {
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  const long long value = std::strtoll(begin, &end, 10);
  const bool whole = !text.empty() && end == begin + text.size() && text[0] != ' ' &&
                     text[0] != '\t' && text[0] != '+';
  if (!whole || errno == ERANGE) throw CCliError(what + ": not a whole number: '" + text + "'");
  if (value < min || value > max) {
    throw CCliError(what + ": " + text + " is outside " + std::to_string(min) + ".." +
                    std::to_string(max));
  }
  return value;
}

// The rules match ParseInteger except that '+' is allowed. strtod also accepts "inf" and "nan",
// and the isfinite test refuses both.
double ParseReal(const std::string& text, const std::string& what) {
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(begin, &end);
  const bool whole =
      !text.empty() && end == begin + text.size() && text[0] != ' ' && text[0] != '\t';
  if (!whole || errno == ERANGE || !std::isfinite(value)) {
    throw CCliError(what + ": not a number: '" + text + "'");
  }
  return value;
}

namespace {

// The text must contain exactly one comma, so "1,2,3" is refused. An empty half such as "1,"
// passes here and then fails as a number.
void Split(const std::string& text, std::string& a, std::string& b, const std::string& what) {
  const auto comma = text.find(',');
  if (comma == std::string::npos || text.find(',', comma + 1) != std::string::npos) {
    throw CCliError(what + ": expected two numbers as X,Y, got '" + text + "'");
  }
  a = text.substr(0, comma);
  b = text.substr(comma + 1);
}

}  // namespace

void ParsePair(const std::string& text, double& x, double& y, const std::string& what) {
  std::string a;
  std::string b;
  Split(text, a, b, what);
  x = ParseReal(a, what);
  y = ParseReal(b, what);
}

void ParseIntPair(const std::string& text, long long min, long long max, int& x, int& y,
                  const std::string& what) {
  std::string a;
  std::string b;
  Split(text, a, b, what);
  // Both sides share one range, and an error names the option without saying which side failed.
  x = static_cast<int>(ParseInteger(a, min, max, what));
  y = static_cast<int>(ParseInteger(b, min, max, what));
}
