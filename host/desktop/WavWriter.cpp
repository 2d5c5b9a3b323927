/*
 * Streams float samples to disk as 16-bit PCM behind a 44-byte WAV header. Opening reserves the
 * header's space, each write appends samples and adds to a byte count, and closing goes back to
 * fill in the sizes. Until then the header is all zeros and the file is not a readable WAV.
 */
#include "host/desktop/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/base/Log.h"

namespace host {

namespace {

constexpr int kHeaderBytes = 44;
constexpr int kBytesPerSample = 2;
constexpr float kFullScale = 32767.0f;

// WAV numbers are little-endian. Shifting gives that order on any machine: 44100, or 0xAC44, is
// stored as 44 AC 00 00.
void put32(unsigned char* at, uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(v >> (8 * i));
}

void put16(unsigned char* at, uint16_t v) {
    at[0] = static_cast<unsigned char>(v);
    at[1] = static_cast<unsigned char>(v >> 8);
}

} // namespace

bool WavWriter::open(const std::string& path, int sampleRate, int channels) {
    // Finishes a file still open, so a writer can be reused without losing the earlier header.
    close();
    m_file = std::fopen(path.c_str(), "wb");
    if (!m_file) {
        engine::log("WavWriter: cannot write %s", path.c_str());
        return false;
    }
    m_sampleRate = sampleRate;
    m_channels = channels;
    m_dataBytes = 0;
    unsigned char header[kHeaderBytes] = {};
    std::fwrite(header, 1, sizeof(header), m_file); // filled in by close()
    return true;
}

void WavWriter::write(const std::vector<float>& interleaved) {
    if (!m_file || interleaved.empty()) return;
    std::vector<unsigned char> bytes(interleaved.size() * kBytesPerSample);
    for (size_t i = 0; i < interleaved.size(); ++i) {
        // Clamping keeps the scaled value within 16 bits: 1.0 gives 32767, -1.0 gives -32767 and
        // 0.5 rounds to 16384.
        const float v = std::clamp(interleaved[i], -1.0f, 1.0f);
        put16(&bytes[i * kBytesPerSample], static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * kFullScale))));
    }
    // Adds what was really written, so the header's sizes still match after a short write.
    m_dataBytes += static_cast<unsigned long>(std::fwrite(bytes.data(), 1, bytes.size(), m_file));
}

void WavWriter::close() {
    if (!m_file) return;
    unsigned char h[kHeaderBytes] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the data.
    put32(h + 4, static_cast<uint32_t>(36 + m_dataBytes));
    put32(h + 16, 16);
    put16(h + 20, 1); // PCM
    put16(h + 22, static_cast<uint16_t>(m_channels));
    put32(h + 24, static_cast<uint32_t>(m_sampleRate));
    // Bytes per second: 44100 Hz in stereo gives 44100 * 2 * 2 = 176400.
    put32(h + 28, static_cast<uint32_t>(m_sampleRate * m_channels * kBytesPerSample));
    put16(h + 32, static_cast<uint16_t>(m_channels * kBytesPerSample));
    put16(h + 34, 8 * kBytesPerSample);
    h[36] = 'd';
    h[37] = 'a';
    h[38] = 't';
    h[39] = 'a';
    put32(h + 40, static_cast<uint32_t>(m_dataBytes));
    std::fseek(m_file, 0, SEEK_SET);
    std::fwrite(h, 1, sizeof(h), m_file);
    std::fclose(m_file);
    // Makes a second close, such as the destructor's, do nothing.
    m_file = nullptr;
}

} // namespace host
