// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Scripts run in-process: when the program starts, what each action does, and the errors.
#include "cli/script_runner.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/resource_tables.h"
#include "cli/cli_error.h"
#include "framework/command_ids.h"

namespace {

// Fixture for every test here: one headless session (1024 by 768, seed 99) and a runner that
// writes to out. The session and stream are declared before the runner, so they already exist when
// the runner is built around them.
class ScriptTest : public ::testing::Test {
 protected:
  CHeadlessSession s{1024, 768, 99u};
  std::ostringstream out;
  CScriptRunner runner{s, out};

  // Each call feeds a new script to the same runner and session, so state carries from one call to
  // the next. KeysGiveTheirCommands depends on this.
  void Run(const std::string& script) {
    std::istringstream in(script);
    runner.Run(in, "test");
  }
  // Splits everything written so far into lines. Each snapshot action writes exactly one line, so
  // tests can count snapshots by counting lines.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }
};

TEST_F(ScriptTest, LeadingAnswersAndResizeComeBeforeTheStart) {
  // Comments, blank lines, resize and choose all come before the first other action. The chooser
  // therefore runs once with its answer ready, and the only output is the single snapshot line.
  Run("# answers for the start-up chooser\n"
      "resize 1000 700\n"
      "choose 1-10 1-1\n"
      "\n"
      "snapshot\n");
  EXPECT_EQ(s.dialogs.ChooserRuns(), 1);
  EXPECT_EQ(s.App().Document().current->GetId(), 101);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("\"program\":101"), std::string::npos);
  EXPECT_NE(lines[0].find("\"square\":[158,8,842,692]"), std::string::npos);
  EXPECT_NE(lines[0].find("\"history\":[101]"), std::string::npos);
}

TEST_F(ScriptTest, AnActionStartsTheProgramAndTheUnansweredChooserIsCancelled) {
  // tick starts the program before any answer is queued. The chooser therefore runs twice, and
  // 102, from the later 1-2 answer, is what ends up in the history.
  Run("tick\nchoose 1-2\ncommand 32816\nsnapshot\n");
  EXPECT_EQ(s.dialogs.ChooserRuns(), 2);
  EXPECT_NE(Lines().at(0).find("\"history\":[102]"), std::string::npos);
}

TEST_F(ScriptTest, EveryMenuAndToolBarCommandRuns) {
  std::string script = "choose 1-1\nsnapshot\n";
  for (int id : AllCommandIds()) {
    if (id == ID_APP_EXIT) continue;
    // These two commands need an answer queued first: a chooser answer for ID_SELECT_NEW and a
    // copy size for ID_COPY_IMAGE.
    if (id == ID_SELECT_NEW) script += "choose 1-2\n";
    if (id == ID_COPY_IMAGE) script += "copy 320 0 1\n";
    script += "command " + std::to_string(id) + "\ntick 2\nwait 60\nsnapshot\n";
  }
  // Exit is left out of the loop and sent last, so every other command has run before the frame
  // closes. The leading snapshot makes up for Exit's missing one.
  script += "command 57665\nsnapshot\n";
  Run(script);
  const auto lines = Lines();
  // One snapshot per command but Exit, which ends the run before its snapshot.
  EXPECT_EQ(lines.size(), AllCommandIds().size());
  EXPECT_TRUE(s.frame.Closed());
  EXPECT_TRUE(s.clipboard.Present());
  // The copy line asked for 320, and the clipboard image is that wide.
  EXPECT_EQ(s.clipboard.Png().Width(), 320);
  EXPECT_EQ(s.dialogs.AboutRuns(), 1);
}

TEST_F(ScriptTest, SelectTimerWaitAndClick) {
  Run("choose cancel\n"
      "select 101\n"
      "command 32823\n"
      "click 512 384\n"
      "timer 1005\n"
      "wait 1000\n"
      "snapshot\n");
  const std::string snap = Lines().at(0);
  EXPECT_NE(snap.find("\"program\":101"), std::string::npos);
  EXPECT_NE(snap.find("\"pickMode\":2"), std::string::npos);
  EXPECT_NE(snap.find("\"timers\":[1001]"), std::string::npos);
  EXPECT_NE(snap.find("\"inset\":true"), std::string::npos);
}

TEST_F(ScriptTest, KeysGiveTheirCommands) {
  Run("select 101\nkey Ctrl+3\nkey F11\ntick 2\n");
  EXPECT_EQ(s.App().Document().current->speed, 100);
  EXPECT_TRUE(s.frame.IsFullScreen());
  // Same session as the first run: F11 turned full screen on, and Esc turns it off.
  Run("key Esc\nkey Ctrl+G\n");
  EXPECT_FALSE(s.frame.IsFullScreen());
  EXPECT_TRUE(s.graph.IsShown());
}

TEST_F(ScriptTest, BadLinesNameTheirLine) {
  const struct {
    std::string line;
    std::string message;
  } cases[] = {
      {"command 99999", "unknown command id 99999"},
      {"command 32816 1", "takes 1 argument"},
      {"command x", "not a whole number"},
      {"select 100", "no chooser code"},
      {"select 126", "unknown program id"},
      {"tick -1", "outside"},
      {"timer 1002", "unknown timer id"},
      {"copy 500 1 0", "copy size"},
      {"copy 640 2 0", "outside"},
      {"resize 10", "takes 2 arguments"},
      {"resize 10 -5", "outside"},
      {"frobnicate", "unknown action"},
      {"key Ctrl+Z", "unknown key 'Ctrl+Z'"},
      {"key", "takes 1 argument"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // A fresh session and runner for each case, so no case inherits state from the one before.
    CHeadlessSession session(640, 480, 1u);
    std::ostringstream o;
    CScriptRunner r(session, o);
    std::istringstream in("# one\n" + c.line + "\n");
    try {
      r.Run(in, "x.txt");
      ADD_FAILURE() << "no error";
    } catch (const CCliError& e) {
      const std::string what = e.what();
      EXPECT_TRUE(what.starts_with("x.txt:2: ")) << what;
      EXPECT_NE(what.find(c.message), std::string::npos) << what;
    }
  }
}

}  // namespace
