// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// A zoom, or the window moved to another screen, changes the density: the view, the
// pictures, the close-ups, the graph and the tool bar are drawn again at the new pixels.
import { $, page, fixedSize } from "./state.js";
import { call } from "./program.js";
import { viewSize, resize, sizeGiven } from "./layout.js";
import { resizeGraph } from "./graph.js";
import { redrawToolBar } from "./toolbar.js";

function watchDensity() {
  matchMedia(`(resolution: ${page.dpr}dppx)`).addEventListener("change", densityChanged, { once: true });
}

export function densityChanged() {
  const now = window.devicePixelRatio || 1;
  if (now === page.dpr) return;
  page.dpr = now;
  watchDensity();
  if (!page.resources || page.ended) return;
  if (fixedSize) {
    $("view").style.width = fixedSize / page.dpr + "px";
    $("view").style.height = fixedSize / page.dpr + "px";
  }
  redrawToolBar();
  const [w] = viewSize();
  call("mol_set_scale", ["number", "number"], [page.dpr, w]);
  sizeGiven("");
  resize();
  resizeGraph();
  call("mol_redraw_pictures", [], []);
}
watchDensity();
