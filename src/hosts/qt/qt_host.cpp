// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "hosts/qt/qt_host.h"

#include <QDockWidget>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "app/molarium_app.h"
#include "app/resource_tables.h"
#include "framework/command_ids.h"
#include "hosts/qt/graph_panel.h"
#include "hosts/qt/inset_bar_widget.h"
#include "hosts/qt/main_window.h"
#include "hosts/qt/picture_control.h"
#include "hosts/qt/qt_clipboard.h"
#include "hosts/qt/qt_dialogs.h"
#include "hosts/qt/qt_panels.h"
#include "hosts/qt/qt_shell.h"
#include "hosts/qt/qt_sound.h"
#include "hosts/qt/qt_timers.h"
#include "hosts/qt/qt_wait_cursor.h"
#include "hosts/qt/template_widget.h"
#include "hosts/qt/view_widget.h"

CQtHost::CQtHost(std::function<std::uint32_t()> seed) {
  CMainWindowHandlers handlers;
  handlers.command = [this](int id) {
    app_->OnCommand(id);
    UpdateHint();
  };
  handlers.commandState = [this](int id) { return app_->QueryCommand(id); };
  // Panel buttons are commands like any other; their ids tell the programs apart.
  handlers.panelClick = [this](int bar, int id) {
    (void)bar;
    app_->OnCommand(id);
    UpdateHint();
  };
  // Both may come while the window goes, after the application has gone.
  handlers.key = [this](const std::string& key) {
    if (!app_ || !app_->OnKey(key)) return false;
    UpdateHint();
    return true;
  };
  handlers.graphResized = [this] {
    if (app_) app_->OnGraphResized();
  };
  handlers.languageChanged = [this](const std::string& code) {
    if (!app_) return;
    app_->OnLanguageChanged();
    UpdateHint();
    if (onLanguageChosen) onLanguageChosen(code);
  };
  handlers.picturesResized = [this] {
    if (!app_) return;
    app_->View().DrawThermometer();
    app_->Document().RefreshCounters();
  };
  window_ = std::make_unique<CMainWindow>(std::move(handlers));
  panels_ = std::make_unique<CQtPanels>(*window_);
  timers_ = std::make_unique<CQtTimers>([this](int id) {
    app_->OnTimer(id);
    // Ticks change what the buttons show (a ramp that ends, a restarted animation).
    window_->RefreshToolBar();
    UpdateHint();
  });
  sound_ = std::make_unique<CQtSound>();
  clipboard_ = std::make_unique<CQtClipboard>();
  dialogs_ = std::make_unique<CQtDialogs>(window_.get());
  waitCursor_ = std::make_unique<CQtWaitCursor>();
  shell_ = std::make_unique<CQtShell>();

  CAppHost host;
  host.frame = window_.get();
  host.panels = panels_.get();
  host.insetBar = &window_->InsetBar();
  host.timers = timers_.get();
  host.sound = sound_.get();
  host.clipboard = clipboard_.get();
  host.dialogs = dialogs_.get();
  host.waitCursor = waitCursor_.get();
  host.shell = shell_.get();
  host.graph = &window_->GraphPanel();
  app_ = std::make_unique<CMolariumApp>(host, std::move(seed));

  CViewWidget& view = window_->View();
  // The scene is drawn in device pixels; its text at the screen's scale, as big as elsewhere.
  view.onResize = [this](int cx, int cy) {
    app_->SetSceneScale(window_->View().devicePixelRatioF());
    app_->OnSize(cx, cy);
  };
  // A click may pick a particle: the close-ups then say so at once, even when stopped.
  view.onLeftButtonDown = [this](int x, int y) {
    app_->OnLButtonDown(x, y);
    UpdateSpoken();
  };
  view.onExposed = [this] { app_->OnPaint(); };
}

CQtHost::~CQtHost() {
  // Nothing may reach the application while it goes.
  CViewWidget& view = window_->View();
  view.onResize = nullptr;
  view.onLeftButtonDown = nullptr;
  view.onExposed = nullptr;
  app_.reset();
}

void CQtHost::Start(bool show) {
  CViewWidget& view = window_->View();
  app_->SetSceneScale(view.devicePixelRatioF());
  app_->OnSize(view.DeviceWidth(), view.DeviceHeight());
  app_->InitInstance();
  window_->RefreshToolBar();
  UpdateHint();
  if (!show) return;
  window_->showMaximized();
  // On a screen of another density the pictures are drawn again at its pixels.
  if (QWindow* w = window_->windowHandle()) {
    QObject::connect(w, &QWindow::screenChanged, window_.get(), [this] {
      if (!app_) return;
      app_->View().DrawThermometer();
      app_->Document().RefreshCounters();
    });
  }
  // A scene that would pass 1,800 pixels on an unscaled screen starts with Large Controls.
  if (window_->LargeControlsByDefault()) window_->SetLargeControls(true);
  // The audio system is opened once the window is up, so it does not delay the start. What it
  // finds decides whether Sound Effects can be had (the menus ask as they open).
  QTimer::singleShot(0, window_.get(), [this] {
    sound_->Preload();
    window_->RefreshToolBar();
  });
}

void CQtHost::UpdateHint() {
  window_->View().SetHint(QString::fromStdString(app_->Hint()));
  UpdateSpoken();
}

void CQtHost::UpdateSpoken() {
  // Set only when changed: each change is an event a screen reader may announce.
  const auto describe = [](QWidget* w, const std::string& text) {
    const QString q = QString::fromStdString(text);
    if (w && w->accessibleDescription() != q) w->setAccessibleDescription(q);
  };
  describe(&window_->View(), app_->SpokenScene());
  describe(&window_->InsetBar(), app_->SpokenCloseUps());
  if (CTemplateWidget* bar = window_->Bar(IDD_THERMOMETER)) {
    describe(bar->Picture(IDC_THERMOMETER), app_->SpokenTemperature());
  }
  // The counts' words change at most once in the scene's ticks, or with the simulation.
  const CProgram* current = app_->Document().current;
  if (app_->SpokenCounts() == countsSpoken_ && current == countsSpokenFor_) return;
  countsSpoken_ = app_->SpokenCounts();
  countsSpokenFor_ = current;
  for (const DialogTemplate& tmpl : DialogBars()) {
    CTemplateWidget* bar = window_->Bar(tmpl.barId);
    // Only the shown panel speaks of the current program's counts.
    const QDockWidget* dock = window_->Dock(tmpl.barId);
    if (!bar || tmpl.id == IDD_THERMOMETER || !dock || dock->isHidden()) continue;
    for (const ControlTemplate& c : tmpl.controls) {
      if (CPictureControl* picture = bar->Picture(c.id)) describe(picture, app_->SpokenCounts());
    }
  }
}

void CQtHost::ClickPanel(int control) {
  for (const DialogTemplate& bar : DialogBars()) {
    if (bar.dock != DockSide::Right || !panels_->IsBarShown(bar.barId)) continue;
    CTemplateWidget* widget = window_->Bar(bar.barId);
    if (widget && widget->Control(control)) {
      widget->Click(control);
      return;
    }
  }
}
