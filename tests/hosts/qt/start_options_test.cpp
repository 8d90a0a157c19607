// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The desktop program's command line: which simulation it starts in, and the one-line refusal
// of anything else.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <string>
#include <utility>
#include <vector>

#include "app/chooser_codes.h"
#include "app/molarium_app.h"
#include "app/simulation_link.h"
#include "cli/headless_session.h"
#include "framework/command_ids.h"
#include "hosts/qt/main_window.h"
#include "hosts/qt/qt_host.h"
#include "hosts/qt/qt_timers.h"
#include "hosts/qt/start_options.h"
#include "hosts/qt/template_widget.h"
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
      {"--simulation"},        {"--speed", "warp"},     {"stray"},
      {"--speed", "fast"},  // no simulation to run fast: said, not dropped
      {"--temperature", "80"},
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

// The desktop opened from a link's names shows what the page shows for that link: the
// simulation, its panel as the names set it, its speed and temperature, and the same run as
// any other screen given the same seed.
TEST(StartOptions, ALinksNamesOpenTheSimulationAsSet) {
  const CStartOptions o =
      Parse({"--simulation", "3-1", "--set", "concentration=high", "--set", "solvent=on", "--speed",
             "fast", "--temperature", "80", "--seed", "7"});
  ASSERT_EQ(o.action, CStartOptions::Run) << o.text.toStdString();
  CQtHost host(SeedOf(o));
  StartAsAsked(host, o, false);
  CProgram& current = *host.App().Document().current;
  ASSERT_EQ(current.GetId(), 104);
  EXPECT_EQ(current.GetSpeed(), 100);
  EXPECT_EQ(current.temperature, 80);
  CTemplateWidget* panel = host.Window().Bar(IDD_REACTION);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->GetCheck(IDC_LEVEL_HIGH));
  EXPECT_FALSE(panel->GetCheck(IDC_LEVEL_ZERO));
  EXPECT_TRUE(panel->GetCheck(IDC_SOLVENT));
  const std::vector<std::pair<std::string, std::string>> want{
      {"simulation", "3-1"},     {"speed", "fast"},   {"temperature", "80"},
      {"concentration", "high"}, {"barrier", "zero"}, {"solvent", "on"}};
  EXPECT_EQ(CurrentLink(host.App()), want);

  // The particles move as molarium-cli's (and so the page's) from the same names, seed and
  // ticks. One after the other: the random numbers are the process's, drawn by both.
  for (int tick = 0; tick < 100; ++tick) host.Timers().Fire(ID_TIMER_ANIMATION);
  std::vector<std::pair<double, double>> window;
  for (int i = 0; i < current.AtomCount(); ++i)
    window.emplace_back(current.Atom(i).x, current.Atom(i).y);
  CHeadlessSession cli(1024, 768, 7u);
  cli.dialogs.QueueChooser({"#3-1"});
  cli.Start();
  ApplySimulationLink(cli.App(), o.link, [&cli](int control) { cli.Command(control); });
  cli.Tick(100);
  const CProgram& headless = *cli.App().Document().current;
  ASSERT_EQ(window.size(), static_cast<std::size_t>(headless.AtomCount()));
  int moved = 0;
  for (int i = 0; i < headless.AtomCount(); ++i) {
    moved += window[i] != std::pair{headless.Atom(i).x, headless.Atom(i).y};
  }
  EXPECT_EQ(moved, 0) << "of " << window.size() << " particles differ after 100 ticks";
}

TEST(StartOptions, ABadSettingNamesTheValidOnes) {
  const CStartOptions o = Parse({"--simulation", "3-1", "--set", "concentration=huge"});
  EXPECT_EQ(o.action, CStartOptions::Fail);
  EXPECT_TRUE(o.text.contains(QLatin1String("'huge'"))) << o.text.toStdString();
  EXPECT_TRUE(o.text.contains(QLatin1String("zero, low, medium, or high"))) << o.text.toStdString();
  EXPECT_EQ(Parse({"--simulation", "3-1", "--set", "solvent"}).action, CStartOptions::Fail);
}
