// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// CSeriesRecorder: the counts of the current program over simulated time, for the graph panel,
// its CSV and the command line's series. Time is counted in Normal ticks: a tick at Normal
// speed moves it on by 1, a Fast tick by 4, a Slow one by 0.2 and a stopped one not at all, so
// a curve keeps its shape whatever speed the class watched it at.
//
// A row holds the time, the temperature and every series' value. The recorder takes a row every
// `every` ticks that move the time on (a stopped tick takes none, so no two rows share a time);
// once it holds `maxRows` rows it drops every other one and takes rows half as often from then on,
// so a lesson-long run keeps its whole curve in bounded memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/series.h"

class CProgram;

struct CSeriesInfo {
  std::string name;
  COLORREF colour = 0;
  // The literal the program named it with: the same pointer every tick spares comparing text.
  const char* literal = nullptr;
};

// Which words head the columns of a CSV file.
enum class CsvHeader { Shown, Machine };

class CSeriesRecorder {
 public:
  static constexpr std::size_t kDefaultMaxRows = 4096;
  // Sub-steps of a tick at Normal speed: the unit of time.
  static constexpr double kNormalSpeed = 25.0;

  explicit CSeriesRecorder(int every = 1, std::size_t maxRows = kDefaultMaxRows);

  // Forgets everything and takes the first row, at time 0, from `program` (none if null).
  void Restart(const CProgram* program);
  // After one tick of `program` at `speed` sub-steps: moves the time on and takes a row when
  // one is due (never at speed 0). Another program than the one recorded, or the same one set up
  // afresh (an option that restarts it), start the record again from this tick; other series than
  // it had restart the record with the time running on.
  void Tick(const CProgram& program, int speed);

  int ProgramId() const { return programId_; }
  const std::string& ProgramTitle() const { return title_; }
  const std::vector<CSeriesInfo>& Series() const { return series_; }
  // Columns of a row: time, temperature, then each series.
  int Columns() const { return 2 + static_cast<int>(series_.size()); }
  std::size_t Rows() const { return columns_ ? values_.size() / columns_ : 0; }
  double At(std::size_t row, int column) const {
    return values_[row * columns_ + static_cast<std::size_t>(column)];
  }
  double Time(std::size_t row) const { return At(row, 0); }
  double Temperature(std::size_t row) const { return At(row, 1); }
  double Value(std::size_t row, int series) const { return At(row, 2 + series); }
  double Now() const { return static_cast<double>(subSteps_) / kNormalSpeed; }
  int Every() const { return every_; }
  // Moves on with every change to the rows, so a panel can tell when to paint again.
  std::uint64_t Version() const { return version_; }

  // A header line, "time,temperature,<series names>", then one line per row. The header is in
  // the language shown, or for Machine always in English, for scripts that read the columns by
  // name whatever the language.
  std::string Csv(CsvHeader header = CsvHeader::Shown) const;

 private:
  // The series the sink holds become the recorded ones (the rows must be empty).
  void AdoptSeries();
  // A row of the time, the temperature and the values the sink holds.
  void AppendRow(const CProgram& program);
  void Thin();

  int baseEvery_;
  int every_;
  std::size_t maxRows_;
  int programId_ = 0;
  std::uint64_t programStarts_ = 0;
  std::string title_;
  std::vector<CSeriesInfo> series_;
  std::size_t columns_ = 0;
  std::vector<double> values_;
  CSeriesSink sink_;
  long long subSteps_ = 0;
  long long ticks_ = 0;
  std::uint64_t version_ = 0;
};

// A value as the CSV writes it: integers without a decimal point, others with up to four
// decimals and no trailing zeros.
std::string FormatSeriesValue(double v);
