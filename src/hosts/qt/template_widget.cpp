// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "hosts/qt/template_widget.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "base/catalogue.h"
#include "framework/command_ids.h"
#include "hosts/qt/navigating_browser.h"
#include "hosts/qt/picture_control.h"

namespace {

// Template captions break lines with "\r", "\n" or both.
QString Caption(const std::string& text) {
  QString s = QString::fromStdString(text);
  // The pairs are replaced first; replacing lone '\r' first would turn "a\r\nb" into two line
  // breaks instead of one.
  s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return s;
}

Qt::Alignment Alignment(TextAlign align) {
  switch (align) {
    case TextAlign::Left:
      return Qt::AlignLeft | Qt::AlignTop;
    case TextAlign::Center:
      return Qt::AlignHCenter | Qt::AlignTop;
    case TextAlign::CenterBoth:
      return Qt::AlignCenter;
  }
  // This is reached only for a value outside the enum's cases, and it falls back to the centred
  // alignment.
  return Qt::AlignHCenter | Qt::AlignTop;
}

bool IsRadio(ControlKind kind) {
  return kind == ControlKind::Radio || kind == ControlKind::PlainRadio;
}

}  // namespace

namespace {

// Choice buttons must read at a glance from the back of a classroom: the chosen one is
// pressed in and filled, the others stand out as plain buttons.
const char* const kPushRadioStyle = R"(
QPushButton[pushRadio="true"] {
  border: 1px solid #8c8c8c; border-radius: 3px; padding: 0px 2px;
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #e2e2e2);
  color: #1a1a1a;
}
QPushButton[pushRadio="true"]:hover { border-color: #3a6fb8; }
QPushButton[pushRadio="true"]:checked {
  border: 1px solid #163a6e; border-top-color: #0e2447;
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #24508f, stop:1 #3a6fb8);
  color: #ffffff;
}
QPushButton[pushRadio="true"]:disabled { color: #a0a0a0; background: #efefef; border-color: #c4c4c4; }
QPushButton[pushRadio="true"]:checked:disabled { color: #e0e0e0; background: #8aa0c0; }
)";

}  // namespace

CTemplateWidget::CTemplateWidget(const DialogTemplate& tmpl, QWidget* parent)
    : QWidget(parent), tmpl_(tmpl), units_(CDialogUnits::ForTemplate(tmpl)) {
  setFont(CDialogUnits::TemplateFont(tmpl_));
  // The rules match only buttons whose pushRadio property is set, so the template's other buttons
  // keep the platform look.
  setStyleSheet(QString::fromLatin1(kPushRadioStyle));
  setFixedSize(units_.Size(tmpl_.cx, tmpl_.cy));
  Build();
}

void CTemplateWidget::Build() {
  // shown_ has one entry per template control, at the same index placed_ records, so the two stay
  // aligned even for controls that produce no widget.
  shown_.assign(tmpl_.controls.size(), std::string());
  for (std::size_t index = 0; index < tmpl_.controls.size(); ++index) {
    const ControlTemplate& c = tmpl_.controls[index];
    const QRect r = units_.Rect(c.x, c.y, c.cx, c.cy);
    // The translated caption is stored before line breaks are normalised, and Retranslate applies
    // Caption() to it again before comparing.
    shown_[index] = Tr(c.caption);
    const QString caption = Caption(shown_[index]);
    QWidget* w = nullptr;
    switch (c.kind) {
      case ControlKind::Radio: {
        // Drawn as a push button that stays pressed while checked.
        auto* b = new QPushButton(caption, this);
        b->setCheckable(true);
        b->setAutoDefault(false);
        // This property is what the kPushRadioStyle rules select on.
        b->setProperty("pushRadio", true);
        w = b;
        break;
      }
      case ControlKind::PlainRadio: {
        auto* b = new QRadioButton(caption, this);
        // Exclusivity is ours: it follows the template's groups, and the program may leave
        // a whole group unchecked.
        b->setAutoExclusive(false);
        w = b;
        break;
      }
      case ControlKind::CheckBox: {
        auto* b = new QCheckBox(caption, this);
        // Right-to-left layout puts the caption on the box's left.
        if (c.leftText) b->setLayoutDirection(Qt::RightToLeft);
        w = b;
        break;
      }
      case ControlKind::PushButton:
      case ControlKind::DefPushButton: {
        auto* b = new QPushButton(caption, this);
        b->setDefault(c.kind == ControlKind::DefPushButton);
        // Plain push buttons are not auto-default, so giving them focus does not take the default
        // away from the template's default button.
        b->setAutoDefault(c.kind == ControlKind::DefPushButton);
        w = b;
        break;
      }
      case ControlKind::Picture:
        // Pictures are placed by their own PictureRect, which is why the generic geometry below
        // skips them.
        w = new CPictureControl(units_.PictureRect(c), true, 0xFFFFFF, this);
        break;
      case ControlKind::BlackFrame:
        w = new CPictureControl(units_.PictureRect(c), false, 0x000000, this);
        break;
      case ControlKind::Text: {
        auto* l = new QLabel(caption, this);
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Alignment(c.align));
        // CenterBoth text stays on one line, so it can be centred vertically.
        l->setWordWrap(c.align != TextAlign::CenterBoth);
        w = l;
        break;
      }
      case ControlKind::EtchedLine: {
        auto* f = new QFrame(this);
        // The orientation comes from the template's shape: cx 1 with cy 50 gives a vertical line,
        // and a square gives a horizontal one.
        f->setFrameShape(c.cx < c.cy ? QFrame::VLine : QFrame::HLine);
        f->setFrameShadow(QFrame::Sunken);
        w = f;
        break;
      }
      case ControlKind::Group:
        w = new QGroupBox(caption, this);
        break;
      case ControlKind::Browser:
        w = new CNavigatingBrowser(this);
        break;
    }
    // w is still null only for a kind the switch does not handle. Such a control gets no widget,
    // no entry in placed_ and no id.
    if (!w) continue;
    placed_.emplace_back(index, w);
    if (c.kind != ControlKind::Picture && c.kind != ControlKind::BlackFrame) w->setGeometry(r);
    w->setEnabled(!c.disabled);
    // Without a tab stop, a control takes focus only by click; the browser is always reachable
    // with Tab.
    w->setFocusPolicy(c.tabStop || c.kind == ControlKind::Browser ? Qt::StrongFocus
                                                                  : Qt::ClickFocus);
    // IDC_STATIC controls cannot be addressed by id. If two controls share an id, the later one
    // replaces the earlier in the map, though both stay in placed_.
    if (c.id != IDC_STATIC) controls_[c.id] = w;
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      const int id = c.id;
      // Qt emits clicked after a checkable button's state has changed, so Clicked and onCommand
      // see the new state.
      QObject::connect(b, &QAbstractButton::clicked, this, [this, id] { Clicked(id); });
    }
  }
}

void CTemplateWidget::SetZoom(int zoom) {
  // Nothing is rebuilt when the zoom has not changed.
  if (zoom == units_.Zoom()) return;
  units_ = CDialogUnits::ForTemplate(tmpl_, zoom);
  const QFont font = CDialogUnits::TemplateFont(tmpl_, zoom);
  setFont(font);
  // The boxes of check boxes and radio buttons grow with their words.
  QString style = QString::fromLatin1(kPushRadioStyle);
  if (zoom > 1) {
    const int box = QFontMetrics(font).ascent();
    style += QStringLiteral(
                 "QCheckBox::indicator, QRadioButton::indicator { width: %1px; "
                 "height: %1px; }")
                 .arg(box);
  }
  // The style sheet is replaced whole, so returning to zoom 1 drops the enlarged indicator rule.
  setStyleSheet(style);
  setFixedSize(units_.Size(tmpl_.cx, tmpl_.cy));
  for (const auto& [index, w] : placed_) {
    const ControlTemplate& c = tmpl_.controls[index];
    // Under the bar's style sheet a child keeps the font it was polished with: set each.
    w->setFont(font);
    if (auto* picture = dynamic_cast<CPictureControl*>(w)) {
      // Pictures get the new zoom and rectangle from PictureRect; every other control is moved to
      // its rescaled template rectangle.
      picture->SetZoom(units_.Zoom(), units_.PictureRect(c));
    } else {
      w->setGeometry(units_.Rect(c.x, c.y, c.cx, c.cy));
    }
  }
}

QWidget* CTemplateWidget::Control(int id) const {
  const auto it = controls_.find(id);
  // Unknown ids and IDC_STATIC controls give null.
  return it == controls_.end() ? nullptr : it->second;
}

CPictureControl* CTemplateWidget::Picture(int id) const {
  // Null also when the id names a control that is not a picture.
  return dynamic_cast<CPictureControl*>(Control(id));
}

CNavigatingBrowser* CTemplateWidget::Browser() const {
  // The map is ordered by id, so the browser with the lowest id wins. The findChild fallback also
  // finds a browser registered under IDC_STATIC.
  for (const auto& [id, w] : controls_) {
    if (auto* b = dynamic_cast<CNavigatingBrowser*>(w)) return b;
  }
  return findChild<CNavigatingBrowser*>();
}

void CTemplateWidget::SetCheck(int id, bool checked) {
  if (auto* b = qobject_cast<QAbstractButton*>(Control(id))) {
    // Unknown ids and non-checkable push buttons are ignored. setChecked does not emit clicked, so
    // onCommand is not called.
    if (b->isCheckable()) b->setChecked(checked);
  }
}

bool CTemplateWidget::GetCheck(int id) const {
  const auto* b = qobject_cast<const QAbstractButton*>(Control(id));
  // False for an unknown id or a control that is not a button.
  return b && b->isChecked();
}

void CTemplateWidget::Enable(int id, bool enabled) {
  if (QWidget* w = Control(id)) w->setEnabled(enabled);
}

bool CTemplateWidget::IsControlEnabled(int id) const {
  const QWidget* w = Control(id);
  // isEnabled is also false when an ancestor is disabled, even if this control was enabled.
  return w && w->isEnabled();
}

namespace {

// Frames, pictures and browsers have no text, so they are left unchanged.
void SetWidgetText(QWidget* w, const QString& text) {
  if (auto* l = qobject_cast<QLabel*>(w)) {
    l->setText(text);
  } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    b->setText(text);
  } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
    g->setTitle(text);
  }
}

QString WidgetText(const QWidget* w) {
  if (const auto* l = qobject_cast<const QLabel*>(w)) return l->text();
  if (const auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
  if (const auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
  return {};
}

}  // namespace

void CTemplateWidget::SetText(int id, const std::string& text) {
  // Applies the same line-break rule as template captions, so "\r\n" in the text gives a single
  // break.
  SetWidgetText(Control(id), Caption(text));
}

void CTemplateWidget::Retranslate() {
  for (const auto& [index, w] : placed_) {
    // For example, if "Count" was shown and the program wrote "12" over it, the "12" stays,
    // because it no longer matches the shown caption.
    const std::string now = Tr(tmpl_.controls[index].caption);
    // A text the program wrote over the caption (a count, a number) is the program's: only a
    // caption still showing is given again.
    if (WidgetText(w) == Caption(shown_[index])) SetWidgetText(w, Caption(now));
    // shown_ is updated even when the text was kept, so the next comparison is against the latest
    // caption, not against the program's text.
    shown_[index] = now;
  }
}

// Returns the text as it is shown, translated or written by the program; unknown ids and controls
// without text give an empty string.
std::string CTemplateWidget::GetText(int id) const {
  const QWidget* w = Control(id);
  if (const auto* l = qobject_cast<const QLabel*>(w)) return l->text().toStdString();
  if (const auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text().toStdString();
  if (const auto* g = qobject_cast<const QGroupBox*>(w)) return g->title().toStdString();
  return {};
}

void CTemplateWidget::Click(int id) {
  if (auto* b = qobject_cast<QAbstractButton*>(Control(id))) {
    // A disabled button is ignored. click() toggles a checkable button and emits clicked, so the
    // press goes through Clicked and onCommand like a real one.
    if (b->isEnabled()) b->click();
  }
}

void CTemplateWidget::Clicked(int id) {
  // The group comes from the template, so radio buttons in different groups never clear each
  // other.
  const ControlTemplate* c = tmpl_.FindControl(id);
  if (c && IsRadio(c->kind)) {
    // The automatic radio behaviour: the clicked button ends up checked (a second click on
    // a pressed button leaves it pressed) and the others of its group unchecked.
    for (int other : tmpl_.RadioGroupOf(id)) SetCheck(other, other == id);
  }
  // This runs after the group is settled, so a handler reading GetCheck sees the final state.
  if (onCommand) onCommand(id);
}
