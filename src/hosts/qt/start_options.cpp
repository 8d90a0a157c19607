// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "hosts/qt/start_options.h"

#include <QCommandLineParser>

#include "app/chooser_codes.h"
#include "molarium_version.h"

int SimulationFor(const QString& value) {
  const QString v = value.trimmed();
  for (const CChooserCode& c : ChooserCodes()) {
    if (v == QLatin1String(c.code)) return c.programId;
  }
  bool isNumber = false;
  const int id = v.toInt(&isNumber);
  // Only ids the chooser can reach: the placeholder shown before a choice has no code.
  return isNumber && ChooserCodeFor(id) ? id : 0;
}

namespace {

QString ValidSimulations() {
  QStringList codes;
  for (const CChooserCode& c : ChooserCodes()) codes << QLatin1String(c.code);
  codes.sort();
  return codes.join(QStringLiteral(", "));
}

CStartOptions Failure(const QString& line) {
  CStartOptions o;
  o.action = CStartOptions::Fail;
  o.text = QStringLiteral("molarium: ") + line;
  return o;
}

}  // namespace

CStartOptions ParseStartOptions(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Animated particle simulations of chemistry and physics for the "
                     "classroom. Without options it opens the chooser of simulations."));
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Show this help and exit."));
  const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("Show the version and exit."));
  const QCommandLineOption simulation(
      QStringList{QStringLiteral("s"), QStringLiteral("simulation")},
      QStringLiteral("Start in this simulation instead of the chooser: a chooser code such as "
                     "3-1, or a simulation's id (molarium-cli list shows both)."),
      QStringLiteral("code"));
  // The earlier name of --simulation, still used by scripts.
  QCommandLineOption program(QStringLiteral("program"), QString(), QStringLiteral("id"));
  program.setFlags(QCommandLineOption::HiddenFromHelp);
  const QCommandLineOption fullScreen(
      QStringList{QStringLiteral("f"), QStringLiteral("fullscreen")},
      QStringLiteral("Fill the whole screen, for a projector."));
  const QCommandLineOption largeControls(
      QStringLiteral("large-controls"),
      QStringLiteral("Show the tool bar, thermometer, panels and graph text enlarged, to be read "
                     "across a room (View > Large Controls)."));
  parser.addOptions({help, version, simulation, program, fullScreen, largeControls});

  if (!parser.parse(arguments))
    return Failure(parser.errorText() + QStringLiteral(" (try --help)"));
  if (!parser.positionalArguments().isEmpty())
    return Failure(QStringLiteral("unexpected argument '%1' (try --help)")
                       .arg(parser.positionalArguments().first()));

  CStartOptions o;
  if (parser.isSet(help)) {
    o.action = CStartOptions::PrintAndExit;
    // The usage line names the program as it is typed, not by the path it was started from.
    o.text = parser.helpText();
    o.text.replace(0, o.text.indexOf(QLatin1Char('\n')),
                   QStringLiteral("Usage: molarium [options]"));
    return o;
  }
  if (parser.isSet(version)) {
    o.action = CStartOptions::PrintAndExit;
    o.text = QStringLiteral("molarium " MOLARIUM_VERSION "\n");
    return o;
  }
  for (const QCommandLineOption* chosen :
       {&simulation, static_cast<const QCommandLineOption*>(&program)}) {
    if (!parser.isSet(*chosen)) continue;
    const QString value = parser.value(*chosen);
    o.programId = SimulationFor(value);
    if (o.programId == 0)
      return Failure(QStringLiteral("no simulation '%1'; use a chooser code (%2) or an id "
                                    "from molarium-cli list")
                         .arg(value, ValidSimulations()));
  }
  o.fullScreen = parser.isSet(fullScreen);
  o.largeControls = parser.isSet(largeControls);
  return o;
}
