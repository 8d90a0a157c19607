// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <cstdint>

#include "base/clock.h"
#include "base/rand.h"

namespace {

// The portable C-library generator written out from its definition.
int Reference(std::uint32_t& next) {
  next = next * 1103515245u + 12345u;
  return static_cast<int>((next / 65536u) % 32768u);
}

TEST(Rand, SeedOneGivesTheKnownSequence) {
  SRand(1);
  EXPECT_EQ(Rand(), 16838);
  EXPECT_EQ(Rand(), 5758);
  EXPECT_EQ(Rand(), 10113);
  EXPECT_EQ(Rand(), 17515);
  EXPECT_EQ(Rand(), 31051);
}

TEST(Rand, FollowsTheFormulaForAnySeed) {
  for (std::uint32_t seed : {0u, 1u, 42u, 1700000000u, 0xFFFFFFFFu}) {
    SRand(seed);
    std::uint32_t next = seed;
    for (int i = 0; i < 1000; ++i) {
      const int v = Rand();
      ASSERT_EQ(v, Reference(next)) << "seed " << seed << " draw " << i;
      ASSERT_GE(v, 0);
      ASSERT_LE(v, CRand::kMax);
    }
  }
  // Reseeding restarts the sequence; a private generator does not disturb the global one.
  SRand(7);
  const int first = Rand();
  CRand own;
  own.Seed(7);
  EXPECT_EQ(own.Next(), first);
  SRand(7);
  EXPECT_EQ(Rand(), first);
}

TEST(TickClock, ManualModeIsDrivenByHand) {
  CTickClock::SetManual(1000);
  EXPECT_TRUE(CTickClock::IsManual());
  EXPECT_EQ(GetTickCount(), 1000u);
  EXPECT_EQ(GetTickCount(), 1000u);
  CTickClock::Advance(250);
  EXPECT_EQ(GetTickCount(), 1250u);
  // Wraps like a 32-bit millisecond counter.
  CTickClock::SetManual(0xFFFFFFF0u);
  CTickClock::Advance(0x20);
  EXPECT_EQ(GetTickCount(), 0x10u);
  CTickClock::SetReal();
  EXPECT_FALSE(CTickClock::IsManual());
  const std::uint32_t a = GetTickCount();
  const std::uint32_t b = GetTickCount();
  EXPECT_LT(b - a, 1000u);  // the real clock moves forwards (and not by much)
}

}  // namespace
