// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Marks a text the page shows for the message catalogue (tools/update_pot.sh extracts it).
export const N_ = (text) => text;
