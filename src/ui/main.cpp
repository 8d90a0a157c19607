// The desktop program: one main window showing one simulation at a time.
#include <QApplication>
#include <QIcon>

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

  CQtHost host;
  host.Start();
  return QApplication::exec();
}
