// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "hosts/headless/headless_inset_bar.h"

CHeadlessInsetBar::CHeadlessInsetBar(const IPanels& panels, int barId)
    : panels_(panels), barId_(barId) {}

void CHeadlessInsetBar::SetSize(int width, int height) {
  // A same-size call keeps what was painted; any other size recreates the bitmap filled with
  // kFace.
  if (width == bitmap_.Width() && height == bitmap_.Height()) return;
  bitmap_.Create(width, height, kFace);
}

CDC* CHeadlessInsetBar::GetDC() {
  // `dc_` was bound to `bitmap_` at construction, so the same surface is handed out each time;
  // null while the bar is hidden or sized 0 x 0.
  if (!panels_.IsBarShown(barId_) || bitmap_.Empty()) return nullptr;
  return &dc_;
}
