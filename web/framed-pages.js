// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The pages shown framed in a dialog: the chooser of simulations and About.
import { $ } from "./state.js";
import { openDialog, closeDialog, cancelDialog, wrapTab } from "./dialogs.js";
import { takeLinkCode } from "./address.js";
import { T } from "./language.js";

let chooserFrame = null;
let chooserWaiting = null;

// Shows `url` (unless empty) and resolves with the next address the user follows, or "" when
// the dialog is closed: the program's link rule decides what happens with it.
export function chooserNavigate(url) {
  const code = takeLinkCode();
  if (code) {
    // The address named a simulation: the start-up chooser is answered as its link would be.
    return Promise.resolve(new URL("#" + code, new URL(url, location.href)).href);
  }
  return new Promise((resolve) => {
    chooserWaiting = resolve;
    if (!chooserFrame || $("overlay").hidden) {
      chooserFrame = document.createElement("iframe");
      chooserFrame.title = T("Select a simulation");
      chooserFrame.addEventListener("load", () => reflowChooser(chooserFrame));
      chooserFrame.addEventListener("load", () => hookLinks(chooserFrame, (href) => {
        const r = chooserWaiting;
        chooserWaiting = null;
        if (r) r(href);
      }));
      openDialog(T("Select a simulation"), chooserFrame, () => {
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

// A link the keyboard reaches shows it, as every control of the page does: dark, on the framed
// pages' white. The frame shows that the keys go to its page.
function showFocus(doc) {
  if (!doc.head || doc.getElementById("molarium-focus")) return;
  const style = doc.createElement("style");
  style.id = "molarium-focus";
  style.textContent = "a:focus-visible { outline: 3px solid #000080; outline-offset: 2px; }";
  doc.head.appendChild(style);
}

// Every link of the framed page reports its address instead of navigating.
function hookLinks(frame, onLink) {
  const doc = frame.contentDocument;
  if (!doc) return;
  showFocus(doc);
  const inside = frame.contentWindow;
  inside.addEventListener("focus", () => frame.classList.add("focused"));
  inside.addEventListener("blur", () => frame.classList.remove("focused"));
  frame.dataset.hooked = doc.URL;
  doc.addEventListener("click", (event) => {
    const link = event.target.closest ? event.target.closest("a[href]") : null;
    if (!link) return;
    event.preventDefault();
    onLink(link.href);
  });
  doc.addEventListener("keydown", (event) => {
    if (event.key === "Escape") cancelDialog();
    wrapTab(event, doc);
  });
}

export function about(url) {
  return new Promise((resolve) => {
    const frame = document.createElement("iframe");
    frame.title = T("About Molarium");
    frame.addEventListener("load", () => {
      // Links to the outside open beside the program; the page's own links stay in the box.
      hookLinks(frame, (href) => {
        if (new URL(href).origin === location.origin) frame.src = href;
        else window.open(href, "_blank", "noopener");
      });
    });
    frame.src = new URL(url, location.href).href;
    openDialog(T("About Molarium"), frame, () => { closeDialog(); resolve(); });
  });
}

// Follows the chooser's link to `code`, as a click would; false while the chooser is not shown
// and ready (for tests).
export function chooserLink(code) {
  const doc = chooserFrame && chooserFrame.contentDocument;
  const link = doc && chooserFrame.dataset.hooked === doc.URL && doc.querySelector('a[href="#' + code + '"]');
  if (link) link.click();
  return !!link;
}
