// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The calls from the program into the page: each forwards to the page's script (web/molarium.js,
// the object `Module.host`). Pixels are passed as a pointer into the program's memory and read
// by the page before the call returns.
#pragma once

#include <cstdint>
#include <string>

namespace web_bridge {

// Puts width x height pixels (0xFFRRGGBB) on the canvas `target` ("view", "inset", "graph",
// or "picture:<bar>:<control>"); for the view, at (x, y) of its client area. The page is
// given them as R, G, B, A bytes.
void Show(const std::string& target, const std::uint32_t* pixels, int width, int height, int x,
          int y);
// Off: nothing is put on the page's canvases, so that a benchmark times Step and Draw alone.
void SetShowing(bool on);
void SetCaption(const std::string& caption);
void ShowToolBar(bool shown);
void ShowBar(int bar, bool shown);
void SetControl(int bar, int control, bool checked, bool enabled, const std::string& text);
void SetTimer(int id, int periodMs);
void KillTimer(int id);
void PlaySound(const std::string& name);
void SetClipboard(const std::string& svg, const std::uint32_t* pixels, int width, int height);
void WaitCursor(bool on);
void OpenUrl(const std::string& url);
void SetFullScreen(bool on);
void ShowGraph(bool shown);
void Close();

// Modal dialogs: each waits for the page (the program's stack is suspended meanwhile).
// The chooser: shows `url` (when not empty) and returns the next address the user follows,
// or "" when the dialog is closed without a choice.
std::string ChooserNavigate(const std::string& url);
void ChooserClose();
void About(const std::string& url);
// Returns -1 for Cancel, else the chosen size; `flags` bit 0: 3D spheres, bit 1: reverse.
int CopyDialog(int size, int flags, int* chosenFlags);
void Message(const std::string& text);

}  // namespace web_bridge
