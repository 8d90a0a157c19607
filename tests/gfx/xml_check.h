// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// A small strict XML reader for checking recorded SVG documents: it accepts only well-formed
// input (one root, matched tags, quoted and unique attributes, known entities, valid UTF-8)
// and gives back the element tree with entities decoded.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

struct CXmlNode {
  std::string name;
  std::map<std::string, std::string> attributes;
  std::vector<std::unique_ptr<CXmlNode>> children;
  std::string text;  // character data directly inside this element

  // Depth-first, document order.
  void Collect(const std::string& elementName, std::vector<const CXmlNode*>* out) const;
  std::vector<const CXmlNode*> All(const std::string& elementName) const {
    std::vector<const CXmlNode*> out;
    Collect(elementName, &out);
    return out;
  }
  const std::string& Attr(const std::string& key) const;
};

// The root element, or null with `error` set.
std::unique_ptr<CXmlNode> ParseXml(const std::string& text, std::string* error);
