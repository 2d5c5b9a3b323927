#pragma once
// Sound files made at test time: a short sine tone written by the sound-file library, and files
// that only look like sound.
#include <sndfile.h>

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/ScratchFolder.h"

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
    ASSERT_TRUE(testsupport::writeFile(path, text)) << path;
}

// One folder of fixtures per test process, removed when it ends.
inline std::string fixtureDir() {
    static testsupport::ScratchFolder scratch("audio");
    return scratch.path();
}

} // namespace audiotest
