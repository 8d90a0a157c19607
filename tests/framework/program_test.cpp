// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "framework/program.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/prog_about.h"

namespace {

// A program with particles at fixed places.
class PickTest : public ::testing::Test {
 protected:
  // Places a new particle of type 0 at an exact spot by overwriting the position AddAtom gives;
  // the returned pointer is what keyAtom and labelled are compared against.
  CAtom* Add(double x, double y) {
    CAtom* a = program.AddAtom(0);
    a->x = x;
    a->y = y;
    return a;
  }
  // Each TEST_F builds a fresh fixture, so every test starts from a new CProgram with no particles
  // and the initial pick mode.
  CProgram program;
};

TEST_F(PickTest, NothingHappensWithoutAPickMode) {
  CAtom* a = Add(0.5, 0.5);
  // A new program ignores picks, so even a direct hit leaves the key and the labels untouched
  // until a toggle switches key picking on.
  program.Pick(0.5, 0.5);
  EXPECT_EQ(program.keyAtom, nullptr);
  EXPECT_TRUE(program.labelled.empty());
  program.ToggleKeyMode();
  program.Pick(0.5, 0.5);
  EXPECT_EQ(program.keyAtom, a);
}

TEST_F(PickTest, OnlyParticlesStrictlyCloserThanATenthArePicked) {
  program.pickMode = PickKey;
  CAtom* a = Add(0.0, 0.5);
  program.Pick(0.1, 0.5);  // exactly 0.1 away
  EXPECT_EQ(program.keyAtom, nullptr);
  // At 0.0999 the distance is just under 0.1, so the particle is taken; the bound is strict.
  program.Pick(0.0999, 0.5);
  EXPECT_EQ(program.keyAtom, a);
  program.Pick(0.9, 0.9);  // empty space clears the key
  EXPECT_EQ(program.keyAtom, nullptr);
}

TEST_F(PickTest, NearestWinsAndATieKeepsTheEarlier) {
  program.pickMode = PickKey;
  CAtom* left = Add(0.4375, 0.5);
  CAtom* right = Add(0.5625, 0.5);
  CAtom* near = Add(0.5, 0.53125);
  // left and right both lie 0.0625 from (0.5, 0.5) and near lies 0.03125 from it, so near is
  // picked; all three are exact binary fractions, so the distances compare exactly.
  program.Pick(0.5, 0.5);
  EXPECT_EQ(program.keyAtom, near);
  // Index 2 is near, the third particle added; removing it leaves left and right tied at 0.0625,
  // and the earlier-added left wins the tie.
  program.RemoveAtom(2);
  program.Pick(0.5, 0.5);
  EXPECT_EQ(program.keyAtom, left);
  (void)right;
}

TEST_F(PickTest, LabelsToggleRenumberAndStopAtEight) {
  program.ToggleLabelMode();
  std::vector<CAtom*> a;
  // Particles sit 0.09 apart from x = 0.05 to 0.86 on one row; each pick lands exactly on one of
  // them, so the nearest rule chooses it even though its neighbours are inside the 0.1 radius.
  for (int i = 0; i < 10; ++i) a.push_back(Add(0.05 + 0.09 * i, 0.5));
  for (int i = 0; i < 3; ++i) program.Pick(a[i]->x, 0.5);
  program.Pick(a[1]->x, 0.5);  // a labelled particle again: its label goes, later ones move down
  EXPECT_EQ(program.labelled, (std::vector<CAtom*>{a[0], a[2]}));
  // After a[0] and a[2] these add a[3] to a[8], reaching eight labels; a[9] is then refused
  // because the list is full.
  for (int i = 3; i < 10; ++i) program.Pick(a[i]->x, 0.5);
  ASSERT_EQ(program.labelled.size(), 8u);  // the ninth is refused
  EXPECT_EQ(program.labelled.back(), a[8]);
  program.Pick(0.5, 0.9);  // empty space changes nothing
  EXPECT_EQ(program.labelled.size(), 8u);
  // Picking a labelled particle removes its label and frees one place, so a[9] goes to the back
  // and a[2] becomes the front.
  program.Pick(a[0]->x, 0.5);
  program.Pick(a[9]->x, 0.5);  // room again
  EXPECT_EQ(program.labelled.back(), a[9]);
  EXPECT_EQ(program.labelled.front(), a[2]);
}

TEST_F(PickTest, RemovalKeepsKeyAndLabelsValid) {
  std::vector<CAtom*> a;
  for (int i = 0; i < 4; ++i) a.push_back(Add(0.1 + 0.2 * i, 0.5));
  program.labelled = {a[3], a[1], a[2]};
  program.keyAtom = a[1];

  // Removing index 1 removes a[1]: being the key, it leaves the key null, and its entry is dropped
  // from labelled while the others keep their order.
  program.RemoveAtom(1);
  EXPECT_EQ(program.keyAtom, nullptr);
  EXPECT_EQ(program.labelled, (std::vector<CAtom*>{a[3], a[2]}));
  ASSERT_EQ(program.AtomCount(), 3);
  // Comparing addresses shows the surviving particle objects stay where they were; only their
  // indices shift down by one.
  EXPECT_EQ(&program.Atom(1), a[2]);  // later particles moved down

  program.keyAtom = a[0];
  // After the first removal index 2 holds a[3]; removing a particle that is not the key leaves the
  // key as it was.
  program.RemoveAtom(2);
  EXPECT_EQ(program.keyAtom, a[0]);
  EXPECT_EQ(program.labelled, (std::vector<CAtom*>{a[2]}));

  program.pickMode = PickLabel;
  // ClearAtoms drops every particle together with the key and the labels, yet keeps the pick mode.
  program.ClearAtoms();
  EXPECT_EQ(program.keyAtom, nullptr);
  EXPECT_TRUE(program.labelled.empty());
  EXPECT_EQ(program.AtomCount(), 0);
  EXPECT_EQ(program.pickMode, PickLabel);
}

TEST_F(PickTest, IndicesOutsideTheParticlesThrow) {
  Add(0.5, 0.5);
  // Valid indices run from 0 to AtomCount() - 1; RemoveAtom and both forms of Atom throw
  // std::out_of_range outside that range, and a failed removal changes no count.
  EXPECT_THROW(program.RemoveAtom(-1), std::out_of_range);
  EXPECT_THROW(program.RemoveAtom(1), std::out_of_range);
  EXPECT_THROW(program.Atom(1), std::out_of_range);
  EXPECT_THROW(std::as_const(program).Atom(-1), std::out_of_range);
  EXPECT_EQ(program.AtomCount(), 1);
  program.RemoveAtom(0);
  EXPECT_THROW(program.RemoveAtom(0), std::out_of_range);
}

TEST(PickModes, TogglesSwitchBetweenTheirModeAndNone) {
  struct Case {
    int before;
    bool label;  // else key
    int after;
  };
  // Each toggle turns its own mode off when it is on, and otherwise switches to it, replacing the
  // other mode.
  for (Case c : {Case{PickNone, true, PickLabel}, Case{PickLabel, true, PickNone},
                 Case{PickKey, true, PickLabel}, Case{PickNone, false, PickKey},
                 Case{PickKey, false, PickNone}, Case{PickLabel, false, PickKey}}) {
    CProgram p;
    p.pickMode = c.before;
    c.label ? p.ToggleLabelMode() : p.ToggleKeyMode();
    EXPECT_EQ(p.pickMode, c.after);
  }
}

TEST(NewAtom, StartsAtTheOriginWithASmallRandomVelocity) {
  // Seeding with SRand makes the 200 random velocities the same on every run.
  SRand(42);
  CProgram p;
  for (int i = 0; i < 200; ++i) {
    CAtom* a = p.AddAtom(5);
    EXPECT_EQ(a->type, 5);
    EXPECT_EQ(a->x, 0.0);
    EXPECT_EQ(a->y, 0.0);
    EXPECT_LE(std::abs(a->vx), 0.00005);
    EXPECT_LE(std::abs(a->vy), 0.00005);
  }
}

TEST(ScenePixel, TruncatesTowardsZeroAndStaysDefinedFarAway) {
  struct Case {
    double unit;
    int size, pixel;
  };
  // The pixel is unit * size truncated towards zero: 0.9999 * 600 = 599.94 gives 599, -0.001 * 600
  // = -0.6 gives 0, -0.01 * 600 gives -6; far values clamp to plus or minus 1000000, and NaN gives
  // -1000000.
  for (Case c : {Case{0.5, 600, 300}, Case{0.9999, 600, 599}, Case{-0.001, 600, 0},
                 Case{-0.01, 600, -6}, Case{1.5, 600, 900}, Case{1e300, 600, 1000000},
                 Case{-1e300, 600, -1000000}, Case{std::nan(""), 600, -1000000}}) {
    EXPECT_EQ(ScenePixel(c.unit, c.size), c.pixel) << c.unit;
  }
}

// Records each requested recording name instead of playing it, so a test can compare what was
// asked for.
class CSoundLog : public ISound {
 public:
  void Play(const std::string& name) override { played.push_back(name); }
  std::vector<std::string> played;
};

TEST(PlayEffect, PlaysTheNamedRecordingWhenSoundIsOn) {
  const char* const names[] = {"wave_pop",    "wave_elec",     "wave_zap",
                               "wave_zip_up", "wave_zip_down", "wave_zap2",
                               "wave_zap3",   "wave_zap4",     "wave_zap5"};
  CSoundLog sound;
  CProgramHost host;
  host.sound = &sound;
  CProgram p;
  p.SetHost(&host);
  // Numbers 0 to 8 map in order to the nine names; -1 and 9 play nothing.
  for (int n = -1; n <= 9; ++n) p.PlayEffect(n);
  EXPECT_EQ(sound.played, std::vector<std::string>(std::begin(names), std::end(names)));

  sound.played.clear();
  p.soundOn = false;
  for (int n = 0; n <= 8; ++n) p.PlayEffect(n);
  EXPECT_TRUE(sound.played.empty());

  // Without a host there is nothing to play on, and nothing fails.
  p.soundOn = true;
  p.SetHost(nullptr);
  p.PlayEffect(0);
  EXPECT_TRUE(sound.played.empty());
  // Host() still answers after SetHost(nullptr), giving a host whose sound is null.
  EXPECT_EQ(p.Host().sound, nullptr);
}

TEST(ProgAbout, HasNoParticles) {
  CProg_About about;
  // Even after Reset and Step this program holds no particles, and GetParticleInfo returns its
  // fallback text.
  about.Reset();
  about.Step();
  EXPECT_EQ(about.AtomCount(), 0);
  EXPECT_EQ(about.GetParticleInfo(), "unknown particle\nno info available");
}

}  // namespace
