// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The programs the document holds: one row each. This table and its source are the only
// place in the application that names a simulation class. To add a simulation, include its
// header in program_table.cpp and add its row there; the two orders below already hold
// every id.
#pragma once

#include <memory>
#include <span>

#include "framework/program.h"

// The placeholder program, current until a simulation is chosen.
inline constexpr int kPlaceholderId = 100;

struct CProgramRow {
  int id = 0;
  const char* title = "";
  int panel = 0;  // the dialog template of its control panel, 0 for none
  std::unique_ptr<CProgram> (*create)() = nullptr;
};

// Every row, in no particular order.
std::span<const CProgramRow> ProgramTable();
// The row of a program id, or null if the program does not exist (yet).
const CProgramRow* FindProgramRow(int id);

// The order in which the document constructs its programs (and destroys them, backwards).
std::span<const int> ConstructionOrder();
// The order of the document's `programs` array: resets, image rebuilds and selection by id
// visit the programs in this order.
std::span<const int> ProgramsOrder();
