// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// CGraphController: the graph panel's logic. It shows and hides the panel (View > Graph),
// paints the recorder's curves on it when they change, and answers the panel's two buttons:
// Copy puts the graph on the clipboard as the scene's copy does (SVG and PNG), Save as CSV
// writes the recorded rows to a file the user picks.
#pragma once

#include <cstdint>

#include "app/command_state.h"
#include "framework/host.h"

class CSeriesRecorder;

class CGraphController {
 public:
  // The copy's size: a slide's shape, large enough for a projector.
  static constexpr int kCopyWidth = 960;
  static constexpr int kCopyHeight = 540;

  CGraphController(const CSeriesRecorder& recorder, IGraphPanel* panel, IClipboard* clipboard,
                   IDialogs* dialogs, IWaitCursor* waitCursor);

  // Paints the panel if it is shown and the rows changed since its last paint (or `force`).
  void Update(bool reverseContrast, bool force = false);

  bool OnCommand(int id, bool reverseContrast);
  bool OnUpdateCommand(int id, CCommandState& state) const;

 private:
  void Copy(bool reverseContrast);
  void SaveCsv();

  const CSeriesRecorder& recorder_;
  IGraphPanel* panel_;
  IClipboard* clipboard_;
  IDialogs* dialogs_;
  IWaitCursor* waitCursor_;
  std::uint64_t paintedVersion_ = 0;
  bool paintedReverse_ = false;
  bool painted_ = false;
};
