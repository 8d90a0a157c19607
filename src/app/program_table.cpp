// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "app/program_table.h"

#include <algorithm>
#include <vector>

#include "base/catalogue.h"
#include "framework/command_ids.h"
#include "framework/prog_about.h"
// Every simulation's header, written by src/app/CMakeLists.txt from the headers there are, so
// that a new simulation needs no include line here.
#include "simulations/all_simulations.h"

namespace {

// Each row stores a plain function pointer that builds its class with its default constructor.
// Create then stamps the row's id and title on the result, so kRows can stay constant data with no
// per-class factory code.
template <class T>
std::unique_ptr<CProgram> Make() {
  return std::make_unique<T>();
}

// The order here is the chooser page's order. Each digit matches the family field and the first
// character of the code of its member rows; for example, '5' collects rows 103, 105, 128 and 130.
const CProgramFamily kFamilies[] = {
    {'1', N_("Particles and States")},
    {'2', N_("Molecules and Mixtures")},
    {'3', N_("Reactions")},
    {'4', N_("Biology")},
    {'5', N_("Atoms and Nuclei")},
};

// clang-format off
// One entry per program, in the document's order:
// id, title, family, chooser code, panel, construction rank, note for the teacher, class.
const CProgramRow kRows[] = {
    {101, N_("Changes of State"), '1', "1-1", IDD_STATES, 1, N_("Melting, boiling and freezing of a crystal"), &Make<CProg_States>},
    {102, N_("Diffusion"), '1', "1-2", IDD_DIFFUSION, 2, N_("Two gases mixing by random motion"), &Make<CProg_Diff>},
    {103, N_("Radioactive Decay"), '5', "5-1", IDD_DECAY, 3, N_("Random decay of unstable atoms"), &Make<CProg_Decay>},
    {104, N_("Simple Reaction"), '3', "3-1", IDD_REACTION, 4, N_("Collisions that turn reactants into products"), &Make<CProg_Reaction>},
    {105, N_("Rutherford's Foil"), '5', "5-2", IDD_FOIL, 5, N_("Alpha particles scattered by nuclei"), &Make<CProg_Foil>},
    {106, N_("Dissolution"), '1', "1-3", IDD_DISSOLUTION, 6, N_("A solid dissolving, and evaporating again"), &Make<CProg_Dissolution>},
    {107, N_("Diatomic Reaction"), '3', "3-2", IDD_DIATOMIC, 7, N_("Hydrogen and chlorine make hydrogen chloride"), &Make<CProg_Diatomic>},
    {109, N_("Carbon and Oxygen Reaction"), '3', "3-4", IDD_BURN, 8, N_("Oxygen taking carbon from a solid"), &Make<CProg_Burn>},
    {110, N_("Metal and Oxygen Reaction"), '3', "3-5", IDD_BURN2, 9, N_("A metal turning into its oxide"), &Make<CProg_Burn2>},
    {108, N_("Electrolysis"), '3', "3-9", IDD_ELECTROLYSIS, 10, N_("Ions discharged at the electrodes"), &Make<CProg_Electrolysis>},
    {111, N_("Digestion"), '4', "4-1", IDD_DIGESTION, 11, N_("An enzyme breaking starch into sugar"), &Make<CProg_Digestion>},
    {100, N_("About"), 0, nullptr, 0, 0, "", &Make<CProg_About>},
    {112, N_("Brownian Motion"), '1', "1-4", 0, 12, N_("A large particle jostled by small ones"), &Make<CProg_Brownian>},
    {113, N_("Two Solids Reaction"), '3', "3-6", 0, 16, N_("A metal and sulfur reacting where they touch"), &Make<CProg_Solids>},
    {114, N_("Mixture of Air"), '2', "2-8", 0, 13, N_("Nitrogen, oxygen, argon and carbon dioxide"), &Make<CProg_Air>},
    {115, N_("Mixture of Alkanes"), '2', "2-9", 0, 14, N_("Alkanes from methane to octane"), &Make<CProg_Oil>},
    {116, N_("Polythene Formation"), '3', "3-8", 0, 15, N_("Ethene molecules linking up"), &Make<CProg_Poly>},
    {117, N_("Noble Gas"), '2', "2-1", IDD_MOLECULE_COUNT, 17, N_("A gas of single atoms"), &Make<CProg_Monatomic>},
    {118, N_("Nitrogen"), '2', "2-2", IDD_MOLECULE_COUNT, 18, N_("A gas of diatomic molecules"), &Make<CProg_Nitrogen>},
    {119, N_("Carbon Dioxide"), '2', "2-3", IDD_MOLECULE_COUNT, 19, N_("Linear molecules of three atoms"), &Make<CProg_CO2>},
    {120, N_("Methane"), '2', "2-4", IDD_MOLECULE_COUNT, 20, N_("Molecules of carbon and hydrogen"), &Make<CProg_Methane>},
    {121, N_("Ammonia"), '2', "2-5", IDD_MOLECULE_COUNT, 21, N_("Molecules of nitrogen and hydrogen"), &Make<CProg_Ammonia>},
    {122, N_("Water Vapour"), '2', "2-6", IDD_MOLECULE_COUNT, 22, N_("Bent molecules of water"), &Make<CProg_Water>},
    {123, N_("Hydrogen Fluoride"), '2', "2-7", IDD_MOLECULE_COUNT, 23, N_("Polar diatomic molecules"), &Make<CProg_HF>},
    {125, N_("Hydrogen and Oxygen Reacting"), '3', "3-3", 0, 24, N_("Making water from its elements"), &Make<CProg_Hydrogen>},
    {124, N_("Polymerisation"), '3', "3-7", IDD_POLYMER, 25, N_("Monomers joining into chains"), &Make<CProg_Chain>},
    {128, N_("Electron Structure"), '5', "5-4", IDD_ATOM, 26, N_("Electron shells of the first twenty elements"), &Make<CProg_Atom>},
    {129, N_("Gases"), '1', "1-5", IDD_GASES, 27, N_("A gas in a flexible container under pressure"), &Make<CProg_Gases>},
    {130, N_("Nuclear Fission"), '5', "5-3", IDD_FISSION, 28, N_("A chain reaction of splitting nuclei"), &Make<CProg_Fission>},
};
// clang-format on

// The ids of kRows sorted by `key`, worked out once.
template <class Key>
std::vector<int> IdsBy(Key key) {
  // Pointers to the static rows are sorted instead of copies, since only the ids are wanted at the
  // end.
  std::vector<const CProgramRow*> rows;
  for (const CProgramRow& row : kRows) rows.push_back(&row);
  // stable_sort keeps rows with equal keys in kRows order, and ProgramsOrder depends on this. With
  // construction ranks, the placeholder's rank 0 puts id 100 first, and ranks 12 to 17 give 112,
  // 114, 115, 116, 113, 117, because Two Solids has rank 16.
  std::stable_sort(rows.begin(), rows.end(),
                   [&](const CProgramRow* a, const CProgramRow* b) { return key(*a) < key(*b); });
  std::vector<int> ids;
  for (const CProgramRow* row : rows) ids.push_back(row->id);
  return ids;
}

}  // namespace

// Every row in kRows sets make, so calling it here needs no null check. A row added without make
// would fail at this call.
std::unique_ptr<CProgram> CProgramRow::Create() const {
  std::unique_ptr<CProgram> program = make();
  // The identity is set before the program is returned, so a caller never sees a program without
  // its id and title.
  program->SetIdentity(id, title);
  return program;
}

// Table order is not id order: 109 and 110 come before 108, and the placeholder 100 is twelfth.
// Reordering kRows changes every traversal that the header ties to this order.
std::span<const CProgramRow> ProgramTable() {
  return kRows;
}

// Ids are distinct in kRows, so the first match is the only one. The scan is linear over the 29
// rows.
const CProgramRow* FindProgramRow(int id) {
  for (const CProgramRow& row : kRows) {
    if (row.id == id) return &row;
  }
  // Gaps in the numbering, such as 126 and 127, land here as well as ids outside the table.
  return nullptr;
}

std::span<const CProgramFamily> ProgramFamilies() {
  return kFamilies;
}

std::span<const int> ConstructionOrder() {
  // The vector is a function-local static, so it is built once on the first call with thread-safe
  // initialisation. It is never modified afterwards, so the returned span stays valid for the rest
  // of the run.
  static const std::vector<int> order = IdsBy([](const CProgramRow& r) { return r.construction; });
  return order;
}

std::span<const int> ProgramsOrder() {
  // Every row gets the key 0, so the stable sort moves nothing. The result is kRows' ids in table
  // order, starting 101, 102, 103.
  static const std::vector<int> order = IdsBy([](const CProgramRow&) { return 0; });
  return order;
}
