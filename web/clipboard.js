// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The clipboard and downloads: copied pictures, and the files the program saves.
import { Module } from "./program.js";

function download(blob, name) {
  const a = document.createElement("a");
  a.href = URL.createObjectURL(blob);
  a.download = name;
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(a.href), 10000);
}

export function copyPicture(svg, image) {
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
export function offerDownloads() {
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
