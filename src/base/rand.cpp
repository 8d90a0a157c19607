// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "base/rand.h"

CRand& CRand::Global() {
  static CRand generator;
  return generator;
}
