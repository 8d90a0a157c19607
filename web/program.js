// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Calls into the program. Module is Emscripten's object for it: molarium.js, a classic script
// that runs after the page's modules, finds it on the window and fills it in.
import { page } from "./state.js";

export const Module = {
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
};
window.Module = Module;

let busy = 0;  // calls into the program that have not returned (a dialog may be open)
let queue = Promise.resolve();
const afterCalls = [];

// Events that may open a dialog go through ccall's asynchronous form, one after another.
export function call(name, types, args) {
  const run = () => {
    busy++;
    let result;
    try {
      result = Module.ccall(name, "number", types, args, { async: true });
    } catch (e) {
      busy--;
      throw e;
    }
    return Promise.resolve(result).finally(() => {
      busy--;
      afterCall();
    });
  };
  queue = queue.then(run, run);
  return queue;
}

// Settles once every call made so far has returned.
export const idle = () => queue;
export const inCall = () => busy > 0;

// What the page brings up to date after each call, in the order given (main.js).
export function afterEachCall(update) {
  afterCalls.push(update);
}

function afterCall() {
  if (page.ended) return;
  for (const update of afterCalls) update();
}
