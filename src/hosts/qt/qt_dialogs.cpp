// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "hosts/qt/qt_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>

#include "app/resource_tables.h"
#include "framework/command_ids.h"
#include "hosts/qt/navigating_browser.h"
#include "hosts/qt/resource_locator.h"
#include "hosts/qt/template_dialog.h"
#include "hosts/qt/template_widget.h"

// Dialogs get the main window as parent only while it is visible. The chooser can run at start-up
// before the window is first shown, and then it has no parent.
QWidget* CQtDialogs::Parent() const {
  return owner_ && owner_->isVisible() ? owner_ : nullptr;
}

// The page's links decide the outcome. Each navigation is put to `beforeNavigate`, which lets the
// page load, refuses the load, or closes the dialog with a result. Any other way of closing gives
// kCancelled.
int CQtDialogs::RunChooser(
    const std::string& pagePath,
    const std::function<CNavigationAnswer(const std::string& url)>& beforeNavigate) {
  CTemplateDialog dialog(*FindDialog(IDD_SELECT), Parent());
  CNavigatingBrowser* browser = dialog.Controls().Browser();
  int result = kCancelled;
  bool chosen = false;
  // `chosen` latches the first Close answer. Every navigation after it is refused without asking
  // again, so a later answer cannot overwrite `result`.
  browser->beforeNavigate = [&](const QUrl& target) {
    if (chosen) return false;
    const CNavigationAnswer answer = beforeNavigate(target.toString().toStdString());
    switch (answer.action) {
      case CNavigationAnswer::Continue:
        return true;
      case CNavigationAnswer::Cancel:
        return false;
      case CNavigationAnswer::Close:
        chosen = true;
        result = answer.result;
        dialog.done(answer.result);
        // The dialog is closing: loading the target would show nothing.
        return false;
    }
    // An action outside the three cases lets the target load.
    return true;
  };
  const QString page = CResourceLocator::Resolve(QString::fromStdString(pagePath));
  browser->Navigate(QUrl::fromLocalFile(page));
  // If the first navigation has already answered Close, the result is returned without running the
  // dialog.
  if (chosen) return result;
  browser->setFocus();
  if (onDialogShown) onDialogShown(&dialog);
  dialog.exec();
  // A dialog closed by the user (Escape, the title bar) leaves `chosen` false, so the answer is
  // kCancelled whatever exec returned.
  return chosen ? result : kCancelled;
}

void CQtDialogs::RunAbout(const std::string& pagePath) {
  CTemplateDialog dialog(*FindDialog(IDD_ABOUT), Parent());
  CNavigatingBrowser* browser = dialog.Controls().Browser();
  const QString page = CResourceLocator::Resolve(QString::fromStdString(pagePath));
  browser->Navigate(QUrl::fromLocalFile(page));
  // OK takes the focus rather than the page; the dialog's result is not used.
  if (QWidget* ok = dialog.Controls().Control(IDOK)) ok->setFocus();
  if (onDialogShown) onDialogShown(&dialog);
  dialog.exec();
}

// Edits a copy, so `options` is written back only when the dialog closes with IDOK, and Cancel
// leaves it untouched.
bool CQtDialogs::RunCopyDialog(CCopyOptions& options) {
  CTemplateDialog dialog(*FindDialog(IDD_COPY), Parent());
  CTemplateWidget& c = dialog.Controls();
  CCopyOptions chosen = options;
  struct SizeButton {
    int id;
    int size;
  };
  // The four size buttons and the picture size in pixels that each stands for.
  static constexpr SizeButton kSizes[] = {
      {IDC_SIZE_SMALL, 320}, {IDC_SIZE_MEDIUM, 640}, {IDC_SIZE_LARGE, 1024}, {IDC_SIZE_HUGE, 2048}};
  bool sizeShown = false;
  for (const SizeButton& s : kSizes) {
    c.SetCheck(s.id, s.size == chosen.imageSize);
    sizeShown = sizeShown || s.size == chosen.imageSize;
  }
  // A stored size that matches no button (say 800) falls back to 640 with the medium button
  // checked. One button is then always checked, and the value written back matches it.
  if (!sizeShown) {
    chosen.imageSize = 640;
    c.SetCheck(IDC_SIZE_MEDIUM, true);
  }
  c.SetCheck(IDC_COPY_SPHERES_3D, chosen.spheres3d);
  c.SetCheck(IDC_COPY_REVERSE_CONTRAST, chosen.reverseContrast);
  // The check boxes are tracked by toggling the copy's flags on each click, not by reading them at
  // the end. A click on a size button sets that button's size.
  dialog.onCommand = [&](int id) {
    for (const SizeButton& s : kSizes) {
      if (id == s.id) chosen.imageSize = s.size;
    }
    if (id == IDC_COPY_SPHERES_3D) chosen.spheres3d = !chosen.spheres3d;
    if (id == IDC_COPY_REVERSE_CONTRAST) chosen.reverseContrast = !chosen.reverseContrast;
  };
  if (QWidget* copy = c.Control(IDOK)) copy->setFocus();
  if (onDialogShown) onDialogShown(&dialog);
  if (dialog.exec() != IDOK) return false;
  options = chosen;
  return true;
}

QString CQtDialogs::SaveFolder() {
  // The user's documents folder, where a class keeps its work; a desktop without one (a fresh
  // account, a kiosk) has at least a home folder. Always absolute: the dialog would read a
  // relative one against the folder the program happened to start in.
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  const QFileInfo folder(documents);
  // writableLocation gives an empty string when there is no documents folder, and isDir rejects a
  // folder that is listed but not there.
  if (!documents.isEmpty() && folder.isAbsolute() && folder.isDir()) {
    return folder.absoluteFilePath();
  }
  return QDir::homePath();
}

// Returns an absolute path, or an empty string when the dialog is cancelled or no file is
// selected.
std::string CQtDialogs::AskSavePath(const std::string& suggestedName, const std::string& filter) {
  const QString folder = SaveFolder();
  QFileDialog dialog(Parent(), QString(), folder, QString::fromStdString(filter));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // The name alone: the dialog already looks in the folder.
  dialog.selectFile(QFileInfo(QString::fromStdString(suggestedName)).fileName());
  if (onDialogShown) onDialogShown(&dialog);
  if (dialog.exec() != QDialog::Accepted) return {};
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) return {};
  // Resolving against the dialog's directory makes the name absolute either way. For example,
  // directory /home/u/Documents with "a.svg" gives /home/u/Documents/a.svg.
  return QFileInfo(dialog.directory(), files.first()).absoluteFilePath().toStdString();
}

// Every message is a warning titled with the application's name, with OK as its only button.
void CQtDialogs::ShowMessage(const std::string& text) {
  QMessageBox box(QMessageBox::Warning, QApplication::applicationName(),
                  QString::fromStdString(text), QMessageBox::Ok, Parent());
  if (onDialogShown) onDialogShown(&box);
  box.exec();
}
