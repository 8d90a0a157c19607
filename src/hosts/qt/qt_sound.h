// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Plays the program's recordings, which are built into the executable. Playback never
// blocks the caller, and a new sound cuts off the one still playing. A name without a
// recording plays the desktop's alert sound. Without an audio output the program stays
// silent, says so once, and tells the window why (Sound Effects is shown unavailable).
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <memory>

#include "framework/host.h"

class QSoundEffect;

class CQtSound : public ISound {
 public:
  CQtSound();
  ~CQtSound() override;

  void Play(const std::string& name) override;
  std::string Unavailable() const override { return why_; }
  // Loads the recordings now rather than at the first sound (call once the window is up).
  void Preload() {
    if (!opened_) Open();
  }
  // False once the program has found it cannot play sound.
  bool CanPlay() const { return !silent_; }

  // Whether the system has an audio output to play on; asked once, as the recordings load.
  // Tests answer in the system's place.
  std::function<bool()> hasOutput;

  // The Qt resource path of a recording ("wave_pop" -> ":/sounds/wave_pop.wav"); names are
  // matched without regard to case. Empty if the program has no such recording.
  static QString RecordingPath(const std::string& name);

 private:
  // Loads the recordings on first use, so start-up does not wait for the audio system.
  void Open();
  void Warn(const QString& why);

  bool opened_ = false;
  bool silent_ = false;
  bool warned_ = false;
  std::string why_;
  std::map<QString, std::unique_ptr<QSoundEffect>> effects_;
  QSoundEffect* playing_ = nullptr;
};
