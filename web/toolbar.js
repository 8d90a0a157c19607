// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The tool bar down the side of the scene.
import { $, page } from "./state.js";
import { Module, call } from "./program.js";
import { menuItemOf } from "./menus.js";
import { commandName, ariaKeys } from "./spoken.js";
import { paint as paintGlyph } from "./tool-glyphs.js";

const toolButtons = [];

// Each button shows the desktop's picture of it, drawn at the screen's pixel density.
export function buildToolBar() {
  const bar = $("toolbar");
  for (const b of page.resources.toolBar) {
    if (!b.id) {
      const gap = document.createElement("div");
      gap.className = "separator";
      bar.appendChild(gap);
      continue;
    }
    const button = document.createElement("button");
    button.type = "button";
    // Named as its menu item, with its key: the picture's word alone ("down") says little.
    const name = commandName(b.id, b.caption);
    button.title = name;
    button.setAttribute("aria-label", name);
    const item = menuItemOf(b.id);
    if (item && item.keys.length) button.setAttribute("aria-keyshortcuts", ariaKeys(item.keys));
    button.dataset.id = b.id;
    button.appendChild(document.createElement("canvas"));
    button.glyph = b;
    sizeToolButton(button);
    paintToolButton(button, true);
    button.addEventListener("click", () => call("mol_command", ["number"], [b.id]));
    bar.appendChild(button);
    toolButtons.push(button);
  }
}

// The words of a new language: names, and the pictures' words drawn again.
export function retranslateToolBar() {
  for (const button of toolButtons) {
    const b = page.resources.toolBar.find((t) => t.id === +button.dataset.id);
    if (!b) continue;
    const name = commandName(b.id, b.caption);
    button.title = name;
    button.setAttribute("aria-label", name);
    button.glyph = b;
    button.painted = undefined;
    paintToolButton(button, !button.disabled);
  }
}

// The picture at the screen's pixel density, drawn again when that changes.
function sizeToolButton(button) {
  const picture = button.firstChild;
  const side = Math.round(48 * page.dpr);
  if (picture.width === side && picture.height === side) return;
  picture.width = side;
  picture.height = side;
  button.painted = undefined;
}

function paintToolButton(button, enabled) {
  if (button.painted === enabled) return;
  button.painted = enabled;
  paintGlyph(button.firstChild, button.glyph, enabled);
}

export function updateToolBar() {
  if (!page.resources) return;
  for (const button of toolButtons) {
    const state = Module._mol_query(+button.dataset.id);
    button.disabled = !(state & 2);
    paintToolButton(button, !button.disabled);
    button.classList.toggle("checked", !!(state & 4));
    button.setAttribute("aria-pressed", state & 4 ? "true" : "false");
  }
}

// The pictures again at a new pixel density.
export function redrawToolBar() {
  for (const button of toolButtons) {
    sizeToolButton(button);
    paintToolButton(button, !button.disabled);
  }
}
