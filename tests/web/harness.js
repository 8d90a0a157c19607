// Drives the browser program in a frame as a user would (the chooser's links, keys, panel
// buttons) with the hand-driven clock, and compares the view's pixels with molarium-cli's
// pictures of the same runs. The table comes from the address:
//   harness.html?cases=PROGRAM:CODE:TICKS,...&size=PX[&bench=PROGRAM:CODE:TICKS,...]
//                [&every=PROGRAM:CODE,...][&panel=CODE][&dialogs=CODE][&memory=CODE]
//                [&hint=CODE,CODE of two simulations that open stopped]
"use strict";

const ID_SPEED_FAST = 32781;
const ID_VIEW_CONTROLS = 32799;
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

// Loads the program in the frame and picks `code` in the start-up chooser.
async function open(code) {
  const frame = document.getElementById("app");
  const started = performance.now();
  frame.src = `index.html?seed=1&manual=1&size=${size + margin}`;
  await new Promise((r) => frame.addEventListener("load", r, { once: true }));
  const w = frame.contentWindow;
  w.addEventListener("error", (e) => fail("page error: " + e.message));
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
  w.molarium.tick(c.ticks);
  const scene = w.document.getElementById("scene");
  const got = scene.getContext("2d").getImageData(0, 0, scene.width, scene.height);
  const want = await referencePixels(c.program);
  if (got.width !== want.width || got.height !== want.height) {
    fail(`${c.program}: view ${got.width}x${got.height}, picture ${want.width}x${want.height}`);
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
    fail(`${c.program}: ${differing} pixels differ after ${c.ticks} ticks, the first at ` +
         `(${first % got.width}, ${Math.floor(first / got.width)})`);
  } else {
    log(`ok ${c.program}: view equals molarium-cli render after ${c.ticks} ticks`);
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
  w.molarium.tick(500);
  const before = w.Module.HEAPU8.buffer.byteLength;
  for (let i = 0; i < ticks; i += 1000) w.molarium.tick(1000);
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
    w.molarium.tick(ticks);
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
  w.molarium.tick(10);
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
  const frame = document.getElementById("app");
  frame.src = `index.html?seed=1&manual=1&size=${size + margin}`;
  await new Promise((r) => frame.addEventListener("load", r, { once: true }));
  const w = frame.contentWindow;
  w.addEventListener("error", (e) => fail("page error: " + e.message));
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
  w.molarium.tick(2);
  if (hint() !== choose) fail(`over the placeholder the hint reads "${hint()}"`);
  key(w, { key: "o", ctrlKey: true });
  await until(() => w.molarium.chooserLink(code), "the chooser's link " + code);
  await w.molarium.idle();
  w.molarium.tick(2);
  if (hint() !== stopped) fail(`over ${code}, stopped, the hint reads "${hint()}"`);
  key(w, { key: "2", ctrlKey: true });
  await w.molarium.idle();
  w.molarium.tick(2);
  if (hint() !== "") fail(`after Normal the hint still reads "${hint()}"`);
  // Another simulation that opens stopped speaks again, and its line goes by itself after its
  // ticks.
  key(w, { key: "o", ctrlKey: true });
  await until(() => w.molarium.chooserLink(other), "the chooser's link " + other);
  await w.molarium.idle();
  w.molarium.tick(1);
  const shown = hint();
  w.molarium.tick(300);
  if (shown !== stopped || hint() !== "") {
    fail(`the stopped hint read "${shown}", then "${hint()}" 300 ticks later`);
  }
  if (failures === failedBefore) log("ok the hint line over the placeholder and a stopped simulation");
}

// Step and Draw of a Fast tick, in milliseconds per tick, timed inside the module: alone (as
// molarium-cli ticks natively) and with the picture put on the canvas each tick. The best of
// a few rounds, so that the engine's later compilation of hot code is not counted.
async function benchCase(c) {
  const w = await open(c.code);
  key(w, { key: "3", ctrlKey: true });
  await w.molarium.idle();
  w.molarium.tick(50);
  let alone = Infinity;
  let shown = Infinity;
  for (let round = 0; round < 3; round++) {
    alone = Math.min(alone, w.Module._mol_time_ticks(c.ticks, 0) / c.ticks);
    shown = Math.min(shown, w.Module._mol_time_ticks(c.ticks, 1) / c.ticks);
  }
  log(`bench ${c.program}: ${alone.toFixed(3)} ms per Fast tick (Step+Draw), ` +
      `${shown.toFixed(3)} ms shown on the canvas, best of 3 rounds of ${c.ticks} ticks`);
}

(async () => {
  try {
    for (const c of parseCases(params.get("cases"))) await pixelCase(c);
    if (params.has("panel")) await panelCase(params.get("panel"));
    if (params.has("dialogs")) await dialogCase(params.get("dialogs"));
    if (params.has("every")) await everyCase(parseCases(params.get("every")), 100);
    if (params.has("hint")) await hintCase(...params.get("hint").split(","));
    if (params.has("memory")) await memoryCase(params.get("memory"), 10000);
    for (const c of parseCases(params.get("bench"))) await benchCase(c);
  } catch (e) {
    fail(String(e && e.stack || e));
  }
  document.getElementById("result").textContent = failures ? `FAILED ${failures}` : "PASSED";
})();
