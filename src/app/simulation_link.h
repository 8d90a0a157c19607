// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Links to one simulation as it is set up: the page's address (?simulation=3-1&speed=fast&
// temperature=80&concentration=high&solvent=on&seed=7), the desktop's and molarium-cli's
// --simulation, --speed, --temperature, --seed and --set NAME=VALUE. Every host reads and
// writes the same names through this one table, so a link a teacher sends opens the same
// scene wherever it is opened.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CMolariumApp;

// One setting of a control panel, as a teacher types it: a radio group (its values are the
// buttons' captions in lower case, "open-box", "5" for "5%") or a check box (on, off).
struct CLinkOption {
  std::string name;
  bool checkBox = false;
  // The values in the panel's order with the control each one clicks; a check box has one
  // control, for both of its values.
  std::vector<std::pair<std::string, int>> values;
};

struct CSimulationLink {
  int programId = 0;         // 0: no simulation named, the chooser
  std::optional<int> speed;  // 0, 5, 25 or 100
  std::optional<int> temperature;
  std::optional<std::uint32_t> seed;
  // Panel controls and the check each must end with, in the panel's order.
  std::vector<std::pair<int, bool>> controls;
};

// The settings of the panel `programId` shows, in the panel's order (none for a simulation
// without a panel, or whose panel holds only push buttons).
std::vector<CLinkOption> LinkOptionsFor(int programId);

// The setting a control of a panel belongs to ("concentration"), or null: to name the panel's
// buttons for a screen reader as the link names them.
const char* LinkSettingOf(int bar, int control);

// The simulation a chooser code ("3-1") or an id the chooser offers ("104") names, or 0.
int SimulationFor(const std::string& value);
// The chooser's codes, in the order they are listed, for messages.
std::string ValidSimulations();

// Each reads one setting into `link` and returns an empty string, or the message that says
// what is wrong and which values are valid. Speeds are named (stop, slow, normal, fast) or
// given as the command line's percentages (0, 5, 25, 100).
std::string ReadSimulation(const std::string& value, CSimulationLink& link);
std::string ReadSpeed(const std::string& value, CSimulationLink& link);
std::string ReadTemperature(const std::string& value, CSimulationLink& link);
std::string ReadSeed(const std::string& value, CSimulationLink& link);
// A panel setting of the simulation already read (link.programId).
std::string ReadOption(const std::string& name, const std::string& value, CSimulationLink& link);
// "NAME=VALUE", as --set takes it.
std::string ReadOptionPair(const std::string& pair, CSimulationLink& link);

// Every name of a link at once (the simulation first, whatever the order given): the page's
// address. An empty string, or the first message.
std::string ReadSimulationLink(const std::vector<std::pair<std::string, std::string>>& pairs,
                               CSimulationLink& link);

// Brings the current simulation to the link's settings as a user would set them: the panel's
// controls whose state differs are clicked through `click` (the host's own click, so that its
// controls follow), then the speed is chosen and the temperature set; the counts start from
// there. The simulation itself is selected by the host, through the chooser, beforehand.
void ApplySimulationLink(CMolariumApp& app, const CSimulationLink& link,
                         const std::function<void(int control)>& click);

// The link's names for the current simulation as it stands (simulation, speed, temperature,
// then its panel's settings), or none while no simulation is chosen.
std::vector<std::pair<std::string, std::string>> CurrentLink(const CMolariumApp& app);
