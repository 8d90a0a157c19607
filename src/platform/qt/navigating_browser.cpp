/*
 * Routes every link through doSetSource, where beforeNavigate may veto it; local pages are shown
 * only if their file exists or the jump stays on the page shown, missing ones get a page naming
 * where data is searched, and other schemes go to the desktop.
 */
#include "platform/qt/navigating_browser.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

#include "platform/qt/resource_locator.h"

CNavigatingBrowser::CNavigatingBrowser(QWidget* parent) : QTextBrowser(parent) {
  // Links are followed here but external ones are not opened by Qt itself, so every click reaches
  // doSetSource.
  setOpenLinks(true);
  setOpenExternalLinks(false);
  setFrameShape(QFrame::StyledPanel);
}

void CNavigatingBrowser::doSetSource(const QUrl& name, QTextDocument::ResourceType type) {
  // Relative links are resolved against the page shown; before any page is shown the name is taken
  // as it stands.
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
  QString looked;
  for (const QString& root : CResourceLocator::Roots())
    looked += QStringLiteral("<li><tt>%1</tt></li>")
                  .arg(QDir(root).absoluteFilePath(QStringLiteral("resources")).toHtmlEscaped());
  setHtml(QStringLiteral(
              "<h2>Page not found</h2>"
              "<p>Molarium could not open the page</p><p><tt>%1</tt></p>"
              "<p>Its pages and pictures are kept in a <tt>resources</tt> folder, looked for "
              "in these places:</p><ul>%2</ul>"
              "<p>Reinstalling the Molarium package puts them back; a copy elsewhere can be "
              "named with the MOLARIUM_DATA_DIR environment variable (the folder that holds "
              "<tt>resources</tt>).</p>"
              "<p>Press Escape to close this window.</p>")
              .arg(path.toHtmlEscaped(), looked));
}
