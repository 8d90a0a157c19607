// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The program's platform services in a browser page. The controls keep their state here, as
// the headless host's do, and every change is mirrored onto the page's HTML controls; pictures,
// the inset bar, the graph and the view are shown on canvases. Timers run on the page's
// animation frames; modal dialogs suspend the program until the page answers.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "framework/host.h"
#include "gfx/scaled_dc.h"
#include "hosts/headless/headless_graph_panel.h"
#include "hosts/headless/headless_inset_bar.h"
#include "hosts/headless/headless_panels.h"

class CWebFrame : public IFrame {
 public:
  void ShowToolBar(bool shown) override;
  bool IsToolBarShown() const override { return toolBarShown_; }
  void RecalcLayout() override;
  void SetCaption(const std::string& caption) override;
  void Present(const CBitmap& scene, const RECT& square) override;
  void Close() override;
  void SetFullScreen(bool on) override;
  bool IsFullScreen() const override { return fullScreen_; }

  // Called after every layout: the view is painted again, as a window repaints.
  void SetOnLayout(std::function<void()> onLayout) { onLayout_ = std::move(onLayout); }

 private:
  bool toolBarShown_ = false;
  bool fullScreen_ = false;
  std::function<void()> onLayout_;
};

class CWebPanels : public CHeadlessPanels {
 public:
  // The screen's density: device pixels to each of a picture's pixels. Above 1 every picture
  // is drawn again on a bitmap of the screen's pixels rather than shown enlarged.
  void SetScale(double scale);
  // A bar shown larger or smaller than its pixels (the thermometer fitted to its room): its
  // pictures are drawn at that size too.
  void SetZoom(int bar, double zoom);
  CDC* BeginPicture(int bar, int control) override;
  void SetCheck(int bar, int control, bool checked) override;
  void Enable(int bar, int control, bool enabled) override;
  void SetText(int bar, int control, const std::string& text) override;
  void EndPicture(int bar, int control) override;
  void ShowBar(int bar, bool shown) override;
  // A click on the page's control: its automatic behaviour, then the page mirrors the group.
  bool ClickFromPage(int bar, int control);

 private:
  struct CDevicePicture {
    CBitmap bitmap;
    std::unique_ptr<CScaledDC> dc;
  };

  void Mirror(int bar, int control);

  double ScaleOf(int bar) const;

  double scale_ = 1.0;
  std::map<int, double> zooms_;
  std::map<std::pair<int, int>, CDevicePicture> devicePictures_;
};

// The close-ups' bar: `width` x `height` pixels of the page, drawn at the screen's density.
class CWebInsetBar : public CHeadlessInsetBar {
 public:
  CWebInsetBar(const IPanels& panels, int barId)
      : CHeadlessInsetBar(panels, barId), panels_(panels), barId_(barId) {}
  void SetSize(int width, int height, double scale);
  CDC* GetDC() override;
  void ReleaseDC() override;

 private:
  const IPanels& panels_;
  int barId_;
  double scale_ = 1.0;
  CBitmap device_;
  std::unique_ptr<CScaledDC> dc_;
};

class CWebGraphPanel : public CHeadlessGraphPanel {
 public:
  void Show(bool shown) override;
  void EndPaint() override;
  void SetScale(double scale) { scale_ = scale; }
  int PixelScale() const override;

 private:
  double scale_ = 1.0;
};

class CWebTimers : public ITimers {
 public:
  void SetTimer(int id, int periodMs) override;
  void KillTimer(int id) override;
};

class CWebSound : public ISound {
 public:
  void Play(const std::string& name) override;
};

class CWebClipboard : public IClipboard {
 public:
  void SetPicture(const std::string& svg, const CBitmap& png) override;
};

class CWebWaitCursor : public IWaitCursor {
 public:
  void Begin() override;
  void End() override;

 private:
  int depth_ = 0;
};

class CWebShell : public IShell {
 public:
  void OpenUrl(const std::string& url) override;
};

class CWebDialogs : public IDialogs {
 public:
  // Files the program saves are written here; the page offers each as a download.
  static constexpr const char* kDownloads = "/downloads";

  int RunChooser(
      const std::string& pagePath,
      const std::function<CNavigationAnswer(const std::string& url)>& beforeNavigate) override;
  void RunAbout(const std::string& pagePath) override;
  bool RunCopyDialog(CCopyOptions& options) override;
  std::string AskSavePath(const std::string& suggestedName, const std::string& filter) override;
  void ShowMessage(const std::string& text) override;
};
