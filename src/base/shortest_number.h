// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The shortest decimal form of a double that reads back as the same value, fixed or scientific
// whichever is shorter (fixed on a tie): what std::to_chars(first, last, value) writes. The
// browser build's C++ library has no floating-point to_chars, so its SVG numbers come from here.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

inline std::string ShortestNumber(double v) {
  if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  char buf[40];
  for (int precision = 0; precision < 17; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*e", precision, v);
    if (std::strtod(buf, nullptr) == v) break;
  }
  // buf is [-]d[.ddd]e(+|-)xx
  std::string text = buf;
  std::string sign;
  if (text[0] == '-') {
    sign = "-";
    text.erase(0, 1);
  }
  const std::size_t e = text.find('e');
  const int exponent = std::atoi(text.c_str() + e + 1);
  std::string digits;
  for (std::size_t i = 0; i < e; ++i) {
    if (text[i] != '.') digits.push_back(text[i]);
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int count = static_cast<int>(digits.size());

  std::string scientific = digits.substr(0, 1);
  if (count > 1) scientific.append(".").append(digits.substr(1));
  char exp[8];
  std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  scientific.append(exp);

  std::string fixed;
  if (exponent >= 0) {
    if (count <= exponent + 1) {
      // A whole number is written exactly, as many digits as the shortest form has places.
      char whole[400];
      std::snprintf(whole, sizeof whole, "%.0f", std::fabs(v));
      fixed = whole;
    } else {
      fixed = digits.substr(0, static_cast<std::size_t>(exponent + 1));
      fixed.append(".").append(digits.substr(static_cast<std::size_t>(exponent + 1)));
    }
  } else {
    fixed = "0.";
    fixed.append(static_cast<std::size_t>(-exponent - 1), '0').append(digits);
  }
  return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}
