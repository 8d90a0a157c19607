// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// What the command-line driver reports for bad arguments, unknown ids and unreadable or
// unwritable files: one line on stderr and exit status 2.
#pragma once

#include <stdexcept>
#include <string>

class CCliError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Strict number parsing: the whole text must be the number and it must lie in [min, max].
// `what` names the value in the error message.
long long ParseInteger(const std::string& text, long long min, long long max,
                       const std::string& what);
double ParseReal(const std::string& text, const std::string& what);
// "X,Y" as two numbers.
void ParsePair(const std::string& text, double& x, double& y, const std::string& what);
void ParseIntPair(const std::string& text, long long min, long long max, int& x, int& y,
                  const std::string& what);
