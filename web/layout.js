// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The page on any screen: the view's size, the panels zoomed to a finger's size on a touch
// screen, the tool bar's columns, the thermometer beside the scene or along a phone's width.
import { $, page, fixedSize } from "./state.js";
import { call } from "./program.js";
import { barElements } from "./panels.js";

// The view's client area in device pixels.
export function viewSize() {
  if (fixedSize) return [fixedSize, fixedSize];
  const r = $("view").getBoundingClientRect();
  return [Math.floor(r.width * page.dpr), Math.floor(r.height * page.dpr)];
}

// A narrow upright screen (a phone) stacks the page: tool bar, scene, thermometer, panels.
const narrowScreen = "(max-width: 760px) and (orientation: portrait)";
// A short screen on its side (a phone held sideways): the scene a square as tall as the room
// under the menu, the tool bar and thermometer at its left, the panels over the graph at its
// right, so that the graph takes nothing from the scene's height.
const sideScreen = "(max-height: 480px) and (orientation: landscape)";
let barZooms = new Map();  // bar id -> the zoom its pictures were last drawn at

// Places a bar's controls at `zoom` times their size; `turned`: a quarter turn clockwise, so
// that an upright picture lies along the width.
function zoomBar(element, zoom, turned) {
  const t = element.template;
  element.style.width = t.w * zoom + "px";
  element.style.height = t.h * zoom + "px";
  for (const control of element.children) {
    const c = control.template;
    if (!c) continue;
    control.style.insetInlineStart = c.x * zoom + "px";
    control.style.top = c.y * zoom + "px";
    control.style.width = c.w * zoom + "px";
    control.style.height = c.h * zoom + "px";
    control.style.fontSize = zoom === 1 ? "" : 11 * zoom + "px";
    const input = control.tagName === "LABEL" && control.querySelector("input");
    if (input) {
      // A box and its words: a row as tall as a finger needs, about the template's middle.
      const tall = Math.max(c.h * zoom, minTarget());
      control.style.top = (c.y + c.h / 2) * zoom - tall / 2 + "px";
      control.style.height = tall + "px";
      input.style.width = input.style.height = zoom === 1 ? "" : 13 * zoom + "px";
    }
  }
  // Turned about its top-left corner and moved back into its own box, which takes the
  // turned size in the layout.
  element.style.transformOrigin = "0 0";
  element.style.transform = turned ? `translate(${t.h * zoom}px, 0) rotate(90deg)` : "";
  element.style.marginRight = turned ? (t.h - t.w) * zoom + "px" : "";
  element.style.marginBottom = turned ? (t.w - t.h) * zoom + "px" : "";
  if (barZooms.get(t.id) !== zoom) {
    barZooms.set(t.id, zoom);
    call("mol_set_bar_zoom", ["number", "number"], [t.id, zoom]);
    call("mol_redraw_pictures", [], []);
  }
}

// A finger's size on a touch screen, in CSS px; nothing with a mouse.
const minTarget = () => matchMedia("(pointer: coarse)").matches ? 44 : 0;

// How much a panel must grow on a touch screen for its buttons to be a finger's size and
// its boxes, one above another, a finger's height apart.
function touchZoom(t) {
  const need = minTarget();
  if (!need) return 1;
  let zoom = 1;
  const boxes = [];
  for (const c of t.controls) {
    if (c.kind === "button" || c.kind === "defbutton" || c.kind === "radio") {
      zoom = Math.max(zoom, need / Math.max(1, Math.min(c.w, c.h)));
    } else if (c.kind === "checkbox" || c.kind === "plainradio") {
      boxes.push(c);
    }
  }
  for (const a of boxes) {
    for (const b of boxes) {
      const pitch = b.y - a.y;
      if (pitch > 0 && a.x < b.x + b.w && b.x < a.x + a.w) zoom = Math.max(zoom, need / pitch);
    }
  }
  return Math.min(zoom, 3);
}

export function layoutPage() {
  const narrow = matchMedia(narrowScreen).matches;
  const sideways = !narrow && matchMedia(sideScreen).matches;
  document.body.classList.toggle("narrow", narrow);
  document.body.classList.toggle("sideways", sideways);
  for (const [id, element] of barElements) {
    if (id !== page.resources.thermometer && !element.hidden) {
      zoomBar(element, touchZoom(element.template), false);
    }
  }
  const toolbar = $("toolbar");
  const view = $("view");
  // On its side the middle row is no box of its own; the view spans its height.
  const middle = sideways ? { width: innerWidth, height: view.getBoundingClientRect().height }
                      : $("middle").getBoundingClientRect();
  // The tool bar down the side takes as many columns as its buttons need at this height.
  toolbar.style.width = "";
  if (!narrow && !toolbar.hidden && toolbar.firstElementChild) {
    const column = toolbar.getBoundingClientRect().width;
    for (let n = 2; n <= 6 && toolbar.scrollWidth > toolbar.clientWidth + 1; n++) {
      toolbar.style.width = n * column - (n - 1) * 4 + "px";
    }
  }
  // The thermometer fits the height beside the scene, or lies along a phone's width.
  const thermometer = barElements.get(page.resources.thermometer);
  let thermometerHeight = 0;
  if (thermometer && !thermometer.hidden) {
    const t = thermometer.template;
    const zoom = narrow ? Math.min(1, (innerWidth - 8) / t.h)
                        : Math.min(1, (middle.height - 4) / t.h);
    zoomBar(thermometer, Math.max(0.2, zoom), narrow);
    thermometerHeight = (narrow ? t.w : t.h) * zoom + 2;
  }
  if (narrow && !fixedSize) {
    // The scene a square as wide as the screen, leaving the panels a strip at least.
    const rest = middle.height - (toolbar.hidden ? 0 : toolbar.getBoundingClientRect().height) -
                 thermometerHeight;
    const panels = [...$("dock-right").children].some((b) => !b.hidden);
    const side = Math.max(64, Math.min(middle.width, rest - (panels ? Math.min(96, rest * 0.2) : 0)));
    view.style.height = Math.floor(side) + "px";
    view.style.width = "";
  } else if (sideways && !fixedSize) {
    // The scene as tall as the room, leaving the column at the right the width of a panel.
    const left = (toolbar.hidden ? 0 : toolbar.getBoundingClientRect().width) +
                 $("dock-left").getBoundingClientRect().width;
    const square = Math.max(64, Math.min(middle.height, innerWidth - left - 160));
    view.style.width = Math.floor(square) + "px";
    view.style.height = "";
  } else if (!fixedSize) {
    view.style.height = "";
    view.style.width = "";
  }
}

let lastSize = "";  // the view's size the program was last given, "WxH"

// The program was given this size of view (at the start), or must be given it again ("": a new
// density).
export function sizeGiven(size) {
  lastSize = size;
}

export function resize() {
  if (!page.resources || page.ended) return;
  layoutPage();
  const [w, h] = viewSize();
  if (w + "x" + h === lastSize) return;
  lastSize = w + "x" + h;
  $("inset").style.width = w / page.dpr + "px";
  call("mol_resize", ["number", "number"], [w, h]);
}
