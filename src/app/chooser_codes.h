// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The chooser page picks a simulation by the last three characters of the link it follows:
// one code per simulation, kept in the program registry (program_table.h).
#pragma once

#include <span>

struct CChooserCode {
  const char* code;  // three characters, compared byte for byte
  int programId;
};

// In the order of their codes, as the chooser page shows them.
std::span<const CChooserCode> ChooserCodes();
// The code that selects `programId`, or null (the placeholder program has none).
const char* ChooserCodeFor(int programId);
