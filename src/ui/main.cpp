// The desktop program: one main window showing one simulation at a time.
#include <QApplication>
#include <QCommandLineParser>
#include <QDialog>
#include <QIcon>
#include <QTimer>
#include <QUrl>
#include <cstdio>

#include "app/chooser_codes.h"
#include "platform/qt/navigating_browser.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_host.h"

namespace {

QtMessageHandler defaultHandler = nullptr;

// Without a sound server the audio library complains in its own words; the program says
// once, in plain words, that sound is off (see CQtSound), so that complaint is dropped.
void FilterMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.startsWith(QLatin1String("PulseAudioService:"))) return;
  if (defaultHandler) defaultHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
  defaultHandler = qInstallMessageHandler(FilterMessages);
  QApplication::setHighDpiScaleFactorRoundingPolicy(
      Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
  QApplication qapp(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Molarium"));
  QApplication::setApplicationVersion(QStringLiteral(MOLARIUM_VERSION));
  QApplication::setDesktopFileName(QStringLiteral("molarium"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/molarium.svg")));

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Particle simulations for the classroom."));
  parser.addHelpOption();
  parser.addVersionOption();
  const QCommandLineOption programOption(
      QStringLiteral("program"),
      QStringLiteral("Start in the simulation <id> (see molarium-cli list) instead of the "
                     "chooser."),
      QStringLiteral("id"));
  parser.addOption(programOption);
  parser.process(qapp);

  CQtHost host;
  if (parser.isSet(programOption)) {
    const char* code = ChooserCodeFor(parser.value(programOption).toInt());
    if (!code) {
      std::fprintf(stderr, "molarium: no simulation has the id %s\n",
                   qPrintable(parser.value(programOption)));
      return 2;
    }
    // The start-up chooser is answered as a click on the simulation's link would answer it.
    const QUrl link(QStringLiteral("#") + QLatin1String(code));
    host.Dialogs().onDialogShown = [&host, link](QWidget* dialog) {
      const QUrl target = link;  // clearing the handler below ends this lambda's captures
      host.Dialogs().onDialogShown = nullptr;
      QTimer::singleShot(0, dialog, [dialog, target] {
        if (auto* browser = dialog->findChild<CNavigatingBrowser*>()) browser->Navigate(target);
      });
    };
  }
  host.Start();
  return QApplication::exec();
}
