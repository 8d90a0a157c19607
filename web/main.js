// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The page around the program: it builds the menu, the tool bar and the dialog bars from the
// program's own resource tables, forwards the window's events to the program and does what the
// program asks of its host (host.js). The address may name a simulation and its settings
// (state.js, address.js), and follows them as they change.
//
// This module starts the page once the program has loaded; each part of the page is a module
// of its own, and state.js holds what they share.
import { $, page, fixedSize, manual, embed } from "./state.js";
import { Module, call, idle, afterEachCall } from "./program.js";
import { host } from "./host.js";
import { COPY_LINK, readLink, linkLines, followInAddress, linkSeedNumber, linkNamesSimulation }
  from "./address.js";
import { updateTitle } from "./title.js";
import { buildMenu } from "./menus.js";
import { buildToolBar, updateToolBar, retranslateToolBar } from "./toolbar.js";
import { buildBars, retranslateBars } from "./panels.js";
import { viewSize, layoutPage, resize, sizeGiven } from "./layout.js";
import { resizeGraph } from "./graph.js";
import { startFrames, timeFrames } from "./timers.js";
import { updateHint, updateSpoken, resetSpoken } from "./spoken.js";
import { offerDownloads } from "./clipboard.js";
import { message } from "./dialogs.js";
import { chooserLink } from "./framed-pages.js";
import "./input.js";
import "./offline.js";
import { T, startLanguage, setLanguage, languages, languageMenu, onLanguageChange } from "./language.js";

let readyResolve;
const ready = new Promise((resolve) => { readyResolve = resolve; });

// After each call into the program: files it saved, the tool bar's states, the hint, the
// address and what a screen reader is told.
afterEachCall(offerDownloads);
afterEachCall(updateTitle);
afterEachCall(updateToolBar);
afterEachCall(updateHint);
afterEachCall(followInAddress);
afterEachCall(updateSpoken);

function collectKeys(items, keys) {
  for (const item of items) {
    for (const k of item.keys) keys.add(k);
    collectKeys(item.items, keys);
  }
  return keys;
}

// The program's tables in the current language, with the page's own items: Simulation > Copy
// Link after the ways to choose a simulation, and View > Language after Full Screen, where the
// desktop has it.
const ID_VIEW_FULL_SCREEN = 32830;
function loadResources() {
  const resources = JSON.parse(Module.UTF8ToString(Module._mol_resources()));
  resources.menu[0].items.splice(2, 0, { text: T("Copy &Link"), id: COPY_LINK, keys: ["Alt+L"],
                                         separator: false, items: [] });
  for (const top of resources.menu) {
    const at = top.items.findIndex((item) => item.id === ID_VIEW_FULL_SCREEN);
    if (at >= 0) top.items.splice(at + 1, 0, languageMenu());
  }
  resources.keys = collectKeys(resources.menu, new Set());
  resources.recordings = new Set(resources.recordings.split(","));
  page.resources = resources;
}

// A new language: the page's parts in its words, the run as it was.
onLanguageChange(() => {
  loadResources();
  buildMenu();
  retranslateToolBar();
  retranslateBars();
  resetSpoken();
  followInAddress();
  call("mol_redraw_pictures", [], []);
  requestAnimationFrame(() => { resize(); resizeGraph(); });
});

function start() {
  const languageError = startLanguage();
  loadResources();
  buildMenu();
  buildToolBar();
  buildBars();
  $("loading").remove();
  if (fixedSize) {
    $("view").style.flex = "none";
    $("view").style.width = fixedSize / page.dpr + "px";
    $("view").style.height = fixedSize / page.dpr + "px";
  }
  if (embed) document.body.classList.add("embed");
  layoutPage();
  addEventListener("resize", () => requestAnimationFrame(resize));
  const linkError = [languageError, readLink()].filter(Boolean).join("\n\n");
  const [w, h] = viewSize();
  sizeGiven(w + "x" + h);
  Module._mol_init(w, h, linkSeedNumber(), manual ? 1 : 0);
  Module._mol_set_scale(page.dpr, w);
  $("inset").style.width = w / page.dpr + "px";
  // Resizing shows a new scene, which would change the layout inside the observer's own turn.
  const observer = new ResizeObserver(() => requestAnimationFrame(() => { resize(); resizeGraph(); }));
  observer.observe($("view"));
  observer.observe($("middle"));
  observer.observe($("graph"));
  startFrames();
  const begin = () => call("mol_start", [], []).then(() => {
    // The address's settings, once its simulation is shown.
    if (linkNamesSimulation()) call("mol_apply_link", [], []);
    return idle();
  }).then(() => readyResolve());
  // A bad address says what is wrong, then the chooser opens as without one.
  if (linkError) message(linkError).then(begin);
  else begin();
}

// What tests and benchmarks use: the same events a user gives, and the hand-driven clock.
window.molarium = {
  ready,
  idle,
  // In a worker, a promise of the ticks done.
  tick(n) {
    const done = Module._mol_tick(n);
    const after = () => {
      updateHint();
      updateSpoken();
    };
    if (done && done.then) return done.then(after);
    after();
    return undefined;
  },
  inWorker: page.inWorker,
  // The scene's pixels as its canvas holds them (a promise).
  scenePixels() {
    if (page.inWorker) return Module.scenePixels();
    const scene = $("scene");
    return Promise.resolve(scene.getContext("2d").getImageData(0, 0, scene.width, scene.height));
  },
  // A Fast tick taken apart, in ms each, best of 3 rounds of `n` (a promise): Step alone, Step
  // and drawing, and with the pictures put on the canvases.
  timeTick(n) {
    if (page.inWorker) return Module.timeTick(n);
    let step = Infinity;
    let alone = Infinity;
    let shown = Infinity;
    for (let round = 0; round < 3; round++) {
      step = Math.min(step, Module._mol_time_steps(n) / n);
      alone = Math.min(alone, Module._mol_time_ticks(n, 0) / n);
      shown = Math.min(shown, Module._mol_time_ticks(n, 1) / n);
    }
    return Promise.resolve({ step, alone, shown });
  },
  command: (id) => call("mol_command", ["number"], [id]),
  key: (key) => call("mol_key", ["string"], [key]),
  program: () => Module._mol_program(),
  // The next `n` frames on the program's own timers, each as the frame callback records it.
  timeFrames,
  resources: () => page.resources,
  // The shipped languages, and View > Language as the menu does it.
  languages,
  setLanguage,
  query: (id) => Module._mol_query(id),
  chooserLink,
};

Module.host = host;
Module.onRuntimeInitialized = start;

// The program on the page's own thread: where no worker can draw, or none could load it.
function runHere() {
  page.inWorker = false;
  window.molarium.inWorker = false;
  const script = document.createElement("script");
  script.src = "molarium.js";
  document.body.appendChild(script);
}
if (page.inWorker) MolariumSceneWorker.start(Module, $("scene"), linkLines(), runHere);
else runHere();
