// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Text as a JSON string, for every writer of JSON (the command line's, the browser page's).
#pragma once

#include <string>
#include <string_view>

// `text` in double quotes, with quotes, backslashes and control characters escaped. UTF-8
// passes through; a byte that starts no well-formed sequence is taken as Latin-1, as the text
// engine takes it.
std::string JsonQuoted(std::string_view text);
