// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The page's language. The program holds the one catalogue of every language it ships and
// gives the page its tables (menus, tool bar, panels) and the page's own texts in the chosen
// one. The choice: ?lang=xx in the address, else the first of the browser's languages that
// is shipped, else English; View > Language changes it at once, without a reload, and writes
// it into the address. The run goes on untouched: a language changes words only.
import { params, page } from "./state.js";
import { Module, call } from "./program.js";

// A text of the page's own, in the current language (English where the catalogue has none).
// The mark is also what tools/update_pot.sh extracts into the catalogue's template.
export function T(text) {
  if (!Module._mol_translate) return text;
  return Module.ccall("mol_translate", "string", ["string", "string"], ["", text]);
}

// Fills "{1}", "{2}", ... of a translated pattern, in whatever order the language puts them.
export function fill(pattern, ...args) {
  return pattern.replace(/\{(\d+)\}/g, (whole, n) => (n >= 1 && n <= args.length ? args[n - 1] : whole));
}

// The shipped languages, English first: [{code, name, rtl}].
export function languages() {
  return JSON.parse(Module.UTF8ToString(Module._mol_languages()));
}

// "pt_BR" as the page's lang attribute writes it: "pt-BR".
const tag = (code) => code.replace("_", "-");

// The language the page starts in: the address's, else the browser's, else English. A lang
// the program does not ship is said, with the ones it does, and the page goes on in English.
// Returns the message to show, or "".
export function startLanguage() {
  let error = "";
  // An empty lang= asks for nothing: the browser's language, as with none.
  const asked = (params.get("lang") || "").trim();
  if (asked) {
    if (Module.ccall("mol_set_language", "number", ["string"], [asked])) {
      page.langAsked = true;
    } else {
      Module.ccall("mol_set_language", "number", ["string"], ["en"]);
      error = fill(T("There is no language '{1}' here. Use one of these: {2}. The page is shown in English."),
                   asked, languages().map((l) => `${l.name} (lang=${l.code})`).join(", "));
    }
  } else {
    const wanted = (navigator.languages && navigator.languages.length ? navigator.languages
                                                                        : [navigator.language || "en"]);
    const best = Module.ccall("mol_pick_language", "string", ["string"], [wanted.join(",")]);
    Module.ccall("mol_set_language", "number", ["string"], [best]);
  }
  showDirection();
  translateStatic();
  return error;
}

// The current language's code ("en", "de", "pt_BR", ...).
export const currentLanguage = () => Module.UTF8ToString(Module._mol_language());
export const rightToLeft = () => languages().some((l) => l.code === currentLanguage() && l.rtl);

// The page's root says its language and which way it reads: a screen reader picks its voice
// by it, and the layout mirrors for a language written from right to left.
function showDirection() {
  const root = document.documentElement;
  root.lang = tag(currentLanguage());
  root.dir = rightToLeft() ? "rtl" : "ltr";
}

// The static page's texts (index.html), kept in English as first written and shown in the
// current language.
const staticTexts = [];
function translateStatic() {
  if (!staticTexts.length) {
    for (const e of document.querySelectorAll("[data-text]")) {
      staticTexts.push([e, null, e.textContent.replace(/\s+/g, " ").trim()]);
    }
    for (const e of document.querySelectorAll("[aria-label], [title]")) {
      if (e.closest("#menubar, #toolbar, .dock")) continue;  // built from the program's tables
      for (const name of ["aria-label", "title"]) {
        if (e.hasAttribute(name)) staticTexts.push([e, name, e.getAttribute(name)]);
      }
    }
  }
  for (const [e, name, english] of staticTexts) {
    if (name) e.setAttribute(name, T(english));
    else setWords(e, T(english));
  }
}

// Sets an element's words. The few that hold a button after their words (the update notice)
// keep it.
function setWords(e, text) {
  const words = [...e.childNodes].find((n) => n.nodeType === Node.TEXT_NODE && n.textContent.trim());
  if (words && e.children.length) words.textContent = text + " ";
  else e.textContent = text;
}

// A formula or number inside words of a right-to-left script keeps its own order: each such
// run is isolated, left to right. Words with no right-to-left letter are one run themselves.
const rtlLetters = /[\u0590-\u08ff\ufb1d-\ufdff\ufe70-\ufeff]/;
const ltrRun = /[0-9A-Za-z\u2080-\u2089\u2070-\u2079\u00b2\u00b3\u00b9]+(?:[ .,+\-\u2212\u2192\u21cc()\/:=]*[0-9A-Za-z\u2080-\u2089\u2070-\u2079\u00b2\u00b3\u00b9)]+)*/g;
export function showText(element, text) {
  if (!document.documentElement.dir || document.documentElement.dir !== "rtl") {
    element.textContent = text;
    element.removeAttribute("dir");
    return;
  }
  if (!rtlLetters.test(text)) {
    element.textContent = text;
    if (/[0-9A-Za-z]/.test(text)) element.dir = "ltr";
    return;
  }
  element.removeAttribute("dir");
  const parts = [];
  let at = 0;
  for (const m of text.matchAll(ltrRun)) {
    if (m.index > at) parts.push(document.createTextNode(text.substring(at, m.index)));
    const run = document.createElement("bdi");
    run.dir = "ltr";
    run.textContent = m[0];
    parts.push(run);
    at = m.index + m[0].length;
  }
  if (at < text.length) parts.push(document.createTextNode(text.substring(at)));
  element.replaceChildren(...parts);
}

// View > Language, the page's own items as Copy Link is: ids below every program command's.
const LANGUAGE_ITEM = -100;
export function languageMenu() {
  return {
    text: T("&Language"), id: 0, keys: [], separator: false,
    items: languages().map((l, i) => ({ text: l.name.replace(/&/g, "&&"), id: LANGUAGE_ITEM - i, keys: [],
                                        separator: false, items: [], lang: tag(l.code) })),
  };
}
export const isLanguageItem = (id) => id <= LANGUAGE_ITEM;
export function languageItemChecked(id) {
  const l = languages()[LANGUAGE_ITEM - id];
  return !!l && l.code === currentLanguage();
}

const rebuilders = [];
// What the page builds again in a new language (main.js): menus, tool bar, panels, title.
export function onLanguageChange(rebuild) {
  rebuilders.push(rebuild);
}

// Chooses a language from the menu: everything shown changes at once, and the address keeps
// the choice so that a copied link opens in it.
export function chooseLanguageItem(id) {
  const l = languages()[LANGUAGE_ITEM - id];
  if (l) setLanguage(l.code);
}
// Resolves true once the page shows `code`; false, changing nothing, for a language the
// program does not ship.
export function setLanguage(code) {
  if (page.inWorker) {
    // The program in its worker cannot give the page its texts at once: the page opens again
    // in the language, on the same simulation and settings, which the address holds.
    if (!languages().some((l) => l.code === code)) return Promise.resolve(false);
    if (code === "en") return Promise.resolve(true);
    const query = new URLSearchParams(location.search);
    query.set("lang", code);
    location.search = query.toString();
    return new Promise(() => {});
  }
  return call("mol_set_language", ["string"], [code]).then((shipped) => {
    if (!shipped) return false;
    page.langAsked = true;
    showDirection();
    translateStatic();
    for (const rebuild of rebuilders) rebuild();
    return true;
  });
}

// The language as the address writes it, once chosen (by the address or the menu).
export const addressLanguage = () => (page.langAsked ? currentLanguage() : "");
