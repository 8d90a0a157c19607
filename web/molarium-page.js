// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The page around the program: it builds the menu, the tool bar and the dialog bars from the
// program's own resource tables, forwards the window's events to the program and does what the
// program asks of its host (molarium's web host calls Module.host.*).
//
// The address may name a simulation and its settings, as the desktop's command line does:
// ?simulation=3-1&speed=fast&temperature=80&concentration=high&solvent=on (the chooser's code
// or the simulation's number, and the panel's settings by name); &seed=S gives every pupil the
// same run, and &embed=1 leaves out the menu, for a school's learning platform. The address
// follows the simulation and its settings as they change.
// For trying and testing: ?size=PX fixes the view's client area at PX x PX device pixels,
// ?manual=1 stops the timers so that ticks happen only through molarium.tick(n), as in
// molarium-cli.
"use strict";


(function () {
  // Marks a text the page shows for the message catalogue (tools/update_pot.sh extracts it);
  // the page shows it in English until it looks its texts up through the program's catalogue.
  const N_ = (text) => text;
  const params = new URLSearchParams(location.search);
  const fixedSize = params.has("size") ? parseInt(params.get("size"), 10) : 0;
  const manual = params.get("manual") === "1";
  const embed = params.get("embed") === "1";
  // The page's own names; every other one is the link's, for the program to read.
  const pageNames = ["size", "manual", "embed"];
  let linkCode = "";  // the simulation the address names, until the start-up chooser is answered
  let linkSeed = "";  // the address's seed, which the address keeps as it follows the program
  let linkNamed = false;  // the address named a simulation, whose settings apply once it is shown
  let dpr = window.devicePixelRatio || 1;  // follows the zoom and the screen (watchDensity)
  const $ = (id) => document.getElementById(id);

  let resources = null;
  let busy = 0;          // calls into the program that have not returned (a dialog may be open)
  let queue = Promise.resolve();
  const timers = new Map();  // id -> {period, due}
  const controls = new Map();  // "bar:control" -> element
  const barElements = new Map();
  const toolButtons = [];
  let readyResolve;
  let caption = "Molarium";  // the program's caption, as the desktop's window shows it
  let ended = false;
  const ready = new Promise((resolve) => { readyResolve = resolve; });

  // --- Calls into the program -----------------------------------------------------------------

  // Events that may open a dialog go through ccall's asynchronous form, one after another.
  function call(name, types, args) {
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

  function afterCall() {
    if (ended) return;
    offerDownloads();
    updateToolBar();
    updateHint();
    followInAddress();
    updateSpoken();
  }

  // --- What a screen reader is told ------------------------------------------------------------

  // The program's words for what the pictures show: the scene (the simulation, speed,
  // temperature and counts), said aloud by the live region when it changes, which the program
  // lets happen at most once every few seconds; the thermometer's reading; the counts the
  // counter pictures and the graph show.
  let spokenScene = "";
  let spokenTemperature = "";
  function updateSpoken() {
    if (!resources || ended || !Module._mol_spoken) return;
    const scene = Module.UTF8ToString(Module._mol_spoken(0));
    if (scene !== spokenScene) {
      spokenScene = scene;
      $("spoken").textContent = scene;
      $("view").setAttribute("aria-label", N_("Scene: ") + scene);
      const counts = Module.UTF8ToString(Module._mol_spoken(1));
      $("graph").setAttribute("aria-label", N_("Graph of the counts over time") + (counts ? N_(", now ") + counts : ""));
      for (const canvas of document.querySelectorAll(".bar canvas.counts")) {
        canvas.setAttribute("aria-label", counts || N_("No counts"));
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

  // The menu item of a command, or null.
  function menuItemOf(id, items = resources.menu) {
    for (const item of items) {
      if (item.id === id && !item.items.length) return item;
      const inner = menuItemOf(id, item.items);
      if (inner) return inner;
    }
    return null;
  }

  // A command's name for a screen reader, with the key that gives it: "Stop (Ctrl+0)".
  function commandName(id, fallback) {
    const item = menuItemOf(id);
    if (!item) return fallback;
    const name = menuText(item.text).replace(/\.\.\.$/, "");
    return item.keys.length ? name + " (" + item.keys[0] + ")" : name;
  }

  // "Ctrl+Shift+Up" as aria-keyshortcuts writes it: "Control+Shift+ArrowUp".
  function ariaKeys(keys) {
    const names = { Ctrl: "Control", Up: "ArrowUp", Down: "ArrowDown", Left: "ArrowLeft",
                    Right: "ArrowRight", PgUp: "PageUp", PgDown: "PageDown", Esc: "Escape" };
    return keys.map((k) => k.split("+").map((p) => names[p] || p).join("+")).join(" ");
  }

  // --- The address ------------------------------------------------------------------------------

  // The address names the simulation and its settings as they are now, so that what a teacher
  // copies from the address bar opens the same scene; the page's own names and the seed stay.
  function followInAddress() {
    if (!resources || ended || !Module._mol_current_link) return;
    const query = new URLSearchParams();
    for (const [name, value] of params) {
      if (pageNames.includes(name)) query.append(name, value);
    }
    const current = Module.UTF8ToString(Module._mol_current_link());
    for (const [name, value] of new URLSearchParams(current)) query.append(name, value);
    if (linkSeed) query.set("seed", linkSeed);
    const text = query.toString();
    const address = location.pathname + (text ? "?" + text : "");
    if (location.pathname + location.search + location.hash !== address) {
      history.replaceState(history.state, "", address);
    }
  }

  // Simulation > Copy Link: the address as it stands, on the clipboard; where the browser
  // refuses, it is shown to be copied by hand.
  function copyLink() {
    followInAddress();
    const link = location.href;
    const shown = () => message(N_("Copy this link to share the simulation as it is set up now: ") + link);
    if (!navigator.clipboard || !navigator.clipboard.writeText) return shown();
    return navigator.clipboard.writeText(link).catch(shown);
  }
  const COPY_LINK = -1;  // the page's own command: no program command has a negative id

  // The program's line on what to do next; set only when it changes, as a status a screen
  // reader announces.
  function updateHint() {
    if (!resources || ended) return;
    const text = Module.UTF8ToString(Module._mol_hint());
    const hint = $("hint");
    if (hint.textContent === text) return;
    hint.textContent = text;
    hint.hidden = !text;
  }

  // --- Pixels -----------------------------------------------------------------------------------

  // The program hands R, G, B, A bytes in its own memory: the canvas takes a view of them as
  // they are, without a pass over the pixels here.
  function imageFrom(ptr, w, h) {
    return new ImageData(new Uint8ClampedArray(Module.HEAPU8.buffer, ptr, w * h * 4), w, h);
  }

  function paint(canvas, ptr, w, h) {
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
      // One bitmap pixel on one device pixel: the scene is shown exactly as drawn. A panel's
      // picture keeps its place on the panel, drawn at the screen's pixels to fill it.
      if (canvas.dataset.kind !== "picture" && canvas.id !== "graph") {
        canvas.style.width = w / dpr + "px";
        canvas.style.height = h / dpr + "px";
      }
    }
    canvas.getContext("2d").putImageData(imageFrom(ptr, w, h), 0, 0);
  }

  // --- The host ---------------------------------------------------------------------------------

  const host = {
    show(target, ptr, w, h, x, y) {
      if (target === "view") {
        const canvas = $("scene");
        const left = x / dpr + "px";
        const top = y / dpr + "px";
        if (canvas.style.left !== left) canvas.style.left = left;
        if (canvas.style.top !== top) canvas.style.top = top;
        paint(canvas, ptr, w, h);
      } else if (target === "inset") {
        paint($("inset"), ptr, w, h);
      } else if (target === "graph") {
        paint($("graph"), ptr, w, h);
      } else if (target.startsWith("picture:")) {
        const element = controls.get(target.substring(8));
        if (element) paint(element, ptr, w, h);
      }
    },
    setCaption(text) {
      caption = text;
      updateTitle();
    },
    showToolBar(shown) { $("toolbar").hidden = !shown; },
    showBar(bar, shown) {
      const element = barElements.get(bar);
      if (element) element.hidden = !shown;
      requestAnimationFrame(resize);
      if (bar === resources.insetBar) $("inset-bar").hidden = !shown;
    },
    setControl(bar, control, checked, enabled, text) {
      const element = controls.get(bar + ":" + control);
      if (!element || element.tagName === "CANVAS") return;
      const input = element.tagName === "LABEL" ? element.querySelector("input") : null;
      if (input) {
        // A check box or radio button: its box, and the words beside it.
        input.checked = checked;
        input.disabled = !enabled;
        const words = [...element.childNodes].find((n) => n.nodeType === Node.TEXT_NODE);
        if (words) words.textContent = text.replace(/\r/g, "").replace(/&/g, "");
        return;
      }
      element.classList.toggle("checked", checked);
      // Only the panel's radio buttons, drawn as buttons, are pressed or not.
      if (element.dataset.radio) element.setAttribute("aria-pressed", checked ? "true" : "false");
      element.disabled = !enabled;
      if (element.dataset.kind !== "picture") element.textContent = text.replace(/\r/g, "");
    },
    setTimer(id, period) {
      timers.set(id, { period, due: performance.now() + period });
    },
    killTimer(id) { timers.delete(id); },
    playSound(name) { playSound(name); },
    setClipboard(svg, ptr, w, h) { copyPicture(svg, imageFrom(ptr, w, h)); },
    waitCursor(on) { document.body.classList.toggle("wait", on); },
    openUrl(url) { window.open(url, "_blank", "noopener"); },
    // The page hides its menu and tool bar only while the browser is really full screen (see
    // followFullScreen): a browser that refuses, or has no full screen, keeps them.
    setFullScreen(on) {
      if (on && !document.fullscreenElement) {
        const root = document.documentElement;
        const request = root.requestFullscreen ? root.requestFullscreen() : Promise.reject();
        request.catch(() => followFullScreen());
      } else if (!on && document.fullscreenElement) {
        document.exitFullscreen().catch(() => {});
      } else {
        followFullScreen();
      }
    },
    showGraph(shown) {
      $("graph-panel").hidden = !shown;
      lastGraphSize = "";
      if (shown) requestAnimationFrame(resizeGraph);
      requestAnimationFrame(resize);
    },
    close() { end(); },
    chooserNavigate(url) { return chooserNavigate(url); },
    chooserClose() { closeDialog(); },
    about(url) { return about(url); },
    copyDialog(size, flags) { return copyDialog(size, flags); },
    message(text) { return message(text); },
  };

  // The tab names what is in front: an open dialog, else the simulation as the desktop's
  // caption names it. The blank placeholder behind the start-up chooser is no simulation, so
  // the tab shows only the program's name there.
  const placeholderProgram = 100;
  const ID_VIEW_FULL_SCREEN = 32830;  // View > Full Screen
  function updateTitle() {
    if (ended) return;
    let title = caption;
    if (!$("overlay").hidden) {
      title = $("dialog-title").firstElementChild.textContent + " - Molarium";
    } else if (resources && Module._mol_program() === placeholderProgram) {
      title = "Molarium";
    }
    if (document.title !== title) document.title = title;
    // A screen reader's first heading names what the page shows, as the tab does.
    const heading = resources && Module._mol_program() !== placeholderProgram ? caption : "Molarium";
    if ($("heading").textContent !== heading) $("heading").textContent = heading;
  }

  // The menu and tool bar go only while the browser is really full screen, however it gets
  // there or leaves (its own button or gesture, Esc, F11 again); the program is told when the
  // browser leaves by itself.
  function followFullScreen() {
    if (ended) return;
    const on = !!document.fullscreenElement;
    document.body.classList.toggle("fullscreen", on);
    requestAnimationFrame(resize);
    if (resources && !!(Module._mol_query(ID_VIEW_FULL_SCREEN) & 4) !== on) {
      call("mol_command", ["number"], [ID_VIEW_FULL_SCREEN]);
    }
  }
  document.addEventListener("fullscreenchange", followFullScreen);

  // Exit on a page: the program stops and says so, and offers to start again. Browsers let a
  // page close only a tab that a script opened; that one is closed, as the desktop's window is.
  function end() {
    if (ended) return;
    ended = true;
    timers.clear();
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    $("app").hidden = true;
    $("overlay").hidden = true;
    $("ended").hidden = false;
    document.title = N_("Molarium has ended");
    $("start-again").focus();
    if (window.opener) window.close();
  }
  $("start-again").addEventListener("click", () => location.reload());

  // --- Dialogs ----------------------------------------------------------------------------------

  let dialogCancel = null;
  let focusBefore = null;

  // What Tab can reach inside an element, in order (nothing in a framed page still loading).
  function focusables(root) {
    if (!root) return [];
    return [...root.querySelectorAll("a[href], button, input, select, textarea, iframe, [tabindex]")]
      .filter((e) => !e.disabled && e.tabIndex >= 0 && e.getClientRects().length > 0);
  }

  // A modal dialog holds the keyboard: everything behind it is inert, it takes the focus, Tab
  // and Shift+Tab go round inside it, and the focus goes back where it was when it closes.
  function openDialog(title, body, onCancel) {
    $("dialog-title").firstElementChild.textContent = title;
    const holder = $("dialog-body");
    holder.replaceChildren(body);
    const wasOpen = !$("overlay").hidden;
    $("overlay").hidden = false;
    dialogCancel = onCancel;
    updateTitle();
    if (wasOpen) return;
    const active = document.activeElement;
    focusBefore = active && active !== document.body ? active : null;
    $("app").inert = true;
    const first = focusables(body).find((e) => e.tagName !== "IFRAME") || $("dialog-close");
    first.focus();
  }

  function closeDialog() {
    $("overlay").hidden = true;
    $("dialog-body").replaceChildren();
    dialogCancel = null;
    $("app").inert = false;
    const back = focusBefore && focusBefore.isConnected ? focusBefore : $("view");
    focusBefore = null;
    back.focus();
    updateTitle();
  }

  // Tab at the dialog's last stop goes to its first, Shift+Tab at the first to its last; a
  // framed page (the chooser, About) passes the focus on at its own ends.
  function wrapTab(event, doc) {
    if (event.key !== "Tab" || $("overlay").hidden) return;
    const stops = focusables($("dialog"));
    if (!stops.length) return;
    const last = stops.length - 1;
    let at;
    if (doc === document) {
      at = stops.indexOf(document.activeElement);
      if (at >= 0 && at !== (event.shiftKey ? 0 : last)) return;  // the browser's own step
    } else {
      const inner = focusables(doc.body);
      const edge = event.shiftKey ? inner[0] : inner[inner.length - 1];
      if (inner.length && doc.activeElement !== edge) return;
      at = stops.findIndex((e) => e.contentDocument === doc);
    }
    event.preventDefault();
    const next = event.shiftKey ? stops[at <= 0 ? last : at - 1]
                                : stops[at < 0 || at === last ? 0 : at + 1];
    next.focus();
    const inner = next.contentDocument ? focusables(next.contentDocument.body) : [];
    if (inner.length) inner[event.shiftKey ? inner.length - 1 : 0].focus();
  }


  $("dialog-close").addEventListener("click", () => { if (dialogCancel) dialogCancel(); });

  let chooserFrame = null;
  let chooserWaiting = null;

  // Shows `url` (unless empty) and resolves with the next address the user follows, or "" when
  // the dialog is closed: the program's link rule decides what happens with it.
  function chooserNavigate(url) {
    if (linkCode) {
      // The address named a simulation: the start-up chooser is answered as its link would be.
      const code = linkCode;
      linkCode = "";
      return Promise.resolve(new URL("#" + code, new URL(url, location.href)).href);
    }
    return new Promise((resolve) => {
      chooserWaiting = resolve;
      if (!chooserFrame || $("overlay").hidden) {
        chooserFrame = document.createElement("iframe");
        chooserFrame.title = N_("Select a simulation");
        chooserFrame.addEventListener("load", () => reflowChooser(chooserFrame));
        chooserFrame.addEventListener("load", () => hookLinks(chooserFrame, (href) => {
          const r = chooserWaiting;
          chooserWaiting = null;
          if (r) r(href);
        }));
        openDialog(N_("Select a simulation"), chooserFrame, () => {
          const r = chooserWaiting;
          chooserWaiting = null;
          closeDialog();
          if (r) r("");
        });
      }
      if (url) chooserFrame.src = new URL(url, location.href).href;
    });
  }

  // The chooser's rows of five pictures wrap on a narrow screen instead of hiding their last
  // ones behind a sideways scroll.
  function reflowChooser(frame) {
    const doc = frame.contentDocument;
    if (!doc || !doc.head || doc.getElementById("molarium-reflow")) return;
    const style = doc.createElement("style");
    style.id = "molarium-reflow";
    style.textContent = "@media (max-width: 640px) {" +
      " table, tbody { display: block; width: 100%; }" +
      " tr { display: flex; flex-wrap: wrap; gap: 6px; margin-bottom: 6px; }" +
      " td.sim { display: block; flex: 1 1 130px; box-sizing: border-box; } }";
    doc.head.appendChild(style);
  }

  // Every link of the framed page reports its address instead of navigating.
  function hookLinks(frame, onLink) {
    const doc = frame.contentDocument;
    if (!doc) return;
    frame.dataset.hooked = doc.URL;
    doc.addEventListener("click", (event) => {
      const link = event.target.closest ? event.target.closest("a[href]") : null;
      if (!link) return;
      event.preventDefault();
      onLink(link.href);
    });
    doc.addEventListener("keydown", (event) => {
      if (event.key === "Escape" && dialogCancel) dialogCancel();
      wrapTab(event, doc);
    });
  }

  function about(url) {
    return new Promise((resolve) => {
      const frame = document.createElement("iframe");
      frame.title = N_("About Molarium");
      frame.addEventListener("load", () => {
        // Links to the outside open beside the program; the page's own links stay in the box.
        hookLinks(frame, (href) => {
          if (new URL(href).origin === location.origin) frame.src = href;
          else window.open(href, "_blank", "noopener");
        });
      });
      frame.src = new URL(url, location.href).href;
      openDialog(N_("About Molarium"), frame, () => { closeDialog(); resolve(); });
    });
  }

  // Copy Image, laid out as the desktop's: Copy and Cancel, equal, above the notice; beside
  // them the Options group with the sizes as one group of radio buttons, then 3D Spheres and
  // Reverse Contrast. The words come from the program's own dialog.
  function copyDialog(size, flags) {
    return new Promise((resolve) => {
      const t = resources.copyDialog;
      const words = (c) => c.caption.replace(/\r/g, "").replace(/&/g, "");
      const of = (test) => t.controls.find(test);
      let chosenSize = size;
      let chosenFlags = flags;
      const finish = (answer) => { closeDialog(); resolve(answer); };
      const body = document.createElement("div");
      body.className = "copy-dialog";
      const actions = document.createElement("div");
      actions.className = "copy-actions";
      for (const [id, answer] of [[1, () => ({ size: chosenSize, flags: chosenFlags })],  // IDOK
                                  [2, () => ({ size: -1, flags: 0 })]]) {              // IDCANCEL
        const c = of((x) => x.id === id);
        const button = document.createElement("button");
        button.type = "button";
        button.textContent = c ? words(c) : id === 1 ? N_("Copy") : N_("Cancel");
        button.addEventListener("click", () => finish(answer()));
        actions.appendChild(button);
      }
      const notice = of((x) => x.kind === "text");
      if (notice) {
        const p = document.createElement("p");
        p.className = "copy-notice";
        p.textContent = words(notice);
        actions.appendChild(p);
      }
      const options = document.createElement("fieldset");
      options.className = "copy-options";
      const legend = document.createElement("legend");
      const group = of((x) => x.kind === "group");
      legend.textContent = group ? words(group) : N_("Options");
      const sizes = document.createElement("div");
      sizes.className = "copy-sizes";
      sizes.setAttribute("role", "radiogroup");
      sizes.setAttribute("aria-label", N_("Size"));
      options.append(legend, sizes);
      const box = (c, type) => {
        const label = document.createElement("label");
        const input = document.createElement("input");
        input.type = type;
        label.append(input, document.createTextNode(" " + words(c)));
        return [label, input];
      };
      for (const c of t.controls) {
        const sizeOf = resources.copySizes[c.id];
        if (sizeOf) {
          const [label, input] = box(c, "radio");
          input.name = "copy-size";
          input.checked = sizeOf === chosenSize;
          input.addEventListener("change", () => { chosenSize = sizeOf; });
          sizes.appendChild(label);
        } else if (c.id === resources.copySpheres3d || c.id === resources.copyReverse) {
          const bit = c.id === resources.copySpheres3d ? 1 : 2;
          const [label, input] = box(c, "checkbox");
          input.checked = (chosenFlags & bit) !== 0;
          input.addEventListener("change", () => { chosenFlags ^= bit; });
          options.appendChild(label);
        }
      }
      body.append(actions, options);
      openDialog(t.caption.replace(/&/g, ""), body, () => finish({ size: -1, flags: 0 }));
    });
  }

  function message(text) {
    return new Promise((resolve) => {
      const body = document.createElement("div");
      const p = document.createElement("p");
      p.className = "message";
      p.textContent = text;
      const buttons = document.createElement("div");
      buttons.className = "buttons";
      const ok = document.createElement("button");
      ok.textContent = N_("OK");
      buttons.appendChild(ok);
      body.append(p, buttons);
      const finish = () => { closeDialog(); resolve(); };
      ok.addEventListener("click", finish);
      openDialog("Molarium", body, finish);
    });
  }

  // --- Clipboard and downloads ------------------------------------------------------------------

  function download(blob, name) {
    const a = document.createElement("a");
    a.href = URL.createObjectURL(blob);
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 10000);
  }

  function copyPicture(svg, image) {
    const canvas = document.createElement("canvas");
    canvas.width = image.width;
    canvas.height = image.height;
    canvas.getContext("2d").putImageData(image, 0, 0);
    canvas.toBlob(async (png) => {
      const svgBlob = new Blob([svg], { type: "image/svg+xml" });
      const attempts = [];
      if (window.ClipboardItem && navigator.clipboard && navigator.clipboard.write) {
        if (ClipboardItem.supports === undefined || ClipboardItem.supports("image/svg+xml")) {
          attempts.push({ "image/png": png, "image/svg+xml": svgBlob });
        }
        attempts.push({ "image/png": png });
      }
      for (const items of attempts) {
        try {
          await navigator.clipboard.write([new ClipboardItem(items)]);
          return;
        } catch (e) {
          // The next, smaller attempt; at last the download below.
        }
      }
      download(png, "molarium.png");
    }, "image/png");
  }

  // Files the program saved (the graph's CSV) are handed to the browser as downloads.
  function offerDownloads() {
    const FS = Module.FS;
    if (!FS) return;
    let names = [];
    try {
      names = FS.readdir("/downloads").filter((n) => n !== "." && n !== "..");
    } catch (e) {
      return;
    }
    for (const name of names) {
      const path = "/downloads/" + name;
      const data = FS.readFile(path);
      FS.unlink(path);
      download(new Blob([data], { type: "text/csv" }), name);
    }
  }

  // --- Sound ------------------------------------------------------------------------------------

  let audio = null;
  const recordings = new Map();
  let playing = null;

  function playSound(name) {
    try {
      if (!audio) audio = new AudioContext();
    } catch (e) {
      return;
    }
    name = name.toLowerCase();
    if (!resources.recordings.has(name)) {
      beep();
      return;
    }
    const start = (buffer) => {
      if (playing) {
        try { playing.stop(); } catch (e) { /* already ended */ }
      }
      playing = audio.createBufferSource();
      playing.buffer = buffer;
      playing.connect(audio.destination);
      playing.start();
    };
    if (!recordings.has(name)) {
      recordings.set(name, fetch("resources/sounds/" + name + ".wav")
        .then((r) => r.arrayBuffer()).then((data) => audio.decodeAudioData(data))
        .catch(() => null));
    }
    recordings.get(name).then((buffer) => { if (buffer) start(buffer); });
  }

  // What the desktop plays for a sound it has no recording of.
  function beep() {
    const tone = audio.createOscillator();
    const gain = audio.createGain();
    tone.frequency.value = 880;
    gain.gain.value = 0.1;
    tone.connect(gain).connect(audio.destination);
    tone.start();
    tone.stop(audio.currentTime + 0.1);
  }

  // --- Building the window from the resource tables ---------------------------------------------

  function templateControl(c) {
    let element;
    switch (c.kind) {
      case "radio":
      case "button":
      case "defbutton":
        element = document.createElement("button");
        element.type = "button";
        if (c.kind === "radio") element.dataset.radio = "1";
        element.textContent = c.caption.replace(/\r/g, "").replace(/&/g, "");
        break;
      case "plainradio":
      case "checkbox": {
        element = document.createElement("label");
        const input = document.createElement("input");
        input.type = c.kind === "checkbox" ? "checkbox" : "radio";
        const text = document.createTextNode(c.caption.replace(/&/g, ""));
        if (c.leftText) element.append(text, input); else element.append(input, text);
        break;
      }
      case "picture":
      case "frame":
        element = document.createElement("canvas");
        element.width = c.w;
        element.height = c.h;
        element.dataset.kind = "picture";
        break;
      case "line":
        element = document.createElement("div");
        element.className = "line";
        break;
      case "text":
      case "group":
        element = document.createElement("div");
        element.className = "text";
        element.textContent = c.caption.replace(/\r/g, "").replace(/&/g, "");
        break;
      default:
        return null;
    }
    element.template = c;
    element.style.left = c.x + "px";
    element.style.top = c.y + "px";
    element.style.width = c.w + "px";
    element.style.height = c.h + "px";
    if (c.disabled && "disabled" in element) element.disabled = true;
    return element;
  }

  function buildBars() {
    for (const bar of resources.bars) {
      if (bar.id === resources.insetBar) continue;  // shown under the view, drawn by the program
      const element = document.createElement("div");
      element.className = "bar";
      element.hidden = true;
      element.dataset.bar = bar.id;
      element.template = bar;
      element.setAttribute("role", "group");
      element.setAttribute("aria-label", bar.name);
      element.style.width = bar.w + "px";
      element.style.height = bar.h + "px";
      for (const c of bar.controls) {
        const control = templateControl(c);
        if (!control) continue;
        if (c.kind === "picture" || c.kind === "frame") {
          // The thermometer, or a panel's counter picture: an image named by what it shows.
          control.setAttribute("role", "img");
          control.classList.add(bar.id === resources.thermometer ? "thermometer" : "counts");
          control.setAttribute("aria-label", bar.id === resources.thermometer ? N_("Thermometer") : N_("Counts"));
        } else if (c.setting && c.kind === "radio") {
          // "High" alone is said twice on Simple Reaction's panel: the setting comes first.
          const setting = c.setting.replace(/-/g, " ");
          const words = c.caption.replace(/[\r\n]+/g, " ").replace(/&/g, "");
          control.setAttribute("aria-label", setting[0].toUpperCase() + setting.substring(1) + ": " + words);
        }
        if (c.id >= 0) {
          controls.set(bar.id + ":" + c.id, control);
          control.dataset.control = c.id;
          const input = control.tagName === "LABEL" ? control.querySelector("input") : null;
          if (control.tagName === "BUTTON") {
            control.addEventListener("click", () => {
              call("mol_panel_click", ["number", "number"], [bar.id, c.id]);
            });
          } else if (input) {
            // The program decides the box's state and mirrors it back.
            input.addEventListener("change", () => {
              call("mol_panel_click", ["number", "number"], [bar.id, c.id]);
            });
          }
        }
        element.appendChild(control);
      }
      barElements.set(bar.id, element);
      (bar.dock === "right" ? $("dock-right") : $("dock-left")).appendChild(element);
    }
  }

  function menuText(text) {
    return text.replace(/&&/g, "\u0000").replace(/&/g, "").replace(/\u0000/g, "&");
  }

  // The menu bar follows the usual pattern for menus on a page: Tab reaches the bar (one stop),
  // Left and Right go along it, Down, Up, Return or Space open a menu, the arrows, Home, End
  // and a letter go through it, Return or Space chooses, Esc closes it and Tab leaves it.
  // Submenus are shown in line under their heading, between separators, as groups.
  function buildMenu() {
    const bar = $("menubar");
    bar.setAttribute("aria-label", N_("Menu"));
    for (const top of resources.menu) {
      const menu = document.createElement("div");
      menu.className = "menu";
      const button = document.createElement("button");
      button.type = "button";
      button.textContent = menuText(top.text);
      button.setAttribute("role", "menuitem");
      button.setAttribute("aria-haspopup", "menu");
      button.setAttribute("aria-expanded", "false");
      button.tabIndex = bar.children.length ? -1 : 0;
      const list = document.createElement("ul");
      list.setAttribute("role", "menu");
      list.setAttribute("aria-label", button.textContent);
      const separate = (into) => {
        const last = into.lastElementChild;
        if (!last || last.classList.contains("separator")) return;
        const li = document.createElement("li");
        li.className = "separator";
        li.setAttribute("role", "separator");
        into.appendChild(li);
      };
      const addItems = (items, into) => {
        for (const item of items) {
          if (item.items.length) {
            // A submenu: its heading, then its items as a named group.
            separate(into);
            const name = menuText(item.text);
            const heading = document.createElement("li");
            heading.className = "heading";
            heading.setAttribute("role", "presentation");
            heading.setAttribute("aria-hidden", "true");
            heading.textContent = name;
            const holder = document.createElement("li");
            holder.className = "group";
            holder.setAttribute("role", "none");
            const group = document.createElement("ul");
            group.setAttribute("role", "group");
            group.setAttribute("aria-label", name);
            addItems(item.items, group);
            holder.appendChild(group);
            into.append(heading, holder);
            separate(into);
            continue;
          }
          if (item.separator) {
            separate(into);
            continue;
          }
          const li = document.createElement("li");
          li.dataset.id = item.id;
          li.tabIndex = -1;
          li.setAttribute("role", "menuitem");
          const label = document.createElement("span");
          label.textContent = menuText(item.text);
          const key = document.createElement("span");
          key.className = "key";
          key.textContent = item.keys.length ? item.keys[0] : "";
          li.append(label, key);
          li.addEventListener("click", () => choose(li));
          into.appendChild(li);
        }
      };
      addItems(top.items, list);
      button.addEventListener("click", () => {
        if (menu.classList.contains("open")) closeMenus();
        else openMenu(menu, null);
      });
      menu.append(button, list);
      bar.appendChild(menu);
    }
    bar.addEventListener("keydown", menuKey);
    bar.addEventListener("focusout", (event) => {
      if (!event.relatedTarget || !bar.contains(event.relatedTarget)) closeMenus();
    });
    document.addEventListener("click", (event) => {
      if (!event.target.closest(".menu")) closeMenus();
    });
  }

  let focusBeforeMenu = null;
  const menus = () => [...document.querySelectorAll("#menubar .menu")];
  const itemsOf = (menu) => [...menu.querySelectorAll("li[data-id]")];

  // Opens `menu` with its items' states as the program has them; `which` is "first", "last"
  // or null (a click: the focus stays on the bar).
  function openMenu(menu, which) {
    const bar = $("menubar");
    if (!bar.contains(document.activeElement)) focusBeforeMenu = document.activeElement;
    closeMenus();
    for (const li of itemsOf(menu)) {
      const state = +li.dataset.id === COPY_LINK ? 2 : Module._mol_query(+li.dataset.id);
      const checked = !!(state & 4);
      li.classList.toggle("disabled", !(state & 2));
      li.classList.toggle("checked", checked);
      li.setAttribute("aria-disabled", state & 2 ? "false" : "true");
      if (checked || li.hasAttribute("aria-checked")) {
        li.setAttribute("role", "menuitemcheckbox");
        li.setAttribute("aria-checked", checked ? "true" : "false");
      }
    }
    menu.classList.add("open");
    const button = menu.firstElementChild;
    button.setAttribute("aria-expanded", "true");
    for (const m of menus()) m.firstElementChild.tabIndex = m === menu ? 0 : -1;
    const items = itemsOf(menu);
    if (which && items.length) items[which === "last" ? items.length - 1 : 0].focus();
    else button.focus();
  }

  function choose(li) {
    if (li.classList.contains("disabled")) return;
    leaveMenus();
    if (+li.dataset.id === COPY_LINK) copyLink();
    else call("mol_command", ["number"], [+li.dataset.id]);
  }

  // Closes the menus and gives the focus back to where it was before the bar took it.
  function leaveMenus() {
    closeMenus();
    const back = focusBeforeMenu && focusBeforeMenu.isConnected &&
                 focusBeforeMenu !== document.body ? focusBeforeMenu : $("view");
    focusBeforeMenu = null;
    back.focus();
  }

  function menuKey(event) {
    const all = menus();
    const menu = event.target.closest(".menu");
    if (!menu || event.ctrlKey || event.altKey || event.metaKey) return;
    const at = all.indexOf(menu);
    const open = menu.classList.contains("open");
    const onBar = event.target === menu.firstElementChild;
    const items = itemsOf(menu);
    const index = items.indexOf(event.target);
    const along = (step) => {
      const next = all[(at + step + all.length) % all.length];
      if (open || !onBar) openMenu(next, "first");
      else next.firstElementChild.focus();
      for (const m of all) m.firstElementChild.tabIndex = m === next ? 0 : -1;
    };
    const go = (i) => items[(i + items.length) % items.length].focus();
    switch (event.key) {
      case "ArrowRight": along(1); break;
      case "ArrowLeft": along(-1); break;
      case "ArrowDown":
        if (onBar) openMenu(menu, "first");
        else go(index + 1);
        break;
      case "ArrowUp":
        if (onBar) openMenu(menu, "last");
        else go(index - 1);
        break;
      case "Home":
        if (onBar) all[0].firstElementChild.focus();
        else go(0);
        break;
      case "End":
        if (onBar) all[all.length - 1].firstElementChild.focus();
        else go(items.length - 1);
        break;
      case "Enter":
      case " ":
        if (onBar) openMenu(menu, "first");
        else choose(event.target);
        break;
      case "Escape":
        if (!open && onBar) {
          leaveMenus();
          break;
        }
        closeMenus();
        menu.firstElementChild.focus();
        break;
      case "Tab":
        closeMenus();  // the focus leaves as Tab takes it
        return;
      default: {
        // A letter goes to the next item that starts with it.
        if (onBar || event.key.length !== 1 || !/\S/.test(event.key)) return;
        const letter = event.key.toLowerCase();
        const found = [...items.slice(index + 1), ...items.slice(0, index + 1)]
          .find((li) => li.textContent.trim().toLowerCase().startsWith(letter));
        if (!found) return;
        found.focus();
      }
    }
    event.preventDefault();
    event.stopPropagation();
  }

  function closeMenus() {
    for (const m of document.querySelectorAll(".menu.open")) {
      m.classList.remove("open");
      m.firstElementChild.setAttribute("aria-expanded", "false");
    }
  }

  // Each button shows the desktop's picture of it, drawn at the screen's pixel density.
  function buildToolBar() {
    const bar = $("toolbar");
    for (const b of resources.toolBar) {
      if (!b.id) {
        const gap = document.createElement("div");
        gap.className = "separator";
        bar.appendChild(gap);
        continue;
      }
      const button = document.createElement("button");
      button.type = "button";
      // Named as its menu item, with its key: the picture's word alone ("down") says little.
      const name = commandName(b.id, b.caption);
      button.title = name;
      button.setAttribute("aria-label", name);
      const item = menuItemOf(b.id);
      if (item && item.keys.length) button.setAttribute("aria-keyshortcuts", ariaKeys(item.keys));
      button.dataset.id = b.id;
      button.appendChild(document.createElement("canvas"));
      button.glyph = b;
      sizeToolButton(button);
      paintToolButton(button, true);
      button.addEventListener("click", () => call("mol_command", ["number"], [b.id]));
      bar.appendChild(button);
      toolButtons.push(button);
    }
  }

  // The picture at the screen's pixel density, drawn again when that changes.
  function sizeToolButton(button) {
    const picture = button.firstChild;
    const side = Math.round(48 * dpr);
    if (picture.width === side && picture.height === side) return;
    picture.width = side;
    picture.height = side;
    button.painted = undefined;
  }

  function paintToolButton(button, enabled) {
    if (button.painted === enabled) return;
    button.painted = enabled;
    MolariumToolGlyphs.paint(button.firstChild, button.glyph, enabled);
  }

  function updateToolBar() {
    if (!resources) return;
    for (const button of toolButtons) {
      const state = Module._mol_query(+button.dataset.id);
      button.disabled = !(state & 2);
      paintToolButton(button, !button.disabled);
      button.classList.toggle("checked", !!(state & 4));
      button.setAttribute("aria-pressed", state & 4 ? "true" : "false");
    }
  }

  // --- Size, keys and clicks --------------------------------------------------------------------

  function viewSize() {
    if (fixedSize) return [fixedSize, fixedSize];
    const r = $("view").getBoundingClientRect();
    return [Math.floor(r.width * dpr), Math.floor(r.height * dpr)];
  }

  // --- Layout: the page on any screen ---------------------------------------------------------

  // A narrow upright screen (a phone) stacks the page: tool bar, scene, thermometer, panels.
  const narrowScreen = "(max-width: 760px) and (orientation: portrait)";
  let barZooms = new Map();  // bar id -> the zoom its pictures were last drawn at

  // Places a bar's controls at `zoom` times their size; `turned`: a quarter turn clockwise, so
  // that an upright picture lies along the width.
  function zoomBar(element, zoom, turned) {
    const t = element.template;
    element.style.width = t.w * zoom + "px";
    element.style.height = t.h * zoom + "px";
    for (const control of element.children) {
      const c = control.template;
      if (!c) continue;
      control.style.left = c.x * zoom + "px";
      control.style.top = c.y * zoom + "px";
      control.style.width = c.w * zoom + "px";
      control.style.height = c.h * zoom + "px";
      control.style.fontSize = zoom === 1 ? "" : 11 * zoom + "px";
      const input = control.tagName === "LABEL" && control.querySelector("input");
      if (input) {
        // A box and its words: a row as tall as a finger needs, about the template's middle.
        const tall = Math.max(c.h * zoom, minTarget());
        control.style.top = (c.y + c.h / 2) * zoom - tall / 2 + "px";
        control.style.height = tall + "px";
        input.style.width = input.style.height = zoom === 1 ? "" : 13 * zoom + "px";
      }
    }
    // Turned about its top-left corner and moved back into its own box, which takes the
    // turned size in the layout.
    element.style.transformOrigin = "0 0";
    element.style.transform = turned ? `translate(${t.h * zoom}px, 0) rotate(90deg)` : "";
    element.style.marginRight = turned ? (t.h - t.w) * zoom + "px" : "";
    element.style.marginBottom = turned ? (t.w - t.h) * zoom + "px" : "";
    if (barZooms.get(t.id) !== zoom) {
      barZooms.set(t.id, zoom);
      call("mol_set_bar_zoom", ["number", "number"], [t.id, zoom]);
      call("mol_redraw_pictures", [], []);
    }
  }

  // A finger's size on a touch screen, in CSS px; nothing with a mouse.
  const minTarget = () => matchMedia("(pointer: coarse)").matches ? 44 : 0;

  // How much a panel must grow on a touch screen for its buttons to be a finger's size and
  // its boxes, one above another, a finger's height apart.
  function touchZoom(t) {
    const need = minTarget();
    if (!need) return 1;
    let zoom = 1;
    const boxes = [];
    for (const c of t.controls) {
      if (c.kind === "button" || c.kind === "defbutton" || c.kind === "radio") {
        zoom = Math.max(zoom, need / Math.max(1, Math.min(c.w, c.h)));
      } else if (c.kind === "checkbox" || c.kind === "plainradio") {
        boxes.push(c);
      }
    }
    for (const a of boxes) {
      for (const b of boxes) {
        const pitch = b.y - a.y;
        if (pitch > 0 && a.x < b.x + b.w && b.x < a.x + a.w) zoom = Math.max(zoom, need / pitch);
      }
    }
    return Math.min(zoom, 3);
  }

  function layoutPage() {
    const narrow = matchMedia(narrowScreen).matches;
    document.body.classList.toggle("narrow", narrow);
    for (const [id, element] of barElements) {
      if (id !== resources.thermometer && !element.hidden) {
        zoomBar(element, touchZoom(element.template), false);
      }
    }
    const toolbar = $("toolbar");
    const middle = $("middle").getBoundingClientRect();
    // The tool bar down the side takes as many columns as its buttons need at this height.
    toolbar.style.width = "";
    if (!narrow && !toolbar.hidden && toolbar.firstElementChild) {
      const column = toolbar.getBoundingClientRect().width;
      for (let n = 2; n <= 6 && toolbar.scrollWidth > toolbar.clientWidth + 1; n++) {
        toolbar.style.width = n * column - (n - 1) * 4 + "px";
      }
    }
    // The thermometer fits the height beside the scene, or lies along a phone's width.
    const thermometer = barElements.get(resources.thermometer);
    let thermometerHeight = 0;
    if (thermometer && !thermometer.hidden) {
      const t = thermometer.template;
      const zoom = narrow ? Math.min(1, (innerWidth - 8) / t.h)
                          : Math.min(1, (middle.height - 4) / t.h);
      zoomBar(thermometer, Math.max(0.2, zoom), narrow);
      thermometerHeight = (narrow ? t.w : t.h) * zoom + 2;
    }
    const view = $("view");
    if (narrow && !fixedSize) {
      // The scene a square as wide as the screen, leaving the panels a strip at least.
      const rest = middle.height - (toolbar.hidden ? 0 : toolbar.getBoundingClientRect().height) -
                   thermometerHeight;
      const panels = [...$("dock-right").children].some((b) => !b.hidden);
      const side = Math.max(64, Math.min(middle.width, rest - (panels ? Math.min(96, rest * 0.2) : 0)));
      view.style.height = Math.floor(side) + "px";
    } else if (!fixedSize) {
      view.style.height = "";
    }
  }

  let lastSize = "";
  function resize() {
    if (!resources || ended) return;
    layoutPage();
    const [w, h] = viewSize();
    if (w + "x" + h === lastSize) return;
    lastSize = w + "x" + h;
    $("inset").style.width = w / dpr + "px";
    call("mol_resize", ["number", "number"], [w, h]);
  }

  let lastGraphSize = "";
  function resizeGraph() {
    const panel = $("graph-panel");
    if (panel.hidden || ended) return;
    // The graph fills the room the panel leaves it above its buttons, at device pixels.
    const r = $("graph").getBoundingClientRect();
    const size = Math.floor(r.width * dpr) + "x" + Math.floor(r.height * dpr);
    if (size === lastGraphSize) return;
    lastGraphSize = size;
    call("mol_graph_resize", ["number", "number"], [Math.floor(r.width * dpr), Math.floor(r.height * dpr)]);
  }

  // The desktop's portable notation: "Ctrl+Shift+Up", "PgDown", "F11", "Esc".
  function keyName(event) {
    const names = { ArrowLeft: "Left", ArrowRight: "Right", ArrowUp: "Up", ArrowDown: "Down",
                    PageUp: "PgUp", PageDown: "PgDown", Escape: "Esc", " ": "Space",
                    Home: "Home", End: "End", Delete: "Del", Insert: "Ins", Enter: "Return" };
    let key = names[event.key] || event.key;
    if (/^[a-z]$/.test(key)) key = key.toUpperCase();
    if (["Control", "Shift", "Alt", "Meta"].includes(key)) return "";
    let prefix = "";
    if (event.ctrlKey || event.metaKey) prefix += "Ctrl+";
    if (event.altKey) prefix += "Alt+";
    if (event.shiftKey && key.length > 1) prefix += "Shift+";
    return prefix + key;
  }

  document.addEventListener("keydown", (event) => {
    if (ended) return;
    if (!resources || !$("overlay").hidden) {
      if (event.key === "Escape" && dialogCancel) dialogCancel();
      wrapTab(event, document);
      return;
    }
    const key = keyName(event);
    if (!key) return;
    // Keys the program knows are its own; the browser keeps the rest.
    const known = resources.keys.has(key) || key === "Esc";
    if (!known) return;
    event.preventDefault();
    if (key === "Alt+L") {
      copyLink();
      return;
    }
    call("mol_key", ["string"], [key]);
  });

  $("view").addEventListener("mousedown", (event) => {
    if (event.button !== 0 || !resources || ended) return;
    const r = $("view").getBoundingClientRect();
    call("mol_click", ["number", "number"],
         [Math.floor((event.clientX - r.left) * dpr), Math.floor((event.clientY - r.top) * dpr)]);
  });

  // A zoom, or the window moved to another screen, changes the density: the view, the
  // pictures, the close-ups, the graph and the tool bar are drawn again at the new pixels.
  function watchDensity() {
    matchMedia(`(resolution: ${dpr}dppx)`).addEventListener("change", densityChanged, { once: true });
  }
  function densityChanged() {
    const now = window.devicePixelRatio || 1;
    if (now === dpr) return;
    dpr = now;
    watchDensity();
    if (!resources || ended) return;
    if (fixedSize) {
      $("view").style.width = fixedSize / dpr + "px";
      $("view").style.height = fixedSize / dpr + "px";
    }
    for (const button of toolButtons) {
      sizeToolButton(button);
      paintToolButton(button, !button.disabled);
    }
    const [w] = viewSize();
    call("mol_set_scale", ["number", "number"], [dpr, w]);
    lastSize = "";
    resize();
    resizeGraph();
    call("mol_redraw_pictures", [], []);
  }
  watchDensity();

  // --- Timers on animation frames ---------------------------------------------------------------

  let frameTimes = null;  // while measured: the main thread's ms of each frame a timer fired in

  function frame(now) {
    if (ended) return;
    requestAnimationFrame(frame);
    // Not every way of changing the density reaches the media query (a frame's screen changed
    // by its embedder does not): the ratio is looked at each frame too.
    if (window.devicePixelRatio !== dpr) densityChanged();
    if (manual || busy || !resources) return;
    const start = frameTimes ? performance.now() : 0;
    let fired = false;
    for (const [id, t] of timers) {
      if (now + 1 < t.due) continue;
      // A timer late by more than a period does not catch up: one firing, as a window's would.
      t.due = Math.max(t.due + t.period, now);
      Module._mol_timer(id);
      fired = true;
    }
    updateHint();
    updateSpoken();
    if (++framesSinceAddress >= 30) {
      framesSinceAddress = 0;
      followInAddress();
    }
    if (frameTimes && fired) frameTimes.push(performance.now() - start);
  }
  let framesSinceAddress = 0;

  // --- Start ------------------------------------------------------------------------------------

  function collectKeys(items, keys) {
    for (const item of items) {
      for (const k of item.keys) keys.add(k);
      collectKeys(item.items, keys);
    }
    return keys;
  }

  // The address's simulation and settings, read by the program; a bad name or value is
  // returned as the message to show before the chooser.
  function readLink() {
    const lines = [];
    for (const [name, value] of params) {
      if (!pageNames.includes(name)) lines.push(name.replace(/[\t\n]/g, " ") + "\t" + value.replace(/[\t\n]/g, " "));
    }
    // "#3-1", a chooser code after the address, names a simulation too.
    const hash = decodeURIComponent(location.hash.substring(1));
    if (hash && !params.has("simulation")) lines.unshift("simulation\t" + hash);
    const error = Module.ccall("mol_read_link", "string", ["string"], [lines.join("\n")]);
    if (error) return error;
    linkCode = Module.UTF8ToString(Module._mol_link_code());
    linkNamed = !!linkCode;
    const seed = Module._mol_link_seed();
    linkSeed = seed >= 0 ? String(seed) : "";
    return "";
  }

  function start() {
    resources = JSON.parse(Module.UTF8ToString(Module._mol_resources()));
    // Simulation > Copy Link, the page's own item, after the ways to choose a simulation.
    resources.menu[0].items.splice(2, 0, { text: N_("Copy &Link"), id: COPY_LINK, keys: ["Alt+L"],
                                           separator: false, items: [] });
    resources.keys = collectKeys(resources.menu, new Set());
    resources.recordings = new Set(resources.recordings.split(","));
    buildMenu();
    buildToolBar();
    buildBars();
    $("loading").remove();
    if (fixedSize) {
      $("view").style.flex = "none";
      $("view").style.width = fixedSize / dpr + "px";
      $("view").style.height = fixedSize / dpr + "px";
    }
    if (embed) document.body.classList.add("embed");
    layoutPage();
    addEventListener("resize", () => requestAnimationFrame(resize));
    const linkError = readLink();
    const [w, h] = viewSize();
    lastSize = w + "x" + h;
    Module._mol_init(w, h, linkSeed ? +linkSeed : -1, manual ? 1 : 0);
    Module._mol_set_scale(dpr, w);
    $("inset").style.width = w / dpr + "px";
    // Resizing shows a new scene, which would change the layout inside the observer's own turn.
    const observer = new ResizeObserver(() => requestAnimationFrame(() => { resize(); resizeGraph(); }));
    observer.observe($("view"));
    observer.observe($("middle"));
    observer.observe($("graph"));
    requestAnimationFrame(frame);
    const begin = () => call("mol_start", [], []).then(() => {
      // The address's settings, once its simulation is shown.
      if (linkNamed) call("mol_apply_link", [], []);
      return queue;
    }).then(() => readyResolve());
    // A bad address says what is wrong, then the chooser opens as without one.
    if (linkError) message(linkError).then(begin);
    else begin();
  }

  // What tests and benchmarks use: the same events a user gives, and the hand-driven clock.
  window.molarium = {
    ready,
    idle: () => queue,
    tick(n) {
      Module._mol_tick(n);
      updateHint();
      updateSpoken();
    },
    command: (id) => call("mol_command", ["number"], [id]),
    key: (key) => call("mol_key", ["string"], [key]),
    program: () => Module._mol_program(),
    // The main thread's time in the next `n` frames that fire a timer, in ms each.
    timeFrames(n) {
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
    },
    resources: () => resources,
    query: (id) => Module._mol_query(id),
    chooserLink(code) {
      const doc = chooserFrame && chooserFrame.contentDocument;
      const link = doc && chooserFrame.dataset.hooked === doc.URL && doc.querySelector('a[href="#' + code + '"]');
      if (link) link.click();
      return !!link;
    },
  };

  window.Module = {
    host,
    onRuntimeInitialized: start,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };

  // The worker is looked for past the browser's cache, so that a returning visitor learns of a
  // new version at once; it says when it has stored one, and the page offers to reload.
  if ("serviceWorker" in navigator && location.protocol.startsWith("http") && !manual) {
    navigator.serviceWorker.addEventListener("message", (event) => {
      if (event.data && event.data.molarium === "updated" && !ended) $("update").hidden = false;
    });
    navigator.serviceWorker.register("sw.js", { updateViaCache: "none" }).catch(() => {});
  }
  $("update-reload").addEventListener("click", () => location.reload());
  // The graph's buttons, as the desktop's: the picture to the clipboard, the counts to a file.
  const ID_GRAPH_COPY = 32832;
  const ID_GRAPH_SAVE_CSV = 32833;
  $("graph-copy").addEventListener("click", () => call("mol_command", ["number"], [ID_GRAPH_COPY]));
  $("graph-save").addEventListener("click", () => call("mol_command", ["number"], [ID_GRAPH_SAVE_CSV]));
})();
