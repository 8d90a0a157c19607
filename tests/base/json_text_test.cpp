// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "base/json_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(JsonText, QuotesEscapesAndKeepsUtf8) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"plain", R"("plain")"},
      {"quote \" and \\", R"("quote \" and \\")"},
      {"line\nbreak\r\ttab", R"("line\nbreak\r\ttab")"},
      {std::string("nul\0x", 5), R"("nul\u0000x")"},
      {"\x01\x1f\x7f", R"("\u0001\u001f\u007f")"},
      {"caf\xc3\xa9", "\"caf\xc3\xa9\""},  // UTF-8 passes through
      {"caf\xe9", R"("caf\u00e9")"},       // a stray byte is taken as Latin-1
      {"\xe2\x82", R"("\u00e2\u0082")"},   // a cut-off sequence too
  };
  for (const auto& c : cases) EXPECT_EQ(JsonQuoted(c.in), c.out) << c.out;
}

}  // namespace
