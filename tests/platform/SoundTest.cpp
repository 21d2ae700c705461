#include "platform/Sound.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
bool soundModuleLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libzovek_sound");
}
} // namespace

// The real player plays through the sound module, loaded with the first sound (stopping, asking
// and the beep need none).
TEST(Sound, MissingAlarmFileIsRefusedAndNothingKeepsPlaying) {
    Sound::install(nullptr); // the real player
    Sound::stop();
    EXPECT_FALSE(Sound::isPlaying());
    EXPECT_FALSE(Sound::loop("/nonexistent/WMP1.WAV"));
    EXPECT_TRUE(soundModuleLoaded());
    EXPECT_FALSE(Sound::isPlaying());
    EXPECT_FALSE(Sound::play(""));
    Sound::stop();
    EXPECT_FALSE(Sound::isPlaying());
}
