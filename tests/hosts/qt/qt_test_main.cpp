// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// One QApplication for every test, on the offscreen platform unless told otherwise, in the
// language LANGUAGE names (English without it): the layout tests run again in every shipped
// language that way (CMakeLists.txt). Only LANGUAGE is read, not LANG or LC_*, so that a
// desktop's own locale leaves the other tests in the English they compare with.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/catalogue.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (const char* language = std::getenv("LANGUAGE"); language && *language) {
    if (!catalogue::SetLanguage(language)) {
      std::fprintf(stderr, "LANGUAGE=%s: no such language is shipped (%s)\n", language,
                   catalogue::ShippedCodes().c_str());
      return 2;
    }
  }
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  // As the program does at its start: a right-to-left language mirrors the window.
  QApplication::setLayoutDirection(catalogue::RightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
  return RUN_ALL_TESTS();
}
