// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The address: the simulation and settings a link names, read at the start, and the address
// bar following the program as it changes; Simulation > Copy Link.
import { params, page } from "./state.js";
import { Module } from "./program.js";
import { message } from "./dialogs.js";
import { T, addressLanguage } from "./language.js";

// The page's own names; every other one is the link's, for the program to read.
const pageNames = ["size", "manual", "embed", "worker", "lang"];
let linkCode = "";  // the simulation the address names, until the start-up chooser is answered
let linkSeed = "";  // the address's seed, which the address keeps as it follows the program
let linkNamed = false;  // the address named a simulation, whose settings apply once it is shown

// The address names the simulation and its settings as they are now, so that what a teacher
// copies from the address bar opens the same scene; the page's own names and the seed stay.
export function followInAddress() {
  if (!page.resources || page.ended || !Module._mol_current_link) return;
  const query = new URLSearchParams();
  for (const [name, value] of params) {
    if (pageNames.includes(name) && name !== "lang") query.append(name, value);
  }
  // The language once chosen (by the address or View > Language), so that the link opens in it.
  if (addressLanguage()) query.set("lang", addressLanguage());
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
export function copyLink() {
  followInAddress();
  const link = location.href;
  const shown = () => message(T("Copy this link to share the simulation as it is set up now: ").trim(), link);
  if (!navigator.clipboard || !navigator.clipboard.writeText) return shown();
  return navigator.clipboard.writeText(link).catch(shown);
}
export const COPY_LINK = -1;  // the page's own command: no program command has a negative id

// The address's simulation and settings, read by the program; a bad name or value is
// returned as the message to show before the chooser.
export function linkLines() {
  const lines = [];
  for (const [name, value] of params) {
    if (!pageNames.includes(name)) lines.push(name.replace(/[\t\n]/g, " ") + "\t" + value.replace(/[\t\n]/g, " "));
  }
  // "#3-1", a chooser code after the address, names a simulation too.
  const hash = decodeURIComponent(location.hash.substring(1));
  if (hash && !params.has("simulation")) lines.unshift("simulation\t" + hash);
  return lines.join("\n");
}
export function readLink() {
  const error = Module.ccall("mol_read_link", "string", ["string"], [linkLines()]);
  if (error) return error;
  linkCode = Module.UTF8ToString(Module._mol_link_code());
  linkNamed = !!linkCode;
  const seed = Module._mol_link_seed();
  linkSeed = seed >= 0 ? String(seed) : "";
  return "";
}

// The simulation the address names, once: the start-up chooser is answered with it.
export function takeLinkCode() {
  const code = linkCode;
  linkCode = "";
  return code;
}

// The address's seed, or -1.
export const linkSeedNumber = () => linkSeed ? +linkSeed : -1;
// The address named a simulation, whose settings apply once it is shown.
export const linkNamesSimulation = () => linkNamed;
