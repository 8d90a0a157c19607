// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "hosts/headless/headless_frame.h"

void CHeadlessFrame::RecalcLayout() {
  ++layouts_;
  if (onLayout_) onLayout_();
}

void CHeadlessFrame::Present(const CBitmap& scene, const RECT& square) {
  ++presents_;
  // Only a pointer is kept, so the presented bitmap must outlive any later LastScene() read.
  lastScene_ = &scene;
  lastSquare_ = square;
}
