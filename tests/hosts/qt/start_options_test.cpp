// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The desktop program's command line: which simulation it starts in, and the one-line refusal
// of anything else.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "app/chooser_codes.h"
#include "hosts/qt/start_options.h"
#include "molarium_version.h"

namespace {

CStartOptions Parse(QStringList arguments) {
  arguments.prepend(QStringLiteral("/usr/bin/molarium"));
  return ParseStartOptions(arguments);
}

TEST(StartOptions, ASimulationIsNamedByItsChooserCodeOrItsId) {
  struct Case {
    QStringList arguments;
    int programId;
    bool fullScreen;
  };
  const Case cases[] = {
      {{}, 0, false},
      {{"--simulation", "3-1"}, 104, false},
      {{"--simulation=5-4"}, 128, false},
      {{"-s", "104"}, 104, false},
      {{"--program", "130"}, 130, false},  // the older name
      {{"--fullscreen"}, 0, true},
      {{"--simulation", "1-1", "--fullscreen"}, 101, true},
  };
  for (const Case& c : cases) {
    const CStartOptions o = Parse(c.arguments);
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    EXPECT_EQ(o.action, CStartOptions::Run);
    EXPECT_EQ(o.programId, c.programId);
    EXPECT_EQ(o.fullScreen, c.fullScreen);
  }
}

TEST(StartOptions, EveryChooserCodeStartsItsOwnSimulation) {
  for (const CChooserCode& c : ChooserCodes())
    EXPECT_EQ(SimulationFor(QLatin1String(c.code)), c.programId) << c.code;
}

TEST(StartOptions, ABadValueFailsOnOneLineNamingTheValidCodes) {
  const QStringList bad[] = {
      {"--simulation", "9-9"}, {"--simulation", "100"},  // the placeholder: no simulation
      {"--simulation", "abc"}, {"--simulation", ""},    {"--program", "999"},
      {"--simulation"},        {"--speed", "fast"},     {"stray"},
  };
  for (const QStringList& arguments : bad) {
    const CStartOptions o = Parse(arguments);
    SCOPED_TRACE(arguments.join(' ').toStdString());
    EXPECT_EQ(o.action, CStartOptions::Fail);
    EXPECT_TRUE(o.text.startsWith(QLatin1String("molarium: ")));
    EXPECT_FALSE(o.text.contains(QLatin1Char('\n')));
  }
  const QString text = Parse({"--simulation", "9-9"}).text;
  EXPECT_TRUE(text.contains(QLatin1String("'9-9'")));
  for (const CChooserCode& c : ChooserCodes()) EXPECT_TRUE(text.contains(QLatin1String(c.code)));
}

TEST(StartOptions, HelpAndVersionPrintAndEnd) {
  const CStartOptions help = Parse({"--help"});
  EXPECT_EQ(help.action, CStartOptions::PrintAndExit);
  EXPECT_TRUE(help.text.startsWith(QLatin1String("Usage: molarium [options]\n")));
  for (const char* option : {"--simulation <code>", "--fullscreen", "--version"})
    EXPECT_TRUE(help.text.contains(QLatin1String(option))) << option;
  EXPECT_FALSE(help.text.contains(QLatin1String("--program")));

  const CStartOptions version = Parse({"--version"});
  EXPECT_EQ(version.action, CStartOptions::PrintAndExit);
  EXPECT_EQ(version.text, QStringLiteral("molarium " MOLARIUM_VERSION "\n"));
}

}  // namespace
