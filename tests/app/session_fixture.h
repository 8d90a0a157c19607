// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// A headless session on a 1024 x 768 client area with a fixed seed, and shortcuts to the
// parts the tests look at.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/chooser_codes.h"
#include "cli/headless_session.h"
#include "framework/command_ids.h"

class SessionTest : public ::testing::Test {
 protected:
  // Two simulations with chooser codes, for the selection cases.
  static constexpr int kA = 101;  // Changes of State
  static constexpr int kB = 102;  // Diffusion

  CHeadlessSession s{1024, 768, 12345u};

  CKineboxDoc& Doc() { return s.App().Document(); }
  CKineboxView& View() { return s.App().View(); }
  CProgram& Current() { return *Doc().current; }
  CCommandState State(int id) { return s.App().QueryCommand(id); }

  static std::string Link(int programId) { return std::string("#") + ChooserCodeFor(programId); }

  // Starts with the start-up chooser answered by `programId` (0: cancelled).
  void StartOn(int programId) {
    s.dialogs.QueueChooser(programId ? std::vector<std::string>{Link(programId)}
                                     : std::vector<std::string>{});
    s.Start();
  }
  // Select New Simulation, answered with `programId` (0: cancelled).
  void Choose(int programId) {
    s.dialogs.QueueChooser(programId ? std::vector<std::string>{Link(programId)}
                                     : std::vector<std::string>{});
    s.Command(ID_SELECT_NEW);
  }
  std::vector<int> History() {
    std::vector<int> ids;
    for (const CProgram* p : Doc().history) ids.push_back(p->GetId());
    return ids;
  }
};
