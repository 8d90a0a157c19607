// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Offline use and updates: the service worker (sw.js) keeps the site after the first visit.
// The worker is looked for past the browser's cache, so that a returning visitor learns of a
// new version at once; it says when it has stored one, and the page offers to reload.
import { $, page, manual } from "./state.js";

if ("serviceWorker" in navigator && location.protocol.startsWith("http") && !manual) {
  navigator.serviceWorker.addEventListener("message", (event) => {
    if (event.data && event.data.molarium === "updated" && !page.ended) $("update").hidden = false;
  });
  navigator.serviceWorker.register("sw.js", { updateViaCache: "none" }).catch(() => {});
}
$("update-reload").addEventListener("click", () => location.reload());
