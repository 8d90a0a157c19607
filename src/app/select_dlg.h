// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The simulation chooser: an HTML page of links in a modal dialog. A navigation to a URL that
// ends in a chooser code closes the dialog with that simulation's id; one that ends in "www"
// opens the product's page in the user's browser instead; any other navigation goes ahead.
#pragma once

#include <string>

#include "framework/host.h"

// The maker's site ("Link to Website...") and the product's page (the chooser's "www" links).
inline constexpr const char* kMakerSiteUrl = "https://molarium.example.org/";
inline constexpr const char* kProductPageUrl = "https://molarium.example.org/molarium/";

// The path of a page in the "resources" folder of the current working directory, taken at
// the moment of the call (the dialogs read it when they open), in the current language:
// "about.htm" is "about.de.htm" while the program speaks German.
std::string ResourcePage(const char* file);

class CSelectDlg {
 public:
  CSelectDlg(IDialogs& dialogs, IShell& shell) : dialogs_(dialogs), shell_(shell) {}

  // Shows the chooser page. Returns the chosen program id, or a value below 100 when the
  // dialog was closed without a choice.
  int DoModal();

  // Decides about one navigation of the page.
  CNavigationAnswer OnBeforeNavigate2(const std::string& url);

 private:
  IDialogs& dialogs_;
  IShell& shell_;
};
