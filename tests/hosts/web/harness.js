// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Drives the browser program in a frame as a user would (the chooser's links, keys, panel
// buttons) with the hand-driven clock, and compares the view's pixels with molarium-cli's
// pictures of the same runs. The table comes from the address:
//   harness.html?cases=PROGRAM:CODE:TICKS,...&size=PX[&bench=PROGRAM:CODE:TICKS,...]
//                [&every=PROGRAM:CODE,...][&panel=CODE][&dialogs=CODE][&memory=CODE]
//                [&hint=CODE,CODE of two simulations that open stopped]
//                [&worker=LINK|TICKS: a link's scene drawn by the program in its worker]
//                [&ticks=CODE:FRAMES][&frames=CODE:FRAMES: on the program's own timers]
"use strict";

const ID_SPEED_FAST = 32781;
const ID_VIEW_CONTROLS = 32799;
const ID_SPEED_NORMAL = 32780;
const ID_VIEW_FULL_SCREEN = 32830;
const params = new URLSearchParams(location.search);
const size = parseInt(params.get("size"), 10);
const margin = 16;  // molarium-cli's view is the picture plus this margin
const logLines = [];
let failures = 0;

function log(text) {
  logLines.push(text);
  document.getElementById("log").textContent = logLines.join("\n");
}
function fail(text) {
  failures++;
  log("FAIL " + text);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
// Waits for what the page does of itself (loading, a frame, a dialog). It returns as soon as
// `test` holds; the limit only ends a page that will never get there, so it is set for a
// machine loaded to three times its cores, not for a quiet one.
async function until(test, what, ms = 120000) {
  const end = performance.now() + ms;
  for (;;) {
    const value = test();
    if (value) return value;
    if (performance.now() > end) throw new Error("timed out waiting for " + what);
    await sleep(20);
  }
}

function parseCases(text) {
  return (text || "").split(",").filter(Boolean).map((c) => {
    const [program, code, ticks] = c.split(":");
    return { program: +program, code, ticks: +ticks };
  });
}

// Loads the program in the frame, its page errors counted as failures; returns its window.
// `query`: the address's own names (a link), before the test's. `fixed`: the view is
// size + margin device pixels square, else it takes the page's room.
async function load(query = "seed=1", fixed = true) {
  const frame = document.getElementById("app");
  frame.src = `index.html?${query}&manual=1` + (fixed ? `&size=${size + margin}` : "");
  await new Promise((r) => frame.addEventListener("load", r, { once: true }));
  const w = frame.contentWindow;
  w.addEventListener("error", (e) => fail("page error: " + e.message));
  return w;
}

// Loads the program in the frame and picks `code` in the start-up chooser.
async function open(code, fixed = true) {
  const started = performance.now();
  const w = await load("seed=1", fixed);
  w.addEventListener("unhandledrejection", (e) => fail("page rejection: " + e.reason));
  await until(() => w.molarium && w.molarium.chooserLink(code), "the chooser's link " + code);
  if (!open.timed) {
    open.timed = true;
    const ms = Math.round(performance.now() - started);
    log(`page ready (chooser shown) ${ms} ms after loading began`);
    // The page's goal is 2 s; it is held to that when timing is the point (the benchmark
    // run, on a quiet machine). Otherwise the machine may be busy with other work, where a
    // quarter of a core stretches 2 s to 8: only a page slower than that fails.
    const limit = params.has("bench") ? 2000 : 8000;
    if (ms >= limit) fail(`the page took ${ms} ms to be ready, not under ${limit / 1000} s`);
  }
  log("chose " + code);
  await w.molarium.ready;
  log("ready");
  await w.molarium.idle();
  return w;
}

// Keys pressed for real, through the browser (cdp_run.mjs): they move the focus on Tab and
// count as the user's gesture. Names as the program writes them: "Tab", "Shift+Tab", "Esc".
let keysAsked = 0;
const keysWaiting = new Map();
window.cdpKeysDone = (id) => {
  const done = keysWaiting.get(id);
  keysWaiting.delete(id);
  if (done) done();
};
function press(...keys) {
  if (!window.cdpKeys) throw new Error("real key presses need cdp_run.mjs");
  const id = ++keysAsked;
  return new Promise((r) => {
    keysWaiting.set(id, r);
    window.cdpKeys(JSON.stringify({ id, keys }));
  });
}
// The screen the page is shown on, through the browser (cdp_run.mjs): the viewport in CSS
// pixels, the device pixel ratio and whether it is a touch screen. The program's frame then
// fills the viewport, as the page fills a browser's window.
let viewsAsked = 0;
const viewsWaiting = new Map();
window.cdpViewDone = (id, answer) => {
  const done = viewsWaiting.get(id);
  viewsWaiting.delete(id);
  if (done) done(answer);
};
function askView(request) {
  if (!window.cdpView) throw new Error("a viewport needs cdp_run.mjs");
  const id = ++viewsAsked;
  return new Promise((r) => {
    viewsWaiting.set(id, r);
    window.cdpView(JSON.stringify(Object.assign({ id }, request)));
  });
}
async function setScreen(width, height, scale, touch = false) {
  const frame = document.getElementById("app");
  frame.style.cssText = "position: fixed; inset: 0; width: 100vw; height: 100vh; border: 0; z-index: 1";
  // The log's own scroll bars would be drawn over the program.
  document.documentElement.style.overflow = "hidden";
  await askView({ width, height, scale, touch });
  await until(() => window.devicePixelRatio === scale && window.innerWidth === width,
              `a ${width}x${height} screen at ${scale}`);
}
// A PNG of the page as it is, kept when the run names a folder for them. With `compare`,
// where the stored picture of the same name (stored/NAME.png, from docs/screenshots/web)
// exists, the page must look exactly as it did: a change of layout, colour or text shows as
// differing pixels. The chooser's and the dialogs' pictures are kept for the eye only: their
// framed page's scroll bar and the focus follow what the run did before.
let storedNames = null;
async function screenshot(name, compare = true) {
  // The frame is fixed over the top of the page; the log above may have scrolled it away.
  scrollTo(0, 0);
  const shot = await askView({ shot: name });
  if (!storedNames) {
    const list = await fetch("stored/list.txt");
    storedNames = new Set(list.ok ? (await list.text()).split("\n").filter(Boolean) : []);
  }
  if (!compare || !storedNames.has(name)) return;
  const stored = await fetch(`stored/${name}.png`);
  const pixels = async (blob) => {
    const bitmap = await createImageBitmap(blob, { colorSpaceConversion: "none" });
    const canvas = document.createElement("canvas");
    canvas.width = bitmap.width;
    canvas.height = bitmap.height;
    const g = canvas.getContext("2d");
    g.drawImage(bitmap, 0, 0);
    return g.getImageData(0, 0, bitmap.width, bitmap.height);
  };
  const got = await pixels(await (await fetch(shot)).blob());
  const want = await pixels(await stored.blob());
  if (got.width !== want.width || got.height !== want.height) {
    fail(`${name}: the page's picture is ${got.width}x${got.height}, the stored one ${want.width}x${want.height}`);
    return;
  }
  let differing = 0;
  for (let i = 0; i < got.data.length; i += 4) {
    if (got.data[i] !== want.data[i] || got.data[i + 1] !== want.data[i + 1] || got.data[i + 2] !== want.data[i + 2]) differing++;
  }
  if (differing) fail(`${name}: ${differing} pixels differ from the stored screenshot`);
}

// Lets the page see its events through: a few animation frames of the frame's window.
async function frames(w, n = 3) {
  for (let i = 0; i < n; i++) await new Promise((r) => w.requestAnimationFrame(r));
}

function key(w, init) {
  w.document.dispatchEvent(new w.KeyboardEvent("keydown", Object.assign({ bubbles: true }, init)));
}

async function referencePixels(program) {
  const blob = await (await fetch(`refs/${program}.png`)).blob();
  const bitmap = await createImageBitmap(blob, { colorSpaceConversion: "none" });
  const canvas = document.createElement("canvas");
  canvas.width = bitmap.width;
  canvas.height = bitmap.height;
  const g = canvas.getContext("2d");
  g.drawImage(bitmap, 0, 0);
  return g.getImageData(0, 0, bitmap.width, bitmap.height);
}

async function pixelCase(c) {
  const w = await open(c.code);
  if (w.molarium.program() !== c.program) {
    fail(`${c.program}: the chooser selected ${w.molarium.program()}`);
    return;
  }
  key(w, { key: "3", ctrlKey: true });  // Simulation > Speed > Fast
  await w.molarium.idle();
  if (!(w.molarium.query(ID_SPEED_FAST) & 4)) fail(`${c.program}: Ctrl+3 did not select Fast`);
  await w.molarium.tick(c.ticks);
  await sameScene(w, c.program, `${c.program}`, `after ${c.ticks} ticks`);
}

// The view's pixels against molarium-cli's picture refs/NAME.png.
async function sameScene(w, name, what, when) {
  const got = await w.molarium.scenePixels();
  const want = await referencePixels(name);
  if (got.width !== want.width || got.height !== want.height) {
    fail(`${what}: view ${got.width}x${got.height}, picture ${want.width}x${want.height}`);
    return;
  }
  let differing = 0;
  let first = -1;
  for (let i = 0; i < got.data.length; i += 4) {
    if (got.data[i] !== want.data[i] || got.data[i + 1] !== want.data[i + 1] ||
        got.data[i + 2] !== want.data[i + 2]) {
      if (first < 0) first = i / 4;
      differing++;
    }
  }
  if (differing) {
    fail(`${what}: ${differing} pixels differ ${when}, the first at ` +
         `(${first % got.width}, ${Math.floor(first / got.width)})`);
  } else {
    log(`ok ${what}: view equals molarium-cli render ${when}`);
  }
}

// Waits until the program in `w` has started (and a link's settings are applied), with the
// limit of every wait: a page that never starts fails instead of hanging the run.
async function started(w) {
  await until(() => w.molarium, "the page");
  let done = false;
  w.molarium.ready.then(() => { done = true; });
  await until(() => done, "the program to start");
  await w.molarium.idle();
}

// A link to a simulation: it opens the scene molarium-cli renders from the same names, seed
// and ticks, its panel shows the settings, the address follows what the user changes,
// Simulation > Copy Link copies the address, and the other forms of a link work. `given` is
// QUERY|TICKS, the link's names as molarium-cli takes them rendered as refs/link.png.
async function linkCase(given) {
  const failedBefore = failures;
  const [query, ticks] = given.split("|");
  const w = await load(query);
  await started(w);
  const d = w.document;
  if (w.molarium.program() !== 104) fail(`the link opened ${w.molarium.program()}, not 104`);
  if (!d.getElementById("overlay").hidden) fail("the link left a dialog open");
  // What the class sees on the panel: High and the solvent box.
  const high = [...d.querySelectorAll(".bar:not([hidden]) button")].filter((b) => b.textContent === "High");
  const solvent = [...d.querySelectorAll(".bar:not([hidden]) label")].find((l) => /Solvent/.test(l.textContent));
  if (!high[0] || !high[0].classList.contains("checked") || high[1].classList.contains("checked")) {
    fail("the panel does not show the concentration High alone");
  }
  if (!solvent || !solvent.querySelector("input").checked) fail("the panel does not show the solvent on");
  // A reader hears the settings at once, not the scene before them.
  const spoken = d.getElementById("spoken");
  if (!spoken || !/^Simple Reaction, fast, temperature 80, /.test(spoken.textContent)) {
    fail(`after the link the live region says "${spoken && spoken.textContent}"`);
  }
  await w.molarium.tick(+ticks);
  await sameScene(w, "link", "the link " + query, `after ${ticks} ticks`);
  const address = () => new URLSearchParams(w.location.search);
  const expect = (name, value, when) => {
    if (address().get(name) !== value) {
      fail(`${when} the address has ${name}=${address().get(name)}, not ${value}: ${w.location.search}`);
    }
  };
  expect("simulation", "3-1", "at the start");
  expect("concentration", "high", "at the start");
  expect("seed", "7", "at the start");
  // The user changes the barrier on the panel and the speed by key: the address follows.
  [...d.querySelectorAll(".bar:not([hidden]) button")].filter((b) => b.textContent === "Low")[1].click();
  await w.molarium.idle();
  expect("barrier", "low", "after Low was clicked");
  key(w, { key: "2", ctrlKey: true });
  await w.molarium.idle();
  expect("speed", "normal", "after Ctrl+2");
  // Simulation > Copy Link by its key, pressed for real: the address goes to the clipboard.
  let copied = null;
  Object.defineProperty(w.navigator, "clipboard", {
    configurable: true,
    value: { writeText: (text) => { copied = text; return Promise.resolve(); } },
  });
  d.getElementById("view").focus();
  await press("Alt+L");
  await w.molarium.idle();
  if (copied !== w.location.href) fail(`Copy Link copied "${copied}", not "${w.location.href}"`);
  const item = [...d.querySelectorAll("#menubar li[data-id]")].find((li) => /Copy Link/.test(li.textContent));
  if (!item || item.querySelector(".key").textContent !== "Alt+L") fail("the Simulation menu shows no Copy Link with its key");
  // The address as the page left it opens the same settings again.
  const again = await load(w.location.search.substring(1).replace(/&?(manual|size)=[^&]*/g, ""));
  await started(again);
  if (!/barrier=low/.test(again.location.search) || !/speed=normal/.test(again.location.search)) {
    fail("the copied address did not open the same settings: " + again.location.search);
  }
  // The other forms: the number, the chooser code after #, and embedded without the menu.
  for (const [form, shown] of [["simulation=104", true], ["#3-1", true], ["simulation=3-1&embed=1", false]]) {
    const frame = document.getElementById("app");
    const q = form.startsWith("#") ? "seed=1" : form;
    frame.src = `index.html?${q}&manual=1&size=${size + margin}${form.startsWith("#") ? form : ""}`;
    await new Promise((r) => frame.addEventListener("load", r, { once: true }));
    const x = frame.contentWindow;
    await started(x);
    const menu = x.getComputedStyle(x.document.getElementById("menubar")).display !== "none";
    if (x.molarium.program() !== 104 || menu !== shown) {
      fail(`the link ${form} opened ${x.molarium.program()} with the menu shown ${menu}`);
    }
  }
  // A bad value: a message that names the valid ones, then the chooser.
  const bad = await load("simulation=3-1&concentration=huge");
  const text = await until(() => {
    const p = bad.document.querySelector("#dialog-body .message");
    return p && p.textContent;
  }, "the message about the bad link");
  if (!/'huge'/.test(text) || !/zero, low, medium, or high/.test(text)) fail(`the bad link said "${text}"`);
  bad.document.querySelector("#dialog-body button").click();
  await until(() => bad.molarium.chooserLink("1-1"), "the chooser after the message");
  await bad.molarium.idle();
  // A speed with no simulation to run at it is said, not dropped unseen.
  const alone = await load("speed=fast");
  const said = await until(() => {
    const p = alone.document.querySelector("#dialog-body .message");
    return p && p.textContent;
  }, "the message about a speed without a simulation");
  if (!/'speed'/.test(said) || !/simulation=CODE/.test(said)) fail(`a speed alone said "${said}"`);
  if (failures === failedBefore) {
    log("ok a link opens its scene with its settings shown, the address follows, Copy Link, embed and a bad link");
  }
}

// A panel button clicked on the page reaches the program, and its group follows.
async function panelCase(code) {
  const w = await open(code);
  const bar = await until(() => [...w.document.querySelectorAll(".bar")]
    .find((b) => !b.hidden && b.querySelector("button:not(:disabled):not(.checked)")), "a panel");
  const button = bar.querySelector("button:not(:disabled):not(.checked)");
  const id = +button.dataset.control;
  button.click();
  await w.molarium.idle();
  if (!button.classList.contains("checked") && !(w.molarium.query(id) & 4)) {
    // A push button has no check of its own; it counts if the program handled it.
    if (!(w.molarium.query(id) & 1)) fail(`panel button ${id} was not handled`);
  }
  log(`ok panel button ${id} ("${button.textContent}") clicked on bar ${bar.dataset.bar}`);
  // A check box keeps its box and words when the program mirrors its state, and a click
  // reaches the program, which turns it over.
  const box = [...w.document.querySelectorAll(".bar:not([hidden]) label input[type=checkbox]")]
    .find((b) => !b.disabled);
  if (!box) {
    fail("no check box on the panels of " + code);
    return;
  }
  const label = box.parentElement.textContent.trim();
  const was = box.checked;
  box.click();
  await w.molarium.idle();
  if (!box.isConnected || box.checked === was || box.parentElement.textContent.trim() !== label) {
    fail(`check box "${label}" was not turned over, or lost its box or words`);
  } else {
    log(`ok check box "${label}" turned ${box.checked ? "on" : "off"} on the panel`);
  }
}

// The program's memory does not grow over a long run.
async function memoryCase(code, ticks) {
  const w = await open(code);
  key(w, { key: "3", ctrlKey: true });
  await w.molarium.idle();
  await w.molarium.tick(500);
  const before = w.Module.HEAPU8.buffer.byteLength;
  for (let i = 0; i < ticks; i += 1000) await w.molarium.tick(1000);
  const after = w.Module.HEAPU8.buffer.byteLength;
  if (after !== before) fail(`memory grew from ${before} to ${after} bytes over ${ticks} ticks`);
  else log(`ok memory stays at ${before} bytes over ${ticks} ticks`);
}

// Every simulation in turn, each chosen in the chooser that Ctrl+O opens on the running page,
// runs Fast for some ticks; the page stays free of errors throughout.
async function everyCase(list, ticks) {
  const w = await open(list[0].code);
  for (const c of list) {
    if (c !== list[0]) {
      key(w, { key: "o", ctrlKey: true });  // File > Select New Simulation...
      await until(() => w.molarium.chooserLink(c.code), "the chooser's link " + c.code);
      await w.molarium.idle();
    }
    if (w.molarium.program() !== c.program) {
      fail(`${c.code}: the chooser selected ${w.molarium.program()}, not ${c.program}`);
      continue;
    }
    key(w, { key: "3", ctrlKey: true });
    await w.molarium.idle();
    await w.molarium.tick(ticks);
    if (!w.document.getElementById("overlay").hidden) fail(`${c.program}: a dialog is open`);
  }
  log(`ok every simulation (${list.length}) chosen and run for ${ticks} ticks`);
}

// The modal dialogs suspend the program and give it the page's answer: About closes, Copy's
// dialog copies (to the clipboard or as a download) and is cancelled.
async function dialogCase(code) {
  const w = await open(code);
  const overlay = w.document.getElementById("overlay");
  key(w, { key: "F1" });
  await until(() => !overlay.hidden && w.document.querySelector("#dialog-body iframe"), "About");
  w.document.getElementById("dialog-close").click();
  await w.molarium.idle();
  if (!overlay.hidden) fail("About did not close");
  for (const answer of ["Copy", "Cancel"]) {
    key(w, { key: "c", ctrlKey: true });
    const button = await until(() => [...w.document.querySelectorAll("#dialog-body button")]
      .find((b) => b.textContent === answer), "Copy's " + answer + " button");
    button.click();
    await w.molarium.idle();
    if (!overlay.hidden) fail(`the copy dialog stayed open after ${answer}`);
  }
  await w.molarium.tick(10);
  log("ok About and Copy opened and answered");
  // View > Controls hides the tool bar and shows it again.
  const toolbar = w.document.getElementById("toolbar");
  const shown = () => w.getComputedStyle(toolbar).display !== "none";
  const before = shown();
  await w.molarium.command(ID_VIEW_CONTROLS);
  const after = shown();
  await w.molarium.command(ID_VIEW_CONTROLS);
  if (!before || after || !shown()) fail(`the tool bar shown ${before}, ${after}, ${shown()}`);
  else log("ok View > Controls hides and shows the tool bar");
}

// The hint line: over the blank placeholder when the start-up chooser is cancelled; over `code`
// and `other`, simulations that open stopped, until the first command or for its ticks.
async function hintCase(code, other) {
  const choose = "Choose a simulation: Select New Simulation (Ctrl+O)";
  const stopped = "Stopped: press Normal (Ctrl+2) to start";
  const failedBefore = failures;
  const w = await load();
  const hint = () => {
    const el = w.document.getElementById("hint");
    return el && !el.hidden ? el.textContent : "";
  };
  const chooser = () => {
    const f = w.document.querySelector("#dialog-body iframe");
    return f && f.contentDocument && f.dataset.hooked === f.contentDocument.URL;
  };
  await until(() => w.molarium && chooser(), "the start-up chooser");
  w.document.getElementById("dialog-close").click();
  await w.molarium.ready;
  await w.molarium.idle();
  await w.molarium.tick(2);
  if (hint() !== choose) fail(`over the placeholder the hint reads "${hint()}"`);
  // No simulation is shown: the tab names only the program.
  if (w.document.title !== "Molarium") fail(`over the placeholder the tab says "${w.document.title}"`);
  key(w, { key: "o", ctrlKey: true });
  await until(() => w.molarium.chooserLink(code), "the chooser's link " + code);
  await w.molarium.idle();
  await w.molarium.tick(2);
  if (hint() !== stopped) fail(`over ${code}, stopped, the hint reads "${hint()}"`);
  key(w, { key: "2", ctrlKey: true });
  await w.molarium.idle();
  await w.molarium.tick(2);
  if (hint() !== "") fail(`after Normal the hint still reads "${hint()}"`);
  // Another simulation that opens stopped speaks again, and its line goes by itself after its
  // ticks.
  key(w, { key: "o", ctrlKey: true });
  await until(() => w.molarium.chooserLink(other), "the chooser's link " + other);
  await w.molarium.idle();
  await w.molarium.tick(1);
  const shown = hint();
  await w.molarium.tick(300);
  if (shown !== stopped || hint() !== "") {
    fail(`the stopped hint read "${shown}", then "${hint()}" 300 ticks later`);
  }
  if (failures === failedBefore) log("ok the hint line over the placeholder and a stopped simulation");
}

// The tab names what is in front: the start-up chooser, then the simulation chosen, then About
// while it is open.
async function titleCase(code, title) {
  const failedBefore = failures;
  const w = await load();
  await until(() => w.molarium && w.document.querySelector("#dialog-body iframe"), "the chooser");
  const expect = (want, when) => {
    if (w.document.title !== want) fail(`${when} the tab says "${w.document.title}", not "${want}"`);
  };
  expect("Select a simulation - Molarium", "with the start-up chooser shown");
  await until(() => w.molarium.chooserLink(code), "the chooser's link " + code);
  await w.molarium.ready;
  await w.molarium.idle();
  expect(title + " - Molarium", "over " + code);
  key(w, { key: "F1" });
  await until(() => !w.document.getElementById("overlay").hidden, "About");
  expect("About Molarium - Molarium", "with About open");
  w.document.getElementById("dialog-close").click();
  await w.molarium.idle();
  expect(title + " - Molarium", "after About closed");
  if (failures === failedBefore) log("ok the tab names the chooser, the simulation and About");
}

// Exit ends the program without an error and says so; the page no longer reacts to a resize.
async function exitCase(code) {
  const failedBefore = failures;
  const w = await open(code);
  key(w, { key: "q", ctrlKey: true });  // File > Exit
  await w.molarium.idle();
  const frame = document.getElementById("app");
  frame.width = 900;  // the page's size changes after the end
  await frames(w);
  frame.width = 1100;
  await frames(w);
  const ended = w.document.getElementById("ended");
  if (!ended || ended.hidden || !/has ended/.test(ended.textContent)) {
    fail("after Exit the page does not say that Molarium has ended");
  }
  const again = w.document.getElementById("start-again");
  if (!again || w.document.activeElement !== again) fail("after Exit, Start again has no focus");
  if (failures === failedBefore) log("ok Exit ends the program and says so, without an error");
}

// Full screen follows the browser: the menu and tool bar come back however it is left (the
// browser's own exit, which the page learns only from its event; F11 again; Esc).
async function fullScreenCase(code) {
  const failedBefore = failures;
  const w = await open(code);
  const d = w.document;
  const shown = (id) => w.getComputedStyle(d.getElementById(id)).display !== "none";
  const enter = async () => {
    d.getElementById("view").focus();
    await press("F11");
    await w.molarium.idle();
    await until(() => d.fullscreenElement && !shown("menubar") && !shown("toolbar"),
                "full screen with the menu and tool bar hidden");
  };
  for (const [how, leave] of [["the browser's exit", () => d.exitFullscreen()],
                              ["F11", () => press("F11")],
                              ["Esc", () => press("Esc")]]) {
    await enter();
    await leave();
    await until(() => !d.fullscreenElement, "full screen left by " + how);
    await w.molarium.idle();
    await frames(w);
    await w.molarium.idle();
    if (!shown("menubar") || !shown("toolbar")) {
      fail(`full screen left by ${how}: the menu shown ${shown("menubar")}, the tool bar ${shown("toolbar")}`);
    }
    if (w.molarium.query(ID_VIEW_FULL_SCREEN) & 4) {
      fail(`full screen left by ${how}: View > Full Screen is still checked`);
    }
  }
  if (failures === failedBefore) log("ok full screen left by the browser, F11 and Esc restores the page");
}

// A dialog holds the keyboard: it takes the focus, Tab and Shift+Tab stay inside, the focus
// goes back when it closes, and a key pressed while it is open does not reach the page behind.
async function dialogFocusCase(code) {
  const failedBefore = failures;
  const w = await open(code);
  const d = w.document;
  const normal = d.querySelector(`#toolbar button[data-id="${ID_SPEED_NORMAL}"]`);
  const inside = () => d.getElementById("dialog").contains(d.activeElement);
  const openAbout = async () => {
    normal.focus();
    key(w, { key: "F1" });
    return until(() => {
      const f = d.querySelector("#dialog-body iframe");
      const doc = f && f.contentDocument;
      return doc && /about\.htm$/.test(doc.URL) && f.dataset.hooked === doc.URL && f;
    }, "About");
  };
  await openAbout();
  if (!inside()) fail("About did not take the focus");
  // Space on the focused element: inside the dialog (its close button) rather than the tool
  // bar's Normal behind it.
  await press("Space");
  if (!d.getElementById("overlay").hidden) d.getElementById("dialog-close").click();
  await w.molarium.idle();
  if (w.molarium.query(ID_SPEED_NORMAL) & 4) fail("a Space pressed over About reached Normal");
  if (d.activeElement !== normal) fail("the focus did not go back to Normal after About");
  const frame = await openAbout();
  const visited = new Set();
  for (const k of ["Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab",
                   "Shift+Tab", "Shift+Tab", "Shift+Tab", "Shift+Tab"]) {
    await press(k);
    if (!inside()) {
      fail(`${k} took the focus out of About, to ${d.activeElement.tagName}`);
      break;
    }
    visited.add(d.activeElement === frame ? frame.contentDocument.activeElement : d.activeElement);
  }
  if (!visited.has(d.getElementById("dialog-close")) || visited.size < 2) {
    fail(`Tab in About went round ${visited.size} places, without the close button among them`);
  }
  await press("Esc");
  await until(() => d.getElementById("overlay").hidden, "Esc to close About");
  await w.molarium.idle();
  if (d.activeElement !== normal) fail("the focus did not go back to Normal after Esc");
  // The chooser's links are a page of their own: Shift+Tab from the close button goes to its
  // last link, and Tab from there back to the close button.
  key(w, { key: "o", ctrlKey: true });
  // Its links, once its page has loaded (the frame starts with a blank one).
  const chooser = await until(() => {
    const f = d.querySelector("#dialog-body iframe");
    const doc = f && f.contentDocument;
    return doc && f.dataset.hooked === doc.URL && doc.querySelector("a[href]") && f;
  }, "the chooser");
  const close = d.getElementById("dialog-close");
  const links = [...chooser.contentDocument.querySelectorAll("a[href]")];
  if (d.activeElement !== close) fail("the chooser did not put the focus on its close button");
  await press("Shift+Tab");
  if (d.activeElement !== chooser || chooser.contentDocument.activeElement !== links[links.length - 1]) {
    fail("Shift+Tab from the chooser's close button did not go to its last link");
  }
  await press("Tab");
  if (d.activeElement !== close) fail("Tab from the chooser's last link did not go to its close button");
  await press("Esc");
  await until(() => d.getElementById("overlay").hidden, "Esc to close the chooser");
  await w.molarium.idle();
  if (failures === failedBefore) log("ok About and the chooser hold the focus, keep keys from the page and give the focus back");
}

// The menus from the keyboard: Down opens a menu at its first item, Up and Down go round it,
// Home and End, Right goes to the next menu, a letter to its item, Return chooses, Esc closes
// the menu back to its name and Tab leaves the bar with the menus closed. The Simulation menu
// keeps the Speed and Temperature headings, each between separators.
async function menuCase(code) {
  const failedBefore = failures;
  const w = await open(code);
  const d = w.document;
  const tops = [...d.querySelectorAll("#menubar .menu > button")];
  const focused = () => {
    const e = d.activeElement;
    return e && e.matches("#menubar li[data-id]") ? e.querySelector("span").textContent
         : e && e.matches("#menubar .menu > button") ? "[" + e.textContent + "]" : e.tagName;
  };
  const openMenus = () => [...d.querySelectorAll("#menubar .menu.open > button")]
    .map((b) => b.textContent).join(",");
  const expect = async (keys, item, menus) => {
    await press(...keys);
    if (focused() !== item || openMenus() !== menus) {
      fail(`menu keys ${keys.join(" ")}: the focus on ${focused()} with "${openMenus()}" open, ` +
           `not on ${item} with "${menus}" open`);
    }
  };
  tops[0].focus();
  await expect(["Down"], "Select New Simulation...", "Simulation");
  await expect(["Up"], "Exit", "Simulation");
  await expect(["Home"], "Select New Simulation...", "Simulation");
  await expect(["End", "Down"], "Select New Simulation...", "Simulation");
  await expect(["Right"], "Copy Image to Clipboard...", "View");
  await expect(["Left"], "Select New Simulation...", "Simulation");
  const read = (list) => [...list.children].map((li) =>
    li.matches(".separator") ? "-" : li.matches(".heading") ? "#" + li.textContent
    : li.matches(".group") ? "(" + read(li.firstElementChild) + ")"
    : li.querySelector("span").textContent).join(" | ");
  const structure = read(d.querySelector("#menubar .menu ul"));
  const want = "Select New Simulation... | Select Previous Simulation | Copy Link | - | " +
               "Restart Simulation | - | " +
               "#Speed | (Stop | Slow | Normal | Fast) | - | #Temperature | " +
               "(Step Up | Step Down | - | Heat Up Slowly | Cool Down Slowly) | - | " +
               "Sound Effects | - | Exit";
  if (structure !== want) fail(`the Simulation menu reads "${structure}", not "${want}"`);
  await expect(["F"], "Fast", "Simulation");
  await expect(["Return"], "DIV", "");
  await w.molarium.idle();
  if (!(w.molarium.query(ID_SPEED_FAST) & 4)) fail("Return on Fast in the menu did not choose Fast");
  if (d.activeElement !== d.getElementById("view")) fail("after a menu choice the view has no focus");
  tops[1].focus();
  await expect(["Down", "Esc"], "[View]", "");
  await expect(["Return", "Tab"], "BUTTON", "");
  if (d.getElementById("menubar").contains(d.activeElement)) fail("Tab stayed on the menu bar");
  if (failures === failedBefore) log("ok the menus from the keyboard, with their headings and separators");
}

// Every picture beside the scene is drawn at the screen's pixels, at 1.25, 2 and 3 device
// pixels to a CSS pixel and back at 1, after a change of density on the running page: each
// canvas holds one bitmap pixel per device pixel and keeps its place on the page, and at 2
// and 3 the thermometer, a counter and the close-ups are drawn anew, not enlarged. The last
// simulation's key shows a particle's close-up and name.
async function densityCase(codes) {
  const failedBefore = failures;
  await setScreen(1200, 1000, 1);
  const w = await open(codes[0], false);
  const d = w.document;
  const sizes = new Map();  // canvas -> its CSS size at scale 1
  const check = (canvas, name, scale) => {
    const r = canvas.getBoundingClientRect();
    const css = `${r.width.toFixed(2)}x${r.height.toFixed(2)}`;
    if (Math.abs(canvas.width - r.width * scale) > 1 || Math.abs(canvas.height - r.height * scale) > 1) {
      fail(`at ${scale} the ${name} holds ${canvas.width}x${canvas.height} pixels on ${css} CSS px`);
    }
    // The scene and the close-ups follow the view, whole device pixels of it.
    if (!sizes.has(canvas)) sizes.set(canvas, r);
    const was = sizes.get(canvas);
    if (name === "scene") return;
    // The close-ups' bar is as wide as the view and whole device pixels high.
    const closeUps = / close-ups$/.test(name);
    if ((Math.abs(was.width - r.width) > 0.01 && !closeUps) ||
        Math.abs(was.height - r.height) > (closeUps ? 1 : 0.01)) {
      fail(`at ${scale} the ${name} is ${css} CSS px, at 1 ${was.width}x${was.height}`);
    }
    if (scale < 2 || name === "scene") return;
    // An enlarged picture is made of scale x scale blocks of one colour each.
    const n = Math.round(scale);
    const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    for (let y = 0; y + n <= canvas.height; y += n) {
      for (let x = 0; x + n <= canvas.width; x += n) {
        const at = (4 * (y * canvas.width + x));
        for (let j = 0; j < n; j++) {
          for (let i = 0; i < n; i++) {
            const k = 4 * ((y + j) * canvas.width + x + i);
            if (data[k] !== data[at] || data[k + 1] !== data[at + 1] || data[k + 2] !== data[at + 2]) return;
          }
        }
      }
    }
    fail(`at ${scale} the ${name} is a picture enlarged ${n} times, not drawn at the screen's pixels`);
  };
  const pictures = () => [...d.querySelectorAll(".bar:not([hidden]) canvas")];
  for (const code of codes) {
    if (code !== codes[0]) {
      key(w, { key: "o", ctrlKey: true });
      await until(() => w.molarium.chooserLink(code), "the chooser's link " + code);
      await w.molarium.idle();
    }
    // The key: a click on a particle shows its close-up and its name on the close-ups' bar.
    if (code === codes[codes.length - 1]) {
      await w.molarium.command(w.molarium.resources().toolBar.find((b) => b.caption === "key").id);
      // On a particle: the scene's most saturated red or blue pixel, a sphere's body (the timer
      // and the bonds are white).
      const sceneCanvas = d.getElementById("scene");
      const pixels = sceneCanvas.getContext("2d").getImageData(0, 0, sceneCanvas.width, sceneCanvas.height).data;
      const colour = (i) => Math.max(pixels[i], pixels[i + 2]) - pixels[i + 1];
      let brightest = 0;
      for (let i = 0; i < pixels.length; i += 4) {
        if (colour(i) > colour(brightest)) brightest = i;
      }
      const scene = sceneCanvas.getBoundingClientRect();
      d.getElementById("view").dispatchEvent(new w.MouseEvent("mousedown", {
        bubbles: true, button: 0, clientX: scene.left + (brightest / 4 % sceneCanvas.width) * scene.width / sceneCanvas.width,
        clientY: scene.top + Math.floor(brightest / 4 / sceneCanvas.width) * scene.height / sceneCanvas.height }));
      await w.molarium.idle();
    }
    for (const scale of [1, 1.25, 2, 3, 1]) {
      await setScreen(1200, 1000, scale);
      await frames(w, 4);
      await w.molarium.idle();
      await w.molarium.tick(2);
      if (!pictures().length) fail(`${code} shows no picture on its panels`);
      for (const canvas of pictures()) check(canvas, `${code} picture ${canvas.dataset.control}`, scale);
      if (code === codes[codes.length - 1]) check(d.getElementById("inset"), `${code} close-ups`, scale);
      check(d.getElementById("scene"), "scene", scale);
      check(d.querySelector("#toolbar canvas"), "tool bar's picture", scale);
    }
  }
  document.getElementById("app").style.cssText = "";
  document.documentElement.style.overflow = "";
  await askView({ width: 1200, height: 1000, scale: 1 });
  if (failures === failedBefore) log("ok every picture at the screen's pixels at 1, 1.25, 2 and 3, drawn again as it changes");
}

// The scene is drawn at the screen's pixels, and the text in it at the screen's scale: Electron
// Structure's name (white, in the scene's top left, above the configuration) stands as many
// times as tall as at 1 as the screen has pixels to one of the page's.
async function sceneTextCase(code) {
  const failedBefore = failures;
  await setScreen(1200, 1000, 1);
  const w = await open(code, false);
  const d = w.document;
  key(w, { key: "0", ctrlKey: true });  // Stop: the electrons stay where they are
  await w.molarium.idle();
  const inkOf = (scale) => {
    const c = d.getElementById("scene");
    // The name's line: 34 of the scene's text pixels from the top, the left half.
    const rows = Math.ceil(34 * scale);
    const data = c.getContext("2d").getImageData(0, 0, Math.floor(c.width / 2), rows).data;
    const width = Math.floor(c.width / 2);
    let top = -1;
    let bottom = -1;
    for (let y = 0; y < rows; y++) {
      for (let x = 0; x < width; x++) {
        const k = 4 * (y * width + x);
        if (data[k] === 255 && data[k + 1] === 255 && data[k + 2] === 255) {
          if (top < 0) top = y;
          bottom = y;
          break;
        }
      }
    }
    return top < 0 ? 0 : bottom - top + 1;
  };
  const heights = new Map();
  for (const scale of [1, 1.25, 2]) {
    await setScreen(1200, 1000, scale);
    await frames(w, 4);
    await w.molarium.idle();
    w.molarium.tick(2);
    heights.set(scale, inkOf(scale));
  }
  const one = heights.get(1);
  if (one < 15) fail(`${code}: the name in the scene is ${one} px tall at 1`);
  for (const [scale, h] of heights) {
    if (Math.abs(h - scale * one) > 2) {
      fail(`${code}: at ${scale} the name in the scene is ${h} device px tall, at 1 ${one}: not ${scale} times as tall`);
    }
  }
  document.getElementById("app").style.cssText = "";
  document.documentElement.style.overflow = "";
  await askView({ width: 1200, height: 1000, scale: 1 });
  if (failures === failedBefore) {
    log(`ok the scene's text at the screen's scale: ${[...heights].map(([s, h]) => `${h} px at ${s}`).join(", ")}`);
  }
}

// The page on the screens of a class: a phone upright and on its side, a tablet upright, a
// tablet or small laptop, a laptop in a browser window and a large screen at 2. The chooser
// fits the width; with Changes of State, and with Simple Reaction and its graph, nothing
// overlaps (menu, tool bar, panels, thermometer, scene, close-ups, graph), every control stays
// inside its panel and the page, the tool bar needs no scroll bar and, on a phone, the scene is
// the largest square its view leaves and takes at least 80 % of the narrow side; upright the
// thermometer lies along the width, on its side the panels stand beside the scene. Screenshots
// of each are kept when the run names a folder for them.
const ID_VIEW_GRAPH = 32831;
const screens = [[390, 844, 3, true], [844, 390, 3, true], [768, 1024, 2, true], [1024, 768, 1, false],
                 [1366, 657, 1.25, false], [1920, 1080, 2, false]];
function checkLayout(w, what) {
  const d = w.document;
  const vw = w.innerWidth;
  const vh = w.innerHeight;
  const rectOf = (e) => e.getBoundingClientRect();
  const shown = (e) => e && !e.hidden && w.getComputedStyle(e).display !== "none" &&
                       rectOf(e).width > 0 && rectOf(e).height > 0;
  const inside = (a, b, slack = 0.5) => a.left >= b.left - slack && a.top >= b.top - slack &&
                                        a.right <= b.right + slack && a.bottom <= b.bottom + slack;
  const regions = [["menu", d.getElementById("menubar")], ["tool bar", d.getElementById("toolbar")],
                   ["scene", d.getElementById("scene")], ["close-ups", d.getElementById("inset-bar")],
                   ["graph", d.getElementById("graph-panel")]];
  for (const bar of d.querySelectorAll(".bar")) regions.push(["panel " + bar.getAttribute("aria-label"), bar]);
  const visible = regions.filter(([, e]) => shown(e));
  const page = { left: 0, top: 0, right: vw, bottom: vh };
  for (const [name, e] of visible) {
    // A panel may scroll inside its dock when the room is short; the dock itself stays on the page.
    const box = e.classList.contains("bar") ? e.parentElement : e;
    if (!inside(rectOf(box), page)) {
      const r = rectOf(box);
      fail(`${what}: the ${name} (${r.left.toFixed(0)},${r.top.toFixed(0)})-(${r.right.toFixed(0)},${r.bottom.toFixed(0)}) leaves the ${vw}x${vh} page`);
    }
  }
  const clipped = (e) => {
    // The part of a panel that its dock shows.
    const r = rectOf(e);
    const dock = e.classList.contains("bar") ? rectOf(e.parentElement) : r;
    return { left: Math.max(r.left, dock.left), top: Math.max(r.top, dock.top),
             right: Math.min(r.right, dock.right), bottom: Math.min(r.bottom, dock.bottom) };
  };
  for (let i = 0; i < visible.length; i++) {
    for (let j = i + 1; j < visible.length; j++) {
      const a = clipped(visible[i][1]);
      const b = clipped(visible[j][1]);
      const x = Math.min(a.right, b.right) - Math.max(a.left, b.left);
      const y = Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top);
      if (x > 0.5 && y > 0.5) fail(`${what}: the ${visible[i][0]} and the ${visible[j][0]} overlap by ${x.toFixed(0)}x${y.toFixed(0)} px`);
    }
  }
  for (const bar of d.querySelectorAll(".bar")) {
    if (!shown(bar)) continue;
    for (const control of bar.children) {
      if (shown(control) && !inside(rectOf(control), rectOf(bar))) {
        fail(`${what}: "${control.textContent.trim() || control.tagName}" spills out of the panel ${bar.getAttribute("aria-label")}`);
      }
    }
  }
  const toolbar = d.getElementById("toolbar");
  if (shown(toolbar)) {
    if (toolbar.scrollHeight > toolbar.clientHeight + 1 || toolbar.scrollWidth > toolbar.clientWidth + 1) {
      fail(`${what}: the tool bar scrolls (${toolbar.scrollWidth}x${toolbar.scrollHeight} in ${toolbar.clientWidth}x${toolbar.clientHeight})`);
    }
    for (const b of toolbar.querySelectorAll("button")) {
      if (!inside(rectOf(b), rectOf(toolbar))) fail(`${what}: the tool bar hides "${b.title}"`);
    }
  }
  const root = d.scrollingElement;
  if (root.scrollWidth > vw + 1 || root.scrollHeight > vh + 1) {
    fail(`${what}: the page scrolls (${root.scrollWidth}x${root.scrollHeight})`);
  }
  // Even a pixel too many shows a scroll bar, which takes its width from the page.
  if (root.clientWidth < vw || root.clientHeight < vh) {
    fail(`${what}: the page shows a scroll bar (${root.clientWidth}x${root.clientHeight} of ${vw}x${vh})`);
  }
  const scene = rectOf(d.getElementById("scene"));
  const narrow = Math.min(vw, vh);
  const phone = narrow <= 480;
  if (phone && scene.width < 0.8 * narrow) {
    fail(`${what}: the scene is ${scene.width.toFixed(0)} px wide, under 80 % of ${narrow}`);
  }
  // On a phone the scene is the largest square its view leaves, less the view's margin of 16
  // device pixels.
  const view = rectOf(d.getElementById("view"));
  if (phone && Math.min(scene.width, scene.height) < Math.min(view.width, view.height) - 16 / w.devicePixelRatio - 1) {
    fail(`${what}: the scene is ${scene.width.toFixed(0)}x${scene.height.toFixed(0)} px in a view of ${view.width.toFixed(0)}x${view.height.toFixed(0)}`);
  }
  // On a phone on its side the panels stand beside the scene, not above or below it.
  if (phone && vw > vh) {
    for (const bar of d.querySelectorAll(".bar")) {
      if (!shown(bar)) continue;
      const r = clipped(bar);
      if (r.left < scene.right - 0.5 && r.right > scene.left + 0.5) {
        fail(`${what}: the panel ${bar.getAttribute("aria-label")} is above or below the scene, not beside it`);
      }
    }
  }
  const thermometer = d.querySelector(".bar:not([hidden]) canvas[data-control]");
  if (vw <= 480 && thermometer && shown(thermometer.parentElement) &&
      rectOf(thermometer).width <= rectOf(thermometer).height) {
    fail(`${what}: the thermometer stands upright on a phone`);
  }
}

async function layoutCase() {
  const failedBefore = failures;
  for (const [width, height, scale, touch] of screens) {
    await setScreen(width, height, scale, touch);
    const name = `${width}x${height}`;
    const w = await load("seed=1", false);
    const d = w.document;
    const frame = await until(() => {
      const f = d.querySelector("#dialog-body iframe");
      return w.molarium && f && f.contentDocument && f.dataset.hooked === f.contentDocument.URL &&
             f.contentDocument.querySelector("a[href]") && f;
    }, "the chooser");
    // Its pictures loaded and shown, so that the screenshot is the same each time.
    await until(() => [...frame.contentDocument.images].every((i) => i.complete), "the chooser's pictures");
    await Promise.all([...frame.contentDocument.images].map((i) => i.decode().catch(() => {})));
    await frames(w, 4);
    const chooser = frame.contentDocument.scrollingElement;
    if (chooser.scrollWidth > chooser.clientWidth + 1) {
      fail(`${name}: the chooser needs ${chooser.scrollWidth} px in ${chooser.clientWidth}`);
    }
    const dialog = d.getElementById("dialog").getBoundingClientRect();
    if (dialog.left < 0 || dialog.top < 0 || dialog.right > width || dialog.bottom > height) {
      fail(`${name}: the chooser's box leaves the page`);
    }
    await screenshot(`chooser-${name}`, false);
    w.molarium.chooserLink("1-1");
    await w.molarium.ready;
    await w.molarium.idle();
    await frames(w, 4);
    await w.molarium.idle();
    await w.molarium.tick(2);
    checkLayout(w, `${name} Changes of State`);
    await screenshot(`changes-of-state-${name}`);
    key(w, { key: "o", ctrlKey: true });
    await until(() => w.molarium.chooserLink("3-1"), "the chooser's link 3-1");
    await w.molarium.idle();
    await w.molarium.command(ID_VIEW_GRAPH);
    await frames(w, 4);
    await w.molarium.idle();
    key(w, { key: "3", ctrlKey: true });
    await w.molarium.idle();
    await w.molarium.tick(300);
    await frames(w, 2);
    checkLayout(w, `${name} Simple Reaction with its graph`);
    await screenshot(`simple-reaction-graph-${name}`);
  }
  document.getElementById("app").style.cssText = "";
  document.documentElement.style.overflow = "";
  await askView({ width: 1200, height: 1000, scale: 1 });
  if (failures === failedBefore) log("ok the page on a phone, a tablet, laptops and a large screen");
}

// The page in every shipped language (lang=LANG,LANG,...): the root names the language and its
// direction; at a phone's and a laptop's size the chooser and About are the pages in that
// language, Changes of State (a check box turned over) and Simple Reaction with its graph lay
// out with nothing clipped or overlapping and every panel caption in the language, and
// axe-core finds nothing; a language written from right to left mirrors the page (the panel at
// the left of the scene, the tool bar at its right), the others do not. View > Language changes
// everything at once without a reload and leaves the run as it was: the scene after switching
// back and forth is the scene of the same ticks in one language. Without a lang the page takes
// the browser's first shipped language; a lang the program does not ship is said, naming the
// shipped ones, and the page is English. With `shots`, screenshots of
// each language go to LANG/ in the run's folder.
const ID_VIEW_GRAPH_L = 32831;
async function languageShown(w, code, what) {
  const d = w.document;
  const tag = code.replace("_", "-");
  if (d.documentElement.lang !== tag) fail(`${what}: the page's lang is "${d.documentElement.lang}", not "${tag}"`);
  const rtl = w.molarium.languages().find((l) => l.code === code).rtl;
  if (d.documentElement.dir !== (rtl ? "rtl" : "ltr")) fail(`${what}: the page's dir is "${d.documentElement.dir}"`);
  // Every caption of a shown panel is the program's template's in this language, or a number
  // the program wrote.
  const templates = new Map(w.molarium.resources().bars.map((b) => [String(b.id), b]));
  for (const bar of d.querySelectorAll(".bar:not([hidden])")) {
    for (const control of bar.children) {
      const c = control.templateIndex === undefined ? null : templates.get(bar.dataset.bar).controls[control.templateIndex];
      if (!c || !c.caption || control.tagName === "CANVAS") continue;
      const words = (control.tagName === "LABEL" ? control.querySelector("span") : control).textContent;
      const want = c.caption.replace(/\r/g, "").replace(/&/g, "");
      if (words !== want && !/^[\d\s.,]*$/.test(words)) fail(`${what}: the panel shows "${words}", not "${want}"`);
    }
  }
  // Right to left, a number or formula among the words keeps its own order: it stands in an
  // element that reads left to right.
  if (rtl) {
    const walker = d.createTreeWalker(d.getElementById("app"), w.NodeFilter.SHOW_TEXT);
    for (let n = walker.nextNode(); n; n = walker.nextNode()) {
      const e = n.parentElement;
      if (!/[0-9A-Za-z]/.test(n.textContent) || !e.closest(".bar:not([hidden]), #menubar li") ||
          e.closest("[dir=ltr]")) continue;
      fail(`${what}: "${n.textContent}" in "${e.textContent}" is not kept left to right`);
    }
  }
  return rtl;
}
function mirrored(w, rtl, what) {
  const d = w.document;
  if (d.body.classList.contains("narrow")) return;  // a phone stacks the page: no sides
  const scene = d.getElementById("scene").getBoundingClientRect();
  const toolbar = d.getElementById("toolbar").getBoundingClientRect();
  const bar = [...d.querySelectorAll("#dock-right .bar, #dock-left .bar")]
    .find((b) => !b.hidden && b.dataset.bar !== String(w.molarium.resources().thermometer));
  const panel = bar && bar.getBoundingClientRect();
  if (rtl) {
    if (!panel || panel.right > scene.left + 0.5) fail(`${what}: the panel is not at the left of the scene`);
    if (toolbar.left < scene.right - 0.5) fail(`${what}: the tool bar is not at the right of the scene`);
  } else {
    if (!panel || panel.left < scene.right - 0.5) fail(`${what}: the panel is not at the right of the scene`);
    if (toolbar.right > scene.left + 0.5) fail(`${what}: the tool bar is not at the left of the scene`);
  }
}
async function framedPage(w, pattern, what, links = false) {
  const d = w.document;
  return until(() => {
    const f = d.querySelector("#dialog-body iframe");
    const doc = f && f.contentDocument;
    return doc && pattern.test(doc.URL) && f.dataset.hooked === doc.URL && doc.body &&
           (!links || doc.querySelector("a[href]")) &&
           doc.readyState === "complete" && [...doc.images].every((i) => i.complete) && f;
  }, what);
}
// "all": every language the program ships, as View > Language lists them.
async function languageCodes(list) {
  if (list !== "all") return list.split(",");
  const w = await load("seed=1&lang=en", false);
  await until(() => w.molarium && w.molarium.resources(), "the page");
  return w.molarium.languages().map((l) => l.code);
}
async function languageCase(codes, shots) {
  const failedBefore = failures;
  const sizes = [[390, 844, 3, true], [1366, 657, 1.25, false]];
  for (const code of codes) {
    for (const [width, height, scale, touch] of sizes) {
      await setScreen(width, height, scale, touch);
      const what = `${code} at ${width}x${height}`;
      const w = await load(`seed=1&lang=${code}`, false);
      const d = w.document;
      await until(() => w.molarium, "the page");
      const suffix = code === "en" ? "" : `\\.${code}`;
      let frame = await framedPage(w, new RegExp(`/index${suffix}\\.htm$`), `the chooser in ${code}`, true);
      const tag = code.replace("_", "-");
      if (frame.contentDocument.documentElement.lang !== tag) fail(`${what}: the chooser's lang is "${frame.contentDocument.documentElement.lang}"`);
      const chooser = frame.contentDocument.scrollingElement;
      if (chooser.scrollWidth > chooser.clientWidth + 1) fail(`${what}: the chooser needs ${chooser.scrollWidth} px in ${chooser.clientWidth}`);
      // Behind the start-up chooser the page is laid out as well: no scroll bar.
      const root = d.scrollingElement;
      if (root.scrollHeight > w.innerHeight + 1 || root.clientWidth < w.innerWidth) {
        fail(`${what}: behind the chooser the page scrolls (${root.scrollWidth}x${root.scrollHeight})`);
      }
      await axeCheck(w, `${what}, the page with the chooser`);
      await axeCheck(frame.contentWindow, `${what}, the chooser`);
      const shoot = shots && width === 1366;
      if (shoot) { await frames(w, 4); await screenshot(`${code}/chooser`, false); }
      w.molarium.chooserLink("1-1");
      await started(w);
      // A check box turned over: the program mirrors it back with its words.
      const box = [...d.querySelectorAll(".bar:not([hidden]) label input[type=checkbox]")].find((b) => !b.disabled);
      if (box) { box.click(); await w.molarium.idle(); }
      w.molarium.tick(40);
      await frames(w, 4);
      await w.molarium.idle();
      const rtl = await languageShown(w, code, `${what} Changes of State`);
      checkLayout(w, `${what} Changes of State`);
      mirrored(w, rtl, `${what} Changes of State`);
      await axeCheck(w, `${what}, Changes of State`);
      if (shoot) await screenshot(`${code}/changes-of-state`, false);
      key(w, { key: "o", ctrlKey: true });
      await until(() => w.molarium.chooserLink("3-1"), "the chooser's link 3-1");
      await w.molarium.idle();
      await w.molarium.command(ID_VIEW_GRAPH_L);
      await frames(w, 4);
      await w.molarium.idle();
      key(w, { key: "3", ctrlKey: true });
      await w.molarium.idle();
      w.molarium.tick(300);
      await frames(w, 2);
      await languageShown(w, code, `${what} Simple Reaction`);
      if (shoot) {
        // Its panel and counters, then its graph.
        await w.molarium.command(ID_VIEW_GRAPH_L);
        await frames(w, 4);
        await w.molarium.idle();
        checkLayout(w, `${what} Simple Reaction`);
        await screenshot(`${code}/simple-reaction`, false);
        await w.molarium.command(ID_VIEW_GRAPH_L);
        await frames(w, 4);
        await w.molarium.idle();
      }
      checkLayout(w, `${what} Simple Reaction with its graph`);
      await axeCheck(w, `${what}, the graph`);
      if (shoot) await screenshot(`${code}/graph`, false);
      key(w, { key: "F1" });
      frame = await framedPage(w, new RegExp(`/about${suffix}\\.htm$`), `About in ${code}`);
      if (frame.contentDocument.documentElement.lang !== tag) fail(`${what}: About's lang is "${frame.contentDocument.documentElement.lang}"`);
      await axeCheck(frame.contentWindow, `${what}, About`);
      if (shoot) { await frames(w, 4); await screenshot(`${code}/about`, false); }
      d.getElementById("dialog-close").click();
      await w.molarium.idle();
    }
  }
  await setScreen(1366, 657, 1.25, false);
  // View > Language: at once, without a reload, and the run goes on as it was.
  const sameRun = async (switching) => {
    const w = await load("seed=1&lang=en", true);
    await until(() => w.molarium && w.molarium.chooserLink("3-1"), "the chooser's link 3-1");
    await started(w);
    w.kept = true;
    w.molarium.tick(50);
    for (const code of switching) {
      const d = w.document;
      const view = [...d.querySelectorAll("#menubar .menu")].find((m) => m.querySelector("li[lang]"));
      const item = view && view.querySelector(`li[lang="${code.replace("_", "-")}"]`);
      if (!item) { fail(`View > Language has no item for ${code}`); return null; }
      const title = d.title;
      const spoken = d.getElementById("spoken").textContent;
      const menuWords = () => [...d.querySelectorAll("#menubar .menu > button")].map((b) => b.textContent).join(" ");
      const menu = menuWords();
      view.querySelector("button").click();
      item.click();
      const frame = document.getElementById("app");
      const left = () => frame.contentDocument !== d;  // a reload or a new address
      await until(() => left() || d.documentElement.lang === code.replace("_", "-"), `the page in ${code}`);
      if (left() || !w.kept) {
        fail(`choosing ${code} reloaded the page`);
        return null;
      }
      await w.molarium.idle();
      if (w.molarium.program() !== 104) fail(`choosing ${code} left Simple Reaction`);
      if (code !== "en") {
        if (menuWords() === menu) fail(`choosing ${code} left the menu as "${menu}"`);
        if (d.title === title) fail(`choosing ${code} left the tab's title as "${title}"`);
        if (d.getElementById("spoken").textContent === spoken) fail(`choosing ${code} left the live region as "${spoken}"`);
      }
      if (new URLSearchParams(w.location.search).get("lang") !== code) fail(`choosing ${code} did not write lang=${code} into the address`);
      await languageShown(w, code, `after choosing ${code}`);
      mirrored(w, code === "ar", `after choosing ${code}`);
      w.molarium.tick(50);
    }
    return w;
  };
  const switched = await sameRun(codes.filter((c) => c !== "en").concat(["en"]));
  if (switched) {
    const scene = switched.document.getElementById("scene");
    const a = scene.getContext("2d").getImageData(0, 0, scene.width, scene.height).data;
    const ticks = 50 * (codes.length + 1);
    const plain = await load("seed=1&lang=en", true);
    await until(() => plain.molarium && plain.molarium.chooserLink("3-1"), "the chooser's link 3-1");
    await started(plain);
    plain.molarium.tick(ticks);
    await plain.molarium.idle();
    const b = plain.document.getElementById("scene").getContext("2d").getImageData(0, 0, scene.width, scene.height).data;
    let differing = 0;
    for (let i = 0; i < a.length; i += 4) if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) differing++;
    if (differing) fail(`switching languages changed the run: ${differing} pixels of the scene differ after ${ticks} ticks`);
  }
  // No lang: the browser's first language that is shipped, in whatever form the browser gives
  // it, else English.
  for (const [browser, want] of [["pt-BR,en", "pt-BR"], ["zh-Hans-CN,zh", "zh-CN"], ["de-AT,fr", "de"],
                                 ["ja,ar", "ar"], ["ja,ko", "en"]]) {
    await askView({ languages: browser });
    const b = await load("seed=1", false);
    await until(() => b.molarium && b.molarium.resources(), "the page");
    if (b.navigator.languages.join(",") !== browser) fail(`the browser's languages are ${b.navigator.languages}, not ${browser}`);
    if (b.document.documentElement.lang !== want) fail(`a browser in ${browser} shows the page in "${b.document.documentElement.lang}", not ${want}`);
  }
  await askView({ languages: "" });
  // A lang the program does not ship.
  const w = await load("seed=1&lang=xx", false);
  const said = await until(() => {
    const m = w.document.querySelector("#dialog-body .message");
    return m && m.textContent;
  }, "the message on lang=xx");
  const shipped = w.molarium.languages();
  if (!said.includes("'xx'") || !shipped.every((l) => said.includes(`lang=${l.code}`))) fail(`lang=xx says "${said}"`);
  w.document.querySelector("#dialog-body .buttons button").click();
  await framedPage(w, /\/index\.htm$/, "the English chooser after lang=xx", true);
  if (w.document.documentElement.lang !== "en") fail(`after lang=xx the page's lang is "${w.document.documentElement.lang}"`);
  document.getElementById("app").style.cssText = "";
  document.documentElement.style.overflow = "";
  await askView({ width: 1200, height: 1000, scale: 1 });
  if (failures === failedBefore) {
    log(`ok the page in ${codes.join(", ")}: laid out, mirrored where it reads from the right, axe-clean; ` +
        "View > Language switches at once and keeps the run; a bad lang is said");
  }
}

// What the page hands the browser: files offered as downloads, pictures written to the
// clipboard. Both are caught in the program's frame.
function catchOutputs(w) {
  const caught = { downloads: [], clipboard: [] };
  w.HTMLAnchorElement.prototype.click = function () {
    if (this.download) caught.downloads.push({ name: this.download, href: this.href });
  };
  Object.defineProperty(w.navigator, "clipboard", {
    configurable: true,
    value: { write: async (items) => { caught.clipboard.push(...items); } },
  });
  return caught;
}
async function pngSize(blob) {
  const bitmap = await createImageBitmap(blob);
  return `${bitmap.width}x${bitmap.height}`;
}

// The graph's Copy and Save as CSV, on the page as on the desktop: the CSV is the recorder's,
// the same text as molarium-cli's series of the same run; Copy puts the graph's picture on the
// clipboard.
async function graphCase(code, program, ticks) {
  const failedBefore = failures;
  const w = await open(code);
  const d = w.document;
  const caught = catchOutputs(w);
  key(w, { key: "g", ctrlKey: true });  // View > Graph
  await w.molarium.idle();
  key(w, { key: "3", ctrlKey: true });
  await w.molarium.idle();
  await w.molarium.tick(ticks);
  const button = (words) => [...d.querySelectorAll("#graph-panel button")]
    .find((b) => b.textContent === words && b.getBoundingClientRect().width > 0);
  const save = button("Save as CSV...");
  const copy = button("Copy");
  if (!save || !copy) {
    fail("the graph has no Copy or no Save as CSV... button");
    return;
  }
  save.click();
  await w.molarium.idle();
  if (caught.downloads.length !== 1 || !/\.csv$/.test(caught.downloads[0].name)) {
    fail(`Save as CSV offered ${JSON.stringify(caught.downloads.map((x) => x.name))}`);
  } else {
    const got = await (await w.fetch(caught.downloads[0].href)).text();
    const want = await (await fetch(`refs/${program}.csv`)).text();
    if (got !== want) {
      const a = got.split("\n");
      const b = want.split("\n");
      const at = a.findIndex((line, i) => line !== b[i]);
      fail(`the saved CSV differs from molarium-cli's series at line ${at + 1}: "${a[at]}", not "${b[at]}"`);
    }
  }
  copy.click();
  await w.molarium.idle();
  await until(() => caught.clipboard.length, "the graph's picture on the clipboard");
  const png = caught.clipboard[0].types.includes("image/png") && await caught.clipboard[0].getType("image/png");
  const got = png ? await pngSize(png) : "none";
  if (got !== "960x540") fail(`Copy put a picture of ${got} on the clipboard, not the graph's 960x540`);
  if (failures === failedBefore) log(`ok the graph's Save as CSV equals molarium-cli's series and Copy copies it`);
}

// Copy Image laid out as the desktop's: Copy and Cancel equal; the sizes one group of radio
// buttons and the 3D Spheres and Reverse Contrast boxes inside the Options group; nothing
// overlaps and nothing scrolls. Large and Copy then copy a 1024-pixel picture.
async function copyDialogCase(code) {
  const failedBefore = failures;
  const w = await open(code);
  const d = w.document;
  const caught = catchOutputs(w);
  key(w, { key: "c", ctrlKey: true });
  const body = await until(() => !d.getElementById("overlay").hidden && d.getElementById("dialog-body"), "Copy Image");
  const rect = (e) => e.getBoundingClientRect();
  const buttons = [...body.querySelectorAll("button")];
  const [copy, cancel] = ["Copy", "Cancel"].map((t) => buttons.find((b) => b.textContent === t));
  if (!copy || !cancel) {
    fail("Copy Image has no Copy or no Cancel button");
    return;
  }
  if (Math.abs(rect(copy).width - rect(cancel).width) > 0.5 || Math.abs(rect(copy).height - rect(cancel).height) > 0.5) {
    fail(`Copy Image's buttons differ: ${rect(copy).width}x${rect(copy).height} and ${rect(cancel).width}x${rect(cancel).height}`);
  }
  const group = [...body.querySelectorAll("fieldset")].find((f) => /Options/.test(f.querySelector("legend")?.textContent));
  const radios = [...body.querySelectorAll("input[type=radio]")];
  const boxes = [...body.querySelectorAll("input[type=checkbox]")];
  if (radios.length !== 4 || new Set(radios.map((r) => r.name)).size !== 1 || radios.filter((r) => r.checked).length !== 1) {
    fail(`Copy Image's sizes are ${radios.length} radio buttons, not one group of four with one chosen`);
  }
  if (boxes.length !== 2) fail(`Copy Image has ${boxes.length} check boxes, not 3D Spheres and Reverse Contrast`);
  const labels = [...radios, ...boxes].map((i) => i.closest("label")).filter(Boolean);
  const inside = (a, b) => a.left >= b.left && a.top >= b.top && a.right <= b.right && a.bottom <= b.bottom;
  if (!group) fail("Copy Image has no Options group");
  for (const label of labels) {
    if (!group || !inside(rect(label), rect(group))) fail(`"${label.textContent.trim()}" is not inside the Options group`);
  }
  const parts = [copy, cancel, ...labels];
  for (let i = 0; i < parts.length; i++) {
    for (let j = i + 1; j < parts.length; j++) {
      const a = rect(parts[i]);
      const b = rect(parts[j]);
      if (Math.min(a.right, b.right) > Math.max(a.left, b.left) + 0.5 && Math.min(a.bottom, b.bottom) > Math.max(a.top, b.top) + 0.5) {
        fail(`Copy Image's "${parts[i].textContent.trim()}" and "${parts[j].textContent.trim()}" overlap`);
      }
    }
  }
  if (body.scrollHeight > body.clientHeight + 1 || body.scrollWidth > body.clientWidth + 1) fail("Copy Image scrolls");
  const large = radios.find((r) => /1024/.test(r.closest("label")?.textContent));
  if (large) large.click();
  copy.click();
  await w.molarium.idle();
  await until(() => caught.clipboard.length, "the picture on the clipboard");
  const got = await pngSize(await caught.clipboard[0].getType("image/png"));
  if (got !== "1024x1024") fail(`Copy Image at Large copied ${got}`);
  if (failures === failedBefore) log("ok Copy Image laid out as the desktop's, and Large copies 1024 pixels");
}

// On a touch screen (pointer: coarse) every control a finger presses is at least 44 x 44 CSS
// px: the menus and their items, the tool bar, the panels' buttons and boxes, a dialog's close
// button and the graph's buttons.
async function touchCase() {
  const failedBefore = failures;
  for (const [width, height, scale] of [[390, 844, 3], [768, 1024, 2]]) {
    await setScreen(width, height, scale, true);
    const w = await open("1-1", false);
    const d = w.document;
    if (!w.matchMedia("(pointer: coarse)").matches) fail("the touch screen is not pointer: coarse");
    await frames(w, 4);
    await w.molarium.idle();
    const small = [];
    const measure = (what, elements) => {
      for (const e of elements) {
        const r = e.getBoundingClientRect();
        if (r.width === 0 || w.getComputedStyle(e).visibility === "hidden") continue;
        if (r.width < 43.5 || r.height < 43.5) {
          small.push(`${what} "${(e.textContent || e.title || e.getAttribute("aria-label") || "").trim().slice(0, 20)}" ${r.width.toFixed(0)}x${r.height.toFixed(0)}`);
        }
      }
    };
    const panelControls = () => [...d.querySelectorAll(".bar:not([hidden]) button, .bar:not([hidden]) label")];
    measure("menu", d.querySelectorAll("#menubar .menu > button"));
    measure("tool", d.querySelectorAll("#toolbar button"));
    measure("panel", panelControls());
    d.querySelector("#menubar .menu > button").click();
    await frames(w);
    measure("menu item", d.querySelectorAll("#menubar .menu.open li[data-id]"));
    d.querySelector("#menubar .menu > button").click();
    key(w, { key: "F1" });
    await until(() => !d.getElementById("overlay").hidden, "About");
    measure("dialog", [d.getElementById("dialog-close")]);
    d.getElementById("dialog-close").click();
    await w.molarium.idle();
    key(w, { key: "o", ctrlKey: true });
    await until(() => w.molarium.chooserLink("3-1"), "the chooser's link 3-1");
    await w.molarium.idle();
    key(w, { key: "g", ctrlKey: true });
    await w.molarium.idle();
    await frames(w, 3);
    measure("panel", panelControls());
    measure("graph", d.querySelectorAll("#graph-panel button"));
    await w.molarium.tick(2);
    key(w, { key: "c", ctrlKey: true });
    await until(() => !d.getElementById("overlay").hidden, "Copy Image");
    measure("Copy Image", d.querySelectorAll("#dialog-body button, #dialog-body label"));
    d.getElementById("dialog-close").click();
    await w.molarium.idle();
    if (small.length) fail(`${width}x${height}: touch targets under 44 px: ${small.join(", ")}`);
    await screenshot(`touch-${width}x${height}`, false);
    checkLayout(w, `${width}x${height} touch, Simple Reaction with its graph`);
  }
  document.getElementById("app").style.cssText = "";
  document.documentElement.style.overflow = "";
  await askView({ width: 1200, height: 1000, scale: 1 });
  if (failures === failedBefore) log("ok every touch target at least 44 x 44 px on a touch screen");
}

// A simulation running on its own timers (not the hand-driven clock) on a 1920 x 1080 screen
// at 2 keeps its ticks: over `frames` frames that fire the animation timer the view advances
// exactly one tick in each, counted by the program (in its worker, the worker's frames). With
// `timed` (the benchmark run), the main thread's time per frame is reported too:
// performance.now around the page's frame callback, with the page's handling of the worker's
// messages in a worker, median and 90th percentile, and the tick taken apart in the same scene
// (Step; the drawing into the bitmap; handing the pictures to the canvases). A figure to
// report, not a pass or fail: it depends on the machine. `where`: "worker=0" keeps the program
// on the page's thread, as in a browser that cannot draw from a worker; without it, the page's
// thread must fire no timer in any frame.
async function frameCase(code, frames, timed, where = "") {
  await setScreen(1920, 1080, 2);
  const frame = document.getElementById("app");
  frame.src = "index.html?seed=1" + (where ? "&" + where : "");
  await new Promise((r) => frame.addEventListener("load", r, { once: true }));
  const w = frame.contentWindow;
  w.addEventListener("error", (e) => fail("page error: " + e.message));
  await until(() => w.molarium && w.molarium.chooserLink(code), "the chooser's link " + code);
  await w.molarium.ready;
  await w.molarium.idle();
  key(w, { key: "3", ctrlKey: true });
  await w.molarium.idle();
  await w.molarium.timeFrames(60);  // the engine compiles the hot code first
  const records = await w.molarium.timeFrames(+frames);
  const thread = w.molarium.inWorker ? "in its worker" : "on the page's thread";
  const fired = records.filter((r) => r.fired);
  const uneven = fired.slice(1).filter((r, i) => r.ticks - fired[i].ticks !== 1).length;
  const ticks = fired[fired.length - 1].ticks - fired[0].ticks;
  // Where the browser lets a worker draw, the page's own thread fires no tick at all.
  const onPage = records.filter((r) => (r.onPage === undefined ? r.fired : r.onPage)).length;
  if (!where && onPage) {
    fail(`frame ${code}: the page's thread ran the program's timers in ${onPage} of ` +
         `${records.length} frames, not its worker`);
  }
  if (fired.length < records.length / 2 || uneven) {
    fail(`frame ${code} ${thread}: ${fired.length} of ${records.length} frames fired the timer and ` +
         `${uneven} did not advance exactly one tick (${ticks} ticks in ${fired.length - 1} frames)`);
  } else {
    log(`ok ${code} on its own timers at 1920x1080 x2 ${thread} ticks once in every frame: ` +
        `${ticks} ticks in ${fired.length - 1} frames`);
  }
  if (timed) {
    const median = (list) => list[Math.floor(list.length / 2)];
    const main = records.map((r) => r.ms).sort((a, b) => a - b);
    const tick = median(fired.map((r) => r.timers).sort((a, b) => a - b));
    const scene = await w.molarium.scenePixels();
    // The same tick taken apart, timed inside the module in this scene.
    const { step, alone, shown } = await w.molarium.timeTick(100);
    log(`frame ${code} ${thread}: ${median(main).toFixed(2)} ms median, ` +
        `${main[Math.floor(main.length * 0.9)].toFixed(2)} ms 90th percentile of main thread per frame ` +
        `over ${main.length} frames, scene ${scene.width}x${scene.height}; the tick ${tick.toFixed(2)} ms ` +
        `median ${thread}: Step ${step.toFixed(2)} ms, drawing the scene ${(alone - step).toFixed(2)} ms, ` +
        `handing it to the canvas ${(shown - alone).toFixed(2)} ms`);
  }
  frame.style.cssText = "";
  document.documentElement.style.overflow = "";
  await askView({ width: 1200, height: 1000, scale: 1 });
}

// The program in its worker (the page's choice where the browser lets a worker draw the scene)
// shows what molarium-cli renders: a link's scene, pixel for pixel, after the same ticks of the
// hand-driven clock. `given` is QUERY|TICKS, as for the link check.
async function workerCase(given) {
  const [query, ticks] = given.split("|");
  const w = await load(query + "&worker=1");
  await started(w);
  if (!w.molarium.inWorker) {
    fail("the page kept the program on its own thread, though this browser lets a worker draw");
    return;
  }
  if (w.molarium.program() !== 104) fail(`the link in a worker opened ${w.molarium.program()}, not 104`);
  await w.molarium.tick(+ticks);
  await sameScene(w, "link", "the link with the program in a worker", `after ${ticks} ticks`);
}

// The commands that had no key get one, pressed for real, and their menus show it: F8 the
// thermometer, F9 the tool bar, Ctrl+D 3D Spheres, Shift+F1 the web site.
async function keysCase(code) {
  const failedBefore = failures;
  const w = await open(code);
  const d = w.document;
  const ID_SPHERES_3D = 32791;
  const shown = (e) => e && w.getComputedStyle(e).display !== "none";
  const thermometer = () => d.querySelector(`.bar[data-bar="${w.molarium.resources().thermometer}"]`);
  let opened = null;
  w.open = (url) => { opened = url; return null; };
  const spheres = () => !!(w.molarium.query(ID_SPHERES_3D) & 4);
  const cases = [
    ["F8", "Thermometer", () => !shown(thermometer())],
    ["F9", "Controls", () => !shown(d.getElementById("toolbar"))],
    ["Ctrl+D", "3D Spheres", ((before) => () => spheres() !== before)(spheres())],
    ["Shift+F1", "Link to Website...", () => !!opened],
  ];
  for (const [keys, name, done] of cases) {
    d.getElementById("view").focus();
    await press(keys);
    await w.molarium.idle();
    await frames(w);
    if (!done()) fail(`${keys} did not give ${name}`);
    const item = [...d.querySelectorAll("#menubar li[data-id]")]
      .find((li) => li.querySelector("span").textContent === name);
    if (!item || item.querySelector(".key").textContent !== keys) {
      fail(`the menu shows ${name} with the key "${item && item.querySelector(".key").textContent}"`);
    }
  }
  if (failures === failedBefore) log("ok F8, F9, Ctrl+D and Shift+F1 give their commands and the menus show them");
}

// The focus shows wherever the keyboard takes it: on the menu bar and in its menus, on every
// stop of Tab through the page (tool bar, scene, panel buttons and boxes, the graph's
// buttons), on every stop inside Copy Image, and on the links of the chooser and About. Each
// element focused by real key presses has an outline at least 2 px wide.
async function focusCase(code) {
  const failedBefore = failures;
  const w = await open(code);
  const d = w.document;
  key(w, { key: "g", ctrlKey: true });  // the graph, with its buttons
  await w.molarium.idle();
  w.molarium.tick(30);
  await frames(w);
  // The element with the focus, inside a framed page when the focus is there.
  const focused = () => {
    let win = w;
    let e = d.activeElement;
    while (e && e.tagName === "IFRAME" && e.contentDocument && e.contentDocument.activeElement &&
           e.contentDocument.activeElement !== e.contentDocument.body) {
      win = e.contentWindow;
      e = win.document.activeElement;
    }
    return e && e !== win.document.body ? [win, e] : [win, null];
  };
  const nameOf = (e) => (e.getAttribute("aria-label") || e.title || e.textContent.trim().slice(0, 40) ||
                         e.id || e.tagName).replace(/\s+/g, " ");
  const unseen = [];
  const see = (where) => {
    const [win, e] = focused();
    if (!e) return null;
    const cs = win.getComputedStyle(e);
    if (cs.outlineStyle === "none" || cs.outlineStyle === "auto" || parseFloat(cs.outlineWidth) < 2 ||
        cs.outlineColor === "rgba(0, 0, 0, 0)") {
      const text = `${where}: ${e.tagName.toLowerCase()} "${nameOf(e)}" (outline ${cs.outline})`;
      if (!unseen.includes(text)) unseen.push(text);
    }
    return e;
  };
  // Tab until the focus comes round again or leaves; the elements it stopped on.
  const walk = async (where, most) => {
    const stops = [];
    for (let i = 0; i < most; i++) {
      await press("Tab");
      const e = see(where);
      if (!e || stops.includes(e)) break;
      stops.push(e);
    }
    return stops;
  };
  const reached = (stops, selector, what) => {
    if (!stops.some((e) => e.matches(selector))) fail(`Tab never reached ${what}`);
  };

  const tops = [...d.querySelectorAll("#menubar .menu > button")];
  tops[0].focus();
  await press("Right");
  await press("Left");
  see("the menu bar");
  await press("Down");
  see("the Simulation menu");
  await press("Down");
  see("the Simulation menu");
  await press("Esc");
  see("the menu bar");
  const page = await walk("the page", 150);
  reached(page, "#toolbar button", "the tool bar");
  reached(page, "#view", "the scene");
  reached(page, ".bar button", "a panel's button");
  reached(page, ".bar input", "a panel's box");
  reached(page, "#graph-buttons button", "the graph's buttons");

  d.getElementById("view").focus();
  await press("Ctrl+C");
  await until(() => [...d.querySelectorAll("#dialog-body button")].find((b) => b.textContent === "Cancel"), "Copy Image");
  see("Copy Image");
  const copy = await walk("Copy Image", 40);
  reached(copy, "#dialog-body button", "Copy Image's buttons");
  reached(copy, "#dialog-body input[type=radio]", "Copy Image's sizes");
  reached(copy, "#dialog-body input[type=checkbox]", "Copy Image's boxes");
  await press("Esc");
  await w.molarium.idle();

  // The chooser's links, About's page (which scrolls, and has no links) and their Close.
  for (const [keys, name, url] of [["Ctrl+O", "the chooser", /index\.htm/], ["F1", "About", /about\.htm$/]]) {
    d.getElementById("view").focus();
    await press(keys);
    await until(() => {
      const f = d.querySelector("#dialog-body iframe");
      const doc = f && f.contentDocument;
      return doc && url.test(doc.URL) && f.dataset.hooked === doc.URL;
    }, name);
    const stops = await walk(name, 80);
    const links = stops.filter((e) => e.matches("a[href]")).length;
    if (url.test("index.htm") && links < 2) fail(`Tab reached ${links} links on ${name}`);
    reached(stops, "#dialog-close", `the Close of ${name}`);
    await press("Esc");
    await w.molarium.idle();
  }
  for (const text of unseen) fail(`no visible focus on ${text}`);
  if (failures === failedBefore) {
    log(`ok a visible focus on the menus, ${page.length} stops of the page, ${copy.length} of Copy Image and the links of the chooser and About`);
  }
}

// Copy Link where the browser refuses the clipboard: the address is offered in a field that
// holds the focus with all of it selected, so that Ctrl+C (a real key press) copies it whole;
// OK closes the dialog and gives the focus back.
async function copyLinkCase(code) {
  const failedBefore = failures;
  const w = await open(code);
  const d = w.document;
  let refused = 0;
  Object.defineProperty(w.navigator, "clipboard", {
    configurable: true,
    value: { writeText: async () => { refused++; throw new w.DOMException("Write permission denied.", "NotAllowedError"); } },
  });
  d.getElementById("view").focus();
  await press("Alt+L");
  await until(() => !d.getElementById("overlay").hidden, "the Copy Link dialog");
  const link = w.location.href;
  if (!refused) fail("Copy Link did not ask the clipboard");
  if (!/[?&]simulation=/.test(link)) fail(`the address ${link} does not name the simulation`);
  const field = d.activeElement;
  if (!field || field.tagName !== "INPUT" || field.value !== link || !field.readOnly) {
    fail(`Copy Link refused: the focus is on ${field && field.tagName} "${field && (field.value || field.textContent)}", not a field holding ${link}`);
  } else {
    if (field.selectionStart !== 0 || field.selectionEnd !== link.length) {
      fail(`Copy Link refused: ${field.selectionStart}-${field.selectionEnd} of the ${link.length} characters are selected`);
    }
    const r = field.getBoundingClientRect();
    const dialog = d.getElementById("dialog").getBoundingClientRect();
    if (r.width < 100 || r.left < dialog.left || r.right > dialog.right) fail("the link's field does not show inside the dialog");
    // What Ctrl+C copies: the page hears the copy and reads the field's selection then.
    let copied = null;
    field.addEventListener("copy", () => { copied = field.value.substring(field.selectionStart, field.selectionEnd); }, { once: true });
    await press("Ctrl+C");
    await frames(w);
    if (copied !== link) fail(`Ctrl+C in the Copy Link dialog copied "${copied}"`);
  }
  await press("Return");
  await frames(w);
  if (!d.getElementById("overlay").hidden) fail("Return did not close the Copy Link dialog");
  else if (d.activeElement !== d.getElementById("view")) fail(`after Copy Link the focus is on ${d.activeElement.id || d.activeElement.tagName}`);
  if (failures === failedBefore) log("ok Copy Link refused by the clipboard offers the address selected in a field, and Ctrl+C copies it");
}

// What a screen reader gets: roles and names for the menu bar, tool bar, panels, scene,
// thermometer, counters and graph, the tool bar named with its keys, a polite live region that
// says the simulation, speed, temperature and counts at most once every 180 ticks, and a
// visible focus on the scene and the tool bar.
async function readerCase(code) {
  const failedBefore = failures;
  const w = await open(code);
  const d = w.document;
  const named = (e, role, what) => {
    if (!e || e.getAttribute("role") !== role || !e.getAttribute("aria-label")) {
      fail(`${what} has the role "${e && e.getAttribute("role")}" and the name "${e && e.getAttribute("aria-label")}"`);
    }
  };
  named(d.getElementById("menubar"), "menubar", "the menu bar");
  named(d.getElementById("toolbar"), "toolbar", "the tool bar");
  named(d.getElementById("view"), "img", "the scene");
  named(d.getElementById("graph"), "img", "the graph");
  named(d.getElementById("inset"), "img", "the close-ups");
  for (const bar of d.querySelectorAll(".bar:not([hidden])")) named(bar, "group", "the panel " + bar.dataset.bar);
  const stop = d.querySelector(`#toolbar button[data-id="32778"]`);
  const down = [...d.querySelectorAll("#toolbar button")].find((b) => /Step Down/.test(b.getAttribute("aria-label")));
  if (!stop || stop.getAttribute("aria-label") !== "Stop (Ctrl+0)") fail(`the tool bar's Stop is named "${stop && stop.getAttribute("aria-label")}"`);
  if (!down || down.getAttribute("aria-label") !== "Step Down (PgDown)" || down.getAttribute("aria-keyshortcuts") !== "PageDown Control+ArrowDown") {
    fail(`the tool bar's down is named "${down && down.getAttribute("aria-label")}" with keys "${down && down.getAttribute("aria-keyshortcuts")}"`);
  }
  const high = [...d.querySelectorAll(".bar:not([hidden]) button")].filter((b) => b.textContent === "High");
  if (high.map((b) => b.getAttribute("aria-label")).join() !== "Concentration: High,Barrier: High") {
    fail(`the panel's High buttons are named "${high.map((b) => b.getAttribute("aria-label")).join()}"`);
  }
  const thermometer = d.querySelector(".bar:not([hidden]) canvas.thermometer");
  if (!thermometer || thermometer.getAttribute("aria-label") !== "Temperature 50 of 120") {
    fail(`the thermometer says "${thermometer && thermometer.getAttribute("aria-label")}"`);
  }
  const counts = d.querySelector(".bar:not([hidden]) canvas.counts");
  // The live region, tick by tick: what it says and when.
  const spoken = d.getElementById("spoken");
  if (!spoken || spoken.getAttribute("aria-live") !== "polite") throw new Error("no polite live region");
  if (!/^Simple Reaction, stopped, temperature 50, /.test(spoken.textContent)) fail(`the live region says "${spoken.textContent}"`);
  if (!counts || !spoken.textContent.endsWith(counts.getAttribute("aria-label"))) {
    fail(`the counter picture says "${counts && counts.getAttribute("aria-label")}", the live region "${spoken.textContent}"`);
  }
  const changes = [];
  let said = spoken.textContent;
  for (let t = 1; t <= 1200; t++) {
    // Fast, then Normal: each said within the next few seconds.
    if (t === 1 || t === 600) {
      key(w, { key: t === 1 ? "3" : "2", ctrlKey: true });
      await w.molarium.idle();
    }
    await w.molarium.tick(1);
    if (spoken.textContent !== said) {
      said = spoken.textContent;
      changes.push([t, said]);
    }
  }
  const gaps = changes.map((c, i) => c[0] - (i ? changes[i - 1][0] : 0));
  if (changes.length < 2 || gaps.some((g) => g < 180)) {
    fail(`over 1200 ticks the live region changed at ticks ${changes.map((c) => c[0]).join(", ")}, not 2 or more times 180 ticks apart`);
  }
  const fast = changes.find((c) => /, fast, /.test(c[1]));
  const normal = changes.find((c) => c[0] >= 600 && / normal speed, /.test(c[1]));
  if (!fast || fast[0] > 180 || !normal || normal[0] > 600 + 180) {
    fail("the live region did not say each new speed within 180 ticks");
  }
  // The focus shows on the scene and the tool bar, moved by real Tab presses.
  const buttons = [...d.querySelectorAll("#toolbar button")];
  buttons[buttons.length - 1].focus();
  await press("Tab");
  const ring = (e) => w.getComputedStyle(e).outlineStyle !== "none" && parseFloat(w.getComputedStyle(e).outlineWidth) >= 2;
  if (d.activeElement !== d.getElementById("view") || !ring(d.activeElement)) {
    fail(`Tab to the scene: the focus on ${d.activeElement.id || d.activeElement.tagName}, outline ${w.getComputedStyle(d.activeElement).outline}`);
  }
  await press("Shift+Tab");
  if (d.activeElement !== buttons[buttons.length - 1] || !ring(d.activeElement)) fail("Shift+Tab to the tool bar shows no focus");
  // The close-ups say what they show: the particle key, then the labelled particles.
  const inset = d.getElementById("inset");
  for (const [letter, want] of [["k", /^Particle key: click a particle/], ["l", /^Labelled particles: click/]]) {
    key(w, { key: letter, ctrlKey: true });
    await w.molarium.idle();
    await w.molarium.tick(1);
    if (!want.test(inset.getAttribute("aria-label"))) fail(`the close-ups are named "${inset.getAttribute("aria-label")}"`);
  }
  key(w, { key: "l", ctrlKey: true });
  await w.molarium.idle();
  // The graph is named by what it shows.
  key(w, { key: "g", ctrlKey: true });
  await w.molarium.idle();
  await w.molarium.tick(200);
  if (!/^Graph of the counts over time, now /.test(d.getElementById("graph").getAttribute("aria-label"))) {
    fail(`the graph is named "${d.getElementById("graph").getAttribute("aria-label")}"`);
  }
  if (failures === failedBefore) log(`ok roles and names, a live region that changed ${changes.length} times in 1200 ticks, at least 180 apart, and a visible focus`);
}

// axe-core's rules (the WCAG A and AA ones and its best practices) find no violation on the
// chooser, every simulation's page, the graph, About and Copy Image.
let axeSource = null;
async function axeCheck(win, where) {
  if (!axeSource) axeSource = await (await fetch("axe.min.js")).text();
  if (!win.axe) win.eval(axeSource);
  const result = await win.axe.run(win.document, { iframes: false, resultTypes: ["violations"] });
  for (const v of result.violations) {
    fail(`axe on ${where}: ${v.id} (${v.impact}) ${v.help}: ` +
         v.nodes.slice(0, 3).map((n) => n.target.join(" ")).join("; "));
  }
  return result.violations.length;
}

async function axeCase(list) {
  const failedBefore = failures;
  const w = await load();
  const d = w.document;
  const frameOf = () => {
    const f = d.querySelector("#dialog-body iframe");
    const doc = f && f.contentDocument;
    return doc && f.dataset.hooked === doc.URL && doc.querySelector("a[href]") && f;
  };
  await until(() => w.molarium && frameOf(), "the start-up chooser");
  await axeCheck(w, "the page with the chooser");
  await axeCheck(frameOf().contentWindow, "the chooser");
  for (const c of list) {
    if (c !== list[0]) {
      key(w, { key: "o", ctrlKey: true });
      await until(() => w.molarium.chooserLink(c.code), "the chooser's link " + c.code);
    } else {
      w.molarium.chooserLink(c.code);
      await w.molarium.ready;
    }
    await w.molarium.idle();
    await w.molarium.tick(5);
    await axeCheck(w, "the page of " + c.code);
  }
  key(w, { key: "g", ctrlKey: true });
  await w.molarium.idle();
  await w.molarium.tick(30);
  await frames(w);
  await axeCheck(w, "the page with the graph");
  key(w, { key: "F1" });
  const about = await until(() => {
    const f = d.querySelector("#dialog-body iframe");
    const doc = f && f.contentDocument;
    return doc && /about\.htm$/.test(doc.URL) && f.dataset.hooked === doc.URL && f;
  }, "About");
  await axeCheck(w, "the page with About");
  await axeCheck(about.contentWindow, "About");
  d.getElementById("dialog-close").click();
  await w.molarium.idle();
  key(w, { key: "c", ctrlKey: true });
  const cancel = await until(() => [...d.querySelectorAll("#dialog-body button")]
    .find((b) => b.textContent === "Cancel"), "Copy Image");
  await axeCheck(w, "Copy Image");
  cancel.click();
  await w.molarium.idle();
  if (failures === failedBefore) {
    log(`ok axe-core finds no violation on the chooser, ${list.length} simulations' pages, the graph, About and Copy Image`);
  }
}

// Step and Draw of a Fast tick, in milliseconds per tick, timed inside the module: alone (as
// molarium-cli ticks natively) and with the picture put on the canvas each tick. The best of
// a few rounds, so that the engine's later compilation of hot code is not counted.
async function benchCase(c) {
  const w = await open(c.code);
  key(w, { key: "3", ctrlKey: true });
  await w.molarium.idle();
  await w.molarium.tick(50);
  let alone = Infinity;
  let shown = Infinity;
  for (let round = 0; round < 3; round++) {
    alone = Math.min(alone, w.Module._mol_time_ticks(c.ticks, 0) / c.ticks);
    shown = Math.min(shown, w.Module._mol_time_ticks(c.ticks, 1) / c.ticks);
  }
  log(`bench ${c.program}: ${alone.toFixed(3)} ms per Fast tick (Step+Draw), ` +
      `${shown.toFixed(3)} ms shown on the canvas, best of 3 rounds of ${c.ticks} ticks`);
}

// The program's side of the page's language: the languages shipped, English first by its own
// name; a language the program does not have is refused and changes nothing; a list in the
// browser's form picks the first shipped one; the page's own texts and the program's come
// back in English where the language has none; and the resources say which language they are
// in, so that the page can rebuild its menus from them.
async function languageBridgeCase(code) {
  const w = await open(code);
  const M = w.Module;
  const text = (p) => M.UTF8ToString(p);
  const call = (name, types, values) => M.ccall(name, "number", types, values);
  const languages = JSON.parse(text(M._mol_languages()));
  if (!languages.length || languages[0].code !== "en" || languages[0].name !== "English") {
    fail(`the languages begin ${JSON.stringify(languages[0])}`);
  }
  if (call("mol_set_language", ["string"], ["xx"]) !== 0) fail("an unknown language was taken");
  if (text(M._mol_language()) !== "en") fail(`the language is ${text(M._mol_language())}`);
  const picked = text(call("mol_pick_language", ["string"], ["xx-YY,en-GB,de"]));
  if (picked !== "en") fail(`xx-YY,en-GB,de picked ${picked}`);
  if (call("mol_set_language", ["string"], ["en-GB"]) !== 1) fail("en-GB was refused");
  for (const [context, id] of [["", "Beaker"], ["tool bar", "down"], ["", "No counts"]]) {
    const shown = text(call("mol_translate", ["string", "string"], [context, id]));
    if (shown !== id) fail(`${context}|${id} came back as ${shown}`);
  }
  const resources = JSON.parse(text(M._mol_resources()));
  if (resources.language !== "en" || resources.rightToLeft !== false) {
    fail(`the resources say ${resources.language}, ${resources.rightToLeft}`);
  }
  if (resources.menu[0].text !== "&Simulation") fail(`the menu begins ${resources.menu[0].text}`);
  log(`language: ${languages.map((l) => l.code).join(", ")}`);
}

(async () => {
  try {
    for (const c of parseCases(params.get("cases"))) await pixelCase(c);
    if (params.has("panel")) await panelCase(params.get("panel"));
    if (params.has("dialogs")) await dialogCase(params.get("dialogs"));
    if (params.has("every")) await everyCase(parseCases(params.get("every")), 100);
    if (params.has("hint")) await hintCase(...params.get("hint").split(","));
    if (params.has("title")) await titleCase(...params.get("title").split(":"));
    if (params.has("focus")) await dialogFocusCase(params.get("focus"));
    if (params.has("fullscreen")) await fullScreenCase(params.get("fullscreen"));
    if (params.has("exit")) await exitCase(params.get("exit"));
    if (params.has("menus")) await menuCase(params.get("menus"));
    if (params.has("density")) await densityCase(params.get("density").split(","));
    if (params.has("scenetext")) await sceneTextCase(params.get("scenetext"));
    if (params.has("layout")) await layoutCase();
    if (params.has("graph")) await graphCase(...params.get("graph").split(":"));
    if (params.has("copy")) await copyDialogCase(params.get("copy"));
    if (params.has("touch")) await touchCase();
    if (params.has("link")) await linkCase(params.get("link"));
    if (params.has("keys")) await keysCase(params.get("keys"));
    if (params.has("copylink")) await copyLinkCase(params.get("copylink"));
    if (params.has("focusring")) await focusCase(params.get("focusring"));
    if (params.has("language")) await languageBridgeCase(params.get("language"));
    if (params.has("reader")) await readerCase(params.get("reader"));
    if (params.has("axe")) await axeCase(parseCases(params.get("every")));
    if (params.has("lang")) await languageCase(await languageCodes(params.get("lang")), params.has("shots"));
    if (params.has("memory")) await memoryCase(params.get("memory"), 10000);
    for (const c of parseCases(params.get("bench"))) await benchCase(c);
    if (params.has("worker")) await workerCase(params.get("worker"));
    if (params.has("ticks")) {
      await frameCase(...params.get("ticks").split(":"), false);
      await frameCase(...params.get("ticks").split(":"), false, "worker=0");
    }
    if (params.has("frames")) {
      await frameCase(...params.get("frames").split(":"), true, "worker=0");
      await frameCase(...params.get("frames").split(":"), true);
    }
  } catch (e) {
    fail(String(e && e.stack || e));
  }
  document.getElementById("result").textContent = failures ? `FAILED ${failures}` : "PASSED";
})();

