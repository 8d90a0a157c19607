// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "app/series_recorder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/catalogue.h"
#include "framework/program.h"

namespace {

// A name as one CSV field: quoted when it holds a comma, a quote or a line break.
std::string CsvField(const std::string& s) {
  if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
  std::string quoted = "\"";
  for (char c : s) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

bool SameSeries(const std::vector<CSeriesInfo>& known, const CSeriesSink& sink) {
  if (static_cast<int>(known.size()) != sink.Count()) return false;
  for (int i = 0; i < sink.Count(); ++i) {
    const CSeriesInfo& k = known[static_cast<std::size_t>(i)];
    if (k.colour != sink[i].colour) return false;
    if (k.literal != sink[i].name && k.name != sink[i].name) return false;
  }
  return true;
}

}  // namespace

std::string FormatSeriesValue(double v) {
  if (!std::isfinite(v)) return "nan";
  if (v == 0.0) return "0";  // also -0, which a count that went down to nothing may be
  if (v == std::floor(v) && std::fabs(v) < 1e15) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f", v);
    return buffer;
  }
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.4f", v);
  std::string s = buffer;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

CSeriesRecorder::CSeriesRecorder(int every, std::size_t maxRows)
    : baseEvery_(std::max(every, 1)),
      every_(baseEvery_),
      maxRows_(std::max<std::size_t>(maxRows, 2)) {}

void CSeriesRecorder::Restart(const CProgram* program) {
  every_ = baseEvery_;
  subSteps_ = 0;
  ticks_ = 0;
  values_.clear();
  series_.clear();
  columns_ = 2;
  programId_ = program ? program->GetId() : 0;
  programStarts_ = program ? program->Starts() : 0;
  title_ = program ? program->GetTitle() : std::string();
  ++version_;
  if (!program) return;
  sink_.Clear();
  program->CollectSeries(sink_);
  AdoptSeries();
  AppendRow(*program);
}

void CSeriesRecorder::Tick(const CProgram& program, int speed) {
  if (program.GetId() != programId_ || program.Starts() != programStarts_) {
    Restart(&program);
    return;
  }
  // A stopped tick moves no time on: a row for it would repeat the last one at the same time.
  if (speed <= 0) return;
  subSteps_ += speed;
  ++ticks_;
  if (ticks_ % every_ != 0) return;
  if (Rows() >= maxRows_) {
    Thin();
    if (ticks_ % every_ != 0) return;
  }
  sink_.Clear();
  program.CollectSeries(sink_);
  if (!SameSeries(series_, sink_)) {
    // An option changed what the program counts: the old curves would mean something else.
    // The program did not start again, so its time runs on.
    values_.clear();
    every_ = baseEvery_;
    AdoptSeries();
  }
  AppendRow(program);
}

void CSeriesRecorder::AdoptSeries() {
  series_.clear();
  for (int i = 0; i < sink_.Count(); ++i) {
    series_.push_back({sink_[i].name, sink_[i].colour, sink_[i].name});
  }
  columns_ = 2 + series_.size();
}

void CSeriesRecorder::AppendRow(const CProgram& program) {
  values_.push_back(Now());
  values_.push_back(static_cast<double>(program.temperature));
  for (int i = 0; i < sink_.Count(); ++i) values_.push_back(sink_[i].value);
  ++version_;
}

void CSeriesRecorder::Thin() {
  // Keeps rows 0, 2, 4, ...: the first row stays, and the spacing doubles with `every_`.
  const std::size_t rows = Rows();
  std::size_t kept = 0;
  for (std::size_t r = 0; r < rows; r += 2, ++kept) {
    std::copy_n(values_.begin() + static_cast<std::ptrdiff_t>(r * columns_), columns_,
                values_.begin() + static_cast<std::ptrdiff_t>(kept * columns_));
  }
  values_.resize(kept * columns_);
  every_ *= 2;
  ++version_;
}

std::string CSeriesRecorder::Csv(CsvHeader header) const {
  const bool shown = header == CsvHeader::Shown;
  // TRANSLATORS: the first two column headings of a saved CSV file of counts.
  std::string out = CsvField(shown ? Tr("time") : "time") + ',' +
                    CsvField(shown ? Tr("temperature") : "temperature");
  for (const CSeriesInfo& s : series_) out += ',' + CsvField(shown ? Tr(s.name) : s.name);
  out += '\n';
  for (std::size_t r = 0; r < Rows(); ++r) {
    for (int c = 0; c < Columns(); ++c) {
      if (c) out += ',';
      out += FormatSeriesValue(At(r, c));
    }
    out += '\n';
  }
  return out;
}
