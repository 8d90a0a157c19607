// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// molarium-cli run as a program: its output, its files and its exit status.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <cstdlib>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/chooser_codes.h"
#include "app/program_table.h"
#include "cli/sweep.h"
#include "gfx/png.h"

namespace {

// status stays -1 unless the shell child exited normally.
struct CRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Reads the whole file in binary mode, so bytes such as CR pass through unchanged.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Wraps the argument in single quotes for a POSIX shell. An embedded quote closes the quoting,
// adds an escaped quote and reopens, so it's becomes 'it'\''s'.
std::string Quote(const std::string& arg) {
  std::string q(1, '\'');
  for (char c : arg) {
    if (c == '\'') {
      q.append("'\\''");
    } else {
      q.push_back(c);
    }
  }
  q.push_back('\'');
  return q;
}

// CTest runs the cases as parallel processes: each gets file names of its own.
std::string Temp(const std::string& name) {
  return ::testing::TempDir() + "molarium_" + std::to_string(getpid()) + "_" + name;
}

// Runs the driver with `args`, `input` on its standard input.
CRun Cli(const std::vector<std::string>& args, const std::string& input = "") {
  const std::string in = Temp("in.txt");
  const std::string out = Temp("out.txt");
  const std::string err = Temp("err.txt");
  // The temporary stream is flushed and closed at the end of this statement, before the shell
  // reads the file.
  std::ofstream(in) << input;
  std::string command = Quote(MOLARIUM_CLI);
  for (const std::string& a : args) command.append(" ").append(Quote(a));
  command.append(" <").append(Quote(in)).append(" >").append(Quote(out));
  command.append(" 2>").append(Quote(err));
  const int raw = std::system(command.c_str());
  CRun run;
  // A driver killed by a signal counts as -1, which no expected status matches.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = Slurp(out);
  run.err = Slurp(err);
  return run;
}

// A trailing newline adds no empty last element.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> cells;
  std::istringstream in(text);
  for (std::string cell; std::getline(in, cell, separator);) cells.push_back(cell);
  return cells;
}

TEST(CliRun, ListPrintsEveryProgramInProgramsOrder) {
  const CRun run = Cli({"list"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::string expected;
  // Programs without a table row are skipped, and a program with no chooser code is shown as "-".
  for (int id : ProgramsOrder()) {
    const CProgramRow* row = FindProgramRow(id);
    if (!row) continue;
    const char* code = ChooserCodeFor(id);
    expected += std::to_string(id) + "\t" + row->title + "\t" + (code ? code : "-") + "\n";
  }
  EXPECT_EQ(run.out, expected);
  EXPECT_NE(run.out.find("100\tAbout\t-\n"), std::string::npos);
}

// The chooser page is generated from this listing: each entry in the registry's order, the
// placeholder without family or code, the families by their digit.
TEST(CliRun, ListJsonGivesTheRegistry) {
  const CRun run = Cli({"list", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  // The whole listing is a single JSON line.
  ASSERT_EQ(Lines(run.out).size(), 1u);
  EXPECT_TRUE(run.out.starts_with(
      R"({"families":[{"family":"1","title":"Particles and States"},{"family":"2",)"))
      << run.out;
  // Each search starts after the previous match, so the entries must appear in the table's order,
  // not merely somewhere.
  std::size_t at = 0;
  for (const CProgramRow& row : ProgramTable()) {
    SCOPED_TRACE(row.id);
    const std::string entry = "{\"id\":" + std::to_string(row.id) + ",\"title\":\"" + row.title;
    const std::size_t found = run.out.find(entry, at);
    ASSERT_NE(found, std::string::npos);
    at = found + entry.size();
  }
  EXPECT_NE(run.out.find(R"({"id":100,"title":"About","family":null,"code":null,"panel":0,)"),
            std::string::npos);
  EXPECT_NE(run.out.find(R"({"id":104,"title":"Simple Reaction","family":"3","code":"3-1",)"),
            std::string::npos);

  const CRun bad = Cli({"list", "--yaml"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.err, "molarium-cli: list takes no arguments but --json\n");
}

TEST(CliRun, RenderWritesRepeatablePngsOfTheChosenSize) {
  const std::string a = Temp("a.png");
  const std::string b = Temp("b.png");
  const std::vector<std::string> args = {"render", "--program", "101", "--size",  "128", "--ticks",
                                         "5",      "--seed",    "42",  "--speed", "100"};
  std::vector<std::string> argsA = args;
  argsA.insert(argsA.end(), {"--out", a});
  std::vector<std::string> argsB = args;
  // The second run uses the --out=file form. The outputs being byte-identical shows that both
  // forms and the fixed seed give the same picture.
  argsB.insert(argsB.end(), {"--out=" + b});
  ASSERT_EQ(Cli(argsA).status, 0);
  ASSERT_EQ(Cli(argsB).status, 0);
  CBitmap picture;
  std::string error;
  ASSERT_TRUE(ReadPng(a, &picture, &error)) << error;
  EXPECT_EQ(picture.Width(), 128);
  EXPECT_EQ(picture.Height(), 128);
  EXPECT_EQ(Slurp(a), Slurp(b));

  // Reverse contrast shows in the picture.
  ASSERT_EQ(Cli({"render", "--program", "101", "--size", "64", "--reverse", "--out", a}).status, 0);
  ASSERT_TRUE(ReadPng(a, &picture));
  // Checks the corner pixel, which the --reverse option is expected to change.
  EXPECT_EQ(picture.At(0, 0), 0xFFFFFFu);
}

TEST(CliRun, RenderWritesSvgByTheExtension) {
  // The upper-case extension still selects SVG output.
  const std::string file = Temp("scene.SVG");
  const CRun run = Cli({"render", "--program", "102", "--size", "200", "--label", "0.5,0.5",
                        "--label", "0.2,0.2", "--out", file});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string svg = Slurp(file);
  EXPECT_TRUE(svg.starts_with("<?xml")) << svg.substr(0, 80);
  EXPECT_NE(svg.find("width=\"200\""), std::string::npos);
  EXPECT_NE(svg.find("</svg>"), std::string::npos);
}

TEST(CliRun, RenderGraphDrawsTheCountsOfTheRunAtTheGraphsSize) {
  const std::string png = Temp("graph.png");
  const CRun run = Cli({"render", "--program", "103", "--ticks", "300", "--speed", "100", "--seed",
                        "1", "--graph", "--out", png});
  ASSERT_EQ(run.status, 0) << run.err;
  CBitmap picture;
  ASSERT_TRUE(ReadPng(png, &picture));
  // Without --graph-size the graph is expected to be 960 x 540.
  EXPECT_EQ(picture.Width(), 960);
  EXPECT_EQ(picture.Height(), 540);
  // Both of Decay's curves are drawn in the colours of its counter picture.
  int red = 0;
  int blue = 0;
  // Counts only the plot area, skipping the top 40 rows and 60 columns at each side, so legends
  // and axes do not add to the counts.
  for (int y = 40; y < picture.Height(); ++y) {
    for (int x = 60; x < picture.Width() - 60; ++x) {
      red += picture.At(x, y) == 0x0000FFu;
      blue += picture.At(x, y) == 0xFF0000u;
    }
  }
  EXPECT_GT(red, 100);
  EXPECT_GT(blue, 100);

  const std::string svg = Temp("graph.svg");
  const CRun sized =
      Cli({"render", "--program", "103", "--ticks", "30", "--graph-size", "400,300", "--out", svg});
  ASSERT_EQ(sized.status, 0) << sized.err;
  const std::string text = Slurp(svg);
  EXPECT_NE(text.find("width=\"400\" height=\"300\""), std::string::npos);
  EXPECT_NE(text.find(">undecayed</text>"), std::string::npos);
}

// The CSV's rows as numbers, and its header's names.
struct CCsv {
  std::vector<std::string> names;
  std::vector<std::vector<double>> rows;
};

// The first line gives the column names. Each later line is split on commas and parsed with
// std::stod, which throws on a field that is not a number.
CCsv ParseCsv(const std::string& text) {
  CCsv csv;
  std::vector<std::string> lines = Lines(text);
  if (lines.empty()) return csv;
  std::istringstream header(lines[0]);
  for (std::string name; std::getline(header, name, ',');) csv.names.push_back(name);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::istringstream line(lines[i]);
    std::vector<double> row;
    for (std::string field; std::getline(line, field, ',');) row.push_back(std::stod(field));
    csv.rows.push_back(row);
  }
  return csv;
}

TEST(CliRun, SeriesOfDecayHalvesWithinTheRangeItsProbabilityPredicts) {
  const std::vector<std::string> args = {"series", "--program", "103", "--ticks", "4000", "--every",
                                         "20",     "--speed",   "25",  "--seed",  "1"};
  const CRun run = Cli(args);
  ASSERT_EQ(run.status, 0) << run.err;
  const CCsv csv = ParseCsv(run.out);
  ASSERT_EQ(csv.names, (std::vector<std::string>{"time", "temperature", "undecayed", "decayed"}));
  // 4000 ticks / 20 = 200 rows, plus the row at tick 0.
  ASSERT_EQ(csv.rows.size(), 201u) << "a row at the start and one every 20 ticks";
  double halfTime = -1.0;
  for (std::size_t i = 0; i < csv.rows.size(); ++i) {
    const std::vector<double>& row = csv.rows[i];
    ASSERT_EQ(row.size(), 4u);
    EXPECT_DOUBLE_EQ(row[0], 20.0 * static_cast<double>(i)) << "Normal: a tick is a unit of time";
    EXPECT_DOUBLE_EQ(row[2] + row[3], 100.0) << "row " << i;
    // The half-life is taken as the time of the first row with at most 50 undecayed, so it can
    // only fall on a multiple of 20.
    if (halfTime < 0 && row[2] <= 50.0) halfTime = row[0];
  }
  EXPECT_DOUBLE_EQ(csv.rows.front()[2], 100.0);
  // At Normal each undecayed atom decays with probability 0.0005 a tick. The 50th decay of
  // 100 comes after the sum of exponential waits with rates 100λ, 99λ, ... 51λ: its mean and
  // spread follow, and a row comes every 20 ticks.
  const double lambda = -std::log(1.0 - 0.0005);
  double mean = 0.0;
  double variance = 0.0;
  for (int k = 51; k <= 100; ++k) {
    mean += 1.0 / (k * lambda);
    variance += 1.0 / (k * lambda * k * lambda);
  }
  const double spread = 3.0 * std::sqrt(variance) + 20.0;
  ASSERT_GT(halfTime, 0.0) << "half had not decayed after 4000 ticks";
  EXPECT_NEAR(halfTime, mean, spread) << "predicted " << mean << " +- " << spread;
  EXPECT_NEAR(mean, std::log(2.0) / lambda, 0.02 * mean) << "the half-life of the probability";

  // A second run with the same arguments must print the same text.
  EXPECT_EQ(Cli(args).out, run.out) << "same seed, same numbers";
}

TEST(CliRun, SeriesOfAShortReactionRunIsPinned) {
  // Simple Reaction, concentration High and barrier Low, on Fast: the reactants fall and the
  // two products rise together, a row every 30 ticks (120 Normal ticks).
  const CRun run = Cli({"series", "--program", "104", "--ticks", "300", "--every", "30", "--speed",
                        "100", "--seed", "1", "--set", "1016", "--set", "1018"});
  ASSERT_EQ(run.status, 0) << run.err;
  // Each reaction step takes one red and one blue and adds one green and one yellow: red falls 4
  // to 0 and blue 15 to 11 as green and yellow rise 0 to 4. The time column grows by 120 per row
  // for 30 ticks, so each tick at speed 100 is 4 units of time.
  EXPECT_EQ(run.out,
            "time,temperature,red,blue,green,yellow\n"
            "0,50,4,15,0,0\n"
            "120,50,3,14,1,1\n"
            "240,50,3,14,1,1\n"
            "360,50,1,12,3,3\n"
            "480,50,1,12,3,3\n"
            "600,50,0,11,4,4\n"
            "720,50,0,11,4,4\n"
            "840,50,0,11,4,4\n"
            "960,50,0,11,4,4\n"
            "1080,50,0,11,4,4\n"
            "1200,50,0,11,4,4\n");
}

TEST(CliRun, StateAppliesTheOptionsAndIsRepeatableWithASeed) {
  const std::vector<std::string> args = {
      "state",   "--program", "102",           "--seed", "7",      "--ticks", "3",
      "--speed", "5",         "--temperature", "33",     "--flat", "--key",   "0.5,0.5"};
  // Runs twice with seed 7; identical output shows the run is repeatable.
  const CRun first = Cli(args);
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(Cli(args).out, first.out);
  const auto lines = Lines(first.out);
  ASSERT_EQ(lines.size(), 1u);
  const std::string& snap = lines[0];
  // Each option given must show up as its field in the one-line snapshot.
  for (const char* key : {"\"program\":102", "\"speed\":5", "\"temperature\":33", "\"pickMode\":2",
                          "\"spheres3d\":false", "\"inset\":true", "\"square\":[8,8,648,648]",
                          "\"caption\":\"Diffusion - Molarium\""}) {
    EXPECT_NE(snap.find(key), std::string::npos) << key << "\n" << snap;
  }
}

TEST(CliRun, ScriptFromAFileAndFromStandardInput) {
  const std::string script =
      "# pick Diffusion at start-up, then Changes of State, then back\n"
      "choose 1-2\n"
      "select 101\n"
      "command 32824\n"
      "snapshot\n"
      "command 32780\n"
      "wait 100\n"
      "snapshot\n";
  const std::string file = Temp("script.txt");
  std::ofstream(file) << script;
  // The trailing "-" makes the driver read the script from standard input. The output must match
  // the run from the file, and lines starting with "#" are comments.
  const CRun fromFile = Cli({"script", "--seed", "3", "--size", "800,600", file});
  ASSERT_EQ(fromFile.status, 0) << fromFile.err;
  const CRun fromStdin = Cli({"script", "--seed", "3", "--size", "800,600", "-"}, script);
  EXPECT_EQ(fromStdin.out, fromFile.out);
  const auto lines = Lines(fromFile.out);
  // One output line for each snapshot command.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("\"program\":102"), std::string::npos);
  EXPECT_NE(lines[0].find("\"history\":[102]"), std::string::npos);
  EXPECT_NE(lines[0].find("\"32824\":{\"checked\":false,\"enabled\":false}"), std::string::npos);
  EXPECT_NE(lines[1].find("\"speed\":25"), std::string::npos);
  EXPECT_NE(lines[1].find("\"timers\":[1001]"), std::string::npos);
}

TEST(CliRun, SweepPrintsARowPerProgramAndSettingAndPassesHealthyRuns) {
  const CRun run = Cli({"sweep", "--programs", "117,104", "--speeds", "25,100", "--temperatures",
                        "50", "--seeds", "2", "--ticks", "30", "--jobs", "2"});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const auto lines = Lines(run.out);
  // One default row per program plus one row per control that SweepControls lists for it. With two
  // programs that adds 2 to the control counts. Every setting runs 2 speeds x 2 seeds = 4 times.
  const std::size_t settings = 2 + SweepControls(117).size() + SweepControls(104).size();
  // The header line and the final summary add two lines to the setting rows.
  ASSERT_EQ(lines.size(), settings + 2) << run.out;
  EXPECT_EQ(lines[0], "program\ttitle\tsetting\truns\tfailures\tfirst failure");
  EXPECT_TRUE(lines[1].starts_with("117\tNoble Gas\tdefault\t4\t0\t-")) << lines[1];
  EXPECT_TRUE(lines[2].starts_with("117\tNoble Gas\t\"0\" (1089)\t4\t0\t-")) << lines[2];
  for (std::size_t i = 1; i <= settings; ++i) {
    EXPECT_TRUE(lines[i].ends_with("\t4\t0\t-")) << lines[i];
  }
  EXPECT_TRUE(lines.back().starts_with("sweep: " + std::to_string(settings * 4) +
                                       " runs of 30 ticks, 0 failed"))
      << lines.back();
}

TEST(CliRun, SweepMeasuresWhatEachCheckJudgesForCalibration) {
  const CRun run = Cli({"sweep", "--programs", "129,118", "--defaults-only", "--speeds", "100",
                        "--temperatures", "120", "--seeds", "2", "--ticks", "20", "--measure"});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const auto lines = Lines(run.out);
  // The measurement table starts at this header line and runs until the "sweep:" summary.
  const auto header = std::find(lines.begin(), lines.end(), "program\tquantity\tlargest\tin");
  ASSERT_NE(header, lines.end()) << run.out;
  // One row per program and quantity, in program order, each with the run that showed it.
  std::vector<std::string> quantities;
  for (auto it = header + 1; it != lines.end() && !it->starts_with("sweep:"); ++it) {
    const std::vector<std::string> cells = Split(*it, '\t');
    ASSERT_EQ(cells.size(), 4u) << *it;
    quantities.push_back(cells[0] + " " + cells[1]);
    EXPECT_GE(std::stod(cells[2]), 0.0) << *it;
    // Each row names the run that showed its largest value, and with --defaults-only that run is
    // always the default setting.
    EXPECT_NE(cells[3].find("default, seed "), std::string::npos) << *it;
    EXPECT_NE(cells[3].find(", Fast, temperature 120"), std::string::npos) << *it;
  }
  const std::vector<std::string> expected = {
      "118 atom (kind 0): speed",          "118 atom (kind 0): speed in rms",
      "118 atom: beyond the wall",         "118 bonded atoms: bond length",
      "129 gas atom (kind 0): speed",      "129 gas atom (kind 0): speed in rms",
      "129 gas atom: beyond the container"};
  EXPECT_EQ(quantities, expected) << run.out;
}

TEST(CliRun, ScriptSetsTheTemperatureAndChecksPlausibility) {
  // Sets the temperature by script, checks plausibility after 20 ticks, and the snapshot must then
  // report 80.
  const CRun run = Cli({"script", "--seed", "2", "-"},
                       "choose 1-5\ncommand 32781\ntemperature 80\ntick 20\nplausible\n"
                       "snapshot\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("\"temperature\":80"), std::string::npos) << run.out;
}

TEST(CliRun, BadUsageGivesOneLineOnStderrAndStatusTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"frobnicate"},
      {"list", "extra"},
      {"render", "--program", "101"},
      {"render", "--program", "126", "--out", Temp("x.png")},
      {"render", "--program", "101", "--size", "33", "--out", Temp("x.png")},
      {"render", "--program", "101", "--size", "8", "--out", Temp("x.png")},
      {"render", "--program", "101", "--out", Temp("x.bmp")},
      {"render", "--program", "101", "--out", "/nonexistent/dir/x.png"},
      {"render", "--program", "101", "--ticks", "0", "--out", Temp("x.png")},
      {"render", "--program", "101", "--key", "0.5", "--out", Temp("x.png")},
      {"render", "--program", "101", "--key", "0.5,0.5", "--label", "1,1", "--out", Temp("x.png")},
      {"state", "--program", "101", "--speed", "7"},
      {"state", "--program", "101", "--temperature", "121"},
      {"state", "--program", "101", "--seed", "-1"},
      {"state", "--program", "101", "--out", Temp("x.png")},
      {"state", "--program"},
      {"state", "--program", "101", "--flat=1"},
      {"script", "/nonexistent/script.txt"},
      {"script", "--size", "800x600"},
      {"sweep", "--speeds", "7"},
      {"sweep", "--programs", "126"},
      {"sweep", "--programs", "100"},
      {"sweep", "--temperatures", "0"},
      {"sweep", "--seeds", "0"},
      {"sweep", "--jobs"},
      {"sweep", "--frobnicate"},
      {"series", "--program", "103"},
      {"series", "--program", "103", "--ticks", "10", "--every", "0"},
      {"series", "--program", "103", "--ticks", "10", "--graph"},
      {"series", "--program", "103", "--ticks", "10", "--out", Temp("x.csv")},
      {"series", "--program", "103", "--ticks", "10", "--set", "9"},
      {"state", "--program", "101", "--every", "2"},
      {"render", "--program", "101", "--graph-size", "10x10", "--out", Temp("x.png")},
      {"render", "--program", "101", "--graph-size", "8,8", "--out", Temp("x.png")},
  };
  // Every case must exit with status 2. Apart from the empty call, each must print exactly one
  // stderr line with the driver's prefix.
  for (const auto& args : cases) {
    std::string shown;
    for (const auto& a : args) shown += a + " ";
    SCOPED_TRACE(shown);
    const CRun run = Cli(args);
    EXPECT_EQ(run.status, 2);
    if (!args.empty()) {
      EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
      EXPECT_TRUE(run.err.starts_with("molarium-cli: ")) << run.err;
    }
  }
  // Temperatures outside the thermometer's scale are refused in scripts too.
  for (const char* line : {"temperature 0\n", "temperature 121\n", "temperature\n"}) {
    SCOPED_TRACE(line);
    const CRun bad = Cli({"script", "-"}, std::string("choose 1-5\n") + line);
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(Lines(bad.err).size(), 1u) << bad.err;
  }
  // A bad script line stops the run after what came before it.
  const CRun run = Cli({"script", "-"}, "snapshot\ncommand 99999\nsnapshot\n");
  EXPECT_EQ(run.status, 2);
  // The first snapshot is printed before the failing line.
  EXPECT_EQ(Lines(run.out).size(), 1u);
  // The error names <stdin> and the 1-based number of the failing line.
  EXPECT_EQ(run.err, "molarium-cli: <stdin>:2: unknown command id 99999\n");
}

}  // namespace
