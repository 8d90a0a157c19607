// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The desktop program: one main window showing one simulation at a time.
#include <QApplication>
#include <QDialog>
#include <QIcon>
#include <QSettings>
#include <QTimer>
#include <QUrl>
#include <cstdio>
#include <memory>
#include <string>

#include "app/chooser_codes.h"
#include "app/molarium_app.h"
#include "base/catalogue.h"
#include "framework/command_ids.h"
#include "hosts/qt/main_window.h"
#include "hosts/qt/navigating_browser.h"
#include "hosts/qt/qt_dialogs.h"
#include "hosts/qt/qt_host.h"
#include "hosts/qt/start_options.h"
#include "molarium_version.h"

namespace {

QtMessageHandler defaultHandler = nullptr;

// Without a sound server the audio library complains in its own words; the program says
// once, in plain words, that sound is off (see CQtSound), so that complaint is dropped.
void FilterMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.startsWith(QLatin1String("PulseAudioService:"))) return;
  if (defaultHandler) defaultHandler(type, context, message);
}

// Where View > Language keeps its choice.
constexpr const char* kLanguageKey = "language";
QSettings* NewSettings() {
  return new QSettings(QStringLiteral("Molarium"), QStringLiteral("molarium"));
}

// The language chosen in View > Language the last time, else the one the session asks for
// (LANGUAGE, then LC_ALL, LC_MESSAGES, LANG).
void ChooseStartLanguage() {
  const std::unique_ptr<QSettings> settings(NewSettings());
  const std::string saved = settings->value(QLatin1String(kLanguageKey)).toString().toStdString();
  if (saved.empty() || !catalogue::SetLanguage(saved)) {
    catalogue::SetLanguage(catalogue::LanguageFromEnvironment());
  }
}

QStringList Arguments(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

}  // namespace

int main(int argc, char** argv) {
  ChooseStartLanguage();
  // Read before the application object exists, so --help and --version need no display.
  const CStartOptions options = ParseStartOptions(Arguments(argc, argv));
  if (options.action != CStartOptions::Run) {
    const bool failed = options.action == CStartOptions::Fail;
    std::fputs(qPrintable(options.text + (failed ? QStringLiteral("\n") : QString())),
               failed ? stderr : stdout);
    return failed ? 2 : 0;
  }

  defaultHandler = qInstallMessageHandler(FilterMessages);
  QApplication::setHighDpiScaleFactorRoundingPolicy(
      Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
  QApplication qapp(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Molarium"));
  QApplication::setApplicationVersion(QStringLiteral(MOLARIUM_VERSION));
  QApplication::setDesktopFileName(QStringLiteral("molarium"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/molarium.svg")));

  QApplication::setLayoutDirection(catalogue::RightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);

  CQtHost host(SeedOf(options));
  host.onLanguageChosen = [](const std::string& code) {
    const std::unique_ptr<QSettings> settings(NewSettings());
    settings->setValue(QLatin1String(kLanguageKey), QString::fromStdString(code));
  };
  StartAsAsked(host, options);
  // Through the program's own command, so View > Full Screen is checked and Esc leaves it.
  if (options.fullScreen) host.App().OnCommand(ID_VIEW_FULL_SCREEN);
  // As View > Large Controls sets it, where the screen has room.
  if (options.largeControls) host.Window().SetLargeControls(true);
  return QApplication::exec();
}
