// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The program in a worker of its own, so that the page's thread only lays out and answers the
// user: a tick of a dense simulation on a large screen (Step, drawing the scene into the bitmap
// and putting it on the canvas) takes several milliseconds, which a slow classroom computer
// cannot spare in every sixtieth of a second.
//
// This file is both halves. In the page (a plain script before the page's modules) it defines
// MolariumSceneWorker.start, which makes the page's Module stand for the program's module: the
// same exported functions and Module.host callbacks the page uses, carried as messages. In the worker it loads molarium.js, runs the program's timers on the worker's own
// animation frames and draws the scene on the page's canvas, handed over as an OffscreenCanvas.
// Everything the page reads at once (a command's state, the hint, what a screen reader is told,
// the address) comes with each answer and tick, so that the page never waits for the worker.
"use strict";

if (typeof document === "undefined") {
  // --- The worker -------------------------------------------------------------------------------
  let scene = null;  // the page's scene canvas, and its context
  let g = null;
  let placed = "";  // the view's size and place as the page last heard them
  let commandIds = [];  // the commands whose state the page shows (menu and tool bar)
  let busy = 0;  // calls into the program that have not returned (a dialog may be open)
  let initialized = false;  // the program's session exists (after _mol_init): its state can be read
  let running = false;  // the program's timers fire on this worker's frames (not ?manual=1)
  let ended = false;
  let lines = null;
  let loaded = false;
  const timers = new Map();  // id -> {period, due}
  const replies = new Map();  // the page's answers the program waits for, by question
  let asked = 0;
  let measured = null;  // while measured: each frame as { fired, ticks, ms }

  const post = (message, transfer = []) => postMessage(message, transfer);
  // What the page does on these reads the program's state at once (its title, whether View >
  // Full Screen is checked), as it would from a module on its own thread: the state as it is
  // now goes first. The frequent ones (pictures, panel controls) read nothing.
  const reading = new Set(["setCaption", "setFullScreen", "chooserClose", "showToolBar", "showBar",
                           "showGraph"]);
  const tell = (name, args, transfer) => {
    if (reading.has(name) && initialized) post({ kind: "state", state: state() });
    post({ kind: "host", name, args }, transfer);
  };
  // A question the program waits on (a dialog): the page gets the state it is asked in, as its
  // title and heading follow what is in front.
  const ask = (name, args) => {
    const id = ++asked;
    if (initialized) post({ kind: "state", state: state() });
    post({ kind: "host", name, args, reply: id });
    return new Promise((resolve) => replies.set(id, resolve));
  };
  // A picture in the module's memory, copied out for the page.
  const copy = (ptr, w, h) =>
    new ImageData(new Uint8ClampedArray(self.Module.HEAPU8.slice(ptr, ptr + w * h * 4).buffer), w, h);

  function state() {
    const M = self.Module;
    const query = {};
    for (const id of commandIds) query[id] = M._mol_query(id);
    return {
      ticks: M._mol_ticks(),
      program: M._mol_program(),
      hint: M.UTF8ToString(M._mol_hint()),
      spoken: [0, 1, 2, 3].map((i) => M.UTF8ToString(M._mol_spoken(i))),
      link: M.UTF8ToString(M._mol_current_link()),
      query,
    };
  }

  // Files the program saved (the graph's CSV), handed to the page to offer as downloads.
  function downloads() {
    const FS = self.Module.FS;
    const files = [];
    let names = [];
    try {
      names = FS.readdir("/downloads").filter((n) => n !== "." && n !== "..");
    } catch (e) {
      return files;
    }
    for (const name of names) {
      const path = "/downloads/" + name;
      files.push({ name, data: FS.readFile(path) });
      FS.unlink(path);
    }
    return files;
  }

  const raf = self.requestAnimationFrame ? (f) => self.requestAnimationFrame(f)
                                         : (f) => setTimeout(() => f(performance.now()), 16);
  function frame(now) {
    if (ended) return;
    raf(frame);
    if (!running || busy) return;
    const start = performance.now();
    let fired = false;
    for (const [id, t] of timers) {
      if (now + 1 < t.due) continue;
      // A timer late by more than a period does not catch up: one firing, as a window's would.
      t.due = Math.max(t.due + t.period, now);
      self.Module._mol_timer(id);
      fired = true;
    }
    if (!fired) return;
    const s = state();
    if (measured) measured.push({ fired, ticks: s.ticks, ms: performance.now() - start });
    post({ kind: "state", state: s });
  }

  function commandsOf(items, ids) {
    for (const item of items) {
      if (item.id > 0) ids.add(item.id);
      commandsOf(item.items, ids);
    }
    return ids;
  }

  // Once the module has loaded, the page has said what its address asks for and handed over
  // the scene's canvas.
  function ready() {
    if (!loaded || lines === null || !scene) return;
    const M = self.Module;
    const text = M.UTF8ToString(M._mol_resources());
    const resources = JSON.parse(text);
    const ids = commandsOf(resources.menu, new Set());
    for (const b of resources.toolBar) ids.add(b.id);
    commandIds = [...ids];
    const linkError = M.ccall("mol_read_link", "string", ["string"], [lines]);
    post({ kind: "ready", resources: text, lines, linkError,
           languages: M.UTF8ToString(M._mol_languages()),
           linkCode: M.UTF8ToString(M._mol_link_code()), linkSeed: M._mol_link_seed() });
  }

  self.Module = {
    host: {
      show(target, ptr, w, h, x, y) {
        if (target === "view" && g) {
          if (scene.width !== w || scene.height !== h) {
            scene.width = w;
            scene.height = h;
          }
          // A view of the module's memory, as the page's own canvas takes it.
          const pixels = new Uint8ClampedArray(self.Module.HEAPU8.buffer, ptr, w * h * 4);
          g.putImageData(new ImageData(pixels, w, h), 0, 0);
          const place = [w, h, x, y].join();
          if (place !== placed) {
            placed = place;
            tell("show", [target, null, w, h, x, y]);
          }
          return;
        }
        const image = copy(ptr, w, h);
        tell("show", [target, image, w, h, x, y], [image.data.buffer]);
      },
      setCaption: (text) => tell("setCaption", [text]),
      showToolBar: (shown) => tell("showToolBar", [shown]),
      showBar: (bar, shown) => tell("showBar", [bar, shown]),
      setControl: (...args) => tell("setControl", args),
      setTimer(id, period) { timers.set(id, { period, due: performance.now() + period }); },
      killTimer(id) { timers.delete(id); },
      playSound: (name) => tell("playSound", [name]),
      setClipboard(svg, ptr, w, h) {
        const image = copy(ptr, w, h);
        tell("setClipboard", [svg, image, w, h], [image.data.buffer]);
      },
      waitCursor: (on) => tell("waitCursor", [on]),
      openUrl: (url) => tell("openUrl", [url]),
      setFullScreen: (on) => tell("setFullScreen", [on]),
      showGraph: (shown) => tell("showGraph", [shown]),
      close() {
        ended = true;
        tell("close", []);
      },
      chooserNavigate: (url) => ask("chooserNavigate", [url]),
      chooserClose: () => tell("chooserClose", []),
      about: (url) => ask("about", [url]),
      copyDialog: (size, flags) => ask("copyDialog", [size, flags]),
      message: (text) => ask("message", [text]),
    },
    onRuntimeInitialized() {
      loaded = true;
      // The page hands over its canvas only now: until then it can still run the program itself.
      post({ kind: "loaded" });
    },
    print: (text) => post({ kind: "print", text }),
    printErr: (text) => post({ kind: "printErr", text }),
  };

  // The program's own functions the page calls without waiting for an answer, in order.
  const direct = new Set(["_mol_init", "_mol_set_scale", "_mol_tick"]);

  self.onmessage = (event) => {
    const m = event.data;
    const M = self.Module;
    if (m.kind === "lines") {
      lines = m.lines;
    } else if (m.kind === "start") {
      scene = m.canvas;
      g = scene.getContext("2d");
      ready();
    } else if (m.kind === "run" && direct.has(m.name)) {
      M[m.name](...m.args);
      if (m.name === "_mol_init") {
        initialized = true;
        running = !m.args[3];
      }
      // A tick by hand (?manual=1) is answered with the state it leaves.
      if (m.id) post({ kind: "done", id: m.id, result: 0, state: state(), files: [] });
    } else if (m.kind === "call") {
      busy++;
      let result;
      const finish = (value) => {
        busy--;
        const over = ended;  // after Exit the program answers nothing more
        post({ kind: "done", id: m.id, result: value, state: over ? null : state(),
               files: over ? [] : downloads() });
      };
      try {
        result = M.ccall(m.name, "number", m.types, m.args, { async: true });
      } catch (e) {
        busy--;
        post({ kind: "failed", id: m.id, message: String(e && e.stack || e) });
        return;
      }
      Promise.resolve(result).then(finish, (e) => {
        busy--;
        post({ kind: "failed", id: m.id, message: String(e && e.stack || e) });
      });
    } else if (m.kind === "reply") {
      const resolve = replies.get(m.id);
      replies.delete(m.id);
      if (resolve) resolve(m.value);
    } else if (m.kind === "scene") {
      // The scene's pixels as the canvas holds them, for a check against molarium-cli.
      const image = scene.width ? g.getImageData(0, 0, scene.width, scene.height) : null;
      post({ kind: "done", id: m.id, result: image, state: null, files: [] },
           image ? [image.data.buffer] : []);
    } else if (m.kind === "measure") {
      measured = [];
      const check = () => {
        if (measured.length < m.n) return setTimeout(check, 16);
        post({ kind: "done", id: m.id, result: measured, state: null, files: [] });
        measured = null;
      };
      check();
    } else if (m.kind === "timeTick") {
      // A tick taken apart, in milliseconds each: Step alone, Step and drawing, and with the
      // scene put on the canvas; the best of 3 rounds of `n` ticks.
      let step = Infinity;
      let alone = Infinity;
      let shown = Infinity;
      for (let round = 0; round < 3; round++) {
        step = Math.min(step, M._mol_time_steps(m.n) / m.n);
        alone = Math.min(alone, M._mol_time_ticks(m.n, 0) / m.n);
        shown = Math.min(shown, M._mol_time_ticks(m.n, 1) / m.n);
      }
      post({ kind: "done", id: m.id, result: { step, alone, shown }, state: state(), files: [] });
    }
  };
  self.addEventListener("error", (event) => post({ kind: "error", message: event.message }));
  self.addEventListener("unhandledrejection",
                        (event) => post({ kind: "error", message: String(event.reason) }));
  raf(frame);
  importScripts("molarium.js");
} else {
  // --- The page's side --------------------------------------------------------------------------
  window.MolariumSceneWorker = {
    // Whether this browser can draw the scene from a worker.
    supported() {
      return typeof Worker === "function" && typeof OffscreenCanvas === "function" &&
             typeof HTMLCanvasElement.prototype.transferControlToOffscreen === "function";
    },

    // Starts the program in a worker that draws on `canvas`; `module` is what the page would
    // give molarium.js (host, onRuntimeInitialized, print, printErr), which gets the functions
    // that stand for the program's, and `lines` the address's names for the program to read.
    // A worker that cannot load the program calls `instead` before the page has handed it
    // anything, with `module` as it was, so that the page can run the program itself.
    start(module, canvas, lines, instead) {
      const worker = new Worker("scene-worker.js");
      let loaded = false;
      let state = null;
      let ready = null;
      let asked = 0;
      let messageMs = 0;  // the page's time in the worker's messages, until taken
      const waiting = new Map();
      const files = new Map();
      const ask = (message, transfer = []) => {
        const id = ++asked;
        worker.postMessage(Object.assign({ id }, message), transfer);
        return new Promise((resolve, reject) => waiting.set(id, { resolve, reject }));
      };
      const run = (name) => (...args) => worker.postMessage({ kind: "run", name, args });
      const remote = {
        HEAPU8: null,
        UTF8ToString: (text) => text,
        // The page's synchronous reads, from the state the worker last sent.
        _mol_resources: () => ready.resources,
        _mol_link_code: () => ready.linkCode,
        _mol_link_seed: () => ready.linkSeed,
        _mol_program: () => state ? state.program : 0,
        _mol_ticks: () => state ? state.ticks : 0,
        _mol_hint: () => state ? state.hint : "",
        _mol_spoken: (i) => state ? state.spoken[i] : "",
        _mol_current_link: () => state ? state.link : "",
        _mol_query: (id) => state && id in state.query ? state.query[id] : 0,
        // The page in a worker is English (state.js); another language reloads the page.
        _mol_languages: () => ready.languages,
        _mol_language: () => "en",
        _mol_init: run("_mol_init"),
        _mol_set_scale: run("_mol_set_scale"),
        // The program's own timers fire in the worker.
        _mol_timer() {},
        // By hand (?manual=1): answered once the ticks are done.
        _mol_tick: (n) => ask({ kind: "run", name: "_mol_tick", args: [n] }),
        ccall(name, returns, types, args, options) {
          if (name === "mol_read_link") {
            // Read by the worker before the page started; the page asks with the same names.
            if (args[0] !== ready.lines) throw new Error("the address's names changed before the start");
            return ready.linkError;
          }
          if (name === "mol_pick_language") return "en";
          if (name === "mol_set_language" && (!options || !options.async)) return args[0] === "en" ? 1 : 0;
          if (!options || !options.async) throw new Error("only asynchronous calls reach the worker: " + name);
          return ask({ kind: "call", name, types, args });
        },
        // The files the worker handed over, as the page's own module keeps them.
        FS: {
          readdir: () => [...files.keys()],
          readFile: (path) => files.get(path.substring(path.lastIndexOf("/") + 1)),
          unlink: (path) => files.delete(path.substring(path.lastIndexOf("/") + 1)),
        },
        // What checks and measurements ask of the worker.
        scenePixels: () => ask({ kind: "scene" }),
        measureTicks: (n) => ask({ kind: "measure", n }),
        timeTick: (n) => ask({ kind: "timeTick", n }),
        takeMessageTime() {
          const ms = messageMs;
          messageMs = 0;
          return ms;
        },
        worker,
      };
      worker.onmessage = (event) => {
        const start = performance.now();
        const m = event.data;
        if (m.kind === "state") {
          state = m.state;
        } else if (m.kind === "host") {
          const answer = module.host[m.name](...m.args);
          if (m.reply) {
            Promise.resolve(answer).then((value) => worker.postMessage({ kind: "reply", id: m.reply, value }));
          }
        } else if (m.kind === "done" || m.kind === "failed") {
          if (m.state) state = m.state;
          for (const f of m.files || []) files.set(f.name, f.data);
          const w = waiting.get(m.id);
          waiting.delete(m.id);
          if (w && m.kind === "done") w.resolve(m.result);
          else if (w) w.reject(new Error(m.message));
        } else if (m.kind === "loaded") {
          loaded = true;
          const offscreen = canvas.transferControlToOffscreen();
          worker.postMessage({ kind: "start", canvas: offscreen }, [offscreen]);
        } else if (m.kind === "ready") {
          ready = m;
          module.onRuntimeInitialized();
        } else if (m.kind === "print") {
          module.print(m.text);
        } else if (m.kind === "printErr") {
          module.printErr(m.text);
        } else if (m.kind === "error") {
          // Said in the page, where its console and error handlers see it.
          setTimeout(() => { throw new Error("in the program's worker: " + m.message); });
        }
        messageMs += performance.now() - start;
      };
      worker.addEventListener("error", (event) => {
        if (loaded) {
          setTimeout(() => { throw new Error("in the program's worker: " + event.message); });
          return;
        }
        event.preventDefault();
        worker.terminate();
        for (const name of Object.keys(remote)) delete module[name];
        instead();
      });
      Object.assign(module, remote);
      worker.postMessage({ kind: "lines", lines });
      return module;
    },
  };
}
