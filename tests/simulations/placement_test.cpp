// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The simulations that set a molecule's atoms around one placed at random: whatever the seed,
// every particle starts inside the walls, and a cold box keeps them all inside.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/kinetics.h"
#include "framework/plausibility.h"
#include "sim_test_support.h"
#include "simulations/biology/digestion.h"
#include "simulations/molecules_and_mixtures/air_mixture.h"
#include "simulations/molecules_and_mixtures/ammonia.h"
#include "simulations/molecules_and_mixtures/carbon_dioxide.h"
#include "simulations/molecules_and_mixtures/hydrogen_fluoride.h"
#include "simulations/molecules_and_mixtures/methane.h"
#include "simulations/molecules_and_mixtures/nitrogen.h"
#include "simulations/molecules_and_mixtures/noble_gas.h"
#include "simulations/molecules_and_mixtures/water_vapour.h"

namespace {

struct CStartCase {
  std::string name;
  std::function<std::unique_ptr<CProgram>()> make;
  // Builds the particles as the class gets them: Reset, or a count from the panel.
  std::function<void(CProgram&)> start;
};

template <class T>
std::function<std::unique_ptr<CProgram>()> Make() {
  return [] { return std::make_unique<T>(); };
}

std::vector<CStartCase> Cases() {
  std::vector<CStartCase> cases;
  struct CGas {
    const char* name;
    std::function<std::unique_ptr<CProgram>()> make;
    int most;  // the panel's largest count for it
  };
  const CGas gases[] = {
      {"Noble Gas", Make<CProg_Monatomic>(), 15},  {"Nitrogen", Make<CProg_Nitrogen>(), 15},
      {"Hydrogen Fluoride", Make<CProg_HF>(), 15}, {"Water Vapour", Make<CProg_Water>(), 15},
      {"Carbon Dioxide", Make<CProg_CO2>(), 15},   {"Methane", Make<CProg_Methane>(), 10},
      {"Ammonia", Make<CProg_Ammonia>(), 15},
  };
  for (const CGas& g : gases) {
    for (const int n : {5, g.most}) {
      cases.push_back({std::string(g.name) + ", " + std::to_string(n) + " molecules", g.make,
                       [n](CProgram& p) { p.SetMoleculeCount(n); }});
    }
  }
  cases.push_back({"Mixture of Air", Make<CProg_Air>(), [](CProgram& p) { p.Reset(); }});
  for (const int mix :
       {CProg_Digestion::MixMonomers, CProg_Digestion::MixPolymers, CProg_Digestion::MixBoth}) {
    for (const bool membrane : {false, true}) {
      cases.push_back({"Digestion, mix " + std::to_string(mix) + (membrane ? ", membrane" : ""),
                       Make<CProg_Digestion>(), [mix, membrane](CProgram& p) {
                         auto& d = static_cast<CProg_Digestion&>(p);
                         d.initialMix = mix;
                         d.membraneOn = membrane;
                         d.Reset();
                       }});
    }
  }
  return cases;
}

// The first particle whose centre lies more than `slack` beyond a wall, or "".
std::string Outside(const CProgram& p, double slack) {
  for (int i = 0; i < p.AtomCount(); ++i) {
    const CAtom& a = *p.atoms[static_cast<std::size_t>(i)];
    if (a.x < kinetics::kWallLo - slack || a.x > kinetics::kWallHi + slack ||
        a.y < kinetics::kWallLo - slack || a.y > kinetics::kWallHi + slack) {
      return "particle " + std::to_string(i) + " at (" + std::to_string(a.x) + ", " +
             std::to_string(a.y) + ")";
    }
  }
  return {};
}

// One start: "" when every particle starts inside the walls and a cold box keeps it in the
// box for twenty ticks, else where it was not.
std::string StartAndRunCold(const CStartCase& c, unsigned seed) {
  SRand(seed);
  const std::unique_ptr<CProgram> p = c.make();
  simtest::CTestHost host(*p);
  c.start(*p);
  if (p->AtomCount() == 0) return "no particles";
  if (std::string out = Outside(*p, 1e-12); !out.empty()) return out + " at the start";
  // Cold: the walls turn every particle round before it is out of the box.
  p->temperature = 1;
  p->speed = 25;
  for (int tick = 1; tick <= 20; ++tick) {
    p->Step();
    if (std::string out = Outside(*p, plausible::kWallTolerance); !out.empty()) {
      return out + " after tick " + std::to_string(tick);
    }
  }
  return {};
}

TEST(Placement, EveryParticleStartsInsideTheWallsAndAColdBoxKeepsItThere) {
  for (const CStartCase& c : Cases()) {
    for (unsigned seed = 1; seed <= 50; ++seed) {
      if (const std::string broken = StartAndRunCold(c, seed); !broken.empty()) {
        ADD_FAILURE() << c.name << ", seed " << seed << ": " << broken;
        break;  // the first seed is enough; the other programs still run
      }
    }
  }
}

}  // namespace
