// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// CHeadlessSession: the application on the headless host, as the command-line driver and the
// tests run it. It builds the bars from the resource tables, wires the host's events to the
// application (timer firings, repaints after layouts and dialogs) and acts as a user would:
// it clicks panel buttons, gives commands, answers dialogs, waits and resizes. Snapshot
// describes the whole state as one line of JSON.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/molarium_app.h"
#include "framework/command_ids.h"
#include "hosts/headless/headless_dialogs.h"
#include "hosts/headless/headless_frame.h"
#include "hosts/headless/headless_graph_panel.h"
#include "hosts/headless/headless_inset_bar.h"
#include "hosts/headless/headless_panels.h"
#include "hosts/headless/headless_services.h"
#include "hosts/headless/headless_timers.h"

class CHeadlessSession {
 public:
  // The client area starts at width x height. Without a seed the document seeds its random
  // generator from the time; with one every run is the same. The tick clock is put under hand
  // control, at 0.
  CHeadlessSession(int width, int height, std::optional<std::uint32_t> seed);

  // Start-up: document, initial update, the start-up chooser (answered from the queue).
  void Start();
  bool Started() const { return started_; }

  // A command by id as the frame gets it. A button of the shown panel is clicked first (with
  // its automatic check behaviour; a disabled one ignores the click and sends nothing).
  // Returns false for an id that nobody handles.
  bool Command(int id);
  // Select New Simulation, with the chooser answered by the program's code. False if the
  // program has no code.
  bool Select(int programId);
  // A key pressed in the main window, as the desktop's shortcuts give it ("Ctrl+O", "F11",
  // "Esc"). False for a key that gives nothing.
  bool Key(const std::string& key);
  // `n` animation ticks; the tick clock moves on by one animation period before each.
  void Tick(int n = 1);
  // Runs the handler of timer `id` `n` times.
  void FireTimer(int id, int n = 1);
  // Moves the tick clock on, firing the timers that fall due.
  void Wait(std::uint32_t ms);
  void Click(int x, int y);
  void Resize(int width, int height);

  std::string Snapshot();

  // Called after every timer message the application has handled: a watchdog can tell a busy
  // program from a frozen one.
  void SetTimerObserver(std::function<void()> observer) { timerObserver_ = std::move(observer); }

  // The code a chooser link ends in to select `programId`, or null.
  static const char* CodeFor(int programId);

  CMolariumApp& App() { return app_; }
  CHeadlessFrame frame;
  CHeadlessPanels panels;
  CHeadlessInsetBar insetBar{panels, IDD_INSET_BAR};
  CHeadlessTimers timers;
  CHeadlessSound sound;
  CHeadlessClipboard clipboard;
  CHeadlessDialogs dialogs;
  CHeadlessWaitCursor waitCursor;
  CHeadlessShell shell;
  CHeadlessGraphPanel graph;

 private:
  void BuildBars();
  void SizeInsetBar(int clientWidth);
  // The shown bar that holds the button `id`, or 0.
  int ShownBarWith(int id) const;

  // Handles one timer message.
  void OnTimer(int id);

  CMolariumApp app_;
  bool started_ = false;
  std::function<void()> timerObserver_;
};
