// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// CMainFrame: the main window's own logic. It shows the tool bar, the thermometer bar, the
// control panel of the current program and the inset bar, handles the View menu's two bar
// toggles and keeps the caption.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "app/command_state.h"
#include "base/catalogue.h"
#include "framework/host.h"

class CMainFrame {
 public:
  // Shown after the document title in the caption.
  static constexpr const char* kAppTitle = N_("Molarium");

  CMainFrame(IFrame& frame, IPanels& panels) : frame_(frame), panels_(panels) {}

  // Creating the window: the tool bar and every dialog bar start visible.
  void OnCreate();

  // The placeholder program hides the tool bar and thermometer, every other program shows
  // them; the one control panel of `programId` is shown and the others hidden.
  void ShowControlsFor(int programId);
  void ShowInsetBar(bool show);
  // Caption "<title> - Molarium".
  void OnUpdateFrameTitle(const std::string& title);
  // "<title> - Molarium" in English, as the state of a session records it; the window shows
  // ShownCaption, in the current language.
  const std::string& Caption() const { return caption_; }
  std::string ShownCaption() const;
  // Gives the window its caption in the language chosen since.
  void OnLanguageChanged();

  // The control panel shown, or 0 if none is.
  int ShownPanel() const;
  // What the idle pass does for the bars: every push button of a shown panel is enabled,
  // since the document handles them all.
  void OnIdle();

  bool OnCommand(int id);
  bool OnUpdateCommand(int id, CCommandState& state) const;

  // Called after every layout: what moved is painted again.
  void SetOnLayout(std::function<void()> onLayout) { onLayout_ = std::move(onLayout); }

 private:
  void RecalcLayout();

  IFrame& frame_;
  IPanels& panels_;
  std::string title_;
  std::string caption_ = kAppTitle;
  std::function<void()> onLayout_;
};
