/*
 * Turns PNG, WebP and texture container bytes into packed 8-bit RGBA, and writes such pixels out
 * again as PNG. A load goes from path to bytes to initWithImageData, which picks a decoder by the
 * leading bytes; the decoder fills the members, and a failed decode leaves the image without
 * pixels. The PNG and WebP decoders hold the header's claimed size against the pixel budget before
 * they allocate. That budget and the container's premultiplied setting are shared by all images.
 */
#include "engine/media/Image.h"

#include <png.h>
#include <webp/decode.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/media/TextureContainer.h"

namespace engine {

namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr size_t kWebpHeaderSize = 12;
// Sides beyond this are refused before the pixels are allocated.
constexpr int kMaxImageSide = 16384;

// Atomic, because a worker may read these during a decode while another thread sets them.
std::atomic<bool> g_pvrPremultiplied{false};
std::atomic<size_t> g_pixelBudget{Image::kDefaultPixelBudget};

// Takes long so that a PNG's unsigned 32-bit side is not cut to int first; where long has 32 bits
// too, a side above 2147483647 turns negative and fails the test for > 0.
bool sideInRange(long width, long height) {
    return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide;
}

// Plain stdio, so a worker thread shares nothing with the render thread.
bool readWholeFile(const std::string& path, std::vector<unsigned char>* out) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    long size = ok ? std::ftell(file) : -1;
    // ftell gives -1 on failure, which must be caught before the cast to size_t makes it huge. An
    // empty file still succeeds, with no bytes, and is turned down later by its unknown kind.
    ok = ok && size >= 0 && std::fseek(file, 0, SEEK_SET) == 0;
    if (ok) {
        out->resize(static_cast<size_t>(size));
        ok = size == 0 || std::fread(out->data(), 1, out->size(), file) == out->size();
    }
    std::fclose(file);
    return ok;
}

} // namespace

Image::Image() : m_width(0), m_height(0), m_fileType(Format::UNKNOWN), m_premultipliedAlpha(false) {}

void Image::setPixelBudget(size_t pixels) { g_pixelBudget = pixels ? pixels : kDefaultPixelBudget; }
size_t Image::getPixelBudget() { return g_pixelBudget; }

// The sides are tested first, which keeps the product at 2^28 or less. With the default of
// 16777216 pixels, 8192x2048 just fits, while 16384x1025 has both sides in range but is refused.
bool Image::fitsPixelBudget(long width, long height) {
    return sideInRange(width, height) && size_t(width) * size_t(height) <= g_pixelBudget.load();
}

void Image::setPVRImagesHavePremultipliedAlpha(bool premultiplied) { g_pvrPremultiplied = premultiplied; }
bool Image::getPVRImagesHavePremultipliedAlpha() { return g_pvrPremultiplied; }

// Leaves m_filePath alone, since initWithImageFileThreadSafe sets it just before the decode that
// calls this.
void Image::reset() {
    m_data.clear();
    m_width = 0;
    m_height = 0;
    m_fileType = Format::UNKNOWN;
    m_premultipliedAlpha = false;
}

Image::Format Image::detectFormat(const unsigned char* data, size_t size) {
    if (!data) return Format::UNKNOWN;
    if (size >= sizeof(kPngSignature) && std::memcmp(data, kPngSignature, sizeof(kPngSignature)) == 0)
        return Format::PNG;
    // Bytes 4 to 7 of a RIFF file hold its length, so the tags on either side are compared;
    // another RIFF kind, such as WAV, fails on the second.
    if (size >= kWebpHeaderSize && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WEBP", 4) == 0)
        return Format::WEBP;
    if (TextureContainer::isContainer(data, size)) return Format::PVR_CCZ;
    return Format::UNKNOWN;
}

bool Image::initWithImageFile(const std::string& path) {
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (fullPath.empty()) {
        log("Warning: image file \"%s\" not found", path.c_str());
        return false;
    }
    return initWithImageFileThreadSafe(fullPath);
}

bool Image::initWithImageFileThreadSafe(const std::string& fullPath) {
    std::vector<unsigned char> bytes;
    if (!readWholeFile(fullPath, &bytes)) {
        log("Warning: image file \"%s\" cannot be read", fullPath.c_str());
        return false;
    }
    m_filePath = fullPath;
    if (!initWithImageData(bytes.data(), bytes.size())) {
        log("Warning: image file \"%s\" cannot be decoded", fullPath.c_str());
        return false;
    }
    return true;
}

bool Image::initWithImageData(const unsigned char* data, size_t size) {
    reset();
    bool ok = false;
    switch (detectFormat(data, size)) {
        case Format::PNG: ok = decodePng(data, size); break;
        case Format::WEBP: ok = decodeWebp(data, size); break;
        case Format::PVR_CCZ: ok = decodeContainer(data, size); break;
        default: log("Warning: image data of unknown kind"); break;
    }
    // decodeContainer hands the members themselves to be filled, so a failure could leave some of
    // them set.
    if (!ok) reset();
    return ok;
}

bool Image::initWithRawData(const unsigned char* rgba, int width, int height, bool premultipliedAlpha) {
    reset();
    if (!rgba || !sideInRange(width, height)) {
        log("Warning: raw image of %dx%d refused", width, height);
        return false;
    }
    m_data.assign(rgba, rgba + size_t(width) * height * kBytesPerPixel);
    m_width = width;
    m_height = height;
    m_fileType = Format::RAW;
    m_premultipliedAlpha = premultipliedAlpha;
    return true;
}

bool Image::decodePng(const unsigned char* data, size_t size) {
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        log("Warning: PNG header unreadable: %s", image.message);
        return false;
    }
    if (!fitsPixelBudget(image.width, image.height)) {
        log("Warning: PNG of %ux%u refused: beyond the pixel budget", image.width, image.height);
        // After a successful header read libpng holds memory behind the struct, so an early exit
        // has to free it.
        png_image_free(&image);
        return false;
    }
    // Set before PNG_IMAGE_SIZE, which works out the buffer from the format. libpng converts
    // palette, grey and 16-bit files to it; alpha stays straight, matching the false that reset()
    // left in m_premultipliedAlpha.
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        log("Warning: PNG pixels unreadable: %s", image.message);
        png_image_free(&image);
        return false;
    }
    m_data.swap(pixels);
    m_width = static_cast<int>(image.width);
    m_height = static_cast<int>(image.height);
    m_fileType = Format::PNG;
    return true;
}

bool Image::decodeWebp(const unsigned char* data, size_t size) {
    int width = 0;
    int height = 0;
    if (!WebPGetInfo(data, size, &width, &height)) {
        log("Warning: WebP header unreadable");
        return false;
    }
    if (!fitsPixelBudget(width, height)) {
        log("Warning: WebP of %dx%d refused: beyond the pixel budget", width, height);
        return false;
    }
    size_t stride = size_t(width) * kBytesPerPixel;
    std::vector<unsigned char> pixels(stride * height);
    if (!WebPDecodeRGBAInto(data, size, pixels.data(), pixels.size(), static_cast<int>(stride))) {
        log("Warning: WebP pixels unreadable");
        return false;
    }
    m_data.swap(pixels);
    m_width = width;
    m_height = height;
    m_fileType = Format::WEBP;
    return true;
}

bool Image::decodeContainer(const unsigned char* data, size_t size) {
    if (!TextureContainer::decode(data, size, &m_data, &m_width, &m_height)) return false;
    m_fileType = Format::PVR_CCZ;
    // Copied at decode time: changing the setting later does not alter images already decoded.
    m_premultipliedAlpha = getPVRImagesHavePremultipliedAlpha();
    return true;
}

std::vector<unsigned char> encodePng(const unsigned char* rgba, int width, int height) {
    if (!rgba || !sideInRange(width, height)) return {};
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // The first call only measures the encoded size, the second writes into a buffer of that size.
    // A row stride of 0 means rows without gaps.
    if (!png_image_write_get_memory_size(image, size, 0, rgba, 0, nullptr)) return {};
    std::vector<unsigned char> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba, 0, nullptr)) return {};
    out.resize(size);
    return out;
}

bool Image::saveToFile(const std::string& fullPath) const {
    if (m_data.empty()) {
        log("Warning: no pixels to save to \"%s\"", fullPath.c_str());
        return false;
    }
    std::vector<unsigned char> straight;
    const unsigned char* pixels = m_data.data();
    // PNG stores straight alpha; premultiplied pixels are divided back first.
    if (m_premultipliedAlpha) {
        straight = m_data;
        // Works on a copy, so the image keeps its premultiplied pixels. Adding half the alpha
        // rounds to nearest: 64 at alpha 128 gives (16320 + 64) / 128 = 128. A channel above its
        // alpha would pass 255, hence the cap. Alpha 0 cannot be divided by, and alpha 255 changes
        // nothing.
        for (size_t i = 0; i + 3 < straight.size(); i += kBytesPerPixel) {
            unsigned a = straight[i + 3];
            if (a == 0 || a == 255) continue;
            for (int c = 0; c < 3; ++c) straight[i + c] = static_cast<unsigned char>(std::min(255u, (straight[i + c] * 255u + a / 2) / a));
        }
        pixels = straight.data();
    }
    std::vector<unsigned char> png = encodePng(pixels, m_width, m_height);
    if (png.empty()) {
        log("Warning: PNG encoding for \"%s\" failed", fullPath.c_str());
        return false;
    }
    return FileUtils::getInstance()->writeDataToFile(png.data(), png.size(), fullPath);
}

} // namespace engine
