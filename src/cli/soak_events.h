// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The soak's random events, drawn from what a session shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/rand.h"

class CHeadlessSession;

// One event: the script lines that make it (an answer for a dialog, then the action).
using CSoakEvent = std::vector<std::string>;

// Draws random events from what a session shows: its commands, the shown panel's enabled
// buttons, the scene square and the particles in it. The same seed and the same session
// give the same events.
class CSoakEventSource {
 public:
  // The first event chooses `firstProgram` (a program id with a chooser code, or 0 to leave
  // the chooser's answer to chance). The session's client area starts at width x height.
  CSoakEventSource(std::uint32_t seed, int firstProgram, int width, int height);

  CSoakEvent Next(CHeadlessSession& session);

 private:
  int Below(int n);
  std::string ChooserAnswer();
  void Command(CHeadlessSession& s, CSoakEvent& e);
  bool PanelButton(CHeadlessSession& s, CSoakEvent& e);
  void Click(CHeadlessSession& s, CSoakEvent& e);
  void Resize(CSoakEvent& e);
  void Tick(CSoakEvent& e);
  void Wait(CSoakEvent& e);

  CRand rand_;  // apart from the program's own generator
  int firstProgram_;
  int width_;
  int height_;
  int largeLeft_ = 0;  // events left before a very large window shrinks again
  long long count_ = 0;
};
