// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The desktop window's keys, full screen and graph panel on the offscreen platform, driven
// through the same host object that main() starts: keys typed on the window reach the
// program under the commands' rules, full screen hides the menu bar and comes back as it
// was, and the graph panel shows exactly what the program paints for its counts.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <functional>
#include <memory>

#include "app/graph_controller.h"
#include "app/molarium_app.h"
#include "app/resource_tables.h"
#include "app/series_graph.h"
#include "app/series_recorder.h"
#include "event_wait.h"
#include "framework/command_ids.h"
#include "gfx/raster_dc.h"
#include "hosts/qt/graph_panel.h"
#include "hosts/qt/main_window.h"
#include "hosts/qt/qt_dialogs.h"
#include "hosts/qt/qt_host.h"
#include "hosts/qt/qt_sound.h"
#include "hosts/qt/template_widget.h"
#include "hosts/qt/view_widget.h"
#include "simulations/particles_and_states/diffusion.h"

namespace {

constexpr int kDecay = 103;
constexpr int kSimpleReaction = 104;

class KeysTest : public ::testing::Test {
 public:
  void SetUp() override {
    host_ = std::make_unique<CQtHost>();
    host_->Dialogs().onDialogShown = [this](QWidget* d) {
      ++dialogsShown_;
      QTimer::singleShot(0, d, [this, d] { onDialog_(d); });
    };
    // The keys are the same whatever the machine plays sound on: Sound Effects is to be had.
    host_->Sound().hasOutput = [] { return true; };
    host_->Start();
    dialogsShown_ = 0;  // the chooser at the start
    QApplication::setActiveWindow(&Window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
  }

  CMolariumApp& App() { return host_->App(); }
  CMainWindow& Window() { return host_->Window(); }
  CProgram& Current() { return *App().Document().current; }
  bool Checked(int id) { return App().QueryCommand(id).checked; }

  // The keys in the menus' notation, typed on whatever has the focus in the window.
  void Type(const char* keys) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &Window();
    QTest::keySequence(target, QKeySequence::fromString(QString::fromLatin1(keys)));
  }

  std::unique_ptr<CQtHost> host_;
  // What the test does with each modal dialog: by default closes it without a choice.
  std::function<void(QWidget*)> onDialog_ = [](QWidget* d) { static_cast<QDialog*>(d)->reject(); };
  int dialogsShown_ = 0;
};

TEST_F(KeysTest, EachKeyGivesItsMenuCommand) {
  struct Case {
    const char* keys;
    std::function<void(KeysTest&)> before;  // runs after the program is selected
    std::function<bool(KeysTest&)> done;
  };
  const auto none = [](KeysTest&) {};
  // Runs the simulation until its clock has moved, however long a busy machine takes.
  const auto ran = [](KeysTest& t) {
    t.Current().SetSpeed(25);
    ASSERT_TRUE(WaitFor([&t] { return t.App().Document().series.Now() > 0.0; }));
  };
  const auto restarted = [](KeysTest& t) { return t.App().Document().series.Now() == 0.0; };
  const Case cases[] = {
      {"Ctrl+0", [](KeysTest& t) { t.Current().SetSpeed(25); },
       [](KeysTest& t) { return t.Current().GetSpeed() == 0; }},
      {"Ctrl+1", none, [](KeysTest& t) { return t.Current().GetSpeed() == 5; }},
      {"Ctrl+2", [](KeysTest& t) { t.Current().SetSpeed(0); },
       [](KeysTest& t) { return t.Current().GetSpeed() == 25; }},
      {"Ctrl+3", none, [](KeysTest& t) { return t.Current().GetSpeed() == 100; }},
      {"PgUp", [](KeysTest& t) { t.Current().temperature = 50; },
       [](KeysTest& t) { return t.Current().temperature == 55; }},
      {"Ctrl+Up", [](KeysTest& t) { t.Current().temperature = 50; },
       [](KeysTest& t) { return t.Current().temperature == 55; }},
      {"PgDown", [](KeysTest& t) { t.Current().temperature = 50; },
       [](KeysTest& t) { return t.Current().temperature == 45; }},
      {"Ctrl+Down", [](KeysTest& t) { t.Current().temperature = 50; },
       [](KeysTest& t) { return t.Current().temperature == 45; }},
      {"Ctrl+PgUp", none, [](KeysTest& t) { return t.Checked(ID_TEMP_HEAT_SLOWLY); }},
      {"Ctrl+Shift+Up", none, [](KeysTest& t) { return t.Checked(ID_TEMP_HEAT_SLOWLY); }},
      {"Ctrl+PgDown", none, [](KeysTest& t) { return t.Checked(ID_TEMP_COOL_SLOWLY); }},
      {"Ctrl+Shift+Down", none, [](KeysTest& t) { return t.Checked(ID_TEMP_COOL_SLOWLY); }},
      {"F5", ran, restarted},
      {"Ctrl+R", ran, restarted},
      {"Ctrl+M", none, [](KeysTest& t) { return !t.App().Document().docSoundOn; }},
      {"Ctrl+I", none, [](KeysTest& t) { return t.App().Document().docReverseContrast; }},
      {"Ctrl+K", none, [](KeysTest& t) { return t.Current().pickMode == PickKey; }},
      {"Ctrl+L", none, [](KeysTest& t) { return t.Current().pickMode == PickLabel; }},
      {"Ctrl+G", none, [](KeysTest& t) { return !t.Window().GraphDock().isHidden(); }},
      {"F11", none, [](KeysTest& t) { return t.Window().IsFullScreen(); }},
      {"F8", none, [](KeysTest& t) { return t.Window().Dock(IDD_THERMOMETER)->isHidden(); }},
      {"F9", none, [](KeysTest& t) { return t.Window().ToolBar().isHidden(); }},
      {"Ctrl+D", none, [](KeysTest& t) { return t.App().Document().docFlatSpheres; }},
      {"Alt+Left", [](KeysTest& t) { t.App().Document().SelectProgram(kSimpleReaction); },
       [](KeysTest& t) { return t.Current().GetId() == kDecay; }},
      {"Ctrl+O", none, [](KeysTest& t) { return t.dialogsShown_ == 1; }},
      {"Ctrl+C", none, [](KeysTest& t) { return t.dialogsShown_ == 1; }},
      {"F1", none, [](KeysTest& t) { return t.dialogsShown_ == 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // Each case from the same start: Radioactive Decay shown, nothing toggled.
    KeysTest& t = *this;
    host_.reset();
    SetUp();
    App().Document().SelectProgram(kDecay);
    c.before(t);
    EXPECT_FALSE(c.done(t)) << "already so before the key";
    Type(c.keys);
    EXPECT_TRUE(WaitFor([&] { return c.done(t); }));
  }
}

TEST_F(KeysTest, EveryMenuKeyIsShownAndGivesItsCommand) {
  // The table's keys, in the menus as they are shown, and every one leads back to its item.
  int keyed = 0;
  std::function<void(const std::vector<MenuItem>&)> visit =
      [&](const std::vector<MenuItem>& items) {
        for (const MenuItem& item : items) {
          visit(item.items);
          if (item.keys.empty()) continue;
          ++keyed;
          QAction* action = Window().MenuAction(item.id);
          ASSERT_NE(action, nullptr) << item.text;
          QList<QKeySequence> want;
          for (const std::string& key : item.keys) {
            want << QKeySequence::fromString(QString::fromStdString(key));
            EXPECT_FALSE(want.back().isEmpty()) << key;
            EXPECT_EQ(CommandForKey(key), item.id) << key;
          }
          EXPECT_EQ(action->shortcuts(), want) << item.text;
          EXPECT_EQ(action->shortcut().toString().toStdString(), item.keys.front()) << item.text;
          EXPECT_TRUE(Window().actions().contains(action))
              << item.text << ": not held by the window";
        }
      };
  visit(MenuBar());
  EXPECT_GT(keyed, 0);
}

TEST_F(KeysTest, AKeyFollowsTheRuleNotTheMenuAsItWasLastShown) {
  QAction* previous = Window().MenuAction(ID_SELECT_PREVIOUS);
  ASSERT_NE(previous, nullptr);

  // One program in the history: Select Previous is disabled, even where the menu still shows
  // it enabled.
  App().Document().history.resize(1);
  App().Document().SelectProgram(kDecay);
  App().Document().history.assign(1, App().Document().current);
  previous->setEnabled(true);
  Type("Alt+Left");
  // Handling the key brings the menu up to date; nothing else has changed by then.
  EXPECT_TRUE(WaitFor([&] { return !previous->isEnabled(); }));
  EXPECT_EQ(Current().GetId(), kDecay);

  // Two programs: the key works although the menu last showed the item disabled.
  App().Document().SelectProgram(kSimpleReaction);
  ASSERT_FALSE(previous->isEnabled());
  Type("Alt+Left");
  EXPECT_TRUE(WaitFor([&] { return Current().GetId() == kDecay; }));
}

TEST_F(KeysTest, FullScreenHidesOnlyTheMenuBarAndEscBringsTheWindowBack) {
  App().Document().SelectProgram(kDecay);
  ASSERT_TRUE(WaitFor([&] { return Window().windowState() & Qt::WindowMaximized; }));
  const QRect before = Window().geometry();
  const int viewHeight = Window().View().height();
  ASSERT_FALSE(Window().menuBar()->isHidden());
  ASSERT_FALSE(Window().ToolBar().isHidden());

  Type("F11");
  EXPECT_TRUE(Window().IsFullScreen());
  EXPECT_TRUE(Window().windowState() & Qt::WindowFullScreen);
  EXPECT_TRUE(Window().menuBar()->isHidden());
  EXPECT_FALSE(Window().ToolBar().isHidden());
  EXPECT_FALSE(Window().Dock(IDD_THERMOMETER)->isHidden());
  EXPECT_TRUE(Checked(ID_VIEW_FULL_SCREEN));
  // The view takes the menu bar's room, and the scene's square follows its new size.
  EXPECT_TRUE(WaitFor([&] { return Window().View().height() > viewHeight; }));
  const CViewWidget& view = Window().View();
  EXPECT_EQ(App().View().square.top + App().View().square.bottom, view.DeviceHeight() / 2 * 2);

  // The keys still work with the menu bar hidden.
  Type("Ctrl+3");
  EXPECT_TRUE(WaitFor([&] { return Current().GetSpeed() == 100; }));

  // Esc in a dialog closes the dialog, not full screen.
  onDialog_ = [](QWidget* d) { QTest::keyClick(d, Qt::Key_Escape); };
  Type("F1");
  EXPECT_EQ(dialogsShown_, 1);
  EXPECT_TRUE(Window().IsFullScreen());

  Type("Esc");
  EXPECT_FALSE(Window().IsFullScreen());
  EXPECT_FALSE(Window().menuBar()->isHidden());
  EXPECT_TRUE(WaitFor([&] { return Window().geometry() == before; }));
  EXPECT_TRUE(Window().windowState() & Qt::WindowMaximized);
  EXPECT_FALSE(Checked(ID_VIEW_FULL_SCREEN));

  // Esc outside full screen gives nothing; F11 twice is there and back.
  Type("Esc");
  EXPECT_FALSE(Window().IsFullScreen());
  Type("F11");
  Type("F11");
  EXPECT_FALSE(Window().IsFullScreen());
  EXPECT_FALSE(Window().menuBar()->isHidden());
}

TEST_F(KeysTest, APanelButtonKeepsItsOwnKeys) {
  constexpr int kDiffusion = 102;
  App().Document().SelectProgram(kDiffusion);
  CTemplateWidget* bar = Window().Bar(IDD_DIFFUSION);
  ASSERT_NE(bar, nullptr);
  auto* button = qobject_cast<QAbstractButton*>(bar->Control(IDC_RED_25));
  ASSERT_NE(button, nullptr);
  button->setFocus();
  ASSERT_TRUE(WaitFor([&] { return button->hasFocus(); }));
  QTest::keyClick(button, Qt::Key_Space);
  auto& program = dynamic_cast<CProg_Diff&>(*App().Document().FindProgram(kDiffusion));
  EXPECT_TRUE(WaitFor([&] { return program.redProportion == 0.25; }));
}

// --- The graph panel ---------------------------------------------------------------------------

class GraphPanelTest : public KeysTest {
 protected:
  CGraphPanel& Panel() { return Window().GraphPanel(); }

  // The panel's pixels against the program's own painting of the counts at the same size.
  void ExpectShowsTheCounts() {
    const CBitmap& shown = Panel().GraphSurface().Bitmap();
    ASSERT_EQ(shown.Width(), Panel().GraphSurface().DeviceWidth());
    ASSERT_EQ(shown.Height(), Panel().GraphSurface().DeviceHeight());
    CRasterDC want(shown.Width(), shown.Height());
    PaintSeriesGraph(want, App().Document().series,
                     CGraphStyle{App().Document().docReverseContrast, Panel().PixelScale()});
    long long differing = 0;
    for (int y = 0; y < shown.Height(); ++y) {
      for (int x = 0; x < shown.Width(); ++x) differing += shown.At(x, y) != want.GetPixel(x, y);
    }
    EXPECT_EQ(differing, 0);
  }
};

TEST_F(GraphPanelTest, ShowsTheProgramsCountsAtItsOwnSizeAndAfterAResize) {
  // Room for the graph to grow: it takes at most half of what it shares with the scene, and
  // the offscreen screen at scale 2 is only 400x300.
  Window().showNormal();
  Window().resize(1024, 720);
  App().Document().SelectProgram(kDecay);
  EXPECT_TRUE(Window().GraphDock().isHidden());
  EXPECT_EQ(Window().dockWidgetArea(&Window().GraphDock()), Qt::BottomDockWidgetArea);
  Type("Ctrl+3");
  Type("Ctrl+G");
  ASSERT_TRUE(WaitFor([&] { return App().Document().series.Rows() > 20; }));
  EXPECT_TRUE(Panel().IsShown());
  EXPECT_TRUE(Checked(ID_VIEW_GRAPH));
  ExpectShowsTheCounts();

  // A taller panel: a new surface, painted at once whether or not a row came in.
  Type("Ctrl+0");
  const QSize was = Panel().GraphSurface().size();
  Window().resizeDocks({&Window().GraphDock()}, {was.height() + 120}, Qt::Vertical);
  ASSERT_TRUE(WaitFor([&] { return Panel().GraphSurface().size() != was; }));
  ExpectShowsTheCounts();

  // Reverse contrast repaints it dark on white.
  Type("Ctrl+I");
  const std::size_t rows = App().Document().series.Rows();
  Type("Ctrl+2");
  ASSERT_TRUE(WaitFor([&] { return App().Document().series.Rows() > rows; }));
  ExpectShowsTheCounts();
}

TEST_F(GraphPanelTest, ItsCloseButtonAndTheMenuAgree) {
  App().Document().SelectProgram(kDecay);
  Type("Ctrl+G");
  ASSERT_TRUE(Panel().IsShown());
  Window().GraphDock().close();
  EXPECT_FALSE(Panel().IsShown());
  Window().RefreshMenus();
  EXPECT_FALSE(Window().MenuAction(ID_VIEW_GRAPH)->isChecked());
  // The key shows it again: it toggles what is shown, not what the menu showed last.
  Type("Ctrl+G");
  EXPECT_TRUE(Panel().IsShown());
  EXPECT_TRUE(WaitFor([&] { return !Panel().GraphSurface().Bitmap().Empty(); }));
  ExpectShowsTheCounts();
  Type("Ctrl+G");
  EXPECT_FALSE(Panel().IsShown());
  EXPECT_EQ(Panel().BeginPaint(), nullptr);
}

TEST_F(GraphPanelTest, CopyPutsThePictureOnTheClipboard) {
  App().Document().SelectProgram(kSimpleReaction);
  Type("Ctrl+G");
  Type("Ctrl+3");
  ASSERT_TRUE(WaitFor([&] { return App().Document().series.Rows() > 5; }));
  QApplication::clipboard()->clear();
  QTest::mouseClick(&Panel().CopyButton(), Qt::LeftButton);
  const QMimeData* data = QApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  ASSERT_TRUE(data->hasFormat(QStringLiteral("image/png")));
  QImage png;
  ASSERT_TRUE(png.loadFromData(data->data(QStringLiteral("image/png")), "PNG"));
  EXPECT_EQ(png.size(), QSize(CGraphController::kCopyWidth, CGraphController::kCopyHeight));
  ASSERT_TRUE(data->hasFormat(QStringLiteral("image/svg+xml")));
  QSvgRenderer svg(data->data(QStringLiteral("image/svg+xml")));
  EXPECT_TRUE(svg.isValid());
}

TEST_F(GraphPanelTest, SaveAsCsvWritesTheRowsOrSaysWhyNot) {
  App().Document().SelectProgram(kDecay);
  Type("Ctrl+G");
  Type("Ctrl+3");
  ASSERT_TRUE(WaitFor([&] { return App().Document().series.Rows() > 5; }));
  Type("Ctrl+0");
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("decay.csv"));
  std::string csvWhenAsked;
  QString offered;
  onDialog_ = [&](QWidget* d) {
    auto* files = qobject_cast<QFileDialog*>(d);
    ASSERT_NE(files, nullptr);
    offered = files->selectedFiles().value(0);
    csvWhenAsked = App().Document().series.Csv();
    files->selectFile(path);
    static_cast<QDialog*>(files)->accept();  // as its Save button does
  };
  QTest::mouseClick(&Panel().SaveButton(), Qt::LeftButton);
  EXPECT_EQ(dialogsShown_, 1);
  EXPECT_TRUE(offered.endsWith(QStringLiteral("/Radioactive Decay counts.csv")))
      << offered.toStdString();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray written = file.readAll();
  EXPECT_TRUE(written.startsWith("time,temperature,"));
  EXPECT_EQ(written.toStdString(), csvWhenAsked);

  // A folder that is not there: the user is told, naming the file.
  const QString nowhere = dir.filePath(QStringLiteral("missing/decay.csv"));
  QString told;
  onDialog_ = [&](QWidget* d) {
    if (auto* files = qobject_cast<QFileDialog*>(d)) {
      // The dialog itself would refuse the folder: the answer comes as the user's path.
      files->selectFile(nowhere);
      static_cast<QDialog*>(files)->accept();  // as its Save button does
    } else if (auto* box = qobject_cast<QMessageBox*>(d)) {
      told = box->text();
      box->accept();
    }
  };
  QTest::mouseClick(&Panel().SaveButton(), Qt::LeftButton);
  EXPECT_TRUE(told.contains(nowhere)) << told.toStdString();
  EXPECT_FALSE(QFile::exists(nowhere));
}

TEST_F(GraphPanelTest, AStoppedSimulationAddsNoRowsAndNoTwoRowsShareATime) {
  App().Document().SelectProgram(kDecay);
  Type("Ctrl+G");
  const CSeriesRecorder& series = App().Document().series;
  const auto ticksGo = [&](int ticks) {
    const long long frames = Window().View().PresentCount();
    ASSERT_TRUE(WaitFor([&] { return Window().View().PresentCount() >= frames + ticks; }));
  };
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Type("Ctrl+0");
    const std::size_t rows = series.Rows();
    ticksGo(20);
    EXPECT_EQ(series.Rows(), rows) << "rows taken while stopped";
    Type("Ctrl+2");
    ASSERT_TRUE(WaitFor([&] { return series.Rows() >= rows + 3; }));
  }
  Type("Ctrl+0");
  ticksGo(5);
  for (std::size_t i = 1; i < series.Rows(); ++i) {
    ASSERT_GT(series.Time(i), series.Time(i - 1)) << "row " << i;
  }
}

// A text of the graph's SVG: where it stands, its colour and what it says.
struct CSvgText {
  int x = 0;
  int y = 0;
  QString fill;
  QString text;
};

std::vector<CSvgText> SvgTexts(const QString& svg) {
  static const QRegularExpression text(QStringLiteral(
      R"re(<text x="(-?\d+)" y="(-?\d+)"[^>]* fill="(#[0-9a-f]{6})"[^>]*>([^<]*)</text>)re"));
  std::vector<CSvgText> found;
  for (QRegularExpressionMatchIterator it = text.globalMatch(svg); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    found.push_back({m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3), m.captured(4)});
  }
  return found;
}

TEST_F(GraphPanelTest, TheCountAxisShowsWholeCountsAtEveryLine) {
  // Electrolysis counts six ions of each kind: an axis to 6 was divided in fifths of 1.2.
  constexpr int kElectrolysis = 108;
  App().Document().SelectProgram(kElectrolysis);
  Type("Ctrl+G");
  Type("Ctrl+2");
  ASSERT_TRUE(WaitFor([&] { return App().Document().series.Rows() > 3; }));
  Type("Ctrl+0");
  double most = 0;
  const CSeriesRecorder& series = App().Document().series;
  for (std::size_t r = 0; r < series.Rows(); ++r) {
    for (int s = 0; s < static_cast<int>(series.Series().size()); ++s) {
      most = std::max(most, series.Value(r, s));
    }
  }
  ASSERT_GT(most, 5.0);

  QApplication::clipboard()->clear();
  QTest::mouseClick(&Panel().CopyButton(), Qt::LeftButton);
  const QMimeData* data = QApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  const std::vector<CSvgText> texts =
      SvgTexts(QString::fromUtf8(data->data(QStringLiteral("image/svg+xml"))));
  // Each line of the grid has the temperature's label in grey at the right and the count's
  // at the left, on the same height.
  std::vector<double> counts;
  for (const CSvgText& temperature : texts) {
    if (temperature.fill != QLatin1String("#808080")) continue;
    const CSvgText* count = nullptr;
    for (const CSvgText& t : texts) {
      if (t.y == temperature.y && t.fill != temperature.fill && (!count || t.x < count->x)) {
        count = &t;
      }
    }
    ASSERT_NE(count, nullptr) << "no count beside " << temperature.text.toStdString();
    bool number = false;
    counts.push_back(count->text.toDouble(&number));
    EXPECT_TRUE(number) << count->text.toStdString();
    EXPECT_FALSE(count->text.contains(QLatin1Char('.'))) << count->text.toStdString();
  }
  ASSERT_EQ(counts.size(), 6u);
  std::sort(counts.begin(), counts.end());
  EXPECT_EQ(counts.front(), 0.0);
  EXPECT_GE(counts.back(), most);
  for (std::size_t i = 1; i < counts.size(); ++i) {
    EXPECT_EQ(counts[i] - counts[i - 1], counts[1]) << "evenly spaced lines";
    EXPECT_EQ(counts[i], std::floor(counts[i])) << "a line at a fraction of a count";
  }
}

// An environment variable set for one test and put back after it.
class CEnvironmentVariable {
 public:
  CEnvironmentVariable(const char* name, const QString& value)
      : name_(name), had_(qEnvironmentVariableIsSet(name)), was_(qgetenv(name)) {
    qputenv(name_, value.toLocal8Bit());
  }
  ~CEnvironmentVariable() {
    if (had_) {
      qputenv(name_, was_);
    } else {
      qunsetenv(name_);
    }
  }
  CEnvironmentVariable(const CEnvironmentVariable&) = delete;
  CEnvironmentVariable& operator=(const CEnvironmentVariable&) = delete;

 private:
  const char* name_;
  bool had_;
  QByteArray was_;
};

TEST_F(GraphPanelTest, SaveAsCsvOffersAnAbsoluteFolderThatIsThere) {
  App().Document().SelectProgram(kDecay);
  Type("Ctrl+G");
  struct Case {
    const char* what;
    bool documents;  // whether the account has a Documents folder
  };
  for (const Case& c :
       {Case{"no Documents folder: home", false}, Case{"a Documents folder: there", true}}) {
    SCOPED_TRACE(c.what);
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // Nothing from the account that runs the test: its own folders and settings.
    const CEnvironmentVariable homeVariable("HOME", home.path());
    const CEnvironmentVariable config("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")));
    if (c.documents) {
      ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("Documents")));
    }
    const QString folder =
        c.documents ? home.filePath(QStringLiteral("Documents")) : QDir(home.path()).path();
    QString offered;
    QString looksIn;
    onDialog_ = [&](QWidget* d) {
      auto* files = qobject_cast<QFileDialog*>(d);
      ASSERT_NE(files, nullptr);
      offered = files->selectedFiles().value(0);
      looksIn = files->directory().absolutePath();
      files->reject();
    };
    QTest::mouseClick(&Panel().SaveButton(), Qt::LeftButton);
    EXPECT_EQ(looksIn.toStdString(), folder.toStdString());
    EXPECT_EQ(offered.toStdString(),
              (folder + QStringLiteral("/Radioactive Decay counts.csv")).toStdString());
    EXPECT_TRUE(QDir::isAbsolutePath(offered)) << offered.toStdString();
  }
}

// Files this process writes may grow to `bytes` at most while it lives: a disk that fills.
class CFileSizeLimit {
 public:
  explicit CFileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &before_);
    rlimit limit = before_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
    // A write past the limit fails with EFBIG instead of ending the process.
    signalBefore_ = std::signal(SIGXFSZ, SIG_IGN);
  }
  ~CFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, signalBefore_);
  }
  CFileSizeLimit(const CFileSizeLimit&) = delete;
  CFileSizeLimit& operator=(const CFileSizeLimit&) = delete;

 private:
  rlimit before_{};
  void (*signalBefore_)(int) = nullptr;
};

TEST_F(GraphPanelTest, ASaveThatFailsMidwaySaysWhyAndLeavesTheOldFileAsItWas) {
  App().Document().SelectProgram(kDecay);
  Type("Ctrl+G");
  Type("Ctrl+3");
  // Rows enough that the file is well past the limit below.
  ASSERT_TRUE(WaitFor([&] { return App().Document().series.Rows() > 20; }));
  Type("Ctrl+0");
  ASSERT_GT(App().Document().series.Csv().size(), 256u);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("decay.csv"));
  {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the counts saved last lesson\n");
  }
  QString told;
  onDialog_ = [&](QWidget* d) {
    if (auto* files = qobject_cast<QFileDialog*>(d)) {
      files->setOption(QFileDialog::DontConfirmOverwrite);  // as if the user said Yes
      files->selectFile(path);
      static_cast<QDialog*>(files)->accept();  // as its Save button does
    } else if (auto* box = qobject_cast<QMessageBox*>(d)) {
      told = box->text();
      box->accept();
    }
  };
  {
    const CFileSizeLimit full(128);
    QTest::mouseClick(&Panel().SaveButton(), Qt::LeftButton);
  }
  EXPECT_TRUE(told.contains(path)) << told.toStdString();
  EXPECT_TRUE(told.contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << told.toStdString();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll().toStdString(), "the counts saved last lesson\n");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1)
      << "a part of the file was left behind: "
      << QDir(dir.path())
             .entryList(QDir::Files | QDir::Hidden)
             .join(QLatin1Char(' '))
             .toStdString();
}

}  // namespace
