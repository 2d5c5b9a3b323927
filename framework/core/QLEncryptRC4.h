#pragma once
// The stream cipher of the archive files: the plain published RC4, nothing dropped and no
// initialisation vector, so enciphering and deciphering are one operation over a buffer in place.
#include <cstddef>
#include <string>

namespace quillo2d {

class QLData;

class QLEncryptRC4 {
public:
    // Nothing happens for a null buffer or an empty key. The key is the caller's secret and is
    // never logged.
    static void encrypt(QLData* data, const std::string& key);
    static void decrypt(QLData* data, const std::string& key);

    // The same over raw bytes, for buffers that are not a QLData.
    static void cipher(unsigned char* bytes, size_t length, const std::string& key);
};

} // namespace quillo2d
