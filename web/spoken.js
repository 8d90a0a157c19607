// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// What a screen reader is told: the live region, the names of the pictures and of the tool
// bar's buttons, and the program's hint.
import { $, page } from "./state.js";
import { Module } from "./program.js";
import { menuItemOf, menuText } from "./menus.js";
import { T } from "./language.js";

// The program's words for what the pictures show: the scene (the simulation, speed,
// temperature and counts), said aloud by the live region when it changes, which the program
// lets happen at most once every few seconds; the thermometer's reading; the counts the
// counter pictures and the graph show.
let spokenScene = "";
let spokenTemperature = "";
export function updateSpoken() {
  if (!page.resources || page.ended || !Module._mol_spoken) return;
  const scene = Module.UTF8ToString(Module._mol_spoken(0));
  if (scene !== spokenScene) {
    spokenScene = scene;
    $("spoken").textContent = scene;
    $("view").setAttribute("aria-label", T("Scene: ") + scene);
    const counts = Module.UTF8ToString(Module._mol_spoken(1));
    $("graph").setAttribute("aria-label", T("Graph of the counts over time") + (counts ? T(", now ") + counts : ""));
    for (const canvas of document.querySelectorAll(".bar canvas.counts")) {
      canvas.setAttribute("aria-label", counts || T("No counts"));
    }
  }
  const closeUps = Module.UTF8ToString(Module._mol_spoken(3));
  if ($("inset").getAttribute("aria-label") !== closeUps) $("inset").setAttribute("aria-label", closeUps);
  const temperature = Module.UTF8ToString(Module._mol_spoken(2));
  const thermometer = document.querySelector(".bar canvas.thermometer");
  if (temperature !== spokenTemperature && thermometer) {
    spokenTemperature = temperature;
    thermometer.setAttribute("aria-label", temperature);
  }
}

// In a new language everything is said again in its words.
export function resetSpoken() {
  spokenScene = "";
  spokenTemperature = "";
  updateSpoken();
  updateHint();
}

// A command's name for a screen reader, with the key that gives it: "Stop (Ctrl+0)".
export function commandName(id, fallback) {
  const item = menuItemOf(id);
  if (!item) return fallback;
  const name = menuText(item.text).replace(/\.\.\.$/, "");
  return item.keys.length ? name + " (" + item.keys[0] + ")" : name;
}

// "Ctrl+Shift+Up" as aria-keyshortcuts writes it: "Control+Shift+ArrowUp".
export function ariaKeys(keys) {
  const names = { Ctrl: "Control", Up: "ArrowUp", Down: "ArrowDown", Left: "ArrowLeft",
                  Right: "ArrowRight", PgUp: "PageUp", PgDown: "PageDown", Esc: "Escape" };
  return keys.map((k) => k.split("+").map((p) => names[p] || p).join("+")).join(" ");
}

// The program's line on what to do next; set only when it changes, as a status a screen
// reader announces.
export function updateHint() {
  if (!page.resources || page.ended) return;
  const text = Module.UTF8ToString(Module._mol_hint());
  const hint = $("hint");
  if (hint.textContent === text) return;
  hint.textContent = text;
  hint.hidden = !text;
}
