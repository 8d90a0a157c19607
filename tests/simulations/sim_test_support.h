// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// What the simulation tests share: a host whose panels remember what the program wrote, a
// wait cursor that counts, a raster scene to draw into, and small checks on particles.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/rand.h"
#include "framework/host.h"
#include "framework/program.h"
#include "gfx/gdi.h"
#include "gfx/raster_dc.h"

namespace simtest {

// Panels that remember every control's check, enabled state and text, as a real panel would.
class CRecordingPanels : public IPanels {
 public:
  struct CControl {
    bool checked = false;
    bool enabled = true;
    std::string text;
  };

  void SetCheck(int bar, int control, bool checked) override {
    controls[{bar, control}].checked = checked;
    ++writes;
  }
  bool GetCheck(int bar, int control) const override { return Find(bar, control).checked; }
  void Enable(int bar, int control, bool enabled) override {
    controls[{bar, control}].enabled = enabled;
    ++writes;
  }
  bool IsEnabled(int bar, int control) const override { return Find(bar, control).enabled; }
  void SetText(int bar, int control, const std::string& text) override {
    controls[{bar, control}].text = text;
    ++writes;
  }
  std::string GetText(int bar, int control) const override { return Find(bar, control).text; }
  CDC* BeginPicture(int, int) override { return nullptr; }
  void EndPicture(int, int) override {}
  void ShowBar(int bar, bool shown) override { shownBars[bar] = shown; }
  bool IsBarShown(int bar) const override {
    const auto it = shownBars.find(bar);
    return it != shownBars.end() && it->second;
  }

  std::map<std::pair<int, int>, CControl> controls;
  std::map<int, bool> shownBars;
  int writes = 0;  // how many times the program wrote to any control

 private:
  CControl Find(int bar, int control) const {
    const auto it = controls.find({bar, control});
    return it == controls.end() ? CControl{} : it->second;
  }
};

class CCountingWaitCursor : public IWaitCursor {
 public:
  void Begin() override { ++begun; }
  void End() override { ++ended; }
  int begun = 0;
  int ended = 0;
};

// A host with recording panels, a counting wait cursor and a repaint counter, attached to
// the program for the host's lifetime.
class CTestHost {
 public:
  explicit CTestHost(CProgram& program) : program_(program) {
    host_.panels = &panels;
    host_.waitCursor = &cursor;
    host_.requestRepaint = [this] { ++repaints; };
    program_.SetHost(&host_);
  }
  ~CTestHost() { program_.SetHost(nullptr); }
  CTestHost(const CTestHost&) = delete;
  CTestHost& operator=(const CTestHost&) = delete;

  CRecordingPanels panels;
  CCountingWaitCursor cursor;
  int repaints = 0;

 private:
  CProgram& program_;
  CProgramHost host_;
};

// A square scene of `side` pixels to draw into.
struct CScene {
  explicit CScene(int side) : bitmap(side, side, 0x123456), dc(bitmap), square{0, 0, side, side} {}

  COLORREF At(int x, int y) const { return bitmap.At(x, y); }
  // Prepares the images for the scene and draws one frame with the given options.
  void Render(CProgram& p, bool spheres3d, bool reverse) {
    p.spheres3d = spheres3d;
    p.reverseContrast = reverse;
    p.PrepareImages(dc, square);
    p.Draw(dc, square);
  }

  CBitmap bitmap;
  CRasterDC dc;
  RECT square;
};

// Places a particle of `kind` at rest at (x, y): a test lays out exactly the particles it needs.
inline CAtom& Put(CProgram& p, int kind, double x, double y) {
  CAtom* a = p.AddAtom(kind);
  a->x = x;
  a->y = y;
  a->vx = 0.0;
  a->vy = 0.0;
  return *a;
}

inline int Px(int side, double u) {
  return static_cast<int>(side * u);
}

// Smallest squared distance between any two of the program's particles.
inline double MinPairDistSq(const CProgram& p) {
  double best = 1e9;
  for (int i = 0; i < p.AtomCount(); ++i) {
    for (int j = 0; j < i; ++j) {
      const double dx = p.Atom(i).x - p.Atom(j).x;
      const double dy = p.Atom(i).y - p.Atom(j).y;
      best = std::min(best, dx * dx + dy * dy);
    }
  }
  return best;
}

// 300 random actions on a program that has its host: a click on one of `controls`, a new
// speed, a frame in either drawing style, or mostly a step. Checks the program's invariants
// after each; returns the first broken one with the action that broke it, or "".
inline std::string RandomActionsKeepInvariants(CProgram& p, std::uint32_t seed,
                                               const std::vector<int>& controls) {
  CRand actions;  // the test's own generator, apart from the simulation's
  actions.Seed(seed);
  CScene scene(160);
  const int speeds[] = {0, 5, 25, 100};
  for (int n = 0; n < 300; ++n) {
    const int roll = actions.Next() % 10;
    if (roll == 0) {
      p.OnPanelCommand(controls[static_cast<std::size_t>(actions.Next()) % controls.size()]);
    } else if (roll == 1) {
      p.SetSpeed(speeds[actions.Next() % static_cast<int>(std::size(speeds))]);
    } else if (roll < 4) {
      scene.Render(p, actions.Next() % 2 == 0, actions.Next() % 2 == 0);
    } else {
      p.Step();
    }
    if (std::string broken = p.CheckInvariants(); !broken.empty()) {
      return "action " + std::to_string(n) + ": " + broken;
    }
  }
  return {};
}

}  // namespace simtest
