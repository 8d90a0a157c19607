// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Arbitrary URLs through the chooser's navigation handler, checked against the rule it
// implements: the last three bytes (or the whole URL when shorter) that equal a chooser code
// close the chooser with that program; "www" opens the product's page and cancels the
// navigation; anything else navigates on, opening nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/chooser_codes.h"
#include "app/select_dlg.h"

namespace {

void Expect(bool ok) {
  if (!ok) __builtin_trap();
}

class CRecordingShell : public IShell {
 public:
  void OpenUrl(const std::string& url) override { opened.push_back(url); }
  std::vector<std::string> opened;
};

// The chooser is never shown here: only its navigation handler runs.
class CNoDialogs : public IDialogs {
 public:
  int RunChooser(const std::string&,
                 const std::function<CNavigationAnswer(const std::string&)>&) override {
    __builtin_trap();
  }
  void RunAbout(const std::string&) override { __builtin_trap(); }
  bool RunCopyDialog(CCopyOptions&) override { __builtin_trap(); }
  std::string AskSavePath(const std::string&, const std::string&) override { __builtin_trap(); }
  void ShowMessage(const std::string&) override { __builtin_trap(); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string url(reinterpret_cast<const char*>(data), size);
  CRecordingShell shell;
  CNoDialogs dialogs;
  CSelectDlg dlg(dialogs, shell);
  const CNavigationAnswer answer = dlg.OnBeforeNavigate2(url);

  const std::string tail = url.size() < 3 ? url : url.substr(url.size() - 3);
  int expected = 0;
  for (const CChooserCode& c : ChooserCodes()) {
    if (tail == c.code) expected = c.programId;
  }
  if (tail == "www") {
    Expect(answer.action == CNavigationAnswer::Cancel);
    Expect(shell.opened == std::vector<std::string>{kProductPageUrl});
  } else if (expected != 0) {
    Expect(answer.action == CNavigationAnswer::Close && answer.result == expected);
    Expect(shell.opened.empty());
  } else {
    Expect(answer.action == CNavigationAnswer::Continue);
    Expect(shell.opened.empty());
  }
  return 0;
}
