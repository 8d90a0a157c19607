// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The program's timers, fired on animation frames; what follows the program each frame.
import { page, manual } from "./state.js";
import { Module, inCall } from "./program.js";
import { densityChanged } from "./density.js";
import { updateHint, updateSpoken } from "./spoken.js";
import { followInAddress } from "./address.js";

const timers = new Map();  // id -> {period, due}
// While measured: each frame on the program's own timers, as { ms: the main thread's time in
// the frame callback, timers: the part of it spent in the timers' firings (the tick), fired:
// whether one fired, ticks: the view's tick count after it }.
let frameTimes = null;
let framesSinceAddress = 0;

export function setTimer(id, period) {
  timers.set(id, { period, due: performance.now() + period });
}

export function killTimer(id) {
  timers.delete(id);
}

export function stopTimers() {
  timers.clear();
}

export function startFrames() {
  requestAnimationFrame(frame);
}

function frame(now) {
  if (page.ended) return;
  requestAnimationFrame(frame);
  // Not every way of changing the density reaches the media query (a frame's screen changed
  // by its embedder does not): the ratio is looked at each frame too.
  if (window.devicePixelRatio !== page.dpr) densityChanged();
  if (manual || inCall() || !page.resources) return;
  const start = frameTimes ? performance.now() : 0;
  let fired = false;
  for (const [id, t] of timers) {
    if (now + 1 < t.due) continue;
    // A timer late by more than a period does not catch up: one firing, as a window's would.
    t.due = Math.max(t.due + t.period, now);
    Module._mol_timer(id);
    fired = true;
  }
  const timersDone = frameTimes ? performance.now() : 0;
  updateHint();
  updateSpoken();
  if (++framesSinceAddress >= 30) {
    framesSinceAddress = 0;
    followInAddress();
  }
  if (frameTimes) {
    // In a worker, the page's part of the program is its messages, whenever they came.
    const messages = page.inWorker ? Module.takeMessageTime() : 0;
    frameTimes.push({ ms: performance.now() - start + messages, timers: timersDone - start,
                      fired, ticks: Module._mol_ticks() });
  }
}

// The main thread's time in the next `n` frames that fire a timer, in ms each.
// The next `n` frames on the program's own timers, each as the frame callback records it. In a
// worker the ticks are the worker's: each of its next `n` frames that fire a timer gives `fired`,
// `ticks` and `timers`; the main thread's time is the page's, and `onPage` says whether a timer
// fired on the page's thread.
export function timeFrames(n) {
  if (page.inWorker) {
    return Promise.all([pageFrames(n), Module.measureTicks(n)]).then(([frames, ticks]) =>
      frames.map((p, i) => ({ ms: p.ms, timers: ticks[i].ms, fired: ticks[i].fired,
                              ticks: ticks[i].ticks, onPage: p.fired })));
  }
  return pageFrames(n);
}

function pageFrames(n) {
  frameTimes = [];
  return new Promise((resolve) => {
    const check = () => {
      if (frameTimes.length < n) return requestAnimationFrame(check);
      const times = frameTimes;
      frameTimes = null;
      resolve(times);
    };
    requestAnimationFrame(check);
  });
}
