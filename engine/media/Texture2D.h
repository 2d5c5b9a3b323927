#pragma once
// A picture ready to draw: its pixels kept with alpha already multiplied in (what the software
// renderer blends with), its size in pixels and in points, and the path it was loaded from,
// which is its key in the texture cache.
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Image;

class Texture2D : public Ref {
public:
    Texture2D();

    bool initWithImage(Image* image);
    // Tightly packed RGBA rows, top row first.
    bool initWithData(const unsigned char* rgba, int width, int height, bool premultipliedAlpha);

    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    Size getContentSizeInPixels() const { return Size(float(m_width), float(m_height)); }
    // Pixels divided by the director's content scale factor.
    Size getContentSize() const;

    // Whether the source pixels came premultiplied; the stored pixels always are.
    bool hasPremultipliedAlpha() const { return m_sourcePremultiplied; }
    const unsigned char* getPixels() const { return m_pixels.empty() ? nullptr : m_pixels.data(); }

    // Linear filtering by default; aliased textures are sampled at the nearest pixel.
    void setAntiAliasTexParameters() { m_linearFilter = true; }
    void setAliasTexParameters() { m_linearFilter = false; }
    bool isLinearFilter() const { return m_linearFilter; }

    const std::string& getPath() const { return m_path; }
    void setPath(const std::string& path) { m_path = path; }

private:
    std::vector<unsigned char> m_pixels;
    int m_width;
    int m_height;
    bool m_sourcePremultiplied;
    bool m_linearFilter;
    std::string m_path;
};

} // namespace engine
