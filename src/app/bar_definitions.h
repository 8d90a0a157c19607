// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Defines every dialog bar of the resource tables, with its controls, on a host's panels that
// remember them (the headless host and the browser's): the kinds they tell apart, pictures
// at their bitmap's size, and the radio groups. A template, so that the app needs no host.
#pragma once

#include "app/fixed_dialog_units.h"
#include "app/resource_tables.h"

template <class Panels>
typename Panels::Kind PanelKindOf(ControlKind kind) {
  using Kind = typename Panels::Kind;
  switch (kind) {
    case ControlKind::Radio:
    case ControlKind::PlainRadio:
      return Kind::Radio;
    case ControlKind::CheckBox:
      return Kind::CheckBox;
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
      return Kind::PushButton;
    case ControlKind::Picture:
    case ControlKind::BlackFrame:
      return Kind::Picture;
    default:
      return Kind::Plain;
  }
}

template <class Panels>
void DefineDialogBars(Panels& panels) {
  using Kind = typename Panels::Kind;
  for (const DialogTemplate& bar : DialogBars()) {
    panels.DefineBar(bar.barId);
    const CFixedDialogUnits units = CFixedDialogUnits::For(bar);
    for (const ControlTemplate& c : bar.controls) {
      if (c.id < 0) continue;
      const Kind kind = PanelKindOf<Panels>(c.kind);
      if (kind == Kind::Picture) {
        // A picture keeps its bitmap's size; a bare frame takes the template's.
        const PictureSize size = PictureSizeOf(c.bitmap);
        panels.DefinePicture(bar.barId, c.id, size.Empty() ? units.X(c.cx) : size.width,
                             size.Empty() ? units.Y(c.cy) : size.height);
      }
      panels.DefineControl(bar.barId, c.id, kind, c.caption, !c.disabled);
      if (kind == Kind::Radio) panels.DefineRadioGroup(bar.barId, bar.RadioGroupOf(c.id));
    }
  }
}
