// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Links to a simulation: every setting a panel offers has a name a teacher can type, a link's
// names are read into the same clicks whatever their order, a bad one is answered with what
// is valid, and a session set up from a link gives that link back.
#include "app/simulation_link.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/program_table.h"
#include "app/resource_tables.h"
#include "session_fixture.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

constexpr int kSimpleReaction = 104;

TEST(SimulationLink, EverySettingOfEveryPanelHasOneName) {
  for (const CProgramRow& row : ProgramTable()) {
    const DialogTemplate* panel = row.panel ? FindBar(row.panel) : nullptr;
    if (!panel) continue;
    SCOPED_TRACE(row.title);
    const std::vector<CLinkOption> options = LinkOptionsFor(row.id);
    std::set<int> named;
    std::set<std::string> names;
    for (const CLinkOption& o : options) {
      EXPECT_TRUE(names.insert(o.name).second) << o.name << " twice";
      EXPECT_EQ(o.name.find_first_not_of("abcdefghijklmnopqrstuvwxyz-"), std::string::npos)
          << o.name;
      std::set<std::string> values;
      for (const auto& [value, control] : o.values) {
        EXPECT_TRUE(values.insert(value).second) << o.name << "=" << value << " twice";
        EXPECT_EQ(value.find_first_of(" %&ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos) << value;
        named.insert(control);
      }
    }
    // A radio button or check box a user can click is a setting; only push buttons (actions
    // such as Fire Neutron) and controls the panel starts disabled are not.
    for (const ControlTemplate& c : panel->controls) {
      const bool setting = c.kind == ControlKind::Radio || c.kind == ControlKind::CheckBox;
      if (setting && !c.disabled) {
        EXPECT_TRUE(named.count(c.id)) << c.caption << " has no name";
      }
    }
  }
}

TEST(SimulationLink, NamesAreReadInThePanelsOrderAndBadOnesSayWhatIsValid) {
  struct Case {
    Pairs pairs;
    int program;
    std::vector<std::pair<int, bool>> controls;
    std::vector<std::string> error;  // words the message holds; empty: no error
  };
  const Case cases[] = {
      {{{"simulation", "3-1"}, {"solvent", "on"}, {"concentration", "high"}},
       kSimpleReaction,
       {{IDC_LEVEL_HIGH, true}, {IDC_SOLVENT, true}},
       {}},
      // By number, names in any case, the last value of a setting counts.
      {{{"Concentration", "LOW"}, {"simulation", "104"}, {"concentration", "medium"}},
       kSimpleReaction,
       {{IDC_LEVEL_MEDIUM, true}},
       {}},
      {{{"simulation", "1-1"}, {"box", "open-box"}, {"crystal", "3x3"}, {"gravity", "off"}},
       101,
       {{IDC_CRYSTAL_3X3, true}, {IDC_BOX_OPEN, true}, {IDC_GRAVITY, false}},
       {}},
      {{{"simulation", "9-9"}}, 0, {}, {"'9-9'", "3-1", "1-1"}},
      {{{"simulation", "100"}}, 0, {}, {"'100'"}},  // the placeholder is no simulation
      {{{"simulation", "3-1"}, {"concentration", "huge"}},
       0,
       {},
       {"'huge'", "zero, low, medium, or high"}},
      {{{"simulation", "3-1"}, {"colour", "red"}},
       0,
       {},
       {"'colour'", "speed", "temperature", "concentration", "barrier", "solvent"}},
      {{{"simulation", "3-1"}, {"speed", "warp"}}, 0, {}, {"stop, slow, normal or fast"}},
      {{{"simulation", "3-1"}, {"temperature", "121"}}, 0, {}, {"from 1 to 120"}},
      {{{"simulation", "3-1"}, {"seed", "-1"}}, 0, {}, {"0 to 4294967295"}},
      // Nothing given without a simulation is dropped unseen: only the seed stands alone.
      {{{"concentration", "high"}}, 0, {}, {"simulation=CODE"}},
      {{{"speed", "fast"}}, 0, {}, {"'speed'", "simulation=CODE", "3-1"}},
      {{{"temperature", "80"}, {"seed", "7"}}, 0, {}, {"'temperature'", "simulation=CODE"}},
      {{{"seed", "7"}}, 0, {}, {}},
  };
  for (const Case& c : cases) {
    CSimulationLink link;
    const std::string error = ReadSimulationLink(c.pairs, link);
    SCOPED_TRACE(c.pairs.front().first + "=" + c.pairs.front().second + " ... -> " + error);
    if (c.error.empty()) {
      EXPECT_EQ(error, "");
      EXPECT_EQ(link.programId, c.program);
      EXPECT_EQ(link.controls, c.controls);
    }
    for (const std::string& word : c.error) EXPECT_NE(error.find(word), std::string::npos) << word;
    EXPECT_EQ(error.empty(), c.error.empty());
  }
}

class SimulationLinkSession : public SessionTest {};

TEST_F(SimulationLinkSession, ALinksSettingsAreShownAndGivenBack) {
  CSimulationLink link;
  ASSERT_EQ(ReadSimulationLink({{"simulation", "3-1"},
                                {"speed", "fast"},
                                {"temperature", "80"},
                                {"concentration", "high"},
                                {"solvent", "on"}},
                               link),
            "");
  StartOn(link.programId);
  ApplySimulationLink(s.App(), link, [this](int control) { s.Command(control); });
  EXPECT_EQ(Current().GetSpeed(), 100);
  EXPECT_EQ(Current().temperature, 80);
  const Pairs want{{"simulation", "3-1"},     {"speed", "fast"},   {"temperature", "80"},
                   {"concentration", "high"}, {"barrier", "zero"}, {"solvent", "on"}};
  EXPECT_EQ(CurrentLink(s.App()), want);
  // Set again to what it is, nothing is clicked: a radio button clicked twice would start the
  // reaction again.
  int clicks = 0;
  ApplySimulationLink(s.App(), link, [&clicks](int) { ++clicks; });
  EXPECT_EQ(clicks, 0);
  // Turned back by a user, the link follows.
  s.Command(IDC_SOLVENT);
  EXPECT_EQ(CurrentLink(s.App())[5], (std::pair<std::string, std::string>{"solvent", "off"}));
}

TEST_F(SimulationLinkSession, NoSimulationShownGivesNoLink) {
  StartOn(0);
  EXPECT_TRUE(CurrentLink(s.App()).empty());
}

}  // namespace
