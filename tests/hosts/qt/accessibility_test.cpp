// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// What a screen reader gets from the real window, read through Qt's accessibility interfaces
// as an assistive technology reads them: the tool bar's buttons by command and key, a name for
// every panel control, the thermometer's reading and the counts as text, and a scene that
// describes itself, no more often than its ticks allow.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QDialog>
#include <QDockWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <memory>
#include <string>

#include "app/chooser_codes.h"
#include "app/molarium_app.h"
#include "app/resource_tables.h"
#include "framework/command_ids.h"
#include "hosts/qt/inset_bar_widget.h"
#include "hosts/qt/main_window.h"
#include "hosts/qt/navigating_browser.h"
#include "hosts/qt/picture_control.h"
#include "hosts/qt/qt_dialogs.h"
#include "hosts/qt/qt_host.h"
#include "hosts/qt/qt_timers.h"
#include "hosts/qt/template_widget.h"
#include "hosts/qt/view_widget.h"

#include "window_session.h"

namespace {

constexpr int kSimpleReaction = 104;  // counts its molecules

std::string Spoken(QObject* object, QAccessible::Text what) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
  return iface ? iface->text(what).toStdString() : std::string("(no interface)");
}

class AccessibilityTest : public ::testing::Test, protected CWindowSession {
 protected:
  void SetUp() override { StartWindow(); }

  CPictureControl* Thermometer() { return Window().Bar(IDD_THERMOMETER)->Picture(IDC_THERMOMETER); }
};

TEST_F(AccessibilityTest, ToolBarButtonsSayTheirCommandAndKey) {
  const struct {
    int id;
    const char* name;
  } kNames[] = {
      {ID_SELECT_NEW, "Select New Simulation (Ctrl+O)"},
      {ID_RESTART, "Restart Simulation (F5)"},
      {ID_SPEED_STOP, "Stop (Ctrl+0)"},
      {ID_SPEED_NORMAL, "Normal (Ctrl+2)"},
      {ID_TEMP_STEP_UP, "Step Up (PgUp)"},
      {ID_TEMP_COOL_SLOWLY, "Cool Down Slowly (Ctrl+PgDown)"},
      {ID_LABEL_PARTICLES, "Label Particles (Ctrl+L)"},
  };
  for (const auto& n : kNames) {
    QWidget* button = Window().ToolBar().widgetForAction(Window().ToolAction(n.id));
    ASSERT_NE(button, nullptr) << n.name;
    EXPECT_EQ(Spoken(button, QAccessible::Name), n.name);
  }
  // Every button names a key its command answers to.
  for (const ToolButton& b : ToolBar()) {
    if (b.id == 0) continue;
    const MenuItem* item = FindMenuCommand(b.id);
    ASSERT_TRUE(item && !item->keys.empty()) << b.caption;
    const std::string name =
        Spoken(Window().ToolBar().widgetForAction(Window().ToolAction(b.id)), QAccessible::Name);
    EXPECT_NE(name.find("(" + item->keys.front() + ")"), std::string::npos) << name;
  }
}

TEST_F(AccessibilityTest, EveryPanelControlHasAName) {
  for (const DialogTemplate& tmpl : DialogBars()) {
    CTemplateWidget* bar = Window().Bar(tmpl.barId);
    if (!bar) continue;
    for (const ControlTemplate& c : tmpl.controls) {
      QWidget* w = bar->Control(c.id);
      if (!w || c.kind == ControlKind::EtchedLine || c.kind == ControlKind::Browser) continue;
      EXPECT_FALSE(Spoken(w, QAccessible::Name).empty())
          << tmpl.name << ": control " << c.id << " has no name";
    }
  }
}

TEST_F(AccessibilityTest, ThermometerAndCountersReadTheirValues) {
  Select(kSimpleReaction);
  EXPECT_EQ(Spoken(Thermometer(), QAccessible::Name), "Thermometer");
  const auto reading = [this] {
    return "Temperature " + std::to_string(Current().temperature) + " of 120";
  };
  EXPECT_EQ(Spoken(Thermometer(), QAccessible::Description), reading());
  // A step is read at once: the thermometer changes only when the user asks.
  Menu(ID_TEMP_STEP_UP);
  EXPECT_EQ(Spoken(Thermometer(), QAccessible::Description), reading());

  CPictureControl* counts = Window().Bar(IDD_REACTION)->Picture(IDC_REACTION_COUNTS);
  ASSERT_NE(counts, nullptr);
  EXPECT_EQ(Spoken(counts, QAccessible::Name), "Counts");
  const std::string said = Spoken(counts, QAccessible::Description);
  EXPECT_EQ(said, host_->App().SpokenCounts());
  CSeriesSink sink;
  Current().CollectSeries(sink);
  ASSERT_GT(sink.Count(), 0);
  for (int i = 0; i < sink.Count(); ++i) {
    EXPECT_NE(said.find(std::string(sink[i].name) + " " +
                        std::to_string(static_cast<long long>(sink[i].value))),
              std::string::npos)
        << "said: " << said;
  }
}

TEST_F(AccessibilityTest, SceneDescribesItselfAtMostOnceInItsTicks) {
  CViewWidget& view = Window().View();
  EXPECT_EQ(Spoken(&view, QAccessible::Name), "Scene");
  EXPECT_NE(Spoken(&view, QAccessible::Description).find("No simulation chosen"),
            std::string::npos);

  Select(kSimpleReaction);
  Ticks(CMolariumApp::kSpokenSceneTicks);
  const std::string first = Spoken(&view, QAccessible::Description);
  const std::string title = Current().GetTitle();
  const std::string temperature = "temperature " + std::to_string(Current().temperature);
  EXPECT_EQ(first.rfind(title, 0), 0u) << first;
  EXPECT_NE(first.find(temperature), std::string::npos) << first;
  EXPECT_NE(first.find(host_->App().SpokenCounts()), std::string::npos) << first;
  ASSERT_FALSE(host_->App().SpokenCounts().empty());

  // Running fast, with a step of temperature after each change, there is always something
  // new to say; it is said once per scene's ticks, never sooner.
  Menu(ID_SPEED_FAST);
  std::string last = Spoken(&view, QAccessible::Description);
  Menu(ID_TEMP_STEP_UP);
  std::uint64_t since = 0;
  int changes = 0;
  for (std::uint64_t i = 0; i < 3 * CMolariumApp::kSpokenSceneTicks + 3; ++i) {
    Ticks(1);
    ++since;
    const std::string now = Spoken(&view, QAccessible::Description);
    if (now == last) continue;
    if (changes > 0) {
      EXPECT_GE(since, CMolariumApp::kSpokenSceneTicks) << now;
    }
    ++changes;
    since = 0;
    last = now;
    Menu(ID_TEMP_STEP_UP);
  }
  EXPECT_GE(changes, 3);
  EXPECT_NE(last.find("fast"), std::string::npos) << last;
  Ticks(CMolariumApp::kSpokenSceneTicks);
  const std::string settled = Spoken(&view, QAccessible::Description);
  EXPECT_NE(settled.find("temperature " + std::to_string(Current().temperature)), std::string::npos)
      << settled;
}

// The close-ups under the scene name themselves and say what they show, as the key or the
// labels change and as particles are clicked, with the scene stopped (no tick to wait for).
TEST_F(AccessibilityTest, CloseUpsSayWhatTheyShow) {
  CInsetBarWidget& closeUps = Window().InsetBar();
  Select(kSimpleReaction);
  Menu(ID_SPEED_STOP);
  EXPECT_EQ(Spoken(&closeUps, QAccessible::Name), "Close-ups");
  EXPECT_EQ(Spoken(&closeUps, QAccessible::Description), "No close-ups");

  // A click on the first particle, where the window shows it.
  const auto clickParticle = [this] {
    CViewWidget& view = Window().View();
    const RECT& s = App().View().square;
    const CAtom& a = Current().Atom(0);
    const double dpr = view.devicePixelRatioF();
    const QPoint at(static_cast<int>((s.left + a.x * s.Width()) / dpr),
                    static_cast<int>((s.top + a.y * s.Height()) / dpr));
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, at);
  };

  Menu(ID_LABEL_PARTICLES);
  EXPECT_EQ(Spoken(&closeUps, QAccessible::Description),
            "Labelled particles: click particles in the scene to follow them in close-up");
  clickParticle();
  ASSERT_EQ(Current().labelled.size(), 1u);
  EXPECT_EQ(Spoken(&closeUps, QAccessible::Description),
            "Close-ups of 1 labelled particle, numbered 1 to 1");

  Menu(ID_PARTICLE_KEY);
  EXPECT_EQ(Spoken(&closeUps, QAccessible::Description),
            "Particle key: click a particle in the scene to name it");
  clickParticle();
  ASSERT_NE(Current().keyAtom, nullptr);
  const std::string info = Current().GetParticleInfo();
  const std::string name = info.substr(0, info.find('\n'));
  const std::string said = Spoken(&closeUps, QAccessible::Description);
  EXPECT_EQ(said.rfind("Particle key: " + name, 0), 0u) << said;
}

}  // namespace
