// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "app/main_frame.h"

#include "app/program_table.h"
#include "app/resource_tables.h"
#include "base/catalogue.h"
#include "framework/command_ids.h"

namespace {

// Drives the main window's bars through the IFrame and IPanels services: the tool bar, the
// thermometer bar, the inset bar and the right-docked control panels listed by DialogBars. Every
// change to what is shown ends in RecalcLayout, which lays out the frame and then runs the layout
// callback so the caller can repaint what moved. ShowControlsFor picks a program's panel from its
// program row, and the View commands toggle bars with matching update rules. The caption is kept
// twice: untranslated for the session state, and translated for the window.
bool IsControlPanel(const DialogTemplate& bar) {
  return bar.dock == DockSide::Right;
}

}  // namespace

void CMainFrame::OnCreate() {
  frame_.ShowToolBar(true);
  for (const DialogTemplate& bar : DialogBars()) panels_.ShowBar(bar.barId, true);
  RecalcLayout();
}

void CMainFrame::ShowControlsFor(int programId) {
  const bool tools = programId != kPlaceholderId;
  frame_.ShowToolBar(tools);
  panels_.ShowBar(IDD_THERMOMETER, tools);
  const CProgramRow* row = FindProgramRow(programId);
  // A program with no row gives panel 0, the value ShownPanel returns when no control panel is
  // shown.
  const int panel = row ? row->panel : 0;
  for (const DialogTemplate& bar : DialogBars()) {
    if (IsControlPanel(bar)) panels_.ShowBar(bar.barId, bar.barId == panel);
  }
  RecalcLayout();
}

void CMainFrame::ShowInsetBar(bool show) {
  panels_.ShowBar(IDD_INSET_BAR, show);
  RecalcLayout();
}

void CMainFrame::RecalcLayout() {
  frame_.RecalcLayout();
  // The callback runs only after the frame has moved its bars, and is skipped while none has been
  // set.
  if (onLayout_) onLayout_();
}

void CMainFrame::OnUpdateFrameTitle(const std::string& title) {
  title_ = title;
  // For example, title "Gas" gives "Gas - Molarium", and an empty title gives just the application
  // name.
  caption_ = title.empty() ? std::string(kAppTitle) : title + " - " + kAppTitle;
  frame_.SetCaption(ShownCaption());
}

std::string CMainFrame::ShownCaption() const {
  // TRANSLATORS: the window's caption: {1} is the simulation's title.
  return title_.empty() ? std::string(Tr(kAppTitle)) : Fmt(Tr("{1} - Molarium"), {Tr(title_)});
}

void CMainFrame::OnLanguageChanged() {
  frame_.SetCaption(ShownCaption());
}

int CMainFrame::ShownPanel() const {
  for (const DialogTemplate& bar : DialogBars()) {
    // Returns the first shown right-docked bar in DialogBars order.
    if (IsControlPanel(bar) && panels_.IsBarShown(bar.barId)) return bar.barId;
  }
  return 0;
}

void CMainFrame::OnIdle() {
  for (const DialogTemplate& bar : DialogBars()) {
    if (!IsControlPanel(bar) || !panels_.IsBarShown(bar.barId)) continue;
    for (const ControlTemplate& c : bar.controls) {
      // Only disabled push buttons are touched; other kinds of control keep their state.
      if (c.kind == ControlKind::PushButton && !panels_.IsEnabled(bar.barId, c.id)) {
        panels_.Enable(bar.barId, c.id, true);
      }
    }
  }
}

bool CMainFrame::OnCommand(int id) {
  switch (id) {
    case ID_VIEW_THERMOMETER:
      panels_.ShowBar(IDD_THERMOMETER, !panels_.IsBarShown(IDD_THERMOMETER));
      RecalcLayout();
      return true;
    case ID_VIEW_CONTROLS:
      frame_.ShowToolBar(!frame_.IsToolBarShown());
      RecalcLayout();
      return true;
    case ID_VIEW_FULL_SCREEN:
      frame_.SetFullScreen(!frame_.IsFullScreen());
      RecalcLayout();
      return true;
    default:
      return false;
  }
}

bool CMainFrame::OnUpdateCommand(int id, CCommandState& state) const {
  switch (id) {
    case ID_VIEW_THERMOMETER:
      state.checked = panels_.IsBarShown(IDD_THERMOMETER);
      return true;
    case ID_VIEW_CONTROLS:
      state.checked = frame_.IsToolBarShown();
      return true;
    case ID_VIEW_FULL_SCREEN:
      state.checked = frame_.IsFullScreen();
      return true;
    default:
      return false;
  }
}
