// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The small services for tests and the command-line driver, each of which only records what
// it was asked: sound, clipboard, wait cursor and the user's browser.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "framework/host.h"

class CHeadlessSound : public ISound {
 public:
  void Play(const std::string& name) override { played_.push_back(name); }
  const std::vector<std::string>& Played() const { return played_; }
  // The names played since the last call.
  std::vector<std::string> TakePlayed() { return std::exchange(played_, {}); }

 private:
  std::vector<std::string> played_;
};

class CHeadlessClipboard : public IClipboard {
 public:
  void SetPicture(const std::string& svg, const CBitmap& png) override {
    svg_ = svg;
    png_ = png;
    ++sets_;
  }
  bool Present() const { return sets_ > 0; }
  int Sets() const { return sets_; }
  const std::string& Svg() const { return svg_; }
  const CBitmap& Png() const { return png_; }

 private:
  std::string svg_;
  CBitmap png_;
  int sets_ = 0;
};

class CHeadlessWaitCursor : public IWaitCursor {
 public:
  void Begin() override {
    ++depth_;
    ++begins_;
  }
  void End() override { --depth_; }
  // Begins not yet ended; 0 when the cursor is the arrow.
  int Depth() const { return depth_; }
  int Begins() const { return begins_; }

 private:
  int depth_ = 0;
  int begins_ = 0;
};

class CHeadlessShell : public IShell {
 public:
  void OpenUrl(const std::string& url) override { opened_.push_back(url); }
  const std::vector<std::string>& Opened() const { return opened_; }
  std::vector<std::string> TakeOpened() { return std::exchange(opened_, {}); }

 private:
  std::vector<std::string> opened_;
};
