// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "app/series_graph.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/series_recorder.h"
#include "base/catalogue.h"

namespace {

constexpr int kMaxTemperature = 120;
constexpr int kDivisions = 5;
constexpr COLORREF kTemperatureColour = 0x808080;
constexpr int kFontHeight = 14;
constexpr int kLegendY = 6;

std::string AxisLabel(double v) {
  return FormatSeriesValue(std::round(v * 100.0) / 100.0);
}

struct CPlot {
  RECT area;
  double xMax;
  double yMax;
  int X(double t) const {
    const double f = std::clamp(t / xMax, 0.0, 1.0);
    return area.left + static_cast<int>(std::lround(f * (area.right - 1 - area.left)));
  }
  int Y(double v, double top) const {
    const double f = std::clamp(v / top, 0.0, 1.0);
    return area.bottom - 1 - static_cast<int>(std::lround(f * (area.bottom - 1 - area.top)));
  }
};

// Dashes of the temperature's line: this many pixels drawn, as many left out.
constexpr int kDash = 5;

// A line from (x0, y0) to (x1, y1), x1 >= x0, drawn only where x falls in a dash: the
// temperature stays apart from a count drawn in the same grey.
void DashedLine(CDC& dc, int x0, int y0, int x1, int y1, int dash) {
  if (x1 <= x0) {
    dc.MoveTo(x0, y0);
    dc.LineTo(x1, y1);
    return;
  }
  const auto yAt = [&](int x) {
    return y0 + static_cast<int>(std::lround(static_cast<double>(y1 - y0) * (x - x0) / (x1 - x0)));
  };
  for (int x = x0; x < x1;) {
    const int dashEnd = (x / dash + 1) * dash;
    const int end = std::min(dashEnd, x1);
    if ((x / dash) % 2 == 0) {
      dc.MoveTo(x, yAt(x));
      dc.LineTo(end, yAt(end));
    }
    x = end;
  }
}

// One curve through the rows, `width` pixels wide, or thin and dashed (the temperature).
void PaintCurve(CDC& dc, const CSeriesRecorder& r, const CPlot& plot, int column, double top,
                COLORREF colour, int width, int scale, bool dashed = false) {
  const std::size_t rows = r.Rows();
  if (rows == 0) return;
  CPen pen(PS_SOLID, dashed ? scale : width, colour);
  const CPen* previous = dc.SelectObject(&pen);
  int x0 = plot.X(r.Time(0));
  int y0 = plot.Y(r.At(0, column), top);
  if (rows == 1) {
    dc.FillSolidRect(x0 - scale, y0 - scale, 2 * scale, 2 * scale, colour);
  }
  for (std::size_t i = 1; i < rows; ++i) {
    const int x1 = plot.X(r.Time(i));
    const int y1 = plot.Y(r.At(i, column), top);
    if (x1 == x0 && y1 == y0) continue;
    if (dashed) {
      DashedLine(dc, x0, y0, x1, y1, kDash * scale);
    } else {
      dc.MoveTo(x0, y0);
      dc.LineTo(x1, y1);
    }
    x0 = x1;
    y0 = y1;
  }
  // LineTo leaves the last point out: the end of the curve is the value now.
  dc.SetPixelV(x0, y0, colour);
  dc.SelectObject(previous);
}

}  // namespace

double NiceCeiling(double v) {
  if (!(v > 1.0)) return 1.0;
  double step = std::pow(10.0, std::floor(std::log10(v)));
  for (;;) {
    // Fifths of each of these read as round numbers on the axis.
    for (double m : {1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 8.0}) {
      if (m * step >= v * (1.0 - 1e-12)) return m * step;
    }
    step *= 10.0;
  }
}

double CountCeiling(double v) {
  // Counts are whole numbers: so is each fifth of the axis, where its lines and labels stand.
  const double fifth = NiceCeiling(v / kDivisions);
  return std::ceil(fifth) * kDivisions;
}

void PaintSeriesGraph(CDC& dc, const CSeriesRecorder& r, const CGraphStyle& style) {
  const int w = dc.Width();
  const int h = dc.Height();
  const COLORREF ground = style.reverseContrast ? 0xFFFFFF : 0x000000;
  const COLORREF ink = style.reverseContrast ? 0x000000 : 0xFFFFFF;
  const COLORREF grid = style.reverseContrast ? 0xD8D8D8 : 0x383838;
  dc.FillSolidRect(0, 0, w, h, ground);
  // Sizes in layout pixels, times the surface's pixels per layout pixel.
  const int k = std::max(style.scale, 1);
  const int fontHeight = kFontHeight * k;
  const int legendY = kLegendY * k;

  CFont font(fontHeight, FW_NORMAL, "Arial");
  const CFont* previousFont = dc.SelectObject(&font);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(ink);

  const int labelWidth = dc.GetTextExtent("0000").cx + 10 * k;
  CPlot plot{};
  plot.area = {labelWidth, legendY + fontHeight + 14 * k, w - labelWidth,
               h - 2 * fontHeight - 10 * k};
  if (plot.area.right - plot.area.left < 16 * k || plot.area.bottom - plot.area.top < 16 * k) {
    dc.SelectObject(previousFont);
    return;  // too small for a graph: the ground alone, not a legend with nothing to explain
  }

  // The legend: each series with a short line of its colour, the temperature, the program.
  int x = 8 * k;
  const auto legend = [&](const std::string& name, COLORREF colour, bool dashed = false) {
    if (dashed) {
      dc.FillSolidRect(x, legendY + fontHeight / 2, kDash * k, k, colour);
      dc.FillSolidRect(x + 2 * kDash * k, legendY + fontHeight / 2, kDash * k, k, colour);
    } else {
      dc.FillSolidRect(x, legendY + fontHeight / 2 - k, 14 * k, 3 * k, colour);
    }
    x += 18 * k;
    dc.SetTextColor(ink);
    dc.TextOut(x, legendY, name);
    x += dc.GetTextExtent(name).cx + 14 * k;
  };
  const auto shown = [&](COLORREF c) { return c == ground ? ink : c; };
  for (const CSeriesInfo& s : r.Series()) legend(Tr(s.name), shown(s.colour));
  // TRANSLATORS: the graph's legend for the dashed temperature line.
  legend(Tr("temperature"), kTemperatureColour, true);
  // The program's title at the right, where the legend leaves room: a copy says what it shows.
  const std::string title = Tr(r.ProgramTitle());
  const int titleWidth = dc.GetTextExtent(title).cx;
  if (!title.empty() && x + titleWidth + 8 * k <= w) {
    dc.SetTextColor(ink);
    dc.TextOut(w - 8 * k - titleWidth, legendY, title);
  }

  double yMax = 0.0;
  for (std::size_t i = 0; i < r.Rows(); ++i) {
    for (int c = 2; c < r.Columns(); ++c) yMax = std::max(yMax, r.At(i, c));
  }
  const bool counts = !r.Series().empty();
  plot.yMax = counts ? CountCeiling(yMax) : 1.0;
  plot.xMax = NiceCeiling(std::max(r.Now(), 10.0));

  // Grid and axis labels: counts on the left, temperature on the right, time below.
  const RECT& a = plot.area;
  for (int i = 0; i <= kDivisions; ++i) {
    const int y = plot.Y(plot.yMax * i / kDivisions, plot.yMax);
    dc.FillSolidRect(a.left, y, a.right - a.left, k, grid);
    if (counts) {
      const std::string left = AxisLabel(plot.yMax * i / kDivisions);
      dc.SetTextColor(ink);
      dc.TextOut(a.left - 6 * k - dc.GetTextExtent(left).cx, y - fontHeight / 2, left);
    }
    const std::string right = AxisLabel(static_cast<double>(kMaxTemperature) * i / kDivisions);
    dc.SetTextColor(kTemperatureColour);
    dc.TextOut(a.right + 6 * k, y - fontHeight / 2, right);

    const int gx = plot.X(plot.xMax * i / kDivisions);
    dc.FillSolidRect(gx, a.top, k, a.bottom - a.top, grid);
    const std::string below = AxisLabel(plot.xMax * i / kDivisions);
    const int tw = dc.GetTextExtent(below).cx;
    dc.SetTextColor(ink);
    dc.TextOut(std::clamp(gx - tw / 2, 0, std::max(w - tw, 0)), a.bottom + 4 * k, below);
  }
  dc.FillSolidRect(a.left, a.top, k, a.bottom - a.top, ink);
  dc.FillSolidRect(a.left, a.bottom - k, a.right - a.left, k, ink);
  dc.SetTextColor(ink);
  // TRANSLATORS: the graph's time axis, counted in ticks of the Normal speed.
  const std::string unit = Tr("time (Normal ticks)");
  dc.TextOut(a.right - dc.GetTextExtent(unit).cx, a.bottom + 4 * k + fontHeight, unit);

  PaintCurve(dc, r, plot, 1, kMaxTemperature, kTemperatureColour, k, k, true);
  // Counts two pixels wide or more, so that they read on a projector. Each is a pixel narrower
  // than the one before it: where two counts run together (a reaction's two products), the
  // earlier still shows along the edges of the later.
  const int n = static_cast<int>(r.Series().size());
  for (int s = 0; s < n; ++s) {
    const int width = std::min(2 + (n - 1 - s), 6) * k;
    PaintCurve(dc, r, plot, 2 + s, plot.yMax, shown(r.Series()[static_cast<std::size_t>(s)].colour),
               width, k);
  }
  dc.SelectObject(previousFont);
}
