// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The placeholder program that is current until a simulation is chosen: no particles, no
// drawing, no panel.
#pragma once

#include "framework/program.h"

class CProg_About : public CProgram {};
