// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/atoms_and_nuclei/radioactive_decay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "atoms_and_nuclei/atomic_test_support.h"
#include "base/clock.h"
#include "sim_test_support.h"

namespace {

using atomictest::CAtomicHost;
using atomictest::CTextScene;

// kBar and kPicture name the panel and the count-picture control on it. The same pair keys
// DefinePicture, the host's paint tally and PictureTexts, so each test must define the picture
// with these ids.
constexpr int kBar = 108;
constexpr int kPicture = 1028;

// Builds the expected texts of the count picture, undecayed first and decayed second, through the
// program's own FormatCount. For example, Counts(50, 50) gives {"050", "050"}.
std::vector<std::string> Counts(int undecayed, int decayed) {
  return {CProg_Decay::FormatCount(undecayed).data(), CProg_Decay::FormatCount(decayed).data()};
}

// Reads how many times the test host has recorded a paint of the count picture, so a test can
// compare paints against decays.
int Paints(CAtomicHost& host) {
  return host.panels.paints[{kBar, kPicture}];
}

// The tests that drive the tick clock by hand put the real clock back afterwards.
class DecayClock : public ::testing::Test {
 protected:
  // The manual clock starts at 100000 ms and moves only by Advance. Elapsed times therefore come
  // out as exact multiples of the step. TearDown restores the real clock, so later tests are not
  // left on the manual one.
  void SetUp() override { CTickClock::SetManual(100000); }
  void TearDown() override { CTickClock::SetReal(); }
};

TEST(Decay, ResetBuildsTheBlockStoppedWithFullCounts) {
  SRand(12);
  CProg_Decay d;
  CAtomicHost host(d);
  host.panels.DefinePicture(kBar, kPicture, 190, 64);
  d.speed = 100;
  // Reset must stop the run even though speed was 100 just before.
  d.Reset();
  EXPECT_EQ(d.speed, 0);
  EXPECT_EQ(d.temperature, 50);
  ASSERT_EQ(d.AtomCount(), 100);
  for (int j = 0; j < 10; ++j) {
    for (int k = 0; k < 10; ++k) {
      const CAtom& a = d.Atom(10 * j + k);
      // Columns are 0.06 apart from 0.225, and odd rows shift right by 0.03. For example, atom 13
      // (j = 1, k = 3) sits at x = 0.225 + 0.06 + 0.03 = 0.315 and y = 0.275 + 0.15 = 0.425.
      EXPECT_NEAR(a.x, 0.225 + 0.06 * j + 0.03 * (k % 2), 1e-12);
      EXPECT_NEAR(a.y, 0.275 + 0.05 * k, 1e-12);
      EXPECT_EQ(a.ax, a.x);  // home
      EXPECT_EQ(a.ay, a.y);
      EXPECT_EQ(a.vx, 0.0);
    }
  }
  EXPECT_EQ(d.undecayedCount, 100);
  EXPECT_EQ(d.decayedCount, 0);
  // halfCount is half of the 100 starting atoms. The stop-at-half option and the half-life test
  // compare undecayedCount against it.
  EXPECT_EQ(d.halfCount, 50);
  EXPECT_EQ(d.elapsedMs, 0);
  EXPECT_EQ(d.lastTick, 0u);
  EXPECT_EQ(d.emitted.Count(), 0);
  // Reset paints the picture itself, so the texts are there without a RefreshCounters call. The
  // next line pins the three-digit zero-padded form.
  EXPECT_EQ(host.panels.PictureTexts(kBar, kPicture), Counts(100, 0));
  EXPECT_EQ(host.panels.PictureTexts(kBar, kPicture), (std::vector<std::string>{"100", "000"}));
  // An empty string from CheckInvariants is taken to mean every internal rule holds.
  EXPECT_EQ(d.CheckInvariants(), "");
}

TEST(Decay, CountsAlwaysAddUpAndThePictureShowsThem) {
  SRand(31);
  CProg_Decay d;
  CAtomicHost host(d);
  host.panels.DefinePicture(kBar, kPicture, 190, 64);
  d.Reset();
  d.SetSpeed(100);
  // The tally starts from whatever Reset painted, so only paints caused by steps are added below.
  int paints = Paints(host);
  for (int t = 0; t < 20000 && d.undecayedCount > 0; ++t) {
    const int before = d.decayedCount;
    d.Step();
    ASSERT_EQ(d.undecayedCount + d.decayedCount, 100);
    ASSERT_EQ(d.CheckInvariants(), "");
    // One repaint per decay, each with the counts after it.
    paints += d.decayedCount - before;
    // A tick with three decays must raise the tally by exactly three, so painting once per tick
    // would fail here.
    ASSERT_EQ(Paints(host), paints);
    ASSERT_EQ(host.panels.PictureTexts(kBar, kPicture), Counts(d.undecayedCount, d.decayedCount));
  }
  EXPECT_EQ(d.decayedCount, 100);
  EXPECT_EQ(host.panels.PictureTexts(kBar, kPicture), (std::vector<std::string>{"000", "100"}));
  // RefreshCounters paints the same counts again.
  d.RefreshCounters();
  EXPECT_EQ(Paints(host), paints + 1);
  EXPECT_EQ(host.panels.PictureTexts(kBar, kPicture), Counts(0, 100));
}

TEST(Decay, CountPictureShowsTheDiscsTheArrowAndTheCountsInItsBand) {
  SRand(1);
  CProg_Decay d;
  CAtomicHost host(d);
  host.panels.DefinePicture(kBar, kPicture, 190, 64);
  d.Reset();
  // The counts are set by hand, not by stepping, so both cells read "050" and the layout is
  // checked without random decays.
  d.undecayedCount = 50;
  d.decayedCount = 50;
  d.RefreshCounters();
  const CTextRecordingDC& pic = host.panels.Picture(kBar, kPicture);
  // There are exactly two text cells: the undecayed count at left 50 and the decayed count at left
  // 104, both 4 pixels from the top.
  ASSERT_EQ(pic.Cells().size(), 2u);
  EXPECT_EQ(pic.Cells()[0].text, "050");
  EXPECT_EQ(pic.Cells()[0].cell.left, 50);
  EXPECT_EQ(pic.Cells()[0].cell.top, 4);
  EXPECT_EQ(pic.Cells()[0].colour, 0xFFFFFFu);
  EXPECT_EQ(pic.Cells()[1].text, "050");
  EXPECT_EQ(pic.Cells()[1].cell.left, 104);
  EXPECT_EQ(pic.Cells()[1].cell.top, 4);
  // The colours are COLORREF values in 0x00BBGGRR order, so 0x0000FF is red and 0xFF0000 is blue.
  EXPECT_EQ(pic.GetPixel(68, 45), 0x0000FFu);   // red disc
  EXPECT_EQ(pic.GetPixel(122, 45), 0xFF0000u);  // blue disc
  EXPECT_EQ(pic.GetPixel(95, 45), 0xFFFFFFu);   // arrow
  EXPECT_EQ(pic.GetPixel(10, 10), 0x000000u);   // black ground
  EXPECT_EQ(pic.GetPixel(189, 63), 0x000000u);
  // Without a picture control nothing is painted, and nothing breaks.
  CProg_Decay bare;
  bare.Reset();
  // RefreshCounters on a program with no host must return without painting; the test passes by not
  // crashing.
  bare.RefreshCounters();
}

TEST(Decay, HalfTheAtomsDecayAfterAbout1386TicksAtNormalSpeed) {
  constexpr int kSeeds = 40;
  double sum = 0;
  for (int seed = 1; seed <= kSeeds; ++seed) {
    SRand(static_cast<std::uint32_t>(seed));
    CProg_Decay d;
    d.Reset();
    d.SetSpeed(25);
    int ticks = 0;
    // The loop ends in the tick where undecayedCount reaches halfCount. The 20000-tick cap keeps a
    // stalled run from hanging the test.
    while (d.undecayedCount > d.halfCount && ticks < 20000) {
      d.Step();
      ++ticks;
    }
    sum += ticks;
  }
  // ln 2 / 0.0005 = 1386; one run scatters by about 200 ticks, the mean of 40 by about 32.
  EXPECT_NEAR(sum / kSeeds, 1386, 130);
}

TEST(Decay, SpeedSetsTheDecayProbability) {
  struct Case {
    int speed;
    double p;
  };
  // The cases lie on a line through zero, 0.0001 per 5 speed units. EXPECT_EQ demands exactly
  // these doubles.
  const Case cases[] = {{0, 0.0}, {5, 0.0001}, {25, 0.0005}, {100, 0.0025}};
  for (const Case& c : cases) {
    CProg_Decay d;
    d.SetSpeed(c.speed);
    EXPECT_EQ(d.DecayProbability(), c.p) << c.speed;
  }
}

TEST_F(DecayClock, StopHaltsDecaysAndTimerButNotRadiationOrVibration) {
  SRand(77);
  CProg_Decay d;
  d.Reset();
  d.SetSpeed(100);
  // Steps run 40 ms apart until the first radiation particle exists, so elapsedMs is already above
  // zero.
  while (d.emitted.Count() == 0) {
    CTickClock::Advance(40);
    d.Step();
  }
  d.SetSpeed(0);
  const int decayed = d.decayedCount;
  const int elapsed = d.elapsedMs;
  ASSERT_GT(elapsed, 0);
  const double rayX = d.emitted[0].x;
  int recoiled = -1;
  // The highest-index decayed atom is taken; the test relies on its recoil not yet having been
  // damped out.
  for (int i = 0; i < 100; ++i) {
    if (d.decayed[static_cast<std::size_t>(i)]) recoiled = i;
  }
  ASSERT_GE(recoiled, 0);
  const double atomX = d.Atom(recoiled).x;

  CTickClock::Advance(40);
  d.Step();
  EXPECT_NE(d.emitted[0].x, rayX);       // radiation flies on
  EXPECT_NE(d.Atom(recoiled).x, atomX);  // the recoiling atom vibrates
  for (int t = 0; t < 300; ++t) {
    CTickClock::Advance(40);
    d.Step();
  }
  EXPECT_EQ(d.decayedCount, decayed);
  // Over 301 stopped ticks the clock moved 12040 ms, yet neither the decay count nor the timer
  // changed.
  EXPECT_EQ(d.elapsedMs, elapsed);

  // Starting again counts only the time since, not the stopped interval.
  d.SetSpeed(25);
  CTickClock::Advance(40);
  d.Step();
  // The timer grows by this tick's 40 ms only, not by the 12040 ms that passed while stopped.
  EXPECT_EQ(d.elapsedMs, elapsed + 40);
}

TEST_F(DecayClock, RadiationFliesOutAndTheAtomRecoils) {
  SRand(5);
  CProg_Decay d;
  d.Reset();
  d.SetSpeed(100);
  while (d.emitted.Count() == 0) d.Step();
  const CAtom& ray = d.emitted[0];
  EXPECT_NEAR(std::hypot(ray.vx, ray.vy), 0.005, 1e-12);
  // Its atom recoils with the opposite velocity.
  int atom = -1;
  for (int i = 0; i < 100; ++i) {
    // The emitting atom is found by its velocity being exactly the negated radiation velocity.
    if (d.decayed[static_cast<std::size_t>(i)] && d.Atom(i).vx == -ray.vx &&
        d.Atom(i).vy == -ray.vy) {
      atom = i;
    }
  }
  ASSERT_GE(atom, 0);
  // keyAtom selects the atom that GetParticleInfo describes; it is cleared again before the flight
  // checks.
  d.keyAtom = d.atoms[static_cast<std::size_t>(atom)].get();
  EXPECT_EQ(d.GetParticleInfo(), "STABLE ATOM\ndecay product");
  for (int i = 0; i < 100; ++i) {
    if (!d.decayed[static_cast<std::size_t>(i)]) {
      d.keyAtom = d.atoms[static_cast<std::size_t>(i)].get();
      EXPECT_EQ(d.GetParticleInfo(), "UNSTABLE ATOM\nradioactive isotope");
      break;
    }
  }
  d.keyAtom = nullptr;
  // At 0.005 per tick it is out of the box within 200 ticks, also at speed 0.
  d.SetSpeed(0);
  for (int t = 0; t < 200; ++t) d.Step();
  EXPECT_EQ(d.emitted.Count(), 0);
  // The spring damps the recoil away; the atom settles at home.
  for (int t = 0; t < 1000; ++t) d.Step();
  // After 1000 more ticks the recoil has died down to within 1e-5 of the home position in ax, ay.
  EXPECT_NEAR(d.Atom(atom).x, d.Atom(atom).ax, 1e-5);
  EXPECT_NEAR(d.Atom(atom).y, d.Atom(atom).ay, 1e-5);
}

TEST_F(DecayClock, StopAtHalfFreezesTheTimerUntilCleared) {
  SRand(19);
  CProg_Decay d;
  CAtomicHost host(d);
  d.Reset();
  // OnPanelCommand returns true for a command it handles; here it toggles stopAtHalf on.
  ASSERT_TRUE(d.OnPanelCommand(CProg_Decay::kStopAtHalfBox));
  EXPECT_TRUE(d.stopAtHalf);
  d.SetSpeed(100);
  d.Step();  // the first tick only starts the timer
  EXPECT_EQ(d.elapsedMs, 0);
  int ticks = 0;
  while (d.undecayedCount > d.halfCount) {
    CTickClock::Advance(40);
    d.Step();
    ++ticks;
    ASSERT_LT(ticks, 5000);
  }
  // The tick in which the fiftieth atom decayed still counted.
  EXPECT_EQ(d.elapsedMs, 40 * ticks);
  const int frozen = d.elapsedMs;
  for (int t = 0; t < 50; ++t) {
    CTickClock::Advance(40);
    d.Step();
  }
  EXPECT_EQ(d.elapsedMs, frozen);  // decays go on, the timer stands
  EXPECT_LT(d.undecayedCount, d.halfCount);

  // Clearing the option adds the whole frozen interval at once.
  ASSERT_TRUE(d.OnPanelCommand(CProg_Decay::kStopAtHalfBox));
  CTickClock::Advance(40);
  d.Step();
  // The 50 frozen ticks plus this one are added together: 51 × 40 = 2040 ms.
  EXPECT_EQ(d.elapsedMs, frozen + 51 * 40);
}

TEST_F(DecayClock, OneSoundPerBurstChosenByItsSize) {
  struct Case {
    int pending;
    const char* sound;
  };
  // Bursts of 1 to 5 pick wave_zap to wave_zap5, and larger bursts stay at wave_zap5, as the case
  // for 9 shows.
  const Case cases[] = {{1, "wave_zap"},  {2, "wave_zap2"}, {3, "wave_zap3"},
                        {4, "wave_zap4"}, {5, "wave_zap5"}, {9, "wave_zap5"}};
  for (const Case& c : cases) {
    CProg_Decay d;
    CAtomicHost host(d);
    d.Reset();  // stopped: no decays of its own
    // The burst size is set directly; the stopped program adds no decays of its own.
    d.pendingSounds = c.pending;
    CTickClock::Advance(120);  // not more than 120 ms yet: the burst goes on
    d.Step();
    EXPECT_TRUE(host.sound.played.empty());
    EXPECT_EQ(d.pendingSounds, c.pending);
    // At 121 ms the waiting burst plays once and its count is cleared.
    CTickClock::Advance(1);
    d.Step();
    EXPECT_EQ(host.sound.played, std::vector<std::string>{c.sound}) << c.pending;
    EXPECT_EQ(d.pendingSounds, 0);
    // lastSoundTick records the play time, so the third Step at the same tick plays nothing more.
    EXPECT_EQ(d.lastSoundTick, GetTickCount());
    d.Step();
    EXPECT_EQ(host.sound.played.size(), 1u);
  }
}

TEST_F(DecayClock, DecaysInOneTickGiveOneSound) {
  SRand(8);
  CProg_Decay d;
  CAtomicHost host(d);
  d.Reset();
  d.SetSpeed(100);
  // With 500 ms between steps, each tick's decays are heard in that same step, as the checks below
  // require.
  CTickClock::Advance(500);
  // Find a tick with two or more decays: its sound names the burst.
  for (int t = 0; t < 5000; ++t) {
    const int before = d.decayedCount;
    host.sound.played.clear();
    d.Step();
    CTickClock::Advance(500);
    const int burst = d.decayedCount - before;
    if (burst == 0) {
      EXPECT_TRUE(host.sound.played.empty());
      continue;
    }
    ASSERT_EQ(host.sound.played.size(), 1u);
    // The expected name goes through BurstSound and EffectName, so the test follows the program's
    // own table.
    EXPECT_EQ(host.sound.played[0], CProgram::EffectName(CProg_Decay::BurstSound(burst)));
    // Single-decay ticks are still checked on the way; the test ends at the first burst of two or
    // more.
    if (burst >= 2) return;
  }
  FAIL() << "no tick with two decays";
}

TEST(Decay, TimerTextAndPlace) {
  struct Case {
    int ms;
    const char* text;
  };
  const Case cases[] = {{0, "0.00"},    {9, "0.00"},      {90, "0.09"},
                        {1234, "1.23"}, {61005, "61.00"}, {123999, "123.99"}};
  for (const Case& c : cases) EXPECT_EQ(CProg_Decay::FormatTimer(c.ms), c.text);

  CProg_Decay d;
  d.Reset();
  d.elapsedMs = 61005;
  const int w = 500;
  CTextScene scene(w);
  scene.Render(d, true, false);
  ASSERT_EQ(scene.dc.Cells().size(), 1u);
  EXPECT_EQ(scene.dc.Cells()[0].text, "61.00");
  // The text's left edge is 8 pixels plus 11 per character from the right edge: 500 − 5 × 11 − 8 =
  // 437 for "61.00".
  EXPECT_EQ(scene.dc.Cells()[0].cell.left, w - 11 * 5 - 8);
  EXPECT_EQ(scene.dc.Cells()[0].cell.top, 6);
  EXPECT_EQ(scene.dc.Cells()[0].colour, 0xFFFFFFu);
  EXPECT_EQ(d.timerText, "61.00");
  // With the third argument true the scene is drawn in reverse contrast, and the timer text turns
  // black.
  scene.Render(d, true, true);
  EXPECT_EQ(scene.dc.Cells()[0].colour, 0x000000u);

  // Hidden, the timer keeps its time.
  ASSERT_TRUE(d.OnPanelCommand(CProg_Decay::kShowTimerBox));
  scene.Render(d, true, false);
  EXPECT_TRUE(scene.dc.Cells().empty());
  EXPECT_EQ(d.elapsedMs, 61005);
}

TEST(Decay, FlatAtomsAreRedOrBlueAndRadiationBlinks) {
  SRand(2);
  CProg_Decay d;
  d.Reset();
  d.decayed[0] = 1;  // as a decay would leave it
  --d.undecayedCount;
  ++d.decayedCount;
  d.ShowDecayCounts();
  // At w = 700, the particle placed at (0.1, 0.1) lands on pixel (70, 70).
  CAtom& ray = d.emitted.Add(0);
  ray.x = 0.1;
  ray.y = 0.1;
  const int w = 700;
  CTextScene scene(w);
  scene.Render(d, false, false);
  const auto at = [&](int i) { return scene.At(int(w * d.Atom(i).x), int(w * d.Atom(i).y)); };
  // The decayed atom 0 draws blue and the undecayed atom 1 draws red.
  EXPECT_EQ(at(0), 0xFF0000u);
  EXPECT_EQ(at(1), 0x0000FFu);
  const COLORREF first = scene.At(70, 70);
  scene.Render(d, false, false);
  // Two flat renders in a row draw the radiation green and then yellow, so its colour changes
  // every frame.
  EXPECT_EQ(first, 0x00FF00u);
  EXPECT_EQ(scene.At(70, 70), 0x00FFFFu);
  // 3D images at the stated radii.
  scene.Render(d, true, false);
  // The radii are 700 / 35 = 20 and 700 / 80 = 8 pixels.
  EXPECT_EQ(d.stableAtomImage.radius, w / 35);
  EXPECT_EQ(d.radiationImageA.radius, w / 80);
  EXPECT_EQ(d.CheckInvariants(), "");
}

TEST(Decay, CheckBoxesToggleAndSync) {
  CProg_Decay d;
  CAtomicHost host(d);
  d.Reset();
  d.SyncControls();
  // After Reset, box 1032 is checked and 1027 is not. Each command then flips its box, and
  // SyncControls writes the flags back to the panel.
  EXPECT_TRUE(host.panels.GetCheck(kBar, 1032));
  EXPECT_FALSE(host.panels.GetCheck(kBar, 1027));
  EXPECT_TRUE(d.OnPanelCommand(1032));
  EXPECT_TRUE(d.OnPanelCommand(1027));
  d.SyncControls();
  EXPECT_FALSE(host.panels.GetCheck(kBar, 1032));
  EXPECT_TRUE(host.panels.GetCheck(kBar, 1027));
  // Ids that are not check boxes of this program, such as the picture id 1028, are not handled and
  // return false.
  EXPECT_FALSE(d.OnPanelCommand(1028));
  EXPECT_FALSE(d.OnPanelCommand(1112));
}

}  // namespace
