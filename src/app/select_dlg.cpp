// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "app/select_dlg.h"

#include <filesystem>
#include <system_error>

#include "app/chooser_codes.h"
#include "base/catalogue.h"

std::string ResourcePage(const char* file) {
  std::error_code error;
  std::filesystem::path dir = std::filesystem::current_path(error);
  if (error) dir = ".";
  // The build writes each page in every shipped language beside the English one:
  // index.de.htm, about.ar.htm, ...
  std::filesystem::path page(file);
  if (const std::string code = catalogue::CurrentLanguage(); code != "en") {
    page = page.stem().string() + "." + code + page.extension().string();
  }
  return (dir / "resources" / page).string();
}

int CSelectDlg::DoModal() {
  return dialogs_.RunChooser(ResourcePage("index.htm"),
                             [this](const std::string& url) { return OnBeforeNavigate2(url); });
}

CNavigationAnswer CSelectDlg::OnBeforeNavigate2(const std::string& url) {
  // The last three bytes, or the whole URL when it is shorter.
  const std::string tail = url.size() < 3 ? url : url.substr(url.size() - 3);
  CNavigationAnswer answer;
  for (const CChooserCode& c : ChooserCodes()) {
    if (tail == c.code) answer = {CNavigationAnswer::Close, c.programId};
  }
  if (tail == "www") {
    shell_.OpenUrl(kProductPageUrl);
    answer = {CNavigationAnswer::Cancel, 0};
  }
  return answer;
}
