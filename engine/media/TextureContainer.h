#pragma once
// The project's compressed texture container, the files named "*.pvr.ccz": a fixed header, then
// the RGBA pixels (top row first) compressed with zlib and, when texture encryption is on,
// enciphered with AES-128 in counter mode under the four-part texture key.
//
//   offset  size  field (integers little-endian)
//        0     4  magic "KTCZ"
//        4     2  version, 1
//        6     2  flags: bit 0 set when the payload is enciphered
//        8     4  width in pixels
//       12     4  height in pixels
//       16     4  payload length in bytes
//       20    16  counter-mode nonce (zero when not enciphered)
//       36     n  payload: the zlib stream of width x height x 4 bytes
//
// A header whose size is beyond the images' pixel budget, or whose payload is too short to
// inflate to that size, is refused before the pixels are allocated.
// The key is the four 32-bit parts in order, each stored little-endian. zlib's own checksum is
// what tells a wrong key or a damaged file from a good one.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct TextureKey {
    uint32_t parts[4] = {0, 0, 0, 0};
};

// The counter-mode starting block of one file. A nonce must never serve two different pictures
// under one key; a generator that wants the same bytes on every run derives it from the content.
struct TextureNonce {
    static constexpr size_t kSize = 16;
    unsigned char bytes[kSize] = {};
};

class TextureContainer {
public:
    static constexpr size_t kHeaderSize = 36;
    static constexpr uint16_t kVersion = 1;
    static constexpr uint16_t kFlagEnciphered = 1;
    // Larger sides are refused before anything is allocated for them.
    static constexpr uint32_t kMaxSide = 16384;
    // Deflate packs at most about 1032 bytes into one; a payload claiming more is not a picture.
    static constexpr size_t kMaxInflateRatio = 1032;

    // Set at launch; the loader reads it from any thread.
    static void setEncryptionKey(uint32_t key1, uint32_t key2, uint32_t key3, uint32_t key4);
    static void clearEncryptionKey();
    static bool hasEncryptionKey();

    static bool isContainer(const unsigned char* data, size_t size);
    // False (with a log line) for a damaged file, an enciphered one without the right key, or
    // a size beyond the limit.
    static bool decode(const unsigned char* data, size_t size, std::vector<unsigned char>* rgba,
                       int* width, int* height);

    // The writer of the asset tooling: enciphers when a key is given, under a fresh random nonce
    // or the one given; empty on failure. Compression is fixed, so equal input and nonce give
    // equal bytes.
    static std::vector<unsigned char> encode(const unsigned char* rgba, int width, int height,
                                             const TextureKey* key, const TextureNonce* nonce = nullptr);
    static bool writeFile(const std::string& fullPath, const unsigned char* rgba, int width,
                          int height, const TextureKey* key, const TextureNonce* nonce = nullptr);
};

} // namespace engine
