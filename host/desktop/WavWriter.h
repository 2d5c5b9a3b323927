#pragma once
// Writes float stereo blocks to a 16-bit PCM WAV file as they come; the header's sizes are
// filled in when the file is closed.
#include <cstdio>
#include <string>
#include <vector>

namespace host {

class WavWriter {
public:
    WavWriter() = default;
    ~WavWriter() { close(); }
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // False (with a log line) when the file cannot be made.
    bool open(const std::string& path, int sampleRate, int channels);
    bool isOpen() const { return m_file != nullptr; }
    void write(const std::vector<float>& interleaved);
    void close();

private:
    std::FILE* m_file = nullptr;
    int m_sampleRate = 0;
    int m_channels = 0;
    unsigned long m_dataBytes = 0;
};

} // namespace host
