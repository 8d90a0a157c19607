// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "app/graph_controller.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "app/series_graph.h"
#include "app/series_recorder.h"
#include "base/catalogue.h"
#include "framework/command_ids.h"
#include "gfx/raster_dc.h"
#include "gfx/svg_dc.h"
#include "gfx/tee_dc.h"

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

// Writes `text` to `path` whole or not at all: into a new file beside it, which then takes the
// name. A disk that fills or a folder that refuses midway leaves no half-written file behind,
// and a file already at `path` keeps its old contents. Returns the reason for a failure, or
// an empty string.
std::string WriteWhole(const std::string& path, const std::string& text) {
  const std::filesystem::path target(path);
  std::string temporary;
  std::FILE* file = nullptr;
  // A name of our own that nothing else holds ("x" opens only a file that is not there yet).
  for (int attempt = 0; attempt < 100 && !file; ++attempt) {
    std::string name = ".";
    name += target.filename().string();
    name += ".saving";
    if (attempt) name += std::to_string(attempt);
    temporary = (target.parent_path() / name).string();
    errno = 0;
    file = std::fopen(temporary.c_str(), "wbx");
    if (!file && errno != EEXIST) break;
  }
  const auto reason = [](int error) {
    return std::string(error ? std::strerror(error) : Tr("the file could not be written"));
  };
  if (!file) return reason(errno);
  errno = 0;
  const bool wrote =
      std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0;
  int error = wrote ? 0 : (errno ? errno : EIO);
  if (std::fclose(file) != 0 && !error) error = errno ? errno : EIO;
  if (!error && std::rename(temporary.c_str(), path.c_str()) == 0) return {};
  if (!error) error = errno;
  std::remove(temporary.c_str());
  return reason(error);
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
      dialogs_->AskSavePath(FileNameFor(recorder_.ProgramTitle()), Tr("CSV files (*.csv)"));
  if (path.empty()) return;
  // The rows as they are now: the file holds what the graph showed when Save was pressed.
  const std::string why = WriteWhole(path, recorder_.Csv(CsvHeader::Shown));
  if (!why.empty()) {
    // TRANSLATORS: {1} is the file's path, {2} the reason it could not be written.
    dialogs_->ShowMessage(Fmt(Tr("The counts could not be saved to {1}: {2}."), {path, why}));
  }
}
