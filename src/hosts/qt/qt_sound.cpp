// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "hosts/qt/qt_sound.h"
#include "hosts/qt/qt_catalogue.h"

#include <QApplication>
#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace {

// The built-in recordings. RecordingPath accepts only these names and Open loads only these, so
// any other name beeps instead.
constexpr const char* kRecordings[] = {"wave_pop",  "wave_elec", "wave_zap",    "wave_zap2",
                                       "wave_zap3", "wave_zap4", "wave_zip_up", "wave_zip_down"};

}  // namespace

// By default it asks for the default output device; tests replace `hasOutput` before the first
// sound.
CQtSound::CQtSound() : hasOutput([] { return !QMediaDevices::defaultAudioOutput().isNull(); }) {}
CQtSound::~CQtSound() = default;

QString CQtSound::RecordingPath(const std::string& name) {
  const QString wanted = QString::fromStdString(name).toLower();
  for (const char* r : kRecordings) {
    if (wanted == QLatin1String(r)) return QStringLiteral(":/sounds/%1.wav").arg(wanted);
  }
  return {};
}

// Only the first failure is logged, whether it is a missing device or a recording that cannot be
// played.
void CQtSound::Warn(const QString& why) {
  if (warned_) return;
  warned_ = true;
  qWarning("molarium: %s; sound effects are off.", qPrintable(why));
}

// Runs once, from Preload or the first Play. With no device, `silent_` and `why_` are set and
// nothing loads. Otherwise each recording gets its own effect on the default device. A load error
// reported later is logged but does not make the sound silent.
void CQtSound::Open() {
  opened_ = true;
  // A null `hasOutput` counts as having an output.
  if (hasOutput && !hasOutput()) {
    silent_ = true;
    why_ = Tr("No audio output device was found, so there are no sound effects.");
    Warn(QStringLiteral("no audio output device"));
    return;
  }
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  for (const char* r : kRecordings) {
    auto effect = std::make_unique<QSoundEffect>(device);
    effect->setSource(QUrl(QStringLiteral("qrc") + RecordingPath(r)));
    QObject::connect(effect.get(), &QSoundEffect::statusChanged, effect.get(),
                     [this, e = effect.get()] {
                       if (e->status() == QSoundEffect::Error)
                         Warn(QStringLiteral("cannot play %1").arg(e->source().toString()));
                     });
    effects_[QLatin1String(r)] = std::move(effect);
  }
}

void CQtSound::Play(const std::string& name) {
  const QString path = RecordingPath(name);
  if (path.isEmpty()) {
    // What the desktop plays for a sound it cannot find.
    QApplication::beep();
    return;
  }
  if (!opened_) Open();
  if (silent_) return;
  // The `effects_` keys are the lower-case names from kRecordings, so "WAVE_POP" finds "wave_pop".
  const auto it = effects_.find(QString::fromStdString(name).toLower());
  if (it == effects_.end()) return;
  QSoundEffect* next = it->second.get();
  // Stopping the previous effect cuts it off. Stopping `next` first makes a repeated sound start
  // again from the beginning.
  if (playing_ && playing_ != next) playing_->stop();
  next->stop();
  next->play();
  playing_ = next;
}
