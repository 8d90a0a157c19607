// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "base/json_writer.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// A comma goes between siblings only, never straight after an opening bracket, and empty
// containers stay empty. The integer key 1013 is written as a quoted string.
TEST(JsonWriter, NestsWithCommasInTheRightPlaces) {
  CJsonWriter j;
  j.BeginObject();
  j.Key("a").Int(1);
  j.Key(1013).BeginObject().Key("x").Bool(true).Key("y").Null().EndObject();
  j.Key("list").BeginArray().Int(-2).BeginArray().EndArray().String("s").EndArray();
  j.Key("empty").BeginObject().EndObject();
  j.EndObject();
  EXPECT_EQ(j.Str(), R"({"a":1,"1013":{"x":true,"y":null},"list":[-2,[],"s"],"empty":{}})");
}

TEST(JsonWriter, DoublesRoundTripAndNonFiniteBecomeNull) {
  CJsonWriter j;
  j.BeginArray();
  j.Double(0.1).Double(-2.5e-05).Double(1.0 / 3.0);
  j.Double(std::numeric_limits<double>::quiet_NaN());
  j.Double(std::numeric_limits<double>::infinity());
  j.EndArray();
  EXPECT_EQ(j.Str(), "[0.10000000000000001,-2.5000000000000001e-05,0.33333333333333331,null,null]");
  EXPECT_EQ(std::stod("0.33333333333333331"), 1.0 / 3.0);
}

}  // namespace
