// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Large Controls on the real window: the tool bar, the thermometer, the panels and the graph
// text at a whole multiple of their size, chosen from the screen's; on by default where the
// scene would pass 1,800 pixels on an unscaled screen; and a large scene's hairlines drawn
// 2 pixels wide. The "4k." copies of these tests run on a 3840 x 2160 offscreen screen (see
// CMakeLists.txt); the plain ones on the offscreen platform's small default screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDockWidget>
#include <QFontInfo>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/molarium_app.h"
#include "app/resource_tables.h"
#include "app/thermometer_picture.h"
#include "framework/command_ids.h"
#include "gfx/scaled_dc.h"
#include "hosts/qt/graph_panel.h"
#include "hosts/qt/main_window.h"
#include "hosts/qt/picture_control.h"
#include "hosts/qt/qt_dialogs.h"
#include "hosts/qt/qt_host.h"
#include "hosts/qt/start_options.h"
#include "hosts/qt/template_widget.h"
#include "simulations/atoms_and_nuclei/electron_structure.h"
#include "ui_shots.h"

#include "event_wait.h"
#include "window_session.h"

namespace {

constexpr int kRadioactiveDecay = 103;
constexpr int kElectronStructure = 128;
constexpr COLORREF kOrbitGrey = 0x808080;

class LargeControlsTest : public ::testing::Test, protected CWindowSession {
 protected:
  void SetUp() override {
    StartWindow();
    QApplication::processEvents();
    // The "4k." run names its screen in the platform's options; without it every check here
    // would quietly take the small screen's way.
    if (qEnvironmentVariable("QT_QPA_PLATFORM").contains(QLatin1String("screen_4k"))) {
      ASSERT_TRUE(Unscaled4k()) << "the 3840 x 2160 offscreen screen was not set up";
    }
  }
  void Menu(int id) {
    CWindowSession::Menu(id);
    QApplication::processEvents();
  }
  // View > Large Controls, as the user chooses it.
  void Toggle() {
    Window().RefreshMenus();
    ASSERT_TRUE(Window().LargeControlsAction()->isEnabled());
    Window().LargeControlsAction()->trigger();
    QApplication::processEvents();
  }
  bool Unscaled4k() const {
    const QScreen* s = QApplication::primaryScreen();
    return s->geometry().size() == QSize(3840, 2160) && s->devicePixelRatio() == 1.0;
  }

  // What the window shows at the present zoom against what it must show at `zoom`.
  void ExpectZoom(int zoom, const std::string& when) {
    SCOPED_TRACE(when);
    const int icon = kToolButtonSize * zoom;
    EXPECT_EQ(Window().ToolBar().iconSize(), QSize(icon, icon));
    for (QAction* a : Window().ToolBar().actions()) {
      if (QWidget* w = Window().ToolBar().widgetForAction(a); w && !a->isSeparator()) {
        EXPECT_GE(w->height(), icon) << a->text().toStdString();
      }
    }

    // The thermometer: its picture zoom times larger, drawn anew at that size.
    CPictureControl* thermometer = Window().Bar(IDD_THERMOMETER)->Picture(IDC_THERMOMETER);
    ASSERT_NE(thermometer, nullptr);
    EXPECT_EQ(thermometer->contentsRect().size(),
              QSize(kThermometerWidth * zoom, kThermometerHeight * zoom));
    EXPECT_GE(Window().Dock(IDD_THERMOMETER)->width(), kThermometerWidth * zoom);
    const double scale = thermometer->devicePixelRatioF() * zoom;
    CBitmap want = ThermometerPicture(scale);
    CScaledDC picture(want, scale);
    const int gap = (120 - App().Document().current->temperature) * kThermometerScaleRows / 120;
    picture.FillSolidRect(kThermometerColumnX, kThermometerScaleTop, kThermometerColumnWidth, gap,
                          0xC0C0C0);
    picture.FillSolidRect(kThermometerColumnX, kThermometerScaleTop, 1, gap, 0x808080);
    const QImage shown = thermometer->grab(thermometer->contentsRect())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(want.Width(), want.Height()));
    int differ = 0;
    for (int y = 0; y < want.Height(); ++y) {
      for (int x = 0; x < want.Width(); ++x) {
        differ += (shown.pixel(x, y) & 0xFFFFFF) != (want.Row(y)[x] & 0xFFFFFF);
      }
    }
    EXPECT_EQ(differ, 0) << "the thermometer is not drawn at " << zoom << " times its size";

    // The decay panel: its font, its buttons and its counter picture.
    CTemplateWidget* panel = Window().Bar(IDD_DECAY);
    ASSERT_NE(panel, nullptr);
    const QFont desktop = CDialogUnits::TemplateFont(panel->Template());
    EXPECT_EQ(QFontInfo(panel->font()).pixelSize(),
              QFontInfo(CDialogUnits::TemplateFont(panel->Template(), zoom)).pixelSize());
    EXPECT_GE(QFontInfo(panel->font()).pixelSize(), QFontInfo(desktop).pixelSize() * zoom - zoom);
    CPictureControl* counts = panel->Picture(IDC_DECAY_COUNT);
    ASSERT_NE(counts, nullptr);
    EXPECT_EQ(counts->contentsRect().size(), QSize(190 * zoom, 64 * zoom));
    EXPECT_GE(Window().Dock(IDD_DECAY)->width(), panel->width());
    const int pixels = QFontInfo(CDialogUnits::TemplateFont(panel->Template(), zoom)).pixelSize();
    for (QWidget* w : panel->findChildren<QWidget*>()) {
      EXPECT_EQ(QFontInfo(w->font()).pixelSize(), pixels) << w->metaObject()->className();
    }
    for (QCheckBox* b : panel->findChildren<QCheckBox*>()) {
      EXPECT_GE(b->height(), QFontMetrics(b->font()).ascent()) << b->text().toStdString();
    }
    for (QPushButton* b : panel->findChildren<QPushButton*>()) {
      EXPECT_GE(b->width(), QFontMetrics(b->font()).horizontalAdvance(b->text()))
          << b->text().toStdString() << " is cut";
    }

    // The graph's lines and text.
    EXPECT_EQ(Window().GraphPanel().PixelScale(),
              std::max(1, static_cast<int>(std::lround(thermometer->devicePixelRatioF()))) * zoom);
  }
};

TEST_F(LargeControlsTest, TheMenuAndTheScreenSetTheControlsSize) {
  App().Document().SelectProgram(kRadioactiveDecay);
  QApplication::processEvents();
  // The bars as the next tick would draw them, without waiting for one.
  App().View().DrawThermometer();
  App().Document().RefreshCounters();
  const QScreen* screen = Window().screen();
  const int factor = CMainWindow::LargeControlsFactor(screen->availableGeometry().size());
  QAction* menu = Window().LargeControlsAction();
  ASSERT_NE(menu, nullptr);
  Window().RefreshMenus();
  if (factor == 1) {
    // No room on this screen: the command is not offered and changes nothing.
    EXPECT_FALSE(menu->isEnabled());
    EXPECT_FALSE(Window().IsLargeControls());
    Window().SetLargeControls(true);
    ExpectZoom(1, "asked for on a small screen");
    return;
  }

  // An unscaled 4K screen, whose scene would pass 1,800 pixels, starts with them large.
  const bool byDefault = Unscaled4k();
  EXPECT_TRUE(menu->isEnabled());
  EXPECT_EQ(Window().IsLargeControls(), byDefault);
  EXPECT_EQ(menu->isChecked(), byDefault);
  ExpectZoom(byDefault ? factor : 1, "at start");
  if (byDefault) {
    SaveShot(QStringLiteral("large-controls-%1x%2")
                 .arg(screen->size().width())
                 .arg(screen->size().height()),
             Window().grab().toImage());
  }

  const QSize windowSize = Window().size();
  Toggle();
  ExpectZoom(byDefault ? 1 : factor, "after the first View > Large Controls");
  // A temperature step draws the thermometer at the size it has now.
  Menu(ID_TEMP_STEP_UP);
  ExpectZoom(byDefault ? 1 : factor, "after a step up");
  Toggle();
  ExpectZoom(byDefault ? factor : 1, "after the second");
  Toggle();
  EXPECT_EQ(Window().size(), windowSize) << "the window changed its own size";
}

// A window shown at its desktop size on a 4K screen, as it is where no window manager
// maximizes it, then grown to fill the screen, as one does a moment after it is shown.
class LargeControlsStartTest : public ::testing::Test, protected CWindowSession {
 protected:
  void SetUp() override { StartWindow(false); }
};

TEST_F(LargeControlsStartTest, TheWindowsOwnSceneDecidesNotTheScreen) {
  const QScreen* s = QApplication::primaryScreen();
  if (s->geometry().size() != QSize(3840, 2160) || s->devicePixelRatio() != 1.0) {
    GTEST_SKIP() << "only the 3840 x 2160 screen offers Large Controls";
  }
  CMainWindow& w = Window();
  w.showNormal();
  w.resize(1024, 720);
  ASSERT_TRUE(WaitFor([&] { return w.size() == QSize(1024, 720); }));
  // Large bars would squeeze a 1024 x 720 window's scene to a strip.
  EXPECT_FALSE(w.LargeControlsByDefault());
  EXPECT_FALSE(w.IsLargeControls()) << "a small window on a large screen took large controls";
  const QSize whole = s->availableGeometry().size();
  w.resize(whole);
  ASSERT_TRUE(WaitFor([&] { return w.size() == whole; }));
  EXPECT_TRUE(w.IsLargeControls()) << "grown to the whole 4K screen, it kept desktop controls";
  EXPECT_EQ(w.size(), whole) << "the window changed its own size";
}

TEST(LargeControlsRule, ChosenFromTheScreensSizeAndScale) {
  struct CCase {
    QSize screen;
    double dpr;
    int factor;
    bool byDefault;
  };
  const QSize chrome(560, 60);  // tool bar, thermometer and panel beside; menu bar above
  const CCase cases[] = {
      {{1600, 1000}, 1.0, 1, false},  // a classroom's desktop: no room for them larger
      {{2560, 1440}, 1.0, 2, false},  // twice when asked; the scene stays below 1,800 pixels
      {{3840, 2160}, 1.0, 3, true},   // a 4K projector without scaling
      {{1920, 1080}, 2.0, 1, false},  // 4K at scale factor 2: the screen scales already
      {{7680, 4320}, 1.0, 6, true},   // 8K
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen.width()) + "x" + std::to_string(c.screen.height()));
    EXPECT_EQ(CMainWindow::LargeControlsFactor(c.screen), c.factor);
    EXPECT_EQ(CMainWindow::LargeControlsByDefault(c.screen, c.dpr, chrome), c.byDefault);
  }
}

TEST(LargeControlsOption, IsReadFromTheCommandLine) {
  EXPECT_TRUE(ParseStartOptions({"molarium", "--large-controls"}).largeControls);
  EXPECT_FALSE(ParseStartOptions({"molarium"}).largeControls);
  EXPECT_TRUE(ParseStartOptions({"molarium", "--help"}).text.contains("--large-controls"));
}

// The length of every run of orbit-grey pixels across the scene's middle row and down its
// middle column, where they cross the shells, with the black ground on both sides (a run an
// electron cuts short is left out).
std::vector<int> OrbitRuns(const CBitmap& scene, const RECT& square) {
  std::vector<int> runs;
  for (const bool across : {true, false}) {
    const int n = across ? square.Width() : square.Height();
    const auto at = [&](int i) {
      const int x = across ? i : square.Width() / 2;
      const int y = across ? square.Height() / 2 : i;
      return CBitmap::ToColour(scene.Row(y)[x]);
    };
    for (int i = 1; i < n; ++i) {
      if (at(i) != kOrbitGrey || at(i - 1) != 0x000000) continue;
      int end = i;
      while (end < n && at(end) == kOrbitGrey) ++end;
      if (end < n && at(end) == 0x000000) runs.push_back(end - i);
      i = end;
    }
  }
  return runs;
}

// Electron Structure draws its shells as hairline circles: on a scene above 1,500 pixels
// they are 2 pixels wide, below it 1.
TEST_F(LargeControlsTest, HairlinesAreTwoPixelsWideOnALargeScene) {
  App().Document().SelectProgram(kElectronStructure);
  QApplication::processEvents();
  auto* atom = dynamic_cast<CProg_Atom*>(App().Document().current);
  ASSERT_NE(atom, nullptr);
  atom->showOrbitals = true;
  App().View().Tick();
  const RECT square = App().View().square;
  const std::vector<int> runs = OrbitRuns(App().View().offscreen, square);
  ASSERT_FALSE(runs.empty()) << "no shell crosses the middle row or column";
  const int thinnest = *std::min_element(runs.begin(), runs.end());
  if (square.Width() > 1500) {
    EXPECT_GE(thinnest, 2) << "a hairline on a " << square.Width() << "-pixel scene";
  } else {
    EXPECT_EQ(thinnest, 1) << "on a " << square.Width() << "-pixel scene";
  }
}

}  // namespace
