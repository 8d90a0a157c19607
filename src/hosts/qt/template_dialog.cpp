// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "hosts/qt/template_dialog.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/catalogue.h"
#include "framework/command_ids.h"
#include "hosts/qt/template_widget.h"

CTemplateDialog::CTemplateDialog(const DialogTemplate& tmpl, QWidget* parent)
    : QDialog(parent), controls_(new CTemplateWidget(tmpl, this)) {
  setWindowTitle(QString::fromUtf8(Tr(tmpl.caption.c_str())));
  // CustomizeWindowHint drops the default title-bar buttons, so only the ones listed here appear.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(controls_);
  // The dialog takes the widget's fixed size and follows it when that size changes, for example
  // after SetZoom.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // OK and Cancel end the dialog with their ids as exec()'s result and never reach onCommand. The
  // widget has already done its radio handling before this runs.
  controls_->onCommand = [this](int id) {
    if (id == IDOK || id == IDCANCEL) {
      done(id);
      return;
    }
    if (onCommand) onCommand(id);
  };
}

// Escape and the close box give IDCANCEL instead of QDialog's own Rejected value.
void CTemplateDialog::reject() {
  done(IDCANCEL);
}

void CTemplateDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // A focused button takes Enter itself; otherwise the default button does.
    if (auto* focused = qobject_cast<QPushButton*>(focusWidget())) {
      focused->click();
      return;
    }
    for (QPushButton* b : findChildren<QPushButton*>()) {
      if (b->isDefault() && b->isVisible() && b->isEnabled()) {
        b->click();
        return;
      }
    }
    // This ends the dialog without any button being clicked, so onCommand is not called.
    done(IDOK);
    return;
  }
  // Every other key, Escape included, gets QDialog's usual handling.
  QDialog::keyPressEvent(event);
}
