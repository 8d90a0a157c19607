// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The busy cursor over the whole program while something slow runs (a large copy).
#pragma once

#include "framework/host.h"

class CQtWaitCursor : public IWaitCursor {
 public:
  void Begin() override;
  void End() override;

  int Depth() const { return depth_; }

 private:
  int depth_ = 0;
};
