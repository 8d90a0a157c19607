// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "framework/plausibility.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace plausible {

namespace {

// Checks that particles are plausible: inside their box, below a speed limit, near the rms speed
// of the others, bonds not torn, near their places. Each check returns an empty string when it
// passes, or a sentence naming the particle when it fails; the All* helpers stop at the first
// failing particle. While measuring is on, each check also keeps the largest value seen per
// quantity, so a run can report how close it came to each limit. Per-particle checks keep theirs
// in a small list and fold it into the named map only when Measured is called.
bool measuring = false;

std::map<std::string, double>& Largest() {
  static std::map<std::string, double> largest;
  return largest;
}

std::string Quantity(const char* what, const char* measure) {
  return std::string(what) + ": " + measure;
}

// The helpers below record per particle and tick; they are keyed by their literals' addresses
// so that measuring costs no string per particle.
struct CLiteralRecord {
  const char* what;
  const char* measure;
  double largest;
};

std::vector<CLiteralRecord>& LiteralRecords() {
  static std::vector<CLiteralRecord> records;
  return records;
}

// Linear search that compares the two pointers, not the text, so one string spelled by two
// different literals makes two records; Measured later merges them by keeping the larger.
void RecordLiteral(const char* what, const char* measure, double value) {
  for (CLiteralRecord& r : LiteralRecords()) {
    if (r.what == what && r.measure == measure) {
      if (!(value <= r.largest)) r.largest = value;
      return;
    }
  }
  LiteralRecords().push_back({what, measure, value});
}

}  // namespace

// Turns measuring on and drops every earlier maximum, from both stores, so a new run starts empty.
void StartMeasuring() {
  measuring = true;
  Largest().clear();
  LiteralRecords().clear();
}

bool Measuring() {
  return measuring;
}

// try_emplace keeps the first value of a quantity as given; later values replace it only when
// larger.
void Record(const std::string& quantity, double value) {
  if (!measuring) return;
  auto [it, added] = Largest().try_emplace(quantity, value);
  // Written so that a NaN is kept: it is the worst a run can show.
  if (!added && !(value <= it->second)) it->second = value;
}

// Each literal record goes through Record under the name "what: measure", so nothing is folded
// while measuring is off. Calling this again is harmless, since Record keeps the larger value.
const std::map<std::string, double>& Measured() {
  for (const CLiteralRecord& r : LiteralRecords()) Record(Quantity(r.what, r.measure), r.largest);
  return Largest();
}

std::string Name(const char* what, int index, const CAtom& a) {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, "%s %d at (%.3f, %.3f)", what, index, a.x, a.y);
  return buffer;
}

// The recorded overshoot ignores the tolerance and is never below 0. With walls 0.02 and 0.98 and
// tolerance 0.01, x = 0.985 records 0.005 and passes, while x = 0.995 records 0.015 and fails.
std::string InsideBox(const char* what, int index, const CAtom& a, double low, double high,
                      double tolerance) {
  const double lo = low - tolerance;
  const double hi = high + tolerance;
  if (measuring) {
    const double beyond = std::max({low - a.x, a.x - high, low - a.y, a.y - high, 0.0});
    RecordLiteral(what, "beyond the wall", beyond);
  }
  // Written so that a NaN fails too.
  if (a.x >= lo && a.x <= hi && a.y >= lo && a.y <= hi) return {};
  return Name(what, index, a) + " is outside its container";
}

std::string AllInsideBox(const char* what, const std::vector<std::unique_ptr<CAtom>>& atoms,
                         double low, double high, double tolerance) {
  for (std::size_t i = 0; i < atoms.size(); ++i) {
    std::string broken = InsideBox(what, static_cast<int>(i), *atoms[i], low, high, tolerance);
    if (!broken.empty()) return broken;
  }
  return {};
}

// Records the speed itself but compares squares, so no root is taken on the passing path unless
// measuring.
std::string SpeedAtMost(const char* what, int index, const CAtom& a, double limitSq) {
  const double v2 = a.vx * a.vx + a.vy * a.vy;
  if (measuring) RecordLiteral(what, "speed", std::sqrt(v2));
  if (v2 <= limitSq) return {};
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, " moves at %.3g, above the limit %.3g", std::sqrt(v2),
                std::sqrt(limitSq));
  return Name(what, index, a) + buffer;
}

std::string AllSpeedsAtMost(const char* what, const std::vector<std::unique_ptr<CAtom>>& atoms,
                            double limitSq) {
  for (std::size_t i = 0; i < atoms.size(); ++i) {
    std::string broken = SpeedAtMost(what, static_cast<int>(i), *atoms[i], limitSq);
    if (!broken.empty()) return broken;
  }
  return {};
}

// Two passes. The first sums squared speeds per kind and over the box, counting only particles
// whose factor is positive. The second judges each counted particle against the mean square of the
// others. Without kindOf the kind is the atom's type; without factorFor every kind uses
// kRmsFactor.
std::string SpeedsNearRms(const char* what, int count,
                          const std::function<const CAtom&(int)>& atomAt, double kappa,
                          int judgedTemperature, const std::function<int(int)>& kindOf,
                          const std::function<double(int)>& factorFor, double drivenSpeed,
                          int atomsPerMover, const std::function<double(int)>& drivenFor) {
  struct CKind {
    int kind;
    int members;
    double sumSq;
    double largestRatioSq;  // measured only
    double largestSq;       // measured only
  };
  std::vector<CKind> kinds;
  double allSq = 0.0;
  // Floor of the yardstick: kappa shared over the particles (at least one), so a box at rest still
  // has a nonzero mean.
  const double coldMeanSq = kappa / std::max(count, 1);
  const auto kind = [&](int i) { return kindOf ? kindOf(i) : atomAt(i).type; };
  const auto factor = [&](int k) { return factorFor ? factorFor(k) : kRmsFactor; };
  const auto find = [&](int k) {
    return std::find_if(kinds.begin(), kinds.end(), [k](const CKind& c) { return c.kind == k; });
  };
  int judged = 0;
  for (int i = 0; i < count; ++i) {
    const CAtom& a = atomAt(i);
    const double v2 = a.vx * a.vx + a.vy * a.vy;
    const int k = kind(i);
    if (!(factor(k) > 0.0)) continue;
    allSq += v2;
    ++judged;
    auto it = find(k);
    if (it == kinds.end()) {
      kinds.push_back({k, 1, v2, 0.0, 0.0});
    } else {
      ++it->members;
      it->sumSq += v2;
    }
  }
  for (int i = 0; i < count; ++i) {
    const CAtom& a = atomAt(i);
    const double v2 = a.vx * a.vx + a.vy * a.vy;
    const int k = kind(i);
    const double limit = factor(k);
    if (!(limit > 0.0)) continue;
    CKind& c = *find(k);
    // The others' mean square, so that one runaway does not raise its own yardstick: those
    // of its kind, or the whole box's where that is more (a kind held almost still, such as
    // an electrode's atoms, among which one has just come out of the solution).
    const double kindSq =
        c.members - 1 >= kFewestOthers ? std::max(c.sumSq - v2, 0.0) / (c.members - 1) : 0.0;
    // The whole box's mean square without this particle, or 0 when it is the only judged one.
    const double boxSq = judged > 1 ? std::max(allSq - v2, 0.0) / (judged - 1) : 0.0;
    // Few movers: the others are counted in movers of atomsPerMover particles. With 7 judged and 3
    // per mover, 6 / 3 = 2 movers, and below kFewestOthers the yardstick rises to coldMeanSq times
    // the judged temperature.
    const double fewSq = (judged - 1) / std::max(atomsPerMover, 1) < kFewestOthers
                             ? coldMeanSq * std::max(judgedTemperature, 1)
                             : 0.0;
    const double meanSq = std::max({kindSq, boxSq, coldMeanSq, fewSq});
    c.largestSq = std::max(c.largestSq, v2);
    // A particle no faster than the passing speed never fails and is left out of the ratio, though
    // its speed was recorded just above.
    const double passing = std::max({kUnseenSpeed, drivenSpeed, drivenFor ? drivenFor(k) : 0.0});
    if (v2 <= passing * passing) continue;
    c.largestRatioSq = std::max(c.largestRatioSq, v2 / meanSq);
    // Fails when the speed exceeds limit times the rms. For example, limit 3 and meanSq 1e-8 (rms
    // 1e-4) fail above 3e-4.
    if (v2 <= limit * limit * meanSq) continue;
    char buffer[160];
    std::snprintf(buffer, sizeof buffer,
                  " moves at %.3g, %.1f times the rms speed %.3g of the others of its kind",
                  std::sqrt(v2), std::sqrt(v2 / meanSq), std::sqrt(meanSq));
    // Returns at the first failure, so the per-kind maxima of this call are then not recorded.
    return Name(what, i, a) + buffer;
  }
  if (measuring) {
    for (const CKind& c : kinds) {
      char quantity[96];
      std::snprintf(quantity, sizeof quantity, "%s (kind %d): speed in rms", what, c.kind);
      Record(quantity, std::sqrt(c.largestRatioSq));
      std::snprintf(quantity, sizeof quantity, "%s (kind %d): speed", what, c.kind);
      Record(quantity, std::sqrt(c.largestSq));
    }
  }
  return {};
}

// Lets the index-based check read the vector, so both forms judge the same particles in the same
// order.
std::string SpeedsNearRms(const char* what, const std::vector<std::unique_ptr<CAtom>>& atoms,
                          double kappa, int judgedTemperature,
                          const std::function<int(int)>& kindOf,
                          const std::function<double(int)>& factorFor, double drivenSpeed,
                          int atomsPerMover, const std::function<double(int)>& drivenFor) {
  return SpeedsNearRms(
      what, static_cast<int>(atoms.size()),
      [&atoms](int i) -> const CAtom& { return *atoms[static_cast<std::size_t>(i)]; }, kappa,
      judgedTemperature, kindOf, factorFor, drivenSpeed, atomsPerMover, drivenFor);
}

// The message names both ends by index, without the position that Name would add.
std::string BondAtMost(const char* what, int i, const CAtom& a, int j, const CAtom& b,
                       double maxLength) {
  const double dx = a.x - b.x;
  const double dy = a.y - b.y;
  const double r2 = dx * dx + dy * dy;
  if (measuring) RecordLiteral(what, "bond length", std::sqrt(r2));
  if (r2 <= maxLength * maxLength) return {};
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, "%s %d and %d are %.3f apart, more than %.3f: torn apart",
                what, i, j, std::sqrt(r2), maxLength);
  return buffer;
}

// The distance is recorded before the test, so a particle far from its place still updates the
// maximum when it fails.
std::string NearPlace(const char* what, int index, const CAtom& a, double x, double y,
                      double maxDistance) {
  const double dx = a.x - x;
  const double dy = a.y - y;
  if (measuring) RecordLiteral(what, "distance from its place", std::sqrt(dx * dx + dy * dy));
  if (dx * dx + dy * dy <= maxDistance * maxDistance) return {};
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, " has left its place (%.3f, %.3f)", x, y);
  return Name(what, index, a) + buffer;
}

}  // namespace plausible
