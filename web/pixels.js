// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The program's pictures on the page's canvases: the scene, the close-ups, the graph and the
// panels' pictures.
import { $, page } from "./state.js";
import { Module } from "./program.js";
import { controls } from "./panels.js";

// The program hands R, G, B, A bytes in its own memory: the canvas takes a view of them as
// they are, without a pass over the pixels here.
export function imageFrom(ptr, w, h) {
  if (ptr instanceof ImageData) return ptr;  // from the worker, already copied out
  return new ImageData(new Uint8ClampedArray(Module.HEAPU8.buffer, ptr, w * h * 4), w, h);
}

function paint(canvas, ptr, w, h) {
  if (canvas.width !== w || canvas.height !== h) {
    canvas.width = w;
    canvas.height = h;
    // One bitmap pixel on one device pixel: the scene is shown exactly as drawn. A panel's
    // picture keeps its place on the panel, drawn at the screen's pixels to fill it.
    if (canvas.dataset.kind !== "picture" && canvas.id !== "graph") {
      canvas.style.width = w / page.dpr + "px";
      canvas.style.height = h / page.dpr + "px";
    }
  }
  canvas.getContext("2d").putImageData(imageFrom(ptr, w, h), 0, 0);
}

// `target`: "view" (placed at x, y in the view), "inset", "graph" or "picture:BAR:CONTROL".
export function show(target, ptr, w, h, x, y) {
  if (target === "view") {
    const canvas = $("scene");
    const left = x / page.dpr + "px";
    const top = y / page.dpr + "px";
    if (canvas.style.left !== left) canvas.style.left = left;
    if (canvas.style.top !== top) canvas.style.top = top;
    if (ptr !== null) {
      paint(canvas, ptr, w, h);
    } else {
      // The worker has drawn it on the canvas it was handed: only its size on the page.
      canvas.style.width = w / page.dpr + "px";
      canvas.style.height = h / page.dpr + "px";
    }
  } else if (target === "inset") {
    paint($("inset"), ptr, w, h);
  } else if (target === "graph") {
    paint($("graph"), ptr, w, h);
  } else if (target.startsWith("picture:")) {
    const element = controls.get(target.substring(8));
    if (element) paint(element, ptr, w, h);
  }
}
