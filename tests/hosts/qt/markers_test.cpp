// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The key's brackets and the numbered labels on the real window, at a small and a large scene:
// the brackets stay clear of the sphere they mark however large the scene draws it, a number
// beside a particle at the scene's edge is drawn whole, and on a screen of finer density (the
// dpr runs, see CMakeLists.txt) the number is as large as at 1. Each frame is compared with the
// same frame without the marker, so only the marker's own pixels are looked at.
#include <gtest/gtest.h>

#include <QDialog>
#include <QImage>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "app/chooser_codes.h"
#include "app/molarium_app.h"
#include "event_wait.h"
#include "framework/command_ids.h"
#include "gfx/raster_dc.h"
#include "hosts/qt/main_window.h"
#include "hosts/qt/navigating_browser.h"
#include "hosts/qt/qt_dialogs.h"
#include "hosts/qt/qt_host.h"
#include "hosts/qt/qt_timers.h"
#include "hosts/qt/view_widget.h"

#include "window_session.h"

namespace {

constexpr int kBrownian = 112;  // one large particle, w / 15 + 1
constexpr int kGases = 129;     // small atoms, w / 100 + 1

class MarkersTest : public ::testing::Test, protected CWindowSession {
 protected:
  void SetUp() override {
    StartWindow();
    host_->Window().showNormal();
  }

  // The program, with its hint line put away by a command, so that the scene is seen whole.
  void SelectStopped(int id) {
    Select(id);
    Menu(ID_SPEED_STOP);
    ASSERT_TRUE(Window().View().Hint().isEmpty());
  }

  // A scene of about `side` device pixels: the window sized for it at the screen's scale.
  void SceneOf(int side) {
    CMainWindow& w = host_->Window();
    const double dpr = w.devicePixelRatioF();
    const QSize want(static_cast<int>((side + 600) / dpr), static_cast<int>((side + 200) / dpr));
    w.resize(want);
    ASSERT_TRUE(WaitFor([&] { return w.size() == want; }));
    const RECT& s = host_->App().View().square;
    ASSERT_GT(s.Width(), side * 9 / 10) << "the window did not give the scene its size";
  }

  // Only `atom` in the scene, at (x, y); the others are moved out of sight.
  void Alone(int atom, double x, double y) {
    for (int i = 0; i < Current().AtomCount(); ++i) {
      CAtom& a = Current().Atom(i);
      a.x = i == atom ? x : -1.0;
      a.y = i == atom ? y : -1.0;
    }
  }

  // The scene as the window shows it, in device pixels, after one tick.
  QImage Frame() {
    host_->Timers().Fire(ID_TIMER_ANIMATION);
    const RECT& s = host_->App().View().square;
    CViewWidget& view = host_->Window().View();
    const QImage all = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    return all.copy(s.left, s.top, s.Width(), s.Height());
  }
};

TEST_F(MarkersTest, KeyBracketsClearTheSphereAtEveryScene) {
  const struct {
    int program;
    int radiusDivisor;  // the simulation's sphere: scene width / divisor + 1
    int side;
  } kCases[] = {
      {kBrownian, 15, 500}, {kBrownian, 15, 2000}, {kGases, 100, 500}, {kGases, 100, 2000}};
  for (const auto& c : kCases) {
    const std::string row = std::to_string(c.program) + " at " + std::to_string(c.side);
    SCOPED_TRACE(row);
    SelectStopped(c.program);
    SceneOf(c.side);
    const RECT& s = host_->App().View().square;
    const int radius = s.Width() / c.radiusDivisor + 1;
    Alone(0, 0.5, 0.5);
    CProgram& p = Current();
    p.pickMode = PickNone;
    const QImage plain = Frame();
    p.pickMode = PickKey;
    p.keyAtom = &p.Atom(0);
    const QImage marked = Frame();
    p.pickMode = PickNone;
    p.keyAtom = nullptr;
    ASSERT_EQ(plain.size(), marked.size());

    const int cx = static_cast<int>(0.5 * s.Width());
    const int cy = static_cast<int>(0.5 * s.Height());
    int inside = 0;
    int corners[4] = {};
    for (int y = 0; y < plain.height(); ++y) {
      for (int x = 0; x < plain.width(); ++x) {
        if (plain.pixel(x, y) == marked.pixel(x, y)) continue;
        const int dx = x - cx;
        const int dy = y - cy;
        inside += dx * dx + dy * dy < radius * radius;
        ++corners[(dx < 0 ? 0 : 1) + (dy < 0 ? 0 : 2)];
      }
    }
    EXPECT_EQ(inside, 0) << row << ": bracket pixels on a sphere of radius " << radius;
    for (int n : corners) EXPECT_GT(n, 0) << row << ": a corner has no bracket";
  }
}

TEST_F(MarkersTest, LabelNumbersStayWholeAtTheSceneEdges) {
  SelectStopped(kGases);
  for (int side : {500, 2000}) {
    SceneOf(side);
    // The number's own pixels: label mode against key mode, which draws the same brackets.
    const auto numberInk = [&](double x, double y) {
      CProgram& p = Current();
      Alone(0, x, y);
      p.pickMode = PickKey;
      p.keyAtom = &p.Atom(0);
      const QImage key = Frame();
      p.pickMode = PickLabel;
      p.keyAtom = nullptr;
      p.labelled = {&p.Atom(0)};
      const QImage label = Frame();
      p.pickMode = PickNone;
      p.labelled.clear();
      int ink = 0;
      for (int yy = 0; yy < key.height(); ++yy) {
        for (int xx = 0; xx < key.width(); ++xx) ink += key.pixel(xx, yy) != label.pixel(xx, yy);
      }
      return ink;
    };
    const int whole = numberInk(0.5, 0.5);
    ASSERT_GT(whole, 20) << side << ": no number drawn";
    const struct {
      const char* where;
      double x;
      double y;
    } kEdges[] = {{"right", 0.995, 0.5}, {"bottom", 0.5, 0.995}, {"lower right", 0.995, 0.995},
                  {"left", 0.005, 0.5},  {"top", 0.5, 0.005},    {"upper left", 0.005, 0.005}};
    for (const auto& e : kEdges) {
      EXPECT_EQ(numberInk(e.x, e.y), whole)
          << "scene " << side << ", particle at the " << e.where << ": the number is cut";
    }
  }
}

// The scene is drawn in device pixels; a label's number in it is drawn at the screen's scale,
// its ink as tall as the same number drawn at that many times its font's height.
TEST_F(MarkersTest, LabelNumbersShowAtTheScreensScale) {
  SelectStopped(kGases);
  // The window as it opens: room enough for a number beside a particle at the middle.
  ASSERT_GT(host_->App().View().square.Width(), 200);
  const double dpr = host_->Window().devicePixelRatioF();
  CProgram& p = Current();
  Alone(0, 0.5, 0.5);
  p.pickMode = PickKey;
  p.keyAtom = &p.Atom(0);
  const QImage key = Frame();
  p.pickMode = PickLabel;
  p.keyAtom = nullptr;
  p.labelled = {&p.Atom(0)};
  const QImage label = Frame();
  p.pickMode = PickNone;
  p.labelled.clear();
  ASSERT_EQ(key.size(), label.size());
  int top = key.height();
  int bottom = -1;
  for (int y = 0; y < key.height(); ++y) {
    for (int x = 0; x < key.width(); ++x) {
      if (key.pixel(x, y) == label.pixel(x, y)) continue;
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  ASSERT_GE(bottom, top) << "no number drawn";

  // The same number in the label's font at the screen's scale, white on black.
  CBitmap reference(200, 200, 0x000000);
  CRasterDC dc(reference);
  const CFont font(static_cast<int>(std::lround(30 * dpr)), FW_BOLD, "Arial");
  dc.SelectObject(&font);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(0xFFFFFF);
  dc.TextOut(10, 10, "1");
  int inkTop = reference.Height();
  int inkBottom = -1;
  for (int y = 0; y < reference.Height(); ++y) {
    for (int x = 0; x < reference.Width(); ++x) {
      if (reference.At(x, y) == 0) continue;
      inkTop = std::min(inkTop, y);
      inkBottom = std::max(inkBottom, y);
    }
  }
  ASSERT_GE(inkBottom, inkTop);
  EXPECT_NEAR(bottom - top, inkBottom - inkTop, 1)
      << "at a scale of " << dpr << " the label's number is " << bottom - top + 1
      << " device pixels tall, drawn at that scale " << inkBottom - inkTop + 1;
}

}  // namespace
