// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The dialog bars' controls, as the program addresses them: by bar template id and control
// id, over the main window's bars.
#pragma once

#include "framework/host.h"

class CMainWindow;

class CQtPanels : public IPanels {
 public:
  explicit CQtPanels(CMainWindow& window) : window_(window) {}

  void SetCheck(int bar, int control, bool checked) override;
  bool GetCheck(int bar, int control) const override;
  void Enable(int bar, int control, bool enabled) override;
  bool IsEnabled(int bar, int control) const override;
  void SetText(int bar, int control, const std::string& text) override;
  std::string GetText(int bar, int control) const override;

  CDC* BeginPicture(int bar, int control) override;
  void EndPicture(int bar, int control) override;

  void ShowBar(int bar, bool shown) override;
  bool IsBarShown(int bar) const override;

 private:
  CMainWindow& window_;
};
