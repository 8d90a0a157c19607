// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// A widget built from a dialog template: every control at its template position (dialog
// units converted with the template font's metrics), addressed by its id. A click on a
// button reports the control's id after the automatic part of the click is done: a radio
// button is checked and the rest of its group unchecked, a check box has toggled.
#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/resource_tables.h"
#include "hosts/qt/dialog_units.h"

class CPictureControl;
class CNavigatingBrowser;

class CTemplateWidget : public QWidget {
 public:
  explicit CTemplateWidget(const DialogTemplate& tmpl, QWidget* parent = nullptr);

  const DialogTemplate& Template() const { return tmpl_; }
  const CDialogUnits& Units() const { return units_; }

  // The control with that id, or null.
  QWidget* Control(int id) const;
  CPictureControl* Picture(int id) const;
  CNavigatingBrowser* Browser() const;

  void SetCheck(int id, bool checked);
  bool GetCheck(int id) const;
  void Enable(int id, bool enabled);
  bool IsControlEnabled(int id) const;
  void SetText(int id, const std::string& text);
  std::string GetText(int id) const;
  // The captions again, in the catalogue's current language (the template is kept in English
  // and every caption is looked up as it is shown).
  void Retranslate();

  // Clicks a button as the user would (tests and keyboard shortcuts use it).
  void Click(int id);

  // Lays the bar out `zoom` times larger: its font, every control and picture. The controls
  // keep their states; the pictures are blank until drawn again.
  void SetZoom(int zoom);
  int Zoom() const { return units_.Zoom(); }

  std::function<void(int id)> onCommand;

 private:
  void Build();
  void Clicked(int id);

  DialogTemplate tmpl_;
  // The caption each control of the template was last given, by template index.
  std::vector<std::string> shown_;
  CDialogUnits units_;
  std::map<int, QWidget*> controls_;
  // Every control made, with the index of its template, static ones included.
  std::vector<std::pair<std::size_t, QWidget*>> placed_;
};
