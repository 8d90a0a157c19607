// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// What every part of the page reads: the address's page settings and the page's state.
//
// The address may name a simulation and its settings, as the desktop's command line does:
// ?simulation=3-1&speed=fast&temperature=80&concentration=high&solvent=on (the chooser's code
// or the simulation's number, and the panel's settings by name); &seed=S gives every pupil the
// same run, and &embed=1 leaves out the menu, for a school's learning platform (address.js).
// For trying and testing: ?size=PX fixes the view's client area at PX x PX device pixels,
// ?manual=1 stops the timers so that ticks happen only through molarium.tick(n), as in
// molarium-cli, and keeps the program on the page's thread unless ?worker=1; ?worker=0 keeps it
// there also without ?manual=1.

export const params = new URLSearchParams(location.search);
export const fixedSize = params.has("size") ? parseInt(params.get("size"), 10) : 0;
export const manual = params.get("manual") === "1";
export const embed = params.get("embed") === "1";
export const $ = (id) => document.getElementById(id);

// English by the address (lang=en) or, with none, by every language the browser asks for.
function pageIsEnglish() {
  const asked = (params.get("lang") || "").trim();
  if (asked) return asked === "en";
  const wanted = navigator.languages && navigator.languages.length ? navigator.languages
                                                                  : [navigator.language || "en"];
  return [...wanted].every((l) => /^en(-|$)/i.test(l));
}

export const page = {
  resources: null,  // the program's menu, tool bar and bars, once it has started
  ended: false,     // Exit was chosen: the page no longer drives the program
  dpr: window.devicePixelRatio || 1,  // follows the zoom and the screen (density.js)
  // The program runs in a worker of its own where the browser lets a worker draw the scene
  // (scene-worker.js), else, or if the worker cannot load it, on the page's thread (main.js).
  // The page's own texts are looked up at once in the program's catalogue, which a worker
  // cannot answer synchronously: a page that may speak another language than English keeps
  // the program on its own thread, and a language chosen later reloads the page in it.
  inWorker: !!window.MolariumSceneWorker && MolariumSceneWorker.supported() && pageIsEnglish() &&
            (params.get("worker") === "1" || (!manual && params.get("worker") !== "0")),
};
