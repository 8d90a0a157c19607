// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// One line of a script, parsed: what the line asks for and its arguments, checked for form
// and range. Which ids exist and what the action does is left to the script runner.
#pragma once

#include <string>
#include <vector>

#include "framework/host.h"

struct CScriptAction {
  enum Verb {
    None,     // a blank line or a comment
    Choose,   // `links`: anchors ("#1-1") or whole URLs; none for "choose cancel"
    Copy,     // `copy` and `copyChosen` (false for "copy cancel")
    Resize,   // a x b pixels
    Command,  // id a
    Select,   // program id a
    Tick,     // a ticks
    Timer,    // timer a, b times
    Wait,     // a milliseconds
    Click,    // at pixel (a, b)
    Snapshot,
    Check,
    Temperature,  // sets the current program's temperature to a (1..120)
    Plausible,    // checks the current program, speeds judged at its own temperature
    Key,          // a key pressed in the main window: `key`
  };
  Verb verb = None;
  std::vector<std::string> links;
  std::string key;  // as the menu's keys are written: "Ctrl+O", "F11", "Esc"
  CCopyOptions copy;
  bool copyChosen = false;
  long long a = 0;
  long long b = 0;
};

// Parses one script line. A bad line (unknown action, wrong number of arguments, a number
// that is malformed or out of range) throws CCliError.
CScriptAction ParseScriptLine(const std::string& line);
