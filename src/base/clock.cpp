// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "base/clock.h"

#include <chrono>

namespace {
// Shared by every CTickClock call: while manual is true, GetTickCount returns manualMs instead of
// the steady clock.
bool manual = false;
std::uint32_t manualMs = 0;
}  // namespace

std::uint32_t CTickClock::GetTickCount() {
  if (manual) return manualMs;
  using namespace std::chrono;
  auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  // The cast keeps the low 32 bits, so the count wraps.
  return static_cast<std::uint32_t>(ms);
}

void CTickClock::SetManual(std::uint32_t ms) {
  manual = true;
  manualMs = ms;
}

void CTickClock::Advance(std::uint32_t ms) {
  manualMs += ms;
}

void CTickClock::SetReal() {
  manual = false;
}

bool CTickClock::IsManual() {
  return manual;
}
