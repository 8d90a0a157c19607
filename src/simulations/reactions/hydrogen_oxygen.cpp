// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "simulations/reactions/hydrogen_oxygen.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "framework/kinetics.h"
#include "simulations/draw_helpers.h"
#include "simulations/reactions/reactions_common.h"
#include "simulations/series_colours.h"

namespace {

constexpr double kRelaxRate = 0.008;
// A reaction's new bonds pull their atoms together from the reach at which they formed, and
// the thermostat then slows every atom alike: in a cold box the products race among atoms
// almost at rest. They reach 3.0e-4 a sub-step (temperatures 1 and 10, seeds 2001-2010); no
// atom that slow is called too fast.
constexpr double kReactionPushSpeed = 3.8e-4;
// Bonds spring round 0.05 and water's hydrogen-hydrogen link round 0.075; three times the
// bond is a molecule a class sees torn apart.
constexpr double kTornBond = 0.15;
// The thermostat adds bonded atoms' velocities in pairs, so it hardly sees them swing against
// each other: water's hydrogens came to swing at 1.3e-4 while the free atoms it had slowed
// moved at 1.8e-5. A molecule's swing is held to a tenth of the whole target, as in the gases.
constexpr double kSwingLimit = 0.1;

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kRed = 0x0000FF;
// For the graph only: water has the light blue of the solution simulations' water, and a free
// hydrogen atom, drawn white like the molecules, is yellow so its line stands apart.
constexpr COLORREF kWaterColour = 0xFFC0C0;
constexpr COLORREF kFreeAtomColour = 0x00FFFF;

bool IsOxygen(int type) {
  return type % 2 != 0;
}

}  // namespace

CProg_Hydrogen::CProg_Hydrogen()
    : partner(reactions::MakePartnerTable()),
      cooldown(static_cast<std::size_t>(reactions::kMaxAtoms), 0),
      moleculeKind(static_cast<std::size_t>(reactions::kMaxAtoms), HydrogenMolecule) {
  temperature = 50;
}

void CProg_Hydrogen::Reset() {
  speed = 0;
  flashFrames = 0;
  ClearAtoms();
  bondLength = 0.05;
  oxygenMolecules = 5;
  hydrogenMolecules = 10;
  std::fill(partner.begin(), partner.end(), reactions::kNoPartner);
  reactions::CreateDiatomics(atoms, partner, hydrogenMolecules, Hydrogen, reactions::kLeftHalf,
                             bondLength);
  const std::size_t firstOxygen = atoms.size();
  reactions::CreateDiatomics(atoms, partner, oxygenMolecules, Oxygen, reactions::kRightHalf,
                             bondLength);
  for (std::size_t i = 0; i < moleculeKind.size(); ++i) {
    moleculeKind[i] = i < firstOxygen ? HydrogenMolecule : OxygenMolecule;
  }
  std::fill(cooldown.begin(), cooldown.end(), 0);
}

bool CProg_Hydrogen::HydrogenMeetsOxygen(int j, int k) {
  // H2 + O2 -> 2 OH
  const int p = PartnerAt(j);
  const int q = PartnerAt(k);
  if (IsOxygen(TypeOf(j)) == IsOxygen(TypeOf(k))) return false;
  if (TypeOf(j) >= 2 || TypeOf(k) >= 2) return false;
  if (TypeOf(p) != TypeOf(j) || TypeOf(q) != TypeOf(k)) return false;
  switch (reactions::FindPairing(atoms, j, p, k, q, reactions::kDiatomicReachSq)) {
    case reactions::Pairing::Straight:
      Link(j, k), Link(k, j), Link(p, q), Link(q, p);
      break;
    case reactions::Pairing::Crossed:
      Link(j, q), Link(q, j), Link(p, k), Link(k, p);
      break;
    case reactions::Pairing::None:
      return false;
  }
  for (int i : {j, k, p, q}) SetKind(i, Hydroxyl);
  reactions::FlashQuad(*this, At(j), At(k), At(p), At(q));
  for (int i : {j, k, p, q}) Cool(i);
  return true;
}

bool CProg_Hydrogen::HydroxylMeetsHydrogenMolecule(int j, int k) {
  // OH + H2 -> H2O + H: k joins the radical, q goes free.
  const int p = PartnerAt(j);
  const int q = PartnerAt(k);
  if (TypeOf(j) >= 2 || IsOxygen(TypeOf(p)) == IsOxygen(TypeOf(j))) return false;
  if (TypeOf(k) != Hydrogen || TypeOf(q) != Hydrogen) return false;
  if (reactions::FindPairing(atoms, j, p, k, q, reactions::kDiatomicReachSq) ==
      reactions::Pairing::None) {
    return false;
  }
  for (int i : {j, p, k}) {
    atoms[static_cast<std::size_t>(i)]->type += 2;
    SetKind(i, Water);
  }
  Link(j, p), Link(p, k), Link(k, j);
  Link(q, reactions::kNoPartner);
  SetKind(q, FreeAtom);
  reactions::FlashQuad(*this, At(j), At(k), At(p), At(q));
  for (int i : {j, k, p, q}) Cool(i);
  return true;
}

bool CProg_Hydrogen::HydroxylMeetsHydrogenAtom(int j, int k) {
  // OH + H -> H2O
  const int p = PartnerAt(j);
  if (p < 0) return false;
  if (cooldown[static_cast<std::size_t>(j)] != 0 || cooldown[static_cast<std::size_t>(k)] != 0) {
    return false;
  }
  if (TypeOf(j) >= 2 || IsOxygen(TypeOf(p)) == IsOxygen(TypeOf(j))) return false;
  // Only a free hydrogen atom joins; a lone oxygen atom (left by a crowded placement) does not.
  if (TypeOf(k) != Hydrogen) return false;
  if (!(reactions::DistSq(At(j), At(k)) < reactions::kDiatomicReachSq) &&
      !(reactions::DistSq(At(p), At(k)) < reactions::kDiatomicReachSq)) {
    return false;
  }
  Link(j, k), Link(k, p), Link(p, j);
  for (int i : {j, k, p}) {
    atoms[static_cast<std::size_t>(i)]->type += 2;
    SetKind(i, Water);
  }
  reactions::FlashQuad(*this, At(j), At(k), At(p), At(k));
  for (int i : {j, k, p}) Cool(i);
  return true;
}

void CProg_Hydrogen::Step() {
  const int n = std::min(AtomCount(), reactions::kMaxAtoms);
  for (int s = 0; s < speed; ++s) {
    reactions::DiatomicSubStep(
        atoms, n, cooldown,
        [this](int j, int k) {
          return kinetics::Bonded(partner, j, k, kinetics::BondTest::TwoSided);
        },
        [this](int j, int k) {
          // The hydrogen-hydrogen link of water is half as long again, which bends it.
          const bool waterSpan = TypeOf(j) == WaterHydrogen && TypeOf(k) == WaterHydrogen;
          return waterSpan ? 1.5 * bondLength : bondLength;
        },
        [this](int j, int k) {
          if (PartnerAt(j) >= 0 && PartnerAt(k) >= 0) {
            if (cooldown[static_cast<std::size_t>(j)] == 0 &&
                cooldown[static_cast<std::size_t>(k)] == 0 && !HydrogenMeetsOxygen(j, k)) {
              HydroxylMeetsHydrogenMolecule(j, k);
            }
          } else if (PartnerAt(k) < 0) {
            HydroxylMeetsHydrogenAtom(j, k);
          }
        });
    if (s % reactions::kDiatomicRelaxEvery == 0) {
      kinetics::RelaxBonds(atoms, partner, kinetics::BondTest::OneSided, bondLength, kRelaxRate);
      kinetics::RatioThermostatMolecules(atoms, partner, temperature, reactions::kDiatomicKappa);
      LimitSwings(kSwingLimit * temperature * reactions::kDiatomicKappa);
    }
  }
}

void CProg_Hydrogen::LimitSwings(double limitSq) {
  const int n = std::min(AtomCount(), reactions::kMaxAtoms);
  for (int i = 0; i < n; ++i) {
    // Each molecule once, from its lowest index: H2, O2 and OH name each other, water's
    // three atoms name one another round a ring.
    const int p = PartnerAt(i);
    if (p <= i || p >= n) continue;
    const int q = PartnerAt(p);
    if (q == i) {
      const std::array<std::size_t, 2> pair{static_cast<std::size_t>(i),
                                            static_cast<std::size_t>(p)};
      kinetics::LimitSwing(atoms, pair, limitSq);
    } else if (q > i && q < n && PartnerAt(q) == i) {
      const std::array<std::size_t, 3> ring{
          static_cast<std::size_t>(i), static_cast<std::size_t>(p), static_cast<std::size_t>(q)};
      kinetics::LimitSwing(atoms, ring, limitSq);
    }
  }
}

void CProg_Hydrogen::Draw(CDC& dc, const RECT& square) {
  const int w = square.Width();
  CDcSelectionGuard restore(dc);
  DrawBackground(dc, square);
  dc.SelectObject(&whiteBrush);
  // In flash frames the null pen stays, so links and flat outlines are not drawn.
  DrawFlash(dc, square);
  dc.SelectObject(&whiteBrush);

  const int n = std::min(AtomCount(), reactions::kMaxAtoms);
  for (int i = 0; i < n; ++i) {
    const int p = PartnerAt(i);
    if (p < 0 || p >= n) continue;
    if (TypeOf(i) == WaterHydrogen && TypeOf(p) == WaterHydrogen) continue;
    DrawBond(dc, square, At(i), At(p));
  }

  const int flatRadius = w / 50;
  bool oxygen = false;
  for (const auto& a : atoms) {
    const bool first = !oxygen && IsOxygen(a->type);
    if (first) oxygen = true;
    DrawParticle(dc, spheres3d, oxygen ? oxygenImage : hydrogenImage, first ? &redBrush : nullptr,
                 ScenePoint(square, *a), flatRadius);
  }
  DrawMarkers(dc, square);
}

void CProg_Hydrogen::PrepareImages(CDC& dc, const RECT& square) {
  const int r = square.Width() / 50 + 1;
  hydrogenImage.Build(dc, r, kWhite, reverseContrast);
  oxygenImage.Build(dc, r, kRed, reverseContrast);
}

std::string CProg_Hydrogen::GetParticleInfo() const {
  const int i = reactions::IndexOf(atoms, keyAtom);
  if (i < 0 || i >= reactions::kMaxAtoms) return CProgram::GetParticleInfo();
  const int kind = moleculeKind[static_cast<std::size_t>(i)];
  if (IsOxygen(TypeOf(i))) {
    if (kind == Hydroxyl) return N_("OXYGEN ATOM") "\n" N_("hydroxyl molecule");
    if (kind == Water) return N_("OXYGEN ATOM") "\n" N_("water molecule");
    return N_("OXYGEN ATOM") "\n" N_("oxygen molecule");
  }
  if (kind == Hydroxyl) return N_("HYDROGEN ATOM") "\n" N_("hydroxyl molecule");
  if (kind == Water) return N_("HYDROGEN ATOM") "\n" N_("water molecule");
  if (kind == FreeAtom) return N_("HYDROGEN ATOM") "\n" N_("monatomic");
  return N_("HYDROGEN ATOM") "\n" N_("hydrogen molecule");
}

std::string CProg_Hydrogen::CheckInvariants() const {
  const std::string range = reactions::CheckPartnerRange(atoms, partner);
  if (!range.empty()) return range;
  for (int i = 0; i < AtomCount(); ++i) {
    const CAtom& a = At(i);
    if (a.type < Hydrogen || a.type > WaterOxygen) return "an atom of an unknown type";
    if (!std::isfinite(a.x) || !std::isfinite(a.y)) return "an atom off the map";
    const bool inWater = a.type >= WaterHydrogen;
    if (inWater != (moleculeKind[static_cast<std::size_t>(i)] == Water)) {
      return "water type and molecule kind disagree";
    }
    if (inWater) {
      // Three links round a triangle of water atoms with one oxygen.
      const int b = PartnerAt(i);
      const int c = b < 0 ? -1 : PartnerAt(b);
      if (c < 0 || PartnerAt(c) != i || TypeOf(b) < 2 || TypeOf(c) < 2) {
        return "a water molecule that is not a triangle";
      }
      const int oxygens = IsOxygen(a.type) + IsOxygen(TypeOf(b)) + IsOxygen(TypeOf(c));
      if (oxygens != 1) return "a water molecule without exactly one oxygen";
    }
    const int c = cooldown[static_cast<std::size_t>(i)];
    if (c < 0 || c > reactions::kCooldown) return "a cooldown out of range";
  }
  return {};
}

std::string CProg_Hydrogen::CheckPlausibility(int judgedTemperature) const {
  std::string broken =
      reactions::GasInBox(atoms, reactions::kDiatomicKappa, judgedTemperature, kReactionPushSpeed);
  if (broken.empty()) broken = reactions::MoleculesWhole(atoms, partner, kTornBond);
  return broken;
}

void CProg_Hydrogen::CollectSeries(CSeriesSink& sink) const {
  // The molecules the key names, by the kind each atom is in: diatomic molecules and hydroxyl
  // have two atoms, water three.
  std::array<int, 5> atomsIn{};
  const int n = std::min(AtomCount(), reactions::kMaxAtoms);
  for (int i = 0; i < n; ++i) {
    const int kind = moleculeKind[static_cast<std::size_t>(i)];
    if (kind >= HydrogenMolecule && kind <= FreeAtom) ++atomsIn[static_cast<std::size_t>(kind)];
  }
  sink.Add(N_("hydrogen"), kWhite, atomsIn[HydrogenMolecule] / 2);
  sink.Add(N_("oxygen"), kRed, atomsIn[OxygenMolecule] / 2);
  sink.Add(N_("hydroxyl"), series::CompoundColour(kWhite, kRed), atomsIn[Hydroxyl] / 2);
  sink.Add(N_("water"), kWaterColour, atomsIn[Water] / 3);
  sink.Add(N_("hydrogen atom"), kFreeAtomColour, atomsIn[FreeAtom]);
}
