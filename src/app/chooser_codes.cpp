// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "app/chooser_codes.h"

namespace {

const CChooserCode kCodes[] = {
    {"1-1", 101}, {"1-2", 102}, {"1-3", 106}, {"1-4", 112}, {"1-5", 129}, {"2-1", 117},
    {"2-2", 118}, {"2-3", 119}, {"2-4", 120}, {"2-5", 121}, {"2-6", 122}, {"2-7", 123},
    {"2-8", 114}, {"2-9", 115}, {"3-1", 104}, {"3-2", 107}, {"3-3", 125}, {"3-4", 109},
    {"3-5", 110}, {"3-6", 113}, {"3-7", 124}, {"3-8", 116}, {"3-9", 108}, {"4-1", 111},
    {"5-1", 103}, {"5-2", 105}, {"5-3", 130}, {"5-4", 128},
};

}  // namespace

std::span<const CChooserCode> ChooserCodes() {
  return kCodes;
}

const char* ChooserCodeFor(int programId) {
  for (const CChooserCode& c : kCodes) {
    if (c.programId == programId) return c.code;
  }
  return nullptr;
}
