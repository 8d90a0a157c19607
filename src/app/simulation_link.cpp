// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "app/simulation_link.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "app/chooser_codes.h"
#include "app/molarium_app.h"
#include "app/program_table.h"
#include "app/resource_tables.h"
#include "base/catalogue.h"
#include "framework/command_ids.h"

namespace {

// The range ReadTemperature accepts, inclusive at both ends, so "0" and "121" are both refused.
constexpr int kMinTemperature = 1;
constexpr int kMaxTemperature = 120;

// The name of each setting, by one control of it (any button of a radio group). The values
// come from the controls' captions; only the names are chosen here, as a teacher says them.
struct CNamedControl {
  int control;
  const char* name;
};
// TRANSLATORS: a panel setting's name as a link writes it (never translated there) and as a
// screen reader says it before a button's caption, "Concentration: High" (hyphens said as
// spaces). Translate it for the screen reader.
constexpr CNamedControl kNames[] = {
    {IDC_CRYSTAL_2X2, NC_("panel setting", "crystal")},
    {IDC_BOX_NONE, NC_("panel setting", "box")},
    {IDC_GRAVITY, NC_("panel setting", "gravity")},
    {IDC_TWO_COLOURS, NC_("panel setting", "two-colours")},
    {IDC_DRAW_BONDS, NC_("panel setting", "bonds")},
    {IDC_RED_5, NC_("panel setting", "red")},
    {IDC_LEVEL_ZERO, NC_("panel setting", "concentration")},
    {IDC_BARRIER_ZERO, NC_("panel setting", "barrier")},
    {IDC_SOLVENT, NC_("panel setting", "solvent")},
    {IDC_MODEL_SOLID, NC_("panel setting", "model")},
    {IDC_INTENSITY_ZERO, NC_("panel setting", "intensity")},
    {IDC_SHOW_TIMER, NC_("panel setting", "timer")},
    {IDC_STOP_AT_HALF, NC_("panel setting", "stop-at-half")},
    {IDC_METAL_LEFT, NC_("panel setting", "left-metal")},
    {IDC_METAL_RIGHT, NC_("panel setting", "right-metal")},
    {IDC_MIX_MONOMERS, NC_("panel setting", "mix")},
    {IDC_ENZYMES, NC_("panel setting", "enzymes")},
    {IDC_MEMBRANE, NC_("panel setting", "membrane")},
    {IDC_XS_WHITE, NC_("panel setting", "mix")},
    {IDC_BIMOLECULAR, NC_("panel setting", "mechanism")},
    {IDC_BURN_XS_OXYGEN, NC_("panel setting", "mix")},
    {IDC_BURN2_XS_OXYGEN, NC_("panel setting", "mix")},
    {IDC_SOLUTE_MOLECULAR, NC_("panel setting", "solute")},
    {IDC_COUNT_0, NC_("panel setting", "molecules")},
    {IDC_ONE_MONOMER, NC_("panel setting", "mix")},
    {IDC_SHOW_NAME, NC_("panel setting", "show-name")},
    {IDC_SHOW_CONFIGURATION, NC_("panel setting", "configuration")},
    {IDC_SHOW_ORBITALS, NC_("panel setting", "orbitals")},
    {IDC_PRESSURE_0_5, NC_("panel setting", "pressure")},
};

// The cast to unsigned char keeps std::tolower defined for bytes above 127. Such bytes are passed
// through unchanged in the default C locale, so only ASCII letters fold.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// "Open Box" -> "open-box", "5%" -> "5", "1.0" -> "1.0".
std::string ValueOf(const std::string& caption) {
  // Ampersands and percent signs are dropped. A run of spaces becomes one hyphen, spaces before
  // any kept character are skipped, and trailing hyphens are trimmed, so " Open  Box " gives
  // "open-box".
  std::string value;
  for (unsigned char c : caption) {
    if (c == '&' || c == '%') continue;
    if (std::isspace(c)) {
      if (!value.empty() && value.back() != '-') value.push_back('-');
      continue;
    }
    value.push_back(static_cast<char>(std::tolower(c)));
  }
  while (!value.empty() && value.back() == '-') value.pop_back();
  return value;
}

// Returns the name of the first entry whose control is `control` itself, or whose radio group in
// this panel holds it. The FindControl test keeps an entry whose button is absent from this panel
// from naming it, which lets one name such as "mix" serve several panels.
const char* NameOf(const DialogTemplate& panel, int control) {
  for (const CNamedControl& n : kNames) {
    if (n.control == control) return n.name;
    const std::vector<int> group = panel.RadioGroupOf(n.control);
    if (panel.FindControl(n.control) &&
        std::find(group.begin(), group.end(), control) != group.end()) {
      return n.name;
    }
  }
  return nullptr;
}

// Joins words with commas and a translated last joint: three words give "a, b, or c", two give "a
// or b", and one is returned alone.
std::string List(const std::vector<std::string>& words) {
  std::string out;
  for (std::size_t i = 0; i < words.size(); ++i) {
    // TRANSLATORS: the joints of a list of choices: "a, b, or c", "a or b".
    if (i) out += i + 1 == words.size() ? (words.size() > 2 ? Tr(", or ") : Tr(" or ")) : ", ";
    out += words[i];
  }
  return out;
}

// Succeeds only when the whole text is a decimal integer that fits a long long. A leading '+',
// spaces or any trailing character fail, as does empty text.
bool ParseInt(const std::string& text, long long& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end && !text.empty();
}

// Falls back to a generic phrase when the id has no program row, so messages always have a title
// to show.
const char* ProgramTitle(int programId) {
  const CProgramRow* row = FindProgramRow(programId);
  return row ? Tr(row->title) : Tr("this simulation");
}

// The three names every link takes come first, then each panel setting once, in panel order.
std::string SettingNames(int programId) {
  std::vector<std::string> names{"speed", "temperature", "seed"};
  for (const CLinkOption& o : LinkOptionsFor(programId)) {
    if (std::find(names.begin(), names.end(), o.name) == names.end()) names.push_back(o.name);
  }
  return List(names);
}

}  // namespace

// An option is empty unless the program has a row, the row names a panel, and FindBar finds it;
// CurrentLink relies on this.
std::vector<CLinkOption> LinkOptionsFor(int programId) {
  std::vector<CLinkOption> options;
  const CProgramRow* row = FindProgramRow(programId);
  const DialogTemplate* panel = row && row->panel ? FindBar(row->panel) : nullptr;
  if (!panel) return options;
  for (const ControlTemplate& c : panel->controls) {
    const bool radio = c.kind == ControlKind::Radio;
    // Push buttons and disabled controls never become settings, nor do controls that NameOf cannot
    // name.
    if ((!radio && c.kind != ControlKind::CheckBox) || c.disabled) continue;
    const char* name = NameOf(*panel, c.id);
    if (!name) continue;
    auto it = std::find_if(options.begin(), options.end(),
                           [&](const CLinkOption& o) { return o.name == name; });
    // An option is created at the first control that names it, so options follow the panel's
    // order. Later buttons of the same radio group add their captions to it.
    if (it == options.end()) {
      options.push_back(CLinkOption{name, !radio, {}});
      it = options.end() - 1;
    }
    if (radio) {
      it->values.emplace_back(ValueOf(c.caption), c.id);
    } else {
      // Both words of a check box refer to its one control; ReadOption tells them apart by the
      // word, not the control.
      it->values = {{"on", c.id}, {"off", c.id}};
    }
  }
  return options;
}

// Only radio buttons and check boxes of an existing panel get a setting name; anything else yields
// null.
const char* LinkSettingOf(int bar, int control) {
  const DialogTemplate* panel = FindBar(bar);
  const ControlTemplate* c = panel ? panel->FindControl(control) : nullptr;
  if (!c || (c->kind != ControlKind::Radio && c->kind != ControlKind::CheckBox)) return nullptr;
  return NameOf(*panel, control);
}

// Chooser codes are tried before numbers, so a code that looks like a number still names its own
// simulation.
int SimulationFor(const std::string& value) {
  for (const CChooserCode& c : ChooserCodes()) {
    if (value == c.code) return c.programId;
  }
  long long id = 0;
  // Only ids the chooser can reach: the placeholder shown before a choice has no code.
  return ParseInt(value, id) && id > 0 && id < 100000 && ChooserCodeFor(static_cast<int>(id))
             ? static_cast<int>(id)
             : 0;
}

std::string ValidSimulations() {
  std::vector<std::string> codes;
  for (const CChooserCode& c : ChooserCodes()) codes.emplace_back(c.code);
  // Sorted as text, so "10-1" comes before "2-1".
  std::sort(codes.begin(), codes.end());
  std::string out;
  for (const std::string& c : codes) out += (out.empty() ? "" : ", ") + c;
  return out;
}

std::string ReadSimulation(const std::string& value, CSimulationLink& link) {
  const int id = SimulationFor(value);
  if (!id) {
    // TRANSLATORS: messages about a link or start-up setting that cannot be used. The words
    // of a setting (simulation=, speed=, stop, slow, on, off, ...) stay as they are: they are
    // what a link holds.
    return Fmt(Tr("There is no simulation '{1}'. Use a code from the chooser ({2}) or a "
                  "simulation's number."),
               {value, ValidSimulations()});
  }
  link.programId = id;
  return {};
}

std::string ReadSpeed(const std::string& value, CSimulationLink& link) {
  const std::string v = Lower(value);
  static constexpr std::pair<const char*, int> kSpeeds[] = {
      {"stop", 0}, {"slow", 5}, {"normal", 25}, {"fast", 100}};
  for (const auto& [name, speed] : kSpeeds) {
    // Matching is case-insensitive on the name, but the number must match exactly: "fast" or "100"
    // both give 100, while "025" matches nothing.
    if (v == name || v == std::to_string(speed)) {
      link.speed = speed;
      return {};
    }
  }
  return Fmt(Tr("The speed cannot be '{1}'. Use stop, slow, normal or fast."), {value});
}

std::string ReadTemperature(const std::string& value, CSimulationLink& link) {
  long long t = 0;
  if (!ParseInt(value, t) || t < kMinTemperature || t > kMaxTemperature) {
    return Fmt(Tr("The temperature cannot be '{1}'. Use a whole number from {2} to {3}."),
               {value, std::to_string(kMinTemperature), std::to_string(kMaxTemperature)});
  }
  link.temperature = static_cast<int>(t);
  return {};
}

std::string ReadSeed(const std::string& value, CSimulationLink& link) {
  long long s = 0;
  // The upper bound is the largest uint32, so the cast below cannot wrap.
  if (!ParseInt(value, s) || s < 0 || s > 0xFFFFFFFFLL) {
    return Fmt(Tr("The seed cannot be '{1}'. Use a whole number from 0 to 4294967295."), {value});
  }
  link.seed = static_cast<std::uint32_t>(s);
  return {};
}

std::string ReadOption(const std::string& name, const std::string& value, CSimulationLink& link) {
  const std::string n = Lower(name);
  // Options are looked up for link.programId. With no simulation read yet, that id is 0 and the
  // list is normally empty, so every name is refused.
  const std::vector<CLinkOption> options = LinkOptionsFor(link.programId);
  const auto option = std::find_if(options.begin(), options.end(),
                                   [&](const CLinkOption& o) { return o.name == n; });
  if (option == options.end()) {
    return Fmt(Tr("{1} has no setting '{2}'. Its settings are {3}."),
               {ProgramTitle(link.programId), name, SettingNames(link.programId)});
  }
  const std::string v = Lower(value);
  std::vector<std::string> valid;
  for (const auto& [word, control] : option->values) {
    valid.push_back(word);
    if (v != word) continue;
    // A radio value always asks for its button checked; a check box is checked only for "on".
    const bool checked = !option->checkBox || word == "on";
    // A later value of the same setting replaces an earlier one.
    std::erase_if(link.controls, [&](const std::pair<int, bool>& c) {
      // Drops every earlier entry for any control of this setting. For example, concentration=low
      // then concentration=high leaves only the high button, and solvent=on then solvent=off
      // leaves one entry, unchecked.
      return std::any_of(option->values.begin(), option->values.end(),
                         [&](const auto& other) { return other.second == c.first; });
    });
    link.controls.emplace_back(control, checked);
    return {};
  }
  // TRANSLATORS: {1} is a setting's word in a link ("concentration"), {2} the simulation.
  return Fmt(Tr("The {1} of {2} cannot be '{3}'. Use {4}."),
             {option->name, ProgramTitle(link.programId), value, List(valid)});
}

std::string ReadOptionPair(const std::string& pair, CSimulationLink& link) {
  // Splits at the first '=', so the value may itself hold '='. "name=" passes an empty value on,
  // and "=x" or a bare word is refused here.
  const auto eq = pair.find('=');
  if (eq == std::string::npos || eq == 0) {
    return Fmt(Tr("'{1}' is no setting: write NAME=VALUE, such as concentration=high."), {pair});
  }
  return ReadOption(pair.substr(0, eq), pair.substr(eq + 1), link);
}

std::string ReadSimulationLink(const std::vector<std::pair<std::string, std::string>>& pairs,
                               CSimulationLink& link) {
  // The simulation is read in a first pass because every other setting is checked against its
  // panel. If it is given twice, the last one read wins.
  bool named = false;
  for (const auto& [name, value] : pairs) {
    if (Lower(name) != "simulation") continue;
    if (std::string error = ReadSimulation(value, link); !error.empty()) return error;
    named = true;
  }
  // Stops at the first error, leaving `link` holding whatever was read before it.
  for (const auto& [name, value] : pairs) {
    const std::string n = Lower(name);
    std::string error;
    if (n == "simulation") {
      continue;
    } else if (!named && n != "seed") {
      // A speed or setting with no simulation to apply it to would be dropped unseen; the
      // seed alone is kept, as it fixes the run of whatever simulation is chosen.
      error = Fmt(Tr("'{1}' needs a simulation: add simulation=CODE, one of {2}."),
                  {name, ValidSimulations()});
    } else if (n == "speed") {
      error = ReadSpeed(value, link);
    } else if (n == "temperature") {
      error = ReadTemperature(value, link);
    } else if (n == "seed") {
      error = ReadSeed(value, link);
    } else {
      error = ReadOption(name, value, link);
    }
    if (!error.empty()) return error;
  }
  // Settings come in the panel's order, whatever the order they were given in, so that every
  // host clicks them alike.
  const std::vector<CLinkOption> options = LinkOptionsFor(link.programId);
  // Each control's position in the panel. A check box's control appears twice, and the first
  // occurrence is used.
  std::vector<int> order;
  for (const CLinkOption& o : options) {
    for (const auto& v : o.values) order.push_back(v.second);
  }
  // Controls not found in `order` compare equal at the end; stable_sort keeps entries that tie in
  // the order they were read.
  std::stable_sort(link.controls.begin(), link.controls.end(), [&](const auto& a, const auto& b) {
    return std::find(order.begin(), order.end(), a.first) <
           std::find(order.begin(), order.end(), b.first);
  });
  return {};
}

void ApplySimulationLink(CMolariumApp& app, const CSimulationLink& link,
                         const std::function<void(int control)>& click) {
  CProgram* current = app.Document().current;
  // With no current program nothing is applied, not even speed or temperature, and the counts are
  // not restarted.
  if (!current) return;
  const CProgramRow* row = FindProgramRow(current->GetId());
  const int panel = row ? row->panel : 0;
  for (const auto& [control, checked] : link.controls) {
    // Controls already in the wanted state are skipped, so clicking a check box toggles it to the
    // wanted state rather than away from it.
    if (!panel || app.PanelChecked(panel, control) == checked) continue;
    click(control);
  }
  if (link.speed) {
    // Any speed other than 0, 5 or 25 is taken as fast.
    app.OnCommand(*link.speed == 0    ? ID_SPEED_STOP
                  : *link.speed == 5  ? ID_SPEED_SLOW
                  : *link.speed == 25 ? ID_SPEED_NORMAL
                                      : ID_SPEED_FAST);
  }
  // A panel click may have chosen another program's state: the current one is asked again.
  current = app.Document().current;
  // The temperature is written directly rather than clicked, so the bars must be repainted by
  // hand.
  if (link.temperature && current) {
    current->temperature = *link.temperature;
    app.View().InvalidateBars();
  }
  // Restarting after every change makes the record's time 0 the state the link describes.
  if (current) app.Document().series.Restart(current);
  app.SpeakNow();
}

std::vector<std::pair<std::string, std::string>> CurrentLink(const CMolariumApp& app) {
  std::vector<std::pair<std::string, std::string>> link;
  const CProgram* current = app.Document().current;
  // A simulation the chooser has no code for yields an empty link, as if none were chosen.
  const char* code = current ? ChooserCodeFor(current->GetId()) : nullptr;
  if (!code) return link;
  link.emplace_back("simulation", code);
  const int speed = current->GetSpeed();
  // Any speed other than 0, 5 or 25 is written as fast, mirroring ApplySimulationLink.
  link.emplace_back("speed", speed == 0    ? "stop"
                             : speed == 5  ? "slow"
                             : speed == 25 ? "normal"
                                           : "fast");
  link.emplace_back("temperature", std::to_string(current->temperature));
  const CProgramRow* row = FindProgramRow(current->GetId());
  // A non-empty option list implies the row and its panel exist, so row->panel is read without a
  // check.
  for (const CLinkOption& o : LinkOptionsFor(current->GetId())) {
    if (o.checkBox) {
      link.emplace_back(o.name,
                        app.PanelChecked(row->panel, o.values.front().second) ? "on" : "off");
      continue;
    }
    // One pair for each checked button, normally the single chosen one of the group.
    for (const auto& [word, control] : o.values) {
      if (app.PanelChecked(row->panel, control)) link.emplace_back(o.name, word);
    }
  }
  return link;
}
