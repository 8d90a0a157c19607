// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// A small scene drawn the way the simulations draw theirs, on the raster surface and on the
// SVG recorder: the recording, rendered by an ordinary SVG renderer, must look like the
// raster picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "gfx/png.h"
#include "gfx/raster_dc.h"
#include "gfx/svg_dc.h"
#include "xml_check.h"

namespace {

constexpr int kSize = 240;

// A shaded disc of radius r with its mask: black inside and white outside for the mask,
// colours inside and black outside for the image.
struct CSphere {
  CSphere(int r, COLORREF colour)
      : mask(2 * r + 1, 2 * r + 1, 0xFFFFFF), image(2 * r + 1, 2 * r + 1) {
    for (int j = -r; j <= r; ++j) {
      for (int i = -r; i <= r; ++i) {
        if (i * i + j * j >= r * r) continue;
        const double shade = 0.35 + 0.65 * (1.0 - std::sqrt(i * i + j * j + 0.0) / r);
        mask.SetPixelV(i + r, j + r, 0x000000);
        image.SetPixelV(i + r, j + r,
                        RGB(static_cast<int>(GetRValue(colour) * shade),
                            static_cast<int>(GetGValue(colour) * shade),
                            static_cast<int>(GetBValue(colour) * shade)));
      }
    }
    radius = r;
  }
  void DrawAt(CDC& dc, int x, int y) const {
    const int size = 2 * radius + 1;
    dc.BitBlt(x - radius, y - radius, size, size, mask, 0, 0, SRCAND);
    dc.BitBlt(x - radius, y - radius, size, size, image, 0, 0, SRCPAINT);
  }
  CRasterDC mask;
  CRasterDC image;
  int radius;
};

void DrawScene(CDC& dc) {
  static const CPen whitePen(PS_SOLID, 0, 0xFFFFFF);
  static const CPen bondPen(PS_SOLID, 3, 0x808080);
  static const CBrush red(0x0000FF), blue(0xFF0000), orange(0x0080FF);
  static const CFont font(30, FW_BOLD, "Arial");
  static const CSphere green(10, 0x00FF00), yellow(14, 0x00FFFF);

  const CPen* oldPen = dc.SelectObject(&whitePen);
  dc.FillSolidRect(0, 0, kSize, kSize, 0x000000);
  // A reaction flash.
  dc.SelectObject(CPen::Null());
  dc.SelectObject(&orange);
  dc.Ellipse(150, 20, 210, 80);
  // Flat discs with the contrast pen.
  dc.SelectObject(&whitePen);
  dc.SelectObject(&red);
  dc.Ellipse(20, 20, 60, 60);
  dc.SelectObject(&blue);
  dc.Ellipse(70, 30, 90, 50);
  dc.Ellipse(100, 35, 106, 41);
  // A bond and a molecule.
  dc.SelectObject(&bondPen);
  dc.MoveTo(40, 150);
  dc.LineTo(100, 190);
  green.DrawAt(dc, 40, 150);
  green.DrawAt(dc, 100, 190);
  yellow.DrawAt(dc, 170, 140);
  yellow.DrawAt(dc, kSize - 3, kSize - 5);  // past the edge
  // Brackets around the yellow sphere.
  dc.SelectObject(&whitePen);
  const int x = 170, y = 140;
  const int marks[][6] = {{-12, -16, -16, -16, -16, -12}, {12, -16, 16, -16, 16, -12},
                          {12, 16, 16, 16, 16, 12},       {-12, 16, -16, 16, -16, 12},
                          {-10, -17, -17, -17, -17, -10}, {10, -17, 17, -17, 17, -10},
                          {10, 17, 17, 17, 17, 10},       {-10, 17, -17, 17, -17, 10}};
  for (const auto& m : marks) {
    dc.MoveTo(x + m[0], y + m[1]);
    dc.LineTo(x + m[2], y + m[3]);
    dc.LineTo(x + m[4], y + m[5]);
  }
  // A label and a counter on its background.
  dc.SelectObject(&font);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(0xFFFFFF);
  dc.TextOut(x + 16, y + 14, "1");
  dc.SetBkMode(OPAQUE);
  dc.SetBkColor(0x0000FF);
  dc.SetTextColor(0xFFFF00);
  dc.TextOut(10, 90, "t = 12 s");
  for (int i = 0; i < 20; ++i) dc.SetPixelV(200 + i, 100, 0x00FFFF);
  dc.SelectObject(oldPen);
}

std::string TempPath(const std::string& name) {
  return testing::TempDir() + "/" + name;
}

TEST(SampleScene, WritesAsPngAndAsSvg) {
  CRasterDC raster(kSize, kSize);
  DrawScene(raster);
  CSvgDC svg(kSize);
  DrawScene(svg);
  std::string error;
  ASSERT_TRUE(WritePng(raster.Bitmap(), TempPath("molarium-scene.png"), &error)) << error;
  const std::string doc = svg.Finish();
  ASSERT_NE(ParseXml(doc, &error), nullptr) << error;
  std::ofstream(TempPath("molarium-scene.svg")) << doc;

  // Spheres arrive as transparent images, the same sphere stored once.
  auto root = ParseXml(doc, &error);
  EXPECT_EQ(root->All("image").size(), 3u);
  EXPECT_EQ(root->All("use").size(), 4u);
  EXPECT_EQ(root->All("text").size(), 2u);
  EXPECT_EQ(root->All("ellipse").size(), 4u);
}

TEST(SampleScene, RenderedSvgLooksLikeTheRasterPicture) {
  if (std::system("command -v rsvg-convert > /dev/null 2>&1") != 0) {
    GTEST_SKIP() << "rsvg-convert is not installed (Debian package librsvg2-bin)";
  }
  CRasterDC raster(kSize, kSize);
  DrawScene(raster);
  CSvgDC svg(kSize);
  DrawScene(svg);
  const std::string svgPath = TempPath("molarium-scene-compare.svg");
  const std::string outPath = TempPath("molarium-scene-compare.png");
  std::ofstream(svgPath) << svg.Finish();
  std::remove(outPath.c_str());
  const std::string command = "rsvg-convert -o '" + outPath + "' '" + svgPath + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  CBitmap rendered;
  std::string error;
  ASSERT_TRUE(ReadPng(outPath, &rendered, &error)) << error;
  ASSERT_EQ(rendered.Width(), kSize);
  ASSERT_EQ(rendered.Height(), kSize);

  // Edges are smoothed by the renderer and text may be hinted differently; everything else
  // must agree.
  int close = 0;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const std::uint32_t a = raster.Bitmap().Row(y)[x];
      const std::uint32_t b = rendered.Row(y)[x];
      bool near = (b >> 24) == 0xFF;
      for (int shift = 0; shift < 24; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        near = near && std::abs(d) <= 48;
      }
      close += near;
    }
  }
  const double share = static_cast<double>(close) / (kSize * kSize);
  EXPECT_GE(share, 0.97);
  // The sphere images are placed pixel for pixel: their centres agree exactly.
  EXPECT_EQ(rendered.Row(150)[40], raster.Bitmap().Row(150)[40]);
  EXPECT_EQ(rendered.Row(140)[170], raster.Bitmap().Row(140)[170]);
  RecordProperty("close_share", std::to_string(share));
}

}  // namespace
