#pragma once
// Sound files made at test time: a short sine tone written by the sound-file library, and files
// that only look like sound.
#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/base/FileUtils.h"

namespace audiotest {

constexpr int kSampleRate = 22050;
constexpr float kToneHz = 440.0f;

// Writes seconds of a mono tone in the given format; false when the library refuses.
inline bool writeTone(const std::string& path, int format, float seconds) {
    SF_INFO info{};
    info.samplerate = kSampleRate;
    info.channels = 1;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) return false;
    std::vector<float> samples(static_cast<size_t>(seconds * kSampleRate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * std::sin(2.0f * static_cast<float>(M_PI) * kToneHz * i / kSampleRate);
    const sf_count_t written = sf_writef_float(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(file);
    return written == static_cast<sf_count_t>(samples.size());
}

inline void writeText(const std::string& path, const std::string& text) {
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

// One folder of fixtures per test process.
inline std::string fixtureDir() {
    static const std::string dir = [] {
        std::string d = ::testing::TempDir() + "audio_fixtures_" + std::to_string(::getpid()) + "/";
        engine::FileUtils::getInstance()->createDirectory(d);
        return d;
    }();
    return dir;
}

} // namespace audiotest
