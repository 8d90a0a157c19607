// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// A small writer of one-line JSON: objects, arrays, strings with escapes, integers, doubles
// with round-trip precision (not-a-number and infinities become null) and booleans.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class CJsonWriter {
 public:
  CJsonWriter& BeginObject();
  CJsonWriter& EndObject();
  CJsonWriter& BeginArray();
  CJsonWriter& EndArray();
  // The next member's name, inside an object.
  CJsonWriter& Key(std::string_view name);
  CJsonWriter& Key(int name);  // a numeric name, written as a string
  CJsonWriter& String(std::string_view value);
  CJsonWriter& Int(long long value);
  CJsonWriter& Double(double value);
  CJsonWriter& Bool(bool value);
  CJsonWriter& Null();

  const std::string& Str() const { return out_; }

 private:
  // Writes the comma before a value that is not the first of its container.
  void Separate();

  std::string out_;
  // One entry per open container: whether it has a value yet.
  std::vector<bool> hasValue_;
  bool afterKey_ = false;
};
