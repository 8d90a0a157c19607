// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Opens web addresses in the user's browser.
#pragma once

#include "framework/host.h"

class CQtShell : public IShell {
 public:
  void OpenUrl(const std::string& url) override;
};
