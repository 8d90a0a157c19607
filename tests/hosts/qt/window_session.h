// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The real window on the offscreen platform, as the window tests drive it: the chooser is
// answered with a simulation's link, any other dialog is closed, and menu items are triggered
// as a click would.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QImage>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/chooser_codes.h"
#include "app/molarium_app.h"
#include "framework/command_ids.h"
#include "gfx/gdi.h"
#include "gfx/scaled_dc.h"
#include "hosts/headless/headless_panels.h"
#include "hosts/qt/main_window.h"
#include "hosts/qt/navigating_browser.h"
#include "hosts/qt/qt_dialogs.h"
#include "hosts/qt/qt_host.h"
#include "hosts/qt/qt_timers.h"

class CWindowSession {
 protected:
  // `show` false: the window is built but not shown, for a test to show it its own way.
  void StartWindow(bool show = true) {
    host_ = std::make_unique<CQtHost>();
    host_->Dialogs().onDialogShown = [this](QWidget* d) {
      QTimer::singleShot(0, d, [this, d] { onDialog_(static_cast<QDialog*>(d)); });
    };
    host_->Start(show);
  }

  CQtHost& Host() { return *host_; }
  CMolariumApp& App() { return host_->App(); }
  CMainWindow& Window() { return host_->Window(); }
  CProgram& Current() { return *host_->App().Document().current; }

  // The chooser, answered with the program's link.
  void Select(int id) {
    const std::string code = std::string("#") + ChooserCodeFor(id);
    onDialog_ = [code](QDialog* d) {
      d->findChild<CNavigatingBrowser*>()->Navigate(QUrl(QString::fromStdString(code)));
    };
    Menu(ID_SELECT_NEW);
    onDialog_ = [](QDialog* d) { d->reject(); };
    ASSERT_EQ(Current().GetId(), id);
  }
  void Menu(int id) {
    QAction* a = Window().MenuAction(id);
    ASSERT_NE(a, nullptr) << id;
    a->trigger();
  }
  // `n` animation ticks, delivered as their timer would deliver them.
  void Ticks(std::uint64_t n) {
    for (std::uint64_t i = 0; i < n; ++i) host_->Timers().Fire(ID_TIMER_ANIMATION);
  }

  std::unique_ptr<CQtHost> host_;
  std::function<void(QDialog*)> onDialog_ = [](QDialog* d) { d->reject(); };
};

// The device pixels of `shown` that differ from `want` (every one of them where the sizes
// differ).
inline int DeviceDifference(const QImage& shown, const CBitmap& want) {
  if (shown.width() != want.Width() || shown.height() != want.Height()) {
    return std::max(1, want.Width() * want.Height());
  }
  int differ = 0;
  for (int y = 0; y < want.Height(); ++y) {
    for (int x = 0; x < want.Width(); ++x) {
      differ += (shown.pixel(x, y) & 0xFFFFFF) != (want.Row(y)[x] & 0xFFFFFF);
    }
  }
  return differ;
}

// Headless panels whose pictures are drawn at `scale` device pixels to each picture pixel: what
// the window's pictures must match.
class CScaledPicturePanels : public CHeadlessPanels {
 public:
  CScaledPicturePanels(int width, int height, double scale)
      : bitmap_(CScaledDC::DeviceLength(width, scale), CScaledDC::DeviceLength(height, scale)),
        dc_(bitmap_, scale) {}
  CDC* BeginPicture(int, int) override { return &dc_; }
  void EndPicture(int, int) override {}
  const CBitmap& Bitmap() const { return bitmap_; }

 private:
  CBitmap bitmap_;
  CScaledDC dc_;
};

// The counters `program` paints, drawn directly on headless panels of `width` x `height` at
// `scale`: what its counter picture in the window must show.
inline CBitmap CountersDrawnHeadless(CProgram& program, int width, int height, double scale) {
  CScaledPicturePanels panels(width, height, scale);
  CProgramHost* original = &program.Host();
  CProgramHost headless = *original;
  headless.panels = &panels;
  headless.requestRepaint = nullptr;
  program.SetHost(&headless);
  program.RefreshCounters();
  program.SetHost(original);
  return panels.Bitmap();
}
