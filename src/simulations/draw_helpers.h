// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Drawing steps that the simulations share: the pixel a particle is drawn on, one particle
// as a sphere image or a flat disc, and putting back the pen and brush that a Draw selected.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/atom.h"
#include "framework/program.h"
#include "gfx/gdi.h"
#include "gfx/sphere_images.h"

struct CScenePoint {
  int x = 0;
  int y = 0;
};

// The pixel on which a particle's centre is drawn.
inline CScenePoint ScenePoint(const RECT& square, const CAtom& a) {
  return {ScenePixel(a.x, square.Width()), ScenePixel(a.y, square.Height())};
}

// One particle centred on pixel p: its sphere image when `spheres3d` is set, else a flat disc
// of radius n filled with `brush` and outlined with the selected pen. A null brush keeps the
// brush already selected; a given one stays selected afterwards, as flat drawing expects.
inline void DrawParticle(CDC& dc, bool spheres3d, const CRender& image, const CBrush* brush,
                         CScenePoint p, int n) {
  if (spheres3d) {
    image.DrawAt(dc, p.x, p.y);
    return;
  }
  if (brush) dc.SelectObject(brush);
  dc.Ellipse(p.x - n, p.y - n, p.x + n, p.y + n);
}

// A flat ion's charge: a minus of half-width `half` centred on pixel p, crossed into a plus
// for a positive ion. Drawn with the selected pen.
inline void DrawChargeSign(CDC& dc, CScenePoint p, int half, bool positive) {
  dc.MoveTo(p.x - half, p.y);
  dc.LineTo(p.x + half, p.y);
  if (positive) {
    dc.MoveTo(p.x, p.y - half);
    dc.LineTo(p.x, p.y + half);
  }
}

// A bond: a line between two particles' centres with the selected pen.
inline void DrawBond(CDC& dc, const RECT& square, const CAtom& a, const CAtom& b) {
  const CScenePoint pa = ScenePoint(square, a);
  const CScenePoint pb = ScenePoint(square, b);
  dc.MoveTo(pa.x, pa.y);
  dc.LineTo(pb.x, pb.y);
}

// Every bond of a partner table once, drawn from the later atom to its earlier partner.
inline void DrawPartnerBonds(CDC& dc, const RECT& square,
                             const std::vector<std::unique_ptr<CAtom>>& atoms,
                             const std::vector<int>& partner) {
  const std::size_t n = std::min(atoms.size(), partner.size());
  for (std::size_t i = 0; i < n; ++i) {
    const int p = partner[i];
    if (p < 0 || static_cast<std::size_t>(p) >= i) continue;
    DrawBond(dc, square, *atoms[i], *atoms[static_cast<std::size_t>(p)]);
  }
}

// Remembers the pen and brush selected in a DC and selects them back when it goes out of
// scope, so a Draw leaves the DC as it found it whatever it selected on the way.
class CDcSelectionGuard {
 public:
  explicit CDcSelectionGuard(CDC& dc)
      : dc_(dc), pen_(dc.GetCurrentPen()), brush_(dc.GetCurrentBrush()) {}
  ~CDcSelectionGuard() {
    dc_.SelectObject(pen_);
    dc_.SelectObject(brush_);
  }
  CDcSelectionGuard(const CDcSelectionGuard&) = delete;
  CDcSelectionGuard& operator=(const CDcSelectionGuard&) = delete;

 private:
  CDC& dc_;
  const CPen* pen_;
  const CBrush* brush_;
};
