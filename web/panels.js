// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The dialog bars (the simulations' panels, the thermometer) built from the program's
// resource tables; their controls as the program sets them.
import { $, page } from "./state.js";
import { Module, call } from "./program.js";
import { resize } from "./layout.js";
import { T, showText } from "./language.js";

export const controls = new Map();  // "bar:control" -> element
export const barElements = new Map();

function templateControl(c) {
  let element;
  switch (c.kind) {
    case "radio":
    case "button":
    case "defbutton":
      element = document.createElement("button");
      element.type = "button";
      if (c.kind === "radio") element.dataset.radio = "1";
      showText(element, c.caption.replace(/\r/g, "").replace(/&/g, ""));
      break;
    case "plainradio":
    case "checkbox": {
      element = document.createElement("label");
      const input = document.createElement("input");
      input.type = c.kind === "checkbox" ? "checkbox" : "radio";
      const text = document.createElement("span");
      showText(text, c.caption.replace(/&/g, ""));
      if (c.leftText) element.append(text, input); else element.append(input, text);
      break;
    }
    case "picture":
    case "frame":
      element = document.createElement("canvas");
      element.width = c.w;
      element.height = c.h;
      element.dataset.kind = "picture";
      break;
    case "line":
      element = document.createElement("div");
      element.className = "line";
      break;
    case "text":
    case "group":
      element = document.createElement("div");
      element.className = "text";
      showText(element, c.caption.replace(/\r/g, "").replace(/&/g, ""));
      break;
    default:
      return null;
  }
  element.template = c;
  // From the panel's start edge: its right in a language written from right to left, so
  // that the panel mirrors as the desktop's does.
  element.style.insetInlineStart = c.x + "px";
  element.style.top = c.y + "px";
  element.style.width = c.w + "px";
  element.style.height = c.h + "px";
  if (c.disabled && "disabled" in element) element.disabled = true;
  return element;
}

// "High" alone is said twice on Simple Reaction's panel: the setting comes first, in the
// page's language (the address keeps its English name).
function settingLabel(c) {
  // In a worker the page is English (state.js): the setting's own name.
  const setting = (Module._mol_translate
    ? Module.ccall("mol_translate", "string", ["string", "string"], ["panel setting", c.setting])
    : c.setting).replace(/-/g, " ");
  const words = c.caption.replace(/[\r\n]+/g, " ").replace(/&/g, "");
  return setting[0].toUpperCase() + setting.substring(1) + ": " + words;
}

export function buildBars() {
  for (const bar of page.resources.bars) {
    if (bar.id === page.resources.insetBar) continue;  // shown under the view, drawn by the program
    const element = document.createElement("div");
    element.className = "bar";
    element.hidden = true;
    element.dataset.bar = bar.id;
    element.template = bar;
    element.setAttribute("role", "group");
    element.setAttribute("aria-label", bar.name);
    element.style.width = bar.w + "px";
    element.style.height = bar.h + "px";
    for (const [index, c] of bar.controls.entries()) {
      const control = templateControl(c);
      if (!control) continue;
      control.templateIndex = index;
      if (c.kind === "picture" || c.kind === "frame") {
        // The thermometer, or a panel's counter picture: an image named by what it shows.
        control.setAttribute("role", "img");
        control.classList.add(bar.id === page.resources.thermometer ? "thermometer" : "counts");
        control.setAttribute("aria-label", bar.id === page.resources.thermometer ? T("Thermometer") : T("Counts"));
        control.dataset.named = "1";
      } else if (c.setting && c.kind === "radio") {
        control.setAttribute("aria-label", settingLabel(c));
      }
      if (c.id >= 0) {
        controls.set(bar.id + ":" + c.id, control);
        control.dataset.control = c.id;
        const input = control.tagName === "LABEL" ? control.querySelector("input") : null;
        if (control.tagName === "BUTTON") {
          control.addEventListener("click", () => {
            call("mol_panel_click", ["number", "number"], [bar.id, c.id]);
          });
        } else if (input) {
          // The program decides the box's state and mirrors it back.
          input.addEventListener("change", () => {
            call("mol_panel_click", ["number", "number"], [bar.id, c.id]);
          });
        }
      }
      element.appendChild(control);
    }
    barElements.set(bar.id, element);
    (bar.dock === "right" ? $("dock-right") : $("dock-left")).appendChild(element);
  }
}

export function showBar(bar, shown) {
  const element = barElements.get(bar);
  if (element) element.hidden = !shown;
  requestAnimationFrame(resize);
  if (bar === page.resources.insetBar) $("inset-bar").hidden = !shown;
}

export function setControl(bar, control, checked, enabled, text) {
  const element = controls.get(bar + ":" + control);
  if (!element || element.tagName === "CANVAS") return;
  const input = element.tagName === "LABEL" ? element.querySelector("input") : null;
  if (input) {
    // A check box or radio button: its box, and the words beside it.
    input.checked = checked;
    input.disabled = !enabled;
    const words = element.querySelector("span");
    if (words) showText(words, text.replace(/\r/g, "").replace(/&/g, ""));
    return;
  }
  element.classList.toggle("checked", checked);
  // Only the panel's radio buttons, drawn as buttons, are pressed or not.
  if (element.dataset.radio) element.setAttribute("aria-pressed", checked ? "true" : "false");
  element.disabled = !enabled;
  if (element.dataset.kind !== "picture") showText(element, text.replace(/\r/g, ""));
}

// The panels in a new language: their names, and every caption that still shows the
// template's words (a count or number the program wrote is its own, as on the desktop).
export function retranslateBars() {
  for (const bar of page.resources.bars) {
    const element = barElements.get(bar.id);
    if (!element) continue;
    element.setAttribute("aria-label", bar.name);
    element.template = bar;
    const placed = [...element.children].filter((e) => e.template);
    bar.controls.forEach((c, i) => {
      const control = placed.find((e) => e.templateIndex === i);
      if (!control) return;
      const was = control.template.caption.replace(/\r/g, "").replace(/&/g, "");
      control.template = c;
      if (control.tagName === "CANVAS") {
        // The thermometer's and counter pictures' names; their readings come from the program.
        if (!control.getAttribute("aria-label") || control.dataset.named === "1") {
          control.setAttribute("aria-label", control.classList.contains("thermometer") ? T("Thermometer") : T("Counts"));
        }
        return;
      }
      const now = c.caption.replace(/\r/g, "").replace(/&/g, "");
      const words = control.tagName === "LABEL" ? control.querySelector("span") : control;
      if (words && words.textContent === was) showText(words, now);
      if (c.setting && c.kind === "radio") control.setAttribute("aria-label", settingLabel(c));
    });
  }
}
