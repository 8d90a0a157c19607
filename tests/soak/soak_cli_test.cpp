// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// `molarium-cli soak` run as a program: its report, its exit status and its argument errors.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

// Stays at status -1 when the command could not be started or did not end with an exit call, such
// as when a signal killed it.
struct CRun {
  int status = -1;
  std::string out;
};

CRun Cli(const std::string& args) {
  // The shell merges stderr into stdout, so `out` holds every message in the order written.
  const std::string command = std::string(MOLARIUM_CLI) + " " + args + " 2>&1";
  CRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  // Reads until fread returns 0, at end of output or on error; pclose then waits for the program
  // to end.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    run.out.append(buffer, n);
  const int raw = ::pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

TEST(SoakCli, ACleanRunReportsSeedEventsProgramsAndChecks) {
  // 300 events in sessions of 100 events make the "3 sessions" the report is expected to show.
  const CRun run = Cli("soak --seed 4 --events 300 --session 100");
  ASSERT_EQ(run.status, 0) << run.out;
  for (const char* part :
       {"soak: seed 4, up to 300 events", "soak: 300 events in 3 sessions",
        "programs current during the run", "checked after every event:", "temperature in 1..120",
        "labels its particles, unique, at most 8", "soak: clean"}) {
    EXPECT_NE(run.out.find(part), std::string::npos) << part << "\n" << run.out;
  }
}

TEST(SoakCli, BadArgumentsAreRefused) {
  for (const char* args : {"soak --events 0", "soak --seconds -1", "soak --seed x",
                           "soak --session", "soak --frobnicate 3"}) {
    const CRun run = Cli(args);
    EXPECT_EQ(run.status, 2) << args << "\n" << run.out;
    // rfind from position 0 only matches at the start, so the first output line must carry the
    // prefix.
    EXPECT_EQ(run.out.rfind("molarium-cli: ", 0), 0u) << args << "\n" << run.out;
  }
}

}  // namespace
