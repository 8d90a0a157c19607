// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "hosts/qt/main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDockWidget>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "app/resource_tables.h"
#include "framework/command_ids.h"
#include "hosts/qt/dialog_units.h"
#include "hosts/qt/graph_panel.h"
#include "hosts/qt/inset_bar_widget.h"
#include "hosts/qt/picture_control.h"
#include "hosts/qt/qt_catalogue.h"
#include "hosts/qt/template_widget.h"
#include "hosts/qt/tool_glyph_engine.h"
#include "hosts/qt/view_widget.h"

namespace {

constexpr const char* kCommandProperty = "molariumCommand";
// Marks a menu item of the window's own, which is no command of the program's.
constexpr const char* kWindowItemProperty = "molariumWindowItem";

// The thermometer in a window too short for it: the bulb and the lower part of the scale stay
// in sight (the wheel scrolls up to the rest), rather than the window growing off the screen.
class CBulbFirstScrollArea : public QScrollArea {
 public:
  using QScrollArea::QScrollArea;

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QScrollArea::resizeEvent(event);
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
  }
};
// Long enough for a window manager to have answered a change of state.
constexpr int kWindowManagerDelayMs = 300;
// A scene larger than this on an unscaled screen calls for Large Controls from the start.
constexpr int kLargeSceneSide = 1800;
// The window's height at its desktop size, which its bars are laid out to fit: Large Controls
// enlarges them by as many times as the screen holds that height.
constexpr int kDesktopRows = 720;

// The tool bar shows pictures only and no tooltips: the pictures carry their words.
class CNoToolTips : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ToolTip) return true;
    return QObject::eventFilter(watched, event);
  }
};

// "Select New Simulation (Ctrl+O)": a command's words without the dots of a dialog or the
// marks of a mnemonic, and its first key.
QString SpokenCommand(const MenuItem* item, QString text) {
  text.remove(QLatin1Char('&'));
  if (text.endsWith(QLatin1String("..."))) text.chop(3);
  if (item && !item->keys.empty()) {
    text += QStringLiteral(" (%1)").arg(QString::fromStdString(item->keys.front()));
  }
  return text;
}

// In a right-to-left language the window is mirrored: Qt mirrors what lies inside a widget,
// but not which side of the window a dock or the tool bar takes, so the sides are swapped
// here. The tables' "left" and "right" are the English window's.
bool Mirrored() {
  return QGuiApplication::layoutDirection() == Qt::RightToLeft;
}

Qt::DockWidgetArea Area(DockSide side) {
  switch (side) {
    case DockSide::Left:
      return Mirrored() ? Qt::RightDockWidgetArea : Qt::LeftDockWidgetArea;
    case DockSide::Right:
      return Mirrored() ? Qt::LeftDockWidgetArea : Qt::RightDockWidgetArea;
    case DockSide::Top:
      return Qt::TopDockWidgetArea;
    case DockSide::None:
      break;
  }
  return Area(DockSide::Right);
}

// Where the graph goes when it is not below the scene: on the panels' side.
Qt::DockWidgetArea BesideTheScene() {
  return Area(DockSide::Right);
}

Qt::ToolBarArea ToolBarSide() {
  return Mirrored() ? Qt::RightToolBarArea : Qt::LeftToolBarArea;
}

}  // namespace

CMainWindow::CMainWindow(CMainWindowHandlers handlers, QWidget* parent)
    : QMainWindow(parent), handlers_(std::move(handlers)) {
  // The bars at the sides run the full height; the inset bar sits between them, above the
  // view.
  setCorner(Qt::TopLeftCorner, Qt::LeftDockWidgetArea);
  setCorner(Qt::BottomLeftCorner, Qt::LeftDockWidgetArea);
  setCorner(Qt::TopRightCorner, Qt::RightDockWidgetArea);
  setCorner(Qt::BottomRightCorner, Qt::RightDockWidgetArea);
  setDockOptions(QMainWindow::AnimatedDocks);

  view_ = new CViewWidget(this);
  view_->setAccessibleName(QTr("Scene"));
  setCentralWidget(view_);
  BuildMenus();
  BuildToolBar();
  BuildBars();
  BuildGraphDock();
  // Every key is looked at before the window's shortcuts are matched (see eventFilter).
  qApp->installEventFilter(this);
  setWindowIcon(QIcon(QStringLiteral(":/icons/molarium.svg")));
  resize(1024, 720);
}

CMainWindow::~CMainWindow() = default;

// --- Menus and tool bar -----------------------------------------------------------------------

void CMainWindow::BuildMenus() {
  for (const MenuItem& top : ShownMenuBar()) {
    QMenu* menu = menuBar()->addMenu(QString::fromStdString(top.text));
    AddMenuItems(menu, top.items);
  }
}

void CMainWindow::AddMenuItems(QMenu* menu, const std::vector<MenuItem>& items) {
  // Only an item that cannot be had here carries a tip: the reason (see Refresh).
  menu->setToolTipsVisible(true);
  // The update rules run as each menu opens, so what it shows is current.
  connect(menu, &QMenu::aboutToShow, this, [this, menu] {
    for (QAction* a : menu->actions()) Refresh(a, true);
    RefreshLargeControls();
  });
  for (const MenuItem& item : items) {
    if (item.separator) {
      menu->addSeparator();
    } else if (!item.items.empty()) {
      AddMenuItems(menu->addMenu(QString::fromStdString(item.text)), item.items);
    } else {
      QAction* action = menu->addAction(QString::fromStdString(item.text));
      action->setProperty(kCommandProperty, item.id);
      action->setCheckable(item.checked);
      action->setChecked(item.checked);
      const int id = item.id;
      connect(action, &QAction::triggered, this, [this, id] { Trigger(id); });
      if (!item.keys.empty()) {
        QList<QKeySequence> keys;
        for (const std::string& key : item.keys) {
          keys << QKeySequence::fromString(QString::fromStdString(key), QKeySequence::PortableText);
        }
        action->setShortcuts(keys);
        // Held by the window as well as the menu, the keys still work while full screen hides
        // the menu bar.
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
      }
      menuActions_[id] = action;
      if (id == ID_VIEW_FULL_SCREEN) {
        AddLargeControls(menu);
        AddLanguageMenu(menu);
      }
    }
  }
}

void CMainWindow::AddLargeControls(QMenu* menu) {
  largeControlsAction_ = menu->addAction(QTr("Large Controls"));
  largeControlsAction_->setProperty(kWindowItemProperty, true);
  largeControlsAction_->setCheckable(true);
  connect(largeControlsAction_, &QAction::triggered, this,
          [this] { SetLargeControls(!IsLargeControls()); });
}

void CMainWindow::AddLanguageMenu(QMenu* menu) {
  // TRANSLATORS: the View menu's list of languages; each is named in its own words.
  QMenu* languages = menu->addMenu(QTr("&Language"));
  // The window's own item, as Large Controls is: not one of the program's commands.
  languages->menuAction()->setProperty(kWindowItemProperty, true);
  auto* group = new QActionGroup(languages);
  for (const catalogue::Language& language : catalogue::Languages()) {
    QAction* action = languages->addAction(QString::fromStdString(language.ownName));
    action->setProperty(kWindowItemProperty, true);
    action->setCheckable(true);
    action->setChecked(language.code == catalogue::CurrentLanguage());
    group->addAction(action);
    languageActions_[language.code] = action;
    const std::string code = language.code;
    connect(action, &QAction::triggered, this, [this, code] { ChooseLanguage(code); });
  }
}

void CMainWindow::RefreshLargeControls() {
  largeControlsAction_->setEnabled(HasLargeControls());
  largeControlsAction_->setChecked(IsLargeControls());
}

void CMainWindow::BuildToolBar() {
  toolBar_ = new QToolBar(QTr("Tools"), this);
  toolBar_->setObjectName(QStringLiteral("toolBar%1").arg(IDR_TOOLBAR));
  toolBar_->setFloatable(false);
  toolBar_->setMovable(false);
  toolBar_->setAllowedAreas(ToolBarSide());
  toolBar_->setOrientation(Qt::Vertical);
  toolBar_->setIconSize(QSize(kToolButtonSize, kToolButtonSize));
  toolBar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
  toolBar_->setContextMenuPolicy(Qt::PreventContextMenu);
  auto* noTips = new CNoToolTips(toolBar_);
  for (const ::ToolButton& b : ShownToolBar()) {
    if (b.id == 0) {
      toolBar_->addSeparator();
      continue;
    }
    QAction* action = toolBar_->addAction(QString());
    action->setProperty(kCommandProperty, b.id);
    action->setCheckable(true);
    const int id = b.id;
    connect(action, &QAction::triggered, this, [this, id] { Trigger(id); });
    toolActions_[id] = action;
    if (QWidget* w = toolBar_->widgetForAction(action)) w->installEventFilter(noTips);
  }
  ShowToolBarWords();
  addToolBar(ToolBarSide(), toolBar_);
}

void CMainWindow::ShowToolBarWords() {
  for (const ::ToolButton& b : ShownToolBar()) {
    const auto found = toolActions_.find(b.id);
    if (found == toolActions_.end()) continue;
    QAction* action = found->second;
    const MenuItem* item = FindMenuCommand(b.id);
    const QString text = item ? QTr(item->text) : QString::fromStdString(b.caption);
    action->setIcon(QIcon(new CToolGlyphEngine(b)));
    action->setText(text);
    // The picture's words are not read out: a screen reader gets the command and its key.
    if (QWidget* w = toolBar_->widgetForAction(action)) {
      w->setAccessibleName(SpokenCommand(item, text));
    }
  }
}

void CMainWindow::ChooseLanguage(const std::string& code) {
  if (code == catalogue::CurrentLanguage() || !catalogue::SetLanguage(code)) return;
  Retranslate();
  if (handlers_.languageChanged) handlers_.languageChanged(code);
}

void CMainWindow::Retranslate() {
  QApplication::setLayoutDirection(catalogue::RightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
  // The menus are built again: their items' words, and the mnemonics that go with them.
  // The old menus go once this event is over (a language item of theirs may be what called
  // this); their shortcuts leave the window at once, so no key is had twice.
  for (const auto& [id, action] : menuActions_) removeAction(action);
  for (QAction* top : menuBar()->actions()) {
    if (QMenu* menu = top->menu()) menu->deleteLater();
  }
  menuBar()->clear();
  menuActions_.clear();
  languageActions_.clear();
  largeControlsAction_ = nullptr;
  BuildMenus();
  RefreshMenus();
  toolBar_->setWindowTitle(QTr("Tools"));
  ShowToolBarWords();
  for (const auto& [id, bar] : bars_) {
    bar->Retranslate();
    if (QDockWidget* dock = Dock(id)) dock->setWindowTitle(QTr(bar->Template().name));
    for (const ControlTemplate& c : bar->Template().controls) {
      if (CPictureControl* picture = bar->Picture(c.id)) {
        picture->setAccessibleName(id == IDD_THERMOMETER ? QTr("Thermometer") : QTr("Counts"));
      }
    }
  }
  if (QDockWidget* inset = Dock(IDD_INSET_BAR)) {
    if (const DialogTemplate* t = FindBar(IDD_INSET_BAR)) inset->setWindowTitle(QTr(t->name));
  }
  if (insetBar_) insetBar_->setAccessibleName(QTr(N_("Close-ups")));
  graphPanel_->Retranslate();
  view_->setAccessibleName(QTr("Scene"));
  // Longer words may want wider panels.
  FitSideBars();
}

void CMainWindow::Refresh(QAction* action, bool menu) {
  const QVariant id = action->property(kCommandProperty);
  if (!id.isValid() || !handlers_.commandState) return;
  const CCommandState state = handlers_.commandState(id.toInt());
  action->setEnabled(state.enabled);
  if (menu) {
    // Only a checked item carries a mark; an unchecked one shows no empty box.
    action->setCheckable(state.checked);
    // An empty tip gives the item back its text, which the menu does not show as a tip.
    action->setToolTip(QString::fromStdString(state.why));
  }
  action->setChecked(state.checked);
}

void CMainWindow::RefreshToolBar() {
  for (const auto& [id, action] : toolActions_) Refresh(action, false);
}

void CMainWindow::RefreshMenus() {
  for (const auto& [id, action] : menuActions_) Refresh(action, true);
  RefreshLargeControls();
}

void CMainWindow::Trigger(int id) {
  if (handlers_.command) handlers_.command(id);
  RefreshToolBar();
}

// --- Dialog bars ------------------------------------------------------------------------------

void CMainWindow::BuildBars() {
  // The panels take turns in one column at the right, as wide as the widest of them: a change
  // of simulation never changes its width, nor asks the window for more room than it has. A
  // panel taller than the room scrolls.
  for (const DialogTemplate& tmpl : DialogBars()) {
    auto* dock = new QDockWidget(QTr(tmpl.name), this);
    dock->setObjectName(QStringLiteral("bar%1").arg(tmpl.barId));
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    dock->setTitleBarWidget(new QWidget(dock));
    dock->setAllowedAreas(Area(tmpl.dock));

    if (tmpl.id == IDD_INSET_BAR) {
      insetBar_ = new CInsetBarWidget(CDialogUnits::ForTemplate(tmpl).Y(tmpl.cy), dock);
      // What the close-ups show is its description, kept current by the host.
      insetBar_->setAccessibleName(QTr(N_("Close-ups")));
      dock->setWidget(insetBar_);
    } else {
      // The bar sits at the top of its column, as a docked dialog does.
      auto* holder = new QWidget(dock);
      auto* layout = new QVBoxLayout(holder);
      layout->setContentsMargins(2, 2, 2, 2);
      auto* bar = new CTemplateWidget(tmpl, holder);
      layout->addWidget(bar);
      layout->addStretch(1);
      const int barId = tmpl.barId;
      bar->onCommand = [this, barId](int id) {
        if (handlers_.panelClick) handlers_.panelClick(barId, id);
        RefreshToolBar();
      };
      bars_[tmpl.barId] = bar;
      // The pictures speak through their descriptions (the reading, the counts); their names
      // say what they are.
      for (const ControlTemplate& c : tmpl.controls) {
        if (CPictureControl* picture = bar->Picture(c.id)) {
          picture->setAccessibleName(tmpl.id == IDD_THERMOMETER ? QTr("Thermometer")
                                                                : QTr("Counts"));
        }
      }
      if (tmpl.dock == DockSide::Left) {
        auto* scroll = new CBulbFirstScrollArea(dock);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidgetResizable(true);
        scroll->setWidget(holder);
        dock->setWidget(scroll);
      } else if (tmpl.dock == DockSide::Right) {
        auto* scroll = new QScrollArea(dock);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidgetResizable(true);
        scroll->setWidget(holder);
        dock->setWidget(scroll);
      } else {
        dock->setWidget(holder);
      }
    }
    addDockWidget(Area(tmpl.dock), dock, Qt::Vertical);
    docks_[tmpl.barId] = dock;
  }
  FitSideBars();
}

void CMainWindow::FitSideBars() {
  int panelColumn = 0;
  for (const auto& [id, bar] : bars_) {
    QWidget* holder = bar->parentWidget();
    if (QLayout* l = holder->layout()) l->activate();
    if (bar->Template().dock == DockSide::Right) {
      panelColumn = std::max(panelColumn, holder->sizeHint().width());
    }
  }
  // Room for the scroll bar is kept, so that the column stays as it is when one comes.
  const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  for (const auto& [id, bar] : bars_) {
    QDockWidget* dock = Dock(id);
    if (!dock) continue;
    if (bar->Template().dock == DockSide::Right) {
      dock->setFixedWidth(panelColumn + scrollBar);
    } else if (bar->Template().dock == DockSide::Left) {
      // The thermometer's column keeps its bar's width: nothing to drag. (Its scroll area's
      // own size hint keeps the bar's first size, so the bar is asked.)
      const int width = bar->parentWidget()->sizeHint().width();
      dock->widget()->setFixedWidth(width);
      dock->setFixedWidth(width);
    }
  }
}

void CMainWindow::BuildGraphDock() {
  graphDock_ = new QDockWidget(QTr("Graph"), this);
  graphDock_->setObjectName(QStringLiteral("graph"));
  // Dragged between the bottom and the right, or closed; a floating window would take the
  // keys away from the main window.
  graphDock_->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
  graphDock_->setAllowedAreas(Qt::BottomDockWidgetArea | BesideTheScene());
  graphPanel_ = new CGraphPanel(graphDock_);
  graphDock_->setWidget(graphPanel_);
  graphPanel_->onCommand = [this](int id) { Trigger(id); };
  graphPanel_->onResize = [this] {
    if (handlers_.graphResized) handlers_.graphResized();
  };
  addDockWidget(Qt::BottomDockWidgetArea, graphDock_);
  graphDock_->hide();
  connect(graphDock_, &QDockWidget::dockLocationChanged, this, [this] { KeepHalfForTheScene(); });
  connect(graphDock_, &QDockWidget::visibilityChanged, this, [this] { KeepHalfForTheScene(); });
}

void CMainWindow::KeepHalfForTheScene() {
  // The graph may take at most half of the room it shares with the scene, so that in a small
  // window the scene does not shrink to a strip under a graph of its usual size.
  const Qt::DockWidgetArea area = dockWidgetArea(graphDock_);
  const bool below = area == Qt::BottomDockWidgetArea;
  const bool beside = area == BesideTheScene();
  int maxHeight = QWIDGETSIZE_MAX;
  int maxWidth = QWIDGETSIZE_MAX;
  if (!graphDock_->isHidden()) {
    const QSize least = graphDock_->minimumSizeHint();
    if (below) maxHeight = std::max((view_->height() + graphDock_->height()) / 2, least.height());
    if (beside) maxWidth = std::max((view_->width() + graphDock_->width()) / 2, least.width());
  }
  if (graphDock_->maximumHeight() != maxHeight) graphDock_->setMaximumHeight(maxHeight);
  if (graphDock_->maximumWidth() != maxWidth) graphDock_->setMaximumWidth(maxWidth);
}

void CMainWindow::FollowDirection() {
  toolBar_->setAllowedAreas(ToolBarSide());
  if (toolBarArea(toolBar_) != ToolBarSide()) addToolBar(ToolBarSide(), toolBar_);
  for (const auto& [id, dock] : docks_) {
    const DialogTemplate* t = FindBar(id);
    if (!t) continue;
    const Qt::DockWidgetArea area = Area(t->dock);
    dock->setAllowedAreas(area);
    if (dockWidgetArea(dock) != area) addDockWidget(area, dock, Qt::Vertical);
  }
  const Qt::DockWidgetArea graph = dockWidgetArea(graphDock_);
  graphDock_->setAllowedAreas(Qt::BottomDockWidgetArea | BesideTheScene());
  if (graph != Qt::BottomDockWidgetArea && graph != BesideTheScene()) {
    addDockWidget(BesideTheScene(), graphDock_);
  }
}

void CMainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::LayoutDirectionChange) FollowDirection();
}

void CMainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  KeepHalfForTheScene();
  // A window manager maximizes the window after it is shown: until the controls' size has been
  // chosen, a window grown to hold a scene past 1,800 pixels takes large controls then.
  if (!largeControlsChosen_ && isVisible() && controlsZoom_ == 1 && LargeControlsByDefault()) {
    SetLargeControls(true);
  }
}

CTemplateWidget* CMainWindow::Bar(int id) const {
  const auto it = bars_.find(id);
  return it == bars_.end() ? nullptr : it->second;
}

QDockWidget* CMainWindow::Dock(int id) const {
  const auto it = docks_.find(id);
  return it == docks_.end() ? nullptr : it->second;
}

QAction* CMainWindow::MenuAction(int id) const {
  const auto it = menuActions_.find(id);
  return it == menuActions_.end() ? nullptr : it->second;
}

QAction* CMainWindow::ToolAction(int id) const {
  const auto it = toolActions_.find(id);
  return it == toolActions_.end() ? nullptr : it->second;
}

// --- Keys -------------------------------------------------------------------------------------

bool CMainWindow::eventFilter(QObject* watched, QEvent* event) {
  // The menus' states are brought up to date only as a menu opens; a key comes here before
  // its shortcut is matched, so a command's key works exactly when its rule enables it. It
  // comes to the focus widget, or to the window itself when nothing has the focus.
  if (event->type() == QEvent::ShortcutOverride) {
    const bool ours = watched->isWidgetType() ? static_cast<QWidget*>(watched)->window() == this
                                              : watched == windowHandle();
    if (ours) RefreshMenus();
  }
  return QMainWindow::eventFilter(watched, event);
}

void CMainWindow::keyPressEvent(QKeyEvent* event) {
  // Only what no widget of the window used arrives here (dialogs are windows of their own),
  // so Esc leaves full screen without taking it from anyone.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && handlers_.key &&
      handlers_.key(kLeaveFullScreenKey)) {
    event->accept();
    RefreshToolBar();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

// --- IFrame -----------------------------------------------------------------------------------

void CMainWindow::ShowToolBar(bool shown) {
  toolBar_->setVisible(shown);
}

bool CMainWindow::IsToolBarShown() const {
  return !toolBar_->isHidden();
}

void CMainWindow::RecalcLayout() {
  // Before the window is on the screen every bar may still be shown at once; laying that out
  // would stretch the window to hold them all. It is laid out when it first shows.
  if (isVisible() && layout()) layout()->activate();
}

void CMainWindow::SetCaption(const std::string& caption) {
  setWindowTitle(QString::fromStdString(caption));
}

void CMainWindow::Present(const CBitmap& scene, const RECT& square) {
  view_->Present(scene, square);
}

void CMainWindow::Close() {
  close();
}

void CMainWindow::SetFullScreen(bool on) {
  if (on == fullScreen_) return;
  fullScreen_ = on;
  if (on) {
    stateBefore_ = windowState() & ~Qt::WindowFullScreen;
    geometryBefore_ = geometry();
    // Only the menu bar goes: the bars the user chose to show stay, and the view takes the
    // room the frame and menu bar gave up.
    menuBar()->hide();
    setWindowState(stateBefore_ | Qt::WindowFullScreen);
  } else {
    setWindowState(stateBefore_);
    menuBar()->show();
  }
  // The window manager acts on the request in its own time; without one (a bare X server
  // driving a projector) nobody does, and the window sizes itself.
  QTimer::singleShot(kWindowManagerDelayMs, this, [this] { FitWithoutWindowManager(); });
}

void CMainWindow::FitWithoutWindowManager() {
  if (!isVisible()) return;
  if (fullScreen_) {
    const QScreen* s = screen();
    if (!s || geometry() != geometryBefore_ || geometry() == s->geometry()) return;
    setGeometry(s->geometry());
    sizedForFullScreen_ = true;
  } else if (sizedForFullScreen_) {
    sizedForFullScreen_ = false;
    const QScreen* s = screen();
    if (s && geometry() == s->geometry()) setGeometry(geometryBefore_);
  }
}

bool CMainWindow::IsFullScreen() const {
  return fullScreen_;
}

// --- Large Controls ---------------------------------------------------------------------------

int CMainWindow::LargeControlsFactor(const QSize& screen) {
  return std::max(1, screen.height() / kDesktopRows);
}

bool CMainWindow::HasLargeControls() const {
  // A screen that cannot hold the bars twice as large has no room for Large Controls.
  const QScreen* s = screen();
  return s && LargeControlsFactor(s->availableGeometry().size()) > 1;
}

bool CMainWindow::LargeControlsByDefault(const QSize& window, double dpr, const QSize& chrome) {
  // A scaled screen already enlarges the controls.
  if (dpr != 1.0) return false;
  const int scene = std::min(window.width() - chrome.width(), window.height() - chrome.height());
  return scene > kLargeSceneSide;
}

bool CMainWindow::LargeControlsByDefault() {
  const QScreen* s = screen();
  if (!s) return false;
  if (layout()) layout()->activate();
  // The room the window's bars take beside and above the view, at their desktop size. The
  // window's own size counts, not the screen's: a window left small on a large screen keeps
  // a small scene, which large bars would squeeze to a strip.
  const QSize chrome(std::max(0, width() - view_->width()),
                     std::max(0, height() - view_->height()));
  return LargeControlsByDefault(size(), s->devicePixelRatio(), chrome);
}

void CMainWindow::SetLargeControls(bool on) {
  largeControlsChosen_ = true;
  const QScreen* s = screen();
  const int zoom = on && s ? LargeControlsFactor(s->availableGeometry().size()) : 1;
  if (zoom == controlsZoom_) return;
  controlsZoom_ = zoom;
  toolBar_->setIconSize(QSize(kToolButtonSize * zoom, kToolButtonSize * zoom));
  for (const auto& [id, bar] : bars_) bar->SetZoom(zoom);
  // Side bars take their (new) templates' widths.
  FitSideBars();
  graphPanel_->SetZoom(zoom);
  if (layout()) layout()->activate();
  RefreshLargeControls();
  if (handlers_.picturesResized) handlers_.picturesResized();
}
