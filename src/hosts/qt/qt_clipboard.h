// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Puts a copied scene on the system clipboard in two forms at once: the SVG drawing
// (image/svg+xml) for programs that take vector pictures, and a PNG-compatible image of the
// same frame for those that take pixels.
#pragma once

#include "framework/host.h"

class CQtClipboard : public IClipboard {
 public:
  void SetPicture(const std::string& svg, const CBitmap& png) override;
};
