// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "framework/prog_about.h"

std::string CProg_About::GetTitle() const {
  return N_("About");
}
