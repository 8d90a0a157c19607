// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The modal dialogs on Qt: the chooser and About pages in an HTML view, and the copy
// dialog, each built from its template.
#pragma once

#include "framework/host.h"

class QString;
class QWidget;

class CQtDialogs : public IDialogs {
 public:
  // `owner` is the main window; dialogs centre on it once it is on the screen.
  explicit CQtDialogs(QWidget* owner) : owner_(owner) {}

  int RunChooser(
      const std::string& pagePath,
      const std::function<CNavigationAnswer(const std::string& url)>& beforeNavigate) override;
  void RunAbout(const std::string& pagePath) override;
  bool RunCopyDialog(CCopyOptions& options) override;
  std::string AskSavePath(const std::string& suggestedName, const std::string& filter) override;
  void ShowMessage(const std::string& text) override;

  // Where Save offers to put a file: an absolute folder that is there.
  static QString SaveFolder();

  // Called with each dialog just before it runs (tests drive it from here).
  std::function<void(QWidget* dialog)> onDialogShown;

 private:
  QWidget* Parent() const;

  QWidget* owner_;
};
