// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The tool bar's pictures, drawn on a canvas the way the desktop draws them: vector art laid
// out on a 48 x 48 grid, scaled to the button's device pixels so that they stay crisp; a small
// picture on a light grey ground with its caption word below it and, for the first button of
// a group, the group's word above it.

// The glyphs in tool-bar order.
const SELECT = 0, RESTART = 1, STOP = 2, SLOW = 3, NORMAL = 4, FAST = 5;
const UP = 6, DOWN = 7, HEAT = 8, COOL = 9, KEY = 10, FOLLOW = 11;

const GROUND = [0xd6, 0xd6, 0xd6];
const INK = [0x20, 0x20, 0x20];
const ARROW_RED = [0xd8, 0x18, 0x18];

const css = (c) => `rgb(${c[0]}, ${c[1]}, ${c[2]})`;

// A colour's value (of hue, saturation and value) times factor / 100; past full brightness
// the colour loses saturation instead.
function scaled(c, factor) {
  const [r, g, b] = c.map((x) => x / 255);
  const max = Math.max(r, g, b);
  const min = Math.min(r, g, b);
  const d = max - min;
  let h = 0;
  if (d > 0) {
    if (max === r) h = ((g - b) / d + 6) % 6;
    else if (max === g) h = (b - r) / d + 2;
    else h = (r - g) / d + 4;
  }
  let s = max === 0 ? 0 : d / max;
  let v = (max * factor) / 100;
  if (v > 1) {
    s = Math.max(0, s - (v - 1));
    v = 1;
  }
  const f = (n) => {
    const k = (n + h) % 6;
    return Math.round(255 * (v - v * s * Math.max(0, Math.min(k, 4 - k, 1))));
  };
  return [f(5), f(3), f(1)];
}
const lighter = (c, f) => scaled(c, f);
const darker = (c, f) => scaled(c, 10000 / f);

// A shaded ball, lit from the upper left, like the spheres of the scenes.
function shade(g, cx, cy, r, colour) {
  const gradient = g.createRadialGradient(cx - r * 0.4, cy - r * 0.4, 0, cx, cy, r);
  gradient.addColorStop(0.0, css(lighter(colour, 170)));
  gradient.addColorStop(0.55, css(colour));
  gradient.addColorStop(1.0, css(darker(colour, 170)));
  return gradient;
}

function stroke(g, colour, width, cap = "butt", join = "miter") {
  g.strokeStyle = css(colour);
  g.lineWidth = width;
  g.lineCap = cap;
  g.lineJoin = join;
}

// A triangle pointing right with its left edge at x, spanning y0..y1.
function triangle(g, x, y0, y1, colour) {
  const h = y1 - y0;
  g.beginPath();
  g.moveTo(x, y0);
  g.lineTo(x + h * 0.8, (y0 + y1) / 2);
  g.lineTo(x, y1);
  g.closePath();
  g.fillStyle = css(colour);
  g.fill();
  stroke(g, darker(colour, 190), 1.0, "round", "round");
  g.stroke();
}

function rect(g, x, y, w, h) {
  g.fillRect(x, y, w, h);
  g.strokeRect(x, y, w, h);
}

// A vertical arrow in the band y0..y1, pointing up or down; `barred` draws its shaft as a
// stack of short bars, the sign of a slow, stepwise change.
function arrow(g, y0, y1, up, barred) {
  const cx = 24.0;
  const head = 9.0;
  const tipY = up ? y0 : y1;
  const baseY = up ? y0 + head : y1 - head;
  const tailY = up ? y1 : y0;
  g.fillStyle = css(ARROW_RED);
  stroke(g, darker(ARROW_RED, 170), 1.0, "square", "miter");
  g.beginPath();
  g.moveTo(cx, tipY);
  g.lineTo(cx + 9.0, baseY);
  g.lineTo(cx - 9.0, baseY);
  g.closePath();
  g.fill();
  g.stroke();
  const top = Math.min(baseY, tailY);
  const bottom = Math.max(baseY, tailY);
  if (!barred) {
    rect(g, cx - 3.5, top, 7.0, bottom - top);
    return;
  }
  const bars = 3;
  const pitch = (bottom - top) / bars;
  for (let i = 0; i < bars; i++) {
    const y = up ? top + 1.5 + i * pitch : top + i * pitch;
    rect(g, cx - 6.0, y, 12.0, pitch - 2.0);
  }
}

// A magnified view: a small framed square on black with a ball in it.
function inset(g, x, y, w, h, ball) {
  g.fillStyle = "#000";
  stroke(g, INK, 1.0);
  rect(g, x, y, w, h);
  const cx = x + w / 2;
  const cy = y + h / 2;
  const r = w * 0.32;
  g.fillStyle = shade(g, cx, cy, r, ball);
  g.beginPath();
  g.arc(cx, cy, r, 0, 2 * Math.PI);
  g.fill();
}

function word(g, top, text) {
  if (!text) return;
  g.font = 'bold 9px "Liberation Sans", "DejaVu Sans", Arial, sans-serif';
  g.fillStyle = css(INK);
  g.textAlign = "center";
  g.textBaseline = "middle";
  // A longer word of another language is narrowed to the button rather than cut off.
  g.fillText(text, 24, top + 5.5, 46);
}

function roundedRect(g, x, y, w, h, r) {
  g.beginPath();
  g.moveTo(x + r, y);
  g.arcTo(x + w, y, x + w, y + h, r);
  g.arcTo(x + w, y + h, x, y + h, r);
  g.arcTo(x, y + h, x, y, r);
  g.arcTo(x, y, x + w, y, r);
  g.closePath();
}

// Paints `button` ({glyph, caption, heading}) over the whole of the canvas.
export function paint(canvas, button, enabled) {
  const g = canvas.getContext("2d");
  g.setTransform(1, 0, 0, 1, 0, 0);
  g.clearRect(0, 0, canvas.width, canvas.height);
  g.scale(canvas.width / 48, canvas.height / 48);
  g.globalAlpha = enabled ? 1 : 0.4;

  g.fillStyle = css(GROUND);
  roundedRect(g, 0.5, 0.5, 47, 47, 3);
  g.fill();

  const headed = !!button.heading;
  // The picture's band: below the heading when there is one, above the caption always.
  const top = headed ? 12.0 : 4.0;
  const bottom = 36.0;
  const mid = (top + bottom) / 2;
  word(g, 0.5, button.heading);
  word(g, 36.5, button.caption);

  switch (button.glyph) {
    case SELECT: {
      const r = 11.0;
      for (const [colour, width] of [[[0x00, 0x70, 0x80], 6.5], [[0x20, 0xe0, 0xf0], 4.0]]) {
        stroke(g, colour, width);
        g.beginPath();
        g.arc(24, mid, r, 0, 2 * Math.PI);
        g.stroke();
      }
      break;
    }
    case RESTART: {
      const r = 12.0;
      g.fillStyle = shade(g, 24, mid, r, [0x90, 0x20, 0xc0]);
      stroke(g, [0x50, 0x00, 0x70], 1.0);
      g.beginPath();
      g.arc(24, mid, r, 0, 2 * Math.PI);
      g.fill();
      g.stroke();
      break;
    }
    case STOP: {
      const s = 17.0;
      g.fillStyle = css([0xe0, 0x10, 0x10]);
      stroke(g, [0x80, 0x00, 0x00], 1.0);
      rect(g, 24 - s / 2, mid - s / 2, s, s);
      break;
    }
    case SLOW:
      triangle(g, 17.0, mid - 9, mid + 9, [0xf8, 0xe0, 0x10]);
      break;
    case NORMAL:
      triangle(g, 10.0, mid - 9, mid + 9, [0x20, 0xc0, 0x30]);
      triangle(g, 23.0, mid - 9, mid + 9, [0x20, 0xc0, 0x30]);
      break;
    case FAST:
      for (let i = 0; i < 3; i++) triangle(g, 6.0 + 12.0 * i, mid - 8, mid + 8, [0x20, 0x50, 0xe8]);
      break;
    case UP:
      arrow(g, top, bottom, true, false);
      break;
    case DOWN:
      arrow(g, top, bottom, false, false);
      break;
    case HEAT:
      arrow(g, top, bottom, true, true);
      break;
    case COOL:
      arrow(g, top, bottom, false, true);
      break;
    case KEY: {
      inset(g, 4.5, mid - 7, 14, 14, [0x20, 0xc0, 0x30]);
      g.fillStyle = "#fff";
      stroke(g, INK, 1.0);
      const box = { left: 21.5, top: mid - 9, right: 43.5 };
      rect(g, box.left, box.top, 22, 18);
      stroke(g, [0x60, 0x60, 0x60], 1.5);
      for (let i = 0; i < 3; i++) {
        const y = box.top + 4.5 + 4.5 * i;
        g.beginPath();
        g.moveTo(box.left + 3, y);
        g.lineTo(box.right - (i === 2 ? 8 : 3), y);
        g.stroke();
      }
      break;
    }
    case FOLLOW: {
      const balls = [[0xe0, 0x20, 0x20], [0x20, 0x50, 0xe8], [0x20, 0xc0, 0x30]];
      for (let i = 0; i < 3; i++) inset(g, 3.5 + 14.0 * i, mid - 6, 12, 12, balls[i]);
      break;
    }
    default:
      break;
  }
}
