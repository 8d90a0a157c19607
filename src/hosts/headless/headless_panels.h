// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Dialog bars for tests and the command-line driver: every control remembers its check
// state, text and enabled state; picture controls are raster surfaces that also remember the
// texts painted onto them. Controls are declared up front (DefineControl, DefinePicture) by
// whoever knows the templates; a control that was never declared springs into being as a
// plain control the first time it is set.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/host.h"
#include "gfx/text_recording_dc.h"

class CHeadlessPanels : public IPanels {
 public:
  enum class Kind { Plain, Radio, CheckBox, PushButton, Picture };

  struct CControl {
    Kind kind = Kind::Plain;
    bool checked = false;
    bool enabled = true;
    std::string text;        // in English, as the template or the program gave it
    std::string shown;       // as a window would show it, in the current language
    std::vector<int> group;  // radio buttons: the ids of its group, itself included
    std::unique_ptr<CBitmap> picture;
    std::unique_ptr<CTextRecordingDC> pictureDc;
    int paints = 0;  // EndPicture calls
  };

  // --- Declaring the bars -------------------------------------------------------------------
  void DefineBar(int bar, bool shown = false);
  void DefineControl(int bar, int control, Kind kind, const std::string& text, bool enabled = true);
  // A radio group: clicking one of `ids` checks it and unchecks the others.
  void DefineRadioGroup(int bar, const std::vector<int>& ids);
  // A picture control of width x height pixels, filled with `fill` until painted on.
  void DefinePicture(int bar, int control, int width, int height, COLORREF fill = 0x000000);

  // --- What a user does ---------------------------------------------------------------------
  // A click on a control, with the automatic behaviour of its kind: a radio button becomes
  // checked and the others of its group unchecked, a check box toggles. Returns false, doing
  // nothing, for a control that is not declared, is disabled or sits on a hidden bar; the
  // caller then sends no command either.
  bool Click(int bar, int control);

  // --- Reading --------------------------------------------------------------------------------
  bool HasBar(int bar) const { return bars_.count(bar) != 0; }
  bool HasControl(int bar, int control) const;
  // Declared or created controls of a bar, ascending by id.
  std::vector<int> Controls(int bar) const;
  const CControl* Find(int bar, int control) const;
  // The texts showing on a picture control, left to right; empty for other controls.
  std::vector<std::string> PictureTexts(int bar, int control) const;
  const CBitmap* PictureBitmap(int bar, int control) const;

  // --- IPanels --------------------------------------------------------------------------------
  void SetCheck(int bar, int control, bool checked) override;
  bool GetCheck(int bar, int control) const override;
  void Enable(int bar, int control, bool enabled) override;
  bool IsEnabled(int bar, int control) const override;
  void SetText(int bar, int control, const std::string& text) override;
  std::string GetText(int bar, int control) const override;
  // The text as the control shows it: a template's caption in the language current when it
  // was declared, or what the program set.
  std::string ShownText(int bar, int control) const;
  CDC* BeginPicture(int bar, int control) override;
  void EndPicture(int bar, int control) override;
  void ShowBar(int bar, bool shown) override;
  bool IsBarShown(int bar) const override;

 private:
  struct CBar {
    bool shown = false;
    std::map<int, CControl> controls;
  };

  CControl& Get(int bar, int control);
  CControl* FindMutable(int bar, int control);

  std::map<int, CBar> bars_;
};
