// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "hosts/headless/headless_graph_panel.h"

CDC* CHeadlessGraphPanel::BeginPaint() {
  if (!shown_ || width_ <= 0 || height_ <= 0) return nullptr;
  if (picture_.Width() != width_ || picture_.Height() != height_) {
    dc_.reset();
    picture_.Create(width_, height_);
  }
  // A fresh surface each paint: every paint starts from the default pens and colours.
  dc_ = std::make_unique<CRasterDC>(picture_);
  return dc_.get();
}

void CHeadlessGraphPanel::Resize(int width, int height) {
  width_ = width < 0 ? 0 : width;
  height_ = height < 0 ? 0 : height;
}
