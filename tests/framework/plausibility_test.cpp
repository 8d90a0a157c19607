// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "framework/plausibility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using AtomList = std::vector<std::unique_ptr<CAtom>>;

// `count` particles of `kind` moving at `speed` along x (in place of their random start).
void Add(AtomList& atoms, int count, int kind, double speed) {
  for (int i = 0; i < count; ++i) {
    auto a = std::make_unique<CAtom>(kind);
    a->x = a->y = 0.5;
    a->vx = speed;
    a->vy = 0.0;
    atoms.push_back(std::move(a));
  }
}

struct CSpeedCase {
  const char* name;
  int calm;           // particles of kind 0 at speed 1e-4
  int slowKind;       // particles of kind 1 at speed 1e-5
  int fastKind;       // one more particle, of this kind ...
  double fastSpeed;   // ... at this speed
  double coldMeanSq;  // the thermostat's target for one particle at the coldest setting
  int temperature;
  bool passes;
};

TEST(Plausible, SpeedsAreJudgedAgainstTheOthersOfTheirKindAsTheRunStands) {
  const CSpeedCase cases[] = {
      {"nine times the others passes", 20, 0, 0, 9e-4, 0.0, 50, true},
      {"eleven times the others fails", 20, 0, 0, 1.1e-3, 0.0, 50, false},
      // Counted in its own yardstick, a runaway at thirty times would raise the mean square to
      // (19 + 900) / 20 and pass at 4.4 times.
      {"a runaway does not raise its own yardstick", 20, 0, 0, 3e-3, 0.0, 50, false},
      // A kind almost at rest among a moving box is judged against the box.
      {"a still kind is judged against the whole box", 20, 20, 1, 5e-4, 0.0, 50, true},
      // A cold box is never judged against less than the coldest target.
      {"an almost still box keeps the coldest yardstick", 20, 0, 0, 2e-3, 1e-7, 50, true},
      // Three particles have no rms: judged against the target at the temperature set.
      {"a lone molecule is judged at the temperature set", 2, 0, 0, 3e-3, 1e-8, 100, true},
      {"a lone molecule racing past that target fails", 2, 0, 0, 1.1e-2, 1e-8, 100, false},
  };
  for (const CSpeedCase& c : cases) {
    AtomList atoms;
    Add(atoms, c.calm, 0, 1e-4);
    Add(atoms, c.slowKind, 1, 1e-5);
    Add(atoms, 1, c.fastKind, c.fastSpeed);
    const std::string broken = plausible::SpeedsNearRms(
        "particle", atoms, c.coldMeanSq * static_cast<double>(atoms.size()), c.temperature);
    EXPECT_EQ(broken.empty(), c.passes) << c.name << ": " << broken;
    if (!c.passes) {
      EXPECT_NE(broken.find("particle " + std::to_string(atoms.size() - 1)), std::string::npos)
          << c.name << ": " << broken;
    }
  }
}

TEST(Plausible, AMotionTooSmallToSeeIsNeverTooFast) {
  AtomList atoms;
  Add(atoms, 20, 0, 1e-6);
  Add(atoms, 1, 0, 5e-5);  // fifty times a still box, but under a pixel a Normal tick
  EXPECT_EQ(plausible::SpeedsNearRms("particle", atoms, 0.0, 50), "");
  atoms.back()->vx = 7e-5;
  EXPECT_NE(plausible::SpeedsNearRms("particle", atoms, 0.0, 50), "");
}

TEST(Plausible, AKindLeftToItsOwnRulesIsNeitherJudgedNorCounted) {
  AtomList atoms;
  Add(atoms, 20, 0, 1e-4);
  Add(atoms, 10, 5, 1e-2);  // rising gas, a hundred times the solution
  const auto gasOwnRules = [](int kind) { return kind == 5 ? 0.0 : plausible::kRmsFactor; };
  EXPECT_EQ(plausible::SpeedsNearRms("particle", atoms, 0.0, 50, {}, gasOwnRules), "");
  // A runaway of the solution at twenty times its rms: counted, the gas would lift the box's
  // rms far enough to hide it.
  Add(atoms, 1, 0, 2e-3);
  EXPECT_NE(plausible::SpeedsNearRms("particle", atoms, 0.0, 50, {}, gasOwnRules), "");
  EXPECT_EQ(plausible::SpeedsNearRms("particle", atoms, 0.0, 50), "");
  // A kind driven by its own rules may have a wider factor.
  EXPECT_EQ(plausible::SpeedsNearRms("particle", atoms, 0.0, 50, {},
                                     [](int kind) { return kind == 5 ? 0.0 : 25.0; }),
            "");
  EXPECT_NE(plausible::SpeedsNearRms("particle", atoms, 0.0, 50, {},
                                     [](int kind) { return kind == 5 ? 0.0 : 15.0; }),
            "");
}

TEST(Plausible, ASpeedTheRulesGiveWhateverTheHeatPassesInAColdBox) {
  // A split's fragment among nuclei almost at rest: two hundred times their rms, and still no
  // faster than the push of the split gives it.
  AtomList atoms;
  Add(atoms, 20, 0, 5e-7);
  Add(atoms, 1, 1, 1e-4);
  EXPECT_NE(plausible::SpeedsNearRms("nucleus", atoms, 0.0, 1), "");
  EXPECT_EQ(plausible::SpeedsNearRms("nucleus", atoms, 0.0, 1, {}, {}, 1.2e-4), "");
  // Faster than any push of its rules, it is too fast again.
  atoms.back()->vx = 1.3e-4;
  EXPECT_NE(plausible::SpeedsNearRms("nucleus", atoms, 0.0, 1, {}, {}, 1.2e-4), "");
  // In a hot box the factor over the rms still holds, far above the pushed speed.
  for (auto& a : atoms) a->vx *= 1000;
  atoms.back()->vx = 4e-3;
  EXPECT_EQ(plausible::SpeedsNearRms("nucleus", atoms, 0.0, 1, {}, {}, 1.2e-4), "");
}

TEST(Plausible, ASpeedOneKindsRulesGiveIsThatKindsOnly) {
  // A chain particle an enzyme's tie pulls among a cold box passes; a sugar as fast does not.
  const auto pulled = [](int kind) { return kind == 2 ? 3.2e-4 : 0.0; };
  AtomList atoms;
  Add(atoms, 20, 1, 1e-5);
  Add(atoms, 20, 2, 1e-5);
  Add(atoms, 1, 2, 3e-4);
  EXPECT_NE(plausible::SpeedsNearRms("particle", atoms, 0.0, 1), "");
  EXPECT_EQ(plausible::SpeedsNearRms("particle", atoms, 0.0, 1, {}, {}, 0.0, 1, pulled), "");
  atoms.back()->type = 1;
  const std::string broken =
      plausible::SpeedsNearRms("particle", atoms, 0.0, 1, {}, {}, 0.0, 1, pulled);
  EXPECT_NE(broken.find("particle 40"), std::string::npos) << broken;
  // Faster than the pull can drive it, a chain particle is too fast again.
  atoms.back()->type = 2;
  atoms.back()->vx = 4e-4;
  EXPECT_NE(plausible::SpeedsNearRms("particle", atoms, 0.0, 1, {}, {}, 0.0, 1, pulled), "");
}

TEST(Plausible, AFewMoleculesAreFewMoversHoweverManyAtomsTheyHave) {
  // Four molecules of five atoms, three of them almost still, the fourth swinging hard: their
  // twenty atoms are no rms worth the name, and its atoms are judged against the target at the
  // temperature set (rms 2.2e-4).
  AtomList atoms;
  Add(atoms, 15, 0, 1e-5);
  Add(atoms, 4, 0, 2e-4);
  Add(atoms, 1, 0, 1.5e-3);
  const double kappa = 1e-9 * static_cast<double>(atoms.size());
  EXPECT_NE(plausible::SpeedsNearRms("atom", atoms, kappa, 50), "");
  EXPECT_EQ(plausible::SpeedsNearRms("atom", atoms, kappa, 50, {}, {}, 0.0, 5), "");
  // Racing past ten times that target, it is too fast all the same.
  atoms.back()->vx = 3e-3;
  EXPECT_NE(plausible::SpeedsNearRms("atom", atoms, kappa, 50, {}, {}, 0.0, 5), "");
}

TEST(Plausible, MeasuringKeepsTheLargestOfEachQuantityInAViewersUnits) {
  AtomList atoms;
  Add(atoms, 20, 0, 1e-4);
  Add(atoms, 1, 0, 6e-4);
  atoms.back()->x = 0.99;  // 0.01 past the wall at 0.98
  plausible::StartMeasuring();
  EXPECT_EQ(plausible::SpeedsNearRms("particle", atoms, 0.0, 50), "");
  EXPECT_EQ(plausible::AllInsideBox("particle", atoms), "");
  atoms.back()->x = 0.985;
  EXPECT_EQ(plausible::AllInsideBox("particle", atoms), "");
  const auto measured = plausible::Measured();
  ASSERT_EQ(measured.count("particle (kind 0): speed in rms"), 1u);
  EXPECT_NEAR(measured.at("particle (kind 0): speed in rms"), 6.0, 1e-9);
  ASSERT_EQ(measured.count("particle (kind 0): speed"), 1u);
  EXPECT_NEAR(measured.at("particle (kind 0): speed"), 6e-4, 1e-15);
  ASSERT_EQ(measured.count("particle: beyond the wall"), 1u);
  EXPECT_NEAR(measured.at("particle: beyond the wall"), 0.01, 1e-12);
  // A fresh start forgets the last run's.
  plausible::StartMeasuring();
  EXPECT_TRUE(plausible::Measured().empty());
}

}  // namespace
