// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "gfx/png.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

CBitmap Gradient(int w, int h) {
  CBitmap b(w, h);
  for (int y = 0; y < h; ++y) {
    // Channels are x * 7, y * 11 and (x ^ y) * 3; in the 37 x 23 picture the largest are 252, 242
    // and 189, so none leaves the range 0 to 255.
    for (int x = 0; x < w; ++x) b.Row(y)[x] = CBitmap::ToPixel(RGB(x * 7, y * 11, (x ^ y) * 3));
  }
  return b;
}

TEST(Png, WriteThenReadGivesTheSamePixels) {
  const CBitmap picture = Gradient(37, 23);
  const std::string path = testing::TempDir() + "/molarium-png-roundtrip.png";
  std::string error;
  // The error text is filled on failure, so streaming it explains a failed assertion.
  ASSERT_TRUE(WritePng(picture, path, &error)) << error;
  CBitmap back;
  ASSERT_TRUE(ReadPng(path, &back, &error)) << error;
  ASSERT_EQ(back.Width(), 37);
  ASSERT_EQ(back.Height(), 23);
  for (int y = 0; y < 23; ++y) {
    // Raw stored words are compared, so alpha and all three channels must survive the file.
    for (int x = 0; x < 37; ++x) ASSERT_EQ(back.Row(y)[x], picture.Row(y)[x]) << x << "," << y;
  }
  std::remove(path.c_str());
}

TEST(Png, AlphaIsKeptWhenAsked) {
  CBitmap b(2, 1);
  b.Row(0)[0] = 0x00123456;  // fully transparent
  b.Row(0)[1] = 0x80FF0000;
  CBitmap back;
  std::string error;
  // Passing true keeps alpha in the encoding; the default drops it, and every decoded pixel then
  // has alpha 0xFF.
  ASSERT_TRUE(DecodePng(EncodePng(b, true), &back, &error)) << error;
  // Only the alpha byte is checked for the transparent pixel.
  EXPECT_EQ(back.Row(0)[0] >> 24, 0u);
  EXPECT_EQ(back.Row(0)[1], 0x80FF0000u);
  // Without alpha the picture is opaque whatever the top byte held.
  ASSERT_TRUE(DecodePng(EncodePng(b), &back, &error)) << error;
  EXPECT_EQ(back.Row(0)[0], 0xFF123456u);
}

TEST(Png, FailuresAreReportedNotFatal) {
  std::string error;
  // Failures return false and, when an error string is given, describe the problem, here naming
  // the path; the string may also be left out.
  EXPECT_FALSE(WritePng(Gradient(4, 4), "/nonexistent-dir/x/y.png", &error));
  EXPECT_NE(error.find("/nonexistent-dir/x/y.png"), std::string::npos);
  error.clear();
  EXPECT_FALSE(WritePng(CBitmap(), testing::TempDir() + "/empty.png", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(EncodePng(CBitmap()).empty());
  EXPECT_FALSE(WritePng(Gradient(4, 4), "/nonexistent-dir/y.png"));  // no error text wanted

  CBitmap b = Gradient(3, 3);
  error.clear();
  // A failed read leaves the target bitmap empty rather than holding its earlier pixels.
  EXPECT_FALSE(ReadPng("/nonexistent-dir/y.png", &b, &error));
  EXPECT_TRUE(b.Empty());
  EXPECT_FALSE(error.empty());
  // Starts like a PNG signature but ends after seven bytes.
  std::vector<unsigned char> garbage = {0x89, 'P', 'N', 'G', 1, 2, 3};
  error.clear();
  EXPECT_FALSE(DecodePng(garbage, &b, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(DecodePng({}, &b, &error));
  // A valid file cut short.
  std::vector<unsigned char> png = EncodePng(Gradient(20, 20));
  // Half of a valid encoding fails to decode and also leaves the target empty.
  png.resize(png.size() / 2);
  EXPECT_FALSE(DecodePng(png, &b, &error));
  EXPECT_TRUE(b.Empty());
}

}  // namespace
