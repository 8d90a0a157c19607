// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The hint line on the real window: what it says over the blank placeholder and over a
// simulation that opens stopped, where it is drawn, and when it goes. Ticks are fired by hand,
// so "its first seconds" is a count of ticks, not a wait.
#include <gtest/gtest.h>

#include <QDialog>
#include <QImage>
#include <QTimer>
#include <QUrl>
#include <memory>
#include <string>

#include "app/chooser_codes.h"
#include "app/molarium_app.h"
#include "base/catalogue.h"
#include "event_wait.h"
#include "framework/command_ids.h"
#include "hosts/qt/main_window.h"
#include "hosts/qt/navigating_browser.h"
#include "hosts/qt/qt_dialogs.h"
#include "hosts/qt/qt_host.h"
#include "hosts/qt/qt_timers.h"
#include "hosts/qt/view_widget.h"

#include "window_session.h"

namespace {

// In English; the window shows them in the language the test runs in.
const std::string kChoose = "Choose a simulation: Select New Simulation (Ctrl+O)";
const std::string kStopped = "Stopped: press Normal (Ctrl+2) to start";
constexpr int kGases = 129;           // opens stopped
constexpr int kChangesOfState = 101;  // opens running
constexpr int kDecay = 103;           // opens stopped

class HintLineTest : public ::testing::Test, protected CWindowSession {
 protected:
  void SetUp() override {
    StartWindow();
    ASSERT_TRUE(WaitFor([this] { return View().isVisible() && View().width() > 200; }));
  }

  CViewWidget& View() { return host_->Window().View(); }
  std::string Hint() { return View().Hint().toStdString(); }

  // The hint as the screen shows it: the view's own pixels in its box hold ink that is
  // neither the grey ground nor the scene.
  void ExpectDrawn(const std::string& row) {
    const QRect box = View().HintRect();
    ASSERT_FALSE(box.isEmpty()) << row;
    EXPECT_TRUE(View().rect().contains(box)) << row << ": the hint leaves the view";
    const QImage shot = View().grab(box).toImage().convertToFormat(QImage::Format_RGB32);
    int ink = 0;
    for (int y = 0; y < shot.height(); ++y) {
      for (int x = 0; x < shot.width(); ++x) ink += qGray(shot.pixel(x, y)) < 0x40;
    }
    EXPECT_GT(ink, 20) << row << ": no text where the hint should be";
  }
};

TEST_F(HintLineTest, PlaceholderSaysHowToChooseAndKeepsSayingIt) {
  // The start-up chooser was cancelled: the blank placeholder is current.
  EXPECT_EQ(Hint(), Tr(kChoose));
  ExpectDrawn("placeholder");
  // Commands and ticks do not take it away while the placeholder stays.
  Menu(ID_TEMP_STEP_UP);
  Ticks(CMolariumApp::kStoppedHintTicks + 1);
  EXPECT_EQ(Hint(), Tr(kChoose));
  // A cancelled chooser leaves it too; choosing a simulation replaces it.
  Menu(ID_SELECT_NEW);
  EXPECT_EQ(Hint(), Tr(kChoose));
  Select(kChangesOfState);
  EXPECT_EQ(Hint(), "") << "a running simulation needs no hint";
  EXPECT_TRUE(View().HintRect().isEmpty());
}

TEST_F(HintLineTest, StoppedSceneSaysHowToStartUntilTheFirstCommand) {
  // Each command that is not a selection takes the hint away; a new stopped simulation brings
  // it back.
  const struct {
    const char* row;
    int command;
  } kCases[] = {
      {"Normal", ID_SPEED_NORMAL},
      {"Step Up", ID_TEMP_STEP_UP},
      {"Stop", ID_SPEED_STOP},
      {"Label Particles", ID_LABEL_PARTICLES},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.row);
    Select(kGases);
    ASSERT_EQ(Current().GetSpeed(), 0);
    Ticks(2);  // a frame on the screen, so the hint sits beside the scene
    EXPECT_EQ(Hint(), Tr(kStopped));
    ExpectDrawn(c.row);
    Menu(c.command);
    EXPECT_EQ(Hint(), "");
    Ticks(1);
    EXPECT_EQ(Hint(), "") << "the hint came back after " << c.row;
    Select(kChangesOfState);
  }
}

TEST_F(HintLineTest, StoppedHintLastsItsTicksThenGoes) {
  Select(kDecay);
  ASSERT_EQ(Current().GetSpeed(), 0);
  Ticks(CMolariumApp::kStoppedHintTicks / 2);
  EXPECT_EQ(Hint(), Tr(kStopped));
  Ticks(CMolariumApp::kStoppedHintTicks / 2 + 1);
  EXPECT_EQ(Hint(), "");
  // Still stopped, still no hint: only a fresh selection shows it again.
  EXPECT_EQ(Current().GetSpeed(), 0);
  Select(kGases);
  EXPECT_EQ(Hint(), Tr(kStopped));
}

TEST_F(HintLineTest, HintStaysInTheGreyWhateverTheShape) {
  Select(kGases);
  // Wide and tall views have a margin for the line beside or below the scene; a nearly square
  // one puts it over the scene's foot. It is inside the view either way.
  const struct {
    QSize size;
    bool inMargin;
  } kShapes[] = {{{1600, 600}, true}, {{700, 900}, true}, {{760, 720}, false}};
  host_->Window().showNormal();
  for (const auto& shape : kShapes) {
    host_->Window().resize(shape.size);
    ASSERT_TRUE(WaitFor([&] { return host_->Window().size() == shape.size; }));
    Ticks(2);
    const std::string row =
        std::to_string(shape.size.width()) + "x" + std::to_string(shape.size.height());
    ASSERT_EQ(Hint(), Tr(kStopped)) << row;
    ExpectDrawn(row);
    if (shape.inMargin) {
      const RECT& s = host_->App().View().square;
      const double dpr = View().devicePixelRatioF();
      const QRect square(static_cast<int>(s.left / dpr), static_cast<int>(s.top / dpr),
                         static_cast<int>(s.Width() / dpr), static_cast<int>(s.Height() / dpr));
      EXPECT_FALSE(View().HintRect().intersects(square)) << row << ": the hint covers the scene";
    }
  }
}

}  // namespace
