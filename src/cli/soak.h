// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The soak: long random sessions on the headless host, as a class of pupils would click
// through the program for an hour, with the application's invariants checked after every
// event. Each session runs in a child process, so that a crash, a sanitizer report or a hang
// is caught as well as a broken invariant. A failing session is shrunk to the shortest script
// (in `molarium-cli script` syntax) that still fails the same way.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "cli/session_check.h"
#include "cli/soak_events.h"

class CHeadlessSession;

// Runs `events` on a fresh session with document seed `seed`, checking after every event.
// Returns the index of the first event after which `check` found something, with what it
// found, or nullopt when every check passed. Exceptions escape. Used in the child processes;
// here so that tests can run it directly.
std::optional<std::pair<std::size_t, std::string>> ReplayEvents(
    std::uint32_t seed, const std::vector<CSoakEvent>& events,
    const std::function<std::string(CHeadlessSession&)>& check);

// How a replay in a child process ended.
struct CReplayOutcome {
  enum Kind { Clean, Broken, Thrown, Crashed, Frozen };
  Kind kind = Clean;
  std::string what;                  // the broken invariant, exception, sanitizer summary, ...
  std::optional<std::size_t> event;  // the event that failed, or the last one started
};

// ReplayEvents in a child process, so that a crash, a sanitizer report or a program frozen
// for `eventTimeoutSeconds` (no event or timer message done) ends only the child. The child's error
// output is read and dropped (a sanitizer's summary becomes `what`).
CReplayOutcome ReplayInChild(std::uint32_t seed, const std::vector<CSoakEvent>& events,
                             const std::function<std::string(CHeadlessSession&)>& check,
                             double eventTimeoutSeconds);

// Delta debugging: shortens `events` as far as removing any one chunk, line or count keeps
// the failure. `fails` runs a candidate and returns the index of the event at which it fails
// the same way, or nullopt. Stops early, with the best found so far, at `deadline`.
std::vector<CSoakEvent> ShrinkEvents(
    std::vector<CSoakEvent> events,
    const std::function<std::optional<std::size_t>(const std::vector<CSoakEvent>&)>& fails,
    std::chrono::steady_clock::time_point deadline, int* replays = nullptr);

struct CSoakOptions {
  std::uint32_t seed = 1;
  long long events = 0;  // 0: no limit on events
  double seconds = 0;    // 0: no limit on time
  int sessionEvents = 5000;
  // 0, or the longest a session runs: with a time budget, a share of it for each program
  // that a session starts with, so that every program has its turn.
  double sessionSeconds = 0;
  double shrinkSeconds = 300;
  // A program that handles neither an event nor a timer message for this long is frozen.
  // The slowest healthy event (a long wait on a crowded simulation in the sanitizer build)
  // takes seconds on a quiet machine; five minutes holds at a load of three times the cores
  // and still ends a real hang within the test's limit.
  double eventTimeoutSeconds = 300;
  // What is checked after every event; CheckSession unless a test gives its own.
  std::function<std::string(CHeadlessSession&)> check;
  // Whether the children's error output (sanitizer reports) reaches our standard error.
  bool echoChildErrors = true;
};

struct CSoakReport {
  long long events = 0;
  int sessions = 0;
  double seconds = 0;
  std::map<int, long long> eventsPerProgram;  // events after which the program was current
  double slowestSeconds = 0;                  // the longest event of the clean sessions
  std::string slowestEvent;                   // its lines
  bool failed = false;
  long long failedEvent = 0;  // 1-based over the whole soak
  int failedSession = 0;      // 1-based
  std::string failure;        // what went wrong
  std::uint32_t scriptSeed = 0;
  std::vector<std::string> script;  // the shortest script that fails the same way
  int replays = 0;
  long long eventsBeforeShrinking = 0;
};

// Runs the soak, writing progress to `log`.
CSoakReport RunSoak(const CSoakOptions& options, std::ostream& log);

// `molarium-cli soak`: parses the arguments, runs the soak and prints the report. Returns
// the exit status: 0 when clean, 1 on a failure. Bad arguments throw CCliError.
int RunSoakCommand(const std::vector<std::string>& args, std::ostream& out);
