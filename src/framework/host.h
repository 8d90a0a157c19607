// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// What the program asks of the platform beyond drawing: panel controls, picture surfaces,
// the inset bar, sound, timers, clipboard, dialogs, the wait cursor and the user's browser.
// The headless host (hosts/headless) implements these for tests and the command-line
// driver, the Qt host (hosts/qt) for the desktop program.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gfx/gdi.h"

// The controls of the dialog bars (the control panels, the thermometer bar and the inset
// bar), addressed by the bar's template id and the control's id.
class IPanels {
 public:
  virtual ~IPanels() = default;

  virtual void SetCheck(int bar, int control, bool checked) = 0;
  virtual bool GetCheck(int bar, int control) const = 0;
  virtual void Enable(int bar, int control, bool enabled) = 0;
  virtual bool IsEnabled(int bar, int control) const = 0;
  virtual void SetText(int bar, int control, const std::string& text) = 0;
  virtual std::string GetText(int bar, int control) const = 0;

  // A drawing surface over a picture control's pixels (its size is the control's size in
  // pixels). What is drawn shows when EndPicture is called. Null if there is no such control.
  virtual CDC* BeginPicture(int bar, int control) = 0;
  virtual void EndPicture(int bar, int control) = 0;

  virtual void ShowBar(int bar, bool shown) = 0;
  virtual bool IsBarShown(int bar) const = 0;
};

// Plays the named recordings ("wave_pop", ...). Never blocks; a new sound cuts off the one
// still playing.
class ISound {
 public:
  virtual ~ISound() = default;
  virtual void Play(const std::string& name) = 0;
  // Why no sound can be played here (no audio output), or empty while it can.
  virtual std::string Unavailable() const { return {}; }
};

// Timers by id. Setting a timer that runs restarts it with the new period; a period of 0 is
// not allowed (ask for the shortest period the program means instead).
class ITimers {
 public:
  virtual ~ITimers() = default;
  virtual void SetTimer(int id, int periodMs) = 0;
  virtual void KillTimer(int id) = 0;
};

class IClipboard {
 public:
  virtual ~IClipboard() = default;
  // One picture in two forms: an SVG document and a raster image of the same frame.
  virtual void SetPicture(const std::string& svg, const CBitmap& png) = 0;
};

// The hourglass while something slow runs.
class IWaitCursor {
 public:
  virtual ~IWaitCursor() = default;
  virtual void Begin() = 0;
  virtual void End() = 0;
};

// Scoped wait cursor.
class CWaitCursor {
 public:
  explicit CWaitCursor(IWaitCursor* cursor) : cursor_(cursor) {
    if (cursor_) cursor_->Begin();
  }
  ~CWaitCursor() {
    if (cursor_) cursor_->End();
  }
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;

 private:
  IWaitCursor* cursor_;
};

class IShell {
 public:
  virtual ~IShell() = default;
  // Opens an address in the user's browser.
  virtual void OpenUrl(const std::string& url) = 0;
};

// The inset bar's client area, onto which the picked particles' insets and the key box are
// painted every tick.
class IInsetBar {
 public:
  virtual ~IInsetBar() = default;
  // The bar's drawing surface, or null while the bar has none (hidden, not yet laid out).
  virtual CDC* GetDC() = 0;
  // Called when painting is done, so the host can show it.
  virtual void ReleaseDC() = 0;
};

// The main window: the tool bar, the caption, the docked bars' layout and the view's pixels.
// The dialog bars themselves are shown and hidden through IPanels::ShowBar.
class IFrame {
 public:
  virtual ~IFrame() = default;

  virtual void ShowToolBar(bool shown) = 0;
  virtual bool IsToolBarShown() const = 0;
  // Lays the docked bars out again after some were shown or hidden; the view may be resized.
  virtual void RecalcLayout() = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  // Puts `scene` on the screen with its top-left corner at (square.left, square.top) of the
  // view's client area. The bitmap stays valid, and keeps its contents, until the next call.
  virtual void Present(const CBitmap& scene, const RECT& square) = 0;
  // Closes the main window; the program ends once the call returns.
  virtual void Close() = 0;
  // Full screen: the window covers its screen without frame or menu bar, and the view takes
  // the room they gave up. Off restores the window as it was.
  virtual void SetFullScreen(bool on) = 0;
  virtual bool IsFullScreen() const = 0;
};

// The dockable graph panel. The application paints the counts over time on its surface; the
// panel's Copy and Save as CSV buttons come back as commands.
class IGraphPanel {
 public:
  virtual ~IGraphPanel() = default;
  virtual void Show(bool shown) = 0;
  virtual bool IsShown() const = 0;
  // The panel's drawing surface at its present size, or null while it is hidden or has no
  // room.
  virtual CDC* BeginPaint() = 0;
  // Called when painting is done, so the host can show it.
  virtual void EndPaint() = 0;
  // The surface's pixels per layout pixel, whole (2 on most high-density screens).
  virtual int PixelScale() const { return 1; }
};

// What the chooser's page asks of its dialog before it navigates somewhere.
struct CNavigationAnswer {
  enum Action {
    Continue,  // let the page navigate
    Cancel,    // stop this navigation; the dialog stays open
    Close,     // end the dialog with `result`
  };
  Action action = Continue;
  int result = 0;
};

// The copy dialog's choice: the square's edge in pixels (320, 640, 1024 or 2048) and the two
// drawing options.
struct CCopyOptions {
  int imageSize = 640;
  bool spheres3d = true;
  bool reverseContrast = false;
  friend bool operator==(const CCopyOptions&, const CCopyOptions&) = default;
};

// The modal dialogs. Each returns when the user closes it; timers keep running meanwhile.
class IDialogs {
 public:
  virtual ~IDialogs() = default;

  // Result of a dialog closed without a choice (Escape, the close box).
  static constexpr int kCancelled = 2;

  // The chooser: shows the HTML page at `pagePath` (a local file). Before every navigation,
  // the first load of the page included, `beforeNavigate` gets the target URL and decides.
  // Returns the result of the first Close answer, or kCancelled.
  virtual int RunChooser(
      const std::string& pagePath,
      const std::function<CNavigationAnswer(const std::string& url)>& beforeNavigate) = 0;
  // The About box: shows the HTML page at `pagePath`; its links navigate inside the dialog.
  virtual void RunAbout(const std::string& pagePath) = 0;
  // The copy dialog, opened on the caller's `options`. Returns true for "Copy", with the
  // user's choice in `options`; false for "Cancel", leaving `options` as they were.
  virtual bool RunCopyDialog(CCopyOptions& options) = 0;
  // Asks where to save a file of the kind `filter` describes ("CSV files (*.csv)"), offering
  // `suggestedName`. Returns the path, or "" when the user cancels.
  virtual std::string AskSavePath(const std::string& suggestedName, const std::string& filter) = 0;
  // Tells the user that something could not be done, and why.
  virtual void ShowMessage(const std::string& text) = 0;
};
