#include "engine/media/FrameBuffer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/media/Image.h"
#include "engine/media/Texture2D.h"

namespace engine {

namespace {

constexpr int kChannels = 4;
constexpr float kFull = 255.0f;
constexpr int kMaxFrameSide = 16384;
constexpr float kDegenerate = 1e-6f;

struct Texel {
    float r, g, b, a;
};

// Sampling stays inside the texel rectangle the quad maps, so a sheet neighbour never bleeds in.
struct Sampler {
    const unsigned char* pixels;
    int width;
    int minX, maxX, minY, maxY;
    bool linear;

    Texel fetch(int x, int y) const {
        x = std::clamp(x, minX, maxX);
        y = std::clamp(y, minY, maxY);
        const unsigned char* p = pixels + (size_t(y) * width + x) * kChannels;
        return Texel{float(p[0]), float(p[1]), float(p[2]), float(p[3])};
    }

    Texel sample(float u, float v, int texW, int texH) const {
        float x = u * texW;
        float y = v * texH;
        if (!linear) return fetch(int(std::floor(x)), int(std::floor(y)));
        x -= 0.5f;
        y -= 0.5f;
        float fx = std::floor(x);
        float fy = std::floor(y);
        float wx = x - fx;
        float wy = y - fy;
        int ix = int(fx);
        int iy = int(fy);
        Texel t00 = fetch(ix, iy), t10 = fetch(ix + 1, iy), t01 = fetch(ix, iy + 1), t11 = fetch(ix + 1, iy + 1);
        auto mix = [&](float a, float b, float c, float d) {
            return (a * (1 - wx) + b * wx) * (1 - wy) + (c * (1 - wx) + d * wx) * wy;
        };
        return Texel{mix(t00.r, t10.r, t01.r, t11.r), mix(t00.g, t10.g, t01.g, t11.g),
                     mix(t00.b, t10.b, t01.b, t11.b), mix(t00.a, t10.a, t01.a, t11.a)};
    }
};

} // namespace

bool FrameBuffer::resize(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxFrameSide || height > kMaxFrameSide) {
        log("Warning: frame of %dx%d refused", width, height);
        return false;
    }
    m_width = width;
    m_height = height;
    m_pixels.assign(size_t(width) * height * kChannels, 0);
    m_scissor = false;
    return true;
}

void FrameBuffer::clear(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    const uint8_t pm[4] = {uint8_t(r * a / 255), uint8_t(g * a / 255), uint8_t(b * a / 255), a};
    for (size_t i = 0; i < m_pixels.size(); i += kChannels) std::copy(pm, pm + kChannels, m_pixels.begin() + i);
}

void FrameBuffer::setScissor(bool enabled, int x, int y, int width, int height) {
    m_scissor = enabled;
    m_clipX0 = x;
    m_clipY0 = y;
    m_clipX1 = x + std::max(0, width);
    m_clipY1 = y + std::max(0, height);
}

void FrameBuffer::drawQuad(const RasterQuad& quad) {
    if (m_pixels.empty() || quad.a <= 0.0f) return;
    int cx0 = 0, cy0 = 0, cx1 = m_width, cy1 = m_height;
    if (m_scissor) {
        cx0 = std::max(cx0, m_clipX0);
        cy0 = std::max(cy0, m_clipY0);
        cx1 = std::min(cx1, m_clipX1);
        cy1 = std::min(cy1, m_clipY1);
    }
    if (cx0 >= cx1 || cy0 >= cy1) return;

    const Vec2* c = quad.corners;
    const Vec2 e1 = c[1] - c[0];
    const Vec2 e2 = c[3] - c[0];
    const float det = e1.x * e2.y - e1.y * e2.x;
    // An edge-on quad covers no pixel centre.
    if (std::fabs(det) < kDegenerate) return;

    float minY = c[0].y, maxY = c[0].y;
    for (int i = 1; i < 4; ++i) {
        minY = std::min(minY, c[i].y);
        maxY = std::max(maxY, c[i].y);
    }
    const int rowBegin = std::max(cy0, int(std::ceil(minY - 0.5f)));
    const int rowEnd = std::min(cy1, int(std::ceil(maxY - 0.5f)));
    if (rowBegin >= rowEnd) return;

    Sampler sampler{};
    int texW = 0, texH = 0;
    Vec2 uv0, du, dv;
    const bool textured = quad.texture && quad.texture->getPixels();
    if (textured) {
        texW = quad.texture->getPixelsWide();
        texH = quad.texture->getPixelsHigh();
        float uMin = 1, uMax = 0, vMin = 1, vMax = 0;
        for (const Vec2& t : quad.texCoords) {
            uMin = std::min(uMin, t.x);
            uMax = std::max(uMax, t.x);
            vMin = std::min(vMin, t.y);
            vMax = std::max(vMax, t.y);
        }
        constexpr float kEdge = 1e-4f;
        sampler.pixels = quad.texture->getPixels();
        sampler.width = texW;
        sampler.minX = std::clamp(int(std::floor(uMin * texW + kEdge)), 0, texW - 1);
        sampler.maxX = std::clamp(int(std::ceil(uMax * texW - kEdge)) - 1, sampler.minX, texW - 1);
        sampler.minY = std::clamp(int(std::floor(vMin * texH + kEdge)), 0, texH - 1);
        sampler.maxY = std::clamp(int(std::ceil(vMax * texH - kEdge)) - 1, sampler.minY, texH - 1);
        sampler.linear = quad.texture->isLinearFilter();
        uv0 = quad.texCoords[0];
        du = quad.texCoords[1] - quad.texCoords[0];
        dv = quad.texCoords[3] - quad.texCoords[0];
    }
    const float mr = quad.r * quad.a, mg = quad.g * quad.a, mb = quad.b * quad.a, ma = quad.a;
    // Parameter steps of one pixel to the right: (s, t) solve P - c0 = s*e1 + t*e2.
    const float dsdx = e2.y / det;
    const float dtdx = -e1.y / det;

    for (int py = rowBegin; py < rowEnd; ++py) {
        const float y = py + 0.5f;
        float xl = 1e30f, xr = -1e30f;
        for (int i = 0; i < 4; ++i) {
            const Vec2& p = c[i];
            const Vec2& q = c[(i + 1) % 4];
            if (p.y == q.y) continue;
            const float lo = std::min(p.y, q.y), hi = std::max(p.y, q.y);
            if (y < lo || y >= hi) continue;
            const float x = p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y);
            xl = std::min(xl, x);
            xr = std::max(xr, x);
        }
        if (xl >= xr) continue;
        const int colBegin = std::max(cx0, int(std::ceil(xl - 0.5f)));
        const int colEnd = std::min(cx1, int(std::ceil(xr - 0.5f)));
        if (colBegin >= colEnd) continue;

        const Vec2 d(colBegin + 0.5f - c[0].x, y - c[0].y);
        float s = (d.x * e2.y - d.y * e2.x) / det;
        float t = (e1.x * d.y - e1.y * d.x) / det;
        unsigned char* px = &m_pixels[((size_t(m_height - 1 - py) * m_width) + colBegin) * kChannels];
        for (int x = colBegin; x < colEnd; ++x, px += kChannels, s += dsdx, t += dtdx) {
            float sr, sg, sb, sa;
            if (textured) {
                const float u = uv0.x + s * du.x + t * dv.x;
                const float v = uv0.y + s * du.y + t * dv.y;
                const Texel tx = sampler.sample(u, v, texW, texH);
                sr = tx.r * mr;
                sg = tx.g * mg;
                sb = tx.b * mb;
                sa = tx.a * ma;
            } else {
                sr = kFull * mr;
                sg = kFull * mg;
                sb = kFull * mb;
                sa = kFull * ma;
            }
            if (sa <= 0.0f && quad.blend == RasterBlend::Over) continue;
            if (quad.blend == RasterBlend::Add) {
                px[0] = uint8_t(std::min(kFull, px[0] + sr + 0.5f));
                px[1] = uint8_t(std::min(kFull, px[1] + sg + 0.5f));
                px[2] = uint8_t(std::min(kFull, px[2] + sb + 0.5f));
                px[3] = uint8_t(std::min(kFull, px[3] + sa + 0.5f));
            } else {
                const float keep = 1.0f - sa / kFull;
                px[0] = uint8_t(std::min(kFull, sr + px[0] * keep + 0.5f));
                px[1] = uint8_t(std::min(kFull, sg + px[1] * keep + 0.5f));
                px[2] = uint8_t(std::min(kFull, sb + px[2] * keep + 0.5f));
                px[3] = uint8_t(std::min(kFull, sa + px[3] * keep + 0.5f));
            }
        }
    }
}

void FrameBuffer::readPixel(int x, int y, uint8_t out[4]) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        std::fill(out, out + kChannels, 0);
        return;
    }
    const unsigned char* p = &m_pixels[(size_t(m_height - 1 - y) * m_width + x) * kChannels];
    const unsigned a = p[3];
    for (int i = 0; i < 3; ++i) out[i] = a == 0 ? 0 : uint8_t(std::min(255u, (p[i] * 255u + a / 2) / a));
    out[3] = uint8_t(a);
}

bool FrameBuffer::saveToPNG(const std::string& fullPath) const {
    Image* image = new (std::nothrow) Image();
    if (!image) return false;
    bool ok = image->initWithRawData(m_pixels.data(), m_width, m_height, true) && image->saveToFile(fullPath);
    image->release();
    return ok;
}

} // namespace engine
