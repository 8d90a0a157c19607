#include "cli/cli_commands.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <utility>

#include "app/command_ids.h"
#include "app/program_table.h"
#include "cli/cli_error.h"
#include "cli/headless_session.h"
#include "cli/script_runner.h"
#include "platform/png.h"
#include "platform/raster_dc.h"
#include "platform/svg_dc.h"

namespace {

constexpr int kDefaultSize = 640;
constexpr long long kMinSize = 16;
constexpr long long kMaxSize = 4096;
constexpr long long kMaxTicks = 10'000'000;
// The view leaves 8 pixels around the square on its shorter side.
constexpr int kMargin = 16;

struct CRenderOptions {
  int program = -1;
  int size = kDefaultSize;
  int ticks = 1;
  std::optional<int> speed;
  std::optional<int> temperature;
  std::optional<std::uint32_t> seed;
  bool flat = false;
  bool reverse = false;
  std::optional<std::pair<double, double>> key;
  std::vector<std::pair<double, double>> labels;
  std::string out;
};

// Splits "--name=value" and takes "--name value" otherwise.
class CArgs {
 public:
  explicit CArgs(const std::vector<std::string>& args) : args_(args) {}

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
  std::string Value(const std::string& name) {
    if (inline_) return *std::exchange(inline_, std::nullopt);
    if (i_ >= args_.size()) throw CCliError(name + " needs a value");
    return args_[i_++];
  }
  void NoValue(const std::string& name) const {
    if (inline_) throw CCliError(name + " takes no value");
  }

 private:
  const std::vector<std::string>& args_;
  std::size_t i_ = 0;
  std::optional<std::string> inline_;
};

std::uint32_t ParseSeed(const std::string& text) {
  return static_cast<std::uint32_t>(ParseInteger(text, 0, 0xFFFFFFFFLL, "--seed"));
}

CRenderOptions ParseRenderOptions(const std::vector<std::string>& args, bool wantOut) {
  CRenderOptions o;
  CArgs a(args);
  std::string name;
  while (a.Next(name)) {
    if (name == "--program") {
      o.program = static_cast<int>(ParseInteger(a.Value(name), 0, 65535, name));
    } else if (name == "--size") {
      o.size = static_cast<int>(ParseInteger(a.Value(name), kMinSize, kMaxSize, name));
      if (o.size % 2 != 0) throw CCliError("--size must be even: the scene's side always is");
    } else if (name == "--ticks") {
      o.ticks = static_cast<int>(ParseInteger(a.Value(name), wantOut ? 1 : 0, kMaxTicks, name));
    } else if (name == "--speed") {
      const long long s = ParseInteger(a.Value(name), 0, 100, name);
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
  if (o.program < 0) throw CCliError("--program is required");
  if (!FindProgramRow(o.program)) {
    throw CCliError("unknown program id " + std::to_string(o.program));
  }
  if (o.key && !o.labels.empty()) throw CCliError("--key and --label exclude each other");
  if (wantOut && o.out.empty()) throw CCliError("--out is required");
  return o;
}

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
  const char* code = CHeadlessSession::CodeFor(o.program);
  s.dialogs.QueueChooser(code ? std::vector<std::string>{std::string("#") + code}
                              : std::vector<std::string>{});
  s.Start();
  CProgram* current = s.App().Document().current;
  if (!current || current->GetId() != o.program) {
    throw CCliError("program " + std::to_string(o.program) + " cannot be selected");
  }
  if (o.speed) {
    const int command = *o.speed == 0    ? ID_SPEED_STOP
                        : *o.speed == 5  ? ID_SPEED_SLOW
                        : *o.speed == 25 ? ID_SPEED_NORMAL
                                         : ID_SPEED_FAST;
    s.Command(command);
  }
  if (o.temperature) current->temperature = *o.temperature;
  if (o.flat) s.Command(ID_SPHERES_3D);
  if (o.reverse) s.Command(ID_REVERSE_CONTRAST);
  if (o.key) {
    s.Command(ID_PARTICLE_KEY);
    current->Pick(o.key->first, o.key->second);
  }
  if (!o.labels.empty()) {
    s.Command(ID_LABEL_PARTICLES);
    for (const auto& [x, y] : o.labels) current->Pick(x, y);
  }
}

}  // namespace

const char* Usage() {
  return "usage:\n"
         "  molarium-cli list\n"
         "  molarium-cli render --program ID [--size PX] [--ticks N] [--speed 0|5|25|100]\n"
         "               [--temperature T] [--seed S] [--flat] [--reverse] [--key X,Y]\n"
         "               [--label X,Y ...] --out FILE.png|FILE.svg\n"
         "  molarium-cli state  --program ID [the same options, without --out]\n"
         "  molarium-cli script [--seed S] [--size W,H] [FILE|-]\n"
         "  molarium-cli soak   [--seed S] [--events N] [--seconds T] [--session N]\n"
         "               [--shrink-seconds T] [--out FILE]\n"
         "  molarium-cli sweep  [--programs ID,...] [--speeds 5,25,100] [--temperatures T,...]\n"
         "               [--seeds N] [--first-seed S] [--ticks N] [--jobs J] [--defaults-only]\n"
         "               [--out FILE]\n";
}

void RunList(const std::vector<std::string>& args, std::ostream& out) {
  if (!args.empty()) throw CCliError("list takes no arguments");
  for (int id : ProgramsOrder()) {
    const CProgramRow* row = FindProgramRow(id);
    if (!row) continue;
    const char* code = CHeadlessSession::CodeFor(id);
    out << id << '\t' << row->title << '\t' << (code ? code : "-") << '\n';
  }
}

void RunRender(const std::vector<std::string>& args, std::ostream& out) {
  (void)out;
  const CRenderOptions o = ParseRenderOptions(args, true);
  const std::string ext = Lower(o.out);
  const bool svg = EndsWith(ext, ".svg");
  if (!svg && !EndsWith(ext, ".png")) throw CCliError("--out must end in .png or .svg");

  CHeadlessSession s(o.size + kMargin, o.size + kMargin, o.seed);
  Prepare(s, o);
  s.Tick(o.ticks - 1);
  const CBitmap& scene = s.App().View().offscreen;
  if (!svg) {
    s.Tick();
    std::string error;
    if (!WritePng(scene, o.out, &error)) throw CCliError("cannot write " + o.out + ": " + error);
    return;
  }
  CSvgDC recorder(o.size);
  const int presented = s.frame.Presents();
  s.App().View().RecordNextTick(&recorder);
  s.Tick();
  if (s.frame.Presents() == presented) {
    // Nothing was drawn (the placeholder program): the picture is what the view shows.
    CBitmap copy = scene;
    CRasterDC source(copy);
    recorder.BitBlt(0, 0, copy.Width(), copy.Height(), source, 0, 0, SRCCOPY);
  }
  std::ofstream file(o.out, std::ios::binary);
  file << recorder.Finish();
  file.close();
  if (!file) throw CCliError("cannot write " + o.out);
}

void RunState(const std::vector<std::string>& args, std::ostream& out) {
  const CRenderOptions o = ParseRenderOptions(args, false);
  CHeadlessSession s(o.size + kMargin, o.size + kMargin, o.seed);
  Prepare(s, o);
  s.Tick(o.ticks);
  out << s.Snapshot() << '\n';
}

void RunScript(const std::vector<std::string>& args, std::istream& in, std::ostream& out) {
  std::optional<std::uint32_t> seed;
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
