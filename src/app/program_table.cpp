// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "app/program_table.h"

#include <array>

#include "framework/prog_about.h"
#include "simulations/atoms_and_nuclei/electron_structure.h"
#include "simulations/atoms_and_nuclei/nuclear_fission.h"
#include "simulations/atoms_and_nuclei/radioactive_decay.h"
#include "simulations/atoms_and_nuclei/rutherford_foil.h"
#include "simulations/biology/digestion.h"
#include "simulations/molecules_and_mixtures/air_mixture.h"
#include "simulations/molecules_and_mixtures/alkane_mixture.h"
#include "simulations/molecules_and_mixtures/ammonia.h"
#include "simulations/molecules_and_mixtures/carbon_dioxide.h"
#include "simulations/molecules_and_mixtures/hydrogen_fluoride.h"
#include "simulations/molecules_and_mixtures/methane.h"
#include "simulations/molecules_and_mixtures/nitrogen.h"
#include "simulations/molecules_and_mixtures/noble_gas.h"
#include "simulations/molecules_and_mixtures/water_vapour.h"
#include "simulations/particles_and_states/brownian_motion.h"
#include "simulations/particles_and_states/changes_of_state.h"
#include "simulations/particles_and_states/diffusion.h"
#include "simulations/particles_and_states/dissolution.h"
#include "simulations/particles_and_states/gases.h"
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

template <class T>
std::unique_ptr<CProgram> Make() {
  return std::make_unique<T>();
}

// id, title, panel template, class. One line per program.
const CProgramRow kRows[] = {
    {100, "About", 0, &Make<CProg_About>},
    {101, "Changes of State", 105, &Make<CProg_States>},
    {102, "Diffusion", 104, &Make<CProg_Diff>},
    {103, "Radioactive Decay", 108, &Make<CProg_Decay>},
    {104, "Simple Reaction", 106, &Make<CProg_Reaction>},
    {105, "Rutherford's Foil", 107, &Make<CProg_Foil>},
    {107, "Diatomic Reaction", 111, &Make<CProg_Diatomic>},
    {106, "Dissolution", 114, &Make<CProg_Dissolution>},
    {108, "Electrolysis", 109, &Make<CProg_Electrolysis>},
    {109, "Carbon and Oxygen Reaction", 112, &Make<CProg_Burn>},
    {110, "Metal and Oxygen Reaction", 113, &Make<CProg_Burn2>},
    {111, "Digestion", 110, &Make<CProg_Digestion>},
    {112, "Brownian Motion", 0, &Make<CProg_Brownian>},
    {113, "Two Solids Reaction", 0, &Make<CProg_Solids>},
    {114, "Mixture of Air", 0, &Make<CProg_Air>},
    {115, "Mixture of Alkanes", 0, &Make<CProg_Oil>},
    {116, "Polythene Formation", 0, &Make<CProg_Poly>},
    {117, "Noble Gas", 150, &Make<CProg_Monatomic>},
    {118, "Nitrogen", 150, &Make<CProg_Nitrogen>},
    {119, "Carbon Dioxide", 150, &Make<CProg_CO2>},
    {120, "Methane", 150, &Make<CProg_Methane>},
    {121, "Ammonia", 150, &Make<CProg_Ammonia>},
    {122, "Water Vapour", 150, &Make<CProg_Water>},
    {123, "Hydrogen Fluoride", 150, &Make<CProg_HF>},
    {124, "Polymerisation", 152, &Make<CProg_Chain>},
    {125, "Hydrogen and Oxygen Reacting", 0, &Make<CProg_Hydrogen>},
    {128, "Electron Structure", 153, &Make<CProg_Atom>},
    {129, "Gases", 154, &Make<CProg_Gases>},
    {130, "Nuclear Fission", 155, &Make<CProg_Fission>},
};

constexpr std::array<int, 29> kConstructionOrder = {
    100, 101, 102, 103, 104, 105, 106, 107, 109, 110, 108, 111, 112, 114, 115,
    116, 113, 117, 118, 119, 120, 121, 122, 123, 125, 124, 128, 129, 130};

constexpr std::array<int, 29> kProgramsOrder = {101, 102, 103, 104, 105, 106, 107, 109, 110, 108,
                                                111, 100, 112, 113, 114, 115, 116, 117, 118, 119,
                                                120, 121, 122, 123, 125, 124, 128, 129, 130};

}  // namespace

std::span<const CProgramRow> ProgramTable() {
  return kRows;
}

const CProgramRow* FindProgramRow(int id) {
  for (const CProgramRow& row : kRows) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

std::span<const int> ConstructionOrder() {
  return kConstructionOrder;
}
std::span<const int> ProgramsOrder() {
  return kProgramsOrder;
}
