// Opens a page in headless Chromium through the DevTools protocol, waits until the page's
// #result says PASSED or FAILED, prints the page's #log and every console message and
// exception of any frame, and exits 0 only for PASSED with no console message or exception.
//   node --experimental-websocket cdp_run.mjs URL TIMEOUT_SECONDS
import { spawn } from "node:child_process";
import { mkdtempSync, readFileSync, existsSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

const [url, timeoutText] = process.argv.slice(2);
const deadline = Date.now() + 1000 * Number(timeoutText || 300);
const profile = mkdtempSync(join(tmpdir(), "molarium-chromium-"));
const chromium = spawn("chromium", [
  "--headless=new", "--no-sandbox", "--disable-gpu", "--force-device-scale-factor=1",
  "--remote-debugging-port=0", `--user-data-dir=${profile}`, "--window-size=1200,1000",
  "--no-first-run", "--autoplay-policy=no-user-gesture-required", "about:blank",
], { stdio: "ignore" });

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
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
  await send("Runtime.enable");
  await send("Log.enable");
  // Frames of the page (the program under test) report their console too.
  await send("Target.setAutoAttach", { autoAttach: true, waitForDebuggerOnStart: false, flatten: true });
  await send("Page.navigate", { url });
  let status = "";
  while (Date.now() < deadline) {
    await sleep(250);
    const r = await send("Runtime.evaluate", {
      expression: "document.getElementById('result') && document.getElementById('result').textContent",
      returnByValue: true,
    });
    status = r.result?.result?.value || "";
    if (status === "PASSED" || status.startsWith("FAILED")) break;
  }
  const log = await send("Runtime.evaluate", {
    expression: "document.getElementById('log') ? document.getElementById('log').textContent : ''",
    returnByValue: true,
  });
  console.log(log.result?.result?.value || "");
  for (const m of messages) console.log(m);
  console.log("web tests: " + (status || "NO RESULT"));
  code = status === "PASSED" && messages.length === 0 ? 0 : 1;
  ws.close();
} catch (e) {
  console.log("web tests: " + e);
} finally {
  chromium.kill();
  await sleep(200);
  rmSync(profile, { recursive: true, force: true });
}
process.exit(code);
