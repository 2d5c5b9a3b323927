/*
 * Holds a picture's pixels in memory as premultiplied RGBA, whatever form the source had.
 * initWithImage checks the image and leaves the copying and conversion to initWithData.
 */
#include "engine/media/Texture2D.h"

#include "engine/base/Log.h"
#include "engine/media/ContentScale.h"
#include "engine/media/Image.h"

namespace engine {

Texture2D::Texture2D() : m_width(0), m_height(0), m_sourcePremultiplied(false), m_linearFilter(true) {}

bool Texture2D::initWithImage(Image* image) {
    if (!image || !image->getData()) {
        log("Warning: texture from an empty image refused");
        return false;
    }
    if (!initWithData(image->getData(), image->getWidth(), image->getHeight(), image->hasPremultipliedAlpha()))
        return false;
    // Set only after the pixels were accepted, so a refused image leaves the old path in place.
    m_path = image->getFilePath();
    return true;
}

bool Texture2D::initWithData(const unsigned char* rgba, int width, int height, bool premultipliedAlpha) {
    if (!rgba || width <= 0 || height <= 0) {
        log("Warning: texture of %dx%d refused", width, height);
        return false;
    }
    const size_t size = size_t(width) * height * Image::kBytesPerPixel;
    m_pixels.assign(rgba, rgba + size);
    if (!premultipliedAlpha) {
        for (size_t i = 0; i < size; i += Image::kBytesPerPixel) {
            unsigned a = m_pixels[i + 3];
            if (a == 255) continue;
            // Adding 127 rounds to the nearest value: 3 at alpha 128 gives 511 / 255 = 2, where
            // plain division would give 1.
            for (int c = 0; c < 3; ++c) m_pixels[i + c] = static_cast<unsigned char>((m_pixels[i + c] * a + 127) / 255);
        }
    }
    m_width = width;
    m_height = height;
    // Tells how the source came, not how m_pixels is stored.
    m_sourcePremultiplied = premultipliedAlpha;
    return true;
}

Size Texture2D::getContentSize() const {
    return getContentSizeInPixels() / contentScaleFactor();
}

} // namespace engine
