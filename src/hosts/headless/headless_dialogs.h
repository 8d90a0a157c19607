// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Modal dialogs for tests and the command-line driver. Each dialog takes the next answer
// queued for its kind; with none queued the user closes it without a choice.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/host.h"

class CHeadlessDialogs : public IDialogs {
 public:
  struct CNavigation {
    std::string url;
    CNavigationAnswer answer;
  };

  // The next chooser: the user follows `links` in turn, then closes the dialog. A link that
  // starts with "#" is an anchor on the chooser's own page. The dialog ends early when the
  // program closes it.
  void QueueChooser(std::vector<std::string> links);
  // The next copy dialog: "Copy" with `choice`, or "Cancel" for nullopt.
  void QueueCopy(std::optional<CCopyOptions> choice);
  // The next save dialog: the path the user picks, or "" to cancel.
  void QueueSavePath(std::string path);
  bool HasQueuedChooser() const { return !choosers_.empty(); }
  bool HasQueuedCopy() const { return !copies_.empty(); }

  // Called whenever a dialog closes, as the window repaints what the dialog covered.
  void SetOnClose(std::function<void()> onClose) { onClose_ = std::move(onClose); }

  int RunChooser(
      const std::string& pagePath,
      const std::function<CNavigationAnswer(const std::string& url)>& beforeNavigate) override;
  void RunAbout(const std::string& pagePath) override;
  bool RunCopyDialog(CCopyOptions& options) override;
  std::string AskSavePath(const std::string& suggestedName, const std::string& filter) override;
  void ShowMessage(const std::string& text) override { messages_.push_back(text); }

  // The file URL a page path is shown under.
  static std::string PageUrl(const std::string& pagePath);

  // --- What happened --------------------------------------------------------------------------
  int ChooserRuns() const { return chooserRuns_; }
  int AboutRuns() const { return aboutRuns_; }
  int CopyRuns() const { return copyRuns_; }
  const std::string& LastChooserPage() const { return lastChooserPage_; }
  const std::string& LastAboutPage() const { return lastAboutPage_; }
  // Every navigation the chooser asked about, with the answer.
  const std::vector<CNavigation>& Navigations() const { return navigations_; }
  // What each copy dialog opened with.
  const std::vector<CCopyOptions>& CopyOpenedWith() const { return copyOpenedWith_; }
  // The names each save dialog offered, and the messages shown.
  const std::vector<std::string>& SuggestedNames() const { return suggestedNames_; }
  const std::vector<std::string>& Messages() const { return messages_; }

 private:
  void Closed();

  std::deque<std::vector<std::string>> choosers_;
  std::deque<std::optional<CCopyOptions>> copies_;
  std::deque<std::string> savePaths_;
  std::vector<std::string> suggestedNames_;
  std::vector<std::string> messages_;
  std::function<void()> onClose_;
  int chooserRuns_ = 0;
  int aboutRuns_ = 0;
  int copyRuns_ = 0;
  std::string lastChooserPage_;
  std::string lastAboutPage_;
  std::vector<CNavigation> navigations_;
  std::vector<CCopyOptions> copyOpenedWith_;
};
