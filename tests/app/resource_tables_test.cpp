// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "app/resource_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "framework/command_ids.h"

namespace {

// The menu as one line: items separated by "|", separators as "-", submenus as
// "Name>[...]", checked items marked with a trailing "*" and every command's id in
// parentheses. One string per popup shows order, separators and ids at a glance.
std::string Describe(const std::vector<MenuItem>& items) {
  // Builds one line depth first; for example, a checked leaf "Sound Effects" with id 32804 becomes
  // "Sound Effects(32804)*", and a submenu becomes its text followed by its children in brackets.
  std::string out;
  for (const MenuItem& m : items) {
    // "|" goes before every item but the first, so the line never starts or ends with a bar.
    if (!out.empty()) out += "|";
    if (m.separator) {
      out += "-";
    } else if (!m.items.empty()) {
      out += m.text + ">[" + Describe(m.items) + "]";
    } else {
      out += m.text + "(" + std::to_string(m.id) + ")" + (m.checked ? "*" : "");
    }
  }
  return out;
}

// Appends the ids of command leaves in menu order, going into submenus; submenu entries and
// separators add no id.
void CollectLeafIds(const std::vector<MenuItem>& items, std::vector<int>& ids) {
  for (const MenuItem& m : items) {
    if (!m.items.empty()) {
      CollectLeafIds(m.items, ids);
    } else if (!m.separator) {
      ids.push_back(m.id);
    }
  }
}

TEST(ResourceTablesTest, MenuHasItsPopupsItemsSeparatorsAndChecks) {
  const std::vector<MenuItem>& menu = MenuBar();
  // The menu bar has three popups: Simulation, View and Help.
  ASSERT_EQ(menu.size(), 3u);
  EXPECT_EQ(menu[0].text, "&Simulation");
  EXPECT_EQ(Describe(menu[0].items),
            "Select New Simulation...(32816)|Select Previous Simulation(32824)|-|"
            "Restart Simulation(57600)|"
            "Speed>[Stop(32778)|Slow(32779)|Normal(32780)|Fast(32781)]|"
            "Temperature>[Step Up(32783)|Step Down(32782)|-|Heat Up Slowly(32785)|"
            "Cool Down Slowly(32784)]|"
            "Sound Effects(32804)*|-|E&xit(57665)");
  EXPECT_EQ(menu[1].text, "&View");
  EXPECT_EQ(Describe(menu[1].items),
            "Copy Image to Clipboard...(32818)|-|Thermometer(32798)*|Controls(32799)*|"
            "Graph(32831)|Full Screen(32830)|-|"
            "Reverse Contrast(32786)|3D Spheres(32791)|-|Show Particle Key(32823)|"
            "Label Particles(32822)");
  EXPECT_EQ(menu[2].text, "&Help");
  EXPECT_EQ(Describe(menu[2].items), "&About MOLARIUM...(57664)|Link to Website...(32817)");
}

TEST(ResourceTablesTest, CommandIdsCoverMenuAndToolBarOnceEach) {
  // Every command the menu and the tool bar issue, by its name.
  const std::set<int> named = {
      ID_SELECT_NEW,       ID_SELECT_PREVIOUS,  ID_RESTART,          ID_SPEED_STOP,
      ID_SPEED_SLOW,       ID_SPEED_NORMAL,     ID_SPEED_FAST,       ID_TEMP_STEP_DOWN,
      ID_TEMP_STEP_UP,     ID_TEMP_COOL_SLOWLY, ID_TEMP_HEAT_SLOWLY, ID_SOUND_EFFECTS,
      ID_APP_EXIT,         ID_COPY_IMAGE,       ID_VIEW_THERMOMETER, ID_VIEW_CONTROLS,
      ID_REVERSE_CONTRAST, ID_SPHERES_3D,       ID_PARTICLE_KEY,     ID_LABEL_PARTICLES,
      ID_APP_ABOUT,        ID_LINK_TO_WEBSITE,  ID_VIEW_GRAPH,       ID_VIEW_FULL_SCREEN,
  };
  // All 24 names are distinct values only if the set keeps all 24; a shared value would shrink it.
  ASSERT_EQ(named.size(), 24u) << "two command names share a value";

  std::vector<int> menuIds;
  CollectLeafIds(MenuBar(), menuIds);
  // Any command appearing twice in the menu makes the set smaller than the list.
  EXPECT_EQ(std::set<int>(menuIds.begin(), menuIds.end()).size(), menuIds.size())
      << "a command appears twice in the menu";

  const std::vector<int> all = AllCommandIds();
  EXPECT_EQ(std::set<int>(all.begin(), all.end()).size(), all.size());
  // As sets, the command ids equal the 24 named commands, no more and no fewer.
  EXPECT_EQ(std::set<int>(all.begin(), all.end()), named);
  EXPECT_EQ(all, menuIds) << "menu order first; the tool bar adds no command of its own";

  // Id 0 marks a separator; every other tool button must issue a command that the menu also holds.
  for (const ToolButton& b : ToolBar()) {
    if (b.id != 0) {
      EXPECT_NE(FindMenuCommand(b.id), nullptr) << b.id;
    }
  }
  ASSERT_NE(FindMenuCommand(ID_APP_EXIT), nullptr);
  EXPECT_EQ(FindMenuCommand(ID_APP_EXIT)->text, "E&xit");
  // An id that no menu item carries gives nullptr.
  EXPECT_EQ(FindMenuCommand(12345), nullptr);

  // The direct selections pick programs 101 to 116, each once, and share no id with the
  // menu.
  std::set<int> programs, commands;
  // Sixteen distinct programs whose least is 101 and greatest is 116 must be exactly 101 through
  // 116.
  for (const DirectSelection& s : kDirectSelections) {
    programs.insert(s.programId);
    commands.insert(s.command);
    EXPECT_EQ(named.count(s.command), 0u) << s.command;
  }
  EXPECT_EQ(commands.size(), 16u);
  EXPECT_EQ(programs.size(), 16u);
  EXPECT_EQ(*programs.begin(), 101);
  EXPECT_EQ(*programs.rbegin(), 116);
  // Two of the direct selection commands are pinned to fixed values.
  EXPECT_EQ(ID_SELECT_REACTION, 32773);
  EXPECT_EQ(ID_SELECT_DECAY, 32775);
}

// Every command can be given from the keyboard, and no two commands share a key.
TEST(ResourceTablesTest, EveryMenuCommandHasItsOwnKey) {
  std::set<std::string> keys;
  // `std::function` lets the lambda call itself through `visit`. Children are visited before their
  // parent's id is checked, and one set spans the whole menu, so a key reused in another popup
  // also fails.
  std::function<void(const std::vector<MenuItem>&)> visit =
      [&](const std::vector<MenuItem>& items) {
        for (const MenuItem& m : items) {
          visit(m.items);
          // Items with id 0, such as separators and submenu entries, need no key.
          if (!m.id) continue;
          EXPECT_FALSE(m.keys.empty()) << m.text << " has no key";
          for (const std::string& k : m.keys) EXPECT_TRUE(keys.insert(k).second) << k << " twice";
        }
      };
  visit(MenuBar());
}

TEST(ResourceTablesTest, ToolBarOrderWithThreeSeparators) {
  struct Expected {
    int id;
    const char* caption;
    const char* heading;
  };
  // Fifteen entries: twelve buttons and three separators with id 0, and a heading only on the
  // first button of the speed and temperature groups.
  const std::vector<Expected> expected = {
      {ID_SELECT_NEW, "select", ""},
      {0, "", ""},
      {ID_RESTART, "restart", ""},
      {ID_SPEED_STOP, "stop", "speed"},
      {ID_SPEED_SLOW, "slow", ""},
      {ID_SPEED_NORMAL, "normal", ""},
      {ID_SPEED_FAST, "fast", ""},
      {0, "", ""},
      {ID_TEMP_STEP_UP, "up", "temp"},
      {ID_TEMP_STEP_DOWN, "down", ""},
      {ID_TEMP_HEAT_SLOWLY, "heat", ""},
      {ID_TEMP_COOL_SLOWLY, "cool", ""},
      {0, "", ""},
      {ID_PARTICLE_KEY, "key", ""},
      {ID_LABEL_PARTICLES, "follow", ""},
  };
  const std::vector<ToolButton>& bar = ToolBar();
  ASSERT_EQ(bar.size(), expected.size());
  // The counter moves only on buttons, so it ends at 15 − 3 = 12.
  int glyph = 0;
  for (size_t i = 0; i < bar.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(bar[i].id, expected[i].id);
    EXPECT_EQ(bar[i].caption, expected[i].caption);
    EXPECT_EQ(bar[i].heading, expected[i].heading);
    // Buttons take the picture's twelve glyphs in order; separators take none.
    EXPECT_EQ(bar[i].glyph, bar[i].id == 0 ? -1 : glyph++);
  }
  EXPECT_EQ(glyph, 12);
}

TEST(ResourceTablesTest, BarsInCreationOrderWithDockSidesAndPrograms) {
  // Bars are compared against this order by index, so any change in creation order fails here.
  const std::vector<int> order = {103, 105, 104, 106, 107, 108, 109, 110, 111,
                                  112, 113, 114, 150, 152, 153, 154, 155, 157};
  const std::vector<DialogTemplate>& bars = DialogBars();
  ASSERT_EQ(bars.size(), order.size());
  for (size_t i = 0; i < bars.size(); ++i) {
    SCOPED_TRACE(bars[i].id);
    EXPECT_EQ(bars[i].id, order[i]);
    // Each bar's `barId` equals its template id.
    EXPECT_EQ(bars[i].barId, bars[i].id);
    // The first bar docks left, the last docks top, and all the bars between them dock right.
    const DockSide side = i == 0                 ? DockSide::Left
                          : i + 1 == bars.size() ? DockSide::Top
                                                 : DockSide::Right;
    EXPECT_EQ(bars[i].dock, side);
    EXPECT_EQ(FindBar(bars[i].id), &bars[i]);
  }
  // The copy template is a dialog, not a bar, so `FindBar` does not find it.
  EXPECT_EQ(FindBar(IDD_COPY), nullptr);

  // The panel each program shows; 0 for the programs without one.
  const std::vector<std::pair<int, int>> panels = {
      {100, 0},   {101, 105}, {102, 104}, {103, 108}, {104, 106}, {105, 107},
      {106, 114}, {107, 111}, {108, 109}, {109, 112}, {110, 113}, {111, 110},
      {112, 0},   {113, 0},   {114, 0},   {115, 0},   {116, 0},   {117, 150},
      {118, 150}, {119, 150}, {120, 150}, {121, 150}, {122, 150}, {123, 150},
      {124, 152}, {125, 0},   {128, 153}, {129, 154}, {130, 155},
  };
  // A null panel is read as 0, so programs listed with 0 must have no panel.
  for (const auto& [program, panel] : panels) {
    const DialogTemplate* d = PanelForProgram(program);
    EXPECT_EQ(d ? d->id : 0, panel) << "program " << program;
  }
}

TEST(ResourceTablesTest, PanelsHaveTheirSizesFontsAndControlCounts) {
  struct Expected {
    int id, cx, cy;
    size_t controls;
  };
  const std::vector<Expected> expected = {
      {103, 57, 334, 1},  {105, 66, 191, 15}, {104, 64, 111, 5},  {106, 90, 157, 13},
      {107, 66, 162, 8},  {108, 90, 99, 4},   {109, 71, 147, 8},  {110, 64, 132, 7},
      {111, 98, 125, 11}, {112, 73, 77, 4},   {113, 73, 77, 4},   {114, 73, 116, 5},
      {150, 64, 105, 9},  {152, 73, 77, 3},   {153, 73, 146, 12}, {154, 45, 111, 5},
      {155, 60, 77, 1},   {157, 241, 41, 0},
  };
  // Bar 157 is listed with no controls, and each bar's size is checked in template units.
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.id);
    const DialogTemplate* d = FindBar(e.id);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->cx, e.cx);
    EXPECT_EQ(d->cy, e.cy);
    EXPECT_EQ(d->controls.size(), e.controls);
    // The thermometer bar uses a smaller font than every other bar.
    if (e.id == IDD_THERMOMETER) {
      EXPECT_EQ(d->font, "MS Sans Serif");
      EXPECT_EQ(d->pointSize, 8);
    } else {
      EXPECT_EQ(d->font, "Arial Black");
      EXPECT_EQ(d->pointSize, 10);
    }
  }
}

TEST(ResourceTablesTest, SpotChecksOfCaptionsKindsAndPositions) {
  struct Spot {
    int bar, id;
    const char* caption;
    ControlKind kind;
    int x, y, cx, cy;
  };
  const std::vector<Spot> spots = {
      {103, IDC_THERMOMETER, "", ControlKind::BlackFrame, 7, 7, 43, 320},
      {105, IDC_CRYSTAL_5X5, "5x5", ControlKind::Radio, 35, 15, 19, 15},
      {105, IDC_BOX_SEALED, "Sealed Box", ControlKind::Radio, 11, 126, 45, 15},
      {105, IDC_DRAW_BONDS, "Draw Bonds", ControlKind::CheckBox, 9, 177, 48, 9},
      {104, IDC_RED_25, "25%", ControlKind::Radio, 10, 59, 43, 18},
      {106, IDC_REACTION_COUNTS, "", ControlKind::Picture, 2, 4, 84, 28},
      {106, IDC_BARRIER_MEDIUM, "Medium", ControlKind::Radio, 48, 89, 39, 16},
      {106, IDC_SOLVENT, "Solvent Molecules", ControlKind::CheckBox, 9, 139, 69, 9},
      {107, IDC_MODEL_SOLID, "Solid Sphere", ControlKind::Radio, 7, 20, 51, 16},
      {108, IDC_STOP_AT_HALF, "Stop at 50% Decay", ControlKind::CheckBox, 9, 68, 69, 9},
      {109, IDC_LEVEL_HIGH, "High", ControlKind::Radio, 16, 101, 39, 16},
      {110, IDC_OPEN_ENDED, "Open Ended", ControlKind::CheckBox, 6, 101, 55, 8},
      {111, IDC_SPLIT_MOLECULE, "X", ControlKind::PushButton, 80, 101, 16, 16},
      {111, IDC_EQUILIBRIUM, "Equilibrium", ControlKind::Radio, 48, 83, 48, 16},
      {112, IDC_BURN_XS_CARBON, "Excess Carbon", ControlKind::Radio, 6, 35, 60, 16},
      {113, IDC_BURN2_XS_METAL, "Excess Metal", ControlKind::Radio, 6, 35, 60, 16},
      {114, IDC_EVAPORATE, "Evaporate", ControlKind::PushButton, 6, 66, 59, 16},
      {150, IDC_COUNT_15, "15", ControlKind::Radio, 33, 80, 20, 18},
      {152, IDC_TWO_MONOMERS, "2 Monomers", ControlKind::Radio, 6, 37, 60, 16},
      {153, IDC_ELECTRONS_TEXT, "1", ControlKind::Text, 28, 63, 16, 12},
      {153, IDC_Z_DOWN, "-", ControlKind::PushButton, 5, 22, 20, 12},
      {153, IDC_SHOW_ORBITALS, "Orbitals", ControlKind::CheckBox, 8, 123, 58, 14},
      {154, IDC_PRESSURE_0_5, "0.5", ControlKind::Radio, 11, 31, 19, 18},
      {155, IDC_FIRE_NEUTRON, "Fire Neutron", ControlKind::PushButton, 5, 9, 51, 14},
  };
  for (const Spot& s : spots) {
    SCOPED_TRACE(std::to_string(s.bar) + "/" + std::to_string(s.id));
    const DialogTemplate* d = FindBar(s.bar);
    ASSERT_NE(d, nullptr);
    // `ASSERT_NE` returns from the whole test, so one missing control leaves the spots after it
    // unchecked.
    const ControlTemplate* c = d->FindControl(s.id);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->caption, s.caption);
    EXPECT_EQ(c->kind, s.kind);
    EXPECT_EQ(c->x, s.x);
    EXPECT_EQ(c->y, s.y);
    EXPECT_EQ(c->cx, s.cx);
    EXPECT_EQ(c->cy, s.cy);
  }

  // Labels with line breaks, the pictures' bitmaps, and the flags a few controls carry.
  EXPECT_EQ(FindBar(IDD_FOIL)->controls[3].caption, "Radiation\rIntensity");
  // Captions keep their embedded line breaks, `\r` in one template and `\n` in another.
  EXPECT_EQ(FindBar(IDD_GASES)->controls[0].caption, "External\nPressure\n(atm)");
  EXPECT_EQ(FindBar(IDD_REACTION)->FindControl(IDC_REACTION_COUNTS)->bitmap, 143);
  EXPECT_EQ(FindBar(IDD_DECAY)->FindControl(IDC_DECAY_COUNT)->bitmap, 137);
  EXPECT_EQ(FindBar(IDD_DIATOMIC)->FindControl(IDC_DIATOMIC_COUNTS)->bitmap, 144);
  EXPECT_TRUE(FindBar(IDD_DIGESTION)->FindControl(IDC_OPEN_ENDED)->disabled);
  EXPECT_TRUE(FindBar(IDD_DISSOLUTION)->FindControl(IDC_EVAPORATE)->disabled);
  EXPECT_TRUE(FindBar(IDD_ELECTROLYSIS)->FindControl(IDC_METAL_LEFT)->leftText);
  EXPECT_FALSE(FindBar(IDD_ELECTROLYSIS)->FindControl(IDC_METAL_RIGHT)->leftText);
  EXPECT_EQ(FindBar(IDD_REACTION)->controls[1].align, TextAlign::CenterBoth);
  EXPECT_EQ(FindBar(IDD_REACTION)->controls[3].kind, ControlKind::EtchedLine);

  // Disabled in the template: exactly those two.
  int disabled = 0;
  // Counts only the bars, not the dialogs; the total of 2 is the Open Ended and Evaporate controls
  // checked above.
  for (const DialogTemplate& d : DialogBars()) {
    for (const ControlTemplate& c : d.controls) disabled += c.disabled ? 1 : 0;
  }
  EXPECT_EQ(disabled, 2);
}

TEST(ResourceTablesTest, RadioGroupsStartWhereTheyShould) {
  // Radio buttons that start a group, per template.
  const std::vector<std::pair<int, std::vector<int>>> starts = {
      {105, {IDC_BOX_NONE}},
      {104, {IDC_RED_5}},
      {106, {IDC_LEVEL_ZERO, IDC_BARRIER_ZERO}},
      {107, {IDC_INTENSITY_ZERO}},
      {109, {IDC_LEVEL_ZERO}},
      {110, {IDC_MIX_MONOMERS}},
      {111, {IDC_XS_WHITE, IDC_BIMOLECULAR}},
      {112, {IDC_BURN_XS_OXYGEN}},
      {113, {IDC_BURN2_XS_OXYGEN}},
      {114, {IDC_SOLUTE_MOLECULAR}},
      {150, {IDC_COUNT_0}},
      {152, {IDC_ONE_MONOMER}},
      {154, {IDC_PRESSURE_0_5}},
      {156, {IDC_SIZE_SMALL}},
  };
  std::set<int> seen;
  for (const auto& [id, expected] : starts) {
    // Template 156 is the copy dialog, which is held among the dialogs, not the bars.
    const DialogTemplate* d = id == IDD_COPY ? FindDialog(id) : FindBar(id);
    ASSERT_NE(d, nullptr) << id;
    std::vector<int> actual;
    for (const ControlTemplate& c : d->controls) {
      if (c.groupStart) actual.push_back(c.id);
    }
    EXPECT_EQ(actual, expected) << "template " << id;
    seen.insert(id);
  }
  // Any bar missing from the table must have no group starts at all.
  for (const DialogTemplate& d : DialogBars()) {
    if (seen.count(d.id)) continue;
    for (const ControlTemplate& c : d.controls) EXPECT_FALSE(c.groupStart) << d.id;
  }

  // Groups bounded by a group start or by a control that is not a radio button.
  EXPECT_EQ(FindBar(IDD_STATES)->RadioGroupOf(IDC_CRYSTAL_6X6),
            (std::vector<int>{1035, 1036, 1037, 1030, 1039, 1040}));
  // `RadioGroupOf` gives the ids of the group that holds the control, in template order.
  EXPECT_EQ(FindBar(IDD_STATES)->RadioGroupOf(IDC_BOX_OPEN),
            (std::vector<int>{1067, 1068, 1069, 1070}));
  EXPECT_EQ(FindBar(IDD_FOIL)->RadioGroupOf(IDC_MODEL_PLANETARY), (std::vector<int>{1025, 1026}));
  EXPECT_EQ(FindBar(IDD_DIATOMIC)->RadioGroupOf(IDC_XS_WHITE),
            (std::vector<int>{1047, 1050, 1051}));
  EXPECT_EQ(FindBar(IDD_DIATOMIC)->RadioGroupOf(IDC_RADICAL), (std::vector<int>{1049, 1055, 1052}));
  EXPECT_EQ(FindDialog(IDD_COPY)->RadioGroupOf(IDC_SIZE_HUGE),
            (std::vector<int>{1113, 1114, 1115, 1116}));
  // A push button or an unknown id gives an empty group.
  EXPECT_TRUE(FindBar(IDD_DIATOMIC)->RadioGroupOf(IDC_SPLIT_MOLECULE).empty());
  EXPECT_TRUE(FindBar(IDD_DIATOMIC)->RadioGroupOf(9999).empty());
}

// For example, the chooser browser at x 3, width 486 ends at 489 within 493, and at y 2, height
// 293 ends at 295 within 314.
TEST(ResourceTablesTest, EveryControlLiesInsideItsTemplateAndIdsAreUnique) {
  std::vector<const DialogTemplate*> all;
  for (const DialogTemplate& d : DialogBars()) all.push_back(&d);
  for (const DialogTemplate& d : Dialogs()) all.push_back(&d);
  for (const DialogTemplate* d : all) {
    std::set<int> ids;
    for (const ControlTemplate& c : d->controls) {
      SCOPED_TRACE(std::to_string(d->id) + "/" + std::to_string(c.id) + " " + c.caption);
      EXPECT_GE(c.x, 0);
      EXPECT_GE(c.y, 0);
      EXPECT_GT(c.cx, 0);
      EXPECT_GT(c.cy, 0);
      EXPECT_LE(c.x + c.cx, d->cx);
      EXPECT_LE(c.y + c.cy, d->cy);
      // Static controls share `IDC_STATIC`, so only the other ids must be unique within a
      // template.
      if (c.id != IDC_STATIC) {
        EXPECT_TRUE(ids.insert(c.id).second) << "duplicate id";
      }
    }
  }
}

TEST(ResourceTablesTest, DialogsHaveTheirCaptionsAndControls) {
  const std::vector<DialogTemplate>& dialogs = Dialogs();
  // Exactly three dialogs: the chooser, About, and the copy dialog.
  ASSERT_EQ(dialogs.size(), 3u);
  struct Expected {
    int id;
    const char* caption;
    int cx, cy;
    size_t controls;
  };
  for (const Expected& e : std::vector<Expected>{
           {149, "Molarium - Select Simulation", 493, 314, 1},
           {151, "About Molarium", 493, 314, 2},
           {156, "Copy to Clipboard", 229, 141, 10},
       }) {
    SCOPED_TRACE(e.id);
    const DialogTemplate* d = FindDialog(e.id);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->caption, e.caption);
    EXPECT_EQ(d->cx, e.cx);
    EXPECT_EQ(d->cy, e.cy);
    EXPECT_EQ(d->controls.size(), e.controls);
    EXPECT_EQ(d->font, "MS Shell Dlg");
    EXPECT_EQ(d->pointSize, 8);
    EXPECT_EQ(d->dock, DockSide::None);
  }
  // `FindDialog` searches only the dialogs, so a bar template is not found.
  EXPECT_EQ(FindDialog(IDD_STATES), nullptr);

  const ControlTemplate* chooser = FindDialog(IDD_SELECT)->FindControl(IDC_BROWSER);
  ASSERT_NE(chooser, nullptr);
  EXPECT_EQ(chooser->kind, ControlKind::Browser);
  EXPECT_EQ(std::vector<int>({chooser->x, chooser->y, chooser->cx, chooser->cy}),
            std::vector<int>({3, 2, 486, 293}));
  EXPECT_EQ(FindDialog(IDD_ABOUT)->FindControl(IDC_BROWSER)->cy, 285);
  const ControlTemplate* ok = FindDialog(IDD_ABOUT)->FindControl(IDOK);
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->caption, "OK");
  EXPECT_EQ(std::vector<int>({ok->x, ok->y, ok->cx, ok->cy}),
            std::vector<int>({198, 293, 100, 17}));

  const DialogTemplate* copy = FindDialog(IDD_COPY);
  const ControlTemplate* copyButton = copy->FindControl(IDOK);
  ASSERT_NE(copyButton, nullptr);
  EXPECT_EQ(copyButton->caption, "Copy");
  EXPECT_EQ(copyButton->kind, ControlKind::DefPushButton);
  EXPECT_EQ(copy->FindControl(IDCANCEL)->caption, "Cancel");
  EXPECT_EQ(copy->FindControl(IDCANCEL)->kind, ControlKind::PushButton);
  const std::vector<std::pair<int, const char*>> sizes = {
      {IDC_SIZE_SMALL, "Small (320x320)"},
      {IDC_SIZE_MEDIUM, "Medium (640x640)"},
      {IDC_SIZE_LARGE, "Large (1024x1024)"},
      {IDC_SIZE_HUGE, "Huge (2048x2048)"},
  };
  // The four size radios sit 13 units apart: 26, 39, 52, 65.
  int y = 26;
  for (const auto& [id, caption] : sizes) {
    const ControlTemplate* c = copy->FindControl(id);
    ASSERT_NE(c, nullptr) << id;
    EXPECT_EQ(c->caption, caption);
    EXPECT_EQ(c->kind, ControlKind::PlainRadio);
    EXPECT_EQ(c->y, y);
    y += 13;
  }
  const ControlTemplate* reverse = copy->FindControl(IDC_COPY_REVERSE_CONTRAST);
  ASSERT_NE(reverse, nullptr);
  EXPECT_EQ(reverse->caption, "Reverse Contrast");
  EXPECT_EQ(reverse->kind, ControlKind::CheckBox);
  EXPECT_TRUE(reverse->tabStop);
  EXPECT_EQ(reverse->y, 108);
  // Indexed by position, so reordering the copy template's controls breaks these checks.
  EXPECT_EQ(copy->controls[3].kind, ControlKind::Group);
  EXPECT_EQ(copy->controls[3].caption, "Options");
  EXPECT_FALSE(copy->controls[2].caption.empty()) << "the notice on the use of copies";
}

}  // namespace
