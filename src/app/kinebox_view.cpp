// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "app/kinebox_view.h"

#include <algorithm>
#include <utility>

#include "app/kinebox_doc.h"
#include "app/main_frame.h"
#include "app/program_table.h"
#include "app/thermometer_picture.h"
#include "framework/command_ids.h"
#include "gfx/scaled_dc.h"
#include "gfx/svg_dc.h"
#include "gfx/tee_dc.h"

namespace {

constexpr int kMinTemperature = 1;
constexpr int kMaxTemperature = 120;
constexpr COLORREF kMidGrey = 0x808080;
// Above this many pixels a scene's bonds and outlines are drawn at least 2 pixels wide: a
// hairline on a projector's scene is lost from the back of the room.
constexpr int kHairlineSceneLimit = 1500;

int MinimumPenWidth(const RECT& square) {
  return std::max(square.Width(), square.Height()) > kHairlineSceneLimit ? 2 : 1;
}

}  // namespace

CKineboxView::CKineboxView(CKineboxDoc& doc, CMainFrame& frame, CViewServices services)
    : doc_(doc),
      frame_(frame),
      services_(services),
      graph_(doc.series, services.graph, services.clipboard, services.dialogs,
             services.waitCursor) {}

// --- Window events ------------------------------------------------------------------------------

void CKineboxView::OnSize(int cx, int cy) {
  // A square of even side, centred, leaving at least 8 pixels on the shorter side. Below 16
  // pixels the side goes negative: nothing is drawn then, and no image is built.
  const int half = (std::min(cx, cy) - 16) / 2;
  const int mx = cx / 2;
  const int my = cy / 2;
  square = RECT{mx - half, my - half, mx + half, my + half};
  offscreen.Create(square.Width(), square.Height(), kMidGrey);
  PrepareImagesForView();
}

void CKineboxView::OnInitialUpdate() {
  if (CProgram* current = doc_.current) {
    current->SyncControls();
    frame_.ShowControlsFor(current->GetId());
    if (current->GetId() == kPlaceholderId) doc_.OnSelectNewSimulation();
  }
  services_.timers->SetTimer(ID_TIMER_ANIMATION, kAnimationPeriodMs);
}

void CKineboxView::OnTimer(int id) {
  switch (id) {
    case ID_TIMER_ANIMATION:
      Tick();
      break;
    case ID_TIMER_COOL:
      OnRampTimer(ID_TIMER_COOL, -1);
      break;
    case ID_TIMER_HEAT:
      OnRampTimer(ID_TIMER_HEAT, +1);
      break;
    case ID_TIMER_RESUME:
      services_.timers->KillTimer(ID_TIMER_RESUME);
      services_.timers->SetTimer(ID_TIMER_ANIMATION, kAnimationPeriodMs);
      break;
    default:
      break;
  }
  UpdateBars();
}

void CKineboxView::UpdateBars() {
  if (!repaintPending) return;
  repaintPending = false;
  DrawThermometer();
  doc_.RefreshCounters();
}

void CKineboxView::OnLButtonDown(int x, int y) {
  CProgram* current = doc_.current;
  if (!current || !PtInRect(square, x, y)) return;
  // Both coordinates are divided by the width: the scene is square.
  const double w = square.right - square.left;
  current->Pick((x - square.left) / w, (y - square.top) / w);
}

// --- Operations ---------------------------------------------------------------------------------

void CKineboxView::PauseAnimation() {
  services_.timers->KillTimer(ID_TIMER_ANIMATION);
  services_.timers->SetTimer(ID_TIMER_RESUME, kResumeDelayMs);
}

void CKineboxView::PrepareImagesForView() {
  if (!SquareIsEmpty()) doc_.PrepareImagesAll(ClientDC(), square);
}

void CKineboxView::RepaintGraph() {
  graph_.Update(doc_.docReverseContrast, true);
}

void CKineboxView::Tick() {
  CProgram* current = doc_.current;
  CDC* recorder = std::exchange(recorder_, nullptr);
  ++ticks_;
  if (!current) return;
  const int speed = current->GetSpeed();  // the speed this tick ran at, whatever Step does
  current->Step();
  doc_.series.Tick(*current, speed);
  graph_.Update(doc_.docReverseContrast);
  // The placeholder is stepped but never drawn: the view stays grey.
  if (current->GetId() == kPlaceholderId || SquareIsEmpty()) return;
  // A fresh surface each tick, as every frame starts from the default pens and colours.
  CRasterDC dc(offscreen);
  dc.SetMinimumPenWidth(MinimumPenWidth(square));
  dc.SetTextScale(sceneScale_);
  if (recorder) {
    CTeeDC tee(dc, *recorder);
    tee.SetTextScale(sceneScale_);
    current->Draw(tee, square);
  } else {
    current->Draw(dc, square);
  }
  current->DrawInsetBar(dc, square);
  services_.frame->Present(offscreen, square);
}

void CKineboxView::DrawThermometer() {
  const CProgram* current = doc_.current;
  if (!current) return;
  CDC* dc = services_.panels->BeginPicture(IDD_THERMOMETER, IDC_THERMOMETER);
  if (!dc) return;
  // Drawn at the density of the surface that shows it.
  thermometer_ = ThermometerPicture(dc->Scale());
  CScaledDC picture(thermometer_, dc->Scale());
  // Grey the column above the temperature: nothing at 120, 396 rows at 1.
  const int gap =
      (kMaxTemperature - current->temperature) * kThermometerScaleRows / kMaxTemperature;
  picture.FillSolidRect(kThermometerColumnX, kThermometerScaleTop, kThermometerColumnWidth, gap,
                        0xC0C0C0);
  picture.FillSolidRect(kThermometerColumnX, kThermometerScaleTop, 1, gap, 0x808080);
  dc->BitBlt(0, 0, dc->Width(), dc->Height(), picture, 0, 0, SRCCOPY);
  services_.panels->EndPicture(IDD_THERMOMETER, IDC_THERMOMETER);
}

// --- Temperature --------------------------------------------------------------------------------

void CKineboxView::ChangeTemperature(int delta) {
  CProgram* current = doc_.current;
  if (!current) return;
  int t = current->temperature + delta;
  if (t > kMaxTemperature) t = kMaxTemperature;
  if (t <= 0) t = kMinTemperature;
  current->temperature = t;
}

void CKineboxView::StopRamp() {
  services_.timers->KillTimer(ID_TIMER_COOL);
  services_.timers->KillTimer(ID_TIMER_HEAT);
}

void CKineboxView::StepTemperature(int delta) {
  // A step ends a running ramp.
  if (rampMode != kRampNone) {
    StopRamp();
    rampMode = kRampNone;
    PauseAnimation();
  }
  ChangeTemperature(delta);
  DrawThermometer();
}

void CKineboxView::OnStepUp() {
  StepTemperature(+5);
}

void CKineboxView::OnStepDown() {
  StepTemperature(-5);
}

void CKineboxView::StartRamp(int mode, int timer) {
  StopRamp();
  if (rampMode == mode) {
    rampMode = kRampNone;  // the same command again switches the ramp off
  } else {
    services_.timers->SetTimer(timer, kRampPeriodMs);
    rampMode = mode;
  }
  PauseAnimation();
}

void CKineboxView::OnCoolDownSlowly() {
  StartRamp(kRampCooling, ID_TIMER_COOL);
}

void CKineboxView::OnHeatUpSlowly() {
  StartRamp(kRampHeating, ID_TIMER_HEAT);
}

void CKineboxView::OnRampTimer(int timer, int delta) {
  CProgram* current = doc_.current;
  if (!current) return;
  ChangeTemperature(delta);
  DrawThermometer();
  const bool end =
      delta < 0 ? current->temperature <= kMinTemperature : current->temperature >= kMaxTemperature;
  if (end) {
    current->temperature = delta < 0 ? kMinTemperature : kMaxTemperature;
    services_.timers->KillTimer(timer);
    rampMode = kRampNone;
  }
}

// --- Copy Image ---------------------------------------------------------------------------------

void CKineboxView::OnCopyImage() {
  services_.timers->KillTimer(ID_TIMER_ANIMATION);
  try {
    CopyImage();
  } catch (...) {
    services_.timers->SetTimer(ID_TIMER_ANIMATION, kAnimationPeriodMs);
    throw;
  }
  services_.timers->SetTimer(ID_TIMER_ANIMATION, kAnimationPeriodMs);
}

void CKineboxView::CopyImage() {
  const bool r0 = doc_.docReverseContrast;
  const bool f0 = doc_.docFlatSpheres;
  CCopyOptions options;
  options.imageSize = 640;
  options.spheres3d = !f0;
  options.reverseContrast = r0;
  const bool copy = services_.dialogs->RunCopyDialog(options);
  InvalidateBars();  // the dialog covered the window
  if (!copy) return;
  CProgram* current = doc_.current;
  if (!current || !IsCopySize(options.imageSize)) return;

  CWaitCursor wait(services_.waitCursor);
  const int size = options.imageSize;
  const RECT copySquare{0, 0, size, size};

  // The copy draws with its own two options: the document's flags and the current program's
  // follow them until the copy is done, then everything returns as it was.
  doc_.docReverseContrast = options.reverseContrast;
  doc_.docFlatSpheres = !options.spheres3d;
  const auto toggleCurrent = [&] {
    if (doc_.docReverseContrast != r0) current->reverseContrast = !current->reverseContrast;
    if (doc_.docFlatSpheres != f0) current->spheres3d = !current->spheres3d;
  };
  const auto restore = [&] {
    toggleCurrent();
    doc_.docFlatSpheres = f0;
    doc_.docReverseContrast = r0;
    PrepareImagesForView();
  };
  toggleCurrent();
  try {
    doc_.PrepareImagesAll(ClientDC(), copySquare);
    CSvgDC svg(size);
    CBitmap raster(size, size);
    CRasterDC rasterDc(raster);
    rasterDc.SetMinimumPenWidth(MinimumPenWidth(copySquare));
    CTeeDC tee(rasterDc, svg);
    current->Draw(tee, copySquare);
    services_.clipboard->SetPicture(svg.Finish(), raster);
  } catch (...) {
    restore();
    throw;
  }
  restore();
}

// --- Command routing ----------------------------------------------------------------------------

bool CKineboxView::OnCommand(int id) {
  switch (id) {
    case ID_TEMP_STEP_UP:
      OnStepUp();
      return true;
    case ID_TEMP_STEP_DOWN:
      OnStepDown();
      return true;
    case ID_TEMP_HEAT_SLOWLY:
      OnHeatUpSlowly();
      return true;
    case ID_TEMP_COOL_SLOWLY:
      OnCoolDownSlowly();
      return true;
    case ID_COPY_IMAGE:
      OnCopyImage();
      return true;
    case ID_VIEW_GRAPH:
    case ID_GRAPH_COPY:
    case ID_GRAPH_SAVE_CSV:
      return graph_.OnCommand(id, doc_.docReverseContrast);
    default:
      return false;
  }
}

bool CKineboxView::OnUpdateCommand(int id, CCommandState& state) const {
  switch (id) {
    case ID_TEMP_STEP_UP:
    case ID_TEMP_STEP_DOWN:
    case ID_COPY_IMAGE:
      return true;
    case ID_VIEW_GRAPH:
    case ID_GRAPH_COPY:
    case ID_GRAPH_SAVE_CSV:
      return graph_.OnUpdateCommand(id, state);
    case ID_TEMP_HEAT_SLOWLY:
      state.checked = rampMode == kRampHeating;
      return true;
    case ID_TEMP_COOL_SLOWLY:
      state.checked = rampMode == kRampCooling;
      return true;
    default:
      return false;
  }
}
