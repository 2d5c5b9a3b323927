#include "engine/media/FrameBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <pixman.h>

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
constexpr double kColourUnit = 65535.0;
constexpr double kFixedOne = 65536.0;
constexpr double kFixedLimit = 2147483647.0;

// The frame and the textures keep premultiplied R, G, B, A bytes, which is this format on a
// little-endian machine.
constexpr pixman_format_code_t kPixelFormat = PIXMAN_a8b8g8r8;

// Owns one pixman image for the length of a draw.
struct ImageRef {
    pixman_image_t* image = nullptr;
    explicit ImageRef(pixman_image_t* created) : image(created) {}
    ~ImageRef() {
        if (image) pixman_image_unref(image);
    }
    ImageRef(const ImageRef&) = delete;
    ImageRef& operator=(const ImageRef&) = delete;
};

pixman_color_t pixmanColour(double r, double g, double b, double a) {
    auto channel = [](double v) { return uint16_t(std::lround(std::clamp(v, 0.0, 1.0) * kColourUnit)); };
    return pixman_color_t{channel(r), channel(g), channel(b), channel(a)};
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
    if (m_pixels.empty() || !(quad.a > 0.0f)) return;
    int cx0 = 0, cy0 = 0, cx1 = m_width, cy1 = m_height;
    if (m_scissor) {
        cx0 = std::max(cx0, m_clipX0);
        cy0 = std::max(cy0, m_clipY0);
        cx1 = std::min(cx1, m_clipX1);
        cy1 = std::min(cy1, m_clipY1);
    }
    if (cx0 >= cx1 || cy0 >= cy1) return;

    const Vec2* c = quad.corners;
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (int i = 0; i < 4; ++i) {
        if (!std::isfinite(c[i].x) || !std::isfinite(c[i].y)) return;
        minX = std::min(minX, c[i].x);
        maxX = std::max(maxX, c[i].x);
        minY = std::min(minY, c[i].y);
        maxY = std::max(maxY, c[i].y);
    }
    const Vec2 e1 = c[1] - c[0];
    const Vec2 e2 = c[3] - c[0];
    const double det = double(e1.x) * e2.y - double(e1.y) * e2.x;
    // An edge-on quad covers no pixel centre.
    if (std::fabs(det) < kDegenerate) return;

    // Pixels whose centres lie in the quad's bounds, inside the clip, in y-up rows.
    const int colBegin = pixelIndex(minX, cx0, cx1), colEnd = pixelIndex(maxX, cx0, cx1);
    const int rowBegin = pixelIndex(minY, cy0, cy1), rowEnd = pixelIndex(maxY, cy0, cy1);
    if (colBegin >= colEnd || rowBegin >= rowEnd) return;
    const int destX = colBegin, destY = m_height - rowEnd;
    const int width = colEnd - colBegin, height = rowEnd - rowBegin;

    // An unturned quad fills exactly its bounds and samples clamped to its texel rectangle; a
    // turned one is cut to its edges by sampling nothing outside that rectangle.
    constexpr float kAxis = 1e-3f;
    const bool axisAligned = (std::fabs(e1.y) < kAxis && std::fabs(e2.x) < kAxis) ||
                             (std::fabs(e1.x) < kAxis && std::fabs(e2.y) < kAxis);

    const bool textured = quad.texture && quad.texture->getPixels();
    const float alpha = std::min(quad.a, 1.0f);
    int texW = 1, texH = 1, subX = 0, subY = 0, subW = 1, subH = 1;
    Vec2 uv0(0.0f, 1.0f), du(1.0f, 0.0f), dv(0.0f, -1.0f);
    uint32_t solid = 0;
    uint32_t* bits = &solid;
    int stride = kChannels;
    bool linear = false;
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
        // Sampling stays inside the texel rectangle the quad maps, so a sheet neighbour never
        // bleeds in.
        constexpr float kEdge = 1e-4f;
        subX = std::clamp(int(std::floor(uMin * texW + kEdge)), 0, texW - 1);
        const int lastX = std::clamp(int(std::ceil(uMax * texW - kEdge)) - 1, subX, texW - 1);
        subY = std::clamp(int(std::floor(vMin * texH + kEdge)), 0, texH - 1);
        const int lastY = std::clamp(int(std::ceil(vMax * texH - kEdge)) - 1, subY, texH - 1);
        subW = lastX - subX + 1;
        subH = lastY - subY + 1;
        // pixman only reads a source image; the cast does not lead to a write.
        bits = reinterpret_cast<uint32_t*>(const_cast<unsigned char*>(quad.texture->getPixels())) +
               size_t(subY) * texW + subX;
        stride = texW * kChannels;
        linear = quad.texture->isLinearFilter();
        uv0 = quad.texCoords[0];
        du = quad.texCoords[1] - quad.texCoords[0];
        dv = quad.texCoords[3] - quad.texCoords[0];
    } else {
        const uint8_t fill[4] = {uint8_t(std::lround(quad.r * alpha * kByte)), uint8_t(std::lround(quad.g * alpha * kByte)),
                                 uint8_t(std::lround(quad.b * alpha * kByte)), uint8_t(std::lround(alpha * kByte))};
        std::memcpy(&solid, fill, sizeof(solid));
    }

    // The source is sampled through the map from frame pixels (y down, as pixman counts rows) to
    // texels of the sampled rectangle: (s, t) solve P - c0 = s*e1 + t*e2 and the texel position
    // follows (s, t) linearly.
    const double fe1y = -e1.y, fe2y = -e2.y;
    const double fdet = double(e1.x) * fe2y - fe1y * e2.x;
    const double i11 = fe2y / fdet, i12 = -double(e2.x) / fdet;
    const double i21 = -fe1y / fdet, i22 = double(e1.x) / fdet;
    const double dux = double(du.x) * texW, duy = double(du.y) * texH;
    const double dvx = double(dv.x) * texW, dvy = double(dv.y) * texH;
    const double a11 = dux * i11 + dvx * i21, a12 = dux * i12 + dvx * i22;
    const double a21 = duy * i11 + dvy * i21, a22 = duy * i12 + dvy * i22;
    const double c0x = c[0].x, c0y = double(m_height) - c[0].y;
    double bx = double(uv0.x) * texW - subX - (a11 * c0x + a12 * c0y);
    double by = double(uv0.y) * texH - subY - (a21 * c0x + a22 * c0y);
    if (linear) {
        // A quad drawn texel for pixel and unturned needs no filtering: nearest sampling shows
        // every texel whole (snapped to the pixel grid by less than half a pixel) at a fraction
        // of the cost.
        constexpr double kExact = 1e-3;
        if (std::fabs(a12) < kExact && std::fabs(a21) < kExact && std::fabs(std::fabs(a11) - 1.0) < kExact &&
            std::fabs(std::fabs(a22) - 1.0) < kExact) {
            linear = false;
        }
    }
    // A sample exactly on a texel's edge takes the texel it starts, where pixman's nearest
    // sampling would take the one before.
    if (!linear) {
        bx += 1.0 / kFixedOne;
        by += 1.0 / kFixedOne;
    }
    pixman_transform_t transform;
    const double entries[2][3] = {{a11, a12, bx}, {a21, a22, by}};
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 3; ++col) {
            const double v = std::round(entries[row][col] * kFixedOne);
            if (!(std::fabs(v) < kFixedLimit)) return; // a map too large for pixman's fixed point
            transform.matrix[row][col] = pixman_fixed_t(v);
        }
    }
    transform.matrix[2][0] = 0;
    transform.matrix[2][1] = 0;
    transform.matrix[2][2] = pixman_fixed_1;

    ImageRef dest(pixman_image_create_bits(kPixelFormat, m_width, m_height,
                                           reinterpret_cast<uint32_t*>(m_pixels.data()), m_width * kChannels));
    ImageRef source(pixman_image_create_bits(kPixelFormat, subW, subH, bits, stride));
    if (!dest.image || !source.image) return;
    pixman_image_set_transform(source.image, &transform);
    pixman_image_set_filter(source.image, linear ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST, nullptr, 0);
    pixman_image_set_repeat(source.image, axisAligned ? PIXMAN_REPEAT_PAD : PIXMAN_REPEAT_NONE);

    const pixman_op_t op = quad.blend == RasterBlend::Add ? PIXMAN_OP_ADD : PIXMAN_OP_OVER;
    const bool tinted = textured && (quad.r < 1.0f || quad.g < 1.0f || quad.b < 1.0f);
    if (!textured || (!tinted && alpha >= 1.0f)) {
        pixman_image_composite32(op, source.image, nullptr, dest.image, destX, destY, 0, 0, destX, destY, width, height);
        return;
    }
    const pixman_color_t maskColour = tinted ? pixmanColour(quad.r * alpha, quad.g * alpha, quad.b * alpha, alpha)
                                             : pixmanColour(0.0, 0.0, 0.0, alpha);
    ImageRef mask(pixman_image_create_solid_fill(&maskColour));
    if (!mask.image) return;
    if (!tinted || op == PIXMAN_OP_ADD) {
        pixman_image_set_component_alpha(mask.image, tinted);
        pixman_image_composite32(op, source.image, mask.image, dest.image, destX, destY, 0, 0, destX, destY, width, height);
        return;
    }
    // A tint scales each colour channel while the cover stays the texel's alpha times the
    // opacity; blending through a per-channel mask would cover by channel instead, so the tinted
    // texels are made apart first and then laid over the frame.
    pixman_image_set_component_alpha(mask.image, true);
    m_scratch.resize(size_t(width) * height);
    ImageRef tint(pixman_image_create_bits(kPixelFormat, width, height, m_scratch.data(), width * kChannels));
    if (!tint.image) return;
    pixman_image_composite32(PIXMAN_OP_SRC, source.image, mask.image, tint.image, destX, destY, 0, 0, 0, 0, width, height);
    pixman_image_composite32(PIXMAN_OP_OVER, tint.image, nullptr, dest.image, 0, 0, 0, 0, destX, destY, width, height);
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
