// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The desktop program put together: the main window and every Qt service, with the
// application object driven by them. main() starts it; the tests drive the same object.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class CMolariumApp;
class CProgram;
class CMainWindow;
class CQtPanels;
class CQtTimers;
class CQtSound;
class CQtClipboard;
class CQtDialogs;
class CQtWaitCursor;
class CQtShell;

class CQtHost {
 public:
  // `seed`: the random numbers' seed at every initialisation, as the application takes it (by
  // default the time).
  explicit CQtHost(std::function<std::uint32_t()> seed = {});
  ~CQtHost();
  CQtHost(const CQtHost&) = delete;
  CQtHost& operator=(const CQtHost&) = delete;

  // Start-up: the view's first size, the application's initialisation (which opens the
  // chooser before the window is first shown), then the window shown maximised.
  void Start(bool show = true);

  // View > Language chose `code` and everything shows it: the program that started the
  // window remembers the choice here (the tests leave it unset, so they change no settings).
  std::function<void(const std::string& code)> onLanguageChosen;

  CMolariumApp& App() { return *app_; }
  CMainWindow& Window() { return *window_; }
  CQtDialogs& Dialogs() { return *dialogs_; }
  CQtTimers& Timers() { return *timers_; }
  CQtSound& Sound() { return *sound_; }
  CQtWaitCursor& WaitCursor() { return *waitCursor_; }

  // Clicks a control of the current simulation's panel as the user would, so the panel shows
  // what the simulation does with it.
  void ClickPanel(int control);

 private:
  // The view shows the application's hint line as it stands.
  void UpdateHint();
  // The scene, thermometer and counters tell a screen reader what the application says they
  // show.
  void UpdateSpoken();

  std::unique_ptr<CMainWindow> window_;
  std::unique_ptr<CQtPanels> panels_;
  std::unique_ptr<CQtTimers> timers_;
  std::unique_ptr<CQtSound> sound_;
  std::unique_ptr<CQtClipboard> clipboard_;
  std::unique_ptr<CQtDialogs> dialogs_;
  std::unique_ptr<CQtWaitCursor> waitCursor_;
  std::unique_ptr<CQtShell> shell_;
  // The counts the counter pictures were last given, and for which program.
  std::string countsSpoken_;
  const CProgram* countsSpokenFor_ = nullptr;
  // Last: it goes first, before the services it uses.
  std::unique_ptr<CMolariumApp> app_;
};
