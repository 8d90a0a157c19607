#include "platform/qt/navigating_browser.h"

#include <QDesktopServices>
#include <QFileInfo>

CNavigatingBrowser::CNavigatingBrowser(QWidget* parent) : QTextBrowser(parent) {
  setOpenLinks(true);
  setOpenExternalLinks(false);
  setFrameShape(QFrame::StyledPanel);
}

void CNavigatingBrowser::doSetSource(const QUrl& name, QTextDocument::ResourceType type) {
  const QUrl target = source().isValid() ? source().resolved(name) : name;
  if (beforeNavigate && !beforeNavigate(target)) return;
  if (target.isLocalFile() || target.scheme().isEmpty()) {
    const QString path = target.isLocalFile() ? target.toLocalFile() : target.path();
    // A jump within the page shown needs no file; any other page must exist.
    const bool samePage =
        target.adjusted(QUrl::RemoveFragment) == source().adjusted(QUrl::RemoveFragment);
    if (!samePage && !QFileInfo(path).isFile()) {
      ShowMissing(target);
      return;
    }
    QTextBrowser::doSetSource(target, type);
    return;
  }
  // This view shows local pages only; anything on the web opens in the user's browser.
  QDesktopServices::openUrl(target);
}

void CNavigatingBrowser::ShowMissing(const QUrl& target) {
  const QString path = target.isLocalFile() ? target.toLocalFile() : target.toString();
  setHtml(QStringLiteral(
              "<h2>Page not found</h2>"
              "<p>Molarium could not open the page</p><p><tt>%1</tt></p>"
              "<p>The pages are kept in the <tt>resources</tt> folder. Start Molarium from the "
              "folder that holds it, or install Molarium so that its data folder holds it.</p>"
              "<p>Press Escape to close this window.</p>")
              .arg(path.toHtmlEscaped()));
}
