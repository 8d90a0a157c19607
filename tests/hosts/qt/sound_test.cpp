// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The recordings built into the program: each has its fixed format and length, and the
// player finds them by name without regard to case.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <cstdint>
#include <cstring>
#include <string>

#include "hosts/qt/qt_sound.h"

namespace {

// One built-in recording: its sample rate per second, bits per sample and sample count, which
// together fix the length of its data chunk (wave_elec: 2384 samples at 16 bits is 4768 bytes).
struct Recording {
  const char* name;
  int rate;
  int bits;
  int samples;
};

constexpr Recording kRecordings[] = {
    {"wave_pop", 22050, 8, 4200},    {"wave_elec", 11025, 16, 2384},
    {"wave_zap", 22050, 16, 43},     {"wave_zap2", 22050, 16, 2288},
    {"wave_zap3", 22050, 16, 1846},  {"wave_zap4", 22050, 16, 1600},
    {"wave_zip_up", 11127, 8, 3105}, {"wave_zip_down", 11127, 8, 3104},
};

// Copies four bytes at offset at in the machine's byte order; memcpy avoids an unaligned read, and
// the caller must keep at + 4 within the array.
std::uint32_t U32(const QByteArray& b, qsizetype at) {
  std::uint32_t v = 0;
  std::memcpy(&v, b.constData() + at, 4);
  return v;
}

std::uint16_t U16(const QByteArray& b, qsizetype at) {
  std::uint16_t v = 0;
  std::memcpy(&v, b.constData() + at, 2);
  return v;
}

TEST(Recordings, EachHasItsFormatAndLength) {
  for (const Recording& r : kRecordings) {
    SCOPED_TRACE(r.name);
    const QString path = CQtSound::RecordingPath(r.name);
    ASSERT_FALSE(path.isEmpty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray wav = file.readAll();
    // 44 bytes is the smallest header holding the RIFF header, a 16-byte format chunk and the data
    // chunk's own header.
    ASSERT_GE(wav.size(), 44);
    ASSERT_EQ(wav.left(4), "RIFF");
    ASSERT_EQ(wav.mid(8, 4), "WAVE");
    // The RIFF size counts everything after its own eight bytes.
    EXPECT_EQ(U32(wav, 4), static_cast<std::uint32_t>(wav.size() - 8));
    bool sawFormat = false;
    bool sawData = false;
    for (qsizetype at = 12; at + 8 <= wav.size();) {
      const QByteArray id = wav.mid(at, 4);
      const std::uint32_t size = U32(wav, at + 4);
      // Checked before any field of the body is read, so a chunk size running past the end stops
      // this recording's test.
      ASSERT_LE(at + 8 + static_cast<qsizetype>(size), wav.size());
      if (id == "fmt ") {
        sawFormat = true;
        EXPECT_EQ(U16(wav, at + 8), 1);   // PCM
        EXPECT_EQ(U16(wav, at + 10), 1);  // mono
        EXPECT_EQ(U32(wav, at + 12), static_cast<std::uint32_t>(r.rate));
        // Byte rate for mono is rate times bytes per sample: 22050 at 16 bits gives 44100.
        EXPECT_EQ(U32(wav, at + 16), static_cast<std::uint32_t>(r.rate * r.bits / 8));
        EXPECT_EQ(U16(wav, at + 20), r.bits / 8);
        EXPECT_EQ(U16(wav, at + 22), r.bits);
      } else if (id == "data") {
        sawData = true;
        EXPECT_EQ(size, static_cast<std::uint32_t>(r.samples * r.bits / 8));
      }
      // wave_zip_up's 3105-byte data chunk is followed by one pad byte, so the next chunk starts
      // 3114 bytes on.
      at += 8 + size + (size & 1);  // chunks are word aligned
    }
    EXPECT_TRUE(sawFormat);
    EXPECT_TRUE(sawData);
  }
}

TEST(Recordings, NamesMatchWithoutRegardToCase) {
  EXPECT_EQ(CQtSound::RecordingPath("WAVE_ZIP_UP"), CQtSound::RecordingPath("wave_zip_up"));
  EXPECT_FALSE(CQtSound::RecordingPath("Wave_Pop").isEmpty());
  // The fifth zap has no recording: the desktop's alert plays instead.
  EXPECT_TRUE(CQtSound::RecordingPath("wave_zap5").isEmpty());
  EXPECT_TRUE(CQtSound::RecordingPath("").isEmpty());
}

int ownWarnings = 0;
QtMessageHandler previousHandler = nullptr;

// Passes every message on, so the usual output is kept while counting.
void CountWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.startsWith(QLatin1String("molarium:"))) ++ownWarnings;
  if (previousHandler) previousHandler(type, context, message);
}

TEST(Sound, PlayingNeverFailsAndWarnsAtMostOnce) {
  ownWarnings = 0;
  previousHandler = qInstallMessageHandler(CountWarnings);
  {
    CQtSound sound;
    for (int i = 0; i < 5; ++i) {
      for (const Recording& r : kRecordings) sound.Play(r.name);
      sound.Play("wave_zap5");  // no recording: the desktop's alert instead
      sound.Play("WAVE_POP");
    }
    QCoreApplication::processEvents();
  }
  qInstallMessageHandler(previousHandler);
  EXPECT_LE(ownWarnings, 1);
}

}  // namespace
