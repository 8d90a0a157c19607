// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The desktop window against the program behind it. For every program a table of command
// sequences runs on the real Qt host (selection, Restart, Select Previous, a temperature ramp,
// the panel's buttons); straight after each command, without waiting for a timer, the
// thermometer bar must show the program's temperature and every counter picture must be,
// device pixel for device pixel, the picture the same program draws on the headless host at
// the screen's density. The panels
// themselves must show every text and picture whole.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStyle>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/chooser_codes.h"
#include "app/molarium_app.h"
#include "app/program_table.h"
#include "app/resource_tables.h"
#include "app/thermometer_picture.h"
#include "event_wait.h"
#include "framework/command_ids.h"
#include "gfx/scaled_dc.h"
#include "hosts/headless/headless_panels.h"
#include "hosts/qt/graph_panel.h"
#include "hosts/qt/main_window.h"
#include "hosts/qt/navigating_browser.h"
#include "hosts/qt/picture_control.h"
#include "hosts/qt/qt_dialogs.h"
#include "hosts/qt/qt_host.h"
#include "hosts/qt/qt_wait_cursor.h"
#include "hosts/qt/template_widget.h"
#include "hosts/qt/view_widget.h"
#include "ui_shots.h"

#include "window_session.h"

namespace {

// The counter pictures and the pixel sizes of their bitmaps.
struct CCounterPicture {
  int program;
  int bar;
  int control;
  int width;
  int height;
};
constexpr CCounterPicture kCounterPictures[] = {
    {104, IDD_REACTION, IDC_REACTION_COUNTS, 190, 64},
    {103, IDD_DECAY, IDC_DECAY_COUNT, 190, 64},
    {107, IDD_DIATOMIC, IDC_DIATOMIC_COUNTS, 208, 64},
};

constexpr COLORREF kEmptyTube = 0xC0C0C0;

std::vector<int> Simulations() {
  std::vector<int> ids;
  for (int id : ProgramsOrder()) {
    if (id != kPlaceholderId && FindProgramRow(id)) ids.push_back(id);
  }
  return ids;
}

QRgb Rgb(COLORREF c) {
  return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)) & 0xFFFFFF;
}

// What a control shows, in its own logical pixels (each sampled at the device pixel that
// holds the logical pixel's centre, which at a fractional scale is the one wholly its own).
struct CShown {
  QImage image;
  double dpr = 1;
  QRgb At(int x, int y) const {
    return image.pixel(static_cast<int>((x + 0.5) * dpr), static_cast<int>((y + 0.5) * dpr)) &
           0xFFFFFF;
  }
};

CShown Grab(QWidget& w, const QRect& area) {
  CShown s;
  s.dpr = w.devicePixelRatioF();
  s.image = w.grab(area).toImage().convertToFormat(QImage::Format_RGB32);
  return s;
}

class WindowShowsProgramTest : public ::testing::TestWithParam<int>, protected CWindowSession {
 protected:
  void SetUp() override { StartWindow(); }

  // A timer message as the Qt timer delivers it.
  void Timer(int id) { App().OnTimer(id); }

  // The thermometer shows the current program's temperature.
  void ExpectThermometer(const std::string& row) {
    CTemplateWidget* bar = Window().Bar(IDD_THERMOMETER);
    ASSERT_NE(bar, nullptr);
    CPictureControl* frame = bar->Picture(IDC_THERMOMETER);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->contentsRect().size(), QSize(kThermometerWidth, kThermometerHeight)) << row;
    const CShown shown = Grab(*frame, frame->contentsRect());
    const int t = Current().temperature;
    const int gap = (120 - t) * kThermometerScaleRows / 120;
    // The empty part of the column, then the first red row.
    int level = 0;
    const int x = kThermometerColumnX + 2;
    while (level < kThermometerScaleRows &&
           shown.At(x, kThermometerScaleTop + level) == Rgb(kEmptyTube)) {
      ++level;
    }
    EXPECT_EQ(level, gap) << row << ": the thermometer shows " << 120 - level * 120 / 400
                          << " for a temperature of " << t;
    // Every device pixel is the thermometer's, drawn at the screen's density.
    CBitmap want = ThermometerPicture(shown.dpr);
    CScaledDC picture(want, shown.dpr);
    picture.FillSolidRect(kThermometerColumnX, kThermometerScaleTop, kThermometerColumnWidth, gap,
                          kEmptyTube);
    picture.FillSolidRect(kThermometerColumnX, kThermometerScaleTop, 1, gap, 0x808080);
    EXPECT_EQ(DeviceDifference(shown.image, want), 0)
        << row << ": the thermometer is not the picture drawn at scale " << shown.dpr;
  }

  // Every counter picture of the shown panel is the picture drawn headless.
  void ExpectCounters(const std::string& row) {
    for (const CCounterPicture& c : kCounterPictures) {
      if (c.program != Current().GetId()) continue;
      CPictureControl* picture = Window().Bar(c.bar)->Picture(c.control);
      ASSERT_NE(picture, nullptr);
      EXPECT_EQ(picture->contentsRect().size(), QSize(c.width, c.height))
          << row << ": the counter picture is cut";
      // Every device pixel: the picture drawn directly at the screen's density.
      const CShown shown = Grab(*picture, picture->contentsRect());
      const CBitmap want = CountersDrawnHeadless(Current(), c.width, c.height, shown.dpr);
      EXPECT_EQ(DeviceDifference(shown.image, want), 0)
          << row << ": pixels of the counter picture differ from the program's at scale "
          << shown.dpr;
    }
  }

  void Expect(const std::string& row) {
    SCOPED_TRACE(row);
    ExpectThermometer(row);
    ExpectCounters(row);
    // MOLARIUM_UI_SHOTS=DIR keeps a picture of the window at each row (to look at by hand,
    // under Xvfb for instance).
    const QString dir = qEnvironmentVariable("MOLARIUM_UI_SHOTS");
    if (!dir.isEmpty()) {
      QString name = QString::fromStdString(row).toLower();
      name.replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("-"));
      Window().grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
  }
};

std::string Title(int id) {
  return FindProgramRow(id)->title;
}

// Another program to come from and go back to: one with the same panel where there is one (the
// window's layout does not change then), else the one before it.
int Neighbour(int id) {
  const std::vector<int> ids = Simulations();
  const int panel = FindProgramRow(id)->panel;
  for (int other : ids) {
    if (other != id && FindProgramRow(other)->panel == panel) return other;
  }
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (ids[i] == id) return ids[(i + ids.size() - 1) % ids.size()];
  }
  return ids.front();
}

TEST_P(WindowShowsProgramTest, ThermometerAndCountersFollowEveryCommand) {
  const int id = GetParam();
  const int other = Neighbour(id);
  const std::string name = Title(id);

  // Selection, coming from a program at another temperature.
  Select(other);
  for (int i = 0; i < 4; ++i) Menu(ID_TEMP_STEP_UP);
  Expect("step up " + Title(other));
  Select(id);
  Expect("select " + name + " after " + Title(other));

  // Restart after the temperature and the counts have moved.
  Menu(ID_TEMP_STEP_UP);
  Menu(ID_TEMP_STEP_UP);
  Menu(ID_SPEED_FAST);
  const long long frames = Window().View().PresentCount();
  ASSERT_TRUE(WaitFor([&] { return Window().View().PresentCount() >= frames + 4; }));
  Menu(ID_RESTART);
  Expect("restart " + name);

  // Select Previous goes back to a program at another temperature.
  Menu(ID_TEMP_STEP_DOWN);
  Select(other);
  Menu(ID_TEMP_STEP_DOWN);
  Menu(ID_TEMP_STEP_DOWN);
  Menu(ID_SELECT_PREVIOUS);
  ASSERT_EQ(Current().GetId(), id);
  Expect("select previous to " + name);

  // A ramp moves the thermometer with every step.
  Menu(ID_TEMP_HEAT_SLOWLY);
  for (int i = 0; i < 7; ++i) Timer(ID_TIMER_HEAT);
  Expect("heat up slowly " + name);
  Menu(ID_TEMP_HEAT_SLOWLY);

  // Every enabled button of the panel, as the user clicks it.
  if (const DialogTemplate* panel = PanelForProgram(id)) {
    CTemplateWidget* bar = Window().Bar(panel->barId);
    ASSERT_NE(bar, nullptr);
    for (const ControlTemplate& c : panel->controls) {
      auto* button = qobject_cast<QAbstractButton*>(bar->Control(c.id));
      if (!button || !button->isEnabled()) continue;
      QTest::mouseClick(button, Qt::LeftButton);
      Expect("click " + button->text().toStdString() + " on " + name);
    }
  }
}

// The programs of each family of the chooser (the first figure of their code).
std::map<char, std::vector<int>> Families() {
  std::map<char, std::vector<int>> families;
  for (int id : Simulations()) families[ChooserCodeFor(id)[0]].push_back(id);
  return families;
}

TEST_F(WindowShowsProgramTest, SwitchingBetweenAnyTwoFamiliesLeavesTheWindowAsItWas) {
  CMainWindow& window = Window();
  window.showNormal();
  window.setGeometry(60, 40, 1024, 720);
  const auto settle = [] {
    for (int i = 0; i < 4; ++i) {
      QApplication::sendPostedEvents();
      QApplication::processEvents();
    }
  };
  settle();
  const QRect where = window.geometry();
  ASSERT_EQ(where.size(), QSize(1024, 720));
  const std::map<char, std::vector<int>> families = Families();
  ASSERT_EQ(families.size(), 5u);
  int column = 0;
  // Every ordered pair: all of one family, then all of the other.
  for (const auto& [from, fromIds] : families) {
    for (const auto& [to, toIds] : families) {
      if (from == to) continue;
      for (const std::vector<int>* ids : {&fromIds, &toIds}) {
        for (int id : *ids) {
          Select(id);
          settle();
          ASSERT_EQ(window.geometry(), where)
              << "family " << from << " to " << to << ": " << Title(id) << " moved the window";
          // Nor does the panel column change: the scene keeps its room too.
          if (const DialogTemplate* panel = PanelForProgram(id)) {
            const int width = window.Dock(panel->barId)->width();
            if (column == 0) column = width;
            ASSERT_EQ(width, column) << Title(id) << ": the panel column changed its width";
          }
          if (to == '5' && ids == &toIds && id == toIds.back()) {
            // One tick draws the scene, for the eye only: the checks above are done.
            Timer(ID_TIMER_ANIMATION);
            settle();
            SaveShot(QStringLiteral("families-%1-to-%2").arg(from).arg(to),
                     window.grab().toImage());
          }
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, WindowShowsProgramTest, ::testing::ValuesIn(Simulations()),
                         [](const ::testing::TestParamInfo<int>& p) {
                           std::string s;
                           for (char ch : Title(p.param)) {
                             if (std::isalnum(static_cast<unsigned char>(ch))) s += ch;
                           }
                           return s;
                         });

class PanelLayoutTest : public ::testing::Test, protected CWindowSession {
 protected:
  void SetUp() override { StartWindow(); }
};

// The width a caption needs on one line: the widest of its lines.
int TextWidth(const QFontMetrics& fm, const QString& text) {
  int w = 0;
  for (const QString& line : text.split(QLatin1Char('\n')))
    w = std::max(w, fm.horizontalAdvance(line));
  return w;
}

TEST_F(PanelLayoutTest, EveryPanelShowsEachTextAndPictureWhole) {
  CMainWindow& window = host_->Window();
  // A window with room for the tallest panel (in a shorter one the panel scrolls).
  window.showNormal();
  window.resize(1280, 1000);
  for (const DialogTemplate& tmpl : DialogBars()) {
    if (tmpl.dock != DockSide::Right) continue;
    // Shown as its programs show it.
    host_->App().Document().SelectProgram(ProgramsWithPanel(tmpl.barId).front());
    QApplication::processEvents();
    CTemplateWidget* bar = window.Bar(tmpl.barId);
    ASSERT_NE(bar, nullptr);
    // Laid out and drawn in the face the program installs, not a substitute for it.
    EXPECT_EQ(QFontInfo(bar->font()).family().toStdString(), "Liberation Sans") << tmpl.name;
    QDockWidget* dock = window.Dock(tmpl.barId);
    // The dock shows the whole bar.
    const QRect inDock(bar->mapTo(dock, QPoint(0, 0)), bar->size());
    EXPECT_TRUE(dock->rect().contains(inDock)) << tmpl.name << ": the bar is cut by its dock";
    for (const ControlTemplate& c : tmpl.controls) {
      QWidget* w = bar->Control(c.id);
      if (!w) continue;
      const std::string at =
          tmpl.name + " / " + (c.caption.empty() ? std::to_string(c.id) : c.caption);
      EXPECT_TRUE(bar->rect().contains(w->geometry())) << at << ": outside its panel";
      const QFontMetrics fm(w->font());
      if (auto* picture = dynamic_cast<CPictureControl*>(w)) {
        for (const CCounterPicture& p : kCounterPictures) {
          if (p.bar == tmpl.barId && p.control == c.id) {
            EXPECT_EQ(picture->contentsRect().size(), QSize(p.width, p.height)) << at;
          }
        }
        // Nothing else lies over a picture.
        for (QWidget* sibling : bar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
          if (sibling != w && sibling->isVisible()) {
            EXPECT_FALSE(sibling->geometry().intersects(w->geometry()))
                << at << " under another control";
          }
        }
      } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
        const int box =
            check->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, check) +
            check->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, check);
        EXPECT_LE(box + TextWidth(fm, check->text()), check->width()) << at << ": text cut";
        EXPECT_LE(fm.height(), check->height() + 2) << at << ": text cut";
      } else if (auto* button = qobject_cast<QPushButton*>(w)) {
        // One pixel of border and two of padding on each side.
        EXPECT_LE(TextWidth(fm, button->text()) + 6, button->width()) << at << ": text cut";
        EXPECT_LE(fm.height(), button->height()) << at << ": text cut";
      } else if (auto* label = qobject_cast<QLabel*>(w)) {
        const int lines = static_cast<int>(label->text().count(QLatin1Char('\n'))) + 1;
        if (label->wordWrap()) {
          EXPECT_LE(label->heightForWidth(label->width()), label->height()) << at << ": text cut";
        } else {
          EXPECT_LE(TextWidth(fm, label->text()), label->width()) << at << ": text cut";
          EXPECT_LE(fm.height() * lines, label->height() + 2) << at << ": text cut";
        }
      }
    }
  }
}

TEST_F(PanelLayoutTest, InASmallWindowTheSceneKeepsHalfTheRoomAndTheThermometerItsBulb) {
  CMainWindow& window = host_->Window();
  CMolariumApp& app = host_->App();
  window.showNormal();
  window.resize(600, 400);
  const auto settle = [] {
    for (int i = 0; i < 4; ++i) {
      QApplication::sendPostedEvents();
      QApplication::processEvents();
    }
  };
  // The program with the tallest panel, one that shows the inset bar, and one of each family's
  // first.
  std::vector<int> ids = {103, 104};
  int tallest = 0;
  for (int id : Simulations()) {
    const DialogTemplate* panel = PanelForProgram(id);
    if (panel && (!tallest || panel->cy > PanelForProgram(tallest)->cy)) tallest = id;
  }
  ids.push_back(tallest);
  for (const auto& [family, members] : Families()) ids.push_back(members.front());
  for (int id : ids) {
    SCOPED_TRACE(Title(id));
    app.Document().SelectProgram(id);
    if (window.GraphDock().isHidden()) app.OnCommand(ID_VIEW_GRAPH);
    settle();
    ASSERT_EQ(window.size(), QSize(600, 400)) << "the window grew to hold its bars";
    ASSERT_EQ(window.dockWidgetArea(&window.GraphDock()), Qt::BottomDockWidgetArea);
    const int view = window.View().height();
    const int graph = window.GraphDock().height();
    EXPECT_GE(view, graph) << "the scene has " << view << " px of " << view + graph;
    EXPECT_GT(window.GraphPanel().GraphSurface().height(), 0) << "the graph yields, not vanishes";
    SaveShot(QStringLiteral("small-window-%1").arg(id), window.grab().toImage());

    // The thermometer's bulb, below the scale's lowest row, is in sight.
    CPictureControl* thermometer = window.Bar(IDD_THERMOMETER)->Picture(IDC_THERMOMETER);
    ASSERT_NE(thermometer, nullptr);
    const QPoint bulb(kThermometerColumnX + kThermometerColumnWidth / 2,
                      kThermometerScaleTop + kThermometerScaleRows + 30);
    ASSERT_LT(bulb.y(), thermometer->height());
    EXPECT_TRUE(thermometer->visibleRegion().contains(bulb)) << "the bulb is cut off";
    const QPoint inWindow = thermometer->mapTo(&window, bulb);
    EXPECT_TRUE(window.rect().contains(inWindow));

    // A panel taller than the room scrolls to its last control.
    if (const DialogTemplate* panel = PanelForProgram(id)) {
      CTemplateWidget* bar = window.Bar(panel->barId);
      QScrollArea* scroll = nullptr;
      for (QWidget* w = bar; w && !scroll; w = w->parentWidget()) {
        scroll = qobject_cast<QScrollArea*>(w);
      }
      ASSERT_NE(scroll, nullptr);
      scroll->ensureWidgetVisible(bar->Control(panel->controls.back().id));
      settle();
      QWidget* last = bar->Control(panel->controls.back().id);
      if (last) {
        EXPECT_FALSE(last->visibleRegion().isEmpty()) << "its last control cannot be reached";
      }
    }
  }
}

TEST_F(PanelLayoutTest, TheWaitCursorShowsWithoutRunningTimers) {
  int fired = 0;
  QTimer::singleShot(0, [&] { ++fired; });
  host_->WaitCursor().Begin();
  EXPECT_EQ(fired, 0) << "a timer ran while the wait cursor came up";
  EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
  host_->WaitCursor().End();
  QApplication::processEvents();
  EXPECT_EQ(fired, 1);
}

TEST_F(PanelLayoutTest, APanelButtonStepsNoTickInsideItsHandler) {
  CMolariumApp& app = host_->App();
  app.Document().SelectProgram(104);
  app.OnCommand(ID_SPEED_NORMAL);
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 200) QApplication::processEvents(QEventLoop::AllEvents, 10);
  // "High" under "Conc" resets the reaction behind a wait cursor; the animation tick is due.
  auto* high = qobject_cast<QAbstractButton*>(host_->Window().Bar(IDD_REACTION)->Control(1016));
  ASSERT_NE(high, nullptr);
  QThread::msleep(40);
  const long long before = host_->Window().View().PresentCount();
  high->click();
  EXPECT_EQ(host_->Window().View().PresentCount(), before) << "a tick ran inside the handler";
}

}  // namespace
