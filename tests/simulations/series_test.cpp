// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The counts each simulation hands the graph of counts over time: after every tick, at Normal
// and Fast speed, they must be what the program shows or holds, keep the conservation its
// chemistry or physics has, and keep the same names and colours so the record goes on.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/series.h"
#include "sim_test_support.h"
#include "simulations/atoms_and_nuclei/electron_structure.h"
#include "simulations/atoms_and_nuclei/nuclear_fission.h"
#include "simulations/atoms_and_nuclei/radioactive_decay.h"
#include "simulations/atoms_and_nuclei/rutherford_foil.h"
#include "simulations/biology/digestion.h"
#include "simulations/particles_and_states/dissolution.h"
#include "simulations/reactions/carbon_oxygen.h"
#include "simulations/reactions/diatomic_reaction.h"
#include "simulations/reactions/electrolysis.h"
#include "simulations/reactions/hydrogen_oxygen.h"
#include "simulations/reactions/metal_oxygen.h"
#include "simulations/reactions/metal_sulfur.h"
#include "simulations/reactions/polymerisation.h"
#include "simulations/reactions/polythene.h"
#include "simulations/reactions/simple_reaction.h"

namespace {

using simtest::CScene;
using simtest::CTestHost;

// The value of the series called `name`; -1 if there is none (which no count can be).
double V(const CSeriesSink& s, const std::string& name) {
  // This is a linear search in series order, and the first series with the name wins.
  for (int i = 0; i < s.Count(); ++i) {
    if (name == s[i].name) return s[i].value;
  }
  return -1;
}

// A fresh sink is made for each call, so nothing carries over from earlier collections.
CSeriesSink Collect(const CProgram& p) {
  CSeriesSink sink;
  p.CollectSeries(sink);
  return sink;
}

// "" when the series agree with the program; `first` holds them as they were after the reset.
using Check =
    std::function<std::string(CProgram&, const CSeriesSink& now, const CSeriesSink& first)>;

// A case pairs a maker of one program type with the check that casts to that same type.
struct CCase {
  const char* label;
  std::function<std::unique_ptr<CProgram>()> make;
  // After the reset and before the first tick, then before every tick (with its number).
  std::function<void(CProgram&)> setUp;
  std::function<void(CProgram&, int)> act;
  // These are the expected series names, in the order the program hands them over.
  std::vector<std::string> names;
  Check check;
  // Ticks at Normal speed (half as many at Fast), enough for some count to change, so that
  // the checks see the program at work and not only its starting state.
  int ticks;
};

// The static_cast holds only because each case's check runs on the program built by that case's
// own make.
template <class T>
T& As(CProgram& p) {
  return static_cast<T&>(p);
}

// What the key says of particle i.
std::string Caption(CProgram& p, int i) {
  // keyAtom is set only for the call and cleared afterwards, so later steps and draws see no key
  // atom.
  p.keyAtom = &p.Atom(i);
  std::string caption = p.GetParticleInfo();
  p.keyAtom = nullptr;
  return caption;
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string DecayCheck(CProgram& base, const CSeriesSink& s, const CSeriesSink&) {
  auto& p = As<CProg_Decay>(base);
  // undecayed and decayed must together cover all kAtomCount atoms.
  if (V(s, "undecayed") + V(s, "decayed") != CProg_Decay::kAtomCount) {
    return "undecayed and decayed do not add to 100";
  }
  if (V(s, "undecayed") != p.shownUndecayed || V(s, "decayed") != p.shownDecayed) {
    return "series differ from the count picture";
  }
  int blue = 0;
  // Each bool adds 1 for an atom whose caption starts with "STABLE".
  for (int i = 0; i < p.AtomCount(); ++i) blue += Caption(p, i).starts_with("STABLE");
  if (V(s, "decayed") != blue) return "decayed differs from the atoms the key calls stable";
  return {};
}

std::string ReactionCheck(CProgram& base, const CSeriesSink& s, const CSeriesSink&) {
  auto& p = As<CProg_Reaction>(base);
  const auto shown = p.shownCount;
  // The series must match what the count picture was last given, not merely the molecules.
  if (V(s, "red") != shown[CProg_Reaction::Red] || V(s, "blue") != shown[CProg_Reaction::Blue] ||
      V(s, "green") != shown[CProg_Reaction::Green] ||
      V(s, "yellow") != shown[CProg_Reaction::Yellow]) {
    return "series differ from the count picture";
  }
  // Red turns green, blue turns yellow.
  if (V(s, "red") + V(s, "green") != p.redCount) return "red and green do not add up";
  if (V(s, "blue") + V(s, "yellow") != p.blueCount) return "blue and yellow do not add up";
  return {};
}

std::string DiatomicCheck(CProgram& base, const CSeriesSink& s, const CSeriesSink& first) {
  auto& p = As<CProg_Diatomic>(base);
  int hh = 0, cc = 0, hc = 0;
  for (int i = 0; i < p.AtomCount(); ++i) {
    const int q = p.partner[static_cast<std::size_t>(i)];
    // An atom with partner -1 also fails q > i, so unbonded atoms are skipped as well.
    if (q <= i) continue;  // each molecule once, from its lower index
    const int a = p.Atom(i).type;
    const int b = p.Atom(q).type;
    if (a != b) {
      ++hc;
    } else if (a == CProg_Diatomic::Hydrogen) {
      ++hh;
    } else {
      ++cc;
    }
  }
  if (V(s, "hydrogen") != hh || V(s, "chlorine") != cc || V(s, "hydrogen chloride") != hc) {
    return "series differ from the molecules the bonds make";
  }
  // Without radicals every atom stays in a molecule.
  if (2 * V(s, "hydrogen") + V(s, "hydrogen chloride") !=
      2 * V(first, "hydrogen") + V(first, "hydrogen chloride")) {
    return "hydrogen atoms not conserved";
  }
  if (2 * V(s, "chlorine") + V(s, "hydrogen chloride") !=
      2 * V(first, "chlorine") + V(first, "hydrogen chloride")) {
    return "chlorine atoms not conserved";
  }
  return {};
}

std::string HydrogenCheck(CProgram& base, const CSeriesSink& s, const CSeriesSink&) {
  auto& p = As<CProg_Hydrogen>(base);
  int hydrogenAtoms = 0;
  int oxygenAtoms = 0;
  // Atoms of odd type count as oxygen and those of even type as hydrogen.
  for (int i = 0; i < p.AtomCount(); ++i) (p.Atom(i).type % 2 ? oxygenAtoms : hydrogenAtoms)++;
  if (2 * V(s, "hydrogen") + V(s, "hydroxyl") + 2 * V(s, "water") + V(s, "hydrogen atom") !=
      hydrogenAtoms) {
    return "the series do not account for every hydrogen atom";
  }
  if (2 * V(s, "oxygen") + V(s, "hydroxyl") + V(s, "water") != oxygenAtoms) {
    return "the series do not account for every oxygen atom";
  }
  int waterAtoms = 0;
  for (int i = 0; i < p.AtomCount(); ++i) waterAtoms += EndsWith(Caption(p, i), "water molecule");
  // Each water molecule holds three atoms captioned as water.
  if (3 * V(s, "water") != waterAtoms) return "water differs from the atoms the key puts in water";
  return {};
}

std::string BurnCheck(CProgram& base, const CSeriesSink& s, const CSeriesSink& first) {
  auto& p = As<CProg_Burn>(base);
  if (V(s, "carbon") + V(s, "carbon dioxide") != p.SolidCount()) {
    return "carbon atoms not conserved";
  }
  // Each carbon dioxide uses one oxygen molecule, so oxygen plus carbon dioxide must stay at the
  // starting oxygen.
  if (V(s, "oxygen") + V(s, "carbon dioxide") != V(first, "oxygen")) {
    return "oxygen atoms not conserved";
  }
  int inDioxide = 0;
  for (int i = 0; i < p.AtomCount(); ++i) {
    inDioxide += EndsWith(Caption(p, i), "carbon dioxide molecule");
  }
  if (3 * V(s, "carbon dioxide") != inDioxide) {
    return "carbon dioxide differs from the atoms the key puts in it";
  }
  return {};
}

std::string Burn2Check(CProgram& base, const CSeriesSink& s, const CSeriesSink& first) {
  auto& p = As<CProg_Burn2>(base);
  // O2 + 2 metal -> two ion pairs of the oxide.
  if (V(s, "metal") + V(s, "metal oxide") != p.SolidCount()) return "metal atoms not conserved";
  // One O2 that reacts lowers oxygen by 1 and raises metal oxide by 2, so 2 × oxygen + oxide stays
  // the same.
  if (2 * V(s, "oxygen") + V(s, "metal oxide") != 2 * V(first, "oxygen")) {
    return "oxygen atoms not conserved";
  }
  int ions = 0;
  for (int i = 0; i < p.AtomCount(); ++i) ions += EndsWith(Caption(p, i), "ionic metal oxide");
  // Each metal oxide unit is two ions in the key.
  if (2 * V(s, "metal oxide") != ions) return "metal oxide differs from the ions the key shows";
  return {};
}

std::string FissionCheck(CProgram& base, const CSeriesSink& s, const CSeriesSink& first) {
  auto& p = As<CProg_Fission>(base);
  if (V(s, "fuel nuclei") + V(s, "split nuclei") != CProg_Fission::kFuelCount) {
    return "fuel and split nuclei do not add to the fuel";
  }
  int products = 0;
  for (int i = 0; i < p.AtomCount(); ++i) products += Caption(p, i).starts_with("STABLE");
  // Each split nucleus leaves two products that the key calls stable.
  if (2 * V(s, "split nuclei") != products) return "split nuclei differ from the products";
  if (V(s, "neutrons") != p.neutrons.Count()) return "neutrons differ from those in flight";
  (void)first;
  return {};
}

std::string FoilCheck(CProgram& base, const CSeriesSink& s, const CSeriesSink&) {
  auto& p = As<CProg_Foil>(base);
  if (V(s, "alpha particles") != p.alphas.Count()) return "alpha particles differ from the beam";
  // Turned-back particles are counted among those in flight.
  if (V(s, "turned back") > V(s, "alpha particles")) return "more turned back than in flight";
  return {};
}

std::string ElectronCheck(CProgram& base, const CSeriesSink& s, const CSeriesSink&) {
  auto& p = As<CProg_Atom>(base);
  // The panel texts can only be read back through the recording panels the test host installs.
  const auto* panels = dynamic_cast<const simtest::CRecordingPanels*>(p.Host().panels);
  if (!panels) return "no panels";
  // The series values are compared with the panel as whole numbers written in decimal.
  if (std::to_string(static_cast<int>(V(s, "atomic number"))) !=
          panels->GetText(CProg_Atom::kPanel, CProg_Atom::kZText) ||
      std::to_string(static_cast<int>(V(s, "electrons"))) !=
          panels->GetText(CProg_Atom::kPanel, CProg_Atom::kElectronsText)) {
    return "series differ from the panel's numbers";
  }
  int bound = 0;
  for (int i = 0; i < p.AtomCount(); ++i) bound += p.Atom(i).type == CProg_Atom::kBound;
  if (V(s, "electrons") != bound) return "electrons differ from those held by the atom";
  return {};
}

std::string ElectrolysisCheck(CProgram&, const CSeriesSink& s, const CSeriesSink& first) {
  // A deposit turns a cation into metal, a dissolving anode metal into a cation.
  if (V(s, "cations") + V(s, "metal atoms") != V(first, "cations") + V(first, "metal atoms")) {
    return "cations and metal atoms not conserved";
  }
  // An anion only turns into gas, and gas only leaves.
  if (V(s, "anions") > V(first, "anions")) return "anions appeared";
  // Anions still present plus gas atoms made can never exceed the anions at the start.
  if (V(s, "anions") + V(s, "gas atoms") > V(first, "anions")) return "gas from nowhere";
  return {};
}

std::string DigestionCheck(CProgram& base, const CSeriesSink& s, const CSeriesSink& first) {
  auto& p = As<CProg_Digestion>(base);
  // Digestion cuts starch into sugar, so their sum must stay at its starting value.
  if (V(s, "sugar") + V(s, "starch") != V(first, "sugar") + V(first, "starch")) {
    return "sugar and starch not conserved";
  }
  int sugar = 0;
  for (int i = 0; i < p.AtomCount(); ++i) sugar += Caption(p, i).starts_with("SUGAR");
  if (V(s, "sugar") != sugar) return "sugar differs from what the key calls sugar";
  return {};
}

std::string ChainCheck(CProgram& base, const CSeriesSink& s, const CSeriesSink&) {
  auto& p = As<CProg_Chain>(base);
  const int n = p.AtomCount();
  int floating = 0;
  int bonds = 0;
  for (int i = 0; i < n; ++i) {
    floating += EndsWith(Caption(p, i), "free floating");
    // bondTo of -1 means the particle has no outgoing bond.
    bonds += p.bondTo[static_cast<std::size_t>(i)] != -1;
  }
  // With two monomers, free monomers are counted as the sum of the A and B series.
  const double free = p.twoMonomers ? V(s, "free A") + V(s, "free B") : V(s, "free monomers");
  if (free != floating) return "free monomers differ from those the key calls free";
  // Open chains: n particles with b bonds are n - b pieces, free monomers among them.
  if (V(s, "chains") != n - bonds - floating) return "chains differ from the pieces the bonds make";
  return {};
}

std::string PolyCheck(CProgram& base, const CSeriesSink& s, const CSeriesSink& first) {
  auto& p = As<CProg_Poly>(base);
  int monomerCarbons = 0;
  for (int i = 0; i < p.AtomCount(); ++i) {
    // Each ethene molecule has two carbons captioned as monomer, which is why ethene is doubled
    // below.
    monomerCarbons += Caption(p, i) == "CARBON ATOM\nethene molecule - monomer";
  }
  if (2 * V(s, "ethene") != monomerCarbons) return "ethene differs from the monomers the key shows";
  // Each polythene molecule holds at least two of the nine monomers.
  if (V(s, "ethene") + 2 * V(s, "polythene") > CProg_Poly::kMolecules) return "too much polythene";
  if (V(s, "ethene") > V(first, "ethene")) return "ethene came back";
  return {};
}

std::string DissolutionCheck(CProgram& base, const CSeriesSink& s, const CSeriesSink& first) {
  auto& p = As<CProg_Dissolution>(base);
  // Every atom that is not one of the kSoluteCount solute particles is a water molecule.
  if (V(s, "water") != p.AtomCount() - CProg_Dissolution::kSoluteCount) {
    return "water differs from the water molecules";
  }
  if (V(first, "dissolved") != 0) return "the crystal starts dissolved";
  if (V(s, "dissolved") < 0 || V(s, "dissolved") > CProg_Dissolution::kSoluteCount) {
    return "dissolved out of range";
  }
  return {};
}

std::string SolidsCheck(CProgram&, const CSeriesSink& s, const CSeriesSink&) {
  // Metal + sulfur -> one cation and one anion of the sulfide.
  if (V(s, "metal") + V(s, "metal sulfide") != 16) return "metal atoms not conserved";
  if (V(s, "sulfur") + V(s, "metal sulfide") != 16) return "sulfur atoms not conserved";
  return {};
}

// These are the shared no-op hooks for cases that need no setup or no per-tick action.
const auto kNothing = [](CProgram&) {};
const auto kNoAction = [](CProgram&, int) {};

// Fission fires a neutron at ticks 0, 50, 100 and 150 at Normal, and only at 0 and 50 in the 100
// ticks at Fast. Electron Structure presses the next of its five buttons every 10 ticks, cycling Z
// up, Z up, electrons up, electrons down, Z down.
std::vector<CCase> Cases() {
  return {
      {"Radioactive Decay",
       [] { return std::make_unique<CProg_Decay>(); },
       kNothing,
       kNoAction,
       {"undecayed", "decayed"},
       DecayCheck,
       300},
      {"Simple Reaction",
       [] { return std::make_unique<CProg_Reaction>(); },
       [](CProgram& p) { As<CProg_Reaction>(p).ResetWithMix(3); },
       kNoAction,
       {"red", "blue", "green", "yellow"},
       ReactionCheck,
       300},
      {"Diatomic Reaction",
       [] { return std::make_unique<CProg_Diatomic>(); },
       [](CProgram& p) {
         // The setup presses a mechanism button after the reset, so the run uses that mechanism
         // rather than the default.
         As<CProg_Diatomic>(p).OnPanelCommand(CProg_Diatomic::kMechanismButtons[1]);
       },
       kNoAction,
       {"hydrogen", "chlorine", "hydrogen chloride"},
       DiatomicCheck,
       1500},
      {"Hydrogen and Oxygen",
       [] { return std::make_unique<CProg_Hydrogen>(); },
       kNothing,
       kNoAction,
       {"hydrogen", "oxygen", "hydroxyl", "water", "hydrogen atom"},
       HydrogenCheck,
       1500},
      {"Carbon and Oxygen",
       [] { return std::make_unique<CProg_Burn>(); },
       [](CProgram& p) { p.temperature = 150; },
       kNoAction,
       {"carbon", "oxygen", "carbon dioxide"},
       BurnCheck,
       300},
      {"Metal and Oxygen",
       [] { return std::make_unique<CProg_Burn2>(); },
       [](CProgram& p) { p.temperature = 150; },
       kNoAction,
       {"metal", "oxygen", "metal oxide"},
       Burn2Check,
       300},
      {"Nuclear Fission",
       [] { return std::make_unique<CProg_Fission>(); },
       kNothing,
       [](CProgram& p, int tick) {
         if (tick % 50 == 0) p.OnPanelCommand(CProg_Fission::kFireNeutron);
       },
       {"fuel nuclei", "split nuclei", "neutrons"},
       FissionCheck,
       200},
      {"Rutherford's Foil",
       [] { return std::make_unique<CProg_Foil>(); },
       [](CProgram& p) {
         // These two presses are made after the reset and before the first tick.
         p.OnPanelCommand(CProg_Foil::kModelSolid);
         p.OnPanelCommand(CProg_Foil::kIntensityButtons[3]);
       },
       kNoAction,
       {"alpha particles", "turned back"},
       FoilCheck,
       200},
      {"Electron Structure",
       [] { return std::make_unique<CProg_Atom>(); },
       kNothing,
       [](CProgram& p, int tick) {
         const int buttons[] = {CProg_Atom::kZUp, CProg_Atom::kZUp, CProg_Atom::kElectronsUp,
                                CProg_Atom::kElectronsDown, CProg_Atom::kZDown};
         if (tick % 10 == 0) p.OnPanelCommand(buttons[tick / 10 % 5]);
       },
       {"atomic number", "electrons"},
       ElectronCheck,
       100},
      {"Electrolysis",
       [] { return std::make_unique<CProg_Electrolysis>(); },
       [](CProgram& p) { p.OnPanelCommand(CProg_Electrolysis::kMetalRightCheck); },
       kNoAction,
       {"cations", "anions", "metal atoms", "gas atoms"},
       ElectrolysisCheck,
       300},
      {"Electrolysis, carbon electrodes",
       [] { return std::make_unique<CProg_Electrolysis>(); },
       [](CProgram& p) { p.OnPanelCommand(CProg_Electrolysis::kConcentrationButtons[3]); },
       kNoAction,
       {"cations", "anions", "metal atoms", "gas atoms"},
       ElectrolysisCheck,
       600},
      {"Digestion",
       [] { return std::make_unique<CProg_Digestion>(); },
       kNothing,
       kNoAction,
       {"sugar", "starch"},
       DigestionCheck,
       1500},  // a chain's end must meet a site, then the cut takes 2000 sub-steps
      {"Polymerisation",
       [] { return std::make_unique<CProg_Chain>(); },
       kNothing,
       kNoAction,
       {"free monomers", "chains"},
       ChainCheck,
       200},
      {"Polymerisation, two monomers",
       [] { return std::make_unique<CProg_Chain>(); },
       [](CProgram& p) { p.OnPanelCommand(CProg_Chain::kTwoMonomersButton); },
       kNoAction,
       {"free A", "free B", "chains"},
       ChainCheck,
       200},
      {"Polythene Formation",
       [] { return std::make_unique<CProg_Poly>(); },
       kNothing,
       kNoAction,
       {"ethene", "polythene"},
       PolyCheck,
       300},
      {"Dissolution",
       [] { return std::make_unique<CProg_Dissolution>(); },
       [](CProgram& p) { p.temperature = 200; },
       kNoAction,
       {"dissolved", "water"},
       DissolutionCheck,
       300},
      {"Two Solids",
       [] { return std::make_unique<CProg_Solids>(); },
       [](CProgram& p) { p.temperature = 200; },
       kNoAction,
       {"metal", "sulfur", "metal sulfide"},
       SolidsCheck,
       300},
  };
}

std::vector<std::string> Names(const CSeriesSink& s) {
  std::vector<std::string> names;
  for (int i = 0; i < s.Count(); ++i) names.emplace_back(s[i].name);
  return names;
}

// Only names and colours, in order, are compared, so values may change while the record goes on.
bool SameSeries(const CSeriesSink& a, const CSeriesSink& b) {
  if (a.Count() != b.Count()) return false;
  for (int i = 0; i < a.Count(); ++i) {
    if (std::string(a[i].name) != b[i].name || a[i].colour != b[i].colour) return false;
  }
  return true;
}

// One run of one case; a broken check ends this run only, not the rest of the table.
void RunCase(const CCase& c, int speed) {
  SCOPED_TRACE(std::string(c.label) + " at speed " + std::to_string(speed));
  // Each run is reseeded so Normal and Fast start from the same layout.
  SRand(5);
  std::unique_ptr<CProgram> p = c.make();
  CTestHost host(*p);
  CScene scene(160);
  // Reset comes before SyncControls and setUp, so the setup's panel commands act on a program that
  // is already built. The speed is set last because some commands reset it to Stop.
  p->Reset();
  p->SyncControls();
  c.setUp(*p);
  p->SetSpeed(speed);
  const CSeriesSink first = Collect(*p);
  ASSERT_EQ(Names(first), c.names);
  // The state right after setup must already pass the check against itself.
  ASSERT_EQ(c.check(*p, first, first), "");
  bool changed = false;
  // A Fast tick moves four times as far: half as many see as much again.
  const int ticks = speed == 100 ? c.ticks / 2 : c.ticks;
  for (int tick = 0; tick < ticks; ++tick) {
    c.act(*p, tick);
    p->Step();
    // Drawing finishes Electrolysis's transfers, as the view does every tick.
    scene.Render(*p, tick % 2 == 0, false);
    const CSeriesSink now = Collect(*p);
    // A change of names or colours in mid-run would break the record, so it ends the run at once.
    ASSERT_TRUE(SameSeries(now, first)) << "tick " << tick;
    ASSERT_EQ(c.check(*p, now, first), "") << "tick " << tick;
    // The run passes only if some value differs from its first value at some tick.
    for (int i = 0; i < now.Count(); ++i) changed |= now[i].value != first[i].value;
  }
  EXPECT_TRUE(changed) << "no count changed";
}

TEST(Series, EveryTickTheCountsAreWhatTheProgramShowsAndKeepTheirNames) {
  for (const CCase& c : Cases()) {
    // 25 is Normal speed and 100 is Fast.
    for (const int speed : {25, 100}) RunCase(c, speed);
  }
}

TEST(Series, NamesAreDistinctAndColoursTellTheSeriesApart) {
  for (const CCase& c : Cases()) {
    SCOPED_TRACE(c.label);
    std::unique_ptr<CProgram> p = c.make();
    CTestHost host(*p);
    SRand(5);
    p->Reset();
    c.setUp(*p);
    const CSeriesSink s = Collect(*p);
    // A count that reached kMax could mean series were dropped, so it must stay below.
    ASSERT_LT(s.Count(), CSeriesSink::kMax);  // none dropped by a full sink
    for (int i = 0; i < s.Count(); ++i) {
      EXPECT_FALSE(std::string(s[i].name).empty());
      for (int j = 0; j < i; ++j) {
        EXPECT_NE(std::string(s[i].name), s[j].name);
        // Every pair is compared once, from the later index against each earlier one.
        EXPECT_NE(s[i].colour, s[j].colour) << s[i].name << " and " << s[j].name;
      }
    }
  }
}

TEST(Series, OptionsThatChangeTheKeyChangeTheSeries) {
  // The record restarts when the series change: a new solute or a new mix of monomers names
  // other things, and changing back names the first ones again.
  CProg_Dissolution d;
  CTestHost dh(d);
  d.Reset();
  const std::vector<std::string> molecular = Names(Collect(d));
  // The ionic solute names other series; pressing Molecular must bring back exactly the first
  // names.
  d.OnPanelCommand(CProg_Dissolution::kIonicButton);
  EXPECT_EQ(Names(Collect(d)),
            (std::vector<std::string>{"dissolved cations", "dissolved anions", "water"}));
  d.OnPanelCommand(CProg_Dissolution::kMolecularButton);
  EXPECT_EQ(Names(Collect(d)), molecular);
}

}  // namespace
