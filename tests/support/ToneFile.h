#pragma once
// Sound files the tests and benchmarks lay out for the players: mono 16-bit WAV written from
// samples in [-1, 1], so their length tells which sound was started.
#include <string>
#include <vector>

namespace testsupport {

// False when the file cannot be opened or not every sample is written.
bool writeMonoWav(const std::string& path, const std::vector<float>& samples, int sampleRate);

} // namespace testsupport
