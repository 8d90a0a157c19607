// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/chooser_codes.h"
#include "app/kinebox_doc.h"
#include "app/program_table.h"
#include "app/resource_tables.h"
#include "framework/command_ids.h"

namespace {

// Faults of the registry that would reach the class: a link that opens the wrong
// simulation, a program the document builds twice or never, a panel that does not exist.
TEST(ProgramTable, EntriesAreDistinctAndAgreeWithTheirProgramsAndPanels) {
  std::set<int> ids, ranks;
  std::set<std::string> titles, codes;
  std::set<char> families;
  for (const CProgramFamily& f : ProgramFamilies()) families.insert(f.digit);
  for (const CProgramRow& row : ProgramTable()) {
    SCOPED_TRACE(row.id);
    EXPECT_TRUE(ids.insert(row.id).second) << "two entries with one id";
    EXPECT_TRUE(titles.insert(row.title).second) << "two entries with one title";
    EXPECT_TRUE(ranks.insert(row.construction).second) << "two entries with one rank";
    const auto program = row.Create();
    EXPECT_EQ(program->GetId(), row.id);
    EXPECT_EQ(program->GetTitle(), row.title);
    if (row.panel) {
      const DialogTemplate* panel = FindBar(row.panel);
      ASSERT_NE(panel, nullptr) << "no panel " << row.panel;
      EXPECT_EQ(panel->dock, DockSide::Right);
      EXPECT_EQ(PanelForProgram(row.id), panel);
    }
    // Every program but the placeholder is reachable from the chooser, under a code of its
    // family.
    if (row.id == kPlaceholderId) {
      EXPECT_EQ(row.code, nullptr);
      continue;
    }
    ASSERT_NE(row.code, nullptr);
    EXPECT_TRUE(codes.insert(row.code).second) << "two entries with code " << row.code;
    EXPECT_EQ(std::string(row.code).size(), 3u) << row.code;
    EXPECT_EQ(row.code[0], row.family) << row.code;
    EXPECT_TRUE(families.count(row.family)) << "no family " << row.family;
    EXPECT_STRNE(row.note, "");
  }
  EXPECT_TRUE(ids.count(kPlaceholderId)) << "the placeholder program must exist";
  // Ranks 0..n-1, so that the construction order holds every program once.
  EXPECT_EQ(*ranks.begin(), 0);
  EXPECT_EQ(*ranks.rbegin(), static_cast<int>(ranks.size()) - 1);
}

TEST(ProgramTable, DocumentBuildsAndHoldsEveryEntry) {
  const std::vector<int> construction(ConstructionOrder().begin(), ConstructionOrder().end());
  // The placeholder comes first, and Two Solids after Polythene: constructors draw random
  // numbers, so this order is part of every run.
  ASSERT_FALSE(construction.empty());
  EXPECT_EQ(construction.front(), kPlaceholderId);
  EXPECT_LT(std::find(construction.begin(), construction.end(), 116),
            std::find(construction.begin(), construction.end(), 113));

  // Each program bears the id and title of its entry: the caption, the chooser's answer and
  // the command line's `state` all go by them.
  CKineboxDoc doc(CDocServices{});
  std::vector<std::pair<int, std::string>> expected;
  std::vector<int> expectedIds;
  for (const CProgramRow& row : ProgramTable()) {
    expected.emplace_back(row.id, row.title);
    expectedIds.push_back(row.id);
  }
  std::vector<std::pair<int, std::string>> actual;
  for (const CProgram* p : doc.programs) actual.emplace_back(p->GetId(), p->GetTitle());
  EXPECT_EQ(actual, expected);
  const CProgram* placeholder = doc.FindProgram(kPlaceholderId);
  ASSERT_NE(placeholder, nullptr);
  EXPECT_EQ(placeholder->GetTitle(), "About");
  EXPECT_EQ(std::vector<int>(ProgramsOrder().begin(), ProgramsOrder().end()), expectedIds);
  EXPECT_EQ(doc.current, nullptr);
  EXPECT_TRUE(doc.history.empty());
}

TEST(ProgramTable, EachPanelKnowsTheProgramsThatShowIt) {
  EXPECT_EQ(ProgramsWithPanel(IDD_MOLECULE_COUNT),
            (std::vector<int>{117, 118, 119, 120, 121, 122, 123}));
  EXPECT_EQ(ProgramsWithPanel(IDD_STATES), std::vector<int>{101});
  EXPECT_TRUE(ProgramsWithPanel(IDD_THERMOMETER).empty());
  EXPECT_EQ(PanelForProgram(112), nullptr);  // Brownian Motion has no panel
}

TEST(ChooserCodes, FollowTheRegistryInCodeOrder) {
  std::vector<std::string> codes;
  for (const CChooserCode& c : ChooserCodes()) {
    codes.push_back(c.code);
    EXPECT_STREQ(ChooserCodeFor(c.programId), c.code);
  }
  EXPECT_EQ(codes.size(), ProgramTable().size() - 1);
  EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
  EXPECT_EQ(ChooserCodeFor(kPlaceholderId), nullptr);
  EXPECT_STREQ(ChooserCodeFor(104), "3-1");
}

}  // namespace
