/*
 * Checks how pictures become RGBA pixels: PNG and WebP files, raw data saved and read again, and
 * the texture container with and without a key. One 4 x 2 picture serves most tests as the known
 * result. A refused input must leave the image without pixels and, where the log is captured, a
 * line saying why. The container key, the premultiplied flag and the pixel budget are settings
 * shared by all images, so the tests that change them also put them back.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/media/Image.h"
#include "engine/media/TextureContainer.h"
#include "engine/media/MediaFixture.h"

using engine::Image;
using engine::TextureContainer;

namespace {

struct Pixel {
    int index;
    unsigned char r, g, b, a;
};

// Four pixels to a row, top row first. Pixel 6, red 255 at alpha 128, is the telling one:
// multiplying colour by alpha anywhere on the way would turn its red into 128.
const Pixel kQuadPixels[] = {
    {0, 255, 0, 0, 255}, {1, 0, 255, 0, 255}, {2, 0, 0, 255, 255}, {3, 0, 0, 0, 0},
    {4, 255, 255, 255, 255}, {5, 0, 0, 0, 255}, {6, 255, 0, 0, 128}, {7, 0, 0, 255, 255},
};

// A failed ASSERT returns from this helper only, so the pixel loop never reads past a picture of
// the wrong size, while the calling test carries on.
void expectQuad(const Image& image, const char* name) {
    ASSERT_EQ(image.getWidth(), 4) << name;
    ASSERT_EQ(image.getHeight(), 2) << name;
    ASSERT_EQ(image.getDataLen(), 4u * 2u * 4u) << name;
    for (const Pixel& p : kQuadPixels) {
        const unsigned char* px = image.getData() + p.index * 4;
        EXPECT_EQ(px[0], p.r) << name << " pixel " << p.index;
        EXPECT_EQ(px[1], p.g) << name << " pixel " << p.index;
        EXPECT_EQ(px[2], p.b) << name << " pixel " << p.index;
        EXPECT_EQ(px[3], p.a) << name << " pixel " << p.index;
    }
}

// Takes two digits at a time, so "4b54" gives 0x4b and 0x54; a single digit left at the end is
// dropped.
std::vector<unsigned char> fromHex(const std::string& hex) {
    std::vector<unsigned char> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

// Headers of a few dozen bytes that each claim a picture of 16384 x 16384 pixels (1 GiB of RGBA).
struct HugeHeader {
    const char* kind;
    const char* hex;
    const char* logged;
};
const HugeHeader kHugeHeaders[] = {
    {"PNG",
     "89504e470d0a1a0a0000000d4948445200004000000040000806000000a9c810840000000849444154789c030000000001"
     "480689d20000000049454e44ae426082",
     "PNG of 16384x16384 refused"},
    {"WebP", "5249464612000000574542505650384c060000002fffffff1f00", "WebP of 16384x16384 refused"},
    {"texture container", "4b54435a0100000000400000004000000000000000000000000000000000000000000000",
     "texture container of 16384x16384 refused"},
};

// The process's address space now, from the kernel's own account.
size_t addressSpaceInUse() {
    // If the file cannot be opened the loop ends at once and the result is 0, which callers must
    // take as unknown.
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == "VmSize:") {
            size_t kib = 0;
            status >> kib;
            // The kernel gives the figure in units of 1024 bytes.
            return kib * 1024;
        }
    }
    return 0;
}

// Ignores the index field, so the table has to stay in pixel order.
std::vector<unsigned char> quadPixels() {
    std::vector<unsigned char> rgba;
    for (const Pixel& p : kQuadPixels) rgba.insert(rgba.end(), {p.r, p.g, p.b, p.a});
    return rgba;
}

} // namespace

TEST(MediaImage, DecodesPngAndWebpWrittenByAnotherEncoder) {
    struct Case { const char* file; Image::Format format; } cases[] = {
        {"quad.png", Image::Format::PNG}, {"quad.webp", Image::Format::WEBP},
    };
    for (const auto& c : cases) {
        engine::Image* image = new Image();
        // The worker-thread form takes a full path and reads it without the file utilities.
        ASSERT_TRUE(image->initWithImageFileThreadSafe(mediatest::dataDir() + "/" + c.file)) << c.file;
        EXPECT_EQ(image->getFileType(), c.format) << c.file;
        EXPECT_FALSE(image->hasPremultipliedAlpha()) << c.file;
        expectQuad(*image, c.file);
        image->release();
    }
}

TEST(MediaImage, BadFilesGiveNoPixelsAndALogLine) {
    // These files are given by bare name, which is looked up under the resource root, unlike the
    // full paths used above.
    mediatest::useFixtureRoot();
    const char* cases[] = {"truncated.png", "notimage.webp", "missing.png"};
    for (const char* file : cases) {
        engine::LogCapture capture;
        Image* image = new Image();
        EXPECT_FALSE(image->initWithImageFile(file)) << file;
        EXPECT_EQ(image->getData(), nullptr) << file;
        EXPECT_EQ(image->getWidth(), 0) << file;
        EXPECT_FALSE(capture.lines().empty()) << file;
        image->release();
    }
}

TEST(MediaImage, SavedPngReadsBack) {
    std::vector<unsigned char> rgba = quadPixels();
    Image* image = new Image();
    ASSERT_TRUE(image->initWithRawData(rgba.data(), 4, 2, false));
    std::string path = mediatest::scratchDir() + "saved.png";
    ASSERT_TRUE(image->saveToFile(path));
    Image* back = new Image();
    ASSERT_TRUE(back->initWithImageFileThreadSafe(path));
    expectQuad(*back, "saved.png");
    image->release();
    back->release();
}

// Clears the key and the premultiplied flag after each test; both are static and would otherwise
// change how the next test's images load.
class MediaContainer : public ::testing::Test {
protected:
    void TearDown() override {
        TextureContainer::clearEncryptionKey();
        Image::setPVRImagesHavePremultipliedAlpha(false);
    }
};

TEST_F(MediaContainer, RoundTripsPlainAndEnciphered) {
    std::vector<unsigned char> rgba = quadPixels();
    engine::TextureKey key;
    key.parts[0] = 0x12345678u;
    key.parts[1] = 0x9abcdef0u;
    key.parts[2] = 0x0badf00du;
    key.parts[3] = 0xdeadbeefu;
    TextureContainer::setEncryptionKey(key.parts[0], key.parts[1], key.parts[2], key.parts[3]);
    Image::setPVRImagesHavePremultipliedAlpha(true);
    const engine::TextureKey* keys[] = {nullptr, &key};
    // The key stays set for both rounds, so a plain container must load even then. The flag only
    // labels the pixels: the colours have to come back exactly as they went in.
    for (const engine::TextureKey* k : keys) {
        std::vector<unsigned char> bytes = TextureContainer::encode(rgba.data(), 4, 2, k);
        ASSERT_FALSE(bytes.empty());
        Image* image = new Image();
        ASSERT_TRUE(image->initWithImageData(bytes.data(), bytes.size())) << (k ? "enciphered" : "plain");
        EXPECT_EQ(image->getFileType(), Image::Format::PVR_CCZ);
        EXPECT_TRUE(image->hasPremultipliedAlpha());
        expectQuad(*image, k ? "enciphered" : "plain");
        image->release();
    }
}

TEST_F(MediaContainer, AGivenNonceMakesTheBytesRepeatableAndStillDecodes) {
    std::vector<unsigned char> rgba = quadPixels();
    engine::TextureKey key;
    key.parts[0] = 7;
    key.parts[1] = 8;
    key.parts[2] = 9;
    key.parts[3] = 10;
    engine::TextureNonce first, second;
    // The two nonces differ at every position, because i + 1 = 0xf0 - i has no whole solution.
    for (size_t i = 0; i < engine::TextureNonce::kSize; ++i) {
        first.bytes[i] = static_cast<unsigned char>(i + 1);
        second.bytes[i] = static_cast<unsigned char>(0xf0 - i);
    }
    std::vector<unsigned char> a = TextureContainer::encode(rgba.data(), 4, 2, &key, &first);
    std::vector<unsigned char> again = TextureContainer::encode(rgba.data(), 4, 2, &key, &first);
    std::vector<unsigned char> other = TextureContainer::encode(rgba.data(), 4, 2, &key, &second);
    std::vector<unsigned char> plain = TextureContainer::encode(rgba.data(), 4, 2, nullptr, &first);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, again);
    ASSERT_EQ(a.size(), other.size());
    // The nonce is stored openly in the header from byte 20, which is how a reader holding only
    // the key can rebuild the key stream.
    EXPECT_TRUE(std::equal(first.bytes, first.bytes + engine::TextureNonce::kSize, a.begin() + 20));
    EXPECT_FALSE(std::equal(a.begin() + TextureContainer::kHeaderSize, a.end(),
                            other.begin() + TextureContainer::kHeaderSize))
        << "another nonce must give another key stream";
    EXPECT_TRUE(std::all_of(plain.begin() + 20, plain.begin() + 36, [](unsigned char b) { return b == 0; }))
        << "a plain file carries no nonce";

    // The same four parts as the encoding key. No nonce is passed for loading, so both files must
    // supply their own.
    TextureContainer::setEncryptionKey(7, 8, 9, 10);
    Image::setPVRImagesHavePremultipliedAlpha(true);
    for (const auto* bytes : {&a, &other}) {
        Image* image = new Image();
        ASSERT_TRUE(image->initWithImageData(bytes->data(), bytes->size()));
        expectQuad(*image, "given nonce");
        image->release();
    }
}

TEST_F(MediaContainer, RefusesWrongKeyMissingKeyAndDamage) {
    std::vector<unsigned char> rgba = quadPixels();
    engine::TextureKey key;
    key.parts[0] = 1;
    key.parts[1] = 2;
    key.parts[2] = 3;
    key.parts[3] = 4;
    std::vector<unsigned char> enciphered = TextureContainer::encode(rgba.data(), 4, 2, &key);
    std::vector<unsigned char> plain = TextureContainer::encode(rgba.data(), 4, 2, nullptr);
    std::vector<unsigned char> truncated(plain.begin(), plain.end() - 3);
    std::vector<unsigned char> hugeSide = plain;
    // This is the top byte of the little-endian width, so 4 becomes 0x7f000004.
    hugeSide[11] = 0x7f; // width far beyond any texture
    std::vector<unsigned char> flipped = plain;
    // Header and length still agree here, so only a check that reads the payload can notice the
    // damage.
    flipped.back() ^= 0x5a;

    // The first key part is used only when setKey is true. The wrong key differs from the right
    // one in that part alone, 99 against 1.
    struct Case { const char* name; const std::vector<unsigned char>* bytes; bool setKey; uint32_t firstPart; } cases[] = {
        {"no key set", &enciphered, false, 0}, {"wrong key", &enciphered, true, 99},
        {"truncated", &truncated, false, 0},   {"huge side", &hugeSide, false, 0},
        {"flipped byte", &flipped, false, 0},
    };
    for (const auto& c : cases) {
        // The key outlasts an iteration, so each case either sets its own or clears the one before
        // it.
        if (c.setKey) TextureContainer::setEncryptionKey(c.firstPart, 2, 3, 4);
        else TextureContainer::clearEncryptionKey();
        engine::LogCapture capture;
        Image* image = new Image();
        EXPECT_FALSE(image->initWithImageData(c.bytes->data(), c.bytes->size())) << c.name;
        EXPECT_EQ(image->getData(), nullptr) << c.name;
        EXPECT_TRUE(capture.contains("Warning: texture container")) << c.name;
        image->release();
    }
}

TEST(MediaImage, HeadersClaimingHugePicturesFailBeforeTheirPixelsAreAllocated) {
    for (const HugeHeader& h : kHugeHeaders) {
        const std::vector<unsigned char> bytes = fromHex(h.hex);
        engine::LogCapture capture;
        Image* image = new Image();
        EXPECT_FALSE(image->initWithImageData(bytes.data(), bytes.size())) << h.kind;
        EXPECT_EQ(image->getData(), nullptr) << h.kind;
        // The message proves that the size was the reason for refusal, not some other defect in
        // these tiny inputs.
        EXPECT_TRUE(capture.contains(h.logged)) << h.kind;
        image->release();
    }
}

TEST(MediaImageDeathTest, HugeHeadersDecodeWithinASmallAddressSpace) {
    // In a child whose address space can grow by 256 MiB only: an allocation for the claimed
    // picture would end the child abnormally instead of letting it exit with 0.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const HugeHeader& h : kHugeHeaders) {
        // The limit is set in the child, so the test process keeps its own. Its 256 MiB are a
        // quarter of the 1 GiB a picture would need. Exit code 0 means the header was refused, 2
        // that the address space could not be read, 3 that the limit was not accepted and 4 that
        // the picture decoded.
        EXPECT_EXIT(
            {
                const std::vector<unsigned char> bytes = fromHex(h.hex);
                const size_t inUse = addressSpaceInUse();
                if (inUse == 0) std::_Exit(2);
                struct rlimit limit;
                limit.rlim_cur = limit.rlim_max = inUse + (size_t(256) << 20);
                if (::setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(3);
                Image* image = new Image();
                const bool decoded = image->initWithImageData(bytes.data(), bytes.size());
                image->release();
                std::_Exit(decoded ? 4 : 0);
            },
            ::testing::ExitedWithCode(0), "")
            << h.kind;
    }
}

TEST(MediaImage, ThePixelBudgetIsASetting) {
    const std::vector<unsigned char> quad = engine::FileUtils::getInstance()->getDataFromFile(mediatest::dataDir() + "/quad.png");
    ASSERT_FALSE(quad.empty());
    // The picture has 4 * 2 = 8 pixels: a budget of 8 just admits it and 7 does not. Zero restores
    // the default and has to come last, so that later tests run with it.
    struct Case { size_t budget; bool decodes; } cases[] = {{8, true}, {7, false}, {0, true}};
    for (const auto& c : cases) {
        Image::setPixelBudget(c.budget);
        Image* image = new Image();
        EXPECT_EQ(image->initWithImageData(quad.data(), quad.size()), c.decodes) << c.budget;
        image->release();
    }
    EXPECT_EQ(Image::getPixelBudget(), Image::kDefaultPixelBudget);
    // The limit is inclusive: 4096 * 4096 = 16777216 pixels fit, and one more column is too many.
    EXPECT_TRUE(Image::fitsPixelBudget(4096, 4096));
    EXPECT_FALSE(Image::fitsPixelBudget(4097, 4096));
}

TEST_F(MediaContainer, APayloadTooShortForItsSizeIsRefused) {
    // A real 64 x 64 container, its payload length cut to what deflate could never inflate.
    std::vector<unsigned char> rgba(64 * 64 * 4, 7);
    std::vector<unsigned char> bytes = TextureContainer::encode(rgba.data(), 64, 64, nullptr);
    ASSERT_FALSE(bytes.empty());
    std::vector<unsigned char> pixels;
    int width = 0, height = 0;
    // The untouched container must decode first, so the refusal below can only come from the
    // changed length.
    EXPECT_TRUE(TextureContainer::decode(bytes.data(), bytes.size(), &pixels, &width, &height));
    // The picture needs 64 * 64 * 4 = 16384 bytes. If each payload byte yields at most
    // kMaxInflateRatio of them, 16384 divided by that ratio is the least that can do, and this is
    // one less.
    const uint32_t tooShort = 64 * 64 * 4 / TextureContainer::kMaxInflateRatio - 1;
    // Writes the length little-endian into header bytes 16 to 19, lowest byte first; the payload
    // itself stays as it was.
    for (int i = 0; i < 4; ++i) bytes[16 + i] = static_cast<unsigned char>(tooShort >> (8 * i));
    engine::LogCapture capture;
    EXPECT_FALSE(TextureContainer::decode(bytes.data(), bytes.size(), &pixels, &width, &height));
    EXPECT_TRUE(capture.contains("cannot hold 64x64 pixels"));
}
