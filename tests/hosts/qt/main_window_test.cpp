// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The desktop window on the offscreen platform, driven through the same host object that
// main() starts: built from the tables, panels shown per program, clicks reaching the
// programs, check marks following the update rules.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDockWidget>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSvgRenderer>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <functional>
#include <memory>

#include "app/molarium_app.h"
#include "app/program_table.h"
#include "app/resource_tables.h"
#include "event_wait.h"
#include "framework/command_ids.h"
#include "hosts/qt/main_window.h"
#include "hosts/qt/navigating_browser.h"
#include "hosts/qt/qt_dialogs.h"
#include "hosts/qt/qt_host.h"
#include "hosts/qt/qt_sound.h"
#include "hosts/qt/qt_timers.h"
#include "hosts/qt/qt_wait_cursor.h"
#include "hosts/qt/template_widget.h"
#include "hosts/qt/view_widget.h"
#include "simulations/particles_and_states/diffusion.h"
#include "simulations/particles_and_states/gases.h"

namespace {

// Reads the command id that the window stores on each action under the "molariumCommand" property;
// an action without that property gives 0.
int CommandOf(const QAction* a) {
  const QVariant v = a->property("molariumCommand");
  return v.isValid() ? v.toInt() : 0;
}

// The menu's actions against the table's items, in order, descending into submenus.
void ExpectMenuMatches(const QMenu* menu, const std::vector<MenuItem>& items,
                       const std::string& where) {
  // The window's own items (Large Controls) come on top of the program's.
  QList<QAction*> actions;
  // Items that the window adds itself are marked with "molariumWindowItem" and left out here, so
  // the remaining actions line up index for index with the table's items.
  for (QAction* a : menu->actions()) {
    if (!a->property("molariumWindowItem").toBool()) actions << a;
  }
  // The counts must agree before indexing. This ASSERT returns only from this function, so a
  // mismatch in one submenu stops that submenu's check, and the caller goes on to the next
  // top-level menu.
  ASSERT_EQ(actions.size(), static_cast<qsizetype>(items.size())) << where;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const MenuItem& item = items[i];
    const QAction* a = actions[static_cast<qsizetype>(i)];
    // The path grows by one step at each level, as in "View > Large Controls", so a failure names
    // the exact item. A separator is named "separator" because it has no text.
    const std::string at = where + " > " + (item.separator ? "separator" : item.text);
    if (item.separator) {
      EXPECT_TRUE(a->isSeparator()) << at;
    } else if (!item.items.empty()) {
      ASSERT_NE(a->menu(), nullptr) << at;
      EXPECT_EQ(a->text().toStdString(), item.text) << at;
      ExpectMenuMatches(a->menu(), item.items, at);
    } else {
      EXPECT_EQ(a->text().toStdString(), item.text) << at;
      EXPECT_EQ(CommandOf(a), item.id) << at;
    }
  }
}

class MainWindowTest : public ::testing::Test {
 protected:
  // The hook is installed before Start, so the chooser that Start shows is counted. Handling of
  // the dialog is queued on the dialog itself, so it runs from the event loop once the dialog is
  // up, and Qt drops it if the dialog is destroyed first.
  void SetUp() override {
    host_ = std::make_unique<CQtHost>();
    host_->Dialogs().onDialogShown = [this](QWidget* d) {
      ++dialogsShown_;
      windowShownAtDialog_ = host_->Window().isVisible();
      QTimer::singleShot(0, d, [this, d] { onDialog_(static_cast<QDialog*>(d)); });
    };
    host_->Start();
  }

  CMolariumApp& App() { return host_->App(); }
  CMainWindow& Window() { return host_->Window(); }

  std::unique_ptr<CQtHost> host_;
  // What the test does with each modal dialog: by default closes it without a choice.
  std::function<void(QDialog*)> onDialog_ = [](QDialog* d) { d->reject(); };
  int dialogsShown_ = 0;
  // This starts true, so the "window not yet visible" check fails unless a dialog was actually
  // shown while the window was hidden.
  bool windowShownAtDialog_ = true;
};

// The default onDialog_ rejects the chooser, which leaves the placeholder program 100 current with
// exactly one dialog shown.
TEST_F(MainWindowTest, StartsWithTheChooserBeforeTheWindowAndThePlaceholderBare) {
  EXPECT_EQ(dialogsShown_, 1);
  EXPECT_FALSE(windowShownAtDialog_);
  EXPECT_TRUE(Window().isVisible());
  EXPECT_EQ(App().Document().current->GetId(), 100);
  // The placeholder shows no tool bar, thermometer, panel or inset bar.
  EXPECT_TRUE(Window().ToolBar().isHidden());
  for (const DialogTemplate& bar : DialogBars()) {
    EXPECT_TRUE(Window().Dock(bar.barId)->isHidden()) << bar.name;
  }
  EXPECT_EQ(Window().windowTitle().toStdString(), "About - Molarium");
}

TEST_F(MainWindowTest, MenuAndToolBarHoldEveryCommandOfTheTablesInOrder) {
  // The top-level menus must match the MenuBar() table one for one, in both count and text, before
  // each one is walked recursively.
  const QList<QAction*> tops = Window().menuBar()->actions();
  ASSERT_EQ(tops.size(), static_cast<qsizetype>(MenuBar().size()));
  for (std::size_t i = 0; i < MenuBar().size(); ++i) {
    const QAction* top = tops[static_cast<qsizetype>(i)];
    EXPECT_EQ(top->text().toStdString(), MenuBar()[i].text);
    ASSERT_NE(top->menu(), nullptr);
    ExpectMenuMatches(top->menu(), MenuBar()[i].items, MenuBar()[i].text);
  }

  QToolBar& bar = Window().ToolBar();
  // The tool bar is fixed on the left and cannot float or move, and its icons are at the desktop
  // size.
  EXPECT_FALSE(bar.isFloatable());
  EXPECT_FALSE(bar.isMovable());
  EXPECT_EQ(Window().toolBarArea(&bar), Qt::LeftToolBarArea);
  EXPECT_EQ(bar.iconSize(), QSize(kToolButtonSize, kToolButtonSize));
  const QList<QAction*> actions = bar.actions();
  ASSERT_EQ(actions.size(), static_cast<qsizetype>(ToolBar().size()));
  int separators = 0;
  for (std::size_t i = 0; i < ToolBar().size(); ++i) {
    const ToolButton& b = ToolBar()[i];
    const QAction* a = actions[static_cast<qsizetype>(i)];
    // In the tool bar table, id 0 marks a separator. The table is expected to hold exactly three
    // of them.
    if (b.id == 0) {
      EXPECT_TRUE(a->isSeparator()) << i;
      ++separators;
      continue;
    }
    EXPECT_EQ(CommandOf(a), b.id) << i;
    // A tool button has no text of its own in the table. Its action must carry the text of the
    // menu item with the same command, so every button's command must also appear in some menu.
    ASSERT_NE(FindMenuCommand(b.id), nullptr) << b.id;
    EXPECT_EQ(a->text().toStdString(), FindMenuCommand(b.id)->text);
    EXPECT_FALSE(a->icon().isNull());
  }
  EXPECT_EQ(separators, 3);

  // Every bar is docked on its side.
  for (const DialogTemplate& t : DialogBars()) {
    // Left and Top map to their Qt areas, and any other side is expected in the right dock area.
    const Qt::DockWidgetArea want = t.dock == DockSide::Left  ? Qt::LeftDockWidgetArea
                                    : t.dock == DockSide::Top ? Qt::TopDockWidgetArea
                                                              : Qt::RightDockWidgetArea;
    EXPECT_EQ(Window().dockWidgetArea(Window().Dock(t.barId)), want) << t.name;
  }
}

TEST_F(MainWindowTest, SelectingAProgramShowsExactlyItsPanel) {
  // Program 100 is the placeholder, which by the first test shows no bars at all.
  for (const CProgramRow& row : ProgramTable()) {
    if (row.id == 100) continue;
    App().Document().SelectProgram(row.id);
    const DialogTemplate* panel = PanelForProgram(row.id);
    for (const DialogTemplate& t : DialogBars()) {
      // Only the right-side bars are program panels. Exactly the bar that PanelForProgram returns
      // is visible, and none is visible when it returns null. The comparison is by address, so the
      // returned pointer must point into DialogBars()'s own entries.
      if (t.dock != DockSide::Right) continue;
      EXPECT_EQ(!Window().Dock(t.barId)->isHidden(), panel == &t)
          << row.title << ": panel " << t.id;
    }
    EXPECT_FALSE(Window().ToolBar().isHidden()) << row.title;
    EXPECT_FALSE(Window().Dock(IDD_THERMOMETER)->isHidden()) << row.title;
    EXPECT_EQ(Window().windowTitle().toStdString(), std::string(row.title) + " - Molarium");
  }
}

TEST_F(MainWindowTest, PanelClicksReachTheirProgramAndTheChecksFollow) {
  struct Case {
    int program;
    int bar;
    int control;
    std::function<bool(CProgram&)> applied;
  };
  // Program 102 is clicked twice with different choices, so the second click must both move the
  // value and move the radio check away from the first choice.
  const Case cases[] = {
      {102, IDD_DIFFUSION, IDC_RED_25,
       [](CProgram& p) { return dynamic_cast<CProg_Diff&>(p).redProportion == 0.25; }},
      {102, IDD_DIFFUSION, IDC_RED_5,
       [](CProgram& p) { return dynamic_cast<CProg_Diff&>(p).redProportion == 0.05; }},
      {129, IDD_GASES, IDC_PRESSURE_3_0,
       [](CProgram& p) { return dynamic_cast<CProg_Gases&>(p).pressureIndex == 3; }},
  };
  for (const Case& c : cases) {
    App().Document().SelectProgram(c.program);
    CTemplateWidget* bar = Window().Bar(c.bar);
    ASSERT_NE(bar, nullptr);
    auto* button = qobject_cast<QAbstractButton*>(bar->Control(c.control));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    CProgram* program = App().Document().FindProgram(c.program);
    EXPECT_TRUE(c.applied(*program)) << c.control;
    // Across the clicked control's radio group, only the clicked control ends up checked.
    for (int other : bar->Template().RadioGroupOf(c.control)) {
      EXPECT_EQ(bar->GetCheck(other), other == c.control) << c.control << " / " << other;
    }
  }
}

TEST_F(MainWindowTest, ToolBarCommandsAndMenuChecksFollowTheUpdateRules) {
  App().Document().SelectProgram(102);
  QToolBar& bar = Window().ToolBar();
  // The click goes to the tool button widget behind the action, the way a user presses it, rather
  // than triggering the action directly.
  QTest::mouseClick(bar.widgetForAction(Window().ToolAction(ID_SPEED_FAST)), Qt::LeftButton);
  EXPECT_EQ(App().Document().current->GetSpeed(), 100);
  EXPECT_TRUE(Window().ToolAction(ID_SPEED_FAST)->isChecked());
  EXPECT_FALSE(Window().ToolAction(ID_SPEED_NORMAL)->isChecked());
  // Menu check marks are compared only after RefreshMenus, which this test calls before every menu
  // check.
  Window().RefreshMenus();
  EXPECT_TRUE(Window().MenuAction(ID_SPEED_FAST)->isChecked());
  EXPECT_FALSE(Window().MenuAction(ID_SPEED_STOP)->isChecked());

  // A second click on a pressed speed leaves it pressed.
  QTest::mouseClick(bar.widgetForAction(Window().ToolAction(ID_SPEED_FAST)), Qt::LeftButton);
  EXPECT_TRUE(Window().ToolAction(ID_SPEED_FAST)->isChecked());

  // "Heat Up Slowly" shows pressed while the ramp runs, and its second click ends it.
  QTest::mouseClick(bar.widgetForAction(Window().ToolAction(ID_TEMP_HEAT_SLOWLY)), Qt::LeftButton);
  EXPECT_TRUE(Window().ToolAction(ID_TEMP_HEAT_SLOWLY)->isChecked());
  // The second click on the running ramp ends it and releases the button.
  QTest::mouseClick(bar.widgetForAction(Window().ToolAction(ID_TEMP_HEAT_SLOWLY)), Qt::LeftButton);
  EXPECT_FALSE(Window().ToolAction(ID_TEMP_HEAT_SLOWLY)->isChecked());

  // "Controls" hides the tool bar; "Thermometer" the thermometer bar; marks follow.
  Window().MenuAction(ID_VIEW_CONTROLS)->trigger();
  EXPECT_TRUE(bar.isHidden());
  Window().MenuAction(ID_VIEW_THERMOMETER)->trigger();
  EXPECT_TRUE(Window().Dock(IDD_THERMOMETER)->isHidden());
  Window().RefreshMenus();
  EXPECT_FALSE(Window().MenuAction(ID_VIEW_CONTROLS)->isChecked());
  EXPECT_FALSE(Window().MenuAction(ID_VIEW_THERMOMETER)->isChecked());
  Window().MenuAction(ID_VIEW_CONTROLS)->trigger();
  EXPECT_FALSE(bar.isHidden());
  Window().RefreshMenus();
  EXPECT_TRUE(Window().MenuAction(ID_VIEW_CONTROLS)->isChecked());

  // "Select Previous Simulation" is enabled only with something to go back to.
  EXPECT_FALSE(Window().MenuAction(ID_SELECT_PREVIOUS)->isEnabled());
  App().Document().SelectProgram(129);
  Window().RefreshMenus();
  EXPECT_TRUE(Window().MenuAction(ID_SELECT_PREVIOUS)->isEnabled());
  Window().MenuAction(ID_SELECT_PREVIOUS)->trigger();
  // Going back from 129 returns to 102.
  EXPECT_EQ(App().Document().current->GetId(), 102);
}

TEST_F(MainWindowTest, TheViewShowsTheOffscreenBitmapOnEveryTick) {
  App().Document().SelectProgram(102);
  // More than three presents show that animation ticks keep arriving, not just the first paint.
  EXPECT_TRUE(WaitFor([&] { return Window().View().PresentCount() > 3; }));
  // The scene's square sits inside the view, and the three probes below are its corners and centre
  // in scene coordinates, offset by the square's origin.
  const RECT sq = App().View().square;
  ASSERT_GT(sq.Width(), 0);
  // What is on the screen is the bitmap, pixel for pixel, on the mid-grey ground.
  const QImage shown = Window().View().grab().toImage();
  const double dpr = Window().View().devicePixelRatioF();
  const CBitmap& scene = App().View().offscreen;
  for (const QPoint& at : {QPoint(0, 0), QPoint(sq.Width() / 2, sq.Height() / 2),
                           QPoint(sq.Width() - 1, sq.Height() - 1)}) {
    const QRgb pixel = shown.pixel(QPoint(sq.left + at.x(), sq.top + at.y()) / dpr);
    EXPECT_EQ(pixel & 0xFFFFFF, scene.Row(at.y())[at.x()] & 0xFFFFFF) << at.x() << "," << at.y();
  }
  // The view's top-left pixel lies outside the square and shows the mid-grey ground. This relies
  // on the square not starting at (0, 0).
  EXPECT_EQ(shown.pixel(0, 0) & 0xFFFFFF, 0x808080u);
}

TEST_F(MainWindowTest, RestartWithThePlaceholderOpensTheChooserAgain) {
  // With the placeholder current, Restart opens the chooser again, which makes the second dialog.
  Window().MenuAction(ID_RESTART)->trigger();
  EXPECT_EQ(dialogsShown_, 2);
  // With a simulation current it does not.
  onDialog_ = [](QDialog* d) { d->findChild<CNavigatingBrowser*>()->Navigate(QUrl("#1-2")); };
  Window().MenuAction(ID_SELECT_NEW)->trigger();
  EXPECT_EQ(dialogsShown_, 3);
  EXPECT_EQ(App().Document().current->GetId(), 102);
  Window().MenuAction(ID_RESTART)->trigger();
  // The count stays at 3 because Restart with a simulation current opens no dialog.
  EXPECT_EQ(dialogsShown_, 3);
}

TEST_F(MainWindowTest, CopyImagePutsAnSvgAndAnImageOfOneFrameOnTheClipboard) {
  App().Document().SelectProgram(102);
  ASSERT_TRUE(WaitFor([&] { return Window().View().PresentCount() > 0; }));
  // In the Copy Image dialog, the small size is chosen and confirmed. The 320 x 320 expected below
  // is the size that choice gives.
  onDialog_ = [](QDialog* d) {
    CTemplateWidget* c = d->findChild<CTemplateWidget*>();
    QTest::mouseClick(c->Control(IDC_SIZE_SMALL), Qt::LeftButton);
    QTest::mouseClick(c->Control(IDOK), Qt::LeftButton);
  };
  Window().MenuAction(ID_COPY_IMAGE)->trigger();
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  ASSERT_TRUE(data->hasFormat(QStringLiteral("image/svg+xml")));
  QSvgRenderer svg(data->data(QStringLiteral("image/svg+xml")));
  ASSERT_TRUE(svg.isValid());
  EXPECT_EQ(svg.defaultSize(), QSize(320, 320));
  ASSERT_TRUE(data->hasImage());
  const QImage image = qvariant_cast<QImage>(data->imageData());
  EXPECT_EQ(image.size(), QSize(320, 320));
  EXPECT_FALSE(data->data(QStringLiteral("image/png")).isEmpty());
  // Afterwards the cursor is the arrow again and the animation runs on.
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(host_->WaitCursor().Depth(), 0);
  EXPECT_TRUE(host_->Timers().IsRunning(ID_TIMER_ANIMATION));
}

TEST_F(MainWindowTest, ExitClosesTheWindow) {
  Window().MenuAction(ID_APP_EXIT)->trigger();
  EXPECT_FALSE(Window().isVisible());
}

// Sound Effects on a machine with an audio output and on one without: there it is shown
// unavailable, unchecked, with its reason as the tip, and its key turns nothing on.
TEST(SoundEffectsItemTest, WithoutAnAudioOutputItIsShownUnavailableAndSaysWhy) {
  // Each pass builds its own host, so the pass with output and the pass without start from the
  // same fresh state.
  for (const bool output : {true, false}) {
    SCOPED_TRACE(output ? "an audio output" : "no audio output");
    CQtHost host;
    int asked = 0;
    // The probe counts its calls, so the WaitFor below can confirm that the sound layer asked
    // before CanPlay is checked.
    host.Sound().hasOutput = [&asked, output] {
      ++asked;
      return output;
    };
    host.Dialogs().onDialogShown = [](QWidget* d) {
      QTimer::singleShot(0, d, [d] { static_cast<QDialog*>(d)->reject(); });
    };
    host.Start();
    host.App().Document().SelectProgram(103);
    CMainWindow& window = host.Window();
    // The window must be active for the Ctrl+M key sequence sent later to reach its shortcuts.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The sound layer looks for an output once the window is up.
    ASSERT_TRUE(WaitFor([&] { return asked > 0; }));
    EXPECT_EQ(host.Sound().CanPlay(), output);

    QAction* item = window.MenuAction(ID_SOUND_EFFECTS);
    ASSERT_NE(item, nullptr);
    QMenu* menu = nullptr;
    // The menu that holds the item is found among the objects the action is attached to. If there
    // are several, the last QMenu found is used.
    for (QObject* o : item->associatedObjects()) {
      if (auto* m = qobject_cast<QMenu*>(o)) menu = m;
    }
    ASSERT_NE(menu, nullptr);
    // The item's enabled and checked state is computed as the menu opens, so the checks below wait
    // for the menu to be visible.
    menu->popup(window.geometry().center());  // its rules run as it opens
    ASSERT_TRUE(WaitFor([&] { return menu->isVisible(); }));
    EXPECT_EQ(item->isEnabled(), output);
    EXPECT_EQ(item->isChecked(), output);
    // The user points at the item and reads the tip.
    QToolTip::hideText();
    const QPoint at = menu->actionGeometry(item).center();
    // A ToolTip help event at the item's centre, given in both menu and global coordinates, stands
    // in for the user resting the pointer there.
    QHelpEvent hover(QEvent::ToolTip, at, menu->mapToGlobal(at));
    QApplication::sendEvent(menu, &hover);
    if (output) {
      EXPECT_TRUE(QToolTip::text().isEmpty()) << QToolTip::text().toStdString();
    } else {
      EXPECT_EQ(QToolTip::text().toStdString(),
                "No audio output device was found, so there are no sound effects.");
    }
    QToolTip::hideText();
    menu->close();

    // Ctrl+M turns sound off where it plays; where it cannot, it turns nothing on and the
    // setting is kept as it was.
    ASSERT_TRUE(host.App().Document().docSoundOn);
    QTest::keySequence(&window, QKeySequence(QStringLiteral("Ctrl+M")));
    QApplication::processEvents();
    // Where output exists, Ctrl+M turns sound off. Without output, the stored setting stays true.
    EXPECT_EQ(host.App().Document().docSoundOn, !output);
    window.RefreshMenus();
    // The item is unchecked in both cases: with output because sound was just turned off, without
    // output because sound cannot play.
    EXPECT_FALSE(item->isChecked());
  }
}

}  // namespace
