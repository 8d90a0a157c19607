// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/reactions/reactions_common.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "framework/plausibility.h"
#include "simulations/placement_helpers.h"

namespace reactions {

std::vector<int> MakePartnerTable() {
  return std::vector<int>(static_cast<std::size_t>(kMaxAtoms), kNoPartner);
}

int CreateDiatomics(kinetics::AtomList& atoms, std::vector<int>& partner, int count, int kind,
                    const kinetics::CPlacementArea& area, double bondLength) {
  int made = 0;
  for (int m = 0; m < count; ++m) {
    // Both atoms must fit before either is added, so partner[a + 1] below stays in range: with a
    // 200-entry table and 199 atoms, 199 + 2 > 200 stops the loop.
    if (atoms.size() + 2 > partner.size()) break;
    atoms.push_back(std::make_unique<CAtom>(kind));
    const std::size_t a = atoms.size() - 1;
    // Marked free first, so a first atom whose placement fails below stays in the list as a lone
    // atom without a partner.
    partner[a] = kNoPartner;
    // A crowded placement ends all further creation; `made` counts only whole molecules, so it can
    // fall short of `count`.
    if (kinetics::PlaceAtom(atoms, a, area) > kinetics::kPlacementCrowded) break;
    const double angle = 6.28 * Rand() / 32767;
    const CAtom& first = *atoms[a];
    auto second = std::make_unique<CAtom>(kind);
    second->x = first.x + bondLength * std::cos(angle);
    second->y = first.y + bondLength * std::sin(angle);
    // No molecule starts half outside the box.
    MirrorInsideWalls(first, *second);
    // The partner takes the first atom's velocity, so the pair starts moving as one, with no
    // relative motion.
    second->vx = first.vx;
    second->vy = first.vy;
    atoms.push_back(std::move(second));
    // The second atom sits at a + 1 because it was appended right after the first. Each atom names
    // the other, so either end can find its partner.
    partner[a] = static_cast<int>(a + 1);
    partner[a + 1] = static_cast<int>(a);
    ++made;
  }
  return made;
}

Pairing FindPairing(const kinetics::AtomList& atoms, int j, int p, int k, int q, double reachSq) {
  const auto at = [&](int i) -> const CAtom& { return *atoms[static_cast<std::size_t>(i)]; };
  // Straight is tested first, so when both pairings are within reach the pair counts as Straight.
  if (DistSq(at(j), at(k)) < reachSq && DistSq(at(p), at(q)) < reachSq) return Pairing::Straight;
  if (DistSq(at(j), at(q)) < reachSq && DistSq(at(p), at(k)) < reachSq) return Pairing::Crossed;
  return Pairing::None;
}

void StartFlash(CProgram& program, double x, double y) {
  // The flash lasts kFlashFrames (5) frames.
  program.flashFrames = kFlashFrames;
  program.PlayEffect(kPopSound);
  program.flashX = x;
  program.flashY = y;
}

void FlashPair(CProgram& program, const CAtom& a, const CAtom& b) {
  StartFlash(program, (a.x + b.x) / 2, (a.y + b.y) / 2);
}

void FlashQuad(CProgram& program, const CAtom& a, const CAtom& b, const CAtom& c, const CAtom& d) {
  // An atom given twice weighs double: FlashQuad(a, a, b, c) flashes at (2a + b + c) / 4.
  StartFlash(program, (a.x + b.x + c.x + d.x) / 4, (a.y + b.y + c.y + d.y) / 4);
}

std::string FormatCount(int count) {
  char text[16];
  // "%02d" gives 7 as "07" and 12 as "12"; 100 or more prints all its digits.
  std::snprintf(text, sizeof text, "%02d", count);
  return text;
}

void PaintCounts(CDC& dc, const CFont& font, int y, const CCountText* counts, std::size_t n) {
  // The previous font is kept and selected again at the end, so the caller's font is left as it
  // was.
  const CFont* previous = dc.SelectObject(&font);
  dc.SetTextColor(0xFFFFFF);
  dc.SetBkColor(0x000000);
  // The opaque black ground paints over whatever was behind each count's text.
  dc.SetBkMode(OPAQUE);
  for (std::size_t i = 0; i < n; ++i) dc.TextOut(counts[i].x, y, FormatCount(counts[i].value));
  dc.SelectObject(previous);
}

int IndexOf(const kinetics::AtomList& atoms, const CAtom* atom) {
  if (!atom) return -1;
  for (std::size_t i = 0; i < atoms.size(); ++i) {
    if (atoms[i].get() == atom) return static_cast<int>(i);
  }
  return -1;
}

std::string CheckPartnerRange(const kinetics::AtomList& atoms, const std::vector<int>& partner) {
  // This is tested before the loop, so partner is never read past its end.
  if (atoms.size() > partner.size()) return "more atoms than the partner table holds";
  const int n = static_cast<int>(atoms.size());
  for (int i = 0; i < n; ++i) {
    const int p = partner[static_cast<std::size_t>(i)];
    if (p == kNoPartner) continue;
    // Any negative index other than kNoPartner fails here.
    if (p < 0 || p >= n) return "a partner index outside the atoms";
    if (p == i) return "an atom bonded to itself";
  }
  return {};
}

std::string MoleculesWhole(const kinetics::AtomList& atoms, const std::vector<int>& partner,
                           double maxLength) {
  // The shorter of the two tables bounds the loop. Out-of-range partners are skipped here and left
  // to CheckPartnerRange. Each bond is measured from both ends, and the lower index reports first.
  const int n = static_cast<int>(std::min(atoms.size(), partner.size()));
  for (int i = 0; i < n; ++i) {
    const int p = partner[static_cast<std::size_t>(i)];
    if (p < 0 || p >= n) continue;
    std::string broken =
        plausible::BondAtMost("bonded atoms", i, *atoms[static_cast<std::size_t>(i)], p,
                              *atoms[static_cast<std::size_t>(p)], maxLength);
    if (!broken.empty()) return broken;
  }
  return {};
}

std::string GasInBox(const kinetics::AtomList& atoms, double kappa, int judgedTemperature,
                     double pushSpeed) {
  std::string broken = plausible::AllInsideBox("atom", atoms);
  // Speeds are judged only once every atom is inside the box, so only the first failure is
  // returned.
  if (broken.empty()) {
    broken = plausible::SpeedsNearRms("atom", atoms, kappa, judgedTemperature, {}, {}, pushSpeed);
  }
  return broken;
}

}  // namespace reactions
