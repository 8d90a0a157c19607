// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "cli/cli_commands.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <utility>

#include "app/program_table.h"
#include "app/series_graph.h"
#include "app/series_recorder.h"
#include "app/simulation_link.h"
#include "base/catalogue.h"
#include "base/json_writer.h"
#include "cli/cli_error.h"
#include "cli/headless_session.h"
#include "cli/script_runner.h"
#include "framework/command_ids.h"
#include "gfx/png.h"
#include "gfx/raster_dc.h"
#include "gfx/svg_dc.h"

namespace {

// The side of the scene in pixels when --size is absent; the session's window is this plus kMargin
// on each axis, so 640 gives a 656 by 656 window.
constexpr int kDefaultSize = 640;
// These bounds apply to --size and to each side of --graph-size. The script command uses its own
// bounds of 0..4096 for its window.
constexpr long long kMinSize = 16;
constexpr long long kMaxSize = 4096;
// This caps --ticks and --every. It also keeps the parsed long long small enough for the casts to
// int that follow.
constexpr long long kMaxTicks = 10'000'000;
// The view leaves 8 pixels around the square on its shorter side.
constexpr int kMargin = 16;

// What the options are for: a picture, the state as JSON, or the counts as CSV.
enum class CMode { Render, State, Series };

// The graph's size when none is given: a slide's shape.
constexpr int kGraphWidth = 960;
constexpr int kGraphHeight = 540;

// ParseRenderOptions fills this for render, state and series alike. An option that a mode does not
// accept is reported as unknown, so its field keeps the default shown here.
struct CRenderOptions {
  // A value of -1 means no --program or --simulation was given; ParseRenderOptions rejects it once
  // the arguments are read.
  int program = -1;
  std::vector<int> sets;  // panel controls clicked, in order, after the selection
  // Panel settings by name (--set concentration=high), read once the simulation is known.
  std::vector<std::string> namedSets;
  int every = 1;       // series: a row every this many ticks
  bool graph = false;  // render: the graph of counts instead of the scene
  int graphWidth = kGraphWidth;
  int graphHeight = kGraphHeight;
  int size = kDefaultSize;
  // Series makes --ticks compulsory, so this default of 1 only serves render and state.
  int ticks = 1;
  // Each absent optional leaves that setting as the program starts it; Prepare sends a command or
  // assignment only for values that are present.
  std::optional<int> speed;
  std::optional<int> temperature;
  // When absent, the session is built with an empty seed function.
  std::optional<std::uint32_t> seed;
  bool flat = false;
  bool reverse = false;
  // --key picks one point, while --label picks each point in order; ParseRenderOptions refuses to
  // take both.
  std::optional<std::pair<double, double>> key;
  std::vector<std::pair<double, double>> labels;
  std::string out;
  CsvHeader csvHeader = CsvHeader::Shown;  // series: the header's words
};

// Splits "--name=value" and takes "--name value" otherwise.
class CArgs {
 public:
  // Only a reference to the vector is kept, so the vector must outlive this object.
  explicit CArgs(const std::vector<std::string>& args) : args_(args) {}

  // A token starting with "--" is cut at its first '=', so "--size=320" gives the name "--size"
  // and the waiting value "320", and "--key=1,2=3" waits with "1,2=3". Other tokens stay whole, so
  // a script file named "a=b" stays whole too. The waiting value is cleared on every call, so it
  // never carries over to the next option.
  bool Next(std::string& name) {
    if (i_ >= args_.size()) return false;
    name = args_[i_++];
    inline_.reset();
    if (name.starts_with("--")) {
      const auto eq = name.find('=');
      if (eq != std::string::npos) {
        inline_ = name.substr(eq + 1);
        name = name.substr(0, eq);
      }
    }
    return true;
  }
  // The inline value is used up once. Otherwise the next token is consumed as the value even if it
  // starts with "--", so "--out --flat" writes to a file named "--flat".
  std::string Value(const std::string& name) {
    if (inline_) return *std::exchange(inline_, std::nullopt);
    if (i_ >= args_.size()) throw CCliError(name + " needs a value");
    return args_[i_++];
  }
  // Only the "--flat=x" form is refused here. In "--flat x" the x remains the next token and fails
  // later as an unknown option.
  void NoValue(const std::string& name) const {
    if (inline_) throw CCliError(name + " takes no value");
  }

 private:
  const std::vector<std::string>& args_;
  std::size_t i_ = 0;
  std::optional<std::string> inline_;
};

// The text must be decimal and lie in 0..4294967295; a '-' sign parses but fails the range check,
// so negative seeds are refused.
std::uint32_t ParseSeed(const std::string& text) {
  return static_cast<std::uint32_t>(ParseInteger(text, 0, 0xFFFFFFFFLL, "--seed"));
}

// Options are read in order, and a repeated option overwrites the earlier one; --program and
// --simulation share one field, so the last of them wins. The cross-checks run only after every
// token is read, so the order of the options does not matter to them.
CRenderOptions ParseRenderOptions(const std::vector<std::string>& args, CMode mode) {
  const bool wantOut = mode == CMode::Render;
  CRenderOptions o;
  bool haveTicks = false;
  CArgs a(args);
  std::string name;
  while (a.Next(name)) {
    if (name == "--program") {
      // Only the range is checked here; whether the id names a program is checked after the loop.
      o.program = static_cast<int>(ParseInteger(a.Value(name), 0, 65535, name));
    } else if (name == "--simulation") {
      CSimulationLink link;
      // A non-empty string returned by ReadSimulation is the message for the user.
      if (std::string error = ReadSimulation(a.Value(name), link); !error.empty()) {
        throw CCliError(error);
      }
      o.program = link.programId;
    } else if (name == "--size") {
      o.size = static_cast<int>(ParseInteger(a.Value(name), kMinSize, kMaxSize, name));
      // For example, --size 17 lies within 16..4096 but is refused, while 18 is accepted.
      if (o.size % 2 != 0) throw CCliError("--size must be even: the scene's side always is");
    } else if (name == "--ticks") {
      // Render needs at least one tick, because RunRender runs ticks - 1 and then one final tick
      // that it draws; state and series accept 0.
      o.ticks = static_cast<int>(ParseInteger(a.Value(name), wantOut ? 1 : 0, kMaxTicks, name));
      haveTicks = true;
    } else if (name == "--set") {
      const std::string value = a.Value(name);
      // A value containing '=' is a named setting and is only checked once the program is known.
      // Any other value must be a numeric control id in 1..65535.
      if (value.find('=') != std::string::npos) {
        o.namedSets.push_back(value);
      } else {
        o.sets.push_back(static_cast<int>(ParseInteger(value, 1, 65535, name)));
      }
    } else if (name == "--csv-header" && mode == CMode::Series) {
      const std::string value = a.Value(name);
      if (value == "machine") {
        o.csvHeader = CsvHeader::Machine;
      } else if (value == "shown") {
        o.csvHeader = CsvHeader::Shown;
      } else {
        throw CCliError("--csv-header must be machine or shown");
      }
    } else if (name == "--every" && mode == CMode::Series) {
      o.every = static_cast<int>(ParseInteger(a.Value(name), 1, kMaxTicks, name));
    } else if (name == "--graph" && mode == CMode::Render) {
      a.NoValue(name);
      o.graph = true;
    } else if (name == "--graph-size" && mode == CMode::Render) {
      // Giving a size also switches the graph on, so --graph-size works without --graph.
      ParseIntPair(a.Value(name), kMinSize, kMaxSize, o.graphWidth, o.graphHeight, name);
      o.graph = true;
    } else if (name == "--speed") {
      const std::string value = a.Value(name);
      // A value whose first character is not a digit, such as "slow" or "-5", is read as a speed
      // name by ReadSpeed. The continue statement skips the numeric checks below. An empty value
      // falls through and fails in ParseInteger.
      if (CSimulationLink link;
          !value.empty() && !std::isdigit(static_cast<unsigned char>(value[0]))) {
        if (std::string error = ReadSpeed(value, link); !error.empty()) throw CCliError(error);
        o.speed = *link.speed;
        continue;
      }
      const long long s = ParseInteger(value, 0, 100, name);
      // The value 10, for example, passes the 0..100 range but is refused, because only these four
      // speeds map to commands in Prepare.
      if (s != 0 && s != 5 && s != 25 && s != 100) {
        throw CCliError("--speed must be 0, 5, 25 or 100");
      }
      o.speed = static_cast<int>(s);
    } else if (name == "--temperature") {
      o.temperature = static_cast<int>(ParseInteger(a.Value(name), 1, 120, name));
    } else if (name == "--seed") {
      o.seed = ParseSeed(a.Value(name));
    } else if (name == "--flat") {
      a.NoValue(name);
      o.flat = true;
    } else if (name == "--reverse") {
      a.NoValue(name);
      o.reverse = true;
    } else if (name == "--key") {
      std::pair<double, double> p;
      ParsePair(a.Value(name), p.first, p.second, name);
      o.key = p;
    } else if (name == "--label") {
      std::pair<double, double> p;
      ParsePair(a.Value(name), p.first, p.second, name);
      o.labels.push_back(p);
    } else if (name == "--out" && wantOut) {
      o.out = a.Value(name);
    } else {
      throw CCliError("unknown option '" + name + "'");
    }
  }
  // The validation below runs in this order, so a missing program is reported before any bad name
  // or missing --out.
  if (o.program < 0) throw CCliError("--program or --simulation is required");
  if (!FindProgramRow(o.program)) {
    throw CCliError("unknown program id " + std::to_string(o.program));
  }
  // The names are checked before anything runs.
  CSimulationLink link;
  // The link is built only to check each NAME=VALUE against this program, and it is then dropped;
  // Prepare reads the pairs again and applies them.
  link.programId = o.program;
  for (const std::string& pair : o.namedSets) {
    if (std::string error = ReadOptionPair(pair, link); !error.empty()) throw CCliError(error);
  }
  if (o.key && !o.labels.empty()) throw CCliError("--key and --label exclude each other");
  if (wantOut && o.out.empty()) throw CCliError("--out is required");
  if (mode == CMode::Series && !haveTicks) throw CCliError("--ticks is required");
  return o;
}

// Each char is passed to tolower as an unsigned char, since a negative char value would be outside
// what tolower accepts.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Starts a session on the program with the options applied, ready for its ticks.
void Prepare(CHeadlessSession& s, const CRenderOptions& o) {
  // A program without a chooser code gets an empty chooser queue. The check on current below is
  // what confirms that the right program came up.
  const char* code = CHeadlessSession::CodeFor(o.program);
  s.dialogs.QueueChooser(code ? std::vector<std::string>{std::string("#") + code}
                              : std::vector<std::string>{});
  s.Start();
  CProgram* current = s.App().Document().current;
  if (!current || current->GetId() != o.program) {
    throw CCliError("program " + std::to_string(o.program) + " cannot be selected");
  }
  // The controls are clicked in the order given, after the program is selected. Command returns
  // false only for ids the application does not know as commands.
  for (int control : o.sets) {
    if (!CKineboxDoc::IsPanelButton(control) || !s.Command(control)) {
      throw CCliError("--set " + std::to_string(control) + " is no control of a panel");
    }
  }
  if (!o.namedSets.empty()) {
    CSimulationLink link;
    link.programId = o.program;
    // The pair list starts with simulation=id so that ReadSimulationLink knows the program. Each
    // setting is cut at its first '=', which ParseRenderOptions already ensured is present.
    std::vector<std::pair<std::string, std::string>> pairs{
        {"simulation", std::to_string(o.program)}};
    for (const std::string& pair : o.namedSets) {
      const auto eq = pair.find('=');
      pairs.emplace_back(pair.substr(0, eq), pair.substr(eq + 1));
    }
    if (std::string error = ReadSimulationLink(pairs, link); !error.empty()) {
      throw CCliError(error);
    }
    // The settings alone: the speed and temperature follow below, as for every run.
    ApplySimulationLink(s.App(), link, [&s](int control) { s.Command(control); });
  }
  if (o.speed) {
    // The speed in percent maps to one command: 0 to stop, 5 to slow, 25 to normal, and 100 to
    // fast.
    const int command = *o.speed == 0    ? ID_SPEED_STOP
                        : *o.speed == 5  ? ID_SPEED_SLOW
                        : *o.speed == 25 ? ID_SPEED_NORMAL
                                         : ID_SPEED_FAST;
    s.Command(command);
  }
  // The temperature is assigned straight to the program rather than sent as a command.
  if (o.temperature) current->temperature = *o.temperature;
  if (o.flat) s.Command(ID_SPHERES_3D);
  if (o.reverse) s.Command(ID_REVERSE_CONTRAST);
  // The key mode is switched on first, so that the following Pick goes to the key; labels work the
  // same way for each point.
  if (o.key) {
    s.Command(ID_PARTICLE_KEY);
    current->Pick(o.key->first, o.key->second);
  }
  if (!o.labels.empty()) {
    s.Command(ID_LABEL_PARTICLES);
    for (const auto& [x, y] : o.labels) current->Pick(x, y);
  }
  // The counts start from the program as the options left it.
  s.App().Document().series.Restart(current);
}

// The graph of the counts recorded so far, as PNG or SVG.
void WriteGraph(CHeadlessSession& s, const CRenderOptions& o, bool svg) {
  const CSeriesRecorder& series = s.App().Document().series;
  // The graph's colours follow --reverse, just as the scene's do.
  const CGraphStyle style{o.reverse};
  if (svg) {
    CSvgDC recorder(o.graphWidth, o.graphHeight);
    PaintSeriesGraph(recorder, series, style);
    // The file is closed before its state is tested, so a failure while flushing the last bytes is
    // also reported.
    std::ofstream file(o.out, std::ios::binary);
    file << recorder.Finish();
    file.close();
    if (!file) throw CCliError("cannot write " + o.out);
    return;
  }
  CBitmap picture(o.graphWidth, o.graphHeight);
  CRasterDC dc(picture);
  PaintSeriesGraph(dc, series, style);
  std::string error;
  if (!WritePng(picture, o.out, &error)) throw CCliError("cannot write " + o.out + ": " + error);
}

}  // namespace

const char* Usage() {
  return "usage:\n"
         "  molarium-cli list [--json] [--lang CODE]\n"
         "  molarium-cli render --program ID [--size PX] [--ticks N] [--speed 0|5|25|100]\n"
         "               [--temperature T] [--seed S] [--flat] [--reverse] [--key X,Y]\n"
         "               [--label X,Y ...] --out FILE.png|FILE.svg\n"
         "               [--set CONTROL_ID ...] [--graph [--graph-size W,H]]\n"
         "               (--simulation CODE for --program, --speed stop|slow|normal|fast and\n"
         "               --set NAME=VALUE take the names of a link: --set concentration=high)\n"
         "  molarium-cli state  --program ID [the same options, without --out and --graph]\n"
         "  molarium-cli series --program ID --ticks N [--every K] [--speed 0|5|25|100]\n"
         "               [--temperature T] [--seed S] [--set CONTROL_ID ...]\n"
         "               [--csv-header machine|shown]\n"
         "  molarium-cli script [--seed S] [--size W,H] [FILE|-]\n"
         "  list, render, state, series and script take --lang CODE (the texts drawn and\n"
         "  printed in that language; state records English whatever the language) or\n"
         "  --lang-file FILE.mo (a catalogue compiled by msgfmt, tried without rebuilding)\n"
         "  molarium-cli soak   [--seed S] [--events N] [--seconds T] [--session N]\n"
         "               [--shrink-seconds T] [--out FILE]\n"
         "  molarium-cli sweep  [--programs ID,...] [--speeds 5,25,100] [--temperatures T,...]\n"
         "               [--seeds N] [--first-seed S] [--ticks N] [--jobs J] [--defaults-only]\n"
         "               [--measure] [--out FILE]\n";
}

// The registry as one JSON object, for the tools that build pages from it.
void WriteListJson(std::ostream& out) {
  // The output holds the families first, then the programs in table order. A program without a
  // chooser code gets null for both family and code.
  CJsonWriter j;
  j.BeginObject().Key("families").BeginArray();
  for (const CProgramFamily& f : ProgramFamilies()) {
    j.BeginObject().Key("family").String(std::string(1, f.digit));
    j.Key("title").String(Tr(f.title)).EndObject();
  }
  j.EndArray().Key("programs").BeginArray();
  for (const CProgramRow& row : ProgramTable()) {
    j.BeginObject().Key("id").Int(row.id).Key("title").String(Tr(row.title));
    if (row.code) {
      j.Key("family").String(std::string(1, row.family)).Key("code").String(row.code);
    } else {
      j.Key("family").Null().Key("code").Null();
    }
    j.Key("panel").Int(row.panel).Key("note").String(Tr(row.note)).EndObject();
  }
  j.EndArray().EndObject();
  out << j.Str() << '\n';
}

void RunList(const std::vector<std::string>& args, std::ostream& out) {
  // Only the exact argument list ["--json"] selects JSON; any other non-empty list is an error.
  if (args.size() == 1 && args[0] == "--json") return WriteListJson(out);
  if (!args.empty()) throw CCliError("list takes no arguments but --json");
  for (const CProgramRow& row : ProgramTable()) {
    out << row.id << '\t' << Tr(row.title) << '\t' << (row.code ? row.code : "-") << '\n';
  }
}

void RunRender(const std::vector<std::string>& args, std::ostream& out) {
  (void)out;
  const CRenderOptions o = ParseRenderOptions(args, CMode::Render);
  // The extension is compared case-insensitively, so "A.PNG" is accepted.
  const std::string ext = Lower(o.out);
  const bool svg = EndsWith(ext, ".svg");
  if (!svg && !EndsWith(ext, ".png")) throw CCliError("--out must end in .png or .svg");

  // The window is the square scene plus the margin, as in state and series, so the same options
  // give the same run.
  CHeadlessSession s(o.size + kMargin, o.size + kMargin, o.seed);
  Prepare(s, o);
  // The graph wants the counts of every tick, so all of them run before it is painted.
  if (o.graph) {
    s.Tick(o.ticks);
    WriteGraph(s, o, svg);
    return;
  }
  // One tick is held back so that the SVG recorder can be attached before the last one. With
  // --ticks 1 this call runs no ticks.
  s.Tick(o.ticks - 1);
  // This is a reference to the view's bitmap, so it holds the picture of the last tick once that
  // tick has run.
  const CBitmap& scene = s.App().View().offscreen;
  if (!svg) {
    s.Tick();
    std::string error;
    if (!WritePng(scene, o.out, &error)) throw CCliError("cannot write " + o.out + ": " + error);
    return;
  }
  CSvgDC recorder(o.size);
  // If the present count is unchanged after the tick, nothing was drawn into the recorder.
  const int presented = s.frame.Presents();
  s.App().View().RecordNextTick(&recorder);
  s.Tick();
  if (s.frame.Presents() == presented) {
    // Nothing was drawn (the placeholder program): the picture is what the view shows.
    CBitmap copy = scene;
    // A copy of the scene is wrapped in a raster DC and blitted whole into the SVG.
    CRasterDC source(copy);
    recorder.BitBlt(0, 0, copy.Width(), copy.Height(), source, 0, 0, SRCCOPY);
  }
  std::ofstream file(o.out, std::ios::binary);
  file << recorder.Finish();
  file.close();
  if (!file) throw CCliError("cannot write " + o.out);
}

// The session is prepared exactly as for render, so state shows what render would draw after the
// same ticks.
void RunState(const std::vector<std::string>& args, std::ostream& out) {
  const CRenderOptions o = ParseRenderOptions(args, CMode::State);
  CHeadlessSession s(o.size + kMargin, o.size + kMargin, o.seed);
  Prepare(s, o);
  s.Tick(o.ticks);
  out << s.Snapshot() << '\n';
}

void RunScript(const std::vector<std::string>& args, std::istream& in, std::ostream& out) {
  std::optional<std::uint32_t> seed;
  // The window defaults to 1024 by 768. --size here accepts 0..4096 per side with no even rule.
  int width = 1024;
  int height = 768;
  std::string file;
  bool haveFile = false;
  CArgs a(args);
  std::string name;
  while (a.Next(name)) {
    if (name == "--seed") {
      seed = ParseSeed(a.Value(name));
    } else if (name == "--size") {
      ParseIntPair(a.Value(name), 0, 4096, width, height, name);
    } else if (name.starts_with("--")) {
      throw CCliError("unknown option '" + name + "'");
    } else if (!haveFile) {
      file = name;
      haveFile = true;
    } else {
      throw CCliError("script takes one file");
    }
  }
  CHeadlessSession s(width, height, seed);
  CScriptRunner runner(s, out);
  if (!haveFile || file == "-") {
    runner.Run(in, "<stdin>");
    return;
  }
  std::ifstream stream(file);
  if (!stream) throw CCliError("cannot read " + file);
  runner.Run(stream, file);
}

void RunSeries(const std::vector<std::string>& args, std::ostream& out) {
  const CRenderOptions o = ParseRenderOptions(args, CMode::Series);
  CHeadlessSession s(o.size + kMargin, o.size + kMargin, o.seed);
  // Every row asked for is kept: a worksheet wants the whole run at the spacing it chose.
  s.App().Document().series = CSeriesRecorder(o.every, std::numeric_limits<std::size_t>::max() / 4);
  Prepare(s, o);
  s.Tick(o.ticks);
  out << s.App().Document().series.Csv(o.csvHeader);
}

namespace {

// Reads a compiled catalogue from `file` and makes it the language of the run.
void UseCatalogueFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw CCliError("cannot read " + file);
  // Kept for the whole run: the catalogue's lookups point into it.
  static std::vector<std::vector<unsigned char>> kept;
  kept.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const std::vector<unsigned char>& bytes = kept.back();
  std::string code = catalogue::CatalogueLanguage(bytes.data(), bytes.size());
  // A catalogue that names no language (or English) is still tried, under a code of its own.
  if (code.empty() || catalogue::Resolve(code) == "en") code = "x_file";
  std::string error;
  // Registration happens under the resolved code before the language is switched, so a catalogue
  // that fails to load leaves the current language as it was.
  if (!catalogue::AddCatalogue(code, bytes.data(), bytes.size(), &error)) {
    throw CCliError(file + ": " + error);
  }
  catalogue::SetLanguage(code);
}

}  // namespace

// The language options are removed wherever they stand among the arguments and are applied in
// order, so a later --lang overrides an earlier one. In the "--lang CODE" form the next token is
// taken as the value even if it starts with "--".
std::vector<std::string> TakeLanguage(const std::vector<std::string>& args) {
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    bool taken = false;
    for (const std::string option : {"--lang", "--lang-file"}) {
      // "--lang-file=x" does not start with "--lang=", so it passes over the first option and
      // matches the second.
      if (arg != option && !arg.starts_with(option + "=")) continue;
      std::string value;
      if (arg == option) {
        if (i + 1 >= args.size()) throw CCliError(option + " needs a value");
        value = args[++i];
      } else {
        value = arg.substr(option.size() + 1);
      }
      if (option == "--lang-file") {
        UseCatalogueFile(value);
      } else if (!catalogue::SetLanguage(value)) {
        throw CCliError("there is no language '" + value +
                        "'; the languages shipped are: " + catalogue::ShippedCodes());
      }
      taken = true;
      break;
    }
    if (!taken) rest.push_back(arg);
  }
  return rest;
}
