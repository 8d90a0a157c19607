// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// What a command's update rule says: whether its menu item and button are enabled and
// whether they show a check mark (a pressed button).
#pragma once

#include <string>

struct CCommandState {
  bool enabled = true;
  bool checked = false;
  // Why a disabled command cannot be had here, for the user to read (its tooltip); empty when
  // the reason is plain (no program, nothing to go back to).
  std::string why;
  friend bool operator==(const CCommandState&, const CCommandState&) = default;
};
