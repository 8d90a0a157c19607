// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "hosts/qt/start_options.h"

#include <QCommandLineParser>
#include <QTimer>
#include <QUrl>

#include "app/chooser_codes.h"
#include "app/simulation_link.h"
#include "hosts/qt/navigating_browser.h"
#include "hosts/qt/qt_catalogue.h"
#include "hosts/qt/qt_dialogs.h"
#include "hosts/qt/qt_host.h"
#include "molarium_version.h"

// Trims surrounding white space before the lookup, so " 3-1 " names the same simulation as "3-1";
// the result is 0 when nothing matches.
int SimulationFor(const QString& value) {
  return SimulationFor(value.trimmed().toStdString());
}

namespace {

// Every other field keeps its default, so a failure carries no simulation, link or window choice;
// only the prefixed message is meant to be printed.
CStartOptions Failure(const QString& line) {
  CStartOptions o;
  o.action = CStartOptions::Fail;
  o.text = QStringLiteral("molarium: ") + line;
  return o;
}

}  // namespace

// The checks run in a fixed order: parse errors, stray arguments, help, version, the simulation,
// the --set pairs, then speed, temperature and seed. The first problem found is the one reported,
// and help wins over version when both are given.
CStartOptions ParseStartOptions(const QStringList& arguments) {
  QCommandLineParser parser;
  // TRANSLATORS: the desktop program's --help; option names, "%1" and the words a link takes
  // (stop, slow, normal, fast) stay as they are.
  parser.setApplicationDescription(
      QTr("Animated particle simulations of chemistry and physics for the "
          "classroom. Without options it opens the chooser of simulations."));
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                QTr("Show this help and exit."));
  const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                   QTr("Show the version and exit."));
  const QCommandLineOption simulation(
      QStringList{QStringLiteral("s"), QStringLiteral("simulation")},
      QTr("Start in this simulation instead of the chooser: a chooser code such as "
          "3-1, or a simulation's id (molarium-cli list shows both)."),
      QStringLiteral("code"));
  // The earlier name of --simulation, still used by scripts.
  QCommandLineOption program(QStringLiteral("program"), QString(), QStringLiteral("id"));
  // Hidden from --help but still parsed, so old scripts keep working.
  program.setFlags(QCommandLineOption::HiddenFromHelp);
  const QCommandLineOption fullScreen(
      QStringList{QStringLiteral("f"), QStringLiteral("fullscreen")},
      QTr("Fill the whole screen, for a projector."));
  const QCommandLineOption largeControls(
      QStringLiteral("large-controls"),
      QTr("Show the tool bar, thermometer, panels and graph text enlarged, to be read "
          "across a room (View > Large Controls)."));
  const QCommandLineOption set(
      QStringLiteral("set"),
      QTr("Set the simulation's panel by name, as a link to the browser version does: "
          "concentration=high, solvent=on. Repeat it for each setting."),
      QStringLiteral("name=value"));
  const QCommandLineOption speed(QStringLiteral("speed"),
                                 QTr("Start at this speed: stop, slow, normal or fast."),
                                 QStringLiteral("speed"));
  const QCommandLineOption temperature(QStringLiteral("temperature"),
                                       QTr("Start at this temperature, from 1 to 120."),
                                       QStringLiteral("t"));
  const QCommandLineOption seed(
      QStringLiteral("seed"),
      QTr("Give the random numbers this seed, so that every screen shows the same run."),
      QStringLiteral("s"));
  // Help and version are plain options read with parse(), not the parser's built-in ones, so
  // nothing here ends the process; the caller acts on the returned action.
  parser.addOptions({help, version, simulation, program, fullScreen, largeControls, set, speed,
                     temperature, seed});

  // parse() treats the first argument as the program's name and fails on an unknown option or an
  // option missing its value.
  if (!parser.parse(arguments)) return Failure(parser.errorText() + QTr(" (try --help)"));
  // Any positional argument is an error; only the first one is named in the message.
  if (!parser.positionalArguments().isEmpty())
    return Failure(
        QTr("unexpected argument '%1' (try --help)").arg(parser.positionalArguments().first()));

  CStartOptions o;
  if (parser.isSet(help)) {
    o.action = CStartOptions::PrintAndExit;
    // The usage line names the program as it is typed, not by the path it was started from.
    o.text = parser.helpText();
    // Replaces everything before the first newline, which is the parser's usage line, with the
    // fixed one.
    o.text.replace(0, o.text.indexOf(QLatin1Char('\n')), QTr("Usage: molarium [options]"));
    return o;
  }
  if (parser.isSet(version)) {
    o.action = CStartOptions::PrintAndExit;
    // MOLARIUM_VERSION is pasted into the literal, so it must itself be a string literal.
    o.text = QStringLiteral("molarium " MOLARIUM_VERSION "\n");
    return o;
  }
  // The cast gives both list entries one pointer type, because `program` is not const. Both
  // options are checked in turn, so a bad value in either one fails, and when both are given
  // --program's id is kept.
  for (const QCommandLineOption* chosen :
       {&simulation, static_cast<const QCommandLineOption*>(&program)}) {
    if (!parser.isSet(*chosen)) continue;
    const QString value = parser.value(*chosen);
    o.programId = SimulationFor(value);
    if (o.programId == 0)
      return Failure(QTr("no simulation '%1'; use a chooser code (%2) or an id "
                         "from molarium-cli list")
                         .arg(value, QString::fromStdString(ValidSimulations())));
  }
  // The settings read as a page reads its link's, so that both open the same scene.
  std::vector<std::pair<std::string, std::string>> pairs;
  // The simulation goes in first, so the link reader sees which simulation it is before reading
  // that simulation's settings.
  if (o.programId) pairs.emplace_back("simulation", std::to_string(o.programId));
  for (const QString& value : parser.values(set)) {
    // A value with no '=' (-1) or with an empty name (0) is refused. Only the first '=' splits, so
    // "a=b=c" gives the name "a" the value "b=c", and "solvent=" gives an empty value.
    const qsizetype eq = value.indexOf(QLatin1Char('='));
    if (eq <= 0)
      return Failure(
          QTr("--set takes NAME=VALUE, such as concentration=high, not '%1'").arg(value));
    pairs.emplace_back(value.left(eq).toStdString(), value.mid(eq + 1).toStdString());
  }
  // These pairs always come after every --set pair, whatever their order on the command line.
  // Their values are passed on unchecked, and ReadSimulationLink judges them.
  for (const auto& [option, name] :
       {std::pair{&speed, "speed"}, std::pair{&temperature, "temperature"},
        std::pair{&seed, "seed"}}) {
    if (parser.isSet(*option)) pairs.emplace_back(name, parser.value(*option).toStdString());
  }
  // An empty string means the link was read into o.link; any other string is the message to fail
  // with.
  if (const std::string error = ReadSimulationLink(pairs, o.link); !error.empty())
    return Failure(QString::fromStdString(error));
  o.fullScreen = parser.isSet(fullScreen);
  o.largeControls = parser.isSet(largeControls);
  return o;
}

// No seed gives an empty function. Otherwise the seed is captured by value, so the function
// returns the same number on every call and outlives `options`.
std::function<std::uint32_t()> SeedOf(const CStartOptions& options) {
  if (!options.link.seed) return {};
  return [s = *options.link.seed] { return s; };
}

// The handler must be installed before Start, which shows the start-up chooser; the settings can
// only be applied after Start.
void StartAsAsked(CQtHost& host, const CStartOptions& options, bool show) {
  if (options.programId != 0) {
    // The fragment is the simulation's chooser code, so the code "3-1" gives the link "#3-1".
    const QUrl link(QStringLiteral("#") + QLatin1String(ChooserCodeFor(options.programId)));
    host.Dialogs().onDialogShown = [&host, link](QWidget* dialog) {
      const QUrl target = link;  // clearing the handler below ends this lambda's captures
      // Clearing the handler first makes it one-shot: only the first dialog shown is sent to the
      // simulation, and later dialogs open normally.
      host.Dialogs().onDialogShown = nullptr;
      // Deferring to the event loop lets the dialog finish showing first. With the dialog as the
      // context object, the call is dropped if the dialog is destroyed before it runs. A dialog
      // with no browser is left alone.
      QTimer::singleShot(0, dialog, [dialog, target] {
        if (auto* browser = dialog->findChild<CNavigatingBrowser*>()) browser->Navigate(target);
      });
    };
  }
  host.Start(show);
  // The parsed settings are applied only when a simulation was named; a start in the chooser
  // ignores them.
  if (options.programId != 0) {
    // Panel settings are applied by clicking the panel's controls, so they pass through the same
    // handlers as a user's clicks.
    ApplySimulationLink(host.App(), options.link,
                        [&host](int control) { host.ClickPanel(control); });
  }
}
