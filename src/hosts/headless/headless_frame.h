// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The main window for tests and the command-line driver: it remembers the tool bar's
// visibility, the caption and the last scene put on the screen.
#pragma once

#include <functional>
#include <string>

#include "framework/host.h"

class CHeadlessFrame : public IFrame {
 public:
  void ShowToolBar(bool shown) override { toolBarShown_ = shown; }
  bool IsToolBarShown() const override { return toolBarShown_; }
  void RecalcLayout() override;
  void SetCaption(const std::string& caption) override { caption_ = caption; }
  void Present(const CBitmap& scene, const RECT& square) override;
  void Close() override { closed_ = true; }
  void SetFullScreen(bool on) override { fullScreen_ = on; }
  bool IsFullScreen() const override { return fullScreen_; }

  // Called after every layout, as a window repaints what a layout moved.
  void SetOnLayout(std::function<void()> onLayout) { onLayout_ = std::move(onLayout); }

  const std::string& Caption() const { return caption_; }
  bool Closed() const { return closed_; }
  int Layouts() const { return layouts_; }
  int Presents() const { return presents_; }
  // The last scene presented and where, or null before the first.
  const CBitmap* LastScene() const { return lastScene_; }
  const RECT& LastSquare() const { return lastSquare_; }

 private:
  bool toolBarShown_ = false;
  std::string caption_;
  bool closed_ = false;
  bool fullScreen_ = false;
  int layouts_ = 0;
  int presents_ = 0;
  const CBitmap* lastScene_ = nullptr;
  RECT lastSquare_;
  std::function<void()> onLayout_;
};
