/*
 * Works out a dialog template's base units, an average character width and a line height, from its
 * font: ForTemplate picks the font through TemplateFont and measures it in ForFont, unless the
 * template uses a stock face and shows no text.
 */
#include "platform/qt/dialog_units.h"

#include <QApplication>
#include <QFontMetrics>
#include <QString>

#include "app/resource_tables.h"

namespace {

bool IsDialogFont(const std::string& face) {
  return face.empty() || face == "MS Shell Dlg" || face == "MS Sans Serif";
}

bool HasText(const DialogTemplate& tmpl) {
  for (const auto& c : tmpl.controls) {
    if (!c.caption.empty() || c.kind == ControlKind::Browser) return true;
  }
  return false;
}

}  // namespace

// Rounds half away from zero, with the product in 64 bits so a*b cannot overflow int: MulDiv(-7,
// 3, 2) is (-21 - 1) / 2 = -11.
int CDialogUnits::MulDiv(int a, int b, int c) {
  const long long p = static_cast<long long>(a) * b;
  return static_cast<int>(p >= 0 ? (p + c / 2) / c : (p - c / 2) / c);
}

CDialogUnits CDialogUnits::ForFont(const QFont& font) {
  const QFontMetrics fm(font);
  const int width =
      fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  // Fifty-two letters over 26 give twice the mean width; adding one and halving rounds it: 364
  // pixels gives 14, then 7.
  return CDialogUnits((width / 26 + 1) / 2, fm.height());
}

QFont CDialogUnits::TemplateFont(const DialogTemplate& tmpl) {
  if (IsDialogFont(tmpl.font)) return QApplication::font();
  QFont font;
  // The face itself first; the metric-compatible free faces after it, so a system without
  // the original still draws the panels in a similar hand.
  QStringList families{QString::fromStdString(tmpl.font)};
  QString face = QString::fromStdString(tmpl.font);
  if (face.startsWith(QLatin1String("Arial"))) families << QStringLiteral("Liberation Sans");
  families << QStringLiteral("DejaVu Sans");
  font.setFamilies(families);
  font.setPointSize(tmpl.pointSize > 0 ? tmpl.pointSize : 8);
  if (face.contains(QLatin1String("Black"))) font.setWeight(QFont::Black);
  return font;
}

CDialogUnits CDialogUnits::ForTemplate(const DialogTemplate& tmpl) {
  if (IsDialogFont(tmpl.font) && !HasText(tmpl)) return CDialogUnits(6, 13);
  return ForFont(TemplateFont(tmpl));
}
