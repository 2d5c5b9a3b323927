#pragma once
// The software rasterizer's target: premultiplied RGBA pixels, row 0 at the top, addressed
// with y running up from the bottom row as the scene's coordinates do. Composites quads, plain
// or textured, through pixman with pixel-centre coverage (shared edges of unturned quads are
// drawn once), inside an optional scissor rectangle, over or added to what is there.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class Texture2D;

enum class RasterBlend : uint8_t { Over, Add };

struct RasterQuad {
    // Corners in framebuffer pixels (y up), in the order bottom-left, bottom-right, top-right,
    // top-left of the picture; texture coordinates in 0..1, v = 0 at the texture's top row.
    Vec2 corners[4];
    Vec2 texCoords[4];
    Texture2D* texture = nullptr;
    // Straight colour and alpha the texels (or the plain fill) are multiplied by, 0..1.
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    RasterBlend blend = RasterBlend::Over;
};

class FrameBuffer {
public:
    FrameBuffer() = default;
    // False for an empty or oversized frame.
    bool resize(int width, int height);
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    const std::vector<unsigned char>& getPixels() const { return m_pixels; }

    void clear(uint8_t r, uint8_t g, uint8_t b, uint8_t a);

    // In pixels, y up; disabled by default.
    void setScissor(bool enabled, int x, int y, int width, int height);

    void drawQuad(const RasterQuad& quad);

    // Straight-alpha RGBA of the pixel at (x, y), y counted from the bottom row.
    void readPixel(int x, int y, uint8_t out[4]) const;
    // Straight-alpha PNG of the whole frame.
    bool saveToPNG(const std::string& fullPath) const;

private:
    std::vector<unsigned char> m_pixels;
    int m_width = 0;
    int m_height = 0;
    bool m_scissor = false;
    int m_clipX0 = 0, m_clipY0 = 0, m_clipX1 = 0, m_clipY1 = 0; // half-open, y up
    std::vector<uint32_t> m_scratch; // tinted texels of the quad being drawn
};

} // namespace engine
