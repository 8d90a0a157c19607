// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// What the application keeps true between two events, checked from outside: by the soak
// after every event, and by a script's `check` line.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

class CHeadlessSession;
class CProgram;

// A `check` line of a script found an invariant broken.
class CInvariantFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Checks the document, the view, the frame and every program (base fields, particles, its
// own invariants). Returns an empty string when all hold, else what is wrong. A session not
// yet started has nothing to check.
std::string CheckSession(CHeadlessSession& session);
// One program's particles and counters: every position and velocity finite, its own
// invariants, and its plausibility with speeds judged at `temperature`. Empty when all hold.
std::string CheckProgramState(const CProgram& program, int temperature);
// What CheckSession checks, one item a line, for the soak's report.
std::vector<std::string> CheckedInvariants();
