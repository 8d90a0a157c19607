// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// What the atomic simulation tests share beyond sim_test_support.h: panels whose picture
// controls remember the texts drawn on them, a scene that does too, and a host that also
// records sounds.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/program.h"
#include "gfx/text_recording_dc.h"
#include "sim_test_support.h"

namespace atomictest {

// Recording panels whose picture controls are text-keeping surfaces of a given size.
class CPicturePanels : public simtest::CRecordingPanels {
 public:
  void DefinePicture(int bar, int control, int width, int height) {
    pictures[{bar, control}] = std::make_unique<CTextRecordingDC>(width, height, 0x808080);
  }
  CDC* BeginPicture(int bar, int control) override {
    const auto it = pictures.find({bar, control});
    if (it == pictures.end()) return nullptr;
    it->second->ClearTexts();  // the whole picture is painted again
    return it->second.get();
  }
  void EndPicture(int bar, int control) override { ++paints[{bar, control}]; }

  CTextRecordingDC& Picture(int bar, int control) { return *pictures.at({bar, control}); }
  // The texts of the last paint, in drawing order.
  std::vector<std::string> PictureTexts(int bar, int control) {
    std::vector<std::string> out;
    for (const auto& t : Picture(bar, control).Cells()) out.push_back(t.text);
    return out;
  }

  std::map<std::pair<int, int>, std::unique_ptr<CTextRecordingDC>> pictures;
  std::map<std::pair<int, int>, int> paints;
};

class CRecordingSound : public ISound {
 public:
  void Play(const std::string& name) override { played.push_back(name); }
  std::vector<std::string> played;
};

// A host with picture panels and recorded sound, attached for the host's lifetime.
class CAtomicHost {
 public:
  explicit CAtomicHost(CProgram& program) : program_(program) {
    host_.panels = &panels;
    host_.sound = &sound;
    program_.SetHost(&host_);
  }
  ~CAtomicHost() { program_.SetHost(nullptr); }
  CAtomicHost(const CAtomicHost&) = delete;
  CAtomicHost& operator=(const CAtomicHost&) = delete;

  CPicturePanels panels;
  CRecordingSound sound;

 private:
  CProgram& program_;
  CProgramHost host_;
};

// A square scene whose surface keeps the texts drawn on it.
struct CTextScene {
  explicit CTextScene(int side) : dc(side, side, 0x123456), square{0, 0, side, side} {}
  COLORREF At(int x, int y) const { return dc.GetPixel(x, y); }
  void Render(CProgram& p, bool spheres3d, bool reverse) {
    p.spheres3d = spheres3d;
    p.reverseContrast = reverse;
    p.PrepareImages(dc, square);
    dc.ClearTexts();
    p.Draw(dc, square);
  }

  CTextRecordingDC dc;
  RECT square;
};

}  // namespace atomictest
