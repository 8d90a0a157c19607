// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The view's logic through the headless host: the square, clicks, the timers, the
// temperature commands and the thermometer.
#include <gtest/gtest.h>

#include "app/thermometer_picture.h"
#include "session_fixture.h"

namespace {

using ViewTest = SessionTest;

// Each case's expected square follows one rule: a side of min(cx, cy) minus 16, halved with
// integer division and doubled so that it is even, centred on (cx/2, cy/2). For 801 x 601 that is
// 601 - 16 = 585, half 292, side 584, centre (400, 300), which gives 108..692 and 8..592. For 10 x
// 40 the half is -3, so left = 5 + 3 = 8 and right = 5 - 3 = 2, an inverted rectangle.
TEST_F(ViewTest, SquareIsCentredEvenAndLeavesEightPixels) {
  const struct {
    int cx, cy;
    RECT square;
  } cases[] = {
      {1000, 700, {158, 8, 842, 692}}, {801, 601, {108, 8, 692, 592}},  // half 292, side 584
      {1024, 768, {136, 8, 888, 760}}, {600, 900, {8, 158, 592, 742}}, {16, 16, {8, 8, 8, 8}},
      {10, 40, {8, 23, 2, 17}},  // the side goes negative below 16 pixels
      {0, 0, {8, 8, -8, -8}},
  };
  StartOn(kA);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.cx) + " x " + std::to_string(c.cy));
    s.Resize(c.cx, c.cy);
    EXPECT_EQ(View().square, c.square);
    // The offscreen bitmap follows the square's width, clamped at zero. For 10 x 40 the width is 2
    // - 8 = -6, so the bitmap is expected to be 0 x 0.
    const int side = std::max(c.square.Width(), 0);
    EXPECT_EQ(View().offscreen.Width(), side);
    EXPECT_EQ(View().offscreen.Height(), side);
    // Ticks, clicks and a repaint must not fail at any size.
    s.Tick(2);
    // Clicks at the window's centre, which lands inside the square whenever the square is not
    // empty.
    s.Click(c.cx / 2, c.cy / 2);
    s.App().OnPaint();
    s.Wait(60);
  }
}

// At 12 x 12 the side is 12 - 16 = -4, so ticks must present nothing. The count only moves once a
// resize gives a real square.
TEST_F(ViewTest, NothingIsDrawnWhileTheSquareIsEmpty) {
  StartOn(kA);
  s.Resize(12, 12);
  // Takes the baseline after the resize, so any present caused by start-up or by the resize itself
  // does not count.
  const int presents = s.frame.Presents();
  s.Tick(3);
  EXPECT_EQ(s.frame.Presents(), presents);
  s.Resize(300, 300);
  s.Tick();
  EXPECT_EQ(s.frame.Presents(), presents + 1);
}

TEST_F(ViewTest, ClickPicksInUnitCoordinatesAndTheEdgeLinesAreOutside) {
  StartOn(kA);
  // Both commands run before the positions are written. keyAtom is the field that the clicks below
  // set or clear.
  s.Command(ID_SPEED_STOP);
  s.Command(ID_PARTICLE_KEY);
  CProgram& p = Current();
  ASSERT_GE(p.AtomCount(), 2);
  // Every particle far away but two: one near the right edge, one at (0.5, 0.25).
  for (int i = 0; i < p.AtomCount(); ++i) p.Atom(i).x = p.Atom(i).y = 5.0;
  // Atom 0 sits just inside the right edge and atom 1 at half the width across and a quarter down.
  // Clicks are then placed in pixels derived from the square, so each one has a single nearest
  // atom.
  p.Atom(0).x = 0.999;
  p.Atom(0).y = 0.5;
  p.Atom(1).x = 0.5;
  p.Atom(1).y = 0.25;
  // The pixel square that unit coordinates 0..1 map onto. It is read after the commands, so it
  // matches the current client size.
  const RECT sq = View().square;
  const int w = sq.Width();

  s.Click(sq.left + w / 2, sq.top + w / 4);
  EXPECT_EQ(p.keyAtom, &p.Atom(1));
  s.Click(sq.right, sq.top + w / 2);  // the right edge line: outside
  EXPECT_EQ(p.keyAtom, &p.Atom(1));
  // The last column inside the square lies nearest to atom 0 at x 0.999, so the key moves there.
  s.Click(sq.right - 1, sq.top + w / 2);
  EXPECT_EQ(p.keyAtom, &p.Atom(0));
  s.Click(sq.left + w / 2, sq.bottom);  // the bottom edge line: outside
  EXPECT_EQ(p.keyAtom, &p.Atom(0));
  s.Click(sq.left - 1, sq.top + w / 2);  // left of the square
  EXPECT_EQ(p.keyAtom, &p.Atom(0));
  s.Click(sq.left, sq.top);  // the top-left corner is inside: empty space clears the key
  EXPECT_EQ(p.keyAtom, nullptr);
}

TEST_F(ViewTest, PauseRestartsTheAnimationAfterFiftyMilliseconds) {
  StartOn(kA);
  // Lets start-up's timers run first, so the animation timer is already running at its normal
  // period.
  s.Wait(100);
  ASSERT_TRUE(s.timers.IsRunning(ID_TIMER_ANIMATION));
  EXPECT_EQ(s.timers.Period(ID_TIMER_ANIMATION), CKineboxView::kAnimationPeriodMs);
  // A speed command pauses the animation: the animation timer stops and a one-shot resume timer of
  // 50 ms starts.
  s.Command(ID_SPEED_NORMAL);
  EXPECT_FALSE(s.timers.IsRunning(ID_TIMER_ANIMATION));
  EXPECT_EQ(s.timers.Period(ID_TIMER_RESUME), 50);
  // Waits 49 ms and then 1 ms more, to pin the restart to exactly the 50th millisecond.
  s.Wait(49);
  EXPECT_FALSE(s.timers.IsRunning(ID_TIMER_ANIMATION));
  s.Wait(1);
  EXPECT_TRUE(s.timers.IsRunning(ID_TIMER_ANIMATION));
  EXPECT_FALSE(s.timers.IsRunning(ID_TIMER_RESUME));
  // Running again: a second's wait gives about sixty ticks.
  const int presents = s.frame.Presents();
  s.Wait(1000);
  // Integer division gives the number of whole animation periods in 1000 ms, and each period is
  // expected to present one frame.
  EXPECT_EQ(s.frame.Presents() - presents, 1000 / CKineboxView::kAnimationPeriodMs);
}

// Step Down and Step Up move the temperature by 5, clamped to 1..120. For example 3 - 5 = -2
// becomes 1, 6 - 5 = 1 stays 1, 7 gives 2, and 118 + 5 = 123 becomes 120.
TEST_F(ViewTest, StepCommandsClampToOneAndOneHundredTwenty) {
  StartOn(kA);
  const struct {
    int from, command, to;
  } cases[] = {
      {3, ID_TEMP_STEP_DOWN, 1}, {1, ID_TEMP_STEP_DOWN, 1},   {6, ID_TEMP_STEP_DOWN, 1},
      {7, ID_TEMP_STEP_DOWN, 2}, {118, ID_TEMP_STEP_UP, 120}, {120, ID_TEMP_STEP_UP, 120},
      {50, ID_TEMP_STEP_UP, 55}, {50, ID_TEMP_STEP_DOWN, 45},
  };
  for (const auto& c : cases) {
    Current().temperature = c.from;
    s.Command(c.command);
    EXPECT_EQ(Current().temperature, c.to) << c.from;
  }
  // Step commands alone never start a ramp.
  EXPECT_EQ(View().rampMode, CKineboxView::kRampNone);
}

TEST_F(ViewTest, RampCommandsSwitchAndStop) {
  StartOn(kA);
  const int cool = ID_TEMP_COOL_SLOWLY;
  const int heat = ID_TEMP_HEAT_SLOWLY;
  // Given twice, a ramp switches off.
  s.Command(cool);
  EXPECT_EQ(View().rampMode, CKineboxView::kRampCooling);
  EXPECT_TRUE(State(cool).checked);
  // A ramp runs on a timer of its own with a 1000 ms period, separate from the animation and
  // resume timers.
  EXPECT_EQ(s.timers.Period(ID_TIMER_COOL), 1000);
  EXPECT_TRUE(s.timers.IsRunning(ID_TIMER_RESUME)) << "ramp commands pause";
  s.Command(cool);
  EXPECT_EQ(View().rampMode, CKineboxView::kRampNone);
  EXPECT_FALSE(State(cool).checked);
  EXPECT_FALSE(s.timers.IsRunning(ID_TIMER_COOL));
  // Heating while cooling switches to heating.
  s.Command(cool);
  s.Command(heat);
  EXPECT_EQ(View().rampMode, CKineboxView::kRampHeating);
  EXPECT_TRUE(State(heat).checked);
  EXPECT_FALSE(State(cool).checked);
  EXPECT_FALSE(s.timers.IsRunning(ID_TIMER_COOL));
  EXPECT_TRUE(s.timers.IsRunning(ID_TIMER_HEAT));
  // Step Up during a ramp stops it, pauses and applies +5.
  s.Wait(100);
  Current().temperature = 50;
  s.Command(ID_TEMP_STEP_UP);
  EXPECT_EQ(View().rampMode, CKineboxView::kRampNone);
  EXPECT_FALSE(s.timers.IsRunning(ID_TIMER_HEAT));
  EXPECT_TRUE(s.timers.IsRunning(ID_TIMER_RESUME));
  EXPECT_EQ(Current().temperature, 55);
}

// Cooling from 4 reaches 3 after one second and 1 after two more. Reaching the lower limit stops
// the ramp and its timer, so five further seconds change nothing.
TEST_F(ViewTest, RampsRunOneUnitASecondAndEndAtTheLimits) {
  StartOn(kA);
  Current().temperature = 4;
  s.Command(ID_TEMP_COOL_SLOWLY);
  s.Wait(1000);
  EXPECT_EQ(Current().temperature, 3);
  s.Wait(2000);
  EXPECT_EQ(Current().temperature, 1);
  EXPECT_EQ(View().rampMode, CKineboxView::kRampNone);
  EXPECT_FALSE(s.timers.IsRunning(ID_TIMER_COOL));
  s.Wait(5000);
  EXPECT_EQ(Current().temperature, 1);

  Current().temperature = 118;
  s.Command(ID_TEMP_HEAT_SLOWLY);
  // Fires the heat timer twice directly: 118 becomes 119 and then 120, and reaching the upper
  // limit ends the ramp.
  s.FireTimer(ID_TIMER_HEAT, 2);
  EXPECT_EQ(Current().temperature, 120);
  EXPECT_EQ(View().rampMode, CKineboxView::kRampNone);
  EXPECT_FALSE(s.timers.IsRunning(ID_TIMER_HEAT));
}

TEST_F(ViewTest, ARampGoesOnWithTheNextProgram) {
  StartOn(kA);
  s.Command(ID_TEMP_HEAT_SLOWLY);
  Choose(kB);
  // Reads the temperature after switching programs, because the ramp acts on the program now
  // current.
  const int t = Current().temperature;
  s.Wait(1000);
  EXPECT_EQ(Current().temperature, std::min(t + 1, 120));
  // If one more step reaches 120 the ramp has ended; otherwise it is still heating.
  EXPECT_EQ(View().rampMode, t + 1 >= 120 ? CKineboxView::kRampNone : CKineboxView::kRampHeating);
}

// The thermometer's column: grey from row 40 for the part above the temperature, red below.
TEST_F(ViewTest, ThermometerGreysTheColumnAboveTheTemperature) {
  StartOn(kA);
  const CBitmap* picture = s.panels.PictureBitmap(IDD_THERMOMETER, IDC_THERMOMETER);
  ASSERT_NE(picture, nullptr);
  ASSERT_EQ(picture->Width(), kThermometerWidth);
  ASSERT_EQ(picture->Height(), kThermometerHeight);
  const struct {
    int temperature;
    // Integer arithmetic in this order: for 119 it is 40 + 1 * 400 / 120 = 40 + 3 = 43; for 1 it
    // is 40 + 47600 / 120 = 40 + 396 = 436. For 120 the formula gives 40, which is raised to 41.
    int firstRed;  // 40 + (120 - T) * 400 / 120, and never above row 41
  } cases[] = {{120, 41}, {119, 43}, {60, 240}, {1, 436}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.temperature);
    Current().temperature = c.temperature;
    View().DrawThermometer();
    // Checks the row just above the first red one at x = 29, 30 and 34. Column 29 is expected to
    // differ from 30 and 34 in grey, while the first red row is red at both 29 and 30.
    EXPECT_EQ(picture->At(30, c.firstRed - 1), 0xC0C0C0u);
    EXPECT_EQ(picture->At(29, c.firstRed - 1), 0x808080u);
    EXPECT_EQ(picture->At(34, c.firstRed - 1), 0xC0C0C0u);
    EXPECT_EQ(picture->At(30, c.firstRed), 0x0000FFu);
    EXPECT_EQ(picture->At(29, c.firstRed), 0x0000FFu);
    EXPECT_EQ(picture->At(30, 440), 0x0000FFu) << "the lowest tick is always red";
  }
}

// OnPaint only marks the thermometer as pending. The picture control is painted once on the next
// timer message, which clears the flag.
TEST_F(ViewTest, RepaintDrawsTheThermometerOnTheNextTimerMessage) {
  StartOn(kA);
  // Lets the start-up timer messages run before the paint count is taken, so only the OnPaint
  // below can account for a new paint.
  s.Wait(100);
  const CHeadlessPanels::CControl* control = s.panels.Find(IDD_THERMOMETER, IDC_THERMOMETER);
  ASSERT_NE(control, nullptr);
  const int paints = control->paints;
  s.App().OnPaint();
  EXPECT_TRUE(View().repaintPending);
  EXPECT_EQ(control->paints, paints);
  s.FireTimer(ID_TIMER_RESUME);
  EXPECT_FALSE(View().repaintPending);
  EXPECT_EQ(control->paints, paints + 1);
}

}  // namespace
