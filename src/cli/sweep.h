// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The plausibility sweep: every program, with each of its panel's options in turn, at each
// speed and temperature, over many seeds and long runs, checked after every tick for what a
// class must see (particles in their containers, speeds near the thermostat's target,
// molecules whole, lattices in place, counters equal to the particles). Each run is a child
// process, so a crash is a failure of that run alone, and runs share the machine's cores.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

// One run: a program started with a seed, one panel control clicked (0 for none), the speed
// command given straight after, the temperature set, then `ticks` animation ticks.
struct CSweepCase {
  int program = 0;
  int control = 0;
  int speed = 25;
  int temperature = 50;
  std::uint32_t seed = 1;
};

struct CSweepOutcome {
  bool failed = false;
  int tick = 0;  // the tick after which the check failed (0: straight after the set-up)
  std::string what;
  // With --measure: the largest value of each quantity the checks judged in the run.
  std::map<std::string, double> measured;
};

// Runs one case in this process, checking after every tick.
CSweepOutcome RunSweepCase(const CSweepCase& c, int ticks);

// The panel controls of a program that the sweep clicks, one at a time: every button, radio
// button and check box of its panel.
std::vector<int> SweepControls(int program);

// The script (for `molarium-cli script --seed S --size W,H`) that replays a case up to `tick`
// and then checks it.
std::vector<std::string> SweepScript(const CSweepCase& c, int tick);
// The client size the sweep runs its sessions at.
int SweepClientSize();

// `molarium-cli sweep`: parses the arguments, runs the sweep and prints the table. Returns the
// exit status: 0 when every run passed, 1 on a failure. Bad arguments throw CCliError.
int RunSweepCommand(const std::vector<std::string>& args, std::ostream& out);
