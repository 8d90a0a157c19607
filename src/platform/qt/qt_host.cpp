#include "platform/qt/qt_host.h"

#include <QTimer>

#include "app/molarium_app.h"
#include "platform/qt/graph_panel.h"
#include "platform/qt/inset_bar_widget.h"
#include "platform/qt/main_window.h"
#include "platform/qt/qt_clipboard.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_panels.h"
#include "platform/qt/qt_shell.h"
#include "platform/qt/qt_sound.h"
#include "platform/qt/qt_timers.h"
#include "platform/qt/qt_wait_cursor.h"
#include "platform/qt/view_widget.h"

CQtHost::CQtHost() {
  CMainWindowHandlers handlers;
  handlers.command = [this](int id) { app_->OnCommand(id); };
  handlers.commandState = [this](int id) { return app_->QueryCommand(id); };
  // Panel buttons are commands like any other; their ids tell the programs apart.
  handlers.panelClick = [this](int bar, int id) {
    (void)bar;
    app_->OnCommand(id);
  };
  // Both may come while the window goes, after the application has gone.
  handlers.key = [this](const std::string& key) { return app_ && app_->OnKey(key); };
  handlers.graphResized = [this] {
    if (app_) app_->OnGraphResized();
  };
  window_ = std::make_unique<CMainWindow>(std::move(handlers));
  panels_ = std::make_unique<CQtPanels>(*window_);
  timers_ = std::make_unique<CQtTimers>([this](int id) {
    app_->OnTimer(id);
    // Ticks change what the buttons show (a ramp that ends, a restarted animation).
    window_->RefreshToolBar();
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
  app_ = std::make_unique<CMolariumApp>(host);

  CViewWidget& view = window_->View();
  view.onResize = [this](int cx, int cy) { app_->OnSize(cx, cy); };
  view.onLeftButtonDown = [this](int x, int y) { app_->OnLButtonDown(x, y); };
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
  app_->OnSize(view.DeviceWidth(), view.DeviceHeight());
  app_->InitInstance();
  window_->RefreshToolBar();
  if (!show) return;
  window_->showMaximized();
  // The audio system is opened once the window is up, so it does not delay the start. What it
  // finds decides whether Sound Effects can be had (the menus ask as they open).
  QTimer::singleShot(0, window_.get(), [this] {
    sound_->Preload();
    window_->RefreshToolBar();
  });
}
