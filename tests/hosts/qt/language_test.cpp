// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// View > Language on the real window: the shipped languages listed by their own names,
// English first, and a choice that shows every menu item, tool-bar word, panel caption, title
// and button in the language at once, with the layout direction of its script. The languages
// here are the pseudo-language the build makes from the template (every message in ⟦ ⟧),
// added twice: under a code for local use, "qps", and as a right-to-left "ar".
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/catalogue.h"
#include "framework/command_ids.h"
#include "hosts/qt/graph_panel.h"
#include "hosts/qt/template_widget.h"
#include "window_session.h"

namespace {

constexpr int kElectronStructure = 128;

bool Wrapped(const QString& text) {
  return text.startsWith(QStringLiteral("⟦")) && text.endsWith(QStringLiteral("⟧"));
}

class LanguageMenuTest : public ::testing::Test, public CWindowSession {
 protected:
  static void SetUpTestSuite() {
    std::ifstream in(MOLARIUM_PSEUDO_MO, std::ios::binary);
    ASSERT_TRUE(in) << MOLARIUM_PSEUDO_MO;
    static const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                                  std::istreambuf_iterator<char>()};
    std::string error;
    ASSERT_TRUE(catalogue::AddCatalogue("qps", bytes.data(), bytes.size(), &error)) << error;
    ASSERT_TRUE(catalogue::AddCatalogue("ar", bytes.data(), bytes.size(), &error)) << error;
  }
  void SetUp() override {
    ASSERT_TRUE(catalogue::SetLanguage("en"));
    StartWindow();
    Host().onLanguageChosen = [this](const std::string& code) { chosen_.push_back(code); };
  }
  void TearDown() override {
    host_.reset();
    catalogue::SetLanguage("en");
    QApplication::setLayoutDirection(Qt::LeftToRight);
  }
  void Choose(const std::string& code) {
    QAction* item = Window().LanguageAction(code);
    ASSERT_NE(item, nullptr) << code;
    item->trigger();
    // The menus that were replaced go now, as they would once the click's event is over.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  int ActionsWithKey(const QString& key) {
    int n = 0;
    for (QAction* a : Window().actions()) n += a->shortcut() == QKeySequence(key);
    return n;
  }

  std::vector<std::string> chosen_;
};

TEST_F(LanguageMenuTest, ListsEnglishFirstThenTheLanguagesByTheirOwnNames) {
  QAction* english = Window().LanguageAction("en");
  ASSERT_NE(english, nullptr);
  auto* menu = qobject_cast<QMenu*>(english->parent());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->title(), QStringLiteral("&Language"));
  QStringList names;
  for (QAction* a : menu->actions()) names << a->text();
  ASSERT_GE(names.size(), 3);
  EXPECT_EQ(names.front(), QStringLiteral("English"));
  EXPECT_TRUE(names.contains(QStringLiteral("العربية")));
  EXPECT_TRUE(english->isChecked());
  EXPECT_FALSE(Window().LanguageAction("ar")->isChecked());
}

TEST_F(LanguageMenuTest, AChoiceShowsEveryWordInItAtOnceAndEnglishComesBack) {
  Select(kElectronStructure);
  // A number the program wrote on its panel is the program's, in any language.
  Window().Bar(IDD_ATOM)->Click(IDC_Z_UP);
  Window().Bar(IDD_ATOM)->Click(IDC_Z_UP);
  ASSERT_EQ(Window().Bar(IDD_ATOM)->GetText(IDC_Z_TEXT), "3");

  Choose("qps");
  EXPECT_EQ(catalogue::CurrentLanguage(), "qps");
  EXPECT_EQ(chosen_, std::vector<std::string>{"qps"});
  for (QAction* top : Window().menuBar()->actions()) {
    EXPECT_TRUE(Wrapped(top->text())) << top->text().toStdString();
  }
  EXPECT_EQ(Window().MenuAction(ID_SELECT_NEW)->text(),
            QStringLiteral("⟦Select New Simulation...⟧"));
  EXPECT_TRUE(Wrapped(Window().ToolAction(ID_RESTART)->text()));
  CTemplateWidget* panel = Window().Bar(IDD_ATOM);
  EXPECT_EQ(panel->GetText(IDC_SHOW_NAME), "⟦Name⟧");
  EXPECT_EQ(panel->GetText(IDC_Z_TEXT), "3");
  EXPECT_TRUE(Wrapped(Window().Dock(IDD_ATOM)->windowTitle()));
  EXPECT_EQ(Window().GraphPanel().CopyButton().text(), QStringLiteral("⟦Copy⟧"));
  EXPECT_EQ(Window().windowTitle(), QStringLiteral("⟦⟦Electron Structure⟧ - Molarium⟧"));
  EXPECT_TRUE(Window().LanguageAction("qps")->isChecked());
  EXPECT_EQ(QApplication::layoutDirection(), Qt::LeftToRight);
  // The menus were built anew: each key is had once, and still gives its command.
  EXPECT_EQ(ActionsWithKey(QStringLiteral("Ctrl+1")), 1);
  Window().MenuAction(ID_SPEED_SLOW)->trigger();
  EXPECT_EQ(Current().GetSpeed(), 5);

  // A right-to-left language mirrors the window.
  Choose("ar");
  EXPECT_EQ(QApplication::layoutDirection(), Qt::RightToLeft);

  Choose("en");
  EXPECT_EQ(QApplication::layoutDirection(), Qt::LeftToRight);
  EXPECT_EQ(Window().MenuAction(ID_SELECT_NEW)->text(), QStringLiteral("Select New Simulation..."));
  EXPECT_EQ(Window().Bar(IDD_ATOM)->GetText(IDC_SHOW_NAME), "Name");
  EXPECT_EQ(Window().Bar(IDD_ATOM)->GetText(IDC_Z_TEXT), "3");
  EXPECT_EQ(Window().GraphPanel().CopyButton().text(), QStringLiteral("Copy"));
  EXPECT_EQ(Window().windowTitle(), QStringLiteral("Electron Structure - Molarium"));
  EXPECT_EQ(chosen_, (std::vector<std::string>{"qps", "ar", "en"}));
  EXPECT_EQ(ActionsWithKey(QStringLiteral("Ctrl+1")), 1);
}

}  // namespace
