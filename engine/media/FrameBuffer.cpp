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
constexpr int kMaxFrameSide = 16384;
constexpr float kDegenerate = 1e-6f;

constexpr int kByte = 255;
constexpr int kUnitShift = 8;
constexpr int kUnit = 1 << kUnitShift;
constexpr int kHalfUnitSquared = 1 << (2 * kUnitShift - 1);
constexpr int kFixedShift = 16;
constexpr float kFixed = float(1 << kFixedShift);
constexpr int kWeightShift = kFixedShift - kUnitShift;
constexpr int kWeightMask = kUnit - 1;

// Rounded x / 255 for x in 0..255*255.
inline int div255(int x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

// Sampling stays inside the texel rectangle the quad maps, so a sheet neighbour never bleeds in.
struct Sampler {
    const unsigned char* pixels;
    int width;
    int minX, maxX, minY, maxY;
    bool linear;

    const unsigned char* atUnchecked(int x, int y) const { return pixels + (size_t(y) * width + x) * kChannels; }
    const unsigned char* at(int x, int y) const {
        x = std::clamp(x, minX, maxX);
        y = std::clamp(y, minY, maxY);
        return pixels + (size_t(y) * width + x) * kChannels;
    }
};

enum class Source { Solid, Nearest, Linear };

struct SpanParams {
    Sampler sampler;
    int mr, mg, mb, ma; // colour multipliers in 1/256 steps
    int solid[4];       // premultiplied plain fill
    int stepX, stepY;   // texel steps per pixel, 16.16
};

using SpanFunction = void (*)(const SpanParams&, unsigned char*, int, int, int);

// One row's run of pixels; the source and blend are fixed per quad, so each combination gets
// its own loop without a branch per pixel.
template <Source kSource, bool kAdd, bool kInterior>
void drawSpanIn(const SpanParams& p, unsigned char* px, int count, int fx, int fy) {
    for (int i = 0; i < count; ++i, px += kChannels, fx += p.stepX, fy += p.stepY) {
        int sr, sg, sb, sa;
        if (kSource == Source::Solid) {
            sr = p.solid[0];
            sg = p.solid[1];
            sb = p.solid[2];
            sa = p.solid[3];
        } else {
            int tr, tg, tb, ta;
            const int ix = fx >> kFixedShift, iy = fy >> kFixedShift;
            if (kSource == Source::Linear) {
                const int wx = (fx >> kWeightShift) & kWeightMask, wy = (fy >> kWeightShift) & kWeightMask;
                const unsigned char* t00 = kInterior ? p.sampler.atUnchecked(ix, iy) : p.sampler.at(ix, iy);
                const unsigned char* t10 = kInterior ? t00 + kChannels : p.sampler.at(ix + 1, iy);
                const unsigned char* t01 = kInterior ? t00 + p.sampler.width * kChannels : p.sampler.at(ix, iy + 1);
                const unsigned char* t11 = kInterior ? t01 + kChannels : p.sampler.at(ix + 1, iy + 1);
                auto mix = [wx, wy](int a, int b, int c, int d) {
                    const int top = a * (kUnit - wx) + b * wx;
                    const int bottom = c * (kUnit - wx) + d * wx;
                    return (top * (kUnit - wy) + bottom * wy + kHalfUnitSquared) >> (2 * kUnitShift);
                };
                tr = mix(t00[0], t10[0], t01[0], t11[0]);
                tg = mix(t00[1], t10[1], t01[1], t11[1]);
                tb = mix(t00[2], t10[2], t01[2], t11[2]);
                ta = mix(t00[3], t10[3], t01[3], t11[3]);
            } else {
                const unsigned char* t = kInterior ? p.sampler.atUnchecked(ix, iy) : p.sampler.at(ix, iy);
                tr = t[0];
                tg = t[1];
                tb = t[2];
                ta = t[3];
            }
            sr = (tr * p.mr) >> kUnitShift;
            sg = (tg * p.mg) >> kUnitShift;
            sb = (tb * p.mb) >> kUnitShift;
            sa = (ta * p.ma) >> kUnitShift;
        }
        if (kAdd) {
            px[0] = uint8_t(std::min(kByte, px[0] + sr));
            px[1] = uint8_t(std::min(kByte, px[1] + sg));
            px[2] = uint8_t(std::min(kByte, px[2] + sb));
            px[3] = uint8_t(std::min(kByte, px[3] + sa));
        } else if (sa >= kByte) {
            px[0] = uint8_t(std::min(kByte, sr));
            px[1] = uint8_t(std::min(kByte, sg));
            px[2] = uint8_t(std::min(kByte, sb));
            px[3] = uint8_t(kByte);
        } else if (sa > 0) {
            const int keep = kByte - sa;
            px[0] = uint8_t(std::min(kByte, sr + div255(px[0] * keep)));
            px[1] = uint8_t(std::min(kByte, sg + div255(px[1] * keep)));
            px[2] = uint8_t(std::min(kByte, sb + div255(px[2] * keep)));
            px[3] = uint8_t(std::min(kByte, sa + div255(px[3] * keep)));
        }
    }
}

// Texel steps are linear along a span, so its two ends bound every sample: when both lie inside
// the sampled rectangle, no sample needs clamping.
template <Source kSource, bool kAdd>
void drawSpan(const SpanParams& p, unsigned char* px, int count, int fx, int fy) {
    if (kSource != Source::Solid && count > 0) {
        const int reach = kSource == Source::Linear ? 1 : 0;
        const int lastX = fx + p.stepX * (count - 1), lastY = fy + p.stepY * (count - 1);
        const int x0 = std::min(fx, lastX) >> kFixedShift, x1 = (std::max(fx, lastX) >> kFixedShift) + reach;
        const int y0 = std::min(fy, lastY) >> kFixedShift, y1 = (std::max(fy, lastY) >> kFixedShift) + reach;
        if (x0 >= p.sampler.minX && x1 <= p.sampler.maxX && y0 >= p.sampler.minY && y1 <= p.sampler.maxY) {
            drawSpanIn<kSource, kAdd, true>(p, px, count, fx, fy);
            return;
        }
    }
    drawSpanIn<kSource, kAdd, false>(p, px, count, fx, fy);
}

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

namespace {
// The pixel row or column of a coordinate, limited in float first: a corner far outside the
// buffer (or not a number) must not reach an int conversion out of its range.
int pixelIndex(float coordinate, int lo, int hi) {
    float v = std::ceil(coordinate - 0.5f);
    if (!(v > static_cast<float>(lo))) return lo;
    if (v >= static_cast<float>(hi)) return hi;
    return static_cast<int>(v);
}
} // namespace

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
    const int rowBegin = pixelIndex(minY, cy0, cy1);
    const int rowEnd = pixelIndex(maxY, cy0, cy1);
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
    if (textured && sampler.linear) {
        // A quad drawn texel for pixel and unturned needs no filtering: nearest sampling shows
        // every texel whole (snapped to the pixel grid by less than half a pixel) at a fraction
        // of the cost.
        const float dudx = (e2.y * du.x - e1.y * dv.x) / det, dvdx = (e2.y * du.y - e1.y * dv.y) / det;
        const float dudy = (-e2.x * du.x + e1.x * dv.x) / det, dvdy = (-e2.x * du.y + e1.x * dv.y) / det;
        constexpr float kExact = 1e-3f;
        if (std::fabs(dvdx) < kExact / texH && std::fabs(dudy) < kExact / texW &&
            std::fabs(std::fabs(dudx * texW) - 1.0f) < kExact && std::fabs(std::fabs(dvdy * texH) - 1.0f) < kExact) {
            sampler.linear = false;
        }
    }
    // Colour multipliers in 1/256 steps; the plain fill is the colour itself, premultiplied.
    const int mr = int(quad.r * quad.a * kUnit + 0.5f), mg = int(quad.g * quad.a * kUnit + 0.5f);
    const int mb = int(quad.b * quad.a * kUnit + 0.5f), ma = int(std::min(quad.a, 1.0f) * kUnit + 0.5f);
    const int solidR = (kByte * mr) >> kUnitShift, solidG = (kByte * mg) >> kUnitShift;
    const int solidB = (kByte * mb) >> kUnitShift, solidA = (kByte * ma) >> kUnitShift;
    // Texel-space steps of one pixel to the right, in 16.16 fixed point: (s, t) solve
    // P - c0 = s*e1 + t*e2, and the texel position follows (s, t) linearly.
    const float dsdx = e2.y / det;
    const float dtdx = -e1.y / det;
    const float texelBias = sampler.linear ? 0.5f : 0.0f;
    const int stepX = int(std::lround((dsdx * du.x + dtdx * dv.x) * texW * kFixed));
    const int stepY = int(std::lround((dsdx * du.y + dtdx * dv.y) * texH * kFixed));

    const SpanParams params{sampler, mr, mg, mb, ma, {solidR, solidG, solidB, solidA}, stepX, stepY};
    SpanFunction span = nullptr;
    const bool add = quad.blend == RasterBlend::Add;
    if (!textured) span = add ? &drawSpan<Source::Solid, true> : &drawSpan<Source::Solid, false>;
    else if (sampler.linear) span = add ? &drawSpan<Source::Linear, true> : &drawSpan<Source::Linear, false>;
    else span = add ? &drawSpan<Source::Nearest, true> : &drawSpan<Source::Nearest, false>;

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
        const int colBegin = pixelIndex(xl, cx0, cx1);
        const int colEnd = pixelIndex(xr, cx0, cx1);
        if (colBegin >= colEnd) continue;

        int fx = 0, fy = 0;
        if (textured) {
            const Vec2 d(colBegin + 0.5f - c[0].x, y - c[0].y);
            const float s = (d.x * e2.y - d.y * e2.x) / det;
            const float t = (e1.x * d.y - e1.y * d.x) / det;
            fx = int(std::lround(((uv0.x + s * du.x + t * dv.x) * texW - texelBias) * kFixed));
            fy = int(std::lround(((uv0.y + s * du.y + t * dv.y) * texH - texelBias) * kFixed));
        }
        unsigned char* px = &m_pixels[((size_t(m_height - 1 - py) * m_width) + colBegin) * kChannels];
        span(params, px, colEnd - colBegin, fx, fy);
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
