// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Opens a page in headless Chromium through the DevTools protocol, waits until the page's
// #result says PASSED or FAILED, prints the page's #log and every console message and
// exception of any frame, and exits 0 only for PASSED with no console message or exception.
//   node --experimental-websocket cdp_run.mjs URL TIMEOUT_SECONDS
// With --offline SERVER_PID, URL is the program's own page instead: once its service worker
// controls it, the server is stopped (the process SERVER_PID) and the page must load again
// from the worker's store, let the chooser select Gases and run it.
// With --update SITE_DIR PRECACHE_SCRIPT, URL is the program's own page, served from SITE_DIR:
// once its service worker controls it, one file's content changes on the server (and the
// worker's list is hashed again, as a build does); a reload must tell the page that a new
// version is ready, and the next one must show the new content.
// The page may ask for the screen it is shown on: cdpView(JSON.stringify({ id, width, height,
// scale, touch })) sets the viewport in CSS pixels, the device pixel ratio and a touch screen
// (pointer: coarse); { id, languages: "de-AT,de" } gives the browser those languages;
// { id, shot: NAME } saves a PNG of the page as NAME.png in the folder
// MOLARIUM_WEB_SHOTS names, at most 1600 pixels along its longer side. Each is answered by
// cdpViewDone(id, answer), the answer to a shot being the PNG as a data: address.
import { execFileSync, spawn } from "node:child_process";
import { appendFileSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, existsSync, rmSync,
         writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";

const args = process.argv.slice(2);
let serverPid = 0;
let update = null;
if (args[0] === "--offline") {
  serverPid = Number(args[1]);
  args.splice(0, 2);
} else if (args[0] === "--update") {
  update = { site: args[1], precache: args[2] };
  args.splice(0, 3);
}
const [url, timeoutText] = args;
const deadline = Date.now() + 1000 * Number(timeoutText || 1200);
const profile = mkdtempSync(join(tmpdir(), "molarium-chromium-"));
// The browser leads a process group of its own, so that it can be ended with every helper
// process it starts (zygote, renderers, GPU and network services). Its crash handlers leave
// the group; their settings folder inside the profile names them as ours (see strays()).
const chromium = spawn("chromium", [
  "--headless=new", "--no-sandbox", "--disable-gpu", "--force-device-scale-factor=1",
  "--remote-debugging-port=0", `--user-data-dir=${profile}`, "--window-size=1200,1000",
  "--no-first-run", "--autoplay-policy=no-user-gesture-required",
  "--disable-background-networking", "--disable-component-update", "--disable-sync",
  "about:blank",
], {
  stdio: "ignore",
  detached: true,
  env: {
    ...process.env,
    XDG_CONFIG_HOME: join(profile, "config"),
    XDG_CACHE_HOME: join(profile, "cache"),
  },
});
const chromiumExited = new Promise((r) => {
  chromium.once("exit", r);
  chromium.once("error", (e) => {
    console.log("web tests: Chromium could not be started: " + e.message);
    r();
  });
});

const keyCodes = {
  Tab: { key: "Tab", code: "Tab", keyCode: 9 },
  Esc: { key: "Escape", code: "Escape", keyCode: 27 },
  Space: { key: " ", code: "Space", keyCode: 32, text: " " },
  Return: { key: "Enter", code: "Enter", keyCode: 13, text: "\r" },
  Left: { key: "ArrowLeft", code: "ArrowLeft", keyCode: 37 },
  Up: { key: "ArrowUp", code: "ArrowUp", keyCode: 38 },
  Right: { key: "ArrowRight", code: "ArrowRight", keyCode: 39 },
  Down: { key: "ArrowDown", code: "ArrowDown", keyCode: 40 },
  Home: { key: "Home", code: "Home", keyCode: 36 },
  End: { key: "End", code: "End", keyCode: 35 },
  F1: { key: "F1", code: "F1", keyCode: 112 },
  F8: { key: "F8", code: "F8", keyCode: 119 },
  F9: { key: "F9", code: "F9", keyCode: 120 },
  F11: { key: "F11", code: "F11", keyCode: 122 },
};
let pressKeys = null;
let setView = null;
let screen = { width: 1200, height: 1000, scale: 1 };  // as the browser is started
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Whether any process of the browser's group is still there.
function groupAlive() {
  if (!chromium.pid) return false;
  try {
    process.kill(-chromium.pid, 0);
    return true;
  } catch (e) {
    return e.code === "EPERM";
  }
}
function signalGroup(signal) {
  if (!chromium.pid) return;
  try {
    process.kill(-chromium.pid, signal);
  } catch {
    // the group is gone already
  }
}

// Processes outside the group that still use the profile: the crash handlers, which detach.
function strays() {
  const found = [];
  for (const name of readdirSync("/proc")) {
    if (!/^[0-9]+$/.test(name) || Number(name) === process.pid) continue;
    try {
      if (readFileSync(`/proc/${name}/cmdline`, "latin1").includes(profile)) found.push(Number(name));
    } catch {
      // it ended while we looked
    }
  }
  return found;
}
function signalStrays(signal) {
  for (const pid of strays()) {
    try {
      process.kill(pid, signal);
    } catch {
      // gone already
    }
  }
}

// Ends the browser and waits until it and its helpers have exited: only then does nothing
// write to the profile any more. A busy machine may take seconds to wind Chromium down, so the
// waits count attempts generously; anything still there after SIGTERM gets SIGKILL.
async function endChromium() {
  signalGroup("SIGTERM");
  for (let i = 0; i < 300 && groupAlive(); i++) await sleep(100);
  if (groupAlive()) signalGroup("SIGKILL");
  await chromiumExited;
  for (let i = 0; i < 300 && groupAlive(); i++) await sleep(100);
  // The crash handlers end of themselves once the browser is gone; wait for them, then insist.
  for (let i = 0; i < 50 && strays().length > 0; i++) await sleep(100);
  signalStrays("SIGTERM");
  for (let i = 0; i < 100 && strays().length > 0; i++) await sleep(100);
  signalStrays("SIGKILL");
  for (let i = 0; i < 100 && strays().length > 0; i++) await sleep(100);
}

// Removing the profile is tidying up: it retries, and a folder left behind is reported but
// never turns the run's result into a failure.
function removeProfile() {
  try {
    rmSync(profile, { recursive: true, force: true, maxRetries: 20, retryDelay: 250 });
  } catch (e) {
    console.log(`note: the browser's profile ${profile} could not be removed: ${e.message}`);
  }
}

// Interrupted (Ctrl+C, or the test command ending us): the browser goes too.
for (const signal of ["SIGINT", "SIGTERM", "SIGHUP"]) {
  process.once(signal, () => {
    signalGroup("SIGKILL");
    signalStrays("SIGKILL");
    process.exit(1);
  });
}

// The first visit stores the program; with the server gone (and the browser's own cache
// emptied), a reload still shows the page, the chooser selects and the simulation runs.
async function offline(send, evaluate, until) {
  await send("Page.navigate", { url });
  await until("navigator.serviceWorker.controller !== null && window.molarium !== undefined",
              "the service worker to control the page");
  await evaluate("navigator.serviceWorker.ready.then(() => true)");
  process.kill(serverPid);
  let down = false;
  for (let i = 0; i < 300 && !down; i++) {
    await sleep(100);
    down = await fetch(url).then(() => false, () => true);
  }
  await send("Network.enable");
  await send("Network.clearBrowserCache");
  await send("Page.reload", { ignoreCache: false });
  await sleep(500);
  await until("window.molarium !== undefined && molarium.chooserLink('1-5')", "the chooser offline");
  const program = await evaluate("molarium.ready.then(() => molarium.idle()).then(() => molarium.program())");
  // The scene's pixels change as the simulation runs.
  const sum = `molarium.scenePixels().then(({ data: d }) => {
    let h = 0; for (let i = 0; i < d.length; i += 4) h = (h * 31 + d[i] + d[i + 1] * 7) >>> 0;
    return h; })`;
  await evaluate(`document.dispatchEvent(new KeyboardEvent("keydown",
    { key: "3", ctrlKey: true, bubbles: true })); molarium.idle().then(() => true)`);
  const before = await evaluate(sum);
  await evaluate("Promise.resolve(molarium.tick(50)).then(() => true)");
  const after = await evaluate(sum);
  const controlled = await evaluate("navigator.serviceWorker.controller !== null");
  console.log(`offline: server ${down ? "stopped" : "STILL ANSWERING"}, page controlled by the ` +
              `service worker: ${controlled}, program ${program}, scene ${before === after ? "UNCHANGED" : "changes"} over 50 ticks`);
  return down && controlled && program === 129 && before !== after;
}
// A returning visitor gets a file whose content changed, and only its content: the name, the
// version and the list of files stay the same.
async function renewal(send, evaluate, until) {
  const controlled = "navigator.serviceWorker.controller !== null && window.molarium !== undefined";
  const file = "style.css";
  const read = `fetch("${file}").then((r) => r.text())`;
  await send("Page.navigate", { url });
  await until(controlled, "the service worker to control the page");
  await evaluate("navigator.serviceWorker.ready.then(() => true)");
  const before = await evaluate(read);
  const marker = `/* renewed ${process.pid} */`;
  appendFileSync(join(update.site, file), "\n" + marker + "\n");
  execFileSync("cmake", [`-DSITE=${update.site}`, "-P", update.precache]);
  await send("Page.reload", { ignoreCache: false });
  await sleep(500);
  await until(controlled, "the page under its worker after the change");
  // The worker looks for a new version on each visit; it says when it has stored one.
  let told = false;
  for (let i = 0; i < 300 && !told; i++) {
    told = await evaluate(`(() => { const u = document.getElementById("update");
      return !!u && !u.hidden; })()`);
    if (!told) await sleep(100);
  }
  await send("Page.reload", { ignoreCache: false });
  await sleep(500);
  await until(controlled, "the page under its worker after the new version");
  const after = await evaluate(read);
  const stillOld = after === before || !after.includes(marker);
  console.log(`renewal: the page was ${told ? "" : "NOT "}told of a new version; after a reload ` +
              `${file} is ${stillOld ? "STILL THE OLD ONE" : "the new one"}`);
  return told && !stillOld;
}

let code = 1;
try {
  const portFile = join(profile, "DevToolsActivePort");
  while (!existsSync(portFile) || !readFileSync(portFile, "utf8").includes("\n")) {
    if (Date.now() > deadline) throw new Error("Chromium did not start");
    await sleep(50);
  }
  const port = readFileSync(portFile, "utf8").split("\n")[0];
  const targets = await (await fetch(`http://127.0.0.1:${port}/json/list`)).json();
  const page = targets.find((t) => t.type === "page");
  const ws = new WebSocket(page.webSocketDebuggerUrl);
  await new Promise((r, j) => { ws.onopen = r; ws.onerror = j; });
  let nextId = 1;
  const pending = new Map();
  const messages = [];
  ws.onmessage = (event) => {
    const m = JSON.parse(event.data);
    if (m.id && pending.has(m.id)) {
      pending.get(m.id)(m);
      pending.delete(m.id);
    } else if (m.method === "Runtime.bindingCalled" && m.params.name === "cdpKeys") {
      pressKeys(JSON.parse(m.params.payload));
    } else if (m.method === "Runtime.bindingCalled" && m.params.name === "cdpView") {
      setView(JSON.parse(m.params.payload));
    } else if (m.method === "Runtime.consoleAPICalled") {
      messages.push(`console.${m.params.type}: ` +
                    m.params.args.map((a) => a.value ?? a.description).join(" "));
    } else if (m.method === "Runtime.exceptionThrown") {
      const d = m.params.exceptionDetails;
      messages.push("exception: " + (d.exception?.description || d.text));
    } else if (m.method === "Log.entryAdded" && m.params.entry.level === "error") {
      messages.push("log: " + m.params.entry.text + " " + (m.params.entry.url || ""));
    }
  };
  const send = (method, params = {}) => new Promise((r) => {
    const id = nextId++;
    pending.set(id, r);
    ws.send(JSON.stringify({ id, method, params }));
  });
  // Keys pressed as a user presses them: the browser's own events, which move the focus on Tab
  // and count as the user's gesture (full screen needs one). The page asks with
  // cdpKeys(JSON.stringify({ id, keys: ["Tab", "Shift+Tab", ...] })) and is answered by a call
  // of its cdpKeysDone(id) once every key is down and up again.
  // The page asks; an answer always comes, even for a key this table does not know.
  pressKeys = async ({ id, keys }) => {
    for (const name of keys) {
      const parts = name.split("+");
      const key = parts.pop();
      const modifiers = (parts.includes("Alt") ? 1 : 0) | (parts.includes("Ctrl") ? 2 : 0) |
                        (parts.includes("Shift") ? 8 : 0);
      // A letter is pressed as the lower-case one, with Shift among the modifiers if asked.
      const k = keyCodes[key] || (/^[A-Z0-9]$/.test(key) &&
        { key: key.toLowerCase(), code: (/[A-Z]/.test(key) ? "Key" : "Digit") + key,
          keyCode: key.charCodeAt(0), text: key.toLowerCase() });
      if (!k) {
        messages.push("cdp_run: no such key to press: " + name);
        continue;
      }
      const down = { modifiers, key: k.key, code: k.code, windowsVirtualKeyCode: k.keyCode };
      await send("Input.dispatchKeyEvent", Object.assign(
        { type: k.text ? "keyDown" : "rawKeyDown" }, down, k.text ? { text: k.text } : {}));
      await send("Input.dispatchKeyEvent", Object.assign({ type: "keyUp" }, down));
    }
    await send("Runtime.evaluate", { expression: `cdpKeysDone(${Number(id)})` });
  };
  setView = async ({ id, width, height, scale, touch, shot, languages }) => {
    let answer = "";
    if (languages !== undefined) {
      // The browser's languages, as its settings would give them (navigator.languages).
      const version = await send("Browser.getVersion");
      await send("Emulation.setUserAgentOverride",
                 { userAgent: version.result.userAgent, acceptLanguage: languages || "en-US" });
    } else if (shot) {
      // Of modest size: at most 1600 pixels along the longer side.
      const scale = Math.min(1, 1600 / (Math.max(screen.width, screen.height) * screen.scale));
      const r = await send("Page.captureScreenshot", { format: "png",
        clip: { x: 0, y: 0, width: screen.width, height: screen.height, scale } });
      const folder = process.env.MOLARIUM_WEB_SHOTS;
      if (folder) {
        // A name may hold folders ("de/chooser"), one a language.
        const file = join(folder, shot.replace(/[^\w.\/-]/g, "_").replace(/\.\./g, "_") + ".png");
        mkdirSync(dirname(file), { recursive: true });
        writeFileSync(file, Buffer.from(r.result.data, "base64"));
      }
      answer = "data:image/png;base64," + r.result.data;
    } else {
      screen = { width, height, scale };
      await send("Emulation.setDeviceMetricsOverride",
                 { width, height, deviceScaleFactor: scale, mobile: false });
      await send("Emulation.setTouchEmulationEnabled",
                 { enabled: !!touch, maxTouchPoints: touch ? 5 : 1 });
    }
    await send("Runtime.evaluate", { expression: `cdpViewDone(${Number(id)}, ${JSON.stringify(answer)})` });
  };
  await send("Runtime.enable");
  await send("Runtime.addBinding", { name: "cdpKeys" });
  await send("Runtime.addBinding", { name: "cdpView" });
  await send("Log.enable");
  // Frames of the page (the program under test) report their console too.
  await send("Target.setAutoAttach", { autoAttach: true, waitForDebuggerOnStart: false, flatten: true });
  const evaluate = async (expression) => {
    const r = await send("Runtime.evaluate", { expression, returnByValue: true, awaitPromise: true });
    if (r.result?.exceptionDetails) throw new Error(expression + ": " + r.result.exceptionDetails.text);
    return r.result?.result?.value;
  };
  const until = async (expression, what) => {
    while (!(await evaluate(expression))) {
      if (Date.now() > deadline) throw new Error("timed out waiting for " + what);
      await sleep(100);
    }
  };
  if (update) {
    code = (await renewal(send, evaluate, until)) && messages.length === 0 ? 0 : 1;
    for (const m of messages) console.log(m);
    console.log("renewal check: " + (code === 0 ? "PASSED" : "FAILED"));
  } else if (serverPid) {
    code = (await offline(send, evaluate, until)) && messages.length === 0 ? 0 : 1;
    for (const m of messages) console.log(m);
    console.log("offline check: " + (code === 0 ? "PASSED" : "FAILED"));
  } else {
    await send("Page.navigate", { url });
    let status = "";
    while (Date.now() < deadline) {
      await sleep(250);
      status = (await evaluate("document.getElementById('result') && " +
                               "document.getElementById('result').textContent")) || "";
      if (status === "PASSED" || status.startsWith("FAILED")) break;
    }
    console.log((await evaluate("document.getElementById('log') ? " +
                                "document.getElementById('log').textContent : ''")) || "");
    for (const m of messages) console.log(m);
    console.log("web tests: " + (status || "NO RESULT"));
    code = status === "PASSED" && messages.length === 0 ? 0 : 1;
  }
  ws.close();
} catch (e) {
  console.log("web tests: " + e);
} finally {
  await endChromium();
  removeProfile();
}
process.exit(code);
