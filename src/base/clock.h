// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Milliseconds since an arbitrary start, for the timers a simulation shows. The desktop
// program reads the steady clock; tests and the command-line driver drive it by hand.
#pragma once

#include <cstdint>

class CTickClock {
 public:
  // Milliseconds, wrapping like a 32-bit counter.
  static std::uint32_t GetTickCount();

  // Hand control: from now on GetTickCount returns `ms` until Advance or another SetManual.
  static void SetManual(std::uint32_t ms);
  static void Advance(std::uint32_t ms);
  // Back to the real clock.
  static void SetReal();
  static bool IsManual();
};

inline std::uint32_t GetTickCount() {
  return CTickClock::GetTickCount();
}
