// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "hosts/qt/qt_shell.h"

#include <QDesktopServices>
#include <QUrl>

void CQtShell::OpenUrl(const std::string& url) {
  // A failure (no browser configured) is not the program's concern.
  QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}
