// Picture decoding and one software-rendered frame of a dealt table, in milliseconds, beside the
// same frame composited by pixman directly: the engine's own cost is the difference.
#include <benchmark/benchmark.h>
#include <pixman.h>
#include <webp/encode.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <random>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/media/Image.h"
#include "engine/media/SoftwareRenderer.h"
#include "engine/media/Sprite.h"
#include "engine/media/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// Builds its inputs in memory and times them with Google Benchmark. The two decode cases share one
// pixel generator and one timing loop, so only the codec differs. The engine frame case sets up a
// director, a view and a software backend, runs one untimed frame, then times whole turns of the
// main loop. The pixman case works out the same layout directly in frame pixels, with no scene.
// Both frame cases draw on the same constants but hold their own layout formulas, so a change in
// one must be repeated in the other to keep the figures comparable.
constexpr int kPictureSide = 1024;
constexpr float kWebpQuality = 80.0f;
constexpr int kCards = 52;
constexpr int kColumns = 7;
constexpr float kFrameWidth = 1080.0f;
constexpr float kFrameHeight = 1920.0f;
constexpr float kDesignWidth = 480.0f;
constexpr int kCardPixelsWide = 180;
constexpr int kCardPixelsHigh = 250;

// A photograph-like picture: smooth gradients with noise, so neither codec gets it for free.
std::vector<unsigned char> picturePixels(int side) {
    // The fixed seed gives the PNG and the WebP case the same pixels.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> noise(-12, 12);
    std::vector<unsigned char> rgba(size_t(side) * side * 4);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            unsigned char* p = &rgba[(size_t(y) * side + x) * 4];
            // At x = 512 the ramp is 512 * 255 / 1024 = 127. The clamp matters at the ends: at x =
            // 0 a noise of -12 would wrap to 244 in an unsigned char.
            p[0] = static_cast<unsigned char>(std::clamp(x * 255 / side + noise(random), 0, 255));
            p[1] = static_cast<unsigned char>(std::clamp(y * 255 / side + noise(random), 0, 255));
            p[2] = static_cast<unsigned char>(std::clamp((x + y) * 127 / side + noise(random), 0, 255));
            p[3] = 255;
        }
    }
    return rgba;
}

void decode(benchmark::State& state, const std::vector<unsigned char>& file) {
    double total = 0.0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        Image* image = new Image();
        bool ok = image->initWithImageData(file.data(), file.size());
        benchmark::DoNotOptimize(ok);
        // The release lies inside the timed span, so giving the image up counts with the decoding.
        image->release();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["ms_per_decode"] = total / double(state.iterations());
    state.counters["file_kb"] = file.size() / 1024.0;
}

void BM_DecodePng1024(benchmark::State& state) {
    std::vector<unsigned char> rgba = picturePixels(kPictureSide);
    // The encoding finishes before the timing loop in decode() starts, so only decoding is
    // measured.
    decode(state, encodePng(rgba.data(), kPictureSide, kPictureSide));
}
BENCHMARK(BM_DecodePng1024)->Unit(benchmark::kMillisecond);

void BM_DecodeWebp1024(benchmark::State& state) {
    std::vector<unsigned char> rgba = picturePixels(kPictureSide);
    uint8_t* out = nullptr;
    // The fourth argument is the row stride in bytes, 1024 * 4 = 4096. The library allocates the
    // output, which has to go back through WebPFree.
    size_t size = WebPEncodeRGBA(rgba.data(), kPictureSide, kPictureSide, kPictureSide * 4, kWebpQuality, &out);
    std::vector<unsigned char> file(out, out + size);
    WebPFree(out);
    decode(state, file);
}
BENCHMARK(BM_DecodeWebp1024)->Unit(benchmark::kMillisecond);

Texture2D* cardTexture() {
    std::vector<unsigned char> rgba(size_t(kCardPixelsWide) * kCardPixelsHigh * 4);
    for (int y = 0; y < kCardPixelsHigh; ++y) {
        for (int x = 0; x < kCardPixelsWide; ++x) {
            unsigned char* p = &rgba[(size_t(y) * kCardPixelsWide + x) * 4];
            // A frame four texels wide: columns 0 to 3 and 176 to 179, rows 0 to 3 and 246 to 249.
            const bool border = x < 4 || y < 4 || x >= kCardPixelsWide - 4 || y >= kCardPixelsHigh - 4;
            p[0] = p[1] = p[2] = border ? 40 : 250;
            p[3] = 255;
        }
    }
    Texture2D* texture = new Texture2D();
    texture->initWithData(rgba.data(), kCardPixelsWide, kCardPixelsHigh, false);
    // The pool takes over the creating reference, so the caller must not release the texture and
    // should put it to use before the pool is drained.
    texture->autorelease();
    return texture;
}

// A dealt table: a full-screen background and 52 cards fanned down seven columns, some
// turned a little as they are while flying.
void BM_RenderTableFrame1080x1920(benchmark::State& state) {
    Director* director = Director::getInstance();
    GLView* view = GLView::createWithFrameSize("bench", Size(kFrameWidth, kFrameHeight));
    // 480 * 1920 / 1080 = 853.33, the frame's own proportions, so SHOW_ALL fills the frame without
    // bars at a scale of 2.25.
    const float designHeight = kDesignWidth * kFrameHeight / kFrameWidth;
    view->setDesignResolutionSize(kDesignWidth, designHeight, ResolutionPolicy::SHOW_ALL);
    director->setOpenGLView(view);
    // With 1080 / 480 = 2.25 texels to a design unit, a 180-texel card is 80 units wide and lands
    // on 180 frame pixels, unscaled.
    director->setContentScaleFactor(kFrameWidth / kDesignWidth);
    SoftwareRenderer backend;
    // The renderer is given the address of a local object, so it has to be detached before this
    // function returns.
    director->getRenderer()->setBackend(&backend);
    Scene* scene = Scene::create();

    // The table's background picture is made for the screen's definition: texel for pixel.
    const int bgWide = int(kFrameWidth), bgHigh = int(kFrameHeight);
    std::vector<unsigned char> bg(size_t(bgWide) * bgHigh * 4);
    for (int y = 0; y < bgHigh; ++y) {
        for (int x = 0; x < bgWide; ++x) {
            unsigned char* p = &bg[(size_t(y) * bgWide + x) * 4];
            p[0] = 0;
            p[1] = static_cast<unsigned char>(80 + y * 60 / bgHigh);
            p[2] = static_cast<unsigned char>(40 + x * 40 / bgWide);
            p[3] = 255;
        }
    }
    Texture2D* bgTexture = new Texture2D();
    bgTexture->initWithData(bg.data(), bgWide, bgHigh, false);
    Sprite* background = Sprite::createWithTexture(bgTexture);
    // The sprite keeps the texture in use from here on; only the creating reference is given up.
    bgTexture->release();
    background->setPosition(kDesignWidth / 2, designHeight / 2);
    scene->addChild(background);

    Texture2D* card = cardTexture();
    const float step = kDesignWidth / kColumns;
    for (int i = 0; i < kCards; ++i) {
        Sprite* sprite = Sprite::createWithTexture(card);
        const int column = i % kColumns;
        const int row = i / kColumns;
        // Cards fill row by row, seven to a row, so card 51 is in column 2 of row 7. Its y is
        // 597.33 - 7 * 18 = 471.33, as design y grows upwards.
        sprite->setPosition(step * (column + 0.5f), designHeight * 0.7f - row * 18.0f);
        // This picks cards 0, 9, 18, 27, 36 and 45, with angles 0, 9, 18, 27, 6 and 15 degrees;
        // card 0 therefore stays upright.
        if (i % 9 == 0) sprite->setRotation(float(i % 30));
        scene->addChild(sprite);
    }
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60.0f); // enter the scene

    double total = 0.0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        director->mainLoop(1.0f / 60.0f);
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["ms_per_frame"] = total / double(state.iterations());
    // Detached while the director still exists and before the local backend goes out of scope.
    director->getRenderer()->setBackend(nullptr);
    Director::destroyInstance();
    // Drained after the director has gone, so autoreleased objects do not linger into the next
    // benchmark.
    AutoreleasePool::current().drain();
}
BENCHMARK(BM_RenderTableFrame1080x1920)->Unit(benchmark::kMillisecond);

// The table frame composited by pixman alone: the background copied texel for pixel and the 52
// cards laid over it where the engine places them, every ninth turned and filtered.
void BM_RawPixmanTableFrame1080x1920(benchmark::State& state) {
    const int width = int(kFrameWidth), height = int(kFrameHeight);
    std::vector<uint32_t> frame(size_t(width) * height);
    std::vector<uint32_t> background(size_t(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t g = uint32_t(80 + y * 60 / height), b = uint32_t(40 + x * 40 / width);
            // In this format alpha is the top byte and red the lowest. Red stays 0, as in the
            // engine's background.
            background[size_t(y) * width + x] = 0xff000000u | (b << 16) | (g << 8);
        }
    }
    std::vector<uint32_t> card(size_t(kCardPixelsWide) * kCardPixelsHigh);
    for (int y = 0; y < kCardPixelsHigh; ++y) {
        for (int x = 0; x < kCardPixelsWide; ++x) {
            const bool border = x < 4 || y < 4 || x >= kCardPixelsWide - 4 || y >= kCardPixelsHigh - 4;
            const uint32_t v = border ? 40 : 250;
            card[size_t(y) * kCardPixelsWide + x] = 0xff000000u | (v << 16) | (v << 8) | v;
        }
    }
    // Pixman draws straight into the vector's memory and does not own it, so the vectors must
    // outlive the images. The stride is in bytes.
    pixman_image_t* dest = pixman_image_create_bits(PIXMAN_a8b8g8r8, width, height, frame.data(), width * 4);
    pixman_image_t* bg = pixman_image_create_bits(PIXMAN_a8b8g8r8, width, height, background.data(), width * 4);
    pixman_image_t* cardImage =
        pixman_image_create_bits(PIXMAN_a8b8g8r8, kCardPixelsWide, kCardPixelsHigh, card.data(), kCardPixelsWide * 4);
    const float scale = kFrameWidth / kDesignWidth;
    const float designHeight = kDesignWidth * kFrameHeight / kFrameWidth;
    const float step = kDesignWidth / kColumns;
    for (auto _ : state) {
        // SRC overwrites the whole frame without blending, so each iteration starts from a bare
        // background and not from the last one's cards.
        pixman_image_composite32(PIXMAN_OP_SRC, bg, nullptr, dest, 0, 0, 0, 0, 0, 0, width, height);
        for (int i = 0; i < kCards; ++i) {
            const float cx = step * ((i % kColumns) + 0.5f) * scale;
            // Design y grows upwards and frame y downwards, hence the subtraction. Row 0 gives
            // 1920 - 597.33 * 2.25 = 576, and each further row lies 40.5 pixels lower.
            const float cy = kFrameHeight - (designHeight * 0.7f - (i / kColumns) * 18.0f) * scale;
            const double angle = (i % 9 == 0) ? (i % 30) * M_PI / 180.0 : 0.0;
            // Half the card's diagonal plus a pixel for the filtered edge: 308.06 / 2 + 1 =
            // 155.03. The 310-pixel square from it holds the card at any angle.
            const double half = std::hypot(double(kCardPixelsWide), double(kCardPixelsHigh)) / 2.0 + 1.0;
            const int x0 = int(cx - (angle != 0.0 ? half : kCardPixelsWide / 2.0));
            const int y0 = int(cy - (angle != 0.0 ? half : kCardPixelsHigh / 2.0));
            const int w = angle != 0.0 ? int(2 * half) : kCardPixelsWide;
            const int h = angle != 0.0 ? int(2 * half) : kCardPixelsHigh;
            // Frame pixel to card texel: turn about the card's centre.
            pixman_f_transform f;
            const double c = std::cos(angle), s = std::sin(angle);
            f.m[0][0] = c;
            f.m[0][1] = s;
            // The translation sends the card's centre in the frame, (cx, cy), to the centre of its
            // texels, (90, 125).
            f.m[0][2] = kCardPixelsWide / 2.0 - (c * cx + s * cy);
            f.m[1][0] = -s;
            f.m[1][1] = c;
            f.m[1][2] = kCardPixelsHigh / 2.0 - (-s * cx + c * cy);
            f.m[2][0] = 0;
            f.m[2][1] = 0;
            f.m[2][2] = 1;
            pixman_transform_t t;
            pixman_transform_from_pixman_f_transform(&t, &f);
            pixman_image_set_transform(cardImage, &t);
            // An upright card maps texel to pixel, so nearest sampling is enough; a turned one
            // falls between texels and is interpolated.
            pixman_image_set_filter(cardImage, angle != 0.0 ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST, nullptr, 0);
            // The source origin is the same x0, y0 as the destination because the transform
            // expects frame coordinates. Samples outside the card are transparent, so the square's
            // corners leave the frame as it was.
            pixman_image_composite32(PIXMAN_OP_OVER, cardImage, nullptr, dest, x0, y0, 0, 0, x0, y0, w, h);
        }
        benchmark::DoNotOptimize(frame.data());
    }
    pixman_image_unref(cardImage);
    pixman_image_unref(bg);
    pixman_image_unref(dest);
}
BENCHMARK(BM_RawPixmanTableFrame1080x1920)->Unit(benchmark::kMillisecond);

} // namespace
