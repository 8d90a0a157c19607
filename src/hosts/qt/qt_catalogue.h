// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The catalogue's lookups as Qt strings, for the texts the desktop shell writes itself.
#pragma once

#include <QString>
#include <string>

#include "base/catalogue.h"

inline QString QTr(const char* msgid) {
  return QString::fromUtf8(Tr(msgid));
}
inline QString QTr(const std::string& msgid) {
  return QString::fromStdString(Tr(msgid));
}
