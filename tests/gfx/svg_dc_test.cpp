// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "gfx/svg_dc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvas_art.h"
#include "gfx/png.h"
#include "gfx/raster_dc.h"
#include "gfx/text.h"
#include "xml_check.h"

namespace {

// Finishes the recording and parses it; the non-fatal check only logs the parser's error, so
// callers must still test the result for null before using it.
std::unique_ptr<CXmlNode> Parse(CSvgDC& dc) {
  std::string error;
  auto root = ParseXml(dc.Finish(), &error);
  EXPECT_NE(root, nullptr) << error;
  return root;
}

// The elements drawn, in order, leaving out the <defs> that only hold things to refer to.
std::vector<const CXmlNode*> Drawn(const CXmlNode& root) {
  // Looks only at the root's direct children.
  std::vector<const CXmlNode*> out;
  for (const auto& child : root.children) {
    if (child->name != "defs") out.push_back(child.get());
  }
  return out;
}

// Decodes base64 by shifting 6 bits per character into value and emitting a byte whenever 8 or
// more are held. The first character outside the alphabet, such as '=' padding, ends decoding, and
// leftover bits are dropped. For "QQ==" the two Qs give 12 bits and one byte, 65. Only the low
// bits of value are read, so unsigned wraparound of value does not change the output.
std::vector<unsigned char> FromBase64(const std::string& s) {
  std::vector<unsigned char> out;
  unsigned value = 0;
  int bits = 0;
  for (char c : s) {
    int d;
    if (c >= 'A' && c <= 'Z')
      d = c - 'A';
    else if (c >= 'a' && c <= 'z')
      d = c - 'a' + 26;
    else if (c >= '0' && c <= '9')
      d = c - '0' + 52;
    else if (c == '+')
      d = 62;
    else if (c == '/')
      d = 63;
    else
      break;
    value = (value << 6) | static_cast<unsigned>(d);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<unsigned char>((value >> bits) & 0xFF));
    }
  }
  return out;
}

// Expects the href to be a base64 PNG data URI and decodes it into a bitmap; a wrong prefix or a
// bad PNG is reported as a test failure, but the bitmap is returned anyway.
CBitmap ImageOf(const CXmlNode& image) {
  const std::string& href = image.Attr("xlink:href");
  const std::string prefix = "data:image/png;base64,";
  EXPECT_EQ(href.compare(0, prefix.size(), prefix), 0);
  CBitmap b;
  std::string error;
  EXPECT_TRUE(DecodePng(FromBase64(href.substr(prefix.size())), &b, &error)) << error;
  return b;
}

// The single constructor argument sets both width and height. An empty recording must still carry
// the SVG and xlink namespaces, which the image references in later tests rely on.
TEST(CSvgDC, AnEmptyRecordingIsAValidDocumentOfTheSize) {
  CSvgDC dc(640);
  EXPECT_EQ(dc.Width(), 640);
  EXPECT_EQ(dc.Height(), 640);
  auto root = Parse(dc);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name, "svg");
  EXPECT_EQ(root->Attr("xmlns"), "http://www.w3.org/2000/svg");
  EXPECT_EQ(root->Attr("xmlns:xlink"), "http://www.w3.org/1999/xlink");
  EXPECT_EQ(root->Attr("width"), "640");
  EXPECT_EQ(root->Attr("height"), "640");
  EXPECT_EQ(root->Attr("viewBox"), "0 0 640 640");
  EXPECT_TRUE(Drawn(*root).empty());
}

TEST(CSvgDC, RectanglesPixelsAndEllipses) {
  CSvgDC dc(100);
  const CPen pen(PS_SOLID, 1, 0x0000FF);
  const CBrush brush(0x00FF00);
  dc.FillSolidRect(0, 0, 100, 100, 0x000000);
  dc.FillSolidRect(-10, 90, 30, 50, 0x123456);  // clipped to the picture
  dc.FillSolidRect(200, 0, 5, 5, 0x123456);     // wholly outside: nothing
  dc.SetPixelV(3, 4, 0xABCDEF);
  dc.SelectObject(&pen);
  dc.SelectObject(&brush);
  dc.Ellipse(10, 20, 30, 60);
  dc.SelectObject(CPen::Null());
  dc.Ellipse(40, 40, 50, 50);
  dc.SelectObject(&pen);
  dc.SelectObject(CBrush::Null());
  dc.Ellipse(0, 0, 2, 9);  // too thin for a curve: its box
  const CPen wide(PS_SOLID, 3, 0xFFFFFF);
  dc.SelectObject(&wide);
  dc.Ellipse(60, 60, 80, 70);
  // The background colour follows the last FillSolidRect.
  EXPECT_EQ(dc.GetBkColor(), 0x123456u);

  auto root = Parse(dc);
  ASSERT_NE(root, nullptr);
  const auto drawn = Drawn(*root);
  // Seven elements: the two visible fills, the pixel and the four Ellipse calls; the fill at x =
  // 200 emits nothing.
  ASSERT_EQ(drawn.size(), 7u);
  auto expectRect = [](const CXmlNode* n, const char* x, const char* y, const char* w,
                       const char* h, const char* fill) {
    EXPECT_EQ(n->name, "rect");
    EXPECT_EQ(n->Attr("x"), x);
    EXPECT_EQ(n->Attr("y"), y);
    EXPECT_EQ(n->Attr("width"), w);
    EXPECT_EQ(n->Attr("height"), h);
    EXPECT_EQ(n->Attr("fill"), fill);
  };
  expectRect(drawn[0], "0", "0", "100", "100", "#000000");
  // The fill spanning x -10..20 and y 90..140 is cut to the 100-pixel picture, leaving 20 by 10 at
  // (0, 90). Colours print with their bytes reversed, 0x123456 becoming #563412, because a
  // COLORREF keeps red in its low byte.
  expectRect(drawn[1], "0", "90", "20", "10", "#563412");
  // A pixel becomes a 1x1 rectangle.
  expectRect(drawn[2], "3", "4", "1", "1", "#efcdab");
  // The thin pen runs along the inside of the box.
  EXPECT_EQ(drawn[3]->name, "ellipse");
  // The box 10..30 by 20..60 is centred at (20, 40); a 1-pixel stroke centred half a pixel inside
  // it gives radii of 10 - 0.5 and 20 - 0.5.
  EXPECT_EQ(drawn[3]->Attr("cx"), "20");
  EXPECT_EQ(drawn[3]->Attr("cy"), "40");
  EXPECT_EQ(drawn[3]->Attr("rx"), "9.5");
  EXPECT_EQ(drawn[3]->Attr("ry"), "19.5");
  EXPECT_EQ(drawn[3]->Attr("fill"), "#00ff00");
  EXPECT_EQ(drawn[3]->Attr("stroke"), "#ff0000");
  EXPECT_EQ(drawn[3]->Attr("stroke-width"), "1");
  // No pen: the fill reaches the box.
  EXPECT_EQ(drawn[4]->Attr("rx"), "5");
  EXPECT_EQ(drawn[4]->Attr("stroke"), "");
  // The 2-pixel-wide box becomes a rectangle in the pen's colour, even though the brush is null.
  expectRect(drawn[5], "0", "0", "2", "9", "#ff0000");
  // A 3-pixel pen is centred on the box's edge pixels.
  EXPECT_EQ(drawn[6]->Attr("rx"), "9.5");
  EXPECT_EQ(drawn[6]->Attr("ry"), "4.5");
  EXPECT_EQ(drawn[6]->Attr("fill"), "none");
  EXPECT_EQ(drawn[6]->Attr("stroke-width"), "3");
}

TEST(CSvgDC, LinesStopBeforeTheirEndPoint) {
  CSvgDC dc(50);
  const CPen pen(PS_SOLID, 0, 0xFFFFFF);
  dc.SelectObject(&pen);
  dc.MoveTo(12, 16);
  dc.LineTo(16, 16);
  dc.LineTo(16, 12);
  dc.LineTo(16, 12);  // nothing to draw
  const CPen wide(PS_SOLID, 4, 0x0000FF);
  dc.SelectObject(&wide);
  dc.LineTo(30, 40);
  auto root = Parse(dc);
  ASSERT_NE(root, nullptr);
  const auto lines = root->All("line");
  // The repeated LineTo to the same point emits no element, which leaves three lines.
  ASSERT_EQ(lines.size(), 3u);
  // Pixels 12..15 of row 16: from x = 12 to x = 16 along the row's middle, square ends.
  EXPECT_EQ(lines[0]->Attr("x1"), "12");
  EXPECT_EQ(lines[0]->Attr("y1"), "16.5");
  EXPECT_EQ(lines[0]->Attr("x2"), "16");
  EXPECT_EQ(lines[0]->Attr("y2"), "16.5");
  EXPECT_EQ(lines[0]->Attr("stroke-linecap"), "butt");
  // A width-0 pen is written as width 1.
  EXPECT_EQ(lines[0]->Attr("stroke-width"), "1");
  EXPECT_EQ(lines[0]->Attr("stroke"), "#ffffff");
  // Upwards: rows 16 down to 13 of column 16.
  EXPECT_EQ(lines[1]->Attr("x1"), "16.5");
  // The vertical line runs from row 16's bottom edge at 17 up to row 13's top edge at 13, so the
  // end pixel at row 12 is left out.
  EXPECT_EQ(lines[1]->Attr("y1"), "17");
  EXPECT_EQ(lines[1]->Attr("y2"), "13");
  EXPECT_EQ(lines[2]->Attr("stroke-width"), "4");
  EXPECT_EQ(lines[2]->Attr("stroke-linecap"), "round");
  // The 4-pixel pen has round caps and unshifted coordinates: it starts at the previous end point
  // (16, 12) and ends at (30, 40).
  EXPECT_EQ(lines[2]->Attr("x1"), "16");
  EXPECT_EQ(lines[2]->Attr("y2"), "40");
}

TEST(CSvgDC, TextIsEscapedWithItsFontAndOpaqueBackground) {
  CSvgDC dc(600);
  const CFont font(30, FW_BOLD, "Arial");
  // Skipped when no system font can be found.
  if (!CTextEngine::Global().Find(font)) GTEST_SKIP() << "no fonts on this machine";
  dc.SelectObject(&font);
  dc.SetTextColor(0xFFFFFF);
  dc.SetBkColor(0x0000FF);
  // Mixes markup characters, a UTF-8 é, a lone Latin-1 byte and a control character.
  const std::string text = "a<b & \"c\" 'd'> \xC3\xA9\xE9\x01";
  dc.TextOut(10, 20, text);
  dc.SetBkMode(TRANSPARENT);
  dc.TextOut(10, 60, "]]> </text>");
  auto root = Parse(dc);
  ASSERT_NE(root, nullptr);
  const auto drawn = Drawn(*root);
  ASSERT_EQ(drawn.size(), 3u);
  const SIZE extent = dc.GetTextExtent(text);
  EXPECT_EQ(drawn[0]->name, "rect");
  EXPECT_EQ(drawn[0]->Attr("x"), "10");
  // The opaque background is a rectangle at the text's top-left, as wide as the text's extent and
  // as high as the 30-pixel cell, in the background colour.
  EXPECT_EQ(drawn[0]->Attr("y"), "20");
  EXPECT_EQ(drawn[0]->Attr("width"), std::to_string(extent.cx));
  EXPECT_EQ(drawn[0]->Attr("height"), "30");
  EXPECT_EQ(drawn[0]->Attr("fill"), "#ff0000");
  const CXmlNode* t = drawn[1];
  EXPECT_EQ(t->name, "text");
  // Well-formed UTF-8 for both spellings of é; the control character is dropped.
  EXPECT_EQ(t->text, "a<b & \"c\" 'd'> \xC3\xA9\xC3\xA9");
  EXPECT_EQ(t->Attr("x"), "10");
  CTextEngine::Face* face = CTextEngine::Global().Find(font);
  // The text's y is the baseline, top plus ascent, while font-size is the face's em size rather
  // than the cell height.
  EXPECT_EQ(t->Attr("y"), std::to_string(20 + face->Ascent()));
  EXPECT_EQ(t->Attr("font-weight"), "bold");
  EXPECT_EQ(t->Attr("fill"), "#ffffff");
  EXPECT_EQ(t->Attr("font-family"), "Arial");
  EXPECT_DOUBLE_EQ(std::stod(t->Attr("font-size")), face->EmSize());
  EXPECT_EQ(drawn[2]->name, "text");  // transparent: no background
  // A CDATA terminator and a closing tag survive escaping as plain text.
  EXPECT_EQ(drawn[2]->text, "]]> </text>");
}

TEST(CSvgDC, DrawTextLinesAndClipping) {
  CSvgDC dc(420);
  const CFont font(30, FW_BOLD, "Arial");
  if (!CTextEngine::Global().Find(font)) GTEST_SKIP() << "no fonts on this machine";
  dc.SelectObject(&font);
  dc.SetBkMode(TRANSPARENT);
  dc.DrawText("GREEN MOLECULE\nproduct", RECT{0, 10, 420, 90}, DT_CENTER | DT_VCENTER);
  dc.DrawText("much too long for this", RECT{0, 0, 40, 20}, DT_LEFT);
  auto root = Parse(dc);
  ASSERT_NE(root, nullptr);
  const auto texts = root->All("text");
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0]->text, "GREEN MOLECULE");
  EXPECT_EQ(texts[1]->text, "product");
  // Each line is centred at (420 minus its width) / 2, and successive lines are one 30-pixel cell
  // apart.
  EXPECT_EQ(texts[0]->Attr("x"), std::to_string((420 - dc.GetTextExtent("GREEN MOLECULE").cx) / 2));
  EXPECT_EQ(std::stoi(texts[1]->Attr("y")) - std::stoi(texts[0]->Attr("y")), 30);
  // A line that fits gets no clip-path.
  EXPECT_EQ(texts[0]->Attr("clip-path"), "");
  // The line that does not fit is clipped to its rectangle.
  const std::string& clip = texts[2]->Attr("clip-path");
  ASSERT_EQ(clip.rfind("url(#", 0), 0u);
  // Strips the 5-character "url(#" and the closing parenthesis to get the clipPath id.
  const std::string id = clip.substr(5, clip.size() - 6);
  bool found = false;
  for (const CXmlNode* c : root->All("clipPath")) {
    if (c->Attr("id") != id) continue;
    found = true;
    const auto rects = c->All("rect");
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0]->Attr("width"), "40");
    EXPECT_EQ(rects[0]->Attr("height"), "20");
  }
  EXPECT_TRUE(found);
}

// A sphere: mask ANDed in, image ORed in at the same place - one transparent image.
TEST(CSvgDC, MaskAndImagePairBecomesOneTransparentImage) {
  // The mask is white except for black at (1, 1) and (1, 0); the image is black except at (1, 1).
  CRasterDC mask(3, 3, 0xFFFFFF);
  CRasterDC image(3, 3, 0x000000);
  mask.SetPixelV(1, 1, 0x000000);
  mask.SetPixelV(1, 0, 0x000000);
  image.SetPixelV(1, 1, 0x1515F6);
  image.SetPixelV(1, 0, 0x000000);  // black but inside the mask: opaque black

  CSvgDC dc(50);
  dc.FillSolidRect(0, 0, 50, 50, 0xFFFFFF);
  dc.BitBlt(9, 9, 3, 3, mask, 0, 0, SRCAND);
  dc.BitBlt(9, 9, 3, 3, image, 0, 0, SRCPAINT);
  dc.BitBlt(29, 19, 3, 3, mask, 0, 0, SRCAND);
  dc.BitBlt(29, 19, 3, 3, image, 0, 0, SRCPAINT);
  dc.BitBlt(48, 48, 3, 3, mask, 0, 0, SRCAND);  // clipped: 2 x 2 at the corner
  // The pairs at (9, 9) and (29, 19) are identical; the pair at (48, 48) in a 50-pixel picture
  // keeps only a 2x2 corner, so it differs.
  dc.BitBlt(48, 48, 3, 3, image, 0, 0, SRCPAINT);

  auto root = Parse(dc);
  ASSERT_NE(root, nullptr);
  const auto images = root->All("image");
  const auto uses = root->All("use");
  // The same sphere twice is one stored image placed twice; the clipped one is another.
  ASSERT_EQ(images.size(), 2u);
  ASSERT_EQ(uses.size(), 3u);
  EXPECT_EQ(uses[0]->Attr("xlink:href"), "#" + images[0]->Attr("id"));
  EXPECT_EQ(uses[1]->Attr("xlink:href"), "#" + images[0]->Attr("id"));
  EXPECT_EQ(uses[0]->Attr("x"), "9");
  EXPECT_EQ(uses[1]->Attr("x"), "29");
  EXPECT_EQ(uses[1]->Attr("y"), "19");
  EXPECT_EQ(images[0]->Attr("width"), "3");
  EXPECT_EQ(images[0]->Attr("height"), "3");
  const CBitmap sphere = ImageOf(*images[0]);
  ASSERT_EQ(sphere.Width(), 3);
  // The image's colour comes back with its bytes reordered into ARGB and an alpha of 0xFF:
  // 0x1515F6 reads back as 0xFFF61515.
  EXPECT_EQ(sphere.Row(1)[1], 0xFFF61515u);  // the image's colour, opaque
  EXPECT_EQ(sphere.Row(0)[1], 0xFF000000u);  // masked black stays black
  EXPECT_EQ(sphere.Row(0)[0] >> 24, 0u);     // a corner lets the background through
  EXPECT_EQ(sphere.Row(2)[2] >> 24, 0u);
  const CBitmap corner = ImageOf(*images[1]);
  EXPECT_EQ(corner.Width(), 2);
  EXPECT_EQ(corner.Height(), 2);
}

TEST(CSvgDC, LoneTransfersAndSourcesWithoutPixels) {
  CRasterDC src(2, 1, 0x0000FF);
  src.SetPixelV(1, 0, 0x000000);
  CSvgDC dc(10);
  dc.BitBlt(0, 0, 2, 1, src, 0, 0, SRCCOPY);
  dc.BitBlt(0, 2, 2, 1, src, 0, 0, SRCPAINT);
  dc.BitBlt(0, 4, 2, 1, src, 0, 0, SRCAND);
  dc.FillSolidRect(0, 0, 1, 1, 0);  // ends the AND's wait for an image
  dc.BitBlt(0, 6, 2, 1, src, 0, 0, SRCAND);
  dc.BitBlt(1, 6, 2, 1, src, 0, 0, SRCPAINT);  // not the same place: no pair
  CSvgDC other(10);
  dc.BitBlt(0, 0, 10, 10, other, 0, 0, SRCCOPY);  // a recording has no pixels
  // A raster op the recorder does not handle adds no element.
  dc.BitBlt(0, 0, 2, 1, src, 0, 0, static_cast<RasterOp>(0x00550009));
  // A recording has no pixels to read back.
  EXPECT_EQ(dc.GetPixel(0, 0), CLR_INVALID);
  EXPECT_EQ(dc.Pixels(), nullptr);

  auto root = Parse(dc);
  ASSERT_NE(root, nullptr);
  std::vector<std::string> kinds;
  for (const CXmlNode* n : Drawn(*root)) kinds.push_back(n->name);
  // In order: the copy, the paint, the lone AND (emitted once the fill ends its wait), the fill,
  // then the AND at (0, 6) and the OR at (1, 6) as separate placements. The recording-source copy
  // and the unknown op add nothing.
  EXPECT_EQ(kinds, (std::vector<std::string>{"use", "use", "use", "rect", "use", "use"}));
  // The second AND and OR are the same pictures as the first: stored once.
  const auto images = root->All("image");
  ASSERT_EQ(images.size(), 3u);
  const CBitmap copy = ImageOf(*images[0]);  // opaque copy
  // SRCCOPY keeps every source pixel opaque, black included.
  EXPECT_EQ(copy.Row(0)[0], 0xFFFF0000u);
  EXPECT_EQ(copy.Row(0)[1], 0xFF000000u);
  const CBitmap paint = ImageOf(*images[1]);  // OR: black adds nothing
  EXPECT_EQ(paint.Row(0)[0], 0xFFFF0000u);
  // Alone, SRCPAINT makes black transparent, since ORing black changes nothing.
  EXPECT_EQ(paint.Row(0)[1] >> 24, 0u);
  const CBitmap andMask = ImageOf(*images[2]);  // AND alone: black clears, white keeps
  EXPECT_EQ(andMask.Row(0)[0], 0xFFFF0000u);
  EXPECT_EQ(andMask.Row(0)[1], 0xFF000000u);
}

TEST(CSvgDC, FinishCanBeCalledAgainAndAfterMoreDrawing) {
  CSvgDC dc(20);
  dc.FillSolidRect(0, 0, 20, 20, 0);
  // Finish returns the same text twice, and drawing after it is kept, so the next Finish holds
  // both rectangles.
  const std::string first = dc.Finish();
  EXPECT_EQ(dc.Finish(), first);
  dc.SetPixelV(1, 1, 0xFFFFFF);
  std::string error;
  auto root = ParseXml(dc.Finish(), &error);
  ASSERT_NE(root, nullptr) << error;
  EXPECT_EQ(root->All("rect").size(), 2u);
  // A negative size becomes zero and still gives a document that parses.
  CSvgDC none(-5);
  EXPECT_EQ(none.Width(), 0);
  EXPECT_NE(ParseXml(none.Finish(), &error), nullptr) << error;
}

TEST(CSvgDC, HugeCoordinatesStayWellFormed) {
  CSvgDC dc(20);
  // Every call here gets coordinates at the int32 limits; only well-formedness of the output is
  // checked.
  dc.FillSolidRect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, 0);
  dc.Ellipse(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
  dc.MoveTo(INT32_MIN, INT32_MIN);
  dc.LineTo(INT32_MAX, INT32_MAX);
  dc.SetPixelV(INT32_MAX, 0, 0);
  std::string error;
  EXPECT_NE(ParseXml(dc.Finish(), &error), nullptr) << error;
}

TEST(CXmlCheck, RejectsWhatIsNotWellFormed) {
  std::string error;
  EXPECT_NE(ParseXml("<a x=\"1\"><b/>t&amp;</a>", &error), nullptr) << error;
  // ParseXml is the check every test above relies on. It must refuse an unclosed element, a
  // mismatched end tag, an unquoted or repeated attribute, an undefined entity, a bare '<' in text
  // or in an attribute value, two roots, and a byte that is not valid UTF-8.
  for (const char* bad : {"<a>", "<a></b>", "<a x=1/>", "<a x=\"1\" x=\"2\"/>", "<a>&nbsp;</a>",
                          "<a>x<y</a>", "<a/><b/>", "<a x=\"<\"/>", "<a>\xE9</a>"}) {
    EXPECT_EQ(ParseXml(bad, &error), nullptr) << bad;
  }
}

}  // namespace
