// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "hosts/web/web_host.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "base/catalogue.h"
#include "hosts/web/web_bridge.h"

namespace {

// The program names its pages by file path ("<dir>/resources/index.htm"); the page serves them
// beside itself, so the path's last two parts are the address.
std::string PageUrl(const std::string& path) {
  // "<dir>/resources/index.htm" gives "resources/index.htm"; a bare "index.htm" has an empty
  // parent name and stays "index.htm".
  const std::filesystem::path p(path);
  const std::string parent = p.parent_path().filename().string();
  return (parent.empty() ? "" : parent + "/") + p.filename().string();
}

void ShowBitmap(const std::string& target, const CBitmap& bitmap, int x = 0, int y = 0) {
  // An empty bitmap sends nothing, so Row(0) is never asked of it and the canvas keeps what it
  // last showed.
  if (bitmap.Empty()) return;
  // The pixels are read from Row(0) onward as one run of width times height words.
  web_bridge::Show(target, bitmap.Row(0), bitmap.Width(), bitmap.Height(), x, y);
}

}  // namespace

// --- Frame ----------------------------------------------------------------------------------

void CWebFrame::ShowToolBar(bool shown) {
  // Kept here so that IsToolBarShown answers without asking the page.
  toolBarShown_ = shown;
  web_bridge::ShowToolBar(shown);
}

void CWebFrame::RecalcLayout() {
  // In the session this callback is app.OnPaint, so every layout repaints the view.
  if (onLayout_) onLayout_();
}

void CWebFrame::SetCaption(const std::string& caption) {
  web_bridge::SetCaption(caption);
}

void CWebFrame::Present(const CBitmap& scene, const RECT& square) {
  // Only the square's top-left corner is used; the canvas takes its size from the bitmap.
  ShowBitmap("view", scene, square.left, square.top);
}

void CWebFrame::Close() {
  web_bridge::Close();
}

void CWebFrame::SetFullScreen(bool on) {
  fullScreen_ = on;
  web_bridge::SetFullScreen(on);
}

// --- Panels ---------------------------------------------------------------------------------

void CWebPanels::Mirror(int bar, int control) {
  // A control Find does not know is not mirrored.
  if (const CControl* c = Find(bar, control)) {
    // A template's caption in the page's language now; a number the program wrote as it is.
    web_bridge::SetControl(bar, control, c->checked, c->enabled, Tr(c->text));
  }
}

void CWebPanels::SetCheck(int bar, int control, bool checked) {
  // The base stores the state first, and Mirror then reads it back through Find, so the page shows
  // exactly what was stored.
  CHeadlessPanels::SetCheck(bar, control, checked);
  Mirror(bar, control);
}

void CWebPanels::Enable(int bar, int control, bool enabled) {
  CHeadlessPanels::Enable(bar, control, enabled);
  Mirror(bar, control);
}

void CWebPanels::SetText(int bar, int control, const std::string& text) {
  CHeadlessPanels::SetText(bar, control, text);
  Mirror(bar, control);
}

void CWebPanels::SetScale(double scale) {
  // Zero, a negative number or NaN becomes 1.0. Clearing the map destroys every device bitmap
  // along with its DC.
  scale_ = scale > 0 ? scale : 1.0;
  // Drawn anew at the new density by whoever paints them next.
  devicePictures_.clear();
}

void CWebPanels::SetZoom(int bar, double zoom) {
  // `!(zoom > 0.0)` also catches NaN.
  if (!(zoom > 0.0)) zoom = 1.0;
  // Compares the scale actually used for the bar: at scale 2 with a stored zoom of 1.5, setting
  // 1.5 again finds 3.0 equal and keeps the pictures. A bar without a zoom set to 1 returns here
  // too, storing nothing.
  if (ScaleOf(bar) == scale_ * zoom) return;
  zooms_[bar] = zoom;
  // Only this bar's pictures are dropped; the key's first member is the bar.
  std::erase_if(devicePictures_, [bar](const auto& p) { return p.first.first == bar; });
}

double CWebPanels::ScaleOf(int bar) const {
  const auto zoom = zooms_.find(bar);
  return zoom == zooms_.end() ? scale_ : scale_ * zoom->second;
}

CDC* CWebPanels::BeginPicture(int bar, int control) {
  CDC* plain = CHeadlessPanels::BeginPicture(bar, control);
  const CBitmap* picture = PictureBitmap(bar, control);
  const double scale = ScaleOf(bar);
  // At scale 1, or with no plain DC or picture, painters draw straight on the logical picture.
  if (!plain || !picture || scale == 1.0) return plain;
  CDevicePicture& device = devicePictures_[{bar, control}];
  // Made once per bar and control and drawn on again by every later BeginPicture, until SetScale
  // or SetZoom erases it.
  if (!device.dc) {
    device.bitmap.Create(CScaledDC::DeviceLength(picture->Width(), scale),
                         CScaledDC::DeviceLength(picture->Height(), scale));
    device.dc = std::make_unique<CScaledDC>(device.bitmap, scale);
    // It starts as the picture is, as a painter may draw over only a part of it.
    CBitmap copy = *picture;
    const CRasterDC from(copy);
    device.dc->BitBlt(0, 0, picture->Width(), picture->Height(), from, 0, 0, SRCCOPY);
  }
  return device.dc.get();
}

void CWebPanels::EndPicture(int bar, int control) {
  CHeadlessPanels::EndPicture(bar, control);
  // For example "picture:3:12" for control 12 of bar 3.
  const std::string target = "picture:" + std::to_string(bar) + ":" + std::to_string(control);
  const auto device = devicePictures_.find({bar, control});
  // The device bitmap is shown only while the bar's scale differs from 1 and one has been made;
  // otherwise the logical picture is shown.
  if (ScaleOf(bar) != 1.0 && device != devicePictures_.end()) {
    ShowBitmap(target, device->second.bitmap);
  } else if (const CBitmap* picture = PictureBitmap(bar, control)) {
    ShowBitmap(target, *picture);
  }
}

void CWebPanels::ShowBar(int bar, bool shown) {
  CHeadlessPanels::ShowBar(bar, shown);
  web_bridge::ShowBar(bar, shown);
}

bool CWebPanels::ClickFromPage(int bar, int control) {
  // When the click is refused, nothing is mirrored and false is returned.
  if (!Click(bar, control)) return false;
  const CControl* c = Find(bar, control);
  // A click on a radio in group {10, 11, 12} mirrors all three, since its neighbours may have been
  // unchecked; a control with an empty group mirrors only itself.
  for (int id : c->group.empty() ? std::vector<int>{control} : c->group) Mirror(bar, id);
  return true;
}

// --- Inset bar and graph ----------------------------------------------------------------------

void CWebInsetBar::SetSize(int width, int height, double scale) {
  CHeadlessInsetBar::SetSize(width, height);
  scale_ = scale > 0 ? scale : 1.0;
  const int w = CScaledDC::DeviceLength(width, scale_);
  const int h = CScaledDC::DeviceLength(height, scale_);
  // At scale 1 no device bitmap is kept, and GetDC falls back to the base's logical one.
  if (scale_ == 1.0) {
    dc_.reset();
    device_ = CBitmap();
  } else if (!dc_ || dc_->Scale() != scale_ || device_.Width() != w || device_.Height() != h) {
    dc_.reset();
    device_.Create(w, h, kFace);
    dc_ = std::make_unique<CScaledDC>(device_, scale_);
  }
}

CDC* CWebInsetBar::GetDC() {
  if (!dc_) return CHeadlessInsetBar::GetDC();
  // A hidden bar or an empty device bitmap yields null, so nothing is drawn.
  if (!panels_.IsBarShown(barId_) || device_.Empty()) return nullptr;
  return dc_.get();
}

void CWebInsetBar::ReleaseDC() {
  CHeadlessInsetBar::ReleaseDC();
  ShowBitmap("inset", dc_ ? device_ : Bitmap());
}

void CWebGraphPanel::Show(bool shown) {
  CHeadlessGraphPanel::Show(shown);
  web_bridge::ShowGraph(shown);
}

int CWebGraphPanel::PixelScale() const {
  // Rounded to a whole factor of at least 1: a scale of 1.5 gives 2, and 0.4 gives 0, raised to 1.
  return std::max(1, static_cast<int>(std::lround(scale_)));
}

void CWebGraphPanel::EndPaint() {
  CHeadlessGraphPanel::EndPaint();
  ShowBitmap("graph", Picture());
}

// --- Services -------------------------------------------------------------------------------

void CWebTimers::SetTimer(int id, int periodMs) {
  web_bridge::SetTimer(id, periodMs);
}

void CWebTimers::KillTimer(int id) {
  web_bridge::KillTimer(id);
}

void CWebSound::Play(const std::string& name) {
  web_bridge::PlaySound(name);
}

void CWebClipboard::SetPicture(const std::string& svg, const CBitmap& png) {
  if (png.Empty()) return;
  web_bridge::SetClipboard(svg, png.Row(0), png.Width(), png.Height());
}

void CWebWaitCursor::Begin() {
  // Nested calls count up: Begin, Begin, End leaves the wait cursor on, and only the outermost
  // pair switches it.
  if (depth_++ == 0) web_bridge::WaitCursor(true);
}

void CWebWaitCursor::End() {
  // An End without a matching Begin, at depth 0, is ignored.
  if (depth_ > 0 && --depth_ == 0) web_bridge::WaitCursor(false);
}

void CWebShell::OpenUrl(const std::string& url) {
  web_bridge::OpenUrl(url);
}

// --- Dialogs --------------------------------------------------------------------------------

int CWebDialogs::RunChooser(
    const std::string& pagePath,
    const std::function<CNavigationAnswer(const std::string& url)>& beforeNavigate) {
  // The page reports every link the user follows; the program's rule decides each, the first
  // load included, exactly as the desktop's browser control asks before it navigates.
  std::string url = PageUrl(pagePath);
  // `url` is what the rule judges; `show` is what the page is asked to display, so the first load
  // is judged like any later link.
  std::string show = url;
  for (;;) {
    const CNavigationAnswer answer = beforeNavigate(url);
    if (answer.action == CNavigationAnswer::Close) {
      web_bridge::ChooserClose();
      return answer.result;
    }
    // Only on Continue is the page given an address to show; otherwise it gets "", stays on its
    // page and just reports the next link.
    url = web_bridge::ChooserNavigate(answer.action == CNavigationAnswer::Continue ? show : "");
    // An empty answer means the dialog was closed without a choice.
    if (url.empty()) {
      web_bridge::ChooserClose();
      return kCancelled;
    }
    show = url;
  }
}

void CWebDialogs::RunAbout(const std::string& pagePath) {
  web_bridge::About(PageUrl(pagePath));
}

bool CWebDialogs::RunCopyDialog(CCopyOptions& options) {
  int flags = 0;
  // Bit 0 carries spheres3d and bit 1 reverseContrast, unpacked the same way below.
  const int size = web_bridge::CopyDialog(
      options.imageSize, (options.spheres3d ? 1 : 0) | (options.reverseContrast ? 2 : 0), &flags);
  // A cancel (-1) or a zero size leaves `options` untouched.
  if (size <= 0) return false;
  options.imageSize = size;
  options.spheres3d = (flags & 1) != 0;
  options.reverseContrast = (flags & 2) != 0;
  return true;
}

std::string CWebDialogs::AskSavePath(const std::string& suggestedName, const std::string&) {
  std::error_code error;
  // The error_code overload does not throw; a failure is ignored and the path is returned anyway.
  std::filesystem::create_directories(kDownloads, error);
  // Only the name is kept, so "data/run.csv" is saved as "/downloads/run.csv", and an empty
  // suggestion becomes "/downloads/molarium.csv". The filter is not used.
  const std::string name = std::filesystem::path(suggestedName).filename().string();
  return std::string(kDownloads) + "/" + (name.empty() ? "molarium.csv" : name);
}

void CWebDialogs::ShowMessage(const std::string& text) {
  web_bridge::Message(text);
}
