// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The counts over time: the recorder's rows and CSV, the graph's picture, the graph panel's
// buttons, and the keys that give the lesson's commands.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "app/resource_tables.h"
#include "app/series_graph.h"
#include "app/series_recorder.h"
#include "gfx/raster_dc.h"
#include "session_fixture.h"

namespace {

// A program whose counts the test sets by hand.
class CCountingProgram : public CProgram {
 public:
  // The id is what the recorder compares to tell programs apart: a second one made with 901 counts
  // as another program, and its first tick starts the record again.
  explicit CCountingProgram(int id = 900) { SetIdentity(id, "Counting, \"quoted\""); }
  // The curve colours are the ones the graph tests look for, blue for reactant and green for
  // product, and the comma in "product, made" makes the CSV header quote that name. Setting
  // `third` adds a series, so the list of series changes and the recorder starts its record again.
  void CollectSeries(CSeriesSink& sink) const override {
    sink.Add("reactant", 0x0000FF, reactant);
    sink.Add("product, made", 0x00FF00, product);
    if (third) sink.Add("third", 0xFF0000, 0.0);
  }
  // The tests change these counts by hand between ticks, and each tick's row holds whatever they
  // are at that moment.
  double reactant = 10.0;
  double product = 0.0;
  bool third = false;
};

// Time per tick here is speed over 25: 25 gives 1, 100 gives 4, 5 gives 0.2 and 0 gives nothing.
TEST(SeriesRecorderTest, TimeIsCountedInNormalTicksAndRowsFollowTheSpacing) {
  CCountingProgram p;
  // The temperature becomes the CSV's second column, after time.
  p.temperature = 30;
  // The argument is the number of moving ticks between rows.
  CSeriesRecorder r(2);
  r.Restart(&p);
  ASSERT_EQ(r.Rows(), 1u) << "the first row is taken at the start";
  const int speeds[] = {25, 100, 5, 0, 0, 25, 25};
  for (int speed : speeds) {
    // Product rises on stopped ticks too, so the row at 6.2 holds 6, not the 5 moving ticks.
    p.product += 1.0;
    r.Tick(p, speed);
  }
  // Time: 1 + 4 + 0.2 + 0 + 0 + 1 + 1. Stopped ticks neither move it nor count towards the
  // spacing: rows after the second and fourth ticks that move.
  EXPECT_DOUBLE_EQ(r.Now(), 7.2);
  // The rows are the start, the second moving tick at time 5 with product 2, and the fourth at 6.2
  // with product 6. The seventh tick reaches 7.2 but is only the fifth moving tick, so it adds no
  // row.
  ASSERT_EQ(r.Rows(), 3u);
  EXPECT_DOUBLE_EQ(r.Time(1), 5.0);
  EXPECT_DOUBLE_EQ(r.Time(2), 6.2);
  EXPECT_DOUBLE_EQ(r.Value(2, 1), 6.0);
  EXPECT_DOUBLE_EQ(r.Temperature(2), 30.0);
  // Values are written through the short form, so 6.2 stays "6.2", and only the name with a comma
  // is quoted.
  EXPECT_EQ(r.Csv(),
            "time,temperature,reactant,\"product, made\"\n"
            "0,30,10,0\n"
            "5,30,10,2\n"
            "6.2,30,10,6\n");
}

// The default recorder takes a row at every tick that moves time.
TEST(SeriesRecorderTest, AStoppedProgramAddsNoRows) {
  CCountingProgram p;
  CSeriesRecorder r;
  r.Restart(&p);
  for (int i = 0; i < 50; ++i) r.Tick(p, 0);
  EXPECT_EQ(r.Rows(), 1u) << "opened stopped: the first row alone";
  r.Tick(p, 25);
  for (int i = 0; i < 50; ++i) r.Tick(p, 0);
  // A slow tick moves time by 0.2 and takes the third row at 1.2; the fifty stopped ticks before
  // it changed nothing.
  r.Tick(p, 5);
  ASSERT_EQ(r.Rows(), 3u);
  EXPECT_DOUBLE_EQ(r.Time(1), 1.0);
  EXPECT_DOUBLE_EQ(r.Time(2), 1.2);
}

// Spacing 1 and room for 8 rows: the 100 ticks would give 101 rows, so the record must thin itself
// while keeping time 0.
TEST(SeriesRecorderTest, AFullRecordKeepsItsWholeSpanAtHalfTheDensity) {
  CCountingProgram p;
  CSeriesRecorder r(1, 8);
  r.Restart(&p);
  for (int i = 0; i < 100; ++i) {
    p.product = i + 1;
    r.Tick(p, 25);
  }
  ASSERT_LE(r.Rows(), 8u);
  ASSERT_GE(r.Rows(), 4u);
  EXPECT_DOUBLE_EQ(r.Time(0), 0.0);
  const double spacing = r.Time(1) - r.Time(0);
  for (std::size_t i = 1; i < r.Rows(); ++i) {
    EXPECT_DOUBLE_EQ(r.Time(i) - r.Time(i - 1), spacing) << "row " << i;
    // Product is n after the tick that brings time to n, so a row holding a value from another
    // tick would fail here.
    EXPECT_DOUBLE_EQ(r.Value(i, 1), r.Time(i)) << "each row keeps its own values";
  }
  // The last row is within one spacing of time 100, the time after the last tick.
  EXPECT_GT(r.Time(r.Rows() - 1), 100.0 - spacing) << "the curve reaches the present";
}

TEST(SeriesRecorderTest, AnotherProgramOrOtherSeriesStartTheRecordAgain) {
  CCountingProgram p(900);
  CCountingProgram q(901);
  CSeriesRecorder r;
  r.Restart(&p);
  r.Tick(p, 25);
  r.Tick(p, 25);
  // The starting row plus one row for each of the two ticks.
  ASSERT_EQ(r.Rows(), 3u);

  p.third = true;  // an option changed what the program counts
  r.Tick(p, 25);
  EXPECT_EQ(r.Series().size(), 3u);
  EXPECT_EQ(r.Rows(), 1u);
  // The record starts again at the time reached, 3, because only the series changed.
  EXPECT_DOUBLE_EQ(r.Time(0), 3.0) << "time runs on: the program did not restart";

  r.Tick(q, 25);
  EXPECT_EQ(r.ProgramId(), 901);
  EXPECT_EQ(r.Rows(), 1u);
  // The tick that changes program starts the record and does not move time, even at normal speed.
  EXPECT_DOUBLE_EQ(r.Now(), 0.0);
  EXPECT_EQ(r.Series().size(), 2u);
}

TEST(SeriesRecorderTest, ValuesAreWrittenShortAndExact) {
  // The cases show values rounded to four decimals with trailing zeros dropped: negative zero and
  // 0.00001 both become "0".
  const std::pair<double, const char*> cases[] = {
      {0.0, "0"},     {-0.0, "0"},    {100.0, "100"},       {0.2, "0.2"}, {1.0 / 3.0, "0.3333"},
      {-2.5, "-2.5"}, {0.00001, "0"}, {12345.5, "12345.5"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(FormatSeriesValue(value), text) << value;
  // NaN is written as the word "nan".
  EXPECT_EQ(FormatSeriesValue(std::nan("")), "nan");
}

TEST(SeriesGraphTest, TheCountAxisHasAWholeCountAtEveryLine) {
  // Each top is the value rounded up to the next multiple of 5, or of 25 above 100, so a fifth of
  // it is always a whole count.
  const std::pair<double, double> cases[] = {
      {0.0, 5.0},   {1.0, 5.0},   {5.0, 5.0},   {6.0, 10.0},    {8.0, 10.0},
      {11.0, 15.0}, {12.5, 15.0}, {35.0, 40.0}, {100.0, 100.0}, {101.0, 125.0},
  };
  for (const auto& [v, top] : cases) {
    EXPECT_DOUBLE_EQ(CountCeiling(v), top) << v;
    EXPECT_DOUBLE_EQ(std::fmod(top / 5.0, 1.0), 0.0) << v;
  }
}

TEST(SeriesGraphTest, NiceCeilingsMakeRoundFifths) {
  // Zero still gets a scale of 1, and 7 gets 8, whose fifths of 1.6 are round but not whole.
  const std::pair<double, double> cases[] = {{0.0, 1.0},     {1.0, 1.0},     {4.2, 5.0},
                                             {100.0, 100.0}, {101.0, 150.0}, {12000.0, 15000.0},
                                             {7.0, 8.0}};
  for (const auto& [v, nice] : cases) EXPECT_DOUBLE_EQ(NiceCeiling(v), nice) << v;
}

// Where the graph put its plot: the axis lines in the ink colour.
struct CFoundPlot {
  // FindPlot leaves `right` and `top` at -1; the graph test works them out from the other two.
  int left = -1, bottom = -1, right = -1, top = -1;
};

// Both scans need ink at two points 10 pixels apart, so a single ink pixel of text or tick mark at
// one point is not taken for an axis.
CFoundPlot FindPlot(const CBitmap& b, COLORREF ink) {
  CFoundPlot f;
  const int midY = b.Height() / 2;
  for (int x = 0; x < b.Width() && f.left < 0; ++x) {
    // The left axis is the first ink column that runs through the middle and below it.
    if (b.At(x, midY) == ink && b.At(x, midY + 10) == ink) f.left = x;
  }
  const int midX = b.Width() / 2;
  // The scan runs upwards from the last row, so `bottom` is the lowest row that has ink at both
  // columns.
  for (int y = b.Height() - 1; y >= 0 && f.bottom < 0; --y) {
    if (b.At(midX, y) == ink && b.At(midX + 10, y) == ink) f.bottom = y;
  }
  return f;
}

// Gives the highest row of `colour` in column `x`, or -1 when the column has none.
int RowOf(const CBitmap& b, int x, COLORREF colour) {
  for (int y = 0; y < b.Height(); ++y) {
    if (b.At(x, y) == colour) return y;
  }
  return -1;
}

TEST(SeriesGraphTest, CurvesStandWhereTheirValuesAreInTheirColours) {
  // Reactant stays at 10, product rises 1 a tick to 10, temperature stays at 60 of 120.
  CCountingProgram p;
  p.temperature = 60;
  p.product = 0.0;
  CSeriesRecorder r;
  r.Restart(&p);
  // Ten normal ticks take time from 0 to 10 and product from 0 to 10.
  for (int i = 0; i < 10; ++i) {
    p.product += 1.0;
    r.Tick(p, 25);
  }
  for (const bool reverse : {false, true}) {
    SCOPED_TRACE(reverse ? "reverse contrast" : "usual contrast");
    // The bitmap starts in a colour the graph never uses, so the corner check proves the graph
    // painted its whole ground.
    CBitmap b(480, 300, 0x123456);
    CRasterDC dc(b);
    PaintSeriesGraph(dc, r, CGraphStyle{reverse});
    // Reverse contrast swaps the ground and the ink.
    const COLORREF ground = reverse ? 0xFFFFFF : 0x000000;
    const COLORREF ink = reverse ? 0x000000 : 0xFFFFFF;
    EXPECT_EQ(b.At(b.Width() - 1, b.Height() - 1), ground);
    const CFoundPlot f = FindPlot(b, ink);
    ASSERT_GT(f.left, 0);
    ASSERT_GT(f.bottom, 150);
    // The right edge mirrors the left axis across the picture's width.
    const int right = b.Width() - 1 - f.left;  // the plot is centred between its two axes
    // The top of the plot is where the reactant's line (10 of 10) runs.
    const int top = RowOf(b, (f.left + right) / 2, 0x0000FF);
    ASSERT_GT(top, 10);
    EXPECT_EQ(RowOf(b, f.left + 40, 0x0000FF), top) << "a constant count is a level line";
    // Product: time 0..10 on an axis to 10, so the line is the plot's diagonal.
    for (const double f01 : {0.25, 0.5, 0.75}) {
      const int x = f.left + static_cast<int>(f01 * (right - f.left));
      // For example, half way along x the product is 5 of 10, so it lies half way between bottom
      // and top; the 2-pixel tolerance covers line width and rounding.
      const int expected = f.bottom - static_cast<int>(f01 * (f.bottom - top));
      const int y = RowOf(b, x, 0x00FF00);
      EXPECT_NEAR(y, expected, 2) << "at " << f01 << " of the time";
    }
    // Temperature 60 on a 120 scale: half way up, in grey dashes.
    int dashes = 0;
    // Of 40 columns, a solid line would be grey in all of them; between 11 and 29 grey columns
    // shows gaps.
    for (int x = f.left + 20; x < f.left + 60; ++x) {
      const int t = RowOf(b, x, 0x808080);
      if (t < 0) continue;
      ++dashes;
      // 60 of 120 is half, so each dash lies midway between the plot's top and bottom.
      EXPECT_NEAR(t, (top + f.bottom) / 2, 2) << "at x " << x;
    }
    EXPECT_GT(dashes, 10);
    EXPECT_LT(dashes, 30) << "dashed, not solid";
  }
}

TEST(SeriesGraphTest, AHighDensitySurfaceGetsTheSameGraphAtTwiceThePixels) {
  CCountingProgram p;
  CSeriesRecorder r;
  r.Restart(&p);
  for (int i = 0; i < 10; ++i) r.Tick(p, 25);
  // The reactant's level line: how thick it is, and how far down, at the middle column.
  const auto line = [&](int scale) {
    CBitmap b(480 * scale, 300 * scale);
    CRasterDC dc(b);
    PaintSeriesGraph(dc, r, CGraphStyle{false, scale});
    const int x = b.Width() / 2;
    const int top = RowOf(b, x, 0x0000FF);
    int thick = 0;
    while (top >= 0 && b.At(x, top + thick) == 0x0000FFu) ++thick;
    return std::pair{top, thick};
  };
  const auto [top1, thick1] = line(1);
  const auto [top2, thick2] = line(2);
  ASSERT_GT(top1, 0);
  EXPECT_EQ(thick2, 2 * thick1);
  // The top is allowed 2 pixels of slack around twice the scale-1 top.
  EXPECT_NEAR(top2, 2 * top1, 2) << "the margins grow with the text";
}

TEST(SeriesGraphTest, ASurfaceTooSmallForAPlotGetsTheGroundAlone) {
  CCountingProgram p;
  CSeriesRecorder r;
  r.Restart(&p);
  // A surface of no size, one pixel, and one too small for axes and text: none may show the
  // reactant's blue.
  for (const auto& [w, h] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{40, 20}}) {
    CBitmap b(w, h, 0x123456);
    CRasterDC dc(b);
    PaintSeriesGraph(dc, r);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) ASSERT_NE(b.At(x, y), 0x0000FFu) << w << "x" << h;
    }
  }
}

// --- The application: panel, buttons, keys -------------------------------------------------

using GraphPanelTest = SessionTest;

TEST_F(GraphPanelTest, ThePanelShowsTheRecordOfTheCurrentProgramAndRestartsWithIt) {
  StartOn(kA);
  // Normal speed makes each tick count one unit, so the time checked later equals the number of
  // ticks.
  s.Command(ID_SPEED_NORMAL);
  EXPECT_FALSE(State(ID_VIEW_GRAPH).checked);
  s.Tick(5);
  // The five ticks while hidden still record, which is why the time later reaches 25 and not 20.
  EXPECT_EQ(s.graph.Paints(), 0) << "a hidden panel is not painted";
  s.Command(ID_VIEW_GRAPH);
  EXPECT_TRUE(s.graph.IsShown());
  EXPECT_TRUE(State(ID_VIEW_GRAPH).checked);
  // Turning the panel on paints it in the command itself.
  EXPECT_EQ(s.graph.Paints(), 1) << "shown at once, not at the next tick";
  s.Tick(20);
  EXPECT_EQ(Doc().series.ProgramId(), kA);
  EXPECT_DOUBLE_EQ(Doc().series.Now(), 25.0);

  // What the panel shows is the record drawn at the panel's size.
  CBitmap expected(s.graph.Picture().Width(), s.graph.Picture().Height());
  CRasterDC dc(expected);
  PaintSeriesGraph(dc, Doc().series);
  // The panel shows the record painted by `PaintSeriesGraph` with the default style at its own
  // size, pixel for pixel.
  EXPECT_TRUE(std::equal(expected.Data(), expected.Data() + expected.Width() * expected.Height(),
                         s.graph.Picture().Data()));

  s.Command(ID_RESTART);
  // Restart takes the record back to time 0.
  EXPECT_DOUBLE_EQ(Doc().series.Now(), 0.0);
  Choose(kB);
  EXPECT_EQ(Doc().series.ProgramId(), kB);
  // Another program gives a record of its own, holding only its starting row.
  EXPECT_EQ(Doc().series.Rows(), 1u);
  s.Command(ID_VIEW_GRAPH);
  EXPECT_FALSE(s.graph.IsShown());
}

TEST_F(GraphPanelTest, AnOptionThatStartsTheProgramAfreshStartsTheRecordToo) {
  StartOn(104);  // Simple Reaction: its concentration buttons set the reaction up again
  s.Command(ID_SPEED_NORMAL);
  s.Tick(10);
  ASSERT_DOUBLE_EQ(Doc().series.Now(), 10.0);
  // The new concentration sets up the reaction again, and the record follows on the next tick.
  s.Command(IDC_LEVEL_HIGH);
  s.Tick();
  EXPECT_DOUBLE_EQ(Doc().series.Now(), 0.0);
  ASSERT_EQ(Doc().series.Rows(), 1u);
  // Series 1 of this program is 15 in the new mix's first row.
  EXPECT_DOUBLE_EQ(Doc().series.Value(0, 1), 15.0) << "the first row has the new mix's counts";
  // The new mix waits stopped, so normal speed must be chosen again before time moves.
  s.Command(ID_SPEED_NORMAL);  // the new mix waits, stopped
  s.Tick(5);
  EXPECT_DOUBLE_EQ(Doc().series.Now(), 5.0);
  // An option that sets nothing up afresh leaves the record alone.
  s.Command(ID_SOUND_EFFECTS);
  s.Tick();
  // One more tick after the sound option: time goes on from 5 to 6, the record kept.
  EXPECT_DOUBLE_EQ(Doc().series.Now(), 6.0);
}

TEST_F(GraphPanelTest, SaveAsCsvWritesTheRowsOrSaysWhyItCouldNot) {
  StartOn(kA);
  s.Command(ID_SPEED_FAST);
  s.Tick(10);
  // A folder of this process's own, so that test runs side by side (two builds, two
  // checkouts) never write or remove each other's files.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("molarium-series-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The folder is removed on every way out of the test, early ASSERT returns included; the
  // error_code form keeps the destructor from throwing.
  struct CRemove {
    std::filesystem::path path;
    ~CRemove() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  } const removeAfterwards{dir};
  const std::filesystem::path file = dir / "counts.csv";
  // The file must not exist beforehand, so that the check after the cancelled save proves nothing
  // was written.
  std::filesystem::remove(file);

  s.dialogs.QueueSavePath("");  // cancelled: nothing written, nothing said
  s.Command(ID_GRAPH_SAVE_CSV);
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_TRUE(s.dialogs.Messages().empty());
  // The suggested name is the program's title with " counts.csv" after it.
  EXPECT_EQ(s.dialogs.SuggestedNames().back(), "Changes of State counts.csv");

  s.dialogs.QueueSavePath(file.string());
  s.Command(ID_GRAPH_SAVE_CSV);
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), Doc().series.Csv());
  // Fast moves time by 4 a tick, so ten ticks give a row at 40.
  EXPECT_NE(text.str().find("\n40,"), std::string::npos) << "ten Fast ticks: time 40";

  // A path through a folder that does not exist makes the write fail, and a message says so.
  s.dialogs.QueueSavePath((dir / "no such folder" / "counts.csv").string());
  s.Command(ID_GRAPH_SAVE_CSV);
  ASSERT_EQ(s.dialogs.Messages().size(), 1u);
  EXPECT_NE(s.dialogs.Messages()[0].find("could not be saved"), std::string::npos);
}

TEST_F(GraphPanelTest, CopyPutsTheGraphOnTheClipboardAsTheSceneCopyDoes) {
  StartOn(kA);
  s.Tick(3);
  s.Command(ID_GRAPH_COPY);
  // The graph is put on the clipboard as both a PNG and an SVG, like the scene copy.
  ASSERT_TRUE(s.clipboard.Present());
  EXPECT_EQ(s.clipboard.Png().Width(), CGraphController::kCopyWidth);
  EXPECT_EQ(s.clipboard.Png().Height(), CGraphController::kCopyHeight);
  EXPECT_NE(s.clipboard.Svg().find("width=\"960\" height=\"540\""), std::string::npos);
  EXPECT_NE(s.clipboard.Svg().find(">Changes of State</text>"), std::string::npos);
}

using KeyTest = SessionTest;

TEST_F(KeyTest, EachKeyGivesItsCommandAsAClickWould) {
  struct Row {
    const char* key;
    std::function<bool(CHeadlessSession&)> done;
  };
  const auto current = [](CHeadlessSession& h) -> CProgram& { return *h.App().Document().current; };
  const auto ramp = [](CHeadlessSession& h) { return h.App().View().rampMode; };
  // The rows run in order and some depend on those before: Ctrl+Down brings back the 50 that PgUp
  // raised, Esc leaves the full screen F11 entered, and Ctrl+Q comes last because it closes the
  // frame.
  const Row rows[] = {
      {"Ctrl+3", [&](CHeadlessSession& h) { return current(h).speed == 100; }},
      {"Ctrl+1", [&](CHeadlessSession& h) { return current(h).speed == 5; }},
      {"Ctrl+2", [&](CHeadlessSession& h) { return current(h).speed == 25; }},
      {"Ctrl+0", [&](CHeadlessSession& h) { return current(h).speed == 0; }},
      {"PgUp", [&](CHeadlessSession& h) { return current(h).temperature > 50; }},
      {"Ctrl+Down", [&](CHeadlessSession& h) { return current(h).temperature == 50; }},
      {"Ctrl+PgUp", [&](CHeadlessSession& h) { return ramp(h) == CKineboxView::kRampHeating; }},
      {"Ctrl+Shift+Down",
       [&](CHeadlessSession& h) { return ramp(h) == CKineboxView::kRampCooling; }},
      {"Ctrl+K", [&](CHeadlessSession& h) { return current(h).pickMode == PickKey; }},
      {"Ctrl+L", [&](CHeadlessSession& h) { return current(h).pickMode == PickLabel; }},
      {"Ctrl+I", [](CHeadlessSession& h) { return h.App().Document().docReverseContrast; }},
      {"Ctrl+M", [&](CHeadlessSession& h) { return !current(h).soundOn; }},
      {"Ctrl+G", [](CHeadlessSession& h) { return h.graph.IsShown(); }},
      {"F11", [](CHeadlessSession& h) { return h.frame.IsFullScreen(); }},
      {"Esc", [](CHeadlessSession& h) { return !h.frame.IsFullScreen(); }},
      {"Ctrl+C", [](CHeadlessSession& h) { return h.dialogs.CopyRuns() == 1; }},
      {"F1", [](CHeadlessSession& h) { return h.dialogs.AboutRuns() == 1; }},
      {"Ctrl+O", [](CHeadlessSession& h) { return h.dialogs.ChooserRuns() == 2; }},
      {"F5", [](CHeadlessSession& h) { return h.App().Document().series.Rows() == 1; }},
      {"Ctrl+Q", [](CHeadlessSession& h) { return h.frame.Closed(); }},
  };
  StartOn(kA);
  // A known starting temperature, so that one step up and one step down can be checked against 50.
  Current().temperature = 50;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    // Two ticks before each key give the record rows past its first, so F5's restart shows as a
    // single row.
    s.Tick(2);
    EXPECT_TRUE(s.Key(row.key));
    // Ctrl+O expects two chooser runs, because StartOn already ran it once.
    EXPECT_TRUE(row.done(s));
  }
}

TEST_F(KeyTest, KeysOfDisabledCommandsAndUnknownKeysDoNothing) {
  StartOn(kA);
  // With one program in the history, Select Previous is disabled, so its key must change neither
  // the program nor the history.
  ASSERT_FALSE(State(ID_SELECT_PREVIOUS).enabled);
  s.Key("Alt+Left");
  EXPECT_EQ(Current().GetId(), kA);
  EXPECT_EQ(History(), std::vector<int>{kA});
  EXPECT_FALSE(s.Key("Ctrl+Z"));
  // Esc is not taken while the frame is not full screen, so panels and dialogs still receive it.
  EXPECT_FALSE(s.Key("Esc")) << "Esc is the panels' and dialogs' own while not full screen";
  EXPECT_FALSE(s.frame.IsFullScreen());
}

TEST(KeyTableTest, EveryKeyGivesOneCommandAndNoneIsAPanelButtonsOwn) {
  std::map<std::string, int> seen;
  // Walks the whole menu bar and its submenus, checking each key once: it is unique, maps back to
  // its own command, and is not a key that focused buttons or dialogs use.
  std::function<void(const std::vector<MenuItem>&)> walk = [&](const std::vector<MenuItem>& items) {
    for (const MenuItem& item : items) {
      for (const std::string& key : item.keys) {
        EXPECT_TRUE(seen.emplace(key, item.id).second) << key << " gives two commands";
        EXPECT_EQ(CommandForKey(key), item.id) << key;
        for (const char* own : {"Space", "Return", "Enter", "Tab", "Up", "Down", "Left", "Right",
                                kLeaveFullScreenKey}) {
          EXPECT_NE(key, own) << "a focused button or a dialog uses " << own;
        }
      }
      walk(item.items);
    }
  };
  walk(MenuBar());
  // The commands a lesson needs all have a key.
  for (int id : {ID_SELECT_NEW, ID_SELECT_PREVIOUS, ID_RESTART, ID_SPEED_STOP, ID_SPEED_SLOW,
                 ID_SPEED_NORMAL, ID_SPEED_FAST, ID_TEMP_STEP_UP, ID_TEMP_STEP_DOWN,
                 ID_TEMP_HEAT_SLOWLY, ID_TEMP_COOL_SLOWLY, ID_PARTICLE_KEY, ID_LABEL_PARTICLES,
                 ID_COPY_IMAGE, ID_VIEW_FULL_SCREEN, ID_VIEW_GRAPH}) {
    const MenuItem* item = FindMenuCommand(id);
    ASSERT_NE(item, nullptr) << id;
    EXPECT_FALSE(item->keys.empty()) << item->text;
  }
}

}  // namespace
