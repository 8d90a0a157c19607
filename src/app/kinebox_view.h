// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// CKineboxView: the view's logic. It keeps the scene square centred in the client area, owns
// the off-screen bitmap, runs the animation tick and the temperature ramps from its timers,
// turns clicks into picks, paints the thermometer and copies the scene to the clipboard.
#pragma once

#include <cstdint>

#include "app/command_state.h"
#include "app/graph_controller.h"
#include "framework/host.h"
#include "gfx/gdi.h"
#include "gfx/raster_dc.h"

class CKineboxDoc;
class CMainFrame;

// The services the view uses.
struct CViewServices {
  ITimers* timers = nullptr;
  IFrame* frame = nullptr;
  IPanels* panels = nullptr;
  IDialogs* dialogs = nullptr;
  IClipboard* clipboard = nullptr;
  IWaitCursor* waitCursor = nullptr;
  IGraphPanel* graph = nullptr;  // null: the host has no graph panel
};

class CKineboxView {
 public:
  static constexpr int kAnimationPeriodMs = 16;  // the shortest period: about 60 ticks a second
  static constexpr int kRampPeriodMs = 1000;
  static constexpr int kResumeDelayMs = 50;
  static constexpr int kRampNone = 3;
  static constexpr int kRampCooling = 2;
  static constexpr int kRampHeating = 1;

  // The copy dialog's four sizes.
  static constexpr bool IsCopySize(int size) {
    return size == 320 || size == 640 || size == 1024 || size == 2048;
  }

  CKineboxView(CKineboxDoc& doc, CMainFrame& frame, CViewServices services);

  // --- Window events --------------------------------------------------------------------------
  // The client area is cx x cy pixels.
  void OnSize(int cx, int cy);
  void OnInitialUpdate();
  void OnTimer(int id);
  // The view was painted: the thermometer and counters follow on the next timer message.
  void OnDraw() { InvalidateBars(); }
  void OnLButtonDown(int x, int y);
  // Device pixels to a pixel of the screen the view is shown on (the screen's density). The
  // scene is drawn in device pixels; its text at this scale, so that it shows as large as at 1.
  void SetSceneScale(double scale) { sceneScale_ = scale > 0.0 && scale <= 16.0 ? scale : 1.0; }
  double SceneScale() const { return sceneScale_; }

  // --- Operations -----------------------------------------------------------------------------
  // Stops the animation for a moment; timer 1005 restarts it.
  void PauseAnimation();
  void DrawThermometer();
  // The thermometer and the counter pictures must be painted again. Whatever changes what
  // they show without painting them itself asks for this: a selection, Restart, Select
  // Previous, a dialog closing, a layout change, a counter change. Both hosts share the rule,
  // so what one window shows the other shows too.
  void InvalidateBars() { repaintPending = true; }
  // Paints what InvalidateBars asked for. Runs at the end of every timer message and every
  // command, so a command's effect is on the bars before the next message.
  void UpdateBars();
  // Every program rebuilds its sphere images for the view's square (nothing while the square
  // is empty).
  void PrepareImagesForView();
  // The animation tick: step the current program, record its counts, draw it, paint the
  // inset bar, show it, and bring the graph up to date.
  void Tick();
  // The next tick also records its scene on `recorder` (once).
  void RecordNextTick(CDC* recorder) { recorder_ = recorder; }
  // How many animation ticks have run, for what the shell shows for a while.
  std::uint64_t Ticks() const { return ticks_; }
  // Paints the graph panel now, changed rows or not (its surface was re-created).
  void RepaintGraph();

  // --- Commands -------------------------------------------------------------------------------
  void OnStepUp();
  void OnStepDown();
  void OnHeatUpSlowly();
  void OnCoolDownSlowly();
  void OnCopyImage();
  bool OnCommand(int id);
  bool OnUpdateCommand(int id, CCommandState& state) const;

  // A surface for building images in the view's pixel format (what a client DC is for).
  CDC& ClientDC() { return clientDc_; }

  // --- State ----------------------------------------------------------------------------------
  RECT square;
  CBitmap offscreen;
  bool repaintPending = false;
  int rampMode = kRampNone;

 private:
  void ChangeTemperature(int delta);
  void StepTemperature(int delta);
  void StopRamp();
  void StartRamp(int mode, int timer);
  void OnRampTimer(int timer, int delta);
  // The copy itself, between stopping and restarting the animation.
  void CopyImage();
  bool SquareIsEmpty() const { return square.Width() <= 0 || square.Height() <= 0; }

  CKineboxDoc& doc_;
  CMainFrame& frame_;
  CViewServices services_;
  CRasterDC clientDc_{1, 1};
  CBitmap thermometer_;  // the picture with this tick's column
  CDC* recorder_ = nullptr;
  double sceneScale_ = 1.0;
  CGraphController graph_;
  std::uint64_t ticks_ = 0;
};
