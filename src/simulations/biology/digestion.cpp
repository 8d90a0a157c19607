// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/biology/digestion.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>

#include "framework/kinetics.h"
#include "framework/plausibility.h"
#include "simulations/draw_helpers.h"
#include "simulations/panel_helpers.h"
#include "simulations/placement_helpers.h"

namespace {

// Distances in units of sigma 0.04: e = r^2 * 625.
constexpr double kS = 625.0;
constexpr double kCutoff = 14.0625;    // 0.15
constexpr double kFloor = 0.5625;      // 0.03
constexpr double kBindReach = 5.0625;  // 0.09
constexpr double kStrength = 0.00005;
constexpr double kTieFactor = 0.002;
// Second neighbours in a chain push apart with an e^-1 law, so chains do not fold.
constexpr double kStiffness = 0.00003;
// The binding enzyme's arms open from 0.06 to 0.1 while it holds the chain and close again
// during the cool-down.
constexpr double kArmRest = 0.06;
constexpr double kArmOpening = 0.00002;
constexpr double kArmClosing = 0.0001;

constexpr int kRelaxEvery = 3;
constexpr double kRelaxRate = 0.02;
constexpr double kKappa = 1e-10;

constexpr double kPlaceSpacingSq = 0.0144;  // 0.12 apart
constexpr int kEnzymeCount = 2;

// The membrane: blocks 0.58 < x < 0.67 around y = 0, 0.1, ... 1.0, each 0.09 high, leaving
// gaps 0.01 high. Enzymes turn back before 0.57, starch after 0.6.
constexpr int kBlocks = 11;
constexpr double kBlockLeft = 0.58;
constexpr double kBlockRight = 0.67;
constexpr double kBlockHalf = 0.045;
constexpr double kEnzymeLimit = 0.57;
constexpr double kStarchLimit = 0.6;
constexpr double kMembraneX = 0.6;
constexpr COLORREF kMembraneGrey = 0x808080;

// What a class may see: no tie longer than two and a half chain spacings, no starch or enzyme
// past the middle of the membrane (they turn back at its edge, but an arm may overlap it).
constexpr double kTieSlack = 2.5;
// Enzymes take hold of chain ends and let them go, and their ties pull hard whatever the heat:
// healthy runs show chain particles at up to 2.53e-4 a sub-step at temperature 1 and 2.28e-4 at
// 10 (seeds 1-8 and 2001-2005, every setting and speed), 22 times the rms at 1. No chain
// particle up to a quarter more than that is called too fast.
constexpr double kTiePullSpeed = 3.2e-4;
// The walls turn a particle round without moving it back, and ties may drag it on a little.
// An enzyme leaning on a wall with its top outward is held there by its ties, where turning the
// top's velocity cannot bring it back (its centre was seen 0.0324 past the wall, all of it out
// of sight): no centre is let further past a wall than the radius of the largest sphere, the
// enzyme's top.
constexpr double kWallSlack = 0.032;
constexpr double kMembraneMiddle = (kBlockLeft + kBlockRight) / 2;

constexpr int kZipUp = 3;
constexpr int kZipDown = 4;

constexpr COLORREF kInnerColour = 0x00EB7D;
constexpr COLORREF kEndColour = 0x3CF500;
constexpr COLORREF kSugarColour = 0x00FF00;
constexpr COLORREF kSiteColour = 0x800080;
constexpr COLORREF kBoundSiteColour = 0xFF00FF;
constexpr COLORREF kArmColour = 0xFFFF00;
constexpr COLORREF kTopColour = 0x808000;

double DistSqInSigma(const CAtom& a, const CAtom& b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  return (dx * dx + dy * dy) * kS;
}

}  // namespace

CProg_Digestion::CProg_Digestion() {
  link.fill(kFree);
}

void CProg_Digestion::Reset() {
  CWaitCursor wait(Host().waitCursor);
  temperature = 60;
  speed = 0;
  ClearAtoms();
  link.fill(kFree);

  spacing = 0.06;
  chainLength = 6;
  switch (initialMix) {
    case MixMonomers:
      monomerCount = 24;
      polymerCount = 0;
      break;
    case MixBoth:
      monomerCount = 12;
      polymerCount = 2;
      break;
    default:
      monomerCount = 0;
      polymerCount = 4;
      break;
  }
  // With the membrane everything starts on its left.
  const double range = membraneOn ? 0.5 : 0.96;

  // Chains start straight and horizontal, from x 0.2 to 0.5.
  for (int c = 0; c < polymerCount; ++c) {
    const double y = (c + 1.0) / (polymerCount + 2);
    for (int i = 0; i < chainLength; ++i) {
      const int index = AtomCount();
      CAtom* a = AddAtom(i == 0 || i == chainLength - 1 ? End : Inner);
      a->x = 0.2 + spacing * i;
      a->y = y;
      link[static_cast<std::size_t>(index)] = i == 0 ? kChainStart : index - 1;
    }
  }

  const kinetics::CPlacementArea area{0.02, range, 0.02, 0.96};
  kinetics::CreatePlaced(atoms, monomerCount, Sugar, area, kPlaceSpacingSq);

  if (enzymesOn) {
    for (int e = 0; e < kEnzymeCount; ++e) {
      const int site = AtomCount();
      AddAtom(Site);
      const int rejected =
          kinetics::PlaceAtom(atoms, static_cast<std::size_t>(site), area, kPlaceSpacingSq);
      const double x = atoms[static_cast<std::size_t>(site)]->x;
      const double y = atoms[static_cast<std::size_t>(site)]->y;
      struct COffset {
        int kind;
        double dx;
        double dy;
      };
      for (const COffset& o :
           {COffset{Arm, -0.04, -0.03}, COffset{Arm, 0.04, -0.03}, COffset{Top, 0.0, -0.05}}) {
        const int index = AtomCount();
        CAtom* a = AddAtom(o.kind);
        a->x = x + o.dx;
        a->y = y + o.dy;
        a->vx = 0.0;
        a->vy = 0.0;
        link[static_cast<std::size_t>(index)] = site;
      }
      // A site near a wall would leave an arm or the top beyond it: the enzyme moves in, just
      // that far, and no other particle's place changes.
      MoveInsideWalls(atoms, static_cast<std::size_t>(site), atoms.size());
      if (rejected > kinetics::kPlacementCrowded) break;
    }
  }

  cutTimer = 0;
  cutEnzyme = -1;
  cutSite = -1;
  cutPartner = -1;
}

bool CProg_Digestion::Tied(int j, int k) const {
  const int lj = link[static_cast<std::size_t>(j)];
  const int lk = link[static_cast<std::size_t>(k)];
  if (lj == k || lk == j) return true;
  // The top of an enzyme is held to both of its arms.
  return atoms[static_cast<std::size_t>(j)]->type == Top &&
         atoms[static_cast<std::size_t>(k)]->type == Arm && lj == lk;
}

void CProg_Digestion::TryBind(int j, int k) {
  cutSite = k;
  cutEnzyme = j;
  const CAtom& site = *atoms[static_cast<std::size_t>(j)];
  const auto close = [&](int p) {
    return DistSqInSigma(site, *atoms[static_cast<std::size_t>(p)]) < kBindReach;
  };
  bool bound = false;
  const int lk = link[static_cast<std::size_t>(k)];
  if (lk >= 0) {
    // k is the last particle of its chain: the site goes between it and its predecessor.
    cutPartner = lk;
    if (close(lk)) {
      link[static_cast<std::size_t>(j)] = lk;
      link[static_cast<std::size_t>(k)] = j;
      bound = true;
    }
  } else {
    // k is the first particle: the site goes between it and the one that links to it. A
    // chain down to its last particle has none and can no longer be cut.
    cutPartner = -1;
    const int n = AtomCount();
    for (int i = 0; i < n; ++i) {
      if (link[static_cast<std::size_t>(i)] == k) {
        cutPartner = i;
        break;
      }
    }
    if (cutPartner >= 0 && close(cutPartner)) {
      link[static_cast<std::size_t>(j)] = k;
      link[static_cast<std::size_t>(cutPartner)] = j;
      bound = true;
    }
  }
  if (bound) {
    cutTimer = kBindTime;
    PlayEffect(kZipUp);
  }
}

void CProg_Digestion::PairSweep() {
  const int n = AtomCount();
  for (int j = 0; j < n; ++j) {
    const auto uj = static_cast<std::size_t>(j);
    CAtom& aj = *atoms[uj];
    aj.ax = 0.0;
    aj.ay = 0.0;
    for (int k = 0; k < j; ++k) {
      // Read afresh: a binding earlier in this row may have tied j into a chain.
      const int lj = link[uj];
      const auto uk = static_cast<std::size_t>(k);
      CAtom& ak = *atoms[uk];
      const double dx = ak.x - aj.x;
      const double dy = ak.y - aj.y;
      double e = (dx * dx + dy * dy) * kS;
      const bool tied = Tied(j, k);
      const bool secondNeighbour = !tied && lj >= 0 && link[static_cast<std::size_t>(lj)] == k &&
                                   aj.type >= 0 && ak.type >= 0;
      // Ties and second neighbours act at any distance; everything else has the cutoff.
      if (!tied && !secondNeighbour && !(e < kCutoff)) continue;
      if (e < kFloor) e = kFloor;
      const double s = std::sqrt(e);
      double fx;
      double fy;
      if (tied) {
        double rest = spacing;
        if (aj.type == Arm && ak.type == Site && k == cutEnzyme && cutTimer != 0) {
          rest = cutTimer > 0 ? kArmRest + (kBindTime - cutTimer) * kArmOpening
                              : kArmRest - cutTimer * kArmClosing;
        }
        const double r = std::sqrt(e / kS);
        fx = -kTieFactor * (rest - r) * dx / s;
        fy = -kTieFactor * (rest - r) * dy / s;
      } else if (secondNeighbour) {
        fx = -kStiffness * dx / (e * s);
        fy = -kStiffness * dy / (e * s);
      } else {
        kinetics::SoftForce(dx, dy, e, kStrength, fx, fy);
        if (e < kBindReach && aj.type == Site && lj == kFree && cutTimer == 0 && ak.type == End) {
          TryBind(j, k);
        }
      }
      kinetics::ApplyPairForce(aj, ak, fx, fy);
    }
  }
}

void CProg_Digestion::Cut(int i) {
  --cutTimer;
  if (cutTimer != 0) return;
  const int n = AtomCount();
  if (cutSite >= 0 && cutSite < n) {
    atoms[static_cast<std::size_t>(cutSite)]->type = Sugar;
    link[static_cast<std::size_t>(cutSite)] = kFree;
  }
  if (cutPartner >= 0 && cutPartner < n) {
    atoms[static_cast<std::size_t>(cutPartner)]->type = End;
    int& l = link[static_cast<std::size_t>(cutPartner)];
    if (l == i) l = kChainStart;
  }
  link[static_cast<std::size_t>(i)] = kFree;
  cutTimer = -kCoolDown;
  PlayEffect(kZipDown);
}

void CProg_Digestion::Membrane(CAtom& a, double x0, double y0) const {
  if (a.type <= Site) {
    if (a.x > kEnzymeLimit) a.vx = -std::fabs(a.vx);
    return;
  }
  for (int b = 0; b < kBlocks; ++b) {
    const double d = b / 10.0;
    const double top = d - kBlockHalf;
    const double bottom = d + kBlockHalf;
    const auto inside = [&](double x, double y) {
      return kBlockLeft < x && x < kBlockRight && top < y && y < bottom;
    };
    if (!inside(a.x, a.y)) continue;
    // A particle that was inside already (pulled in by its chain's relaxation) is let move
    // on, or it would be held in the same place for ever.
    if (inside(x0, y0)) continue;
    a.x = x0;
    a.y = y0;
    if (x0 <= kBlockLeft) a.vx = -std::fabs(a.vx);
    if (x0 >= kBlockRight) a.vx = std::fabs(a.vx);
    if (y0 <= top) a.vy = -std::fabs(a.vy);
    if (y0 >= bottom) a.vy = std::fabs(a.vy);
  }
  if ((a.type == Inner || a.type == End) && a.x > kStarchLimit) a.vx = -std::fabs(a.vx);
}

void CProg_Digestion::RemoveLeaver(int i) {
  const int before = AtomCount();
  RemoveAtom(i);
  for (int m = i; m + 1 < before; ++m) {
    link[static_cast<std::size_t>(m)] = link[static_cast<std::size_t>(m) + 1];
  }
  link[static_cast<std::size_t>(before - 1)] = kFree;
  const auto renumber = [i](int& index) {
    if (index == i) {
      index = -1;
    } else if (index > i) {
      --index;
    }
  };
  for (int m = 0; m + 1 < before; ++m) {
    int& l = link[static_cast<std::size_t>(m)];
    if (l == i) {
      l = kFree;
    } else if (l > i) {
      --l;
    }
  }
  // A cut index that named the leaver names nothing now, not the particle that took its place.
  renumber(cutEnzyme);
  renumber(cutSite);
  renumber(cutPartner);
}

void CProg_Digestion::Step() {
  for (int s = 0; s < speed; ++s) {
    PairSweep();
    if (cutTimer < 0) ++cutTimer;
    for (int i = 0; i < AtomCount();) {
      CAtom& a = *atoms[static_cast<std::size_t>(i)];
      const double x0 = a.x;
      const double y0 = a.y;
      kinetics::Move(a);
      if (a.type == Site && link[static_cast<std::size_t>(i)] >= 0 && cutTimer > 0) Cut(i);
      if (a.x < kinetics::kWallLo) a.vx = std::fabs(a.vx);
      if (a.y > kinetics::kWallHi) a.vy = -std::fabs(a.vy);
      if (a.y < kinetics::kWallLo) a.vy = std::fabs(a.vy);
      if (membraneOn) Membrane(a, x0, y0);
      if (a.x > kinetics::kWallHi) {
        if (openEnded && membraneOn && link[static_cast<std::size_t>(i)] < 0) {
          RemoveLeaver(i);
          continue;  // the next particle now has index i
        }
        a.vx = -std::fabs(a.vx);
      }
      ++i;
    }
    if (s % kRelaxEvery == 0) {
      kinetics::RelaxBonds(atoms,
                           std::span<const int>(link.data(), static_cast<std::size_t>(AtomCount())),
                           kinetics::BondTest::OneSided, spacing, kRelaxRate);
    }
    for (auto& a : atoms) {
      a->x = std::clamp(a->x, kinetics::kWallLo - kWallSlack, kinetics::kWallHi + kWallSlack);
      a->y = std::clamp(a->y, kinetics::kWallLo - kWallSlack, kinetics::kWallHi + kWallSlack);
    }
  }
  // Enzymes and sugar follow the temperature; starch is left to its chains.
  kinetics::RootThermostatIf(atoms, temperature, kKappa,
                             [](int, const CAtom& a) { return a.type < Inner; });
}

void CProg_Digestion::Draw(CDC& dc, const RECT& square) {
  const int w = square.Width();
  const int h = square.Height();
  CDcSelectionGuard restore(dc);
  DrawBackground(dc, square);
  if (membraneOn) {
    const int x = ScenePixel(kMembraneX, w);
    for (int i = 0; i < kBlocks; ++i) {
      dc.FillSolidRect(x, i * h / 10 - h / 40, w / 20, w / 20, kMembraneGrey);
    }
  }
  dc.SelectObject(&greenBrush);

  const int n = AtomCount();
  for (int i = 0; i < n; ++i) {
    const int t = link[static_cast<std::size_t>(i)];
    if (t < 0 || t >= n) continue;
    DrawBond(dc, square, *atoms[static_cast<std::size_t>(i)], *atoms[static_cast<std::size_t>(t)]);
  }

  const int starchRadius = w / 50;
  for (int i = 0; i < n; ++i) {
    const CAtom& a = *atoms[static_cast<std::size_t>(i)];
    const CRender* image = &innerImage;
    const CBrush* brush = &greenBrush;
    int radius = starchRadius;
    switch (a.type) {
      case Top:
        image = &topImage;
        brush = &topBrush;
        radius = 16 * w / 500;
        break;
      case Arm:
        image = &armImage;
        brush = &armBrush;
        radius = 12 * w / 500;
        break;
      case Site:
        image = link[static_cast<std::size_t>(i)] >= 0 ? &boundSiteImage : &siteImage;
        brush = &siteBrush;
        radius = 7 * w / 500;
        break;
      case Sugar:
        image = &sugarImage;
        break;
      case End:
        image = &endImage;
        break;
      default:
        break;
    }
    DrawParticle(dc, spheres3d, *image, brush, ScenePoint(square, a), radius);
  }
  DrawMarkers(dc, square);
}

void CProg_Digestion::PrepareImages(CDC& dc, const RECT& square) {
  const int a = square.Width() / 50 + 1;
  innerImage.Build(dc, a, kInnerColour, reverseContrast);
  endImage.Build(dc, a, kEndColour, reverseContrast);
  sugarImage.Build(dc, a, kSugarColour, reverseContrast);
  siteImage.Build(dc, static_cast<int>(0.7 * a), kSiteColour, reverseContrast);
  boundSiteImage.Build(dc, static_cast<int>(0.7 * a), kBoundSiteColour, reverseContrast);
  armImage.Build(dc, static_cast<int>(1.2 * a), kArmColour, reverseContrast);
  topImage.Build(dc, static_cast<int>(1.6 * a), kTopColour, reverseContrast);
}

void CProg_Digestion::SyncControls() {
  IPanels* panels = Host().panels;
  if (!panels) return;
  SetRadioGroup(*panels, kPanel, kMixButtons, initialMix);
  panels->SetCheck(kPanel, kEnzymesCheck, enzymesOn);
  panels->SetCheck(kPanel, kOpenEndedCheck, openEnded);
  panels->Enable(kPanel, kOpenEndedCheck, membraneOn);
  panels->SetCheck(kPanel, kMembraneCheck, membraneOn);
}

bool CProg_Digestion::OnPanelCommand(int controlId) {
  if (const int mix = IndexOfControl(kMixButtons, controlId); mix >= 0) {
    initialMix = mix;
    Reset();
    return true;
  }
  switch (controlId) {
    case kEnzymesCheck:
      enzymesOn = !enzymesOn;
      Reset();
      return true;
    case kMembraneCheck:
      membraneOn = !membraneOn;
      Reset();
      if (IPanels* panels = Host().panels) panels->Enable(kPanel, kOpenEndedCheck, membraneOn);
      return true;
    case kOpenEndedCheck:
      openEnded = !openEnded;
      return true;
    default:
      return false;
  }
}

std::string CProg_Digestion::GetParticleInfo() const {
  if (!keyAtom) return {};
  // TRANSLATORS: the enzyme amylase (its English caption has two letters swapped).
  if (keyAtom->type <= Site) return N_("AMLYASE") "\n" N_("digestion enzyme");
  if (keyAtom->type == Sugar) return N_("SUGAR") "\n" N_("monomer molecule");
  return N_("STARCH") "\n" N_("polymer chain");
}

std::string CProg_Digestion::CheckInvariants() const {
  const int n = AtomCount();
  if (n > kMaxAtoms) return "more particles than the link table holds";
  if (cutTimer < -kCoolDown || cutTimer > kBindTime) return "cut timer out of range";
  int bound = 0;
  for (int i = 0; i < n; ++i) {
    const int kind = atoms[static_cast<std::size_t>(i)]->type;
    const int l = link[static_cast<std::size_t>(i)];
    if (kind < Top || kind > End) return "a particle of an unknown kind";
    if (l != kFree && l != kChainStart && (l < 0 || l >= n || l == i)) {
      return "a link outside the particles";
    }
    if ((kind == Arm || kind == Top) &&
        (l < 0 || atoms[static_cast<std::size_t>(l)]->type != Site)) {
      return "an enzyme arm or top not tied to an active site";
    }
    if (kind == Sugar && l != kFree) return "a sugar molecule tied to something";
    if (kind == Site && l >= 0) ++bound;
  }
  if (bound > 1) return "two enzymes bound at once";
  if ((cutTimer > 0) != (bound == 1)) return "the cut timer disagrees with the bound enzymes";
  return {};
}

std::string CProg_Digestion::CheckPlausibility(int judgedTemperature) const {
  const int n = AtomCount();
  // The thermostat holds the sugars' and enzymes' mean square at temperature * kKappa after
  // every tick, while those jammed among the starch keep far less: a sugar through the
  // membrane, which meets nothing there, may hold much of it. The heat the run has reached is
  // that target, so nothing within the usual factor of it is called too fast.
  const double heldSpeed = plausible::kRmsFactor * std::sqrt(temperature * kKappa);
  if (std::string broken = plausible::SpeedsNearRms(
          "particle", atoms, kKappa, judgedTemperature, {}, {}, heldSpeed, 1,
          [](int kind) { return kind == Inner || kind == End ? kTiePullSpeed : 0.0; });
      !broken.empty()) {
    return broken;
  }
  for (int i = 0; i < n; ++i) {
    const CAtom& a = *atoms[static_cast<std::size_t>(i)];
    std::string broken = plausible::InsideBox("particle", i, a, plausible::kWallLow,
                                              plausible::kWallHigh, kWallSlack);
    if (broken.empty() && membraneOn) {
      if (a.type <= Site && a.x > kMembraneMiddle) {
        broken = plausible::Name("enzyme", i, a) + " has passed the membrane";
      } else if ((a.type == Inner || a.type == End) && a.x > kMembraneMiddle) {
        broken = plausible::Name("starch", i, a) + " has passed the membrane";
      }
    }
    const int l = link[static_cast<std::size_t>(i)];
    if (broken.empty() && l >= 0 && l < n) {
      broken = plausible::BondAtMost(a.type <= Site ? "enzyme" : "starch", i, a, l,
                                     *atoms[static_cast<std::size_t>(l)], kTieSlack * spacing);
    }
    if (!broken.empty()) return broken;
  }
  return {};
}

void CProg_Digestion::CollectSeries(CSeriesSink& sink) const {
  // Free sugar molecules, and the pieces of starch still in chains; every cut turns one
  // piece of starch into sugar.
  int sugar = 0;
  int starch = 0;
  for (const auto& a : atoms) {
    if (a->type == Sugar) {
      ++sugar;
    } else if (a->type == Inner || a->type == End) {
      ++starch;
    }
  }
  sink.Add(N_("sugar"), kSugarColour, sugar);
  sink.Add(N_("starch"), kInnerColour, starch);
}
