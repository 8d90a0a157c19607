// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Sound: the site's recordings, or a beep for a sound it has none of, as on the desktop.
import { page } from "./state.js";

let audio = null;
const recordings = new Map();
let playing = null;

export function playSound(name) {
  try {
    if (!audio) audio = new AudioContext();
  } catch (e) {
    return;
  }
  name = name.toLowerCase();
  if (!page.resources.recordings.has(name)) {
    beep();
    return;
  }
  const start = (buffer) => {
    if (playing) {
      try { playing.stop(); } catch (e) { /* already ended */ }
    }
    playing = audio.createBufferSource();
    playing.buffer = buffer;
    playing.connect(audio.destination);
    playing.start();
  };
  if (!recordings.has(name)) {
    recordings.set(name, fetch("resources/sounds/" + name + ".wav")
      .then((r) => r.arrayBuffer()).then((data) => audio.decodeAudioData(data))
      .catch(() => null));
  }
  recordings.get(name).then((buffer) => { if (buffer) start(buffer); });
}

// What the desktop plays for a sound it has no recording of.
function beep() {
  const tone = audio.createOscillator();
  const gain = audio.createGain();
  tone.frequency.value = 880;
  gain.gain.value = 0.1;
  tone.connect(gain).connect(audio.destination);
  tone.start();
  tone.stop(audio.currentTime + 0.1);
}
