// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The menu bar, built from the program's menu.
import { $, page } from "./state.js";
import { Module, call } from "./program.js";
import { COPY_LINK, copyLink } from "./address.js";
import { T, isLanguageItem, languageItemChecked, chooseLanguageItem, showText } from "./language.js";

// The menu item of a command, or null.
export function menuItemOf(id, items = page.resources.menu) {
  for (const item of items) {
    if (item.id === id && !item.items.length) return item;
    const inner = menuItemOf(id, item.items);
    if (inner) return inner;
  }
  return null;
}

// A menu's words without the marks of its access keys ("&&" is an ampersand).
export function menuText(text) {
  return text.replace(/&&/g, "\u0000").replace(/&/g, "").replace(/\u0000/g, "&");
}

// The menu bar follows the usual pattern for menus on a page: Tab reaches the bar (one stop),
// Left and Right go along it, Down, Up, Return or Space open a menu, the arrows, Home, End
// and a letter go through it, Return or Space chooses, Esc closes it and Tab leaves it.
// Submenus are shown in line under their heading, between separators, as groups.
// Built again in a new language; the bar's own listeners are added once.
let listening = false;
export function buildMenu() {
  const bar = $("menubar");
  closeMenus();
  bar.replaceChildren();
  bar.setAttribute("aria-label", T("Menu"));
  for (const top of page.resources.menu) {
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
        showText(label, menuText(item.text));
        // A language is named in its own words, and said in its own voice.
        if (item.lang) li.lang = item.lang;
        const key = document.createElement("span");
        key.className = "key";
        key.textContent = item.keys.length ? item.keys[0] : "";
        key.dir = "ltr";  // "Ctrl+O" reads left to right in every language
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
  if (listening) return;
  listening = true;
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
    const id = +li.dataset.id;
    const state = id === COPY_LINK ? 2
                : isLanguageItem(id) ? 2 | (languageItemChecked(id) ? 4 : 0)
                : Module._mol_query(id);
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
  else if (isLanguageItem(+li.dataset.id)) chooseLanguageItem(+li.dataset.id);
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
    // Along the bar as it is drawn: from right to left in a language written so.
    case "ArrowRight": along(document.documentElement.dir === "rtl" ? -1 : 1); break;
    case "ArrowLeft": along(document.documentElement.dir === "rtl" ? 1 : -1); break;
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
