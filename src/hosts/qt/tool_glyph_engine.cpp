// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "hosts/qt/tool_glyph_engine.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>

namespace {

// The glyphs in tool-bar order.
enum Glyph {
  // The values count from 0 in this order, and Paint matches button.glyph against them, so
  // reordering them changes which picture each button gets.
  kSelect,
  kRestart,
  kStop,
  kSlow,
  kNormal,
  kFast,
  kUp,
  kDown,
  kHeat,
  kCool,
  kKey,
  kFollow
};

const QColor kGround(0xD6, 0xD6, 0xD6);
const QColor kInk(0x20, 0x20, 0x20);
const QColor kArrowRed(0xD8, 0x18, 0x18);

// A shaded ball, lit from the upper left, like the spheres of the scenes.
QBrush Shade(const QPointF& centre, double r, const QColor& colour) {
  // The focal point sits up and to the left by 0.4 r, so the lightened centre falls there and the
  // colour darkens toward the rim.
  QRadialGradient g(centre, r, centre + QPointF(-r * 0.4, -r * 0.4));
  g.setColorAt(0.0, colour.lighter(170));
  g.setColorAt(0.55, colour);
  g.setColorAt(1.0, colour.darker(170));
  return QBrush(g);
}

// A triangle pointing right with its left edge at x, spanning y0..y1.
void Triangle(QPainter& p, double x, double y0, double y1, const QColor& colour) {
  // The triangle's width is 0.8 of its height: a height of 18 puts the tip 14.4 to the right of x.
  const double h = y1 - y0;
  QPainterPath path;
  path.moveTo(x, y0);
  path.lineTo(x + h * 0.8, (y0 + y1) / 2);
  path.lineTo(x, y1);
  path.closeSubpath();
  p.setPen(QPen(colour.darker(190), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(colour);
  p.drawPath(path);
}

// A vertical arrow in the band y0..y1, pointing up or down; `barred` draws its shaft as a
// stack of short bars, the sign of a slow, stepwise change.
void Arrow(QPainter& p, double y0, double y1, bool up, bool barred) {
  // The arrow is centred on x 24, the middle of the 48-wide grid. Its head is 9 tall and 18 wide.
  const double cx = 24.0;
  const double head = 9.0;
  const double tipY = up ? y0 : y1;
  const double baseY = up ? y0 + head : y1 - head;
  const double tailY = up ? y1 : y0;
  QPainterPath tip;
  tip.moveTo(cx, tipY);
  tip.lineTo(cx + 9.0, baseY);
  tip.lineTo(cx - 9.0, baseY);
  tip.closeSubpath();
  p.setPen(QPen(kArrowRed.darker(170), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.setBrush(kArrowRed);
  p.drawPath(tip);
  // The shaft runs from the head's base to the tail. For example, pointing up in 12..36 puts the
  // tip at 12, the base at 21 and the shaft at 21..36.
  const double top = std::min(baseY, tailY);
  const double bottom = std::max(baseY, tailY);
  if (!barred) {
    p.drawRect(QRectF(cx - 3.5, top, 7.0, bottom - top));
    return;
  }
  const int bars = 3;
  // Each of the three bars takes a third of the shaft and leaves a 2-unit gap: a 15-unit shaft
  // gives a pitch of 5 and bars 3 tall. Upward bars are shifted 1.5 down so that the gap falls
  // against the head.
  const double pitch = (bottom - top) / bars;
  for (int i = 0; i < bars; ++i) {
    const double y = up ? top + 1.5 + i * pitch : top + i * pitch;
    p.drawRect(QRectF(cx - 6.0, y, 12.0, pitch - 2.0));
  }
}

// A magnified view: a small framed square on black with a ball in it.
void Inset(QPainter& p, const QRectF& r, const QColor& ball) {
  p.setPen(QPen(kInk, 1.0));
  p.setBrush(Qt::black);
  p.drawRect(r);
  const QPointF c = r.center();
  // The ball's radius is 0.32 of the square's width, which leaves a black margin around it.
  const double rad = r.width() * 0.32;
  p.setPen(Qt::NoPen);
  p.setBrush(Shade(c, rad, ball));
  p.drawEllipse(c, rad, rad);
}

void Word(QPainter& p, const QRectF& band, const std::string& text) {
  // Buttons with no heading pass an empty word, and nothing is drawn for it.
  if (text.empty()) return;
  p.setFont(CToolGlyphEngine::WordFont());
  p.setPen(kInk);
  p.drawText(band, Qt::AlignHCenter | Qt::AlignVCenter, QString::fromStdString(text));
}

}  // namespace

QFont CToolGlyphEngine::WordFont() {
  QFont font;
  font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  // The 9 is in grid units; Paint's scaling turns it into device pixels.
  font.setPixelSize(9);
  font.setBold(true);
  return font;
}

void CToolGlyphEngine::Paint(QPainter& p, const QRectF& rect, const ToolButton& button,
                             bool enabled) {
  // Saving and restoring the painter leaves the caller's transform, opacity, pen and brush
  // unchanged.
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  p.translate(rect.topLeft());
  // This maps the 48 x 48 grid onto `rect`; for example, a 24 x 24 rectangle scales everything by
  // 0.5, and a rectangle that is not square stretches the picture.
  p.scale(rect.width() / 48.0, rect.height() / 48.0);
  // A disabled button's whole drawing, ground and words included, is painted at 40% opacity.
  if (!enabled) p.setOpacity(0.4);

  p.setPen(Qt::NoPen);
  p.setBrush(kGround);
  p.drawRoundedRect(QRectF(0.5, 0.5, 47.0, 47.0), 3.0, 3.0);

  const bool headed = !button.heading.empty();
  // The picture's band: below the heading when there is one, above the caption always.
  const double top = headed ? 12.0 : 4.0;
  const double bottom = 36.0;
  const double mid = (top + bottom) / 2;
  // The heading and caption each sit in an 11-unit strip, at the top and at the bottom.
  Word(p, QRectF(0, 0.5, 48, 11), button.heading);
  Word(p, QRectF(0, 36.5, 48, 11), button.caption);

  switch (button.glyph) {
    case kSelect: {
      const double r = 11.0;
      p.setBrush(Qt::NoBrush);
      // The same circle is stroked twice, wide and dark then narrow and light, which gives a light
      // ring with a dark outline.
      p.setPen(QPen(QColor(0x00, 0x70, 0x80), 6.5));
      p.drawEllipse(QPointF(24, mid), r, r);
      p.setPen(QPen(QColor(0x20, 0xE0, 0xF0), 4.0));
      p.drawEllipse(QPointF(24, mid), r, r);
      break;
    }
    case kRestart: {
      const double r = 12.0;
      p.setPen(QPen(QColor(0x50, 0x00, 0x70), 1.0));
      p.setBrush(Shade(QPointF(24, mid), r, QColor(0x90, 0x20, 0xC0)));
      p.drawEllipse(QPointF(24, mid), r, r);
      break;
    }
    case kStop: {
      const double s = 17.0;
      p.setPen(QPen(QColor(0x80, 0x00, 0x00), 1.0));
      p.setBrush(QColor(0xE0, 0x10, 0x10));
      p.drawRect(QRectF(24 - s / 2, mid - s / 2, s, s));
      break;
    }
    case kSlow:
      Triangle(p, 17.0, mid - 9, mid + 9, QColor(0xF8, 0xE0, 0x10));
      break;
    case kNormal:
      Triangle(p, 10.0, mid - 9, mid + 9, QColor(0x20, 0xC0, 0x30));
      Triangle(p, 23.0, mid - 9, mid + 9, QColor(0x20, 0xC0, 0x30));
      break;
    case kFast:
      for (int i = 0; i < 3; ++i)
        Triangle(p, 6.0 + 12.0 * i, mid - 8, mid + 8, QColor(0x20, 0x50, 0xE8));
      break;
    case kUp:
      Arrow(p, top, bottom, true, false);
      break;
    case kDown:
      Arrow(p, top, bottom, false, false);
      break;
    case kHeat:
      Arrow(p, top, bottom, true, true);
      break;
    case kCool:
      Arrow(p, top, bottom, false, true);
      break;
    case kKey: {
      Inset(p, QRectF(4.5, mid - 7, 14, 14), QColor(0x20, 0xC0, 0x30));
      p.setPen(QPen(kInk, 1.0));
      p.setBrush(Qt::white);
      const QRectF box(21.5, mid - 9, 22, 18);
      p.drawRect(box);
      p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1.5));
      for (int i = 0; i < 3; ++i) {
        // The lines lie 4.5, 9 and 13.5 below the box's top; the third ends 8 short of the right
        // edge instead of 3, so it is shorter.
        const double y = box.top() + 4.5 + 4.5 * i;
        p.drawLine(QPointF(box.left() + 3, y), QPointF(box.right() - (i == 2 ? 8 : 3), y));
      }
      break;
    }
    case kFollow: {
      const QColor balls[3] = {QColor(0xE0, 0x20, 0x20), QColor(0x20, 0x50, 0xE8),
                               QColor(0x20, 0xC0, 0x30)};
      // The three 12-wide insets start at x 3.5, 17.5 and 31.5, which leaves 2 units between them.
      for (int i = 0; i < 3; ++i) Inset(p, QRectF(3.5 + 14.0 * i, mid - 6, 12, 12), balls[i]);
      break;
    }
    default:
      // An unknown glyph number draws only the ground and the words.
      break;
  }
  p.restore();
}

void CToolGlyphEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                             QIcon::State state) {
  (void)state;
  // Only the mode matters: Disabled gives the faded picture, and the other modes and every state
  // give the same drawing.
  Paint(*painter, rect, button_, mode != QIcon::Disabled);
}

QPixmap CToolGlyphEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
  // A plain pixmap request is drawn at one device pixel per pixel.
  return scaledPixmap(size, mode, state, 1.0);
}

QPixmap CToolGlyphEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                                       qreal scale) {
  // The pixmap holds size × scale device pixels, and the transparent fill leaves the area outside
  // the rounded ground clear.
  QPixmap pm(size * scale);
  pm.fill(Qt::transparent);
  {
    QPainter p(&pm);
    // The painter is closed when its scope ends, before the ratio is set and the pixmap returned.
    paint(&p, QRect(QPoint(0, 0), pm.size()), mode, state);
  }
  // Setting the ratio after painting keeps the full pixel grid for the drawing: 24 x 24 at scale 2
  // is drawn in 48 x 48 pixels but reports a 24 x 24 logical size.
  pm.setDevicePixelRatio(scale);
  return pm;
}
