// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/reactions/diatomic_reaction.h"

#include <algorithm>
#include <cmath>

#include "framework/kinetics.h"
#include "simulations/draw_helpers.h"
#include "simulations/panel_helpers.h"
#include "simulations/reactions/reactions_common.h"
#include "simulations/series_colours.h"

namespace {

// Rate handed to kinetics::RelaxBonds with bondLength on each relax pass in Step.
constexpr double kRelaxRate = 0.003;
// A bond springs round 0.05; three times that is a molecule a class sees torn apart.
constexpr double kTornBond = 0.15;

// Atom colours shared by the images, the count picture and the series: white is hydrogen and green
// is chlorine.
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kGreen = 0x00FF00;
constexpr COLORREF kBlack = 0x000000;

// The count picture's art: a molecule of two discs joined by a line under each count.
constexpr int kMoleculeY = 44;
// With centres kDiscOffset (11) either side of the middle and radius 9, the two discs of a
// molecule leave a gap of about three pixels where the bond line shows.
constexpr int kDiscRadius = 9;
constexpr int kDiscOffset = 11;
// Added to a count's x to find the middle of its molecule: for kCountX[0] = 26 the middle is 38,
// with discs centred at 27 and 49.
constexpr int kCountHalfWidth = 12;  // two digits of the count font

// Filled with atom tallies inside CountBonds, then returned halved as molecule counts.
struct CCounts {
  int hydrogen = 0;
  int chlorine = 0;
  int chloride = 0;
};

// Molecules by their bonds: every bonded atom counts half.
CCounts CountBonds(const kinetics::AtomList& atoms, const std::vector<int>& partner) {
  // Each bonded atom is seen from its own end, so a whole molecule adds two. For example, one H-Cl
  // pair adds 2 to chloride, which halves to 1. A bond named from one end only adds one and is
  // lost to the integer halving.
  CCounts c;
  // The partner table may be longer than the atom list; atoms past the shorter of the two are not
  // counted, and neither is any partner index outside that range.
  const int n = static_cast<int>(std::min(atoms.size(), partner.size()));
  for (int i = 0; i < n; ++i) {
    const int p = partner[static_cast<std::size_t>(i)];
    if (p < 0 || p >= n) continue;
    const int a = atoms[static_cast<std::size_t>(i)]->type;
    const int b = atoms[static_cast<std::size_t>(p)]->type;
    if (a != b) {
      ++c.chloride;
    } else if (a == CProg_Diatomic::Chlorine) {
      ++c.chlorine;
    } else {
      ++c.hydrogen;
    }
  }
  return {c.hydrogen / 2, c.chlorine / 2, c.chloride / 2};
}

}  // namespace

// The partner and cooldown tables are sized once; Step and SplitMolecule clip their atom loops to
// reactions::kMaxAtoms to stay inside them.
CProg_Diatomic::CProg_Diatomic()
    : partner(reactions::MakePartnerTable()),
      cooldown(static_cast<std::size_t>(reactions::kMaxAtoms), 0) {
  temperature = 50;
}

void CProg_Diatomic::Reset() {
  speed = 0;
  flashFrames = 0;
  ClearAtoms();
  chlorideMolecules = 0;
  // With XsGreen this gives 6 hydrogen and 10 chlorine, with XsWhite 10 and 6, and with Equimolar
  // 10 of each.
  hydrogenMolecules = mix == XsGreen ? 6 : 10;
  chlorineMolecules = mix == XsWhite ? 6 : 10;
  bondLength = 0.05;
  // Every entry is cleared before CreateDiatomics writes its pairs, so no bond survives from the
  // last run.
  std::fill(partner.begin(), partner.end(), reactions::kNoPartner);
  reactions::CreateDiatomics(atoms, partner, hydrogenMolecules, Hydrogen, reactions::kLeftHalf,
                             bondLength);
  reactions::CreateDiatomics(atoms, partner, chlorineMolecules, Chlorine, reactions::kRightHalf,
                             bondLength);
  std::fill(cooldown.begin(), cooldown.end(), 0);
  // A crowded placement may leave an atom without its partner: count what was made.
  CountMolecules();
}

// Writes both ends but clears neither atom's old partner; callers free or overwrite those
// themselves.
void CProg_Diatomic::Bond(int a, int b) {
  partner[static_cast<std::size_t>(a)] = b;
  partner[static_cast<std::size_t>(b)] = a;
}

// Example: a free chlorine r meets hydrogen m, whose partner q is hydrogen. If they are within
// reach, q becomes a radical and r-m is HCl, that is Cl + H2 -> HCl + H. Every test runs before
// any bond changes, so a refused attack leaves the table untouched.
bool CProg_Diatomic::RadicalAttack(int r, int m, int radicalElement) {
  const int other = radicalElement == Hydrogen ? Chlorine : Hydrogen;
  if (TypeOf(r) != radicalElement || PartnerAt(r) != reactions::kNoPartner) return false;
  if (TypeOf(m) != other) return false;
  const int q = PartnerAt(m);
  // A free m has no molecule to break.
  if (q < 0 || TypeOf(q) != other) return false;
  const CAtom& ar = *atoms[static_cast<std::size_t>(r)];
  const CAtom& am = *atoms[static_cast<std::size_t>(m)];
  if (!(reactions::DistSq(ar, am) < reactions::kDiatomicReachSq)) return false;
  partner[static_cast<std::size_t>(q)] = reactions::kNoPartner;
  Bond(r, m);
  reactions::FlashPair(*this, ar, am);
  CountMolecules();
  return true;
}

// Only one of the four attempts can succeed per call, because the attack bonds its radical, and
// each later attempt needs its r to be free.
void CProg_Diatomic::RadicalReactions(int j, int k) {
  // The chain Cl + H2 -> HCl + H, H + Cl2 -> HCl + Cl, each way round the pair.
  RadicalAttack(j, k, Chlorine);
  RadicalAttack(k, j, Chlorine);
  RadicalAttack(j, k, Hydrogen);
  RadicalAttack(k, j, Hydrogen);
}

// Example: if j is H bonded to H p and k is Cl bonded to Cl q, either pairing yields two HCl. If j
// and k are both H bonded to Cl, the straight pairing makes H2 + Cl2 and the crossed one swaps
// partners. A pair already bonded to each other is never eligible, because its partner's type
// fails both tests.
void CProg_Diatomic::MolecularReactions(int j, int k) {
  const int p = PartnerAt(j);
  const int q = PartnerAt(k);
  if (p < 0 || q < 0) return;
  if (cooldown[static_cast<std::size_t>(j)] != 0 || cooldown[static_cast<std::size_t>(k)] != 0) {
    return;
  }
  bool eligible = false;
  if (TypeOf(j) != TypeOf(k)) {
    // H2 + Cl2 -> 2 HCl
    eligible = TypeOf(p) == TypeOf(j) && TypeOf(q) == TypeOf(k);
  } else if (mechanism == Equilibrium) {
    // 2 HCl -> H2 + Cl2, or two HCl swapping partners
    eligible = TypeOf(p) != TypeOf(j) && TypeOf(q) != TypeOf(k);
  }
  if (!eligible) return;
  switch (reactions::FindPairing(atoms, j, p, k, q, reactions::kDiatomicReachSq)) {
    case reactions::Pairing::Straight:
      Bond(j, k);
      Bond(p, q);
      break;
    case reactions::Pairing::Crossed:
      Bond(j, q);
      Bond(p, k);
      break;
    case reactions::Pairing::None:
      return;
  }
  const auto at = [&](int i) -> const CAtom& { return *atoms[static_cast<std::size_t>(i)]; };
  reactions::FlashQuad(*this, at(j), at(k), at(p), at(q));
  // All four atoms get the full cooldown, so that quartet cannot react again at once.
  for (int i : {j, k, p, q}) cooldown[static_cast<std::size_t>(i)] = reactions::kCooldown;
  CountMolecules();
}

void CProg_Diatomic::Step() {
  // Clipped to the sizes of the partner and cooldown tables. A speed of 0 runs no sub-steps.
  const int n = std::min(AtomCount(), reactions::kMaxAtoms);
  for (int s = 0; s < speed; ++s) {
    reactions::DiatomicSubStep(
        atoms, n, cooldown, [this](int j, int k) { return PartnerAt(j) == k; },
        [this](int, int) { return bondLength; },
        [this](int j, int k) {
          if (mechanism == Radical) {
            RadicalReactions(j, k);
          } else {
            MolecularReactions(j, k);
          }
        });
    // The test passes at s = 0, so every tick with at least one sub-step relaxes and thermostats
    // at least once.
    if (s % reactions::kDiatomicRelaxEvery == 0) {
      kinetics::RelaxBonds(atoms, partner, kinetics::BondTest::OneSided, bondLength, kRelaxRate);
      kinetics::RatioThermostatMolecules(atoms, partner, temperature, reactions::kDiatomicKappa);
    }
  }
}

// Picks the chlorine atom of a Cl2 molecule nearest the centre (0.5, 0.5) by squared distance;
// with equal distances the lower index wins. It does not recount: OnPanelCommand calls
// CountMolecules after it.
void CProg_Diatomic::SplitMolecule() {
  int best = -1;
  double bestSq = 0.0;
  const int n = std::min(AtomCount(), reactions::kMaxAtoms);
  for (int i = 0; i < n; ++i) {
    const int p = PartnerAt(i);
    if (TypeOf(i) != Chlorine || p < 0 || TypeOf(p) != Chlorine) continue;
    const CAtom& a = *atoms[static_cast<std::size_t>(i)];
    const double dx = a.x - 0.5;
    const double dy = a.y - 0.5;
    const double d2 = dx * dx + dy * dy;
    if (best < 0 || d2 < bestSq) {
      best = i;
      bestSq = d2;
    }
  }
  // With no Cl2 left the button does nothing.
  if (best < 0) return;
  const int p = PartnerAt(best);
  partner[static_cast<std::size_t>(best)] = reactions::kNoPartner;
  partner[static_cast<std::size_t>(p)] = reactions::kNoPartner;
  reactions::FlashPair(*this, *atoms[static_cast<std::size_t>(best)],
                       *atoms[static_cast<std::size_t>(p)]);
}

// Called after every bond change, so the fields and the panel picture follow the partner table.
void CProg_Diatomic::CountMolecules() {
  const CCounts c = CountBonds(atoms, partner);
  hydrogenMolecules = c.hydrogen;
  chlorineMolecules = c.chlorine;
  chlorideMolecules = c.chloride;
  reactions::PaintPanelPicture(*this, kPanel, kCountPicture,
                               [this](CDC& dc) { PaintCountPicture(dc); });
}

// For each molecule it draws the bond line, then the discs with the null pen so they have no
// outline, and then the numbers over the band at kCountsY.
void CProg_Diatomic::PaintCountPicture(CDC& dc) const {
  CDcSelectionGuard restore(dc);
  dc.FillSolidRect(0, 0, dc.Width(), dc.Height(), kBlack);
  const CBrush white(kWhite);
  const CBrush green(kGreen);
  const CPen bond(PS_SOLID, 2, kWhite);
  // Hydrogen, chlorine, hydrogen chloride: the colours of each molecule's two atoms.
  const CBrush* colours[3][2] = {{&white, &white}, {&green, &green}, {&white, &green}};
  for (std::size_t m = 0; m < 3; ++m) {
    const int c = kCountX[m] + kCountHalfWidth;
    dc.SelectObject(&bond);
    dc.MoveTo(c - kDiscOffset, kMoleculeY);
    dc.LineTo(c + kDiscOffset, kMoleculeY);
    dc.SelectObject(CPen::Null());
    for (int side = 0; side < 2; ++side) {
      const int x = c + (side == 0 ? -kDiscOffset : kDiscOffset);
      dc.SelectObject(colours[m][side]);
      // The +1 on the right and bottom edges makes each disc 19 pixels across, centred on x.
      dc.Ellipse(x - kDiscRadius, kMoleculeY - kDiscRadius, x + kDiscRadius + 1,
                 kMoleculeY + kDiscRadius + 1);
    }
  }
  const reactions::CCountText counts[3] = {{kCountX[0], hydrogenMolecules},
                                           {kCountX[1], chlorineMolecules},
                                           {kCountX[2], chlorideMolecules}};
  reactions::PaintCounts(dc, countFont, kCountsY, counts, 3);
}

void CProg_Diatomic::Draw(CDC& dc, const RECT& square) {
  const int w = square.Width();
  CDcSelectionGuard restore(dc);
  DrawBackground(dc, square);
  dc.SelectObject(&whiteBrush);
  // In flash frames the null pen stays, so bonds and flat outlines are not drawn.
  DrawFlash(dc, square);
  dc.SelectObject(&whiteBrush);

  DrawPartnerBonds(dc, square, atoms, partner);

  const int flatRadius = w / 50;
  bool chlorine = false;
  // Relies on Reset adding every hydrogen before any chlorine, and on types never changing here.
  // From the first chlorine on, every atom takes the chlorine image. The green brush is passed
  // only at that switch; before it, the white brush selected above is in place.
  for (const auto& a : atoms) {
    const bool first = !chlorine && a->type == Chlorine;
    if (first) chlorine = true;
    DrawParticle(dc, spheres3d, chlorine ? chlorineImage : hydrogenImage,
                 first ? &greenBrush : nullptr, ScenePoint(square, *a), flatRadius);
  }
  DrawMarkers(dc, square);
}

void CProg_Diatomic::PrepareImages(CDC& dc, const RECT& square) {
  // One pixel more than Draw's flat radius: at a width of 500, 11 against 10.
  const int r = square.Width() / 50 + 1;
  hydrogenImage.Build(dc, r, kWhite, reverseContrast);
  chlorineImage.Build(dc, r, kGreen, reverseContrast);
}

void CProg_Diatomic::SyncControls() {
  IPanels* panels = Host().panels;
  if (!panels) return;
  SetRadioGroup(*panels, kPanel, kMixButtons, mix);
  SetRadioGroup(*panels, kPanel, kMechanismButtons, mechanism);
}

// A new mix restarts the run. A new mechanism keeps the current bonds and takes effect from the
// next sub-step.
bool CProg_Diatomic::OnPanelCommand(int controlId) {
  const int m = IndexOfControl(kMixButtons, controlId);
  if (m >= 0) {
    mix = static_cast<std::uint8_t>(m);
    Reset();
    CountMolecules();
    return true;
  }
  const int mech = IndexOfControl(kMechanismButtons, controlId);
  if (mech >= 0) {
    mechanism = mech;
    return true;
  }
  if (controlId == kSplitButton) {
    SplitMolecule();
    CountMolecules();
    return true;
  }
  return false;
}

std::string CProg_Diatomic::GetParticleInfo() const {
  const int i = reactions::IndexOf(atoms, keyAtom);
  // A key atom that is not in the list, or lies past the partner table, gets the base class's
  // text.
  if (i < 0 || i >= reactions::kMaxAtoms) return CProgram::GetParticleInfo();
  const int p = PartnerAt(i);
  const bool isChlorine = TypeOf(i) == Chlorine;
  if (p < 0 || p >= AtomCount()) {
    return isChlorine ? N_("CHLORINE ATOM") "\n" N_("free radical")
                      : N_("HYDROGEN ATOM") "\n" N_("free radical");
  }
  const bool partnerChlorine = TypeOf(p) == Chlorine;
  if (isChlorine) {
    return partnerChlorine ? N_("CHLORINE ATOM") "\n" N_("chlorine molecule")
                           : N_("CHLORINE ATOM") "\n" N_("hydrogen chloride molecule");
  }
  return partnerChlorine ? N_("HYDROGEN ATOM") "\n" N_("hydrogen chloride molecule")
                         : N_("HYDROGEN ATOM") "\n" N_("hydrogen molecule");
}

// Returns the first fault found, or an empty string when every rule holds. Range problems in the
// partner table are caught first, before any partner index is used.
std::string CProg_Diatomic::CheckInvariants() const {
  const std::string range = reactions::CheckPartnerRange(atoms, partner);
  if (!range.empty()) return range;
  bool radicals = false;
  for (int i = 0; i < AtomCount(); ++i) {
    const CAtom& a = *atoms[static_cast<std::size_t>(i)];
    if (a.type != Hydrogen && a.type != Chlorine) return "an atom of an unknown element";
    if (!std::isfinite(a.x) || !std::isfinite(a.y)) return "an atom off the map";
    const int p = PartnerAt(i);
    if (p < 0) {
      radicals = true;
    } else if (PartnerAt(p) != i) {
      return "a bond named from one end only";
    }
    const int c = cooldown[static_cast<std::size_t>(i)];
    if (c < 0 || c > reactions::kCooldown) return "a cooldown out of range";
  }
  // Every step that changes a bond counts again, radical steps too.
  const CCounts c = CountBonds(atoms, partner);
  if (c.hydrogen != hydrogenMolecules || c.chlorine != chlorineMolecules ||
      c.chloride != chlorideMolecules) {
    // Radicals only change the wording, so a failing count can be traced to the mechanism that was
    // running.
    return radicals ? "molecule counts differ from the bonds while radicals react"
                    : "molecule counts differ from the bonds";
  }
  return {};
}

std::string CProg_Diatomic::CheckPlausibility(int judgedTemperature) const {
  std::string broken = reactions::GasInBox(atoms, reactions::kDiatomicKappa, judgedTemperature);
  // The bond test runs only when the gas is judged healthy, so the message names the first fault.
  if (broken.empty()) broken = reactions::MoleculesWhole(atoms, partner, kTornBond);
  return broken;
}

// Free radicals belong to no series, so 2 × hydrogen + chloride can fall below the hydrogen atoms
// in the box.
void CProg_Diatomic::CollectSeries(CSeriesSink& sink) const {
  // The count picture's three molecules; free radicals are not among them.
  sink.Add(N_("hydrogen"), kWhite, hydrogenMolecules);
  sink.Add(N_("chlorine"), kGreen, chlorineMolecules);
  sink.Add(N_("hydrogen chloride"), series::CompoundColour(kWhite, kGreen), chlorideMolecules);
}
