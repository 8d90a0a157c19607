// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// CMolariumApp: the whole application behind one object, for whichever host runs it (the Qt
// shell, the command-line driver, the tests). The host feeds it the window's events - the
// client area's size, timer firings, clicks, commands by id, paints - and asks it for the
// state of any command; the application answers through the host's interfaces.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/command_state.h"
#include "app/kinebox_doc.h"
#include "app/kinebox_view.h"
#include "app/main_frame.h"
#include "framework/host.h"

// Every platform service the application uses. All must be given.
struct CAppHost {
  IFrame* frame = nullptr;
  IPanels* panels = nullptr;
  IInsetBar* insetBar = nullptr;
  ITimers* timers = nullptr;
  ISound* sound = nullptr;
  IClipboard* clipboard = nullptr;
  IDialogs* dialogs = nullptr;
  IWaitCursor* waitCursor = nullptr;
  IShell* shell = nullptr;
  IGraphPanel* graph = nullptr;  // optional: a host may have no graph panel
};

class CMolariumApp {
 public:
  // `seed` gives the random generator's seed at every initialisation of the document; by
  // default the time in seconds. Throws std::invalid_argument if a service is missing.
  explicit CMolariumApp(const CAppHost& host, std::function<std::uint32_t()> seed = {});

  // Start-up, after the first OnSize: the bars are created, the document initialised, the
  // view's initial update runs (which opens the chooser) and the inset bar is hidden.
  void InitInstance();

  // --- Events -----------------------------------------------------------------------------
  // A command from the menu, the tool bar or a panel button, routed to the view, the
  // document, the frame and the application in turn. A menu or tool-bar command whose update
  // rule disables it is ignored. Returns false if nobody handles the id.
  bool OnCommand(int id);
  // A key pressed in the main window, in the portable notation of the menu's keys ("Ctrl+O",
  // "F11", "Esc"). It gives its menu command, under the same update rule as a click; Esc
  // leaves full screen and does nothing else. Returns false for a key that gives nothing, so
  // the host can pass it on.
  bool OnKey(const std::string& key);
  void OnTimer(int id);
  void OnSize(int cx, int cy);
  // The screen's density, device pixels to one of its pixels: the scene's text follows it.
  void SetSceneScale(double scale) { view_.SetSceneScale(scale); }
  void OnLButtonDown(int x, int y);
  // The view was painted.
  void OnPaint();
  // The graph panel has a new size: it is painted again at once.
  void OnGraphResized();
  // The catalogue's language changed (catalogue::SetLanguage): the caption, the pictures
  // with words (thermometer, graph, close-ups) and the screen reader's words are given again
  // in it. The host rebuilds its own menus, tool bar and panels from the Shown tables. No
  // simulation notices: the language changes only words.
  void OnLanguageChanged();

  // --- Queries ----------------------------------------------------------------------------
  // The state a command's update rule gives it; `handled` is false for an unknown id.
  CCommandState QueryCommand(int id, bool* handled = nullptr) const;
  // True if some part of the application handles `id`.
  bool IsCommand(int id) const;
  const std::string& Caption() const { return frame_.Caption(); }
  // The line the view shows beside the scene to say what to do next, or empty: how to choose
  // a simulation while the blank placeholder is shown, and how to start a simulation that
  // opened stopped, until the first command or for its first kStoppedHintTicks ticks. It is
  // the shell's, drawn outside the scene, so no program's rules or pictures change.
  std::string Hint() const;
  // About five seconds of animation ticks.
  static constexpr std::uint64_t kStoppedHintTicks = 300;

  // What a screen reader is told, in words. The scene: the simulation, its speed, the
  // temperature and the counts the program keeps. It follows the program, but changes at most
  // once every kSpokenSceneTicks ticks, so that a reader is not flooded while counts run.
  const std::string& SpokenScene() const { return spokenScene_; }
  // The counts alone, as the counter pictures show them (empty where a program keeps none);
  // they change with the scene's words.
  const std::string& SpokenCounts() const { return spokenCounts_; }
  // The thermometer's reading, always current: it changes only on the user's commands and
  // once a second in a ramp.
  std::string SpokenTemperature() const;
  // What the close-ups under the scene show: the particle key's words, or how many particles
  // are followed; "No close-ups" while neither is on.
  std::string SpokenCloseUps() const;
  // About three seconds of animation ticks.
  static constexpr std::uint64_t kSpokenSceneTicks = 180;
  // The scene is told afresh now, whenever it was last told: the settings of a link, applied
  // at once, are what a reader hears first.
  void SpeakNow() { UpdateSpoken(true); }

  // Whether a control of a panel is checked, as the host's panel shows it.
  bool PanelChecked(int bar, int control) const { return host_.panels->GetCheck(bar, control); }

  CKineboxDoc& Document() { return doc_; }
  const CKineboxDoc& Document() const { return doc_; }
  CKineboxView& View() { return view_; }
  const CKineboxView& View() const { return view_; }
  CMainFrame& Frame() { return frame_; }
  const CMainFrame& Frame() const { return frame_; }

 private:
  // The framework's new-document command: re-initialise and run the initial update again.
  void OnFileNew();
  // What the framework does between messages: bring the panels' push buttons up to date.
  void OnIdle();
  static const CAppHost& Checked(const CAppHost& host);
  // A new current program (a selection, or the first one) shows its hint afresh.
  void FollowCurrent();
  // Brings the spoken scene and counts up to date if they changed and are due (or `now`).
  void UpdateSpoken(bool now);

  // The application's own commands: restart and exit.
  bool OnAppCommand(int id);
  bool OnUpdateAppCommand(int id, CCommandState& state) const;

  CAppHost host_;
  CMainFrame frame_;
  CKineboxDoc doc_;
  CKineboxView view_;
  // The program the hint speaks of, the tick it came at, and whether a command has been given
  // since.
  const CProgram* hintProgram_ = nullptr;
  std::uint64_t hintFrom_ = 0;
  bool hintDismissed_ = false;
  std::string spokenScene_;
  std::string spokenCounts_;
  std::uint64_t spokenAt_ = 0;
};
