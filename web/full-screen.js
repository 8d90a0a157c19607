// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// View > Full Screen: the browser's full screen, however it is entered or left.
import { page } from "./state.js";
import { Module, call } from "./program.js";
import { resize } from "./layout.js";

const ID_VIEW_FULL_SCREEN = 32830;  // View > Full Screen

// The page hides its menu and tool bar only while the browser is really full screen (see
// followFullScreen): a browser that refuses, or has no full screen, keeps them.
export function setFullScreen(on) {
  if (on && !document.fullscreenElement) {
    const root = document.documentElement;
    const request = root.requestFullscreen ? root.requestFullscreen() : Promise.reject();
    request.catch(() => followFullScreen());
  } else if (!on && document.fullscreenElement) {
    document.exitFullscreen().catch(() => {});
  } else {
    followFullScreen();
  }
}

// The menu and tool bar go only while the browser is really full screen, however it gets
// there or leaves (its own button or gesture, Esc, F11 again); the program is told when the
// browser leaves by itself.
function followFullScreen() {
  if (page.ended) return;
  const on = !!document.fullscreenElement;
  document.body.classList.toggle("fullscreen", on);
  requestAnimationFrame(resize);
  if (page.resources && !!(Module._mol_query(ID_VIEW_FULL_SCREEN) & 4) !== on) {
    call("mol_command", ["number"], [ID_VIEW_FULL_SCREEN]);
  }
}
document.addEventListener("fullscreenchange", followFullScreen);
