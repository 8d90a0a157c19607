// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The particle key's box in the inset bar, in the bar's pixels: a white box in a black edge,
// with the key's words drawn centred on it, a line each, from kKeyTextTop down.
#pragma once

constexpr int kKeyBoxX = 90;
constexpr int kKeyBoxWidth = 420;
constexpr int kKeyBoxHeight = 80;
constexpr int kKeyBoxEdge = 2;
constexpr int kKeyTextTop = 10;
