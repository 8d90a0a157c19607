// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "hosts/headless/headless_dialogs.h"

void CHeadlessDialogs::QueueChooser(std::vector<std::string> links) {
  choosers_.push_back(std::move(links));
}

void CHeadlessDialogs::QueueCopy(std::optional<CCopyOptions> choice) {
  copies_.push_back(choice);
}

std::string CHeadlessDialogs::PageUrl(const std::string& pagePath) {
  return pagePath.starts_with("/") ? "file://" + pagePath : "file:///" + pagePath;
}

void CHeadlessDialogs::Closed() {
  if (onClose_) onClose_();
}

// Takes the next queued list of links, or none, and asks `beforeNavigate` about the page's own
// load and then each link in order. It records every question with its answer and stops at the
// first Close answer, returning that answer's result.
int CHeadlessDialogs::RunChooser(
    const std::string& pagePath,
    const std::function<CNavigationAnswer(const std::string& url)>& beforeNavigate) {
  ++chooserRuns_;
  lastChooserPage_ = pagePath;
  std::vector<std::string> links;
  if (!choosers_.empty()) {
    links = std::move(choosers_.front());
    choosers_.pop_front();
  }
  const std::string page = PageUrl(pagePath);
  std::vector<std::string> urls{page};  // the page's own first load
  for (const std::string& link : links) urls.push_back(link.starts_with("#") ? page + link : link);

  // Stays kCancelled when no answer closes the dialog, including when nothing was queued.
  int result = kCancelled;
  for (const std::string& url : urls) {
    const CNavigationAnswer answer = beforeNavigate(url);
    navigations_.push_back({url, answer});
    if (answer.action == CNavigationAnswer::Close) {
      result = answer.result;
      break;
    }
  }
  // Runs on every way out, early close or not, so the close callback sees each dialog end exactly
  // once.
  Closed();
  return result;
}

void CHeadlessDialogs::RunAbout(const std::string& pagePath) {
  ++aboutRuns_;
  lastAboutPage_ = pagePath;
  Closed();
}

bool CHeadlessDialogs::RunCopyDialog(CCopyOptions& options) {
  ++copyRuns_;
  // Recorded before any answer is applied, so this is what the dialog showed, not what it
  // returned.
  copyOpenedWith_.push_back(options);
  std::optional<CCopyOptions> choice;
  if (!copies_.empty()) {
    choice = copies_.front();
    copies_.pop_front();
  }
  // With no queued choice the options are left untouched and false is returned.
  if (choice) options = *choice;
  Closed();
  return choice.has_value();
}

void CHeadlessDialogs::QueueSavePath(std::string path) {
  savePaths_.push_back(std::move(path));
}

std::string CHeadlessDialogs::AskSavePath(const std::string& suggestedName,
                                          const std::string& filter) {
  (void)filter;
  suggestedNames_.push_back(suggestedName);
  std::string path;
  if (!savePaths_.empty()) {
    path = std::move(savePaths_.front());
    // An empty queue gives "", the same answer as a queued cancel.
    savePaths_.pop_front();
  }
  Closed();
  return path;
}
