#include "framework/plausibility.h"

#include <cmath>
#include <cstdio>

namespace plausible {

std::string Name(const char* what, int index, const CAtom& a) {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, "%s %d at (%.3f, %.3f)", what, index, a.x, a.y);
  return buffer;
}

std::string InsideBox(const char* what, int index, const CAtom& a, double low, double high,
                      double tolerance) {
  const double lo = low - tolerance;
  const double hi = high + tolerance;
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

std::string SpeedAtMost(const char* what, int index, const CAtom& a, double limitSq) {
  const double v2 = a.vx * a.vx + a.vy * a.vy;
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

std::string BondAtMost(const char* what, int i, const CAtom& a, int j, const CAtom& b,
                       double maxLength) {
  const double dx = a.x - b.x;
  const double dy = a.y - b.y;
  const double r2 = dx * dx + dy * dy;
  if (r2 <= maxLength * maxLength) return {};
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, "%s %d and %d are %.3f apart, more than %.3f: torn apart",
                what, i, j, std::sqrt(r2), maxLength);
  return buffer;
}

std::string NearPlace(const char* what, int index, const CAtom& a, double x, double y,
                      double maxDistance) {
  const double dx = a.x - x;
  const double dy = a.y - y;
  if (dx * dx + dy * dy <= maxDistance * maxDistance) return {};
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, " has left its place (%.3f, %.3f)", x, y);
  return Name(what, index, a) + buffer;
}

}  // namespace plausible
