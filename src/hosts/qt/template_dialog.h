// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// A modal dialog built from a dialog template: its caption, its size in dialog units and its
// controls. "OK" (id 1) and "Cancel" (id 2) end it with their ids; Escape and the close box
// end it with 2, Enter with the default button's id, or 1 when it has none.
#pragma once

#include <QDialog>
#include <functional>

#include "app/resource_tables.h"

class CTemplateWidget;

class CTemplateDialog : public QDialog {
 public:
  explicit CTemplateDialog(const DialogTemplate& tmpl, QWidget* parent = nullptr);

  CTemplateWidget& Controls() { return *controls_; }

  // Clicks on any other control, after their automatic check.
  std::function<void(int id)> onCommand;

  void reject() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  CTemplateWidget* controls_;
};
