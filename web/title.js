// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The tab names what is in front: an open dialog, else the simulation as the desktop's
// caption names it. The blank placeholder behind the start-up chooser is no simulation, so
// the tab shows only the program's name there.
import { $, page } from "./state.js";
import { Module } from "./program.js";

const placeholderProgram = 100;
let caption = "Molarium";  // the program's caption, as the desktop's window shows it

export function setCaption(text) {
  caption = text;
  updateTitle();
}

export function updateTitle() {
  if (page.ended) return;
  let title = caption;
  if (!$("overlay").hidden) {
    title = $("dialog-title").firstElementChild.textContent + " - Molarium";
  } else if (page.resources && Module._mol_program() === placeholderProgram) {
    title = "Molarium";
  }
  if (document.title !== title) document.title = title;
  // A screen reader's first heading names what the page shows, as the tab does.
  const heading = page.resources && Module._mol_program() !== placeholderProgram ? caption : "Molarium";
  if ($("heading").textContent !== heading) $("heading").textContent = heading;
}
