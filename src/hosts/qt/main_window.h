// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The main window on Qt, built from the program's resource tables: the menu bar, the tool
// bar docked at the left, the thermometer bar beside it, the control panels docked at the
// right, the inset bar at the top and the view in the middle. It shows what the program
// decides and reports what the user does; it keeps no state of the program's own.
#pragma once

#include <QMainWindow>
#include <functional>
#include <map>
#include <string>

#include "app/command_state.h"
#include "framework/host.h"

class QAction;
class QDockWidget;
class QMenu;
class QToolBar;
class CTemplateWidget;
class CInsetBarWidget;
class CViewWidget;
class CGraphPanel;
struct MenuItem;

// What the window reports to the program.
struct CMainWindowHandlers {
  std::function<void(int id)> command;                // a menu item or tool-bar button
  std::function<CCommandState(int id)> commandState;  // its update rule
  std::function<void(int bar, int id)> panelClick;    // a control of a dialog bar
  // A key the window did not use itself, in the menus' portable notation ("Esc"); true if
  // the program used it.
  std::function<bool(const std::string& key)> key;
  // The graph panel has a new size and must be painted again.
  std::function<void()> graphResized;
  // The thermometer and counter pictures have a new size and must be drawn again.
  std::function<void()> picturesResized;
  // View > Language chose another language, already the catalogue's and the window's.
  std::function<void(const std::string& code)> languageChanged;
};

class CMainWindow : public QMainWindow, public IFrame {
 public:
  explicit CMainWindow(CMainWindowHandlers handlers, QWidget* parent = nullptr);
  ~CMainWindow() override;

  // --- IFrame ----------------------------------------------------------------------------
  void ShowToolBar(bool shown) override;
  bool IsToolBarShown() const override;
  void RecalcLayout() override;
  void SetCaption(const std::string& caption) override;
  void Present(const CBitmap& scene, const RECT& square) override;
  void Close() override;
  void SetFullScreen(bool on) override;
  bool IsFullScreen() const override;

  // --- Large Controls ----------------------------------------------------------------------
  // The tool bar, thermometer, panels and graph text at a whole multiple of their size, to be
  // read across a room: View > Large Controls, the window's own item (it changes how the
  // window is shown, nothing of the program's). Only a screen with room for the bars twice
  // as large has it.
  bool HasLargeControls() const;
  void SetLargeControls(bool on);
  bool IsLargeControls() const { return controlsZoom_ > 1; }
  QAction* LargeControlsAction() const { return largeControlsAction_; }
  // The whole factor the controls are enlarged by on a screen of `screen` logical pixels (1:
  // none, the screen has no room for them larger).
  static int LargeControlsFactor(const QSize& screen);
  // Whether the scene in a window of `window` logical pixels (a maximized one fills its
  // screen) would pass 1,800 pixels with the screen unscaled (`dpr` 1) and the window's own
  // bars around it (`chrome`): then the controls start large.
  static bool LargeControlsByDefault(const QSize& window, double dpr, const QSize& chrome);
  // The same for the window as it is now, its screen and its bars.
  bool LargeControlsByDefault();
  // The factor the controls are shown at now (1: their desktop size).
  int ControlsZoom() const { return controlsZoom_; }

  // --- The parts ---------------------------------------------------------------------------
  CViewWidget& View() const { return *view_; }
  CInsetBarWidget& InsetBar() const { return *insetBar_; }
  QToolBar& ToolBar() const { return *toolBar_; }
  CGraphPanel& GraphPanel() const { return *graphPanel_; }
  QDockWidget& GraphDock() const { return *graphDock_; }
  // The dialog bar with that template id (controls of the thermometer bar and the panels),
  // or null; the inset bar has no controls and is not one of these.
  CTemplateWidget* Bar(int id) const;
  // The docked window that holds a dialog bar (the inset bar's included), or null.
  QDockWidget* Dock(int id) const;
  // The menu action and the tool-bar action of a command (null where it has none).
  QAction* MenuAction(int id) const;
  QAction* ToolAction(int id) const;

  // Applies the update rules to the tool bar's buttons (the menus refresh as they open).
  void RefreshToolBar();
  // Applies the update rules to every menu item.
  void RefreshMenus();

  // --- Language --------------------------------------------------------------------------
  // View > Language: makes `code` the catalogue's language and shows every menu, tool bar
  // word, panel and title in it at once (Retranslate), then tells the handler, which has the
  // program's own pictures drawn again and the choice remembered.
  void ChooseLanguage(const std::string& code);
  // Every word the window shows, again in the catalogue's current language, and the layout
  // direction that goes with it.
  void Retranslate();
  // The View > Language item of `code`, or null.
  QAction* LanguageAction(const std::string& code) const {
    const auto it = languageActions_.find(code);
    return it == languageActions_.end() ? nullptr : it->second;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildMenus();
  void AddMenuItems(QMenu* menu, const std::vector<MenuItem>& items);
  void AddLargeControls(QMenu* menu);
  void AddLanguageMenu(QMenu* menu);
  // The tool bar's pictures, words and spoken names in the current language.
  void ShowToolBarWords();
  void RefreshLargeControls();
  void BuildToolBar();
  void BuildBars();
  // Fixes the side columns' widths to their bars: the thermometer's to its bar, the panels'
  // to the widest panel. Again whenever the bars change size.
  void FitSideBars();
  void BuildGraphDock();
  // Holds the graph dock to half the room it shares with the view.
  void KeepHalfForTheScene();
  void Refresh(QAction* action, bool menu);
  void Trigger(int id);
  // Full screen's geometry when no window manager gave it (and the old one back after).
  void FitWithoutWindowManager();

  CMainWindowHandlers handlers_;
  CViewWidget* view_ = nullptr;
  CInsetBarWidget* insetBar_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  QDockWidget* graphDock_ = nullptr;
  CGraphPanel* graphPanel_ = nullptr;
  std::map<int, QAction*> menuActions_;
  std::map<int, QAction*> toolActions_;
  std::map<int, CTemplateWidget*> bars_;
  std::map<int, QDockWidget*> docks_;
  // Full screen: the window's state before it, restored when it ends.
  bool fullScreen_ = false;
  Qt::WindowStates stateBefore_;
  QRect geometryBefore_;
  bool sizedForFullScreen_ = false;
  int controlsZoom_ = 1;
  // Set once the controls' size is chosen (by the menu, the start option or the default).
  bool largeControlsChosen_ = false;
  QAction* largeControlsAction_ = nullptr;
  std::map<std::string, QAction*> languageActions_;
};
