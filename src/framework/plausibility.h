// Small checks of what a class sees, shared by the simulations' CheckPlausibility: a particle
// inside its container, a speed near the thermostat's target, a bond near its length. Each
// returns an empty string when the particle passes, else one line that names it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/atom.h"

namespace plausible {

// The walls of the box: rule-7 walls turn a particle round at 0.02 and 0.98 without moving
// it back, so a particle may stand a little beyond them.
inline constexpr double kWallLow = 0.02;
inline constexpr double kWallHigh = 0.98;
// How far beyond a wall a fast particle may be seen before it turns round.
inline constexpr double kWallTolerance = 0.02;

// "atom 12 at (0.512, 1.300)": how a failing particle is named.
std::string Name(const char* what, int index, const CAtom& a);

// The particle lies inside [low - tolerance, high + tolerance] on both axes.
std::string InsideBox(const char* what, int index, const CAtom& a, double low = kWallLow,
                      double high = kWallHigh, double tolerance = kWallTolerance);
// Every particle of `atoms` inside the box.
std::string AllInsideBox(const char* what, const std::vector<std::unique_ptr<CAtom>>& atoms,
                         double low = kWallLow, double high = kWallHigh,
                         double tolerance = kWallTolerance);

// The particle's speed squared is at most `limitSq` (velocities per sub-step).
std::string SpeedAtMost(const char* what, int index, const CAtom& a, double limitSq);
// Every particle of `atoms` at most that fast.
std::string AllSpeedsAtMost(const char* what, const std::vector<std::unique_ptr<CAtom>>& atoms,
                            double limitSq);

// The two particles are at most `maxLength` apart.
std::string BondAtMost(const char* what, int i, const CAtom& a, int j, const CAtom& b,
                       double maxLength);

// The particle is at most `maxDistance` from (x, y), its place in a lattice or electrode.
std::string NearPlace(const char* what, int index, const CAtom& a, double x, double y,
                      double maxDistance);

}  // namespace plausible
