// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Keys and clicks: the program's own keys and clicks on the scene go to the program; in a
// dialog, Esc and Tab are the dialog's.
import { $, page } from "./state.js";
import { call } from "./program.js";
import { cancelDialog, wrapTab } from "./dialogs.js";
import { copyLink } from "./address.js";

// The desktop's portable notation: "Ctrl+Shift+Up", "PgDown", "F11", "Esc".
function keyName(event) {
  const names = { ArrowLeft: "Left", ArrowRight: "Right", ArrowUp: "Up", ArrowDown: "Down",
                  PageUp: "PgUp", PageDown: "PgDown", Escape: "Esc", " ": "Space",
                  Home: "Home", End: "End", Delete: "Del", Insert: "Ins", Enter: "Return" };
  let key = names[event.key] || event.key;
  if (/^[a-z]$/.test(key)) key = key.toUpperCase();
  if (["Control", "Shift", "Alt", "Meta"].includes(key)) return "";
  let prefix = "";
  if (event.ctrlKey || event.metaKey) prefix += "Ctrl+";
  if (event.altKey) prefix += "Alt+";
  if (event.shiftKey && key.length > 1) prefix += "Shift+";
  return prefix + key;
}

document.addEventListener("keydown", (event) => {
  if (page.ended) return;
  if (!page.resources || !$("overlay").hidden) {
    if (event.key === "Escape") cancelDialog();
    wrapTab(event, document);
    return;
  }
  const key = keyName(event);
  if (!key) return;
  // Keys the program knows are its own; the browser keeps the rest.
  const known = page.resources.keys.has(key) || key === "Esc";
  if (!known) return;
  event.preventDefault();
  if (key === "Alt+L") {
    copyLink();
    return;
  }
  call("mol_key", ["string"], [key]);
});

$("view").addEventListener("mousedown", (event) => {
  if (event.button !== 0 || !page.resources || page.ended) return;
  const r = $("view").getBoundingClientRect();
  call("mol_click", ["number", "number"],
       [Math.floor((event.clientX - r.left) * page.dpr), Math.floor((event.clientY - r.top) * page.dpr)]);
});
