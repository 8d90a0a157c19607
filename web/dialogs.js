// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The modal dialogs: one at a time, holding the keyboard; the program's message box.
import { $ } from "./state.js";
import { updateTitle } from "./title.js";
import { T } from "./language.js";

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
export function openDialog(title, body, onCancel) {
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

export function closeDialog() {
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
export function wrapTab(event, doc) {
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

// What Esc, the close button and a dialog's own Cancel do.
export function cancelDialog() {
  if (dialogCancel) dialogCancel();
}
$("dialog-close").addEventListener("click", () => cancelDialog());

// `copyable`: a text to be copied by hand, shown under the message in a read-only field that
// takes the focus with all of it selected, so that Ctrl+C, or a touch screen's Copy, takes it
// whole. The field is named by the message.
export function message(text, copyable = null) {
  return new Promise((resolve) => {
    const body = document.createElement("div");
    const p = document.createElement("p");
    p.className = "message";
    p.textContent = text;
    body.appendChild(p);
    let field = null;
    if (copyable !== null) {
      field = document.createElement("input");
      field.type = "text";
      field.readOnly = true;
      field.className = "copyable";
      field.value = copyable;
      field.setAttribute("aria-label", text);
      field.addEventListener("focus", () => field.select());
      body.appendChild(field);
    }
    const buttons = document.createElement("div");
    buttons.className = "buttons";
    const ok = document.createElement("button");
    ok.textContent = T("OK");
    buttons.appendChild(ok);
    body.appendChild(buttons);
    const finish = () => { closeDialog(); resolve(); };
    ok.addEventListener("click", finish);
    // Return in the field is the dialog's OK, as in any message box.
    if (field) field.addEventListener("keydown", (e) => { if (e.key === "Enter") finish(); });
    openDialog("Molarium", body, finish);
    if (field) field.select();
  });
}
