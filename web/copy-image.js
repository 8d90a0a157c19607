// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Copy Image, laid out as the desktop's: Copy and Cancel, equal, above the notice; beside
// them the Options group with the sizes as one group of radio buttons, then 3D Spheres and
// Reverse Contrast. The words come from the program's own dialog.
import { page } from "./state.js";
import { openDialog, closeDialog } from "./dialogs.js";
import { T } from "./language.js";

export function copyDialog(size, flags) {
  return new Promise((resolve) => {
    const t = page.resources.copyDialog;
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
      button.textContent = c ? words(c) : id === 1 ? T("Copy") : T("Cancel");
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
    legend.textContent = group ? words(group) : T("Options");
    const sizes = document.createElement("div");
    sizes.className = "copy-sizes";
    sizes.setAttribute("role", "radiogroup");
    sizes.setAttribute("aria-label", T("Size"));
    options.append(legend, sizes);
    const box = (c, type) => {
      const label = document.createElement("label");
      const input = document.createElement("input");
      input.type = type;
      label.append(input, document.createTextNode(" " + words(c)));
      return [label, input];
    };
    for (const c of t.controls) {
      const sizeOf = page.resources.copySizes[c.id];
      if (sizeOf) {
        const [label, input] = box(c, "radio");
        input.name = "copy-size";
        input.checked = sizeOf === chosenSize;
        input.addEventListener("change", () => { chosenSize = sizeOf; });
        sizes.appendChild(label);
      } else if (c.id === page.resources.copySpheres3d || c.id === page.resources.copyReverse) {
        const bit = c.id === page.resources.copySpheres3d ? 1 : 2;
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
