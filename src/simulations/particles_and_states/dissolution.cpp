// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/particles_and_states/dissolution.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "framework/kinetics.h"
#include "framework/plausibility.h"
#include "simulations/draw_helpers.h"
#include "simulations/panel_helpers.h"

namespace {

// Pairs are measured against sigma 0.08; nothing acts beyond 0.25 and the push is held
// below 0.015.
constexpr double kS = 156.25;
constexpr double kCutoff = 9.765625;
constexpr double kFloor = 0.03515625;
constexpr double kStrength = 0.00001;

// The crystal: four rows of four, near the top of the scene.
constexpr int kCrystalSide = 4;
constexpr double kCrystalX0 = 0.35;
constexpr double kCrystalDx = 0.048;
constexpr double kCrystalRowShift = 0.024;
constexpr double kCrystalY0 = 0.2;
constexpr double kCrystalDy = 0.044;

// The water fills the lower half, at least 0.05 apart.
constexpr kinetics::CPlacementArea kWaterArea{0.02, 0.96, 0.48, 0.5};
constexpr double kWaterSpacingSq = 0.05 * 0.05;
constexpr double kWaterJiggle = 20000.0;

constexpr double kLevelRate = 2e-6;        // level gained per sub-step and degree
constexpr double kEvaporationScale = 544;  // (n - 16)^2 / 544 + 1: the level from the water left
constexpr double kLooseLevel = 5;          // from here the crystal sinks less and is not cooled
constexpr double kFadeLevel = 8;           // from here all attraction fades out

constexpr double kMainKappa = 1e-8 / 70;
constexpr double kCrystalKappa = 7e-9 * 0.01;
constexpr int kThermostatEvery = 25;  // sub-steps between thermostat passes

constexpr double kBondDistSq = 0.004;

constexpr COLORREF kSoluteColour = 0x0080FF;
constexpr COLORREF kWaterColour = 0xFFC0C0;
constexpr COLORREF kCationColour = 0xFF00FF;
constexpr COLORREF kAnionColour = 0x00FF00;

// The pair laws in sigma units: s is the root of the (scaled) e; b weighs the attraction.
// Pure repulsion.
inline double Repel(double d, double e, double s) {
  return -kStrength * d / (e * e * e * e * e * e * s);
}
// Lennard-Jones with its attraction weighted by b.
inline double Attract6(double d, double e, double s, double b) {
  const double e6 = e * e * e * e * e * e;
  return -kStrength * (d / e6 - b * d / (e * e * e)) / s;
}
// Ions: a longer-reaching attraction (sign -1) or repulsion (sign +1) of weight b.
inline double Charged(double d, double e, double s, double b, double sign) {
  const double e6 = e * e * e * e * e * e;
  return -kStrength * (d / e6 + sign * b * d / (e * e)) / s;
}

// Near the crystal the pull of the water and the push at contact are so steep that, at a low
// temperature, a particle that once comes too close is kicked much faster than the thermostat
// can take away, and the whole beaker can start to boil and never settle (the motion squares
// the acceleration, so unchecked it even overflows). Ordinary motion stays well below a
// ten-thousandth per sub-step, so holding a sub-step's acceleration to three ten-thousandths
// leaves it unchanged and keeps any kick small enough for the thermostat.
constexpr double kMaxAcceleration = 0.0003;
// A cold beaker's particles barely move, but a water particle that falls into the crystal's
// deep pull, or two pressed together on the floor that spring apart, gain far more than the
// heat gives. Unchecked, one particle then races across a still beaker at thirty times the
// others' speed until the thermostat, which scales all alike, slowly takes it away. No particle
// moves faster than this many times the thermostat's target speed for one particle.
constexpr double kRunawayFactor = 5;

// While evaporating, the rising molecules hold a large share of what the thermostat gives, and
// since it scales every particle alike, the rest are slowed below their share: healthy hot runs
// show one of them at up to 10.9 times the rest's rms (seeds 2001-2005, temperature 120).
constexpr double kEvaporatingSpeedFactor = 14;

// The square of that speed at `temperature`.
double RunawaySq(int temperature) {
  return kRunawayFactor * kRunawayFactor * temperature * kMainKappa;
}

}  // namespace

CProg_Dissolution::CProg_Dissolution() {
  temperature = 50;
  ionic = false;
  evaporating = false;
  evaporateRequested = false;
  dissolveLevel = 1.0;
}

void CProg_Dissolution::Reset() {
  CWaitCursor wait(Host().waitCursor);
  ClearAtoms();
  evaporating = false;
  evaporateRequested = false;

  for (int i = 0; i < kSoluteCount; ++i) {
    const int r = i / kCrystalSide;
    const int c = i % kCrystalSide;
    CAtom* a = AddAtom(Solute);
    a->y = kCrystalY0 - kCrystalDy * r;
    if (ionic) {
      // Rows run alternately right to left and left to right, so that the charges alternate
      // along rows and columns.
      const int column = r % 2 == 0 ? kCrystalSide - 1 - c : c;
      a->x = kCrystalX0 + kCrystalDx * column;
    } else {
      a->x = kCrystalX0 + kCrystalDx * c + kCrystalRowShift * r;
    }
  }

  for (int n = 0; n < kWaterCount; ++n) {
    CAtom* a = AddAtom(Water);
    const int r1 = Rand();
    const int r2 = Rand();
    a->vx = ((r1 + r2) / 32767.0 - 1) / kWaterJiggle;
    const int r3 = Rand();
    const int r4 = Rand();
    a->vy = ((r3 + r4) / 32767.0 - 1) / kWaterJiggle;
    const int rejected = kinetics::PlaceAtom(atoms, atoms.size() - 1, kWaterArea, kWaterSpacingSq);
    if (rejected > kinetics::kPlacementCrowded) break;
  }

  sinkForce = 5e-8;
  speed = 0;
  dissolveLevel = 1.0;
}

void CProg_Dissolution::Step() {
  for (int s = 0; s < speed; ++s) {
    SubStep();
    // The thermostats may change the speeds only by a factor of two at a time. Left alone for
    // a whole Fast tick, a cold crystal falling into the water's strong pull gains far more
    // than that and the whole beaker boils for good; thermostatting as often as a Normal tick
    // does keeps it tame. Slow and Normal ticks are unchanged.
    if (s + 1 < speed && (s + 1) % kThermostatEvery == 0) Thermostats();
  }
  Thermostats();
  LimitRunaways();
}

void CProg_Dissolution::SubStep() {
  const int n = AtomCount();
  double& level = dissolveLevel;
  if (evaporating) {
    // The level follows the water that is left.
    const double water = n - kSoluteCount;
    level = water * water / kEvaporationScale + 1;
  } else if (level < kTopLevel) {
    if (evaporateRequested && IsDissolved()) {
      evaporating = true;
      evaporateRequested = false;
    }
    level += temperature * kLevelRate;
  }

  // While evaporating, the lowest-indexed temperature/10 water molecules are lifted.
  const int risersEnd = kSoluteCount + temperature / 10;
  for (int j = 0; j < n; ++j) {
    CAtom& a = *atoms[static_cast<std::size_t>(j)];
    a.ax = 0.0;
    const bool rising = evaporating && j >= kSoluteCount && j < risersEnd;
    a.ay = rising ? -sinkForce : sinkForce;
    if (a.type == Solute) {
      if (evaporating) {
        a.ay = sinkForce * (1 - a.y);
      } else if (level <= kLooseLevel) {
        // The undissolved crystal drops quickly into the water.
        a.ay = 30 * sinkForce / (level * level);
      } else {
        a.ay = sinkForce * (1 - 0.7 * a.y);
      }
    }
    for (int k = 0; k < j; ++k) PairForce(j, k);
  }

  const double runawaySq = RunawaySq(temperature);
  for (int j = 0; j < AtomCount();) {
    CAtom& a = *atoms[static_cast<std::size_t>(j)];
    kinetics::LimitAcceleration(a, kMaxAcceleration);
    kinetics::Move(a);
    kinetics::LimitSpeed(a, runawaySq);
    if (a.x < kinetics::kWallLo) a.vx = std::fabs(a.vx);
    if (a.x > kinetics::kWallHi) a.vx = -std::fabs(a.vx);
    if (a.y > kinetics::kWallHi) a.vy = -std::fabs(a.vy);
    if (a.y < kinetics::kWallLo) {
      if (evaporating && a.type == Water) {
        RemoveAtom(j);
        continue;  // the next particle now has this index
      }
      a.vy = std::fabs(a.vy);
    }
    ++j;
  }
}

void CProg_Dissolution::PairForce(int j, int k) {
  CAtom& a = *atoms[static_cast<std::size_t>(j)];
  CAtom& b = *atoms[static_cast<std::size_t>(k)];
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  double e = (dx * dx + dy * dy) * kS;
  if (!(e < kCutoff)) return;
  if (e < kFloor) e = kFloor;

  const double level = dissolveLevel;
  const bool soluteA = a.type == Solute;
  const bool soluteB = b.type == Solute;
  double fx;
  double fy;
  if (!soluteA && !soluteB) {
    const double s = std::sqrt(e);
    fx = Repel(dx, e, s);
    fy = Repel(dy, e, s);
  } else if (soluteA != soluteB) {
    // The water pulls on the solute, hard at first, fading out above level 8.
    e *= 3;
    const double s = std::sqrt(e);
    if (evaporating) {
      fx = Repel(dx, e, s);
      fy = Repel(dy, e, s);
    } else {
      const double bWeight = level < kFadeLevel ? 10 / level : (kTopLevel - level) / 2;
      fx = Attract6(dx, e, s, bWeight);
      fy = Attract6(dy, e, s, bWeight);
    }
  } else {
    // The crystal's own hold weakens as the level grows.
    double bWeight;
    if (level < kFadeLevel) {
      e *= 3;
      bWeight = 1 / level;
    } else {
      e *= 2.5;
      bWeight = (kTopLevel - level) / 2;
    }
    const double s = std::sqrt(e);
    if (!ionic) {
      fx = Attract6(dx, e, s, bWeight);
      fy = Attract6(dy, e, s, bWeight);
    } else {
      const double sign = j % 2 == k % 2 ? 1.0 : -1.0;  // like charges repel
      fx = Charged(dx, e, s, bWeight, sign);
      fy = Charged(dy, e, s, bWeight, sign);
    }
  }
  kinetics::ApplyPairForce(a, b, fx, fy);
}

void CProg_Dissolution::Thermostats() {
  const double level = dissolveLevel;
  // Until the crystal has loosened, it is kept apart from, and much colder than, the water.
  const bool crystalApart = level < kLooseLevel;
  const std::size_t n = atoms.size();
  const std::size_t first = crystalApart ? std::min<std::size_t>(kSoluteCount, n) : 0;
  kinetics::RatioThermostat(atoms, temperature, kMainKappa * static_cast<double>(n - first), first);
  if (!crystalApart) return;
  double sum = 0.0;
  for (std::size_t i = 0; i < first; ++i) sum += kinetics::SpeedSq(*atoms[i]);
  const double c = kinetics::RatioFactor(temperature, kCrystalKappa * level * level, sum);
  for (std::size_t i = 0; i < first; ++i) {
    atoms[i]->vx *= c;
    atoms[i]->vy *= c;
  }
}

void CProg_Dissolution::LimitRunaways() {
  // The thermostats scale every particle alike, and may double a speed the sub-step held.
  const double runawaySq = RunawaySq(temperature);
  for (const auto& a : atoms) kinetics::LimitSpeed(*a, runawaySq);
}

void CProg_Dissolution::Draw(CDC& dc, const RECT& square) {
  const int w = square.Width();
  CDcSelectionGuard restore(dc);
  DrawBackground(dc, square);

  const int n = AtomCount();
  if (dissolveLevel < kDissolvedLevel) {
    const int solute = std::min(n, kSoluteCount);
    for (int i = 0; i < solute; ++i) {
      const CAtom& ai = *atoms[static_cast<std::size_t>(i)];
      for (int j = 0; j < i; ++j) {
        if (ionic && i % 2 == j % 2) continue;  // like charges are not bonded
        const CAtom& aj = *atoms[static_cast<std::size_t>(j)];
        const double dx = ai.x - aj.x;
        const double dy = ai.y - aj.y;
        if (dx * dx + dy * dy < kBondDistSq) DrawBond(dc, square, ai, aj);
      }
    }
  }

  dc.SelectObject(&waterBrush);
  const int q = w / 50;
  const int sign = q / 3;
  for (int i = 0; i < n; ++i) {
    const CAtom& a = *atoms[static_cast<std::size_t>(i)];
    const CScenePoint p = ScenePoint(square, a);
    const bool cation = i % 2 == 1;
    if (a.type == Water) {
      DrawParticle(dc, spheres3d, waterImage, &waterBrush, p, q);
    } else if (!ionic) {
      DrawParticle(dc, spheres3d, soluteImage, &soluteBrush, p, q);
    } else {
      DrawParticle(dc, spheres3d, cation ? cationImage : anionImage,
                   cation ? &cationBrush : &greenBrush, p, q);
      if (!spheres3d) DrawChargeSign(dc, p, sign, cation);
    }
  }
  DrawMarkers(dc, square);
}

void CProg_Dissolution::PrepareImages(CDC& dc, const RECT& square) {
  const int r = square.Width() / 50 + 1;
  soluteImage.Build(dc, r, kSoluteColour, reverseContrast);
  waterImage.Build(dc, r, kWaterColour, reverseContrast);
  cationImage.BuildPlus(dc, r, kCationColour, reverseContrast);
  anionImage.BuildMinus(dc, r, kAnionColour, reverseContrast);
}

void CProg_Dissolution::SyncControls() {
  IPanels* panels = Host().panels;
  if (!panels) return;
  static constexpr std::array<int, 2> kSoluteButtons = {kMolecularButton, kIonicButton};
  SetRadioGroup(*panels, kPanel, kSoluteButtons, ionic ? 1 : 0);
}

bool CProg_Dissolution::OnPanelCommand(int controlId) {
  switch (controlId) {
    case kMolecularButton:
    case kIonicButton:
      ionic = controlId == kIonicButton;
      Reset();
      SyncControls();
      return true;
    case kEvaporateButton:
      // Evaporation waits until the solute has dissolved far enough.
      if (IsDissolved()) {
        evaporating = true;
      } else {
        evaporateRequested = true;
      }
      return true;
    default:
      return false;
  }
}

std::string CProg_Dissolution::GetParticleInfo() const {
  if (!keyAtom) return CProgram::GetParticleInfo();
  if (keyAtom->type == Water) return N_("WATER MOLECULE") "\n" N_("solvent");
  if (ionic) {
    const auto found = std::find_if(atoms.begin(), atoms.end(),
                                    [this](const auto& a) { return a.get() == keyAtom; });
    if (found != atoms.end()) {
      return (found - atoms.begin()) % 2 == 1 ? N_("CATION") "\n" N_("solute")
                                              : N_("ANION") "\n" N_("solute");
    }
  }
  return N_("MOLECULE") "\n" N_("solute");
}

std::string CProg_Dissolution::CheckInvariants() const {
  if (atoms.empty()) return {};
  const int n = AtomCount();
  if (n < kSoluteCount) return "fewer particles than the crystal";
  if (n > kSoluteCount + kWaterCount) return "more water than was placed";
  for (int i = 0; i < n; ++i) {
    const int kind = atoms[static_cast<std::size_t>(i)]->type;
    if (kind != (i < kSoluteCount ? Solute : Water)) return "solute and water out of place";
  }
  // The level never falls below 1 and overshoots 10 by at most one sub-step's growth, or by
  // the full water count's share while evaporating.
  if (!(dissolveLevel >= 1.0 && dissolveLevel < kTopLevel + 0.01)) {
    return "dissolve level outside 1..10";
  }
  return {};
}

std::string CProg_Dissolution::CheckPlausibility(int judgedTemperature) const {
  std::string broken = plausible::AllInsideBox("particle", atoms);
  if (!broken.empty()) return broken;
  // While evaporating, the water molecules being lifted out follow their own rule: the lift
  // carries them up faster than the heat moves the rest, up to the runaway speed that every
  // sub-step holds them to. They are neither judged nor counted among the rest.
  constexpr int kRising = -1;
  const int risersEnd = evaporating ? kSoluteCount + temperature / 10 : kSoluteCount;
  const double factor = evaporating ? kEvaporatingSpeedFactor : plausible::kRmsFactor;
  return plausible::SpeedsNearRms(
      "particle", atoms, kCrystalKappa, judgedTemperature,
      [&](int i) {
        return i >= kSoluteCount && i < risersEnd ? kRising
                                                  : atoms[static_cast<std::size_t>(i)]->type;
      },
      [factor](int kind) { return kind == kRising ? 0.0 : factor; });
}

void CProg_Dissolution::CollectSeries(CSeriesSink& sink) const {
  // A solute particle has dissolved when no other can hold it: none of the particles it may
  // bond to (any other molecule, or an ion of the other charge) is as close as a bond the
  // crystal shows. The water falls as it evaporates.
  const int n = AtomCount();
  const int solute = std::min(n, kSoluteCount);
  int dissolvedCations = 0;
  int dissolvedAnions = 0;
  for (int i = 0; i < solute; ++i) {
    const CAtom& ai = *atoms[static_cast<std::size_t>(i)];
    bool held = false;
    for (int j = 0; j < solute && !held; ++j) {
      if (j == i || (ionic && i % 2 == j % 2)) continue;
      const CAtom& aj = *atoms[static_cast<std::size_t>(j)];
      const double dx = ai.x - aj.x;
      const double dy = ai.y - aj.y;
      held = dx * dx + dy * dy < kBondDistSq;
    }
    if (held) continue;
    if (i % 2 == 1) {
      ++dissolvedCations;
    } else {
      ++dissolvedAnions;
    }
  }
  if (ionic) {
    sink.Add(N_("dissolved cations"), kCationColour, dissolvedCations);
    sink.Add(N_("dissolved anions"), kAnionColour, dissolvedAnions);
  } else {
    sink.Add(N_("dissolved"), kSoluteColour, dissolvedCations + dissolvedAnions);
  }
  sink.Add(N_("water"), kWaterColour, std::max(n - kSoluteCount, 0));
}
