#include "framework/core/QLEncryptRC4.h"

#include <utility>

#include "framework/core/QLData.h"

namespace quillo2d {

namespace {
constexpr int kStateSize = 256;
}

void QLEncryptRC4::cipher(unsigned char* bytes, size_t length, const std::string& key) {
    if (!bytes || key.empty()) return;

    unsigned char state[kStateSize];
    for (int i = 0; i < kStateSize; ++i) state[i] = static_cast<unsigned char>(i);

    // Every byte of the key takes part, unsigned, however long the key is; bytes past the
    // 256th are never reached by the schedule.
    const size_t keyLength = key.size();
    unsigned int j = 0;
    for (int i = 0; i < kStateSize; ++i) {
        j = (j + state[i] + static_cast<unsigned char>(key[static_cast<size_t>(i) % keyLength])) % kStateSize;
        std::swap(state[i], state[j]);
    }

    unsigned int i = 0;
    j = 0;
    for (size_t n = 0; n < length; ++n) {
        i = (i + 1) % kStateSize;
        j = (j + state[i]) % kStateSize;
        std::swap(state[i], state[j]);
        bytes[n] ^= state[(state[i] + state[j]) % kStateSize];
    }
}

void QLEncryptRC4::encrypt(QLData* data, const std::string& key) {
    if (!data || data->empty()) return;
    cipher(static_cast<unsigned char*>(data->buffer()), data->size(), key);
}

void QLEncryptRC4::decrypt(QLData* data, const std::string& key) {
    encrypt(data, key);
}

} // namespace quillo2d
