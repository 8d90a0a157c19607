// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The program's resources as data: the menu, the tool bar, the dialog bars (control panels,
// thermometer bar, inset bar) and the dialog templates. The headless host and the Qt shell
// both build their controls from these tables, so there is one source for every caption,
// id and position.
#pragma once

#include <string>
#include <vector>

enum class ControlKind {
  Radio,       // automatic radio button drawn as a push button (checked = pressed)
  PlainRadio,  // automatic radio button with the usual round mark (the copy dialog)
  CheckBox,    // automatic check box
  PushButton,
  DefPushButton,  // the dialog's default button
  Picture,        // sunken static showing a picture that the program paints
  Text,           // static label
  EtchedLine,     // etched line: vertical when cx < cy, else horizontal
  BlackFrame,     // black-frame static (the thermometer's surface)
  Browser,        // the HTML view of the chooser and About dialogs
  Group,          // group box with a caption
};

enum class TextAlign { Left, Center, CenterBoth };

struct ControlTemplate {
  int id = -1;          // -1 for labels and lines
  std::string caption;  // may hold "\r" and "\n" line breaks
  ControlKind kind = ControlKind::Text;
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  // Radio buttons: starts a new group. A group runs from its first radio button over the
  // radio buttons that follow it in template order, up to the next group start or the next
  // control that is not a radio button (see DialogTemplate::RadioGroupOf).
  bool groupStart = false;
  bool disabled = false;  // disabled in the template
  TextAlign align = TextAlign::Center;
  int bitmap = 0;         // picture controls: the picture's resource id
  bool leftText = false;  // check boxes: the caption stands at the left of the box
  bool tabStop = false;   // the Tab key reaches this control (modal dialogs)
};

enum class DockSide { None, Left, Right, Top };

struct DialogTemplate {
  int id = 0;
  int barId = 0;        // dialog bars: the bar's control id (equal to the template id)
  std::string name;     // what the bar or dialog is for, for messages and diagnostics
  std::string caption;  // dialogs only
  std::string font;
  int pointSize = 8;
  int cx = 0, cy = 0;  // dialog units
  DockSide dock = DockSide::None;
  std::vector<ControlTemplate> controls;

  const ControlTemplate* FindControl(int controlId) const;
  // The ids of the radio group that holds the radio button `controlId`, in template order;
  // empty if there is no such radio button.
  std::vector<int> RadioGroupOf(int controlId) const;
};

struct MenuItem {
  std::string text;  // with "&" mnemonics, as shown
  int id = 0;        // 0 for separators and submenus
  // The keys that give the command, in the desktop's portable notation ("Ctrl+O", "F11",
  // "PgUp"); the first is the one a menu shows beside the text.
  std::vector<std::string> keys;
  bool separator = false;
  bool checked = false;         // checked in the resource; the update rules decide what is shown
  std::vector<MenuItem> items;  // a submenu when not empty
};

// Tool-bar buttons are square pictures of this many pixels.
constexpr int kToolButtonSize = 48;

struct ToolButton {
  int id = 0;           // 0 for a separator
  int glyph = -1;       // index into the tool-bar picture, -1 for a separator
  std::string caption;  // the small word drawn on the glyph
  std::string heading;  // a word written above the glyph ("speed", "temp"), else empty
};

// The menu bar: "&Simulation", "&View", "&Help" with their items.
const std::vector<MenuItem>& MenuBar();
// The tool bar's buttons and separators, top to bottom.
const std::vector<ToolButton>& ToolBar();
// The eighteen dialog bars in the frame's creation order: the thermometer bar (103), the
// sixteen control panels, the inset bar (157).
const std::vector<DialogTemplate>& DialogBars();
// The modal dialogs: the chooser (149), About (151) and the copy dialog (156).
const std::vector<DialogTemplate>& Dialogs();

// The pixel size of a picture resource shown in a picture control (the counters, the
// thermometer). A picture control takes its bitmap's size, whatever the dialog units come to;
// {0, 0} for an id that is no such picture.
struct PictureSize {
  int width = 0;
  int height = 0;
  bool Empty() const { return width <= 0 || height <= 0; }
};
PictureSize PictureSizeOf(int bitmap);

// A bar or dialog by template id, or null.
const DialogTemplate* FindBar(int templateId);
const DialogTemplate* FindDialog(int templateId);
// The control panel shown while the program `programId` is current, or null if it has none.
const DialogTemplate* PanelForProgram(int programId);
// The programs whose panel is the bar `barId`, in the registry's order (none for the
// thermometer and inset bars, which are not tied to a program).
std::vector<int> ProgramsWithPanel(int barId);
// The menu item that issues `commandId` (searching the submenus), or null.
const MenuItem* FindMenuCommand(int commandId);

// The tables as a host shows them: every caption, name and menu text looked up in the
// catalogue in the current language. The hosts build their widgets from these; the tables
// above keep the English, which is what a session's state records.
std::vector<MenuItem> ShownMenuBar();
std::vector<ToolButton> ShownToolBar();
DialogTemplate Shown(const DialogTemplate& t);

// Every command id of the menu and the tool bar, each once, in menu order then tool-bar
// order.
std::vector<int> AllCommandIds();

// The key that leaves full screen; it gives no command otherwise, so dialogs and panels keep
// their own use of it.
constexpr const char* kLeaveFullScreenKey = "Esc";
// The menu command that `key` gives (portable notation, as in MenuItem::keys), or 0.
int CommandForKey(const std::string& key);
