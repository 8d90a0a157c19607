// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The graph panel under the scene: its size at device pixels, and its Copy and Save as CSV.
import { $, page } from "./state.js";
import { call } from "./program.js";
import { resize } from "./layout.js";

let lastGraphSize = "";

export function showGraph(shown) {
  $("graph-panel").hidden = !shown;
  lastGraphSize = "";
  if (shown) requestAnimationFrame(resizeGraph);
  requestAnimationFrame(resize);
}

export function resizeGraph() {
  const panel = $("graph-panel");
  if (panel.hidden || page.ended) return;
  // The graph fills the room the panel leaves it above its buttons, at device pixels.
  const r = $("graph").getBoundingClientRect();
  const w = Math.floor(r.width * page.dpr);
  const h = Math.floor(r.height * page.dpr);
  if (w + "x" + h === lastGraphSize) return;
  lastGraphSize = w + "x" + h;
  call("mol_graph_resize", ["number", "number"], [w, h]);
}

// The graph's buttons, as the desktop's: the picture to the clipboard, the counts to a file.
const ID_GRAPH_COPY = 32832;
const ID_GRAPH_SAVE_CSV = 32833;
$("graph-copy").addEventListener("click", () => call("mol_command", ["number"], [ID_GRAPH_COPY]));
$("graph-save").addEventListener("click", () => call("mol_command", ["number"], [ID_GRAPH_SAVE_CSV]));
