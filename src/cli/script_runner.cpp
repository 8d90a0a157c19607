// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "cli/script_runner.h"

#include "app/program_table.h"
#include "cli/cli_error.h"
#include "cli/script_parser.h"
#include "cli/session_check.h"

// Line numbers count from 1 and include blank and comment lines, so a prefixed error such as
// "run.txt:7: ..." points at the line as it appears in the file.
void CScriptRunner::Run(std::istream& in, const std::string& name) {
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    try {
      // A closed window ends the run at once; later lines are not read, and the Start call after
      // the loop is skipped.
      if (!RunLine(line)) return;
    } catch (const CCliError& e) {
      throw CCliError(name + ":" + std::to_string(number) + ": " + e.what());
    } catch (const CInvariantFailure& e) {
      throw CInvariantFailure(name + ":" + std::to_string(number) + ": " + e.what());
    }
  }
  // bad() separates a read error from the ordinary end of input.
  if (in.bad()) throw CCliError(name + ": read error");
  // Starts the program even when every line was an answer, a resize or a comment, so such a script
  // still runs start-up with its queued answers.
  session_.Start();
}

bool CScriptRunner::RunLine(const std::string& line) {
  const CScriptAction a = ParseScriptLine(line);
  // Answers and the window's size may come before the program starts.
  switch (a.verb) {
    case CScriptAction::None:
      return true;
    case CScriptAction::Choose:
      session_.dialogs.QueueChooser(a.links);
      return true;
    case CScriptAction::Copy:
      session_.dialogs.QueueCopy(a.copyChosen ? std::optional<CCopyOptions>(a.copy) : std::nullopt);
      return true;
    case CScriptAction::Resize:
      session_.Resize(static_cast<int>(a.a), static_cast<int>(a.b));
      return true;
    default:
      break;
  }

  // Everything else happens in the running program.
  if (a.verb == CScriptAction::Select) {
    // An invalid select is refused before Start, so the line fails without starting the program.
    const std::string id = std::to_string(a.a);
    if (!FindProgramRow(static_cast<int>(a.a))) throw CCliError("unknown program id " + id);
    if (!CHeadlessSession::CodeFor(static_cast<int>(a.a))) {
      throw CCliError("program " + id + " has no chooser code");
    }
  }
  session_.Start();
  switch (a.verb) {
    case CScriptAction::Command:
      if (!session_.Command(static_cast<int>(a.a))) {
        throw CCliError("unknown command id " + std::to_string(a.a));
      }
      break;
    case CScriptAction::Select:
      session_.Select(static_cast<int>(a.a));
      break;
    case CScriptAction::Tick:
      session_.Tick(static_cast<int>(a.a));
      break;
    case CScriptAction::Timer:
      session_.FireTimer(static_cast<int>(a.a), static_cast<int>(a.b));
      break;
    case CScriptAction::Wait:
      session_.Wait(static_cast<std::uint32_t>(a.a));
      break;
    case CScriptAction::Click:
      session_.Click(static_cast<int>(a.a), static_cast<int>(a.b));
      break;
    case CScriptAction::Snapshot:
      // Flushed at once, so a process that reads the output sees each snapshot as soon as it is
      // printed.
      out_ << session_.Snapshot() << '\n' << std::flush;
      break;
    case CScriptAction::Check:
      if (const std::string broken = CheckSession(session_); !broken.empty()) {
        throw CInvariantFailure(broken);
      }
      break;
    case CScriptAction::Temperature:
      // With no current program the line does nothing and raises no error.
      if (CProgram* current = session_.App().Document().current) {
        current->temperature = static_cast<int>(a.a);
      }
      break;
    case CScriptAction::Key:
      session_.Key(a.key);
      break;
    case CScriptAction::Plausible:
      if (const CProgram* current = session_.App().Document().current) {
        // Judges speeds at the program's own temperature, which is stricter than the session
        // check's use of the top of the range.
        if (std::string broken = CheckProgramState(*current, current->temperature);
            !broken.empty()) {
          throw CInvariantFailure(current->GetTitle() + ": " + broken);
        }
      }
      break;
    default:
      break;
  }
  // The caller learns here that a Command, Key or Click closed the window.
  return !session_.frame.Closed();
}
