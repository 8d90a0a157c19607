// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "base/json_writer.h"

#include <cmath>
#include <cstdio>

#include "base/json_text.h"

void CJsonWriter::Separate() {
  // A value just after Key takes no comma, since Key has already written the comma before the
  // name.
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  // At the top level the stack is empty and nothing is written; otherwise the first value marks
  // its container and each later one writes a comma first.
  if (!hasValue_.empty()) {
    if (hasValue_.back()) out_ += ',';
    hasValue_.back() = true;
  }
}

CJsonWriter& CJsonWriter::BeginObject() {
  Separate();
  out_ += '{';
  hasValue_.push_back(false);
  return *this;
}

CJsonWriter& CJsonWriter::EndObject() {
  out_ += '}';
  // Each End must match an open Begin, whose stack entry it drops.
  hasValue_.pop_back();
  return *this;
}

CJsonWriter& CJsonWriter::BeginArray() {
  Separate();
  out_ += '[';
  hasValue_.push_back(false);
  return *this;
}

CJsonWriter& CJsonWriter::EndArray() {
  out_ += ']';
  hasValue_.pop_back();
  return *this;
}

CJsonWriter& CJsonWriter::Key(std::string_view name) {
  Separate();
  out_ += JsonQuoted(name);
  out_ += ':';
  afterKey_ = true;
  return *this;
}

CJsonWriter& CJsonWriter::Key(int name) {
  return Key(std::to_string(name));
}

CJsonWriter& CJsonWriter::String(std::string_view value) {
  Separate();
  out_ += JsonQuoted(value);
  return *this;
}

CJsonWriter& CJsonWriter::Int(long long value) {
  Separate();
  out_ += std::to_string(value);
  return *this;
}

CJsonWriter& CJsonWriter::Double(double value) {
  Separate();
  // JSON has no form for not-a-number or the infinities, so they are written as null.
  if (!std::isfinite(value)) {
    out_ += "null";
    return *this;
  }
  char buffer[32];
  // Seventeen significant digits are enough for the double to read back unchanged.
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  out_ += buffer;
  return *this;
}

CJsonWriter& CJsonWriter::Bool(bool value) {
  Separate();
  out_ += value ? "true" : "false";
  return *this;
}

CJsonWriter& CJsonWriter::Null() {
  Separate();
  out_ += "null";
  return *this;
}
