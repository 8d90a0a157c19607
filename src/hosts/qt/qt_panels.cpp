// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "hosts/qt/qt_panels.h"

#include <QDockWidget>

#include "hosts/qt/main_window.h"
#include "hosts/qt/picture_control.h"
#include "hosts/qt/template_widget.h"

// Each call looks up the bar by its template id. For a bar the window does not have, setters do
// nothing and getters return false or an empty string.
void CQtPanels::SetCheck(int bar, int control, bool checked) {
  if (CTemplateWidget* b = window_.Bar(bar)) b->SetCheck(control, checked);
}

bool CQtPanels::GetCheck(int bar, int control) const {
  const CTemplateWidget* b = window_.Bar(bar);
  return b && b->GetCheck(control);
}

void CQtPanels::Enable(int bar, int control, bool enabled) {
  if (CTemplateWidget* b = window_.Bar(bar)) b->Enable(control, enabled);
}

bool CQtPanels::IsEnabled(int bar, int control) const {
  const CTemplateWidget* b = window_.Bar(bar);
  return b && b->IsControlEnabled(control);
}

void CQtPanels::SetText(int bar, int control, const std::string& text) {
  if (CTemplateWidget* b = window_.Bar(bar)) b->SetText(control, text);
}

std::string CQtPanels::GetText(int bar, int control) const {
  const CTemplateWidget* b = window_.Bar(bar);
  return b ? b->GetText(control) : std::string();
}

// Pairs with EndPicture: the caller draws on the returned surface, then EndPicture schedules the
// repaint. Returns null when the bar or the picture is absent, so the caller must check.
CDC* CQtPanels::BeginPicture(int bar, int control) {
  CTemplateWidget* b = window_.Bar(bar);
  CPictureControl* picture = b ? b->Picture(control) : nullptr;
  return picture ? &picture->Surface() : nullptr;
}

void CQtPanels::EndPicture(int bar, int control) {
  CTemplateWidget* b = window_.Bar(bar);
  if (CPictureControl* picture = b ? b->Picture(control) : nullptr) picture->Present();
}

void CQtPanels::ShowBar(int bar, bool shown) {
  if (QDockWidget* dock = window_.Dock(bar)) dock->setVisible(shown);
}

// A bar counts as shown only if its dock exists and is not hidden.
bool CQtPanels::IsBarShown(int bar) const {
  const QDockWidget* dock = window_.Dock(bar);
  return dock && !dock->isHidden();
}
