#pragma once
// Reads a sound file (WAV, Ogg Vorbis, MP3 and the other formats the system's sound-file library
// knows) through the file utilities, so search paths apply and a damaged or foreign file is found
// before anything counts as playing. Effects are decoded whole and kept; music is only probed.
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Decoded sound: interleaved float samples.
struct AudioData {
    int channels = 0;
    int sampleRate = 0;
    long long frames = 0;
    std::vector<float> samples;

    float duration() const { return sampleRate > 0 ? static_cast<float>(frames) / sampleRate : 0.0f; }
};

class AudioDecoder {
public:
    // The whole file decoded, or null (with a log line) when it is missing or cannot be decoded.
    static std::shared_ptr<AudioData> decode(const std::string& filename);
    // Reads the header and the first block of samples only; data.samples stays empty. False
    // (with a log line) when the file is missing or unreadable.
    static bool probe(const std::string& filename, AudioData* data);

private:
    static bool read(const std::string& filename, bool whole, AudioData* data);
};

} // namespace engine
