// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Every word the real window shows fits where it is shown, in the language the tests run in
// (LANGUAGE; CMakeLists.txt runs these in every shipped language at scale 1 and 2): each
// caption within its control's content rectangle, measured with the control's own font, no
// two captions over each other, every control within its panel and every panel within its
// dock's width; every tool-bar word within its button; the menu bar's titles on the bar; the
// copy dialog's captions; the particle key's lines within its box. In a right-to-left
// language the window and every panel are the English ones mirrored.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDockWidget>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QTextLayout>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "app/program_table.h"
#include "app/resource_tables.h"
#include "base/catalogue.h"
#include "framework/command_ids.h"
#include "framework/key_box.h"
#include "gfx/raster_dc.h"
#include "hosts/qt/qt_dialogs.h"
#include "hosts/qt/template_widget.h"
#include "hosts/qt/tool_glyph_engine.h"
#include "hosts/qt/view_widget.h"
#include "window_session.h"

namespace {

// A control's words and the rectangle it draws them in, in its own coordinates.
struct CTextRoom {
  QString text;
  QRect room;
  bool wraps = false;
  Qt::Alignment align = Qt::AlignCenter;  // where in the room the words stand
};

template <class Button>
QStyleOptionButton ButtonOption(Button* b) {
  QStyleOptionButton o;
  o.initFrom(b);
  o.text = b->text();
  o.icon = b->icon();
  o.iconSize = b->iconSize();
  return o;
}

// Null text for a widget that shows no words of its own.
CTextRoom RoomOf(QWidget* w) {
  QStyle* style = w->style();
  if (auto* b = qobject_cast<QCheckBox*>(w)) {
    const QStyleOptionButton o = ButtonOption(b);
    return {b->text(), style->subElementRect(QStyle::SE_CheckBoxContents, &o, b), false,
            Qt::AlignLeft | Qt::AlignVCenter};
  }
  if (auto* b = qobject_cast<QRadioButton*>(w)) {
    const QStyleOptionButton o = ButtonOption(b);
    return {b->text(), style->subElementRect(QStyle::SE_RadioButtonContents, &o, b), false,
            Qt::AlignLeft | Qt::AlignVCenter};
  }
  if (auto* b = qobject_cast<QPushButton*>(w)) {
    const QStyleOptionButton o = ButtonOption(b);
    return {b->text(), style->subElementRect(QStyle::SE_PushButtonContents, &o, b)};
  }
  if (auto* l = qobject_cast<QLabel*>(w)) {
    return {l->text(), l->contentsRect(), l->wordWrap(), l->alignment()};
  }
  return {};
}

// The widest line of `text` and how many lines it has, laid out as a label lays it out: at its
// line breaks, and when it wraps, at the word breaks its script allows (anywhere between two
// Chinese characters) to lines `width` wide.
struct CLaidOut {
  int width = 0;
  int height = 0;
};
CLaidOut LayOut(const QString& text, const QFont& font, int width, bool wraps) {
  CLaidOut out;
  const QFontMetrics fm(font);
  for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
    if (!wraps) {
      out.width = std::max(out.width, fm.horizontalAdvance(paragraph));
      out.height += fm.height();
      continue;
    }
    QTextLayout layout(paragraph, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width);
      out.width = std::max(out.width, static_cast<int>(std::ceil(line.naturalTextWidth())));
      out.height += fm.height();
    }
    layout.endLayout();
  }
  return out;
}

// Every caption of `bar` whole inside its control, every control inside the bar, and no two
// captions' words over each other (controls may share an edge pixel; their words may not).
void ExpectCaptionsFit(CTemplateWidget& bar, const std::string& where) {
  std::vector<std::pair<QRect, std::string>> worded;
  for (QWidget* w : bar.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!w->isVisible()) continue;
    const CTextRoom r = RoomOf(w);
    const std::string at = where + " / '" + r.text.toStdString() + "'";
    EXPECT_TRUE(bar.rect().contains(w->geometry())) << at << ": outside its panel";
    if (auto* group = qobject_cast<QGroupBox*>(w)) {
      QStyleOptionGroupBox o;
      o.initFrom(group);
      o.text = group->title();
      o.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
      o.textAlignment = group->alignment();
      const QRect label =
          group->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, group);
      EXPECT_TRUE(group->title().isEmpty() || group->rect().contains(label))
          << where << " / '" << group->title().toStdString() << "': title cut";
      continue;
    }
    if (r.text.isEmpty()) continue;
    const CLaidOut laid = LayOut(r.text, w->font(), r.room.width(), r.wraps);
    EXPECT_LE(laid.width, r.room.width()) << at << ": text cut at the side";
    EXPECT_LE(laid.height, r.room.height()) << at << ": text cut at the bottom";
    const QRect words =
        QStyle::alignedRect(w->layoutDirection(), r.align, QSize(laid.width, laid.height), r.room);
    worded.emplace_back(words.translated(w->pos()), at);
  }
  for (std::size_t i = 0; i < worded.size(); ++i) {
    for (std::size_t j = i + 1; j < worded.size(); ++j) {
      EXPECT_FALSE(worded[i].first.intersects(worded[j].first))
          << worded[i].second << " lies over " << worded[j].second;
    }
  }
}

class TextFitsTest : public ::testing::Test, protected CWindowSession {
 protected:
  void SetUp() override {
    StartWindow();
    // The window at the size a classroom's projector shows it.
    Window().showNormal();
    Window().resize(1024, 768);
    Settle();
  }
  static void Settle() {
    for (int i = 0; i < 4; ++i) {
      QApplication::sendPostedEvents();
      QApplication::processEvents();
    }
  }
};

TEST_F(TextFitsTest, EveryPanelsCaptionsFitTheirControlsAndThePanelItsDock) {
  for (const DialogTemplate& tmpl : DialogBars()) {
    const std::vector<int> programs = ProgramsWithPanel(tmpl.barId);
    if (!programs.empty()) App().Document().SelectProgram(programs.front());
    Settle();
    // The inset bar draws pictures only (the particle key has its own test below).
    CTemplateWidget* bar = Window().Bar(tmpl.barId);
    if (!bar || !bar->isVisible()) continue;
    const std::string where = Tr(tmpl.name);
    ExpectCaptionsFit(*bar, where);
    // The dock is as wide as its panel: nothing of it is cut at the side.
    if (QDockWidget* dock = Window().Dock(tmpl.barId)) {
      const QRect inDock(bar->mapTo(dock, QPoint(0, 0)), bar->size());
      EXPECT_GE(inDock.left(), 0) << where << ": the panel is cut by its dock";
      EXPECT_LE(inDock.right(), dock->rect().right()) << where << ": the panel is cut by its dock";
    }
  }
}

TEST_F(TextFitsTest, EveryToolBarWordFitsItsButton) {
  const QFontMetricsF fm(CToolGlyphEngine::WordFont());
  for (const ToolButton& b : ShownToolBar()) {
    for (const std::string& word : {b.caption, b.heading}) {
      // Drawn on the button's 48-unit grid, inside its rounded ground half a unit in.
      EXPECT_LE(fm.horizontalAdvance(QString::fromStdString(word)), 47.0)
          << "'" << word << "' is cut on its tool-bar button";
    }
  }
}

TEST_F(TextFitsTest, EveryMenuTitleIsOnTheBarAndEveryMenuOnTheScreen) {
  QMenuBar* bar = Window().menuBar();
  const QRect screen = Window().screen()->availableGeometry();
  std::vector<QRect> titles;
  for (QAction* top : bar->actions()) {
    const QRect title = bar->actionGeometry(top);
    const std::string name = top->text().toStdString();
    // A title that does not fit goes behind the bar's overflow button, out of sight.
    EXPECT_TRUE(bar->rect().contains(title)) << name << ": off the menu bar";
    for (const QRect& other : titles) EXPECT_FALSE(other.intersects(title)) << name;
    titles.push_back(title);
    if (QMenu* menu = top->menu()) {
      EXPECT_LE(menu->sizeHint().width(), screen.width()) << name << ": wider than the screen";
    }
  }
}

TEST_F(TextFitsTest, TheCopyDialogsCaptionsFitTheirControls) {
  CQtDialogs dialogs(&Window());
  bool seen = false;
  dialogs.onDialogShown = [&](QWidget* shown) {
    auto* d = static_cast<QDialog*>(shown);
    QTimer::singleShot(0, d, [&, d] {
      CTemplateWidget* t = d->findChild<CTemplateWidget*>();
      if (t) {
        seen = true;
        ExpectCaptionsFit(*t, d->windowTitle().toStdString());
        EXPECT_TRUE(d->rect().contains(QRect(t->mapTo(d, QPoint(0, 0)), t->size())))
            << "the dialog cuts its controls";
      }
      d->reject();
    });
  };
  CCopyOptions options;
  dialogs.RunCopyDialog(options);
  EXPECT_TRUE(seen) << "the copy dialog was not shown";
}

TEST_F(TextFitsTest, EveryParticleKeyLineFitsTheKeyBox) {
  CRasterDC measure(8, 8);
  for (int id : ProgramsOrder()) {
    const CProgramRow* row = FindProgramRow(id);
    if (!row || id == kPlaceholderId) continue;
    App().Document().SelectProgram(id);
    CProgram& program = Current();
    const CFont* old = measure.SelectObject(&program.overlayFont);
    // The particles there are at the start and once the scene has run a while (products).
    std::set<std::string> texts;
    for (int round = 0; round < 2; ++round) {
      for (const auto& atom : program.atoms) {
        program.keyAtom = atom.get();
        texts.insert(program.ParticleKeyText());
      }
      program.keyAtom = nullptr;
      for (int i = 0; i < 300; ++i) program.Step();
    }
    for (const std::string& text : texts) {
      int height = 0;
      std::size_t start = 0;
      while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        const SIZE size = measure.GetTextExtent(line);
        EXPECT_LE(size.cx, kKeyBoxWidth - 2 * kKeyBoxEdge)
            << row->title << ": '" << line << "' is cut by the key box";
        height += size.cy;
        start = end + 1;
      }
      EXPECT_LE(height, kKeyBoxHeight - kKeyTextTop - kKeyBoxEdge)
          << row->title << ": '" << text << "' is cut at the key box's foot";
    }
    measure.SelectObject(old);
  }
}

// The panels of a right-to-left language are the English panels mirrored: the reading starts
// at the right, and a check box's words stand on the other side of its box.
TEST_F(TextFitsTest, RightToLeftMirrorsEveryPanel) {
  const Qt::LayoutDirection before = QApplication::layoutDirection();
  struct CPlace {
    QRect geometry;
    Qt::LayoutDirection direction;
  };
  std::vector<std::vector<CPlace>> ltr;
  const auto places = [this](Qt::LayoutDirection d) {
    QApplication::setLayoutDirection(d);
    Settle();
    std::vector<std::vector<CPlace>> all;
    for (const DialogTemplate& tmpl : DialogBars()) {
      std::vector<CPlace> bar;
      if (CTemplateWidget* w = Window().Bar(tmpl.barId)) {
        for (QWidget* c : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
          bar.push_back({c->geometry(), c->layoutDirection()});
        }
      }
      all.push_back(bar);
    }
    return all;
  };
  const std::vector<std::vector<CPlace>> left = places(Qt::LeftToRight);
  const std::vector<std::vector<CPlace>> right = places(Qt::RightToLeft);
  QApplication::setLayoutDirection(before);
  ASSERT_EQ(left.size(), right.size());
  for (std::size_t b = 0; b < left.size(); ++b) {
    const DialogTemplate& tmpl = DialogBars()[b];
    const int width = Window().Bar(tmpl.barId) ? Window().Bar(tmpl.barId)->width() : 0;
    ASSERT_EQ(left[b].size(), right[b].size()) << tmpl.name;
    for (std::size_t i = 0; i < left[b].size(); ++i) {
      QRect mirrored = left[b][i].geometry;
      mirrored.moveLeft(width - mirrored.x() - mirrored.width());
      EXPECT_EQ(right[b][i].geometry, mirrored) << tmpl.name << ": control " << i;
      EXPECT_NE(right[b][i].direction, left[b][i].direction) << tmpl.name << ": control " << i;
    }
  }
}

// A right-to-left window is the English one mirrored: the tool bar and the thermometer at the
// right of the scene, the panel at its left; and back again.
TEST_F(TextFitsTest, RightToLeftMirrorsTheWindowsColumns) {
  const Qt::LayoutDirection before = QApplication::layoutDirection();
  App().Document().SelectProgram(104);  // Simple Reaction: a panel and the thermometer
  const auto sides = [this](Qt::LayoutDirection d, const std::string& row) {
    QApplication::setLayoutDirection(d);
    Settle();
    const bool rtl = d == Qt::RightToLeft;
    const QRect view = Window().View().geometry();
    const auto besideTheView = [&](QWidget* w, bool atRight, const char* what) {
      ASSERT_NE(w, nullptr) << what;
      ASSERT_TRUE(w->isVisible()) << row << ": " << what << " is hidden";
      const QRect r(w->mapTo(&Window(), QPoint(0, 0)), w->size());
      if (atRight) {
        EXPECT_GE(r.left(), view.right()) << row << ": " << what << " is not at the scene's right";
      } else {
        EXPECT_LE(r.right(), view.left()) << row << ": " << what << " is not at the scene's left";
      }
    };
    besideTheView(&Window().ToolBar(), rtl, "the tool bar");
    besideTheView(Window().Dock(IDD_THERMOMETER), rtl, "the thermometer");
    besideTheView(Window().Dock(IDD_REACTION), !rtl, "the panel");
  };
  sides(Qt::RightToLeft, "right to left");
  sides(Qt::LeftToRight, "left to right");
  QApplication::setLayoutDirection(before);
}

}  // namespace
