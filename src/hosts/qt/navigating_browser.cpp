// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "hosts/qt/navigating_browser.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include "hosts/qt/qt_catalogue.h"
#include "hosts/qt/resource_locator.h"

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
  QString looked;
  for (const QString& root : CResourceLocator::Roots())
    looked += QStringLiteral("<li><tt>%1</tt></li>")
                  .arg(QDir(root).absoluteFilePath(QStringLiteral("resources")).toHtmlEscaped());
  // TRANSLATORS: the page shown when the chooser's or About's page is missing; the words in
  // <tt> are names of folders and settings and stay as they are.
  setHtml(
      QStringLiteral("<h2>%3</h2><p>%4</p><p><tt>%1</tt></p><p>%5</p><ul>%2</ul><p>%6</p><p>%7</p>")
          .arg(path.toHtmlEscaped(), looked, QTr("Page not found"),
               QTr("Molarium could not open the page"),
               QTr("Its pages and pictures are kept in a <tt>resources</tt> folder, looked "
                   "for in these places:"),
               QTr("Reinstalling the Molarium package puts them back; a copy elsewhere can "
                   "be named with the MOLARIUM_DATA_DIR environment variable (the folder "
                   "that holds <tt>resources</tt>)."),
               QTr("Press Escape to close this window.")));
}

QVariant CNavigatingBrowser::loadResource(int type, const QUrl& name) {
  if (type == QTextDocument::ImageResource && devicePixelRatioF() > 1.0) {
    const QUrl target = source().isValid() ? source().resolved(name) : name;
    const QString path = target.isLocalFile() ? target.toLocalFile() : target.path();
    const QFileInfo file(path);
    const QString sharp =
        file.dir().filePath(file.completeBaseName() + QStringLiteral("@2x.") + file.suffix());
    QImage image;
    if (!file.completeBaseName().endsWith(QLatin1String("@2x")) && QFileInfo(sharp).isFile() &&
        image.load(sharp)) {
      // Twice the pixels for the same place on the page.
      image.setDevicePixelRatio(2.0);
      return image;
    }
  }
  return QTextBrowser::loadResource(type, name);
}
