// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The drawing work of one animation frame: clearing the scene and drawing the spheres with a
// mask and an image transfer each, plus the text and discs that scenes add.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "base/rand.h"
#include "gfx/raster_dc.h"
#include "gfx/svg_dc.h"

namespace {

constexpr int kScene = 1000;
constexpr int kSpheres = 150;
constexpr int kRadius = 10;  // 21 x 21 images

struct CSphereImages {
  CSphereImages()
      : mask(2 * kRadius + 1, 2 * kRadius + 1, 0xFFFFFF), image(2 * kRadius + 1, 2 * kRadius + 1) {
    for (int j = -kRadius; j <= kRadius; ++j) {
      for (int i = -kRadius; i <= kRadius; ++i) {
        if (i * i + j * j >= kRadius * kRadius) continue;
        mask.SetPixelV(i + kRadius, j + kRadius, 0x000000);
        image.SetPixelV(i + kRadius, j + kRadius, RGB(40 + i * 8, 200, 100 + j * 5));
      }
    }
  }
  CRasterDC mask;
  CRasterDC image;
};

std::vector<std::pair<int, int>> Positions() {
  CRand rand;
  rand.Seed(1);
  std::vector<std::pair<int, int>> out;
  for (int i = 0; i < kSpheres; ++i) {
    // Some past the edges, as particles near the walls are.
    out.emplace_back(rand.Next() % (kScene + 20) - 10, rand.Next() % (kScene + 20) - 10);
  }
  return out;
}

void DrawSpheres(CDC& dc, const CSphereImages& s, const std::vector<std::pair<int, int>>& at) {
  const int size = 2 * kRadius + 1;
  for (auto [x, y] : at) {
    dc.BitBlt(x - kRadius, y - kRadius, size, size, s.mask, 0, 0, SRCAND);
    dc.BitBlt(x - kRadius, y - kRadius, size, size, s.image, 0, 0, SRCPAINT);
  }
}

// The target: under 1 ms per frame.
void BM_ClearAndMaskedSpheres(benchmark::State& state) {
  CRasterDC scene(kScene, kScene);
  const CSphereImages spheres;
  const auto at = Positions();
  for (auto _ : state) {
    scene.FillSolidRect(0, 0, kScene, kScene, 0x000000);
    DrawSpheres(scene, spheres, at);
    benchmark::DoNotOptimize(scene.Bitmap().Data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ClearAndMaskedSpheres)->Unit(benchmark::kMicrosecond);

void BM_MaskedSpheresOnly(benchmark::State& state) {
  CRasterDC scene(kScene, kScene);
  const CSphereImages spheres;
  const auto at = Positions();
  for (auto _ : state) {
    DrawSpheres(scene, spheres, at);
    benchmark::DoNotOptimize(scene.Bitmap().Data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MaskedSpheresOnly)->Unit(benchmark::kMicrosecond);

void BM_FlatDiscs(benchmark::State& state) {
  CRasterDC scene(kScene, kScene);
  const CPen pen(PS_SOLID, 0, 0xFFFFFF);
  const CBrush brush(0x0000FF);
  scene.SelectObject(&pen);
  scene.SelectObject(&brush);
  const auto at = Positions();
  for (auto _ : state) {
    for (auto [x, y] : at) scene.Ellipse(x - kRadius, y - kRadius, x + kRadius, y + kRadius);
    benchmark::DoNotOptimize(scene.Bitmap().Data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FlatDiscs)->Unit(benchmark::kMicrosecond);

// An overlay label line in the 30-pixel bold face (glyphs cached after the first frame).
void BM_TextLine30Bold(benchmark::State& state) {
  CRasterDC scene(640, 640);
  const CFont font(30, FW_BOLD, "Arial");
  scene.SelectObject(&font);
  scene.SetTextColor(0xFFFFFF);
  scene.SetBkColor(0x000000);
  const std::string line = "Reactions: 123   Time: 45 s";
  for (auto _ : state) {
    scene.TextOut(20, 300, line);
    benchmark::DoNotOptimize(scene.Bitmap().Data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TextLine30Bold)->Unit(benchmark::kMicrosecond);

// A copy to the clipboard: the same frame recorded as SVG.
void BM_SvgFrame(benchmark::State& state) {
  const CSphereImages spheres;
  const auto at = Positions();
  for (auto _ : state) {
    CSvgDC svg(kScene);
    svg.FillSolidRect(0, 0, kScene, kScene, 0x000000);
    DrawSpheres(svg, spheres, at);
    std::string doc = svg.Finish();
    benchmark::DoNotOptimize(doc.data());
  }
}
BENCHMARK(BM_SvgFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
