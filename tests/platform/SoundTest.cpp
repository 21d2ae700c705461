#include "platform/Sound.h"

#include <gtest/gtest.h>

TEST(Sound, MissingAlarmFileIsRefusedAndNothingKeepsPlaying) {
    Sound::install(nullptr); // the real player
    EXPECT_FALSE(Sound::loop("/nonexistent/WMP1.WAV"));
    EXPECT_FALSE(Sound::isPlaying());
    EXPECT_FALSE(Sound::play(""));
    Sound::stop();
    EXPECT_FALSE(Sound::isPlaying());
}
