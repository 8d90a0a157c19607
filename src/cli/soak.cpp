// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "cli/soak.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>

#include "app/program_table.h"
#include "cli/child_process.h"
#include "cli/cli_error.h"
#include "cli/headless_session.h"
#include "cli/script_runner.h"

namespace {

using Clock = std::chrono::steady_clock;

// Every session starts in a window of this size: the script command's default, which the
// printed command line repeats.
constexpr int kStartWidth = 1024;
constexpr int kStartHeight = 768;

// --- Running events -----------------------------------------------------------------------------

// Runs one event's lines. Returns false once the window has been closed.
bool RunEvent(CScriptRunner& runner, const CSoakEvent& e) {
  // Stops at the line that closes the window, and the event's remaining lines are not run.
  for (const std::string& line : e) {
    if (!runner.RunLine(line)) return false;
  }
  return true;
}

// Messages on the wire are one per line, so a newline left in an error text would split it into
// lines read as bogus tags.
std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  std::replace(text.begin(), text.end(), '\r', ' ');
  return text;
}

// --- Child processes ----------------------------------------------------------------------------

constexpr int kExitBroken = 3;
// Exit codes the child's body returns after a failed check and after an exception; RunInChild
// treats any other non-zero status, or death by a signal, as a crash.
constexpr int kExitThrown = 4;

// The child's side of the pipe: whole messages, one line each.
class CWire {
 public:
  explicit CWire(int fd) : fd_(fd) {}
  // Messages are a tag letter, a space, the rest and a newline; one Send may carry several lines,
  // as an event's announcement does.
  void Send(const std::string& text) { WriteAll(fd_, text); }

 private:
  int fd_;
};

// Built up from the child's wire messages while it runs, then completed from its exit status.
struct CChildResult {
  CReplayOutcome::Kind kind = CReplayOutcome::Clean;
  std::string what;                  // as the child or the sanitizer said it
  std::string signature;             // `what` without numbers, to tell failures apart
  std::optional<std::size_t> event;  // the failing event, or the last one started
  std::vector<CSoakEvent> events;    // the events a generating child announced
  // Program id mapped to the number of events after which that program was current, summed over
  // every P message.
  std::map<int, long long> perProgram;
  long long eventsRun = 0;
  double slowestSeconds = 0;
  std::string slowestEvent;
};

// Failures that differ only in numbers count as the same: "exit status 134" and "exit status 139"
// both become "exit status ", and an event index inside a message stops mattering.
std::string WithoutDigits(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c < '0' || c > '9') out.push_back(c);
  }
  return out;
}

std::string SignalName(int sig) {
  const char* name = ::strsignal(sig);
  // When strsignal gives no name, only the number is reported.
  return "killed by signal " + std::to_string(sig) + (name ? std::string(" (") + name + ")" : "");
}

// Runs `body` in a child process; it talks back through a CWire. The child's standard error
// is read here too: copied to ours when `echo`, and searched for a sanitizer's summary.
CChildResult RunInChild(const std::function<int(CWire&)>& body, double eventTimeoutSeconds,
                        bool echo) {
  // The codes the body returns are matched against the child's exit status below.
  const CChildProcess child = ForkChild(
      [&body](int fd) {
        CWire wire(fd);
        return body(wire);
      },
      true, CChildExit::Normal, "soak");
  const pid_t pid = child.pid;

  CChildResult result;
  std::string msgBuffer;
  std::string errTail;
  std::string summary;
  // Both pipes are read as data arrives, so the child's standard error is copied and searched
  // while it runs and can never fill up and stall the child.
  pollfd fds[2] = {{child.messages, POLLIN, 0}, {child.errors, POLLIN, 0}};
  // Only H and E messages move this forward, so the timeout measures time without progress, not
  // the total run: with a 10 s timeout, an event started at 0 s and a heartbeat at 4 s, the child
  // is killed at 14 s if nothing more arrives.
  auto lastProgress = Clock::now();
  const auto timeout = std::chrono::duration<double>(eventTimeoutSeconds);
  bool hung = false;

  const auto handle = [&](const std::string& line) {
    if (line.empty()) return;
    const char tag = line[0];
    // The first two characters are the tag and its space; a bare tag gives an empty rest.
    const std::string rest = line.size() > 2 ? line.substr(2) : std::string();
    if (tag == 'H') {
      lastProgress = Clock::now();
    } else if (tag == 'E') {
      lastProgress = Clock::now();
      // Set to the event that has just started, so after a crash or a freeze it names the event
      // that was running.
      result.event = static_cast<std::size_t>(std::stoull(rest));
      result.events.emplace_back();
    } else if (tag == 'L') {
      // L lines belong to the most recent E; any that arrive before the first E are dropped.
      if (!result.events.empty()) result.events.back().push_back(rest);
    } else if (tag == 'F' || tag == 'X') {
      // F and X both carry the event index, then a space, then the text; with no text, what stays
      // empty.
      const auto space = rest.find(' ');
      result.event = static_cast<std::size_t>(std::stoull(rest.substr(0, space)));
      result.what = space == std::string::npos ? std::string() : rest.substr(space + 1);
    } else if (tag == 'P') {
      std::istringstream in(rest);
      int id = 0;
      long long n = 0;
      if (in >> id >> n) result.perProgram[id] += n;
    } else if (tag == 'N') {
      result.eventsRun = std::stoll(rest);
    } else if (tag == 'T') {
      const auto space = rest.find(' ');
      // The child reports milliseconds, which are stored here as seconds.
      result.slowestSeconds = std::stod(rest.substr(0, space)) / 1000.0;
      result.slowestEvent = space == std::string::npos ? std::string() : rest.substr(space + 1);
    }
  };

  while (fds[0].fd >= 0 || fds[1].fd >= 0) {
    // Poll waits no longer than what is left of the timeout, rounded up by 1 ms: 2.4 ms left gives
    // 3 ms, and an overdue timeout gives 1 ms, so the check below fires promptly.
    const auto left = timeout - (Clock::now() - lastProgress);
    const int waitMs = static_cast<int>(
        std::max(0.0, std::chrono::duration<double, std::milli>(left).count()) + 1);
    const int ready = ::poll(fds, 2, waitMs);
    if (ready < 0) {
      if (errno == EINTR) continue;
      // Any other poll error stops the reading, but the child is still reaped below.
      break;
    }
    if (ready == 0) {
      // A poll that times out can still come before the deadline, so the deadline is checked again
      // before the child is killed.
      if (Clock::now() - lastProgress >= timeout) {
        hung = true;
        ::kill(pid, SIGKILL);
        break;
      }
      continue;
    }
    for (int k = 0; k < 2; ++k) {
      // POLLHUP and POLLERR are read as well, so a closed end shows up as a read of 0 and gets
      // closed here.
      if (fds[k].fd < 0 || !(fds[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buffer[65536];
      const ssize_t n = ::read(fds[k].fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        ::close(fds[k].fd);
        // A negative descriptor is ignored by poll; the loop ends once both pipes are closed this
        // way.
        fds[k].fd = -1;
        continue;
      }
      if (k == 0) {
        msgBuffer.append(buffer, static_cast<std::size_t>(n));
        std::size_t start = 0;
        // Only complete lines are handled; a partial line stays in the buffer until the rest of it
        // arrives.
        for (std::size_t nl; (nl = msgBuffer.find('\n', start)) != std::string::npos;) {
          handle(msgBuffer.substr(start, nl - start));
          start = nl + 1;
        }
        msgBuffer.erase(0, start);
      } else {
        if (echo) {
          std::cerr.write(buffer, n);
          std::cerr.flush();
        }
        errTail.append(buffer, static_cast<std::size_t>(n));
        std::size_t start = 0;
        for (std::size_t nl; (nl = errTail.find('\n', start)) != std::string::npos;) {
          const std::string line = errTail.substr(start, nl - start);
          // Only the last summary line is kept, and the prefix is stripped from it.
          if (line.starts_with("SUMMARY: ")) summary = line.substr(9);
          start = nl + 1;
        }
        errTail.erase(0, start);
        // Caps the unfinished tail at 64 KiB, so a very long line without a newline cannot grow
        // without limit; such a line loses its start.
        if (errTail.size() > 65536) errTail.erase(0, errTail.size() - 65536);
      }
    }
  }
  // Pipes still open after a hang or a poll error are closed here.
  for (pollfd& f : fds) {
    if (f.fd >= 0) ::close(f.fd);
  }
  // The child is reaped in every case, including after it was killed.
  const int status = WaitForChild(pid);

  // A freeze outranks the exit status, which would only show the SIGKILL; the signature is fixed,
  // so any two freezes match.
  if (hung) {
    result.kind = CReplayOutcome::Frozen;
    result.what = "frozen: no event or timer message done within " +
                  std::to_string(static_cast<int>(eventTimeoutSeconds)) + " s";
    result.signature = "frozen";
    return result;
  }
  // Death by a signal gives -1 and so falls through to the crash branch.
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (code == 0) {
    result.kind = CReplayOutcome::Clean;
  } else if (code == kExitBroken) {
    result.kind = CReplayOutcome::Broken;
  } else if (code == kExitThrown) {
    result.kind = CReplayOutcome::Thrown;
    result.what = "exception: " + result.what;
  } else {
    result.kind = CReplayOutcome::Crashed;
    // A sanitizer's summary is preferred over the bare signal or exit status, because it tells
    // crashes of different kinds apart.
    if (!summary.empty()) {
      result.what = summary;
    } else if (WIFSIGNALED(status)) {
      result.what = SignalName(WTERMSIG(status));
    } else {
      result.what = "exit status " + std::to_string(code);
    }
  }
  result.signature = WithoutDigits(result.what);
  return result;
}

// Tells the parent, at most once a second, that the program still handles timer messages,
// so that a long wait is not taken for a frozen program.
void WatchTimers(CHeadlessSession& s, CWire& wire) {
  // The observer is installed on the child's session; last lives in the mutable lambda, so
  // messages come at most one a second however often the timers fire.
  s.SetTimerObserver([&wire, last = Clock::now()]() mutable {
    const auto now = Clock::now();
    if (now - last < std::chrono::seconds(1)) return;
    last = now;
    wire.Send("H\n");
  });
}

// A generating child: draws and runs events, announcing each before it runs.
int GenerateSession(CWire& wire, std::uint32_t docSeed, std::uint32_t eventSeed, int firstProgram,
                    long long maxEvents, Clock::time_point deadline,
                    const std::function<std::string(CHeadlessSession&)>& check) {
  // Each event is announced before it runs, so that after a crash the parent still holds the lines
  // that led up to it.
  std::map<int, long long> perProgram;
  long long i = 0;
  double slowestMs = 0;
  std::string slowest;
  try {
    CHeadlessSession s(kStartWidth, kStartHeight, docSeed);
    WatchTimers(s, wire);
    // Output from snapshot lines is collected here and never read.
    std::ostringstream sink;
    CScriptRunner runner(s, sink);
    CSoakEventSource source(eventSeed, firstProgram, kStartWidth, kStartHeight);
    // The first event always runs, even when the deadline has already passed, so every session
    // makes some progress.
    for (; i < maxEvents && (i == 0 || Clock::now() < deadline); ++i) {
      const CSoakEvent e = source.Next(s);
      std::string text = "E " + std::to_string(i) + "\n";
      for (const std::string& line : e) text += "L " + line + "\n";
      wire.Send(text);
      const auto began = Clock::now();
      const bool open = RunEvent(runner, e);
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - began).count();
      if (ms > slowestMs) {
        slowestMs = ms;
        slowest.clear();
        for (const std::string& line : e) slowest += (slowest.empty() ? "" : "; ") + line;
      }
      if (!open) {
        // Counts the event that closed the window, because break skips the loop's own increment;
        // that event is not checked.
        ++i;
        break;
      }
      // A caller's check replaces CheckSession when one is given.
      const std::string broken = check ? check(s) : CheckSession(s);
      if (!broken.empty()) {
        wire.Send("F " + std::to_string(i) + " " + OneLine(broken) + "\n");
        return kExitBroken;
      }
      // Counted only for events that passed the check.
      if (const CProgram* p = s.App().Document().current) ++perProgram[p->GetId()];
    }
  } catch (const std::exception& ex) {
    wire.Send("X " + std::to_string(i) + " " + OneLine(ex.what()) + "\n");
    return kExitThrown;
  }
  // The totals go out last, after P lines, then T, then N; the parent reads them only for a
  // session that ended cleanly.
  std::string text;
  for (const auto& [id, n] : perProgram) {
    text += "P " + std::to_string(id) + " " + std::to_string(n) + "\n";
  }
  text += "T " + std::to_string(slowestMs) + " " + slowest + "\n";
  wire.Send(text + "N " + std::to_string(i) + "\n");
  return 0;
}

// Runs `events` on a fresh session, checking after each; `before` hears of each event
// before it runs. Returns the first event whose check failed, with what it found.
std::optional<std::pair<std::size_t, std::string>> RunChecked(
    std::uint32_t seed, const std::vector<CSoakEvent>& events,
    const std::function<std::string(CHeadlessSession&)>& check,
    const std::function<void(CHeadlessSession&, std::size_t)>& before) {
  // Each call builds a fresh session with the given seed, so a replay starts from the same
  // document as the generating session did.
  CHeadlessSession s(kStartWidth, kStartHeight, seed);
  std::ostringstream sink;
  CScriptRunner runner(s, sink);
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (before) before(s, i);
    // A closed window ends the replay without a failure.
    if (!RunEvent(runner, events[i])) break;
    const std::string broken = check ? check(s) : CheckSession(s);
    if (!broken.empty()) return std::make_pair(i, broken);
  }
  return std::nullopt;
}

// A replaying child: runs the given events, checking after each.
int ReplaySession(CWire& wire, std::uint32_t docSeed, const std::vector<CSoakEvent>& events,
                  const std::function<std::string(CHeadlessSession&)>& check) {
  std::size_t at = 0;
  try {
    // The session lives inside RunChecked and is reachable only through the hook, so the timer
    // watch is installed from there at the first event.
    const auto broken = RunChecked(docSeed, events, check, [&](CHeadlessSession& s, std::size_t i) {
      if (i == 0) WatchTimers(s, wire);
      at = i;
      // Each E message resets the parent's timeout and records the event that is running, in case
      // of a crash.
      wire.Send("E " + std::to_string(i) + "\n");
    });
    if (broken) {
      wire.Send("F " + std::to_string(broken->first) + " " + OneLine(broken->second) + "\n");
      return kExitBroken;
    }
  } catch (const std::exception& ex) {
    wire.Send("X " + std::to_string(at) + " " + OneLine(ex.what()) + "\n");
    return kExitThrown;
  }
  wire.Send("N " + std::to_string(events.size()) + "\n");
  return 0;
}

// Packs the seed and k into 64 bits, adds a constant and applies xor-shift and multiply rounds,
// then folds the result to 32 bits; neighbouring k values give unrelated seeds.
std::uint32_t Mix(std::uint32_t seed, std::uint32_t k) {
  std::uint64_t z = ((static_cast<std::uint64_t>(seed) << 32) | k) + 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<std::uint32_t>(z ^ (z >> 31));
}

double Seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// The programs a session may start with: those that exist and have a chooser code.
std::vector<int> StartPrograms() {
  // Table rows without a chooser code are left out, since Select can only reach a program through
  // its code.
  std::vector<int> ids;
  for (const CProgramRow& row : ProgramTable()) {
    if (row.code) ids.push_back(row.id);
  }
  return ids;
}

// A count in a tick, timer or wait line, and the line with another count.
bool CountOf(const std::string& line, std::string& head, long long& n) {
  // Recognises "tick N", "wait MS" and "timer ID N"; head is the line up to the count, so head
  // plus a new count rebuilds it: "timer 1003 40" gives head "timer 1003 " and n 40.
  std::istringstream in(line);
  std::vector<std::string> t;
  for (std::string w; in >> w;) t.push_back(w);
  if (t.empty()) return false;
  if ((t[0] == "tick" || t[0] == "wait") && t.size() == 2) {
    head = t[0] + " ";
  } else if (t[0] == "timer" && t.size() == 3) {
    head = t[0] + " " + t[1] + " ";
  } else {
    return false;
  }
  char* end = nullptr;
  n = std::strtoll(t.back().c_str(), &end, 10);
  // The whole token must be a number; a bare "tick", with no count, is not matched at all.
  return end && *end == '\0';
}

}  // namespace

// Runs in this process, with no child, no timeout and no crash protection.
std::optional<std::pair<std::size_t, std::string>> ReplayEvents(
    std::uint32_t seed, const std::vector<CSoakEvent>& events,
    const std::function<std::string(CHeadlessSession&)>& check) {
  return RunChecked(seed, events, check, {});
}

std::vector<CSoakEvent> ShrinkEvents(
    std::vector<CSoakEvent> events,
    const std::function<std::optional<std::size_t>(const std::vector<CSoakEvent>&)>& fails,
    Clock::time_point deadline, int* replays) {
  const auto timeUp = [&] { return Clock::now() >= deadline; };
  // Tries a candidate; on the same failure it becomes the new best, cut after the event
  // that failed.
  const auto accept = [&](std::vector<CSoakEvent> candidate) {
    // An empty candidate is refused without a replay.
    if (candidate.empty()) return false;
    if (replays) ++*replays;
    const std::optional<std::size_t> at = fails(candidate);
    if (!at) return false;
    // When the candidate fails at index 3 of 10 events, only the first 4 are kept.
    candidate.resize(std::min(candidate.size(), *at + 1));
    events = std::move(candidate);
    return true;
  };

  // Chunks of events, halving their size until single events.
  std::size_t n = 2;
  while (events.size() >= 2 && !timeUp()) {
    const std::size_t size = events.size();
    n = std::min(n, size);
    bool reduced = false;
    for (std::size_t i = 0; i < n && !timeUp(); ++i) {
      const std::size_t begin = i * size / n;
      const std::size_t end = (i + 1) * size / n;
      std::vector<CSoakEvent> candidate(events.begin(), events.begin() + begin);
      candidate.insert(candidate.end(), events.begin() + end, events.end());
      if (accept(std::move(candidate))) {
        // After a success the chunks get slightly coarser again, but never fewer than two.
        n = std::max<std::size_t>(n - 1, 2);
        reduced = true;
        break;
      }
    }
    if (!reduced) {
      // Stops once single events have been tried without any reduction; otherwise the number of
      // chunks doubles, up to the event count.
      if (n >= size) break;
      n = std::min(size, n * 2);
    }
  }
  // Single lines of events that have more than one (a dialog's answer, say).
  for (std::size_t i = 0; i < events.size() && !timeUp(); ++i) {
    for (std::size_t j = 0;
         i < events.size() && events[i].size() > 1 && j < events[i].size() && !timeUp();) {
      std::vector<CSoakEvent> candidate = events;
      candidate[i].erase(candidate[i].begin() + static_cast<std::ptrdiff_t>(j));
      if (!accept(std::move(candidate))) ++j;
    }
  }
  // Smaller counts of ticks and shorter waits.
  for (std::size_t i = 0; i < events.size() && !timeUp(); ++i) {
    for (std::size_t j = 0; i < events.size() && j < events[i].size() && !timeUp(); ++j) {
      std::string head;
      long long count = 0;
      while (i < events.size() && j < events[i].size() && CountOf(events[i][j], head, count) &&
             count > 1 && !timeUp()) {
        std::vector<CSoakEvent> candidate = events;
        candidate[i][j] = head + std::to_string(count / 2);
        if (!accept(std::move(candidate))) break;
      }
    }
  }
  return events;
}

// The child's standard error is not echoed during replays, and only the outcome is kept.
CReplayOutcome ReplayInChild(std::uint32_t seed, const std::vector<CSoakEvent>& events,
                             const std::function<std::string(CHeadlessSession&)>& check,
                             double eventTimeoutSeconds) {
  const CChildResult c =
      RunInChild([&](CWire& wire) { return ReplaySession(wire, seed, events, check); },
                 eventTimeoutSeconds, false);
  CReplayOutcome outcome;
  outcome.kind = c.kind;
  outcome.what = c.what;
  outcome.event = c.event;
  return outcome;
}

// Runs sessions, each in its own child, until the event budget or the deadline is reached or one
// session fails; a failure is shrunk into the report's script.
CSoakReport RunSoak(const CSoakOptions& o, std::ostream& log) {
  CSoakReport report;
  const auto start = Clock::now();
  const auto deadline = o.seconds > 0 ? start + std::chrono::duration_cast<Clock::duration>(
                                                    std::chrono::duration<double>(o.seconds))
                                      : Clock::time_point::max();
  const std::vector<int> firsts = StartPrograms();
  auto lastLog = start;
  for (std::uint32_t k = 0;; ++k) {
    if (o.events > 0 && report.events >= o.events) break;
    if (Clock::now() >= deadline) break;
    long long n = o.sessionEvents;
    // The last session is trimmed to what is left of the budget: with 10,000 events wanted and
    // 9,000 done, it runs at most 1,000.
    if (o.events > 0) n = std::min(n, o.events - report.events);
    // Even and odd k give each session its own document seed and event seed, both derived from the
    // one run seed, so the whole run can be repeated.
    const std::uint32_t docSeed = Mix(o.seed, 2 * k);
    const std::uint32_t eventSeed = Mix(o.seed, 2 * k + 1);
    // The starting program cycles through those that have a code; with none available it falls
    // back to 0.
    const int first = firsts.empty() ? 0 : firsts[k % firsts.size()];
    const auto sessionDeadline =
        o.sessionSeconds > 0
            ? std::min(deadline,
                       Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                          std::chrono::duration<double>(o.sessionSeconds)))
            : deadline;
    CChildResult r = RunInChild(
        [&](CWire& wire) {
          return GenerateSession(wire, docSeed, eventSeed, first, n, sessionDeadline, o.check);
        },
        o.eventTimeoutSeconds, o.echoChildErrors);
    ++report.sessions;
    // Only clean sessions add to the totals, and progress is logged at most once every 30 s.
    if (r.kind == CReplayOutcome::Clean) {
      report.events += r.eventsRun;
      for (const auto& [id, count] : r.perProgram) report.eventsPerProgram[id] += count;
      if (r.slowestSeconds > report.slowestSeconds) {
        report.slowestSeconds = r.slowestSeconds;
        report.slowestEvent = r.slowestEvent;
      }
      if (Clock::now() - lastLog > std::chrono::seconds(30)) {
        lastLog = Clock::now();
        log << "soak: " << report.events << " events, " << report.sessions << " sessions, "
            << std::fixed << std::setprecision(0) << Seconds(lastLog - start) << " s"
            << std::defaultfloat << std::endl;
      }
      continue;
    }

    // A failure: keep the events up to the one that failed and shrink them.
    std::vector<CSoakEvent> events = std::move(r.events);
    if (events.empty()) {
      // It failed before its first event: there is nothing to shrink.
      report.failed = true;
      report.failure = r.what;
      report.failedSession = static_cast<int>(k) + 1;
      report.failedEvent = report.events;
      report.scriptSeed = docSeed;
      log << "soak: FAILED before the first event of session " << k + 1 << ": " << r.what
          << std::endl;
      break;
    }
    // The failing event is clamped to the events that were announced; with no index reported, the
    // last announced event is used.
    const std::size_t at = r.event ? std::min(*r.event, events.size() - 1) : events.size() - 1;
    events.resize(at + 1);
    report.failed = true;
    report.failure = r.what;
    report.failedSession = static_cast<int>(k) + 1;
    // Numbered from 1 across the whole run: 9,000 events in earlier sessions and a failure at
    // index 4 give event 9,005.
    report.failedEvent = report.events + static_cast<long long>(at) + 1;
    report.events += static_cast<long long>(at) + 1;
    report.scriptSeed = docSeed;
    report.eventsBeforeShrinking = static_cast<long long>(events.size());
    log << "soak: FAILED at event " << report.failedEvent << " (session " << report.failedSession
        << ", its event " << at + 1 << "): " << r.what << std::endl;
    log << "soak: shrinking " << events.size() << " events..." << std::endl;
    const CReplayOutcome::Kind kind = r.kind;
    const std::string signature = r.signature;
    // A replay counts only when it fails the same way: the same kind and the same digit-free text,
    // while freezes always match each other through the fixed signature.
    const auto fails = [&](const std::vector<CSoakEvent>& candidate) -> std::optional<std::size_t> {
      const CReplayOutcome c = ReplayInChild(docSeed, candidate, o.check, o.eventTimeoutSeconds);
      if (c.kind != kind ||
          (kind == CReplayOutcome::Frozen ? "frozen" : WithoutDigits(c.what)) != signature) {
        return std::nullopt;
      }
      // Without a reported index, the failure is taken to lie at the candidate's last event.
      return c.event ? *c.event : candidate.size() - 1;
    };
    const auto shrinkDeadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                   std::chrono::duration<double>(o.shrinkSeconds));
    events = ShrinkEvents(std::move(events), fails, shrinkDeadline, &report.replays);
    for (const CSoakEvent& e : events) {
      report.script.insert(report.script.end(), e.begin(), e.end());
    }
    // The script runner checks invariants only on check lines, so a broken invariant reproduces
    // only when one is appended.
    if (kind == CReplayOutcome::Broken) report.script.push_back("check");
    break;
  }
  report.seconds = Seconds(Clock::now() - start);
  return report;
}

int RunSoakCommand(const std::vector<std::string>& args, std::ostream& out) {
  CSoakOptions o;
  // Without --seed each run uses a different seed, which is printed so the run can be repeated.
  o.seed = static_cast<std::uint32_t>(std::time(nullptr));
  bool haveEvents = false;
  bool haveSession = false;
  std::string scriptFile;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> value;
    // Accepts both "--name=value" and "--name value"; next() consumes the following argument only
    // in the second form.
    if (const auto eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    const auto next = [&]() -> std::string {
      if (value) return *value;
      if (i + 1 >= args.size()) throw CCliError(name + " needs a value");
      return args[++i];
    };
    if (name == "--seed") {
      o.seed = static_cast<std::uint32_t>(ParseInteger(next(), 0, 0xFFFFFFFFLL, name));
    } else if (name == "--events") {
      o.events = ParseInteger(next(), 1, 1'000'000'000'000LL, name);
      haveEvents = true;
    } else if (name == "--seconds") {
      o.seconds = ParseReal(next(), name);
      if (!(o.seconds > 0)) throw CCliError("--seconds must be above 0");
    } else if (name == "--session") {
      o.sessionEvents = static_cast<int>(ParseInteger(next(), 1, 10'000'000, name));
      haveSession = true;
    } else if (name == "--shrink-seconds") {
      o.shrinkSeconds = ParseReal(next(), name);
      if (o.shrinkSeconds < 0) throw CCliError("--shrink-seconds must not be negative");
    } else if (name == "--out") {
      scriptFile = next();
      if (scriptFile.empty()) throw CCliError("--out needs a file name");
    } else {
      throw CCliError("unknown option '" + name + "'");
    }
  }
  // With neither an event count nor a time limit, the run is capped at 10,000 events.
  if (!haveEvents && o.seconds <= 0) o.events = 10'000;
  // A time budget is shared out: each program starts a session of its own.
  if (o.seconds > 0 && !haveSession) {
    // Gives each starting program an equal share of the time budget: 60 s over 20 programs gives
    // sessions of 3 s each.
    o.sessionSeconds =
        o.seconds / static_cast<double>(std::max<std::size_t>(1, StartPrograms().size()));
  }

  out << "soak: seed " << o.seed << ", ";
  if (o.events > 0) {
    out << "up to " << o.events << " events, ";
  } else {
    out << "no event limit, ";
  }
  if (o.seconds > 0) {
    out << "up to " << o.seconds << " s, ";
  } else {
    out << "no time limit, ";
  }
  out << "sessions of up to " << o.sessionEvents << " events";
  if (o.sessionSeconds > 0) {
    std::ostringstream share;
    share << std::setprecision(3) << o.sessionSeconds;
    out << " or " << share.str() << " s";
  }
  out << std::endl;
  const CSoakReport r = RunSoak(o, out);

  out << "soak: " << r.events << " events in " << r.sessions << " session"
      << (r.sessions == 1 ? "" : "s") << ", " << std::fixed << std::setprecision(1) << r.seconds
      << " s" << std::defaultfloat << std::endl;
  const std::vector<int> firsts = StartPrograms();
  int visited = 0;
  // Counts the starting programs that were current after at least one clean event.
  for (int id : firsts) visited += r.eventsPerProgram.count(id) ? 1 : 0;
  out << "soak: " << visited << " of " << firsts.size() << " programs current during the run:";
  for (const auto& [id, n] : r.eventsPerProgram) out << ' ' << id << ':' << n;
  out << '\n';
  if (!r.slowestEvent.empty()) {
    out << "soak: slowest event " << std::fixed << std::setprecision(2) << r.slowestSeconds
        << " s: " << r.slowestEvent << std::defaultfloat << '\n';
  }
  out << "soak: checked after every event:\n";
  for (const std::string& item : CheckedInvariants()) out << "  - " << item << '\n';
  out << "  - and that nothing crashes, throws or trips a sanitizer, and that no event or timer "
         "message takes longer than "
      << static_cast<int>(o.eventTimeoutSeconds) << " s\n";
  if (!r.failed) {
    out << "soak: clean" << std::endl;
    // Returns 0 for a clean run and 1 for a failure, and main passes either one on as the exit
    // status.
    return 0;
  }
  out << "soak: FAILED at event " << r.failedEvent << " (session " << r.failedSession
      << "): " << r.failure << '\n'
      << "soak: shortest script, " << r.script.size() << " lines (from " << r.eventsBeforeShrinking
      << " events, " << r.replays << " replays); run it with\n"
      << "  molarium-cli script --seed " << r.scriptSeed << " --size " << kStartWidth << ','
      << kStartHeight << " FILE\n"
      << "--- script ---\n";
  for (const std::string& line : r.script) out << line << '\n';
  out << "--- end ---" << std::endl;
  if (!scriptFile.empty()) {
    std::ofstream file(scriptFile);
    // The header lines start with "#", so the script runner reads the saved file as comments
    // followed by the script.
    file << "# molarium-cli script --seed " << r.scriptSeed << " --size " << kStartWidth << ','
         << kStartHeight << " FILE\n# " << OneLine(r.failure) << '\n';
    for (const std::string& line : r.script) file << line << '\n';
    // The stream is checked only after everything has been written, so any failed write is
    // reported once.
    if (!file) throw CCliError("cannot write " + scriptFile);
  }
  return 1;
}
