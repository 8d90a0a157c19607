// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "cli/sweep.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iostream>
#include <map>
#include <ostream>
#include <sstream>
#include <thread>

#include "app/program_table.h"
#include "app/resource_tables.h"
#include "cli/child_process.h"
#include "cli/cli_error.h"
#include "cli/headless_session.h"
#include "cli/session_check.h"
#include "framework/command_ids.h"
#include "framework/plausibility.h"

namespace {

// A small scene keeps drawing cheap; the physics does not depend on the scene's size.
constexpr int kClientSize = 216;
constexpr long long kMaxTicks = 1'000'000;

// Maps a speed value to its menu command. Only 0, 5, 25 and 100 get past option parsing, so 100,
// like any other value, falls through to the fast command.
int SpeedCommand(int speed) {
  switch (speed) {
    case 0:
      return ID_SPEED_STOP;
    case 5:
      return ID_SPEED_SLOW;
    case 25:
      return ID_SPEED_NORMAL;
    default:
      return ID_SPEED_FAST;
  }
}

// Names each speed the same way SpeedCommand maps it, so the table's text and the replay script's
// command always agree; any value other than 0, 5 or 25 reads as Fast.
const char* SpeedName(int speed) {
  switch (speed) {
    case 0:
      return "Stop";
    case 5:
      return "Slow";
    case 25:
      return "Normal";
    default:
      return "Fast";
  }
}

// Turns line breaks into blanks, so a caption or message fits one tab-separated field or one line
// of the child's reply. A CR LF pair becomes two blanks.
std::string OneLine(std::string s) {
  std::replace(s.begin(), s.end(), '\n', ' ');
  std::replace(s.begin(), s.end(), '\r', ' ');
  return s;
}

// Labels a row's setting for the table. Control 0 is the run with no click; a program without a
// panel, or an id its bar lacks, gives a caption of "?".
std::string SettingName(int program, int control) {
  if (control == 0) return "default";
  const CProgramRow* row = FindProgramRow(program);
  const DialogTemplate* bar = row && row->panel ? FindBar(row->panel) : nullptr;
  const ControlTemplate* c = bar ? bar->FindControl(control) : nullptr;
  // Example: a caption "A\r\nB" becomes "A  B" here and "A B" once the collapse below has run.
  std::string caption = c ? OneLine(c->caption) : std::string("?");
  // Collapse the runs of blanks that line breaks leave.
  caption.erase(std::unique(caption.begin(), caption.end(),
                            [](char a, char b) { return a == ' ' && b == ' '; }),
                caption.end());
  return "\"" + caption + "\" (" + std::to_string(control) + ")";
}

// Splits a comma list and range-checks each item with ParseInteger, which names `what` in its
// errors. "5,25," yields two items, because getline makes no empty item after the last comma, but
// "5,,25" hands an empty item to ParseInteger.
std::vector<int> ParseList(const std::string& text, long long min, long long max,
                           const std::string& what) {
  std::vector<int> values;
  std::stringstream in(text);
  for (std::string item; std::getline(in, item, ',');) {
    values.push_back(static_cast<int>(ParseInteger(item, min, max, what)));
  }
  if (values.empty()) throw CCliError(what + " needs at least one value");
  return values;
}

// With the defaults, each program setting gets 3 speeds x 4 temperatures x 10 seeds = 120 runs. An
// empty `programs` is filled in after parsing.
struct CSweepOptions {
  std::vector<int> programs;
  std::vector<int> speeds{5, 25, 100};
  std::vector<int> temperatures{1, 10, 50, 120};
  int seeds = 10;
  std::uint32_t firstSeed = 1;
  int ticks = 3000;
  int jobs = 2;
  bool defaultsOnly = false;
  bool measure = false;
  std::string out;
};

// Options may come in any order, and a repeated option overwrites the earlier value. Jobs default
// to the reported core count, or to 2 when that count is 0.
CSweepOptions ParseSweepOptions(const std::vector<std::string>& args) {
  CSweepOptions o;
  const unsigned cores = std::thread::hardware_concurrency();
  o.jobs = cores > 0 ? static_cast<int>(cores) : 2;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    // Moves `i` past the value so the loop does not read it as an option, and throws when the
    // option is the last argument.
    const auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw CCliError(name + " needs a value");
      return args[++i];
    };
    if (name == "--programs") {
      o.programs = ParseList(value(), 0, 65535, name);
      for (int id : o.programs) {
        // Each program needs a table row and a chooser code, because RunSweepCase selects it
        // through the chooser.
        if (!FindProgramRow(id) || !CHeadlessSession::CodeFor(id)) {
          throw CCliError("unknown program id " + std::to_string(id));
        }
      }
    } else if (name == "--speeds") {
      o.speeds = ParseList(value(), 0, 100, name);
      for (int s : o.speeds) {
        if (s != 0 && s != 5 && s != 25 && s != 100) {
          throw CCliError("--speeds takes 0, 5, 25 and 100");
        }
      }
    } else if (name == "--temperatures") {
      o.temperatures = ParseList(value(), 1, 120, name);
    } else if (name == "--seeds") {
      o.seeds = static_cast<int>(ParseInteger(value(), 1, 100000, name));
    } else if (name == "--first-seed") {
      o.firstSeed = static_cast<std::uint32_t>(ParseInteger(value(), 0, 0xFFFFFFFFLL, name));
    } else if (name == "--ticks") {
      o.ticks = static_cast<int>(ParseInteger(value(), 0, kMaxTicks, name));
    } else if (name == "--jobs") {
      o.jobs = static_cast<int>(ParseInteger(value(), 1, 64, name));
    } else if (name == "--defaults-only") {
      o.defaultsOnly = true;
    } else if (name == "--measure") {
      o.measure = true;
    } else if (name == "--out") {
      o.out = value();
    } else {
      throw CCliError("unknown option '" + name + "'");
    }
  }
  // Without --programs, the sweep takes every table row that has a chooser code, in table order.
  if (o.programs.empty()) {
    for (const CProgramRow& row : ProgramTable()) {
      if (row.code) o.programs.push_back(row.id);
    }
  }
  return o;
}

// One child process running one case.
struct CRunning {
  pid_t pid = -1;
  // The read end the child writes its encoded outcome to; RunAll reads it until the read returns
  // no more data.
  int fd = -1;
  std::size_t index = 0;
  std::string output;
};

// The reply has a first line "ok" or "fail TICK WHAT", then one "m<TAB>QUANTITY<TAB>VALUE" line
// per measured quantity. The %.17g format writes enough digits for strtod to give back the same
// double.
std::string EncodeOutcome(const CSweepOutcome& r) {
  std::string text = r.failed ? "fail " + std::to_string(r.tick) + " " + OneLine(r.what) + "\n"
                              : std::string("ok\n");
  for (const auto& [quantity, value] : r.measured) {
    char number[40];
    std::snprintf(number, sizeof number, "%.17g", value);
    text += "m\t" + OneLine(quantity) + "\t" + number + "\n";
  }
  return text;
}

// The measured lines that follow an outcome's first line.
std::map<std::string, double> DecodeMeasured(const std::string& text) {
  std::map<std::string, double> measured;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with("m\t")) continue;
    // Takes the last tab, so a quantity name that holds a tab stays whole and only the text after
    // that tab is the number.
    const std::size_t tab = line.rfind('\t');
    // Skips a line with no value field. For "m<TAB>x" the last tab is at 1, and for "m<TAB><TAB>5"
    // it is at 2, which would leave an empty name.
    if (tab <= 2) continue;
    measured[line.substr(2, tab - 2)] = std::strtod(line.c_str() + tab + 1, nullptr);
  }
  return measured;
}

// Handles three cases: an "ok" reply, a "fail" reply, and no result line at all, from a crash or
// an exit before writing. Measured lines are decoded in all three.
CSweepOutcome DecodeOutcome(const std::string& text, int status) {
  CSweepOutcome r;
  r.measured = DecodeMeasured(text);
  if (text.starts_with("ok")) return r;
  r.failed = true;
  if (text.starts_with("fail ")) {
    // From "fail 12 message" this keeps "12 message", ending at the first newline.
    std::istringstream in(text.substr(5, text.find('\n') - 5));
    in >> r.tick;
    // std::ws drops the blank between the tick and the message.
    std::getline(in >> std::ws, r.what);
    return r;
  }
  // Tick -1 marks a run that gave no result; RunSweepCommand clamps it to 0 for the replay script.
  r.tick = -1;
  if (WIFSIGNALED(status)) {
    r.what = "crashed: signal " + std::to_string(WTERMSIG(status));
  } else {
    r.what = "the run ended without a result (exit status " +
             std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")";
  }
  return r;
}

// Forks a child that runs the case and writes its encoded outcome to the message pipe. The parent
// keeps only the pid, the pipe and the case's index.
CRunning Spawn(const CSweepCase& c, std::size_t index, int ticks, bool measure) {
  const CChildProcess child = ForkChild(
      [&](int fd) {
        CSweepOutcome r;
        if (measure) plausible::StartMeasuring();
        // Catching here turns an exception into a reported failure, so the child still writes a
        // reply instead of ending with none.
        try {
          r = RunSweepCase(c, ticks);
        } catch (const std::exception& e) {
          r.failed = true;
          r.what = std::string("exception: ") + e.what();
        }
        // Read after the run, including one that threw, so quantities measured before the
        // exception are still reported.
        if (measure) r.measured = plausible::Measured();
        WriteAll(fd, EncodeOutcome(r));
        return 0;
      },
      false, CChildExit::Immediate, "sweep");
  CRunning running;
  running.pid = child.pid;
  running.fd = child.messages;
  running.index = index;
  return running;
}

// Runs every case on `jobs` processes at a time; calls `done` as each finishes.
void RunAll(const std::vector<CSweepCase>& cases, int ticks, int jobs, bool measure,
            const std::function<void(std::size_t, const CSweepOutcome&)>& done) {
  std::vector<CRunning> running;
  std::size_t next = 0;
  // Loops until every case has been started and every child has reported.
  while (next < cases.size() || !running.empty()) {
    // Tops the pool back up to `jobs` children before each wait.
    while (next < cases.size() && static_cast<int>(running.size()) < jobs) {
      running.push_back(Spawn(cases[next], next, ticks, measure));
      ++next;
    }
    // The list is built in the order of `running`, so fds[i] belongs to running[i].
    std::vector<pollfd> fds;
    for (const CRunning& r : running) fds.push_back({r.fd, POLLIN, 0});
    if (::poll(fds.data(), fds.size(), -1) < 0) {
      // An interrupted poll restarts the pass, which also rebuilds the list.
      if (errno == EINTR) continue;
      throw std::runtime_error("sweep: poll failed");
    }
    // Walks backwards so that erasing running[i] leaves the entries still to visit, and their fds
    // indices, in place.
    for (std::size_t i = running.size(); i-- > 0;) {
      // POLLHUP and POLLERR count too: a child that has exited leaves its pipe hung up, and the
      // read then returns 0.
      if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      CRunning& r = running[i];
      char buffer[4096];
      const ssize_t n = ::read(r.fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      // Partial data is appended, and the outcome is decoded only once the pipe is finished, so a
      // reply split over several reads arrives whole.
      if (n > 0) {
        r.output.append(buffer, static_cast<std::size_t>(n));
        continue;
      }
      ::close(r.fd);
      // Reaches here on end of file or on a failed read. WaitForChild supplies the status that
      // DecodeOutcome needs when there is no result line.
      done(r.index, DecodeOutcome(r.output, WaitForChild(r.pid)));
      running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

// One table row for each program and setting, counting its runs across all speeds, temperatures
// and seeds.
struct CRow {
  int program = 0;
  int control = 0;
  int runs = 0;
  int failures = 0;
  std::size_t firstIndex = SIZE_MAX;  // the failing case that comes first in case order
  CSweepOutcome first;
};

}  // namespace

int SweepClientSize() {
  return kClientSize;
}

// Keeps the bar's radio buttons, check boxes and push buttons in template order. The id > 0 test
// drops IDC_STATIC (-1). A program without a panel gets an empty list.
std::vector<int> SweepControls(int program) {
  std::vector<int> controls;
  const CProgramRow* row = FindProgramRow(program);
  const DialogTemplate* bar = row && row->panel ? FindBar(row->panel) : nullptr;
  if (!bar) return controls;
  for (const ControlTemplate& c : bar->controls) {
    const bool clickable = c.kind == ControlKind::Radio || c.kind == ControlKind::CheckBox ||
                           c.kind == ControlKind::PushButton ||
                           c.kind == ControlKind::DefPushButton;
    if (clickable && c.id > 0) controls.push_back(c.id);
  }
  return controls;
}

// The order is: a square session, then the chooser answer queued before Start so that start-up
// picks the program by "#code", then the click, then the speed command, then the temperature.
CSweepOutcome RunSweepCase(const CSweepCase& c, int ticks) {
  CHeadlessSession s(kClientSize, kClientSize, c.seed);
  const char* code = CHeadlessSession::CodeFor(c.program);
  if (!code) return {true, 0, "program " + std::to_string(c.program) + " has no chooser code", {}};
  s.dialogs.QueueChooser({std::string("#") + code});
  s.Start();
  CProgram* current = s.App().Document().current;
  // If the chooser did not select the case's program, the run fails at tick 0.
  if (!current || current->GetId() != c.program) {
    return {true, 0, "program " + std::to_string(c.program) + " was not selected", {}};
  }
  if (c.control != 0) s.Command(c.control);
  s.Command(SpeedCommand(c.speed));
  current->temperature = c.temperature;
  // Checks ticks + 1 times: once after set-up, then after each tick. With 3000 ticks that is 3001
  // checks.
  for (int tick = 0; tick <= ticks; ++tick) {
    if (tick > 0) s.Tick(1);
    // An empty string means every check passed. The first message ends the run at that tick.
    if (std::string broken = CheckProgramState(*current, c.temperature); !broken.empty()) {
      return {true, tick, std::move(broken), {}};
    }
  }
  return {};
}

// Gives RunSweepCase's steps as script lines. Program p, control 1006, speed 25, temperature 50
// and tick 12 become "choose" with p's code, "command 1006", "command 32780", "temperature 50",
// "tick 12" and "plausible". Tick 0 leaves out the tick line.
std::vector<std::string> SweepScript(const CSweepCase& c, int tick) {
  std::vector<std::string> lines;
  const char* code = CHeadlessSession::CodeFor(c.program);
  lines.push_back(std::string("choose ") + (code ? code : "cancel"));
  if (c.control != 0) lines.push_back("command " + std::to_string(c.control));
  lines.push_back("command " + std::to_string(SpeedCommand(c.speed)));
  lines.push_back("temperature " + std::to_string(c.temperature));
  if (tick > 0) lines.push_back("tick " + std::to_string(tick));
  lines.push_back("plausible");
  return lines;
}

int RunSweepCommand(const std::vector<std::string>& args, std::ostream& out) {
  const CSweepOptions o = ParseSweepOptions(args);
  const auto started = std::chrono::steady_clock::now();

  std::vector<CSweepCase> cases;
  std::vector<CRow> rows;
  std::vector<std::size_t> rowOf;
  for (int program : o.programs) {
    // Control 0 comes first and is the run without a click. A program with 4 clickable controls
    // has 5 rows, which is 600 cases with the defaults.
    std::vector<int> controls{0};
    if (!o.defaultsOnly) {
      for (int id : SweepControls(program)) controls.push_back(id);
    }
    for (int control : controls) {
      CRow row;
      row.program = program;
      row.control = control;
      rows.push_back(row);
      for (int speed : o.speeds) {
        for (int temperature : o.temperatures) {
          for (int k = 0; k < o.seeds; ++k) {
            cases.push_back({program, control, speed, temperature,
                             o.firstSeed + static_cast<std::uint32_t>(k)});
            // Points the case at the row pushed just above.
            rowOf.push_back(rows.size() - 1);
          }
        }
      }
    }
  }

  // With --measure: per program and quantity, the largest value and the case that showed it.
  std::map<std::pair<int, std::string>, std::pair<double, std::size_t>> largest;
  std::size_t finished = 0;
  auto lastReport = started;
  RunAll(cases, o.ticks, o.jobs, o.measure, [&](std::size_t index, const CSweepOutcome& r) {
    for (const auto& [quantity, value] : r.measured) {
      auto [it, added] = largest.try_emplace({cases[index].program, quantity}, value, index);
      // Keeps the larger value and the case that showed it. Written as !(value <= old), so a NaN
      // value also replaces the stored one.
      if (!added && !(value <= it->second.first)) it->second = {value, index};
    }
    CRow& row = rows[rowOf[index]];
    ++row.runs;
    ++finished;
    if (r.failed) {
      ++row.failures;
      // Children finish in any order, so keeping the smallest index makes the reported failure the
      // same whatever the jobs count.
      if (index < row.firstIndex) {
        row.firstIndex = index;
        row.first = r;
      }
    }
    const auto now = std::chrono::steady_clock::now();
    // Progress goes to stderr at most every 30 seconds, so the table on `out` stays clean.
    if (now - lastReport > std::chrono::seconds(30)) {
      lastReport = now;
      std::cerr << "sweep: " << finished << " of " << cases.size() << " runs done\n";
    }
  });

  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  int failures = 0;
  std::size_t firstFailing = SIZE_MAX;
  out << "program\ttitle\tsetting\truns\tfailures\tfirst failure\n";
  for (const CRow& row : rows) {
    const CProgramRow* p = FindProgramRow(row.program);
    out << row.program << '\t' << (p ? p->title : "?") << '\t'
        << SettingName(row.program, row.control) << '\t' << row.runs << '\t' << row.failures
        << '\t';
    if (row.failures == 0) {
      out << "-\n";
      continue;
    }
    failures += row.failures;
    // The smallest firstIndex over the failing rows is the earliest failing case overall.
    firstFailing = std::min(firstFailing, row.firstIndex);
    const CSweepCase& c = cases[row.firstIndex];
    out << "seed " << c.seed << ", " << SpeedName(c.speed) << ", temperature " << c.temperature
        << ", tick " << row.first.tick << ": " << row.first.what << '\n';
  }
  if (o.measure) {
    out << "program\tquantity\tlargest\tin\n";
    for (const auto& [key, value] : largest) {
      const CSweepCase& c = cases[value.second];
      out << key.first << '\t' << key.second << '\t' << std::setprecision(4) << value.first << "\t"
          << SettingName(c.program, c.control) << ", seed " << c.seed << ", " << SpeedName(c.speed)
          << ", temperature " << c.temperature << '\n';
    }
  }
  out << "sweep: " << cases.size() << " runs of " << o.ticks << " ticks, " << failures
      << " failed, in " << std::fixed << std::setprecision(0) << seconds << " s on " << o.jobs
      << " processes\n";
  if (failures == 0) return 0;

  // The script of the first failure, to replay and debug.
  const CSweepCase& c = cases[firstFailing];
  const CRow& row = rows[rowOf[firstFailing]];
  // The clamp turns a crash's tick of -1 into 0, so the script replays the set-up only and then
  // checks.
  const std::vector<std::string> script = SweepScript(c, std::max(row.first.tick, 0));
  std::ostringstream text;
  for (const std::string& line : script) text << line << '\n';
  // Without --out, the replay line shows FILE in place of a file name.
  out << "first failure: " << row.first.what << "\n"
      << "replay with: molarium-cli script --seed " << c.seed << " --size " << kClientSize << ','
      << kClientSize << ' ' << (o.out.empty() ? std::string("FILE") : o.out) << "\n"
      << text.str();
  if (!o.out.empty()) {
    std::ofstream file(o.out);
    file << text.str();
    // The stream state is tested after writing, so a file that failed to open or to take the text
    // throws, and this happens after the table has been printed.
    if (!file) throw CCliError("cannot write " + o.out);
  }
  return 1;
}
