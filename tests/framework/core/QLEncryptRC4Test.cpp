/*
 * Checks an RC4 cipher that XORs its keystream into a buffer in place, first against known
 * ciphertexts and keystreams, then through calls that work on a data object. Raw buffers go
 * through cipher, while encrypt and decrypt take a QLData and change its bytes directly. The
 * operation is its own inverse, so a second pass with the same key restores the text. The last
 * test pins how keys shorter or longer than 256 bytes feed the key schedule.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "framework/core/QLData.h"
#include "framework/core/QLEncryptRC4.h"
#include "PersistenceTestSupport.h"

using quillo2d::QLData;
using quillo2d::QLEncryptRC4;

namespace {

// Enciphers zero bytes: XOR with zero leaves the bare keystream, so two keys can be compared
// without any plaintext.
std::string keystream(const std::string& key, size_t length) {
    std::string bytes(length, '\0');
    QLEncryptRC4::cipher(reinterpret_cast<unsigned char*>(&bytes[0]), bytes.size(), key);
    return bytes;
}

} // namespace

TEST(QLEncryptRC4, MatchesPublishedVectors) {
    struct Case { std::string key, plain, cipherHex; } cases[] = {
        {"Key", "Plaintext", "bbf316e8d940af0ad3"},
        {"Wiki", "pedia", "1021bf0420"},
        {"Secret", "Attack at dawn", "4543cb48deea40ac797757fb1333"},
    };
    for (const auto& c : cases) {
        std::string bytes = c.plain;
        QLEncryptRC4::cipher(reinterpret_cast<unsigned char*>(&bytes[0]), bytes.size(), c.key);
        EXPECT_EQ(persistencetest::toHex(bytes), c.cipherHex) << c.key;
    }
}

TEST(QLEncryptRC4, MatchesKeystreamsOfRfc6229) {
    struct Case { std::string key, first32Hex; } cases[] = {
        {std::string("\x01\x02\x03\x04\x05", 5),
         "b2396305f03dc027ccc3524a0a1118a8"
         "6982944f18fc82d589c403a47a0d0919"},
        {std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10", 16),
         "9ac7cc9a609d1ef7b2932899cde41b97"
         "5248c4959014126a6e8a84f11d1a9e1c"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(persistencetest::toHex(keystream(c.key, 32)), c.first32Hex) << persistencetest::toHex(c.key);
    }
}

TEST(QLEncryptRC4, EncipheringTwiceRestoresTheBufferInPlace) {
    engine::AutoreleasePool pool;
    const std::string plain = "{\"QLCK\":\"QLC\",\"QLVK\":{}}";
    QLData* data = QLData::create(plain);
    QLEncryptRC4::encrypt(data, "save key");
    // Without this check, a cipher that did nothing would pass the round trip.
    EXPECT_NE(data->asString(), plain);
    QLEncryptRC4::decrypt(data, "save key");
    EXPECT_EQ(data->asString(), plain);
}

TEST(QLEncryptRC4, EmptyKeyOrNullBufferChangesNothing) {
    engine::AutoreleasePool pool;
    QLData* data = QLData::create(std::string("plain"));
    QLEncryptRC4::encrypt(data, "");
    EXPECT_EQ(data->asString(), "plain");
    QLEncryptRC4::encrypt(nullptr, "key");
    QLEncryptRC4::encrypt(QLData::create(), "key");
}

TEST(QLEncryptRC4, KeyScheduleRepeatsShortKeysAndStopsAt256Bytes) {
    // A one-byte key repeats for every step of the schedule, like the same byte 256 times.
    EXPECT_EQ(keystream("k", 64), keystream(std::string(256, 'k'), 64));
    std::string longKey;
    for (int i = 0; i < 300; ++i) longKey += static_cast<char>(i * 7 + 3);
    // Shares the first 256 key bytes with longKey and replaces the other 44, which the schedule
    // must not read.
    std::string otherTail = longKey.substr(0, 256) + std::string(44, '\xff');
    EXPECT_EQ(keystream(longKey, 64), keystream(otherTail, 64));
    // With 255 bytes the last schedule step wraps to key byte 0, which is 3, instead of reading
    // byte 255, which is 252.
    EXPECT_NE(keystream(longKey, 64), keystream(longKey.substr(0, 255), 64));
    // Key bytes count unsigned: a high byte must not be taken as negative.
    EXPECT_NE(keystream("\xff", 16), keystream("\x7f", 16));
}
