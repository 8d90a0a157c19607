// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "app/chooser_codes.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/program_table.h"

std::span<const CChooserCode> ChooserCodes() {
  // The registry's codes, in the order of the chooser page.
  static const std::vector<CChooserCode> codes = [] {
    std::vector<CChooserCode> v;
    for (const CProgramRow& row : ProgramTable()) {
      if (row.code) v.push_back({row.code, row.id});
    }
    std::sort(v.begin(), v.end(), [](const CChooserCode& a, const CChooserCode& b) {
      return std::strcmp(a.code, b.code) < 0;
    });
    return v;
  }();
  return codes;
}

const char* ChooserCodeFor(int programId) {
  const CProgramRow* row = FindProgramRow(programId);
  return row ? row->code : nullptr;
}
