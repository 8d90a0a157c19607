// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// CKineboxDoc: the application's model. It owns one instance of every program for the whole
// run, knows which one is current, keeps the history of selections and the three options that
// apply to all programs at once, and handles most menu commands and every panel button.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/command_state.h"
#include "app/series_recorder.h"
#include "framework/host.h"
#include "framework/program.h"

class CKineboxView;
class CMainFrame;

// The services the document and its programs use.
struct CDocServices {
  IPanels* panels = nullptr;
  ISound* sound = nullptr;
  IWaitCursor* waitCursor = nullptr;
  IInsetBar* insetBar = nullptr;
  IDialogs* dialogs = nullptr;
  IShell* shell = nullptr;
  // The seed of the random generator at every initialisation: the time in seconds, unless a
  // fixed seed makes runs repeatable.
  std::function<std::uint32_t()> seed;
};

class CKineboxDoc {
 public:
  // Constructs every program in construction order and fills `programs`.
  explicit CKineboxDoc(CDocServices services);
  // Destroys the programs in the reverse order of their construction.
  ~CKineboxDoc();
  CKineboxDoc(const CKineboxDoc&) = delete;
  CKineboxDoc& operator=(const CKineboxDoc&) = delete;

  // The view and frame the document talks to.
  void Attach(CKineboxView* view, CMainFrame* frame);

  // (Re)initialisation: the placeholder becomes current if nothing is, the generator is
  // seeded and every program reset; the current program and the history stay.
  bool OnNewDocument();
  // Makes the first program with `id` current and shows it; nothing happens if it is current
  // already or there is no such program.
  void SelectProgram(int id);
  void PrepareImagesAll(CDC& dc, const RECT& square);
  // Repaints the counters on the current program's panel.
  void RefreshCounters();

  // Command handlers.
  void OnSelectNewSimulation();
  void OnSelectPreviousSimulation();
  void OnSpeed(int speed);
  void OnSoundEffects();
  void OnReverseContrast();
  void OnSpheres3d();
  void OnParticleKey();
  void OnLabelParticles();
  void OnAppAbout();
  void OnLinkToWebsite();
  // A click on a panel control: goes to the program whose panel holds it, or to the current
  // program for the controls that several programs share. Returns false for an id that is no
  // panel button.
  bool OnPanelCommand(int controlId);

  bool OnCommand(int id);
  bool OnUpdateCommand(int id, CCommandState& state) const;

  // True if `id` is a button (radio button, check box, push button) of a control panel.
  static bool IsPanelButton(int id);

  // The program with `id`, or null.
  CProgram* FindProgram(int id) const;
  const std::string& GetTitle() const { return title_; }
  void SetTitle(const std::string& title);

  // --- State ----------------------------------------------------------------------------------
  CProgram* current = nullptr;
  // Every program, in the order resets and image rebuilds visit them.
  std::vector<CProgram*> programs;
  // The programs in the order they were selected.
  std::vector<CProgram*> history;
  bool docReverseContrast = false;
  // The current program's counts since it was selected or restarted.
  CSeriesRecorder series;
  bool docFlatSpheres = false;
  bool docSoundOn = true;

 private:
  // Shows `current` as a selection does, without touching the history.
  void ShowCurrent();
  // True for the controls whose click acts on the current program.
  static bool GoesToCurrent(int controlId);

  CDocServices services_;
  CProgramHost programHost_;
  // Owning, in construction order.
  std::vector<std::unique_ptr<CProgram>> owned_;
  std::string title_;
  CKineboxView* view_ = nullptr;
  CMainFrame* frame_ = nullptr;
};
