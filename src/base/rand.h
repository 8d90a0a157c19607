// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The program's one random generator: the classic portable C-library formula, so a seed
// gives the same sequence of values 0..32767 on every machine.
#pragma once

#include <cstdint>

class CRand {
 public:
  static constexpr int kMax = 32767;

  void Seed(std::uint32_t seed) { next_ = seed; }
  int Next() {
    next_ = next_ * 1103515245u + 12345u;
    return static_cast<int>((next_ / 65536u) % 32768u);
  }

  // The generator that every placement and random event draws from.
  static CRand& Global();

 private:
  std::uint32_t next_ = 1;
};

// The C library's pair, on the global generator. Named apart from std::rand so that no
// call can reach the library's own generator by mistake.
inline void SRand(std::uint32_t seed) {
  CRand::Global().Seed(seed);
}
inline int Rand() {
  return CRand::Global().Next();
}
