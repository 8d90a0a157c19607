// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Runs a script of user actions on a headless session, one action a line:
//   command ID          a menu, tool-bar or panel command, routed as the frame routes it
//   choose LINK...      the next chooser follows these links in turn (a code such as 3-1 is
//                       an anchor on the chooser page; a text with "://" is a whole URL)
//   choose cancel       the next chooser is closed without a choice
//   copy SIZE 3D REV    the next copy dialog: "Copy" at SIZE with 3D spheres and reverse
//                       contrast 0 or 1
//   copy cancel         the next copy dialog: "Cancel"
//   select ID           Select New Simulation, answered with that program's code
//   tick [N]            N animation ticks (default 1), 16 ms of the tick clock apart
//   timer ID [N]        runs the view's timer ID (1001, 1003, 1004, 1005) N times
//   wait MS             moves the tick clock on, firing the timers that fall due
//   click X Y           a left click at client pixel (X, Y)
//   resize W H          the client area becomes W x H pixels
//   snapshot            prints the state as one line of JSON
//   check               checks the invariants the soak checks; stops the run if one is broken
//   # ...               a comment; blank lines are skipped too
// The program starts at the first line that is not choose, copy, resize or a comment, so the
// first lines can answer the start-up chooser. The run ends when the window is closed.
#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "cli/headless_session.h"

class CScriptRunner {
 public:
  CScriptRunner(CHeadlessSession& session, std::ostream& out) : session_(session), out_(out) {}

  // Runs every line of `in`; `name` prefixes error messages. Throws CCliError, or
  // CInvariantFailure when a check finds something broken.
  void Run(std::istream& in, const std::string& name);
  // Runs one line. Returns false once the window has been closed.
  bool RunLine(const std::string& line);

 private:
  CHeadlessSession& session_;
  std::ostream& out_;
};
