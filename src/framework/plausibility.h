// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Small checks of what a class sees, shared by the simulations' CheckPlausibility: a particle
// inside its container, a speed near the thermostat's target, a bond near its length. Each
// returns an empty string when the particle passes, else one line that names it.
#pragma once

#include <functional>
#include <map>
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

// How far a particle may run ahead of the others of its kind: a 2-D gas at any temperature
// has one particle in e^100 above ten times its rms speed, and the fastest seen in healthy
// runs of every simulation stays well below it.
inline constexpr double kRmsFactor = 10.0;
// A particle that moves less than a pixel of a 640-pixel scene in a Normal tick of 25 sub-steps
// is not seen to move at all, so it is never called too fast, however still the rest are.
inline constexpr double kUnseenSpeed = 1.0 / 640 / 25;
// A kind with fewer other members than this has no rms of its own worth the name (from fewer
// samples it wanders too far from moment to moment); its particles are judged against all the
// others.
inline constexpr int kFewestOthers = 16;

// Calibration. While measuring is on, the checks record what they judge, in the units of the
// bound it is judged against (a speed in multiples of an rms, lengths and distances past a wall
// in box units), and the largest value of each quantity is kept, so that bounds come from
// healthy runs rather than from trial and error.
void StartMeasuring();
bool Measuring();
// Keeps `value` as the quantity's largest if it is; does nothing unless measuring.
void Record(const std::string& quantity, double value);
// The largest value of each quantity recorded since measuring started.
const std::map<std::string, double>& Measured();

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

// Every particle is at most kRmsFactor times the rms speed of the others of its kind (its
// `type`, or what `kindOf` says), or of all the others where that is more, as the run stands
// now: the temperature it has reached, not the one set. The yardstick never falls below the
// thermostat's target for one particle at the coldest setting (`kappa` shared among all the
// particles), so that a kind almost at rest is not judged against nothing. A box of fewer than
// kFewestOthers others has no rms worth the name: it is judged against the target at
// `judgedTemperature` instead. A particle slower than kUnseenSpeed passes. `factorFor(kind)`, where
// given, replaces kRmsFactor for a kind whose own rules drive it faster than the heat alone (ions
// drawn by the electrodes); 0 leaves a kind to its own rules (gas rising out of a solution): it is
// neither judged nor counted in the others' rms. `drivenSpeed` is how fast a simulation's own
// rules move a particle whatever the heat (a split's fragments, an electrode's pull): in a cold
// box that is many times the rms, so a particle no faster passes, as one slower than
// kUnseenSpeed does. `drivenFor(kind)`, where given, is such a speed for one kind only (chain
// particles an enzyme's ties pull). The atoms of a molecule move as one, so a gas of
// `atomsPerMover`-atom molecules counts its molecules, not its atoms, towards kFewestOthers.
std::string SpeedsNearRms(const char* what, int count,
                          const std::function<const CAtom&(int)>& atomAt, double kappa,
                          int judgedTemperature, const std::function<int(int)>& kindOf = {},
                          const std::function<double(int)>& factorFor = {},
                          double drivenSpeed = 0.0, int atomsPerMover = 1,
                          const std::function<double(int)>& drivenFor = {});
std::string SpeedsNearRms(const char* what, const std::vector<std::unique_ptr<CAtom>>& atoms,
                          double kappa, int judgedTemperature,
                          const std::function<int(int)>& kindOf = {},
                          const std::function<double(int)>& factorFor = {},
                          double drivenSpeed = 0.0, int atomsPerMover = 1,
                          const std::function<double(int)>& drivenFor = {});

// The two particles are at most `maxLength` apart.
std::string BondAtMost(const char* what, int i, const CAtom& a, int j, const CAtom& b,
                       double maxLength);

// The particle is at most `maxDistance` from (x, y), its place in a lattice or electrode.
std::string NearPlace(const char* what, int index, const CAtom& a, double x, double y,
                      double maxDistance);

}  // namespace plausible
