// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// What the program asks of its page: molarium's web host calls Module.host.* (main.js puts
// this object there). Each request is handed to the part of the page that does it.
import { $ } from "./state.js";
import { imageFrom, show } from "./pixels.js";
import { setCaption } from "./title.js";
import { showBar, setControl } from "./panels.js";
import { setTimer, killTimer } from "./timers.js";
import { playSound } from "./sound.js";
import { copyPicture } from "./clipboard.js";
import { setFullScreen } from "./full-screen.js";
import { showGraph } from "./graph.js";
import { end } from "./exit.js";
import { chooserNavigate, about } from "./framed-pages.js";
import { closeDialog, message } from "./dialogs.js";
import { copyDialog } from "./copy-image.js";

export const host = {
  show,
  setCaption,
  showToolBar(shown) { $("toolbar").hidden = !shown; },
  showBar,
  setControl,
  setTimer,
  killTimer,
  playSound,
  setClipboard(svg, ptr, w, h) { copyPicture(svg, imageFrom(ptr, w, h)); },
  waitCursor(on) { document.body.classList.toggle("wait", on); },
  openUrl(url) { window.open(url, "_blank", "noopener"); },
  setFullScreen,
  showGraph,
  close: end,
  chooserNavigate,
  chooserClose: closeDialog,
  about,
  copyDialog,
  message,
};
