// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// PNG files and in-memory PNG data for bitmaps: pictures written by the command-line driver,
// the raster form of a copied scene, and the images inside a recorded SVG.
#pragma once

#include <string>
#include <vector>

#include "gfx/gdi.h"

// Encodes an opaque RGB PNG; with `alpha`, the top byte of each pixel is written as its
// opacity (RGBA). Empty on failure (an empty bitmap has no PNG form).
std::vector<unsigned char> EncodePng(const CBitmap& bitmap, bool alpha = false);

// Writes `bitmap` to `path`. On failure returns false and, if `error` is given, says why.
bool WritePng(const CBitmap& bitmap, const std::string& path, std::string* error = nullptr);

// Reads a PNG of any kind into `bitmap` as 0xAARRGGBB pixels (opaque ones keep 0xFF). On
// failure returns false, leaves `bitmap` empty and, if `error` is given, says why.
bool DecodePng(const std::vector<unsigned char>& data, CBitmap* bitmap,
               std::string* error = nullptr);
bool ReadPng(const std::string& path, CBitmap* bitmap, std::string* error = nullptr);
