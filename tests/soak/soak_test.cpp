// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The soak's parts: the invariant check against sessions broken on purpose, the script's
// `check` line, the event source's repeatability, the shrinker, and whole soaks with a check
// of the test's own that fails, crashes or hangs on cue.
#include "cli/soak.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "cli/headless_session.h"
#include "cli/script_runner.h"
#include "framework/command_ids.h"

namespace {

constexpr int kDiffusion = 102;
constexpr int kDiffusionPanel = 104;

// A session on Diffusion, a few ticks in.
struct CDiffusionSession {
  CHeadlessSession s{1024, 768, 7u};

  void Start() {
    s.dialogs.QueueChooser({"#1-2"});
    s.Start();
    s.Tick(3);
  }
  CKineboxDoc& Doc() { return s.App().Document(); }
  CProgram& Current() { return *Doc().current; }
  CProgram& Other() { return *Doc().FindProgram(129); }
};

class CheckTest : public ::testing::Test {
 protected:
  CDiffusionSession d;
  CHeadlessSession& s = d.s;

  void SetUp() override {
    d.Start();
    ASSERT_EQ(Current().GetId(), kDiffusion);
    ASSERT_GT(Current().AtomCount(), 10);
  }
  CProgram& Current() { return d.Current(); }
};

TEST_F(CheckTest, AFreshSessionHoldsEveryInvariant) {
  EXPECT_EQ(CheckSession(s), "");
  CHeadlessSession notStarted(640, 480, 1u);
  EXPECT_EQ(CheckSession(notStarted), "");
}

TEST_F(CheckTest, EachBrokenInvariantIsNamed) {
  CAtom stray(0);
  struct CCase {
    const char* expected;  // a part of the message
    std::function<void(CDiffusionSession&)> breakIt;
  };
  const CCase cases[] = {
      {"key particle", [&](CDiffusionSession& t) { t.Current().keyAtom = &stray; }},
      {"labelled particle is not",
       [&](CDiffusionSession& t) { t.Current().labelled.push_back(&stray); }},
      {"labelled twice",
       [](CDiffusionSession& t) {
         t.Current().labelled.push_back(t.Current().atoms[0].get());
         t.Current().labelled.push_back(t.Current().atoms[0].get());
       }},
      {"more than eight labels",
       [](CDiffusionSession& t) {
         for (int i = 0; i < 9; ++i) t.Current().labelled.push_back(t.Current().atoms[i].get());
       }},
      {"temperature 0", [](CDiffusionSession& t) { t.Current().temperature = 0; }},
      {"temperature 121", [](CDiffusionSession& t) { t.Other().temperature = 121; }},
      {"speed 7", [](CDiffusionSession& t) { t.Current().speed = 7; }},
      {"Gases: reverse contrast", [](CDiffusionSession& t) { t.Other().reverseContrast = true; }},
      {"3D spheres", [](CDiffusionSession& t) { t.Current().spheres3d = false; }},
      {"sound effects", [](CDiffusionSession& t) { t.Other().soundOn = false; }},
      {"not finite",
       [](CDiffusionSession& t) {
         t.Current().atoms[3]->x = std::numeric_limits<double>::quiet_NaN();
       }},
      {"not finite",
       [](CDiffusionSession& t) {
         t.Current().atoms[2]->vy = std::numeric_limits<double>::infinity();
       }},
      {"twice in a row", [](CDiffusionSession& t) { t.Doc().history.push_back(&t.Current()); }},
      {"last program in history",
       [](CDiffusionSession& t) { t.Doc().history.push_back(&t.Other()); }},
      {"ramp timers", [](CDiffusionSession& t) { t.s.App().View().rampMode = 2; }},
      {"stopped for good",
       [](CDiffusionSession& t) {
         t.s.timers.KillTimer(ID_TIMER_ANIMATION);
         t.s.timers.KillTimer(ID_TIMER_RESUME);
       }},
      {"panel 105 shown", [](CDiffusionSession& t) { t.s.panels.ShowBar(105, true); }},
      {"panel 104 hidden",
       [](CDiffusionSession& t) { t.s.panels.ShowBar(kDiffusionPanel, false); }},
      {"inset bar", [](CDiffusionSession& t) { t.s.panels.ShowBar(IDD_INSET_BAR, true); }},
      {"two radio buttons",
       [](CDiffusionSession& t) {
         t.s.panels.SetCheck(kDiffusionPanel, 1023, true);
         t.s.panels.SetCheck(kDiffusionPanel, 1031, true);
       }},
      {"wait cursor", [](CDiffusionSession& t) { t.s.waitCursor.Begin(); }},
      {"current program is not",
       [&](CDiffusionSession& t) {
         static CProgram loose;
         t.Doc().current = &loose;
       }},
  };
  for (const CCase& c : cases) {
    CDiffusionSession fresh;
    fresh.Start();
    ASSERT_EQ(CheckSession(fresh.s), "");
    c.breakIt(fresh);
    EXPECT_NE(CheckSession(fresh.s).find(c.expected), std::string::npos)
        << "expected '" << c.expected << "', got '" << CheckSession(fresh.s) << "'";
    // Leave nothing dangling for the destructors.
    fresh.Current().keyAtom = nullptr;
    fresh.Current().labelled.clear();
    fresh.s.waitCursor.End();
    fresh.Doc().current = fresh.Doc().FindProgram(kDiffusion);
  }
}

TEST_F(CheckTest, ScriptCheckLinePassesOrStopsTheRun) {
  std::ostringstream out;
  CScriptRunner runner(s, out);
  EXPECT_NO_THROW(runner.RunLine("check"));
  Current().temperature = 500;
  try {
    std::istringstream script("tick\ncheck\ntick\n");
    runner.Run(script, "repro");
    FAIL() << "the check passed";
  } catch (const CInvariantFailure& e) {
    EXPECT_STREQ(e.what(), "repro:2: Diffusion: temperature 500 outside 1..120");
  }
  Current().temperature = 20;
}

// Runs `n` events from a fresh session and source, returning their lines.
std::vector<CSoakEvent> Draw(std::uint32_t seed, int n) {
  CHeadlessSession s(1024, 768, seed);
  std::ostringstream out;
  CScriptRunner runner(s, out);
  CSoakEventSource source(seed, 101, 1024, 768);
  std::vector<CSoakEvent> events;
  for (int i = 0; i < n; ++i) {
    events.push_back(source.Next(s));
    for (const std::string& line : events.back()) {
      if (!runner.RunLine(line)) return events;
    }
  }
  return events;
}

TEST(SoakEvents, TheSameSeedGivesTheSameSession) {
  const std::vector<CSoakEvent> a = Draw(11, 250);
  const std::vector<CSoakEvent> b = Draw(11, 250);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, Draw(12, 250));
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a[0], (CSoakEvent{"choose 1-1", "tick"}));
  // Every kind of event shows up.
  std::string all;
  for (const CSoakEvent& e : a) {
    for (const std::string& line : e) all += line + "\n";
  }
  for (const char* verb : {"command ", "click ", "tick", "wait ", "resize ", "choose "}) {
    EXPECT_NE(all.find(verb), std::string::npos) << verb;
  }
}

TEST(SoakEvents, ReplayingTheEventsReachesTheSameFailure) {
  // A check of the test's own: fails once a second program has been chosen.
  const auto check = [](CHeadlessSession& s) -> std::string {
    return s.Started() && s.App().Document().history.size() >= 2 ? "second program" : "";
  };
  const std::vector<CSoakEvent> events = {
      {"choose 1-1", "tick"}, {"wait 60"}, {"choose 1-2", "command 32816"}, {"tick"}};
  EXPECT_EQ(ReplayEvents(3, events, check),
            std::make_optional(std::make_pair(std::size_t{2}, std::string("second program"))));
  EXPECT_EQ(ReplayEvents(3, {events[0], events[1], events[3]}, check), std::nullopt);
}

TEST(SoakShrink, FindsTheEventsThatMatterInOrder) {
  std::vector<CSoakEvent> events;
  for (int i = 0; i < 200; ++i) events.push_back({"tick " + std::to_string(i)});
  events[37] = {"copy 320 0 0", "a"};
  events[150] = {"b"};
  // Fails at the first "b" that follows an "a".
  const auto fails = [](const std::vector<CSoakEvent>& c) -> std::optional<std::size_t> {
    bool seenA = false;
    for (std::size_t i = 0; i < c.size(); ++i) {
      for (const std::string& line : c[i]) {
        if (line == "a") seenA = true;
        if (line == "b" && seenA) return i;
      }
    }
    return std::nullopt;
  };
  int replays = 0;
  // No deadline: the candidates are judged without running anything.
  const auto shrunk =
      ShrinkEvents(events, fails, std::chrono::steady_clock::time_point::max(), &replays);
  EXPECT_EQ(shrunk, (std::vector<CSoakEvent>{{"a"}, {"b"}}));
  EXPECT_GT(replays, 0);
}

TEST(SoakShrink, HalvesCountsAndStopsAtTheDeadline) {
  const auto longWait = [](const std::vector<CSoakEvent>& c) -> std::optional<std::size_t> {
    for (std::size_t i = 0; i < c.size(); ++i) {
      if (c[i][0].starts_with("wait ") && std::stoi(c[i][0].substr(5)) >= 10) return i;
    }
    return std::nullopt;
  };
  const std::vector<CSoakEvent> events = {{"tick 40"}, {"wait 1000"}, {"tick 3"}};
  EXPECT_EQ(ShrinkEvents(events, longWait, std::chrono::steady_clock::time_point::max()),
            (std::vector<CSoakEvent>{{"wait 15"}}));
  // Out of time: the events come back as they were.
  EXPECT_EQ(ShrinkEvents(events, longWait, std::chrono::steady_clock::now()), events);
}

// Whole soaks, with a check that goes wrong once a program shows its particle key.
bool KeyShown(CHeadlessSession& s) {
  const CProgram* p = s.Started() ? s.App().Document().current : nullptr;
  return p && p->pickMode == PickKey;
}

CSoakOptions Options() {
  CSoakOptions o;
  o.seed = 5;
  o.events = 3000;
  o.sessionEvents = 400;
  o.echoChildErrors = false;
  return o;
}

TEST(SoakRun, ACleanRunCountsItsEventsAndPrograms) {
  CSoakOptions o = Options();
  o.events = 900;
  std::ostringstream log;
  const CSoakReport r = RunSoak(o, log);
  EXPECT_FALSE(r.failed) << r.failure << "\n" << log.str();
  EXPECT_EQ(r.events, 900);
  EXPECT_GE(r.sessions, 3);
  long long counted = 0;
  for (const auto& [id, n] : r.eventsPerProgram) counted += n;
  EXPECT_GT(counted, 850);
  // Each session starts on a program of its own.
  EXPECT_GE(r.eventsPerProgram.size(), 3u);
}

TEST(SoakRun, ABrokenInvariantIsShrunkToAShortScript) {
  CSoakOptions o = Options();
  o.check = [](CHeadlessSession& s) { return KeyShown(s) ? std::string("key shown") : ""; };
  std::ostringstream log;
  const CSoakReport r = RunSoak(o, log);
  ASSERT_TRUE(r.failed) << log.str();
  EXPECT_EQ(r.failure, "key shown");
  EXPECT_GT(r.failedEvent, 0);
  EXPECT_LE(r.failedEvent, r.events);
  // The key command alone does it, on whatever program is current; then the check line.
  EXPECT_EQ(r.script, (std::vector<std::string>{"command 32823", "check"}));
  EXPECT_NE(log.str().find("FAILED at event " + std::to_string(r.failedEvent)), std::string::npos);
}

TEST(SoakRun, ACrashIsCaughtAndShrunk) {
  CSoakOptions o = Options();
  o.check = [](CHeadlessSession& s) {
    if (KeyShown(s)) std::abort();
    return std::string();
  };
  std::ostringstream log;
  const CSoakReport r = RunSoak(o, log);
  ASSERT_TRUE(r.failed) << log.str();
  EXPECT_NE(r.failure.find("signal 6"), std::string::npos) << r.failure;
  EXPECT_EQ(r.script, (std::vector<std::string>{"command 32823"}));
}

TEST(SoakRun, AnExceptionIsCaught) {
  CSoakOptions o = Options();
  o.check = [](CHeadlessSession& s) -> std::string {
    if (KeyShown(s)) throw std::out_of_range("index 9 outside 0..8");
    return {};
  };
  std::ostringstream log;
  const CSoakReport r = RunSoak(o, log);
  ASSERT_TRUE(r.failed) << log.str();
  EXPECT_EQ(r.failure, "exception: index 9 outside 0..8");
  EXPECT_EQ(r.script, (std::vector<std::string>{"command 32823"}));
}

TEST(SoakReplay, ACrashAnExceptionOrAFrozenEventEndsOnlyTheChild) {
  const std::vector<CSoakEvent> events = {
      {"choose 1-2", "tick"}, {"tick 3"}, {"command 32823"}, {"tick"}};
  struct CCase {
    const char* name;
    std::function<std::string(CHeadlessSession&)> check;
    CReplayOutcome::Kind kind;
    const char* what;  // a part of the outcome's text
    // How long without an event or timer message counts as frozen. The cases that do not
    // freeze never wait for it, so it is set for a sanitizer build on a machine loaded to three
    // times its cores starting a session; the frozen case waits its own limit once.
    double timeoutSeconds = 120.0;
  };
  const CCase cases[] = {
      {"clean", [](CHeadlessSession&) { return std::string(); }, CReplayOutcome::Clean, ""},
      {"broken", [](CHeadlessSession& s) { return KeyShown(s) ? std::string("key") : ""; },
       CReplayOutcome::Broken, "key"},
      {"thrown",
       [](CHeadlessSession& s) -> std::string {
         if (KeyShown(s)) throw std::out_of_range("index 9");
         return {};
       },
       CReplayOutcome::Thrown, "exception: index 9"},
      {"crashed",
       [](CHeadlessSession& s) {
         if (KeyShown(s)) std::abort();
         return std::string();
       },
       CReplayOutcome::Crashed, "signal 6"},
      {"frozen",
       [](CHeadlessSession& s) {
         while (KeyShown(s)) ::pause();
         return std::string();
       },
       CReplayOutcome::Frozen, "frozen", 20.0},
  };
  for (const CCase& c : cases) {
    const CReplayOutcome o = ReplayInChild(3, events, c.check, c.timeoutSeconds);
    EXPECT_EQ(o.kind, c.kind) << c.name << ": " << o.what;
    EXPECT_NE(o.what.find(c.what), std::string::npos) << c.name << ": " << o.what;
    if (c.kind != CReplayOutcome::Clean) {
      EXPECT_EQ(o.event, std::optional<std::size_t>(2)) << c.name;
    }
  }
}

TEST(SoakRun, ATimeBudgetEndsTheRun) {
  CSoakOptions o = Options();
  o.events = 0;
  o.sessionEvents = 1'000'000;  // only the clock can end these sessions
  o.seconds = 2;
  o.sessionSeconds = 0.5;
  std::ostringstream log;
  const CSoakReport r = RunSoak(o, log);
  EXPECT_FALSE(r.failed) << r.failure;
  EXPECT_GE(r.sessions, 1);
  EXPECT_GT(r.events, 0);
  // It ended because its time was used up, not before (a busy machine only makes it later),
  // and with far fewer events than its sessions allowed.
  EXPECT_GE(r.seconds, o.seconds);
  EXPECT_LT(r.events, o.sessionEvents * r.sessions);
}

}  // namespace
