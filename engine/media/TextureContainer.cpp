/*
 * Reads and writes a texture container: a 36-byte header followed by zlib-compressed RGBA pixels,
 * optionally enciphered. Encoding compresses first and enciphers second, since enciphered bytes
 * hardly compress, and decoding undoes the steps in reverse. The header is checked in full before
 * pixel memory is allocated, and the caller's outputs are written only after the whole picture has
 * inflated. Decoding takes its key from one process-wide slot behind a mutex, whereas encoding
 * uses the key passed to it.
 */
#include "engine/media/TextureContainer.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/media/Image.h"

namespace engine {

namespace {

constexpr unsigned char kMagic[4] = {'K', 'T', 'C', 'Z'};
constexpr size_t kNonceOffset = 20;
constexpr size_t kNonceSize = 16;
constexpr size_t kKeyBytes = 16;
constexpr int kBytesPerPixel = 4;

// Built on the first call, so code running during static initialisation can already lock it.
std::mutex& keyMutex() {
    static std::mutex mutex;
    return mutex;
}
TextureKey g_key;
bool g_hasKey = false;

// Assembles the value byte by byte, so neither the machine's byte order nor the pointer's
// alignment matters. The bytes 00 01 00 00 give 256.
uint32_t readU32(const unsigned char* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
uint16_t readU16(const unsigned char* p) { return uint16_t(p[0] | (p[1] << 8)); }
void writeU32(unsigned char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
void writeU16(unsigned char* p, uint16_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}

// Fixes the byte order of the key on any machine: a part of 0x01020304 becomes the bytes 04 03 02
// 01.
void keyBytes(const TextureKey& key, unsigned char out[kKeyBytes]) {
    for (int i = 0; i < 4; ++i) writeU32(out + 4 * i, key.parts[i]);
}

// Counter mode is its own inverse, so one routine serves both directions.
bool applyCipher(const TextureKey& key, const unsigned char* nonce, unsigned char* data, size_t size) {
    unsigned char rawKey[kKeyBytes];
    keyBytes(key, rawKey);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    if (!ctx) return false;
    bool ok = EVP_EncryptInit_ex(ctx, EVP_aes_128_ctr(), nullptr, rawKey, nonce) == 1;
    size_t done = 0;
    // EVP takes int lengths; large payloads go through in slices.
    constexpr size_t kSlice = 1u << 30;
    // The context carries the counter from one slice to the next, so slicing gives the same bytes
    // as a single call. Counter mode adds no padding, hence each slice must come out exactly as
    // long as it went in. The data is changed in place.
    while (ok && done < size) {
        int chunk = static_cast<int>(std::min(kSlice, size - done));
        int outLen = 0;
        ok = EVP_EncryptUpdate(ctx, data + done, &outLen, data + done, chunk) == 1 && outLen == chunk;
        done += static_cast<size_t>(chunk);
    }
    EVP_CIPHER_CTX_free(ctx);
    std::memset(rawKey, 0, sizeof(rawKey));
    return ok;
}

} // namespace

void TextureContainer::setEncryptionKey(uint32_t key1, uint32_t key2, uint32_t key3, uint32_t key4) {
    // All four parts and the flag change under one lock, so a decode on another thread cannot pick
    // up a mixture of two keys.
    std::lock_guard<std::mutex> lock(keyMutex());
    g_key.parts[0] = key1;
    g_key.parts[1] = key2;
    g_key.parts[2] = key3;
    g_key.parts[3] = key4;
    g_hasKey = true;
}

void TextureContainer::clearEncryptionKey() {
    std::lock_guard<std::mutex> lock(keyMutex());
    g_key = TextureKey();
    g_hasKey = false;
}

bool TextureContainer::hasEncryptionKey() {
    std::lock_guard<std::mutex> lock(keyMutex());
    return g_hasKey;
}

// The size is tested before the bytes are compared, so a short buffer is not read past its end.
// Callers may then read any header field.
bool TextureContainer::isContainer(const unsigned char* data, size_t size) {
    return data && size >= kHeaderSize && std::memcmp(data, kMagic, sizeof(kMagic)) == 0;
}

bool TextureContainer::decode(const unsigned char* data, size_t size, std::vector<unsigned char>* rgba,
                              int* width, int* height) {
    if (!isContainer(data, size) || !rgba) {
        log("Warning: texture container header is invalid");
        return false;
    }
    uint16_t version = readU16(data + 4);
    uint16_t flags = readU16(data + 6);
    uint32_t w = readU32(data + 8);
    uint32_t h = readU32(data + 12);
    uint32_t payloadSize = readU32(data + 16);
    if (version != kVersion) {
        log("Warning: texture container version %u is not supported", unsigned(version));
        return false;
    }
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) {
        log("Warning: texture container size %ux%u is out of range", unsigned(w), unsigned(h));
        return false;
    }
    // isContainer has ensured at least kHeaderSize bytes, so the subtraction cannot wrap. Bytes
    // after the stated payload are ignored.
    if (payloadSize > size - kHeaderSize) {
        log("Warning: texture container is truncated");
        return false;
    }
    // Widened before multiplying. With both sides at kMaxSide the result is 16384 x 16384 x 4 =
    // 1073741824, which fits even a 32-bit size.
    const size_t expected = size_t(w) * h * kBytesPerPixel;
    if (!Image::fitsPixelBudget(w, h)) {
        log("Warning: texture container of %ux%u refused: beyond the pixel budget", unsigned(w), unsigned(h));
        return false;
    }
    // A 1024x1024 picture needs 4194304 bytes, and dividing by 1032 gives 4064, so a payload of
    // 4063 bytes is refused and one of 4064 goes on to be inflated.
    if (expected / kMaxInflateRatio > payloadSize) {
        log("Warning: texture container payload of %u bytes cannot hold %ux%u pixels", unsigned(payloadSize),
            unsigned(w), unsigned(h));
        return false;
    }
    // A copy, because deciphering works in place and the input is const.
    std::vector<unsigned char> payload(data + kHeaderSize, data + kHeaderSize + payloadSize);
    // The file's flag decides, not the presence of a key: plain containers still load while a key
    // is set.
    if (flags & kFlagEnciphered) {
        TextureKey key;
        {
            std::lock_guard<std::mutex> lock(keyMutex());
            if (!g_hasKey) {
                log("Warning: texture container is enciphered but no texture key is set");
                return false;
            }
            // Copied out so that the lock is not held while a large payload is deciphered.
            key = g_key;
        }
        if (!applyCipher(key, data + kNonceOffset, payload.data(), payload.size())) {
            log("Warning: texture container could not be deciphered");
            return false;
        }
    }
    std::vector<unsigned char> pixels(expected);
    uLongf outLen = static_cast<uLongf>(expected);
    int rc = uncompress(pixels.data(), &outLen, payload.data(), static_cast<uLong>(payload.size()));
    // outLen goes in as the buffer's capacity and comes back as the bytes written. A stream that
    // ends early can still return Z_OK, so the length is compared too.
    if (rc != Z_OK || outLen != expected) {
        log("Warning: texture container payload is damaged or the texture key is wrong");
        return false;
    }
    // Reached only on full success, so a failed decode leaves the caller's vector, width and
    // height as they were.
    rgba->swap(pixels);
    if (width) *width = static_cast<int>(w);
    if (height) *height = static_cast<int>(h);
    return true;
}

std::vector<unsigned char> TextureContainer::encode(const unsigned char* rgba, int width, int height,
                                                    const TextureKey* key, const TextureNonce* nonce) {
    if (!rgba || width <= 0 || height <= 0 || uint32_t(width) > kMaxSide || uint32_t(height) > kMaxSide) {
        log("Warning: texture container cannot hold a %dx%d picture", width, height);
        return {};
    }
    size_t rawSize = size_t(width) * height * kBytesPerPixel;
    uLongf bound = compressBound(static_cast<uLong>(rawSize));
    // Sized for zlib's worst case, as noisy pixels can grow slightly when compressed. The vector
    // starts zeroed, which leaves the nonce field zero in a plain container.
    std::vector<unsigned char> out(kHeaderSize + bound);
    uLongf packed = bound;
    if (compress2(out.data() + kHeaderSize, &packed, rgba, static_cast<uLong>(rawSize), Z_BEST_COMPRESSION) != Z_OK) {
        log("Warning: texture container compression failed");
        return {};
    }
    // compress2 has replaced packed with the real length; the unused tail is cut off so the file
    // ends with its payload.
    out.resize(kHeaderSize + packed);
    std::memcpy(out.data(), kMagic, sizeof(kMagic));
    writeU16(out.data() + 4, kVersion);
    writeU16(out.data() + 6, key ? kFlagEnciphered : 0);
    writeU32(out.data() + 8, uint32_t(width));
    writeU32(out.data() + 12, uint32_t(height));
    writeU32(out.data() + 16, uint32_t(packed));
    if (key) {
        // A fresh nonce per file keeps two textures under one key from sharing a key stream.
        static_assert(TextureNonce::kSize == kNonceSize, "one nonce size");
        bool haveNonce = true;
        if (nonce) {
            std::memcpy(out.data() + kNonceOffset, nonce->bytes, kNonceSize);
        } else {
            haveNonce = RAND_bytes(out.data() + kNonceOffset, static_cast<int>(kNonceSize)) == 1;
        }
        // The nonce must already be in the header here, since the cipher reads it from there, as
        // decode will. The header itself stays readable; the payload alone is enciphered.
        if (!haveNonce || !applyCipher(*key, out.data() + kNonceOffset, out.data() + kHeaderSize, packed)) {
            log("Warning: texture container could not be enciphered");
            return {};
        }
    }
    return out;
}

bool TextureContainer::writeFile(const std::string& fullPath, const unsigned char* rgba, int width, int height,
                                 const TextureKey* key, const TextureNonce* nonce) {
    std::vector<unsigned char> bytes = encode(rgba, width, height, key, nonce);
    if (bytes.empty()) return false;
    return FileUtils::getInstance()->writeDataToFile(bytes.data(), bytes.size(), fullPath);
}

} // namespace engine
