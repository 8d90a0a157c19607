// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The registry of programs: one entry per program, and the only place that gives a program
// its id and title and names its class. Everything that lists, orders, builds or finds
// programs reads it: the document, the control panels, the chooser, the command line's `list`
// (and, through `list --json`, the generator of the chooser page), soak, sweep and the
// benchmarks. A new simulation is one more entry in program_table.cpp.
#pragma once

#include <memory>
#include <span>

#include "framework/program.h"

// The placeholder program, current until a simulation is chosen.
inline constexpr int kPlaceholderId = 100;

// A group of simulations on the chooser page; the first character of its members' codes.
struct CProgramFamily {
  char digit = 0;
  const char* title = "";
};

struct CProgramRow {
  int id = 0;
  const char* title = "";
  // The chooser family's digit and the link code (three characters, the family's digit
  // first) that start the program; 0 and null for the placeholder, which has neither.
  char family = 0;
  const char* code = nullptr;
  int panel = 0;          // the dialog template of its control panel, 0 for none
  int construction = 0;   // the document builds programs by this rank, and destroys them back
  const char* note = "";  // one line for the teacher on the chooser page
  std::unique_ptr<CProgram> (*make)() = nullptr;  // the bare program: use Create

  // A new program of this entry, bearing its id and title.
  std::unique_ptr<CProgram> Create() const;
};

// Every row, in the order of the document's `programs` array: resets, image rebuilds,
// selection by id and every list of programs visit them in this order.
std::span<const CProgramRow> ProgramTable();
// The row of a program id, or null if there is no such program.
const CProgramRow* FindProgramRow(int id);
// The chooser's families, in the order of the chooser page.
std::span<const CProgramFamily> ProgramFamilies();

// The ids by construction rank: the order in which the document constructs its programs.
std::span<const int> ConstructionOrder();
// The ids in the table's order.
std::span<const int> ProgramsOrder();
