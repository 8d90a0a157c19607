// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "hosts/headless/headless_panels.h"

#include "base/catalogue.h"

void CHeadlessPanels::DefineBar(int bar, bool shown) {
  bars_[bar].shown = shown;
}

void CHeadlessPanels::DefineControl(int bar, int control, Kind kind, const std::string& text,
                                    bool enabled) {
  // Get creates the bar and control if absent. `shown` is translated once, here, so a later change
  // of language leaves it as it was.
  CControl& c = Get(bar, control);
  c.kind = kind;
  c.text = text;
  c.shown = Tr(text);
  c.enabled = enabled;
}

void CHeadlessPanels::DefineRadioGroup(int bar, const std::vector<int>& ids) {
  for (int id : ids) {
    CControl& c = Get(bar, id);
    c.kind = Kind::Radio;
    // Each member gets the whole list, itself included, replacing any group it had before.
    c.group = ids;
  }
}

void CHeadlessPanels::DefinePicture(int bar, int control, int width, int height, COLORREF fill) {
  CControl& c = Get(bar, control);
  c.kind = Kind::Picture;
  c.picture = std::make_unique<CBitmap>(width, height, fill);
  c.pictureDc = std::make_unique<CTextRecordingDC>(*c.picture);
}

// FindMutable never creates a control, so an undeclared id returns false without adding one. Kinds
// other than Radio and CheckBox change no state but still return true.
bool CHeadlessPanels::Click(int bar, int control) {
  CControl* c = FindMutable(bar, control);
  if (!c || !c->enabled || !IsBarShown(bar)) return false;
  if (c->kind == Kind::Radio) {
    for (int id : c->group) {
      // Get creates a group member that is missing, as an unchecked plain control.
      if (id != control) Get(bar, id).checked = false;
    }
    c->checked = true;
  } else if (c->kind == Kind::CheckBox) {
    c->checked = !c->checked;
  }
  return true;
}

bool CHeadlessPanels::HasControl(int bar, int control) const {
  return Find(bar, control) != nullptr;
}

std::vector<int> CHeadlessPanels::Controls(int bar) const {
  std::vector<int> ids;
  auto it = bars_.find(bar);
  if (it == bars_.end()) return ids;
  // Iterating the map yields ids in ascending order.
  for (const auto& entry : it->second.controls) ids.push_back(entry.first);
  return ids;
}

const CHeadlessPanels::CControl* CHeadlessPanels::Find(int bar, int control) const {
  auto b = bars_.find(bar);
  if (b == bars_.end()) return nullptr;
  auto c = b->second.controls.find(control);
  return c == b->second.controls.end() ? nullptr : &c->second;
}

CHeadlessPanels::CControl* CHeadlessPanels::FindMutable(int bar, int control) {
  // Safe to cast away const here because `bars_` belongs to this non-const object.
  return const_cast<CControl*>(Find(bar, control));
}

CHeadlessPanels::CControl& CHeadlessPanels::Get(int bar, int control) {
  // operator[] creates missing entries; a bar created this way starts hidden.
  return bars_[bar].controls[control];
}

std::vector<std::string> CHeadlessPanels::PictureTexts(int bar, int control) const {
  const CControl* c = Find(bar, control);
  if (!c || !c->pictureDc) return {};
  return c->pictureDc->Texts();
}

const CBitmap* CHeadlessPanels::PictureBitmap(int bar, int control) const {
  const CControl* c = Find(bar, control);
  return c ? c->picture.get() : nullptr;
}

void CHeadlessPanels::SetCheck(int bar, int control, bool checked) {
  // Like the other setters, this creates an undeclared control rather than ignoring it.
  Get(bar, control).checked = checked;
}

bool CHeadlessPanels::GetCheck(int bar, int control) const {
  const CControl* c = Find(bar, control);
  // An undeclared control reads as unchecked.
  return c && c->checked;
}

void CHeadlessPanels::Enable(int bar, int control, bool enabled) {
  Get(bar, control).enabled = enabled;
}

bool CHeadlessPanels::IsEnabled(int bar, int control) const {
  const CControl* c = Find(bar, control);
  // An undeclared control reads as disabled, although one created by a setter starts enabled.
  return c && c->enabled;
}

void CHeadlessPanels::SetText(int bar, int control, const std::string& text) {
  CControl& c = Get(bar, control);
  c.text = text;
  // Program-set text is shown verbatim, with no translation.
  c.shown = text;
}

std::string CHeadlessPanels::GetText(int bar, int control) const {
  const CControl* c = Find(bar, control);
  return c ? c->text : std::string();
}

std::string CHeadlessPanels::ShownText(int bar, int control) const {
  const CControl* c = Find(bar, control);
  return c ? c->shown : std::string();
}

CDC* CHeadlessPanels::BeginPicture(int bar, int control) {
  CControl* c = FindMutable(bar, control);
  // Null for an undeclared control and for any control without a picture.
  return c ? c->pictureDc.get() : nullptr;
}

void CHeadlessPanels::EndPicture(int bar, int control) {
  // Undeclared controls are ignored rather than created.
  if (CControl* c = FindMutable(bar, control)) ++c->paints;
}

void CHeadlessPanels::ShowBar(int bar, bool shown) {
  // Showing or hiding an undeclared bar creates it with no controls.
  bars_[bar].shown = shown;
}

bool CHeadlessPanels::IsBarShown(int bar) const {
  auto it = bars_.find(bar);
  return it != bars_.end() && it->second.shown;
}
