// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The inset bar for tests and the command-line driver: a raster surface that the program paints
// while the bar is shown.
#pragma once

#include "framework/host.h"
#include "gfx/raster_dc.h"

class CHeadlessInsetBar : public IInsetBar {
 public:
  // The bar is shown while `panels` shows bar `barId`.
  CHeadlessInsetBar(const IPanels& panels, int barId);

  // The bar's client area in pixels, filled with the bar's face colour.
  void SetSize(int width, int height);

  CDC* GetDC() override;
  void ReleaseDC() override { ++paints_; }

  const CBitmap& Bitmap() const { return bitmap_; }
  int Paints() const { return paints_; }

  // The colour of a bar's bare face.
  static constexpr COLORREF kFace = 0xC0C0C0;

 private:
  const IPanels& panels_;
  int barId_;
  CBitmap bitmap_;
  CRasterDC dc_{bitmap_};
  int paints_ = 0;
};
