// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The thermometer bar's picture: a 64 x 520 glass tube on black with a red bulb at the bottom,
// tick marks every 40 rows from row 40 to row 440 and the word "temperature" beside its top.
// The column (x = 29..34) is red from the bulb up to row 41 and light grey, with a darker
// left edge, from row 40 up to the tube's closed top; the view greys more of it for lower
// temperatures.
#pragma once

#include <string>

#include "gfx/gdi.h"

inline constexpr int kThermometerWidth = 64;
inline constexpr int kThermometerHeight = 520;
inline constexpr int kThermometerColumnX = 29;
inline constexpr int kThermometerColumnWidth = 6;
inline constexpr int kThermometerScaleTop = 40;  // the row of temperature 120
inline constexpr int kThermometerScaleRows = 400;

// The picture at `scale` device pixels to each of its pixels (kThermometerWidth x
// kThermometerHeight scaled), drawn once for each scale and language, on first use. The word
// (UTF-8; the current language's "temperature" unless given) is lettered down the column in a
// form its script reads: one character under the other for scripts that read so (Latin
// letters, Chinese characters); written along the column and turned a quarter, to read from
// the top down, for right-to-left scripts whose letters join.
const CBitmap& ThermometerPicture(double scale = 1.0);
const CBitmap& ThermometerPicture(double scale, const std::string& word);

// Whether `word` is lettered turned rather than stacked, by the scripts of its characters.
bool ThermometerWordTurned(const std::string& word);
// Draws the picture on `dc` (kThermometerWidth x kThermometerHeight), its lettering in the
// current language.
void PaintThermometer(CDC& dc);
