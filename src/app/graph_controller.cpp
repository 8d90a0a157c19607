#include "app/graph_controller.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "app/command_ids.h"
#include "app/series_graph.h"
#include "app/series_recorder.h"
#include "app/tee_dc.h"
#include "platform/raster_dc.h"
#include "platform/svg_dc.h"

namespace {

// A file name from the program's title: letters, digits, spaces and dashes kept.
std::string FileNameFor(const std::string& title) {
  std::string name;
  for (char c : title) {
    const auto u = static_cast<unsigned char>(c);
    if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || c == ' ' ||
        c == '-') {
      name += c;
    }
  }
  if (name.empty()) name = "Molarium";
  return name + " counts.csv";
}

}  // namespace

CGraphController::CGraphController(const CSeriesRecorder& recorder, IGraphPanel* panel,
                                   IClipboard* clipboard, IDialogs* dialogs,
                                   IWaitCursor* waitCursor)
    : recorder_(recorder),
      panel_(panel),
      clipboard_(clipboard),
      dialogs_(dialogs),
      waitCursor_(waitCursor) {}

void CGraphController::Update(bool reverseContrast, bool force) {
  if (!panel_ || !panel_->IsShown()) {
    painted_ = false;
    return;
  }
  if (!force && painted_ && paintedVersion_ == recorder_.Version() &&
      paintedReverse_ == reverseContrast) {
    return;
  }
  CDC* dc = panel_->BeginPaint();
  if (!dc) return;
  PaintSeriesGraph(*dc, recorder_, CGraphStyle{reverseContrast, panel_->PixelScale()});
  panel_->EndPaint();
  painted_ = true;
  paintedVersion_ = recorder_.Version();
  paintedReverse_ = reverseContrast;
}

bool CGraphController::OnCommand(int id, bool reverseContrast) {
  switch (id) {
    case ID_VIEW_GRAPH:
      if (!panel_) return true;
      panel_->Show(!panel_->IsShown());
      Update(reverseContrast, true);
      return true;
    case ID_GRAPH_COPY:
      Copy(reverseContrast);
      return true;
    case ID_GRAPH_SAVE_CSV:
      SaveCsv();
      return true;
    default:
      return false;
  }
}

bool CGraphController::OnUpdateCommand(int id, CCommandState& state) const {
  switch (id) {
    case ID_VIEW_GRAPH:
      state.enabled = panel_ != nullptr;
      state.checked = panel_ && panel_->IsShown();
      return true;
    case ID_GRAPH_COPY:
    case ID_GRAPH_SAVE_CSV:
      return true;
    default:
      return false;
  }
}

void CGraphController::Copy(bool reverseContrast) {
  if (!clipboard_) return;
  CWaitCursor wait(waitCursor_);
  CSvgDC svg(kCopyWidth, kCopyHeight);
  CBitmap raster(kCopyWidth, kCopyHeight);
  CRasterDC rasterDc(raster);
  CTeeDC tee(rasterDc, svg);
  PaintSeriesGraph(tee, recorder_, CGraphStyle{reverseContrast});
  clipboard_->SetPicture(svg.Finish(), raster);
}

void CGraphController::SaveCsv() {
  if (!dialogs_) return;
  const std::string path =
      dialogs_->AskSavePath(FileNameFor(recorder_.ProgramTitle()), "CSV files (*.csv)");
  if (path.empty()) return;
  // The rows as they are now: the file holds what the graph showed when Save was pressed.
  const std::string csv = recorder_.Csv();
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (file) file << csv;
  if (file) file.close();
  if (!file) {
    const int error = errno;
    dialogs_->ShowMessage("The counts could not be saved to " + path + ": " +
                          (error ? std::strerror(error) : "the file could not be written") + ".");
  }
}
