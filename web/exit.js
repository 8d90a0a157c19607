// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Exit on a page: the program stops and says so, and offers to start again. Browsers let a
// page close only a tab that a script opened; that one is closed, as the desktop's window is.
import { $, page } from "./state.js";
import { stopTimers } from "./timers.js";
import { T } from "./language.js";

export function end() {
  if (page.ended) return;
  page.ended = true;
  stopTimers();
  if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
  $("app").hidden = true;
  $("overlay").hidden = true;
  $("ended").hidden = false;
  document.title = T("Molarium has ended");
  $("start-again").focus();
  if (window.opener) window.close();
}
$("start-again").addEventListener("click", () => location.reload());
