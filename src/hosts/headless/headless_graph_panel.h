// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The graph panel for tests and the command-line driver: a bitmap of a fixed size while shown.
#pragma once

#include <memory>

#include "framework/host.h"
#include "gfx/raster_dc.h"

class CHeadlessGraphPanel : public IGraphPanel {
 public:
  static constexpr int kDefaultWidth = 480;
  static constexpr int kDefaultHeight = 300;

  void Show(bool shown) override { shown_ = shown; }
  bool IsShown() const override { return shown_; }
  CDC* BeginPaint() override;
  void EndPaint() override { ++paints_; }

  // A new size for the panel's surface (0 x 0: no room to draw).
  void Resize(int width, int height);
  const CBitmap& Picture() const { return picture_; }
  int Paints() const { return paints_; }

 private:
  bool shown_ = false;
  int width_ = kDefaultWidth;
  int height_ = kDefaultHeight;
  CBitmap picture_;
  std::unique_ptr<CRasterDC> dc_;
  int paints_ = 0;
};
