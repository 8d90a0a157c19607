// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Small pieces of panel handling that the simulations share: finding a clicked control in a
// group and writing a radio group's check marks.
#pragma once

#include <cstddef>
#include <span>

#include "framework/host.h"

// The position of `controlId` in `ids`, or -1 if the group does not hold it.
inline int IndexOfControl(std::span<const int> ids, int controlId) {
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (ids[i] == controlId) return static_cast<int>(i);
  }
  return -1;
}

// Checks ids[checked] and unchecks every other button of the group; with `checked` outside
// the group every button ends up unchecked.
inline void SetRadioGroup(IPanels& panels, int bar, std::span<const int> ids, int checked) {
  for (std::size_t i = 0; i < ids.size(); ++i) {
    panels.SetCheck(bar, ids[i], static_cast<int>(i) == checked);
  }
}
