// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/chooser_codes.h"
#include "app/kinebox_doc.h"
#include "app/program_table.h"
#include "app/resource_tables.h"

namespace {

TEST(ProgramTable, RowsAgreeWithTheirProgramsAndPanels) {
  std::set<int> ids;
  for (const CProgramRow& row : ProgramTable()) {
    SCOPED_TRACE(row.id);
    EXPECT_TRUE(ids.insert(row.id).second) << "duplicate row";
    const auto program = row.create();
    EXPECT_EQ(program->GetId(), row.id);
    EXPECT_EQ(program->GetTitle(), row.title);
    const DialogTemplate* panel = PanelForProgram(row.id);
    EXPECT_EQ(row.panel, panel ? panel->id : 0);
    // Every program but the placeholder is reachable from the chooser.
    EXPECT_EQ(ChooserCodeFor(row.id) != nullptr, row.id != 100);
  }
  EXPECT_TRUE(ids.count(100)) << "the placeholder program must exist";
}

TEST(ProgramTable, BothOrdersHoldEveryProgramIdOnce) {
  std::vector<int> ids;
  for (int id = 100; id <= 130; ++id) {
    if (id != 126 && id != 127) ids.push_back(id);
  }
  for (std::span<const int> order : {ConstructionOrder(), ProgramsOrder()}) {
    std::vector<int> sorted(order.begin(), order.end());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, ids);
  }
  for (const CProgramRow& row : ProgramTable()) {
    EXPECT_NE(std::find(ConstructionOrder().begin(), ConstructionOrder().end(), row.id),
              ConstructionOrder().end());
  }
}

TEST(ProgramTable, DocumentHoldsEveryRowInProgramsOrder) {
  CKineboxDoc doc(CDocServices{});
  std::vector<int> expected;
  for (int id : ProgramsOrder()) {
    if (FindProgramRow(id)) expected.push_back(id);
  }
  std::vector<int> actual;
  for (const CProgram* p : doc.programs) actual.push_back(p->GetId());
  EXPECT_EQ(actual, expected);
  EXPECT_EQ(doc.current, nullptr);
  EXPECT_TRUE(doc.history.empty());
}

TEST(ChooserCodes, AreDistinctThreeCharacterCodesOfDistinctPrograms) {
  std::set<std::string> codes;
  std::set<int> programs;
  for (const CChooserCode& c : ChooserCodes()) {
    EXPECT_EQ(std::string(c.code).size(), 3u);
    EXPECT_TRUE(codes.insert(c.code).second) << c.code;
    EXPECT_TRUE(programs.insert(c.programId).second) << c.programId;
  }
  EXPECT_EQ(codes.size(), 28u);
  EXPECT_EQ(ChooserCodeFor(100), nullptr);
  EXPECT_STREQ(ChooserCodeFor(104), "3-1");
}

}  // namespace
