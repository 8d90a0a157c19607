// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The driver's commands. Each takes the arguments after its name and writes its output
// to `out`; bad arguments, unknown ids and file problems throw CCliError.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// One line per program in the document's order: id, tab, title, tab, chooser code or "-".
void RunList(const std::vector<std::string>& args, std::ostream& out);
// Selects a program, applies the options, runs the ticks and writes the last scene as PNG or
// SVG (by the file's extension).
void RunRender(const std::vector<std::string>& args, std::ostream& out);
// The same options without --out: prints the snapshot after the ticks.
void RunState(const std::vector<std::string>& args, std::ostream& out);
// The same options with --every K: runs the ticks and prints the current program's counts as
// CSV, a row every K ticks from the start.
void RunSeries(const std::vector<std::string>& args, std::ostream& out);
// Runs a script from a file, or from standard input for "-" or no file.
void RunScript(const std::vector<std::string>& args, std::istream& in, std::ostream& out);

// The usage text.
// Takes --lang CODE and --lang-file FILE.mo out of `args`, choosing the run's language, and
// returns the rest. An unknown language is an error that names the shipped ones.
std::vector<std::string> TakeLanguage(const std::vector<std::string>& args);

const char* Usage();
