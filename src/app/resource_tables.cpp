// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "app/resource_tables.h"

#include <algorithm>
#include <utility>

#include "app/program_table.h"
#include "base/catalogue.h"
#include "framework/command_ids.h"

namespace {

// --- Control builders: one line per control keeps the tables readable ----------------------

ControlTemplate Control(int id, std::string caption, ControlKind kind, int x, int y, int cx,
                        int cy) {
  ControlTemplate c;
  c.id = id;
  c.caption = std::move(caption);
  c.kind = kind;
  c.x = x;
  c.y = y;
  c.cx = cx;
  c.cy = cy;
  return c;
}

ControlTemplate Label(std::string caption, int x, int y, int cx, int cy,
                      TextAlign align = TextAlign::Center) {
  ControlTemplate c = Control(IDC_STATIC, std::move(caption), ControlKind::Text, x, y, cx, cy);
  c.align = align;
  return c;
}

// A label that the program rewrites (it has an id).
ControlTemplate Value(int id, std::string caption, int x, int y, int cx, int cy) {
  ControlTemplate c = Control(id, std::move(caption), ControlKind::Text, x, y, cx, cy);
  c.align = TextAlign::CenterBoth;
  return c;
}

ControlTemplate Radio(int id, std::string caption, int x, int y, int cx, int cy) {
  return Control(id, std::move(caption), ControlKind::Radio, x, y, cx, cy);
}

ControlTemplate FirstRadio(int id, std::string caption, int x, int y, int cx, int cy) {
  ControlTemplate c = Radio(id, std::move(caption), x, y, cx, cy);
  c.groupStart = true;
  return c;
}

ControlTemplate Check(int id, std::string caption, int x, int y, int cx, int cy) {
  return Control(id, std::move(caption), ControlKind::CheckBox, x, y, cx, cy);
}

ControlTemplate Push(int id, std::string caption, int x, int y, int cx, int cy) {
  return Control(id, std::move(caption), ControlKind::PushButton, x, y, cx, cy);
}

ControlTemplate Picture(int id, int bitmap, int x, int y, int cx, int cy) {
  ControlTemplate c = Control(id, "", ControlKind::Picture, x, y, cx, cy);
  c.bitmap = bitmap;
  return c;
}

ControlTemplate Line(int x, int y, int cx, int cy) {
  return Control(IDC_STATIC, "", ControlKind::EtchedLine, x, y, cx, cy);
}

// The resource broke this caption's lines with "\r"; the catalogue's messages break them with
// "\n" (translators' tools take no "\r"), and Tr looks a caption up by its "\n" form.
std::string ResourceBreaks(std::string text) {
  for (char& c : text) {
    if (c == '\n') c = '\r';
  }
  return text;
}

ControlTemplate Disabled(ControlTemplate c) {
  c.disabled = true;
  return c;
}

ControlTemplate TabStop(ControlTemplate c) {
  c.tabStop = true;
  return c;
}

// Control panels share one font and dock at the right.
DialogTemplate Panel(int id, std::string name, int cx, int cy,
                     std::vector<ControlTemplate> controls) {
  DialogTemplate d;
  d.id = id;
  d.barId = id;
  d.name = std::move(name);
  d.font = "Arial Black";
  d.pointSize = 10;
  d.cx = cx;
  d.cy = cy;
  d.dock = DockSide::Right;
  d.controls = std::move(controls);
  return d;
}

DialogTemplate ModalDialog(int id, std::string name, std::string caption, int cx, int cy,
                           std::vector<ControlTemplate> controls) {
  DialogTemplate d;
  d.id = id;
  d.name = std::move(name);
  d.caption = std::move(caption);
  d.font = "MS Shell Dlg";
  d.pointSize = 8;
  d.cx = cx;
  d.cy = cy;
  d.controls = std::move(controls);
  return d;
}

// --- The tables ---------------------------------------------------------------------------

MenuItem Item(std::string text, int id, bool checked = false) {
  MenuItem m;
  m.text = std::move(text);
  m.id = id;
  m.checked = checked;
  return m;
}

MenuItem Keyed(MenuItem item, std::vector<std::string> keys) {
  item.keys = std::move(keys);
  return item;
}

MenuItem Separator() {
  MenuItem m;
  m.separator = true;
  return m;
}

MenuItem Popup(std::string text, std::vector<MenuItem> items) {
  MenuItem m;
  m.text = std::move(text);
  m.items = std::move(items);
  return m;
}

std::vector<MenuItem> BuildMenuBar() {
  // Keys for the lesson: the desktop's own where it has one (open, reload, copy, quit, full
  // screen), Page Up and Page Down for the temperature because a presenter's remote sends
  // them, Ctrl with a letter or digit elsewhere, and F8, F9 and Shift+F1 where the letters
  // of the words are a browser's own (a new tab, developer tools). None is a key that a
  // focused panel button uses itself (Space, Return, Tab, the arrows).
  // TRANSLATORS: the menus: "&" marks the letter that opens an item with Alt (one per menu,
  // each different), and "..." ends an item that opens a dialog.
  return {
      Popup(N_("&Simulation"),
            {
                Keyed(Item(N_("Select New Simulation..."), ID_SELECT_NEW), {"Ctrl+O"}),
                Keyed(Item(N_("Select Previous Simulation"), ID_SELECT_PREVIOUS), {"Alt+Left"}),
                Separator(),
                Keyed(Item(N_("Restart Simulation"), ID_RESTART), {"F5", "Ctrl+R"}),
                Popup(N_("Speed"),
                      {
                          Keyed(Item(N_("Stop"), ID_SPEED_STOP), {"Ctrl+0"}),
                          Keyed(Item(N_("Slow"), ID_SPEED_SLOW), {"Ctrl+1"}),
                          Keyed(Item(N_("Normal"), ID_SPEED_NORMAL), {"Ctrl+2"}),
                          Keyed(Item(N_("Fast"), ID_SPEED_FAST), {"Ctrl+3"}),
                      }),
                Popup(N_("Temperature"),
                      {
                          Keyed(Item(N_("Step Up"), ID_TEMP_STEP_UP), {"PgUp", "Ctrl+Up"}),
                          Keyed(Item(N_("Step Down"), ID_TEMP_STEP_DOWN), {"PgDown", "Ctrl+Down"}),
                          Separator(),
                          Keyed(Item(N_("Heat Up Slowly"), ID_TEMP_HEAT_SLOWLY),
                                {"Ctrl+PgUp", "Ctrl+Shift+Up"}),
                          Keyed(Item(N_("Cool Down Slowly"), ID_TEMP_COOL_SLOWLY),
                                {"Ctrl+PgDown", "Ctrl+Shift+Down"}),
                      }),
                Keyed(Item(N_("Sound Effects"), ID_SOUND_EFFECTS, true), {"Ctrl+M"}),
                Separator(),
                Keyed(Item(N_("E&xit"), ID_APP_EXIT), {"Ctrl+Q"}),
            }),
      Popup(N_("&View"),
            {
                Keyed(Item(N_("Copy Image to Clipboard..."), ID_COPY_IMAGE), {"Ctrl+C"}),
                Separator(),
                Keyed(Item(N_("Thermometer"), ID_VIEW_THERMOMETER, true), {"F8"}),
                Keyed(Item(N_("Controls"), ID_VIEW_CONTROLS, true), {"F9"}),
                Keyed(Item(N_("Graph"), ID_VIEW_GRAPH), {"Ctrl+G"}),
                Keyed(Item(N_("Full Screen"), ID_VIEW_FULL_SCREEN), {"F11"}),
                Separator(),
                Keyed(Item(N_("Reverse Contrast"), ID_REVERSE_CONTRAST), {"Ctrl+I"}),
                Keyed(Item(N_("3D Spheres"), ID_SPHERES_3D), {"Ctrl+D"}),
                Separator(),
                Keyed(Item(N_("Show Particle Key"), ID_PARTICLE_KEY), {"Ctrl+K"}),
                Keyed(Item(N_("Label Particles"), ID_LABEL_PARTICLES), {"Ctrl+L"}),
            }),
      Popup(N_("&Help"),
            {
                Keyed(Item(N_("&About MOLARIUM..."), ID_APP_ABOUT), {"F1"}),
                Keyed(Item(N_("Link to Website..."), ID_LINK_TO_WEBSITE), {"Shift+F1"}),
            }),
  };
}

std::vector<ToolButton> BuildToolBar() {
  const ToolButton separator{};
  // TRANSLATORS: the tool bar's small words: each is drawn under its picture on a 48-pixel
  // square button (about 40 pixels of bold lettering: one short word), and "speed" and "temp"
  // are written above the first button of their group.
  return {
      {ID_SELECT_NEW, 0, NC_("tool bar", "select"), ""},
      separator,
      {ID_RESTART, 1, NC_("tool bar", "restart"), ""},
      {ID_SPEED_STOP, 2, NC_("tool bar", "stop"), NC_("tool bar", "speed")},
      {ID_SPEED_SLOW, 3, NC_("tool bar", "slow"), ""},
      {ID_SPEED_NORMAL, 4, NC_("tool bar", "normal"), ""},
      {ID_SPEED_FAST, 5, NC_("tool bar", "fast"), ""},
      separator,
      {ID_TEMP_STEP_UP, 6, NC_("tool bar", "up"), NC_("tool bar", "temp")},
      {ID_TEMP_STEP_DOWN, 7, NC_("tool bar", "down"), ""},
      {ID_TEMP_HEAT_SLOWLY, 8, NC_("tool bar", "heat"), ""},
      {ID_TEMP_COOL_SLOWLY, 9, NC_("tool bar", "cool"), ""},
      separator,
      {ID_PARTICLE_KEY, 10, NC_("tool bar", "key"), ""},
      {ID_LABEL_PARTICLES, 11, NC_("tool bar", "follow"), ""},
  };
}

std::vector<DialogTemplate> BuildDialogBars() {
  std::vector<DialogTemplate> bars;

  DialogTemplate thermometer;
  thermometer.id = IDD_THERMOMETER;
  thermometer.barId = IDD_THERMOMETER;
  thermometer.name = N_("Thermometer");
  thermometer.font = "MS Sans Serif";
  thermometer.pointSize = 8;
  thermometer.cx = 57;
  thermometer.cy = 334;
  thermometer.dock = DockSide::Left;
  thermometer.controls = {
      Control(IDC_THERMOMETER, "", ControlKind::BlackFrame, 7, 7, 43, 320),
  };
  thermometer.controls.front().bitmap = IDB_THERMOMETER;
  bars.push_back(std::move(thermometer));

  bars.push_back(Panel(IDD_STATES, N_("Changes of State"), 66, 191,
                       {
                           // TRANSLATORS: a panel heading 96 pixels wide (bold type, scale 1).
                           Label(N_("Crystal Size"), 11, 5, 43, 9),
                           Radio(IDC_CRYSTAL_2X2, "2x2", 13, 15, 19, 15),
                           Radio(IDC_CRYSTAL_3X3, "3x3", 13, 30, 19, 15),
                           Radio(IDC_CRYSTAL_4X4, "4x4", 13, 45, 19, 15),
                           Radio(IDC_CRYSTAL_5X5, "5x5", 35, 15, 19, 15),
                           Radio(IDC_CRYSTAL_6X6, "6x6", 35, 30, 19, 15),
                           Radio(IDC_CRYSTAL_7X7, "7x7", 35, 45, 19, 15),
                           // TRANSLATORS: a panel heading 96 pixels wide (bold type, scale 1).
                           Label(N_("Box Type"), 11, 68, 43, 9),
                           // TRANSLATORS: a panel button 101 pixels wide (bold type, scale 1).
                           FirstRadio(IDC_BOX_NONE, N_("None"), 11, 78, 45, 15),
                           // TRANSLATORS: a panel button 101 pixels wide (bold type, scale 1).
                           Radio(IDC_BOX_BEAKER, N_("Beaker"), 11, 94, 45, 15),
                           // TRANSLATORS: a panel button 101 pixels wide (bold type, scale 1).
                           Radio(IDC_BOX_OPEN, N_("Open Box"), 11, 110, 45, 15),
                           // TRANSLATORS: a panel button 101 pixels wide (bold type, scale 1).
                           Radio(IDC_BOX_SEALED, N_("Sealed Box"), 11, 126, 45, 15),
                           // TRANSLATORS: check box and caption, 92 pixels wide (bold).
                           Check(IDC_GRAVITY, N_("Gravity"), 9, 157, 41, 9),
                           // TRANSLATORS: check box and caption, 108 pixels wide (bold).
                           Check(IDC_TWO_COLOURS, N_("Two Colours"), 9, 167, 48, 9),
                           // TRANSLATORS: check box and caption, 108 pixels wide (bold).
                           Check(IDC_DRAW_BONDS, N_("Draw Bonds"), 9, 177, 48, 9),
                       }));

  bars.push_back(Panel(IDD_DIFFUSION, N_("Diffusion"), 64, 111,
                       {
                           // TRANSLATORS: a panel heading 114 pixels wide (bold type, scale 1).
                           Label(N_("Proportion Red"), 6, 6, 51, 9),
                           FirstRadio(IDC_RED_5, "5%", 10, 19, 43, 18),
                           Radio(IDC_RED_10, "10%", 10, 39, 43, 18),
                           Radio(IDC_RED_25, "25%", 10, 59, 43, 18),
                           Radio(IDC_RED_50, "50%", 10, 79, 43, 18),
                       }));

  bars.push_back(Panel(IDD_REACTION, N_("Simple Reaction"), 90, 157,
                       {
                           Picture(IDC_REACTION_COUNTS, IDB_REACTION_COUNTS, 2, 4, 84, 28),
                           // TRANSLATORS: a panel heading 87 pixels wide (bold type, scale 1).
                           Label(N_("Conc"), 4, 42, 39, 9, TextAlign::CenterBoth),
                           // TRANSLATORS: a panel heading 87 pixels wide (bold type, scale 1).
                           Label(N_("Barrier"), 48, 42, 39, 9, TextAlign::CenterBoth),
                           Line(45, 39, 1, 95),
                           // TRANSLATORS: a panel button 87 pixels wide (bold type, scale 1).
                           FirstRadio(IDC_LEVEL_ZERO, N_("Zero"), 4, 55, 39, 16),
                           // TRANSLATORS: a panel button 87 pixels wide (bold type, scale 1).
                           Radio(IDC_LEVEL_LOW, N_("Low"), 4, 72, 39, 16),
                           // TRANSLATORS: a panel button 87 pixels wide (bold type, scale 1).
                           Radio(IDC_LEVEL_MEDIUM, N_("Medium"), 4, 89, 39, 16),
                           // TRANSLATORS: a panel button 87 pixels wide (bold type, scale 1).
                           Radio(IDC_LEVEL_HIGH, N_("High"), 4, 106, 39, 16),
                           // TRANSLATORS: a panel button 87 pixels wide (bold type, scale 1).
                           FirstRadio(IDC_BARRIER_ZERO, N_("Zero"), 48, 55, 39, 16),
                           // TRANSLATORS: a panel button 87 pixels wide (bold type, scale 1).
                           Radio(IDC_BARRIER_LOW, N_("Low"), 48, 72, 39, 16),
                           // TRANSLATORS: a panel button 87 pixels wide (bold type, scale 1).
                           Radio(IDC_BARRIER_MEDIUM, N_("Medium"), 48, 89, 39, 16),
                           // TRANSLATORS: a panel button 87 pixels wide (bold type, scale 1).
                           Radio(IDC_BARRIER_HIGH, N_("High"), 48, 106, 39, 16),
                           // TRANSLATORS: check box and caption, 155 pixels wide (bold).
                           Check(IDC_SOLVENT, N_("Solvent Molecules"), 9, 139, 69, 9),
                       }));

  bars.push_back(Panel(IDD_FOIL, N_("Rutherford's Foil"), 66, 162,
                       {
                           // TRANSLATORS: a panel heading 81 pixels wide (bold type, scale 1).
                           Label(N_("Model"), 15, 9, 36, 9),
                           // TRANSLATORS: a panel button 114 pixels wide (bold type, scale 1).
                           Radio(IDC_MODEL_SOLID, N_("Solid Sphere"), 7, 20, 51, 16),
                           // TRANSLATORS: a panel button 114 pixels wide (bold type, scale 1).
                           Radio(IDC_MODEL_PLANETARY, N_("Planetary"), 7, 37, 51, 16),
                           // TRANSLATORS: a panel heading 81 pixels wide (bold type, scale 1).
                           Label(ResourceBreaks(N_("Radiation\nIntensity")), 15, 64, 36, 16),
                           // TRANSLATORS: a panel button 114 pixels wide (bold type, scale 1).
                           FirstRadio(IDC_INTENSITY_ZERO, N_("Zero"), 7, 82, 51, 16),
                           // TRANSLATORS: a panel button 114 pixels wide (bold type, scale 1).
                           Radio(IDC_INTENSITY_LOW, N_("Low"), 7, 100, 51, 16),
                           // TRANSLATORS: a panel button 114 pixels wide (bold type, scale 1).
                           Radio(IDC_INTENSITY_MEDIUM, N_("Medium"), 7, 118, 51, 16),
                           // TRANSLATORS: a panel button 114 pixels wide (bold type, scale 1).
                           Radio(IDC_INTENSITY_HIGH, N_("High"), 7, 136, 51, 16),
                       }));

  bars.push_back(Panel(IDD_DECAY, N_("Radioactive Decay"), 90, 99,
                       {
                           // TRANSLATORS: a panel heading 186 pixels wide (bold type, scale 1).
                           Label(N_("Decay Count"), 3, 9, 83, 9),
                           Picture(IDC_DECAY_COUNT, IDB_DECAY_COUNT, 3, 20, 85, 29),
                           // TRANSLATORS: check box and caption, 155 pixels wide (bold).
                           Check(IDC_SHOW_TIMER, N_("Show Timer"), 9, 58, 69, 9),
                           // TRANSLATORS: check box and caption, 155 pixels wide (bold).
                           Check(IDC_STOP_AT_HALF, N_("Stop at 50% Decay"), 9, 68, 69, 9),
                       }));

  // TRANSLATORS: check box and caption, 72 pixels wide (bold).
  ControlTemplate metalLeft = Check(IDC_METAL_LEFT, N_("Left"), 2, 18, 32, 9);
  metalLeft.leftText = true;
  bars.push_back(Panel(IDD_ELECTROLYSIS, N_("Electrolysis"), 71, 147,
                       {
                           // TRANSLATORS: a panel heading 121 pixels wide (bold type, scale 1).
                           Label(N_("Metal Electrode"), 8, 9, 54, 8),
                           metalLeft,
                           // TRANSLATORS: check box and caption, 72 pixels wide (bold).
                           Check(IDC_METAL_RIGHT, N_("Right"), 36, 18, 32, 9),
                           // TRANSLATORS: a panel heading 144 pixels wide (bold type, scale 1).
                           Label(N_("Ion Concentration"), 3, 38, 64, 8),
                           // TRANSLATORS: a panel button 87 pixels wide (bold type, scale 1).
                           FirstRadio(IDC_LEVEL_ZERO, N_("Zero"), 16, 50, 39, 16),
                           // TRANSLATORS: a panel button 87 pixels wide (bold type, scale 1).
                           Radio(IDC_LEVEL_LOW, N_("Low"), 16, 67, 39, 16),
                           // TRANSLATORS: a panel button 87 pixels wide (bold type, scale 1).
                           Radio(IDC_LEVEL_MEDIUM, N_("Medium"), 16, 84, 39, 16),
                           // TRANSLATORS: a panel button 87 pixels wide (bold type, scale 1).
                           Radio(IDC_LEVEL_HIGH, N_("High"), 16, 101, 39, 16),
                       }));

  bars.push_back(Panel(IDD_DIGESTION, N_("Digestion"), 64, 132,
                       {
                           // TRANSLATORS: a panel heading 96 pixels wide (bold type, scale 1).
                           Label(N_("Initial Mix"), 10, 11, 43, 9),
                           // TRANSLATORS: a panel button 108 pixels wide (bold type, scale 1).
                           FirstRadio(IDC_MIX_MONOMERS, N_("Monomers"), 8, 21, 48, 13),
                           // TRANSLATORS: a panel button 108 pixels wide (bold type, scale 1).
                           Radio(IDC_MIX_POLYMERS, N_("Polymers"), 8, 35, 48, 13),
                           // TRANSLATORS: a panel button 108 pixels wide (bold type, scale 1).
                           Radio(IDC_MIX_BOTH, N_("Both"), 8, 49, 48, 13),
                           // TRANSLATORS: check box and caption, 123 pixels wide (bold).
                           Check(IDC_ENZYMES, N_("Enzymes"), 6, 81, 55, 8),
                           // TRANSLATORS: check box and caption, 123 pixels wide (bold).
                           Check(IDC_MEMBRANE, N_("Membrane"), 6, 91, 55, 8),
                           // TRANSLATORS: check box and caption, 123 pixels wide (bold).
                           Disabled(Check(IDC_OPEN_ENDED, N_("Open Ended"), 6, 101, 55, 8)),
                       }));

  bars.push_back(Panel(IDD_DIATOMIC, N_("Diatomic Reaction"), 98, 125,
                       {
                           // TRANSLATORS: a panel heading 189 pixels wide (bold type, scale 1).
                           Label(N_("Molecule Count"), 7, 10, 84, 8),
                           Picture(IDC_DIATOMIC_COUNTS, IDB_DIATOMIC_COUNTS, 2, 20, 93, 29),
                           // TRANSLATORS: a panel heading 96 pixels wide (bold type, scale 1).
                           Label(N_("Initial Mix"), 2, 54, 43, 9),
                           // TRANSLATORS: a panel heading 108 pixels wide (bold type, scale 1).
                           Label(N_("Mechanism"), 48, 54, 48, 9),
                           // TRANSLATORS: a panel button 96 pixels wide (bold type, scale 1).
                           FirstRadio(IDC_XS_WHITE, N_("XS White"), 2, 65, 43, 16),
                           // TRANSLATORS: a panel button 96 pixels wide (bold type, scale 1).
                           Radio(IDC_XS_GREEN, N_("XS Green"), 2, 83, 43, 16),
                           // TRANSLATORS: a panel button 96 pixels wide (bold type, scale 1).
                           Radio(IDC_DIATOMIC_EQUIMOLAR, N_("Equimolar"), 2, 101, 43, 16),
                           // TRANSLATORS: a panel button 108 pixels wide (bold type, scale 1).
                           FirstRadio(IDC_BIMOLECULAR, N_("Bimolecular"), 48, 65, 48, 16),
                           // TRANSLATORS: a panel button 108 pixels wide (bold type, scale 1).
                           Radio(IDC_EQUILIBRIUM, N_("Equilibrium"), 48, 83, 48, 16),
                           // TRANSLATORS: a panel button 69 pixels wide (bold type, scale 1).
                           Radio(IDC_RADICAL, N_("Radical"), 48, 101, 31, 16),
                           Push(IDC_SPLIT_MOLECULE, "X", 80, 101, 16, 16),
                       }));

  bars.push_back(Panel(IDD_BURN, N_("Carbon and Oxygen Reaction"), 73, 77,
                       {
                           // TRANSLATORS: a panel heading 96 pixels wide (bold type, scale 1).
                           Label(N_("Initial Mix"), 14, 6, 43, 9),
                           // TRANSLATORS: a panel button 135 pixels wide (bold type, scale 1).
                           FirstRadio(IDC_BURN_XS_OXYGEN, N_("Excess Oxygen"), 6, 17, 60, 16),
                           // TRANSLATORS: a panel button 135 pixels wide (bold type, scale 1).
                           Radio(IDC_BURN_XS_CARBON, N_("Excess Carbon"), 6, 35, 60, 16),
                           // TRANSLATORS: a panel button 135 pixels wide (bold type, scale 1).
                           Radio(IDC_BURN_EQUIMOLAR, N_("Equimolar"), 6, 53, 60, 16),
                       }));

  bars.push_back(Panel(IDD_BURN2, N_("Metal and Oxygen Reaction"), 73, 77,
                       {
                           // TRANSLATORS: a panel heading 96 pixels wide (bold type, scale 1).
                           Label(N_("Initial Mix"), 14, 6, 43, 9),
                           // TRANSLATORS: a panel button 135 pixels wide (bold type, scale 1).
                           FirstRadio(IDC_BURN2_XS_OXYGEN, N_("Excess Oxygen"), 6, 17, 60, 16),
                           // TRANSLATORS: a panel button 135 pixels wide (bold type, scale 1).
                           Radio(IDC_BURN2_XS_METAL, N_("Excess Metal"), 6, 35, 60, 16),
                           // TRANSLATORS: a panel button 135 pixels wide (bold type, scale 1).
                           Radio(IDC_BURN2_EQUIMOLAR, N_("Equimolar"), 6, 53, 60, 16),
                       }));

  bars.push_back(Panel(IDD_DISSOLUTION, N_("Dissolution"), 73, 116,
                       {
                           // TRANSLATORS: a panel heading 96 pixels wide (bold type, scale 1).
                           Label(N_("Solute Type"), 14, 8, 43, 9),
                           // TRANSLATORS: a panel button 135 pixels wide (bold type, scale 1).
                           FirstRadio(IDC_SOLUTE_MOLECULAR, N_("Molecular"), 6, 19, 60, 16),
                           // TRANSLATORS: a panel button 135 pixels wide (bold type, scale 1).
                           Radio(IDC_SOLUTE_IONIC, N_("Ionic"), 6, 37, 60, 16),
                           Line(9, 59, 54, 1),
                           // TRANSLATORS: a panel button 132 pixels wide (bold type, scale 1).
                           Disabled(Push(IDC_EVAPORATE, N_("Evaporate"), 6, 66, 59, 16)),
                       }));

  bars.push_back(Panel(IDD_MOLECULE_COUNT, N_("Molecule Count"), 64, 105,
                       {
                           // TRANSLATORS: a panel heading 121 pixels wide (bold type, scale 1).
                           Label(N_("Molecule Count"), 4, 8, 54, 9),
                           FirstRadio(IDC_COUNT_0, "0", 10, 20, 20, 18),
                           Radio(IDC_COUNT_1, "1", 33, 20, 20, 18),
                           Radio(IDC_COUNT_2, "2", 10, 40, 20, 18),
                           Radio(IDC_COUNT_3, "3", 33, 40, 20, 18),
                           Radio(IDC_COUNT_4, "4", 10, 60, 20, 18),
                           Radio(IDC_COUNT_5, "5", 33, 60, 20, 18),
                           Radio(IDC_COUNT_10, "10", 10, 80, 20, 18),
                           Radio(IDC_COUNT_15, "15", 33, 80, 20, 18),
                       }));

  bars.push_back(Panel(IDD_POLYMER, N_("Polymerisation"), 73, 77,
                       {
                           // TRANSLATORS: a panel heading 96 pixels wide (bold type, scale 1).
                           Label(N_("Polymer Mix"), 14, 8, 43, 9),
                           // TRANSLATORS: a panel button 135 pixels wide (bold type, scale 1).
                           FirstRadio(IDC_ONE_MONOMER, N_("1 Monomer"), 6, 19, 60, 16),
                           // TRANSLATORS: a panel button 135 pixels wide (bold type, scale 1).
                           Radio(IDC_TWO_MONOMERS, N_("2 Monomers"), 6, 37, 60, 16),
                       }));

  bars.push_back(Panel(IDD_ATOM, N_("Electron Structure"), 73, 146,
                       {
                           // TRANSLATORS: a panel heading 128 pixels wide (bold type, scale 1).
                           Label(N_("Atomic Number"), 8, 9, 57, 9),
                           Push(IDC_Z_DOWN, "-", 5, 22, 20, 12),
                           Value(IDC_Z_TEXT, "1", 28, 22, 16, 12),
                           Push(IDC_Z_UP, "+", 47, 22, 20, 12),
                           // TRANSLATORS: a panel heading 128 pixels wide (bold type, scale 1).
                           Label(N_("No. of Electrons"), 8, 50, 57, 9),
                           Push(IDC_ELECTRONS_DOWN, "-", 5, 63, 20, 12),
                           Value(IDC_ELECTRONS_TEXT, "1", 28, 63, 16, 12),
                           Push(IDC_ELECTRONS_UP, "+", 47, 63, 20, 12),
                           // TRANSLATORS: a panel heading 128 pixels wide (bold type, scale 1).
                           Label(N_("Display"), 8, 88, 57, 9),
                           // TRANSLATORS: check box and caption, 130 pixels wide (bold).
                           Check(IDC_SHOW_NAME, N_("Name"), 8, 97, 58, 14),
                           // TRANSLATORS: check box and caption, 130 pixels wide (bold).
                           Check(IDC_SHOW_CONFIGURATION, N_("Configuration"), 8, 110, 58, 14),
                           // TRANSLATORS: check box and caption, 130 pixels wide (bold).
                           Check(IDC_SHOW_ORBITALS, N_("Orbitals"), 8, 123, 58, 14),
                       }));

  bars.push_back(Panel(IDD_GASES, N_("Gases"), 45, 111,
                       {
                           // TRANSLATORS: a panel heading 74 pixels wide (bold type, scale 1).
                           Label(N_("External\nPressure\n(atm)"), 4, 3, 33, 25),
                           FirstRadio(IDC_PRESSURE_0_5, "0.5", 11, 31, 19, 18),
                           Radio(IDC_PRESSURE_1_0, "1.0", 11, 50, 19, 18),
                           Radio(IDC_PRESSURE_2_0, "2.0", 11, 69, 19, 18),
                           Radio(IDC_PRESSURE_3_0, "3.0", 11, 88, 19, 18),
                       }));

  bars.push_back(Panel(IDD_FISSION, N_("Nuclear Fission"), 60, 77,
                       {
                           // TRANSLATORS: a panel button 114 pixels wide (bold type, scale 1).
                           Push(IDC_FIRE_NEUTRON, N_("Fire Neutron"), 5, 9, 51, 14),
                       }));

  // The inset bar is painted, not filled with controls. It takes the panels' font so that
  // its 41 dialog units of height hold the 80-pixel insets with their 5-pixel margins.
  DialogTemplate inset;
  inset.id = IDD_INSET_BAR;
  inset.barId = IDD_INSET_BAR;
  inset.name = N_("Inset Bar");
  inset.font = "Arial Black";
  inset.pointSize = 10;
  inset.cx = 241;
  inset.cy = 41;
  inset.dock = DockSide::Top;
  bars.push_back(std::move(inset));

  return bars;
}

std::vector<DialogTemplate> BuildDialogs() {
  ControlTemplate copy = Control(IDOK, N_("Copy"), ControlKind::DefPushButton, 9, 16, 103, 25);
  ControlTemplate cancel = Push(IDCANCEL, N_("Cancel"), 9, 46, 103, 14);
  ControlTemplate small =
      Control(IDC_SIZE_SMALL, N_("Small (320x320)"), ControlKind::PlainRadio, 130, 26, 77, 11);
  small.groupStart = true;

  return {
      ModalDialog(IDD_SELECT, N_("Chooser"), N_("Molarium - Select Simulation"), 493, 314,
                  {
                      TabStop(Control(IDC_BROWSER, "", ControlKind::Browser, 3, 2, 486, 293)),
                  }),
      ModalDialog(IDD_ABOUT, N_("About"), N_("About Molarium"), 493, 314,
                  {
                      Control(IDC_BROWSER, "", ControlKind::Browser, 3, 2, 486, 285),
                      TabStop(Push(IDOK, N_("OK"), 198, 293, 100, 17)),
                  }),
      ModalDialog(
          IDD_COPY, N_("Copy Image"), N_("Copy to Clipboard"), 229, 141,
          {
              TabStop(copy),
              TabStop(cancel),
              Label(N_("Images copied from Molarium are yours to use as you wish: in "
                       "worksheets, lessons, presentations, books and anything else."),
                    7, 71, 115, 59, TextAlign::Left),
              Control(IDC_STATIC, N_("Options"), ControlKind::Group, 122, 7, 100, 127),
              small,
              Control(IDC_SIZE_MEDIUM, N_("Medium (640x640)"), ControlKind::PlainRadio, 130, 39, 77,
                      11),
              Control(IDC_SIZE_LARGE, N_("Large (1024x1024)"), ControlKind::PlainRadio, 130, 52, 77,
                      11),
              Control(IDC_SIZE_HUGE, N_("Huge (2048x2048)"), ControlKind::PlainRadio, 130, 65, 77,
                      11),
              TabStop(Check(IDC_COPY_SPHERES_3D, N_("3D Spheres"), 132, 96, 77, 9)),
              TabStop(Check(IDC_COPY_REVERSE_CONTRAST, N_("Reverse Contrast"), 132, 108, 77, 9)),
          }),
  };
}

const DialogTemplate* FindIn(const std::vector<DialogTemplate>& list, int templateId) {
  for (const DialogTemplate& d : list) {
    if (d.id == templateId) return &d;
  }
  return nullptr;
}

bool IsRadio(const ControlTemplate& c) {
  return c.kind == ControlKind::Radio || c.kind == ControlKind::PlainRadio;
}

const MenuItem* FindIn(const std::vector<MenuItem>& items, int commandId) {
  for (const MenuItem& m : items) {
    if (!m.items.empty()) {
      if (const MenuItem* found = FindIn(m.items, commandId)) return found;
    } else if (!m.separator && m.id == commandId) {
      return &m;
    }
  }
  return nullptr;
}

void CollectIds(const std::vector<MenuItem>& items, std::vector<int>& ids) {
  for (const MenuItem& m : items) {
    if (!m.items.empty()) {
      CollectIds(m.items, ids);
    } else if (!m.separator && m.id != 0) {
      ids.push_back(m.id);
    }
  }
}

}  // namespace

const ControlTemplate* DialogTemplate::FindControl(int controlId) const {
  for (const ControlTemplate& c : controls) {
    if (c.id == controlId) return &c;
  }
  return nullptr;
}

std::vector<int> DialogTemplate::RadioGroupOf(int controlId) const {
  const int n = static_cast<int>(controls.size());
  int at = -1;
  for (int i = 0; i < n; ++i) {
    if (controls[i].id == controlId && IsRadio(controls[i])) {
      at = i;
      break;
    }
  }
  if (at < 0) return {};
  int first = at;
  while (!controls[first].groupStart && first > 0 && IsRadio(controls[first - 1])) --first;
  std::vector<int> group;
  for (int i = first; i < n && IsRadio(controls[i]); ++i) {
    if (i > first && controls[i].groupStart) break;
    group.push_back(controls[i].id);
  }
  return group;
}

const std::vector<MenuItem>& MenuBar() {
  static const std::vector<MenuItem> menu = BuildMenuBar();
  return menu;
}

const std::vector<ToolButton>& ToolBar() {
  static const std::vector<ToolButton> buttons = BuildToolBar();
  return buttons;
}

const std::vector<DialogTemplate>& DialogBars() {
  static const std::vector<DialogTemplate> bars = BuildDialogBars();
  return bars;
}

const std::vector<DialogTemplate>& Dialogs() {
  static const std::vector<DialogTemplate> dialogs = BuildDialogs();
  return dialogs;
}

PictureSize PictureSizeOf(int bitmap) {
  switch (bitmap) {
    case IDB_THERMOMETER:
      return {64, 520};
    case IDB_DECAY_COUNT:
    case IDB_REACTION_COUNTS:
      return {190, 64};
    case IDB_DIATOMIC_COUNTS:
      return {208, 64};
    default:
      return {};
  }
}

namespace {

MenuItem ShownItem(const MenuItem& item) {
  MenuItem m = item;
  m.text = Tr(item.text);
  for (MenuItem& sub : m.items) sub = ShownItem(sub);
  return m;
}

}  // namespace

std::vector<MenuItem> ShownMenuBar() {
  std::vector<MenuItem> menu;
  for (const MenuItem& m : MenuBar()) menu.push_back(ShownItem(m));
  return menu;
}

std::vector<ToolButton> ShownToolBar() {
  std::vector<ToolButton> buttons = ToolBar();
  for (ToolButton& b : buttons) {
    b.caption = C_("tool bar", b.caption.c_str());
    b.heading = C_("tool bar", b.heading.c_str());
  }
  return buttons;
}

DialogTemplate Shown(const DialogTemplate& t) {
  DialogTemplate d = t;
  d.name = Tr(t.name);
  d.caption = Tr(t.caption);
  for (ControlTemplate& c : d.controls) c.caption = Tr(c.caption);
  return d;
}

const DialogTemplate* FindBar(int templateId) {
  return FindIn(DialogBars(), templateId);
}

const DialogTemplate* FindDialog(int templateId) {
  return FindIn(Dialogs(), templateId);
}

const DialogTemplate* PanelForProgram(int programId) {
  const CProgramRow* row = FindProgramRow(programId);
  return row && row->panel ? FindBar(row->panel) : nullptr;
}

std::vector<int> ProgramsWithPanel(int barId) {
  std::vector<int> ids;
  for (const CProgramRow& row : ProgramTable()) {
    if (row.panel == barId) ids.push_back(row.id);
  }
  return ids;
}

const MenuItem* FindMenuCommand(int commandId) {
  return FindIn(MenuBar(), commandId);
}

namespace {

int FindKey(const std::vector<MenuItem>& items, const std::string& key) {
  for (const MenuItem& item : items) {
    if (std::find(item.keys.begin(), item.keys.end(), key) != item.keys.end()) return item.id;
    if (const int id = FindKey(item.items, key)) return id;
  }
  return 0;
}

}  // namespace

int CommandForKey(const std::string& key) {
  return FindKey(MenuBar(), key);
}

std::vector<int> AllCommandIds() {
  std::vector<int> ids;
  CollectIds(MenuBar(), ids);
  for (const ToolButton& b : ToolBar()) {
    if (b.id != 0) ids.push_back(b.id);
  }
  std::vector<int> unique;
  for (int id : ids) {
    if (std::find(unique.begin(), unique.end(), id) == unique.end()) unique.push_back(id);
  }
  return unique;
}
