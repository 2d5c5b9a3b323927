/*
 * Paints the card pictures in memory, writes silent sound files told apart by length, and keeps a
 * fitted stage on which table views run frame by frame. SetUp works in a fixed order: the
 * resolution is fitted first because the frames are sized by the content scale, then come sounds,
 * frames, settings and clock, and the scene runs last. The frame caches, the settings and the
 * clock are shared by the whole process, so SetUp puts them into a known state and TearDown
 * empties or resets most of them. Tests read the result through sound counts and through pixels
 * redrawn from the last frame.
 */
#include "TableFixture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

#include "app/records/DataManager.h"
#include "app/sound/SoundEngine.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/Texture2D.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Renderer.h"
#include "framework/core/QLArray.h"
#include "framework/core/QLDateTimer.h"
#include "framework/core/QLNumber.h"
#include "framework/ui/QLResNumber.h"
#include "framework/ui/QLResolutionManager.h"
#include "support/ScratchFolder.h"
#include "support/ToneFile.h"

namespace tabletest {

namespace {

// takeSounds accepts a length within 0.5 s of these values, so any two of them must stay at least
// 1 s apart or one sound could count as both.
constexpr float kDealSoundLength = 30.0f;
constexpr float kTurnSoundLength = 40.0f;
constexpr float kProbeSoundLength = 1.0f;

using Painter = std::function<engine::Color4B(float fx, float fy)>;

// A frame of the given size in design units, painted per pixel from fractions of its size.
void addFrame(const std::string& name, float w, float h, const Painter& paint) {
    // The texture is sized in whole pixels, rounded up so that a fraction is still covered, and is
    // at least 1 pixel each way. At scale 1.5 a width of 100.4 gives 150.6, so 151 pixels. The
    // frame's rectangle below stays in design units.
    float scale = engine::Director::getInstance()->getContentScaleFactor();
    int pw = std::max(1, static_cast<int>(std::ceil(w * scale)));
    int ph = std::max(1, static_cast<int>(std::ceil(h * scale)));
    std::vector<unsigned char> rgba;
    rgba.reserve(static_cast<size_t>(pw * ph * 4));
    for (int y = 0; y < ph; ++y) {
        // Sampling at pixel centres keeps the fractions strictly between 0 and 1: with pw = 4, fx
        // takes 0.125, 0.375, 0.625 and 0.875.
        for (int x = 0; x < pw; ++x) {
            // Image rows run top down; the painter's fractions run from the bottom left.
            engine::Color4B c = paint((x + 0.5f) / pw, 1.0f - (y + 0.5f) / ph);
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    }
    auto* texture = new engine::Texture2D();
    texture->initWithData(rgba.data(), pw, ph, false);
    // The creating reference goes to the autorelease pool, so this function owns nothing once it
    // returns.
    texture->autorelease();
    engine::SpriteFrame* frame = engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, w, h));
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
}

const engine::Color4B kClear(0, 0, 0, 0);

// The distances from the centre along both axes are added: (0.5, 0.9) gives 0.4 and is inside,
// (0.8, 0.8) gives 0.6 and is outside.
bool inDiamond(float fx, float fy) { return std::fabs(fx - 0.5f) + std::fabs(fy - 0.5f) < 0.5f; }
// Compares squared distances, so 0.25 stands for a radius of 0.5, the circle that just touches the
// frame's edges.
bool inCircle(float fx, float fy) { return (fx - 0.5f) * (fx - 0.5f) + (fy - 0.5f) * (fy - 0.5f) < 0.25f; }

// Suit pictures differ in shape as well as colour, so a person can tell them apart.
bool inSuit(int suit, float fx, float fy) {
    // Suit 3 is a triangle with its tip at the top: at fx = 0.5 it reaches fy = 1, at fx = 0.25
    // only 0.5. Suit 4 has no case of its own and gets the square with a margin of a tenth.
    switch (suit) {
    case 1:
        return inDiamond(fx, fy);
    case 2:
        return inCircle(fx, fy);
    case 3:
        return fy < 1.0f - std::fabs(fx - 0.5f) * 2.0f;
    default:
        return fx > 0.1f && fx < 0.9f && fy > 0.1f && fy < 0.9f;
    }
}

// Rank pictures: one bar per rank in a grid of seven columns.
bool inRankBars(int rank, float fx, float fy) {
    // With fy from 0 to 1, row 1 is the upper one and is filled first, from the left. Rank 9 fills
    // bars 0 to 6 above and 7 and 8 below; the point (0.5, 0.75) lies in bar 3, so it is painted
    // from rank 4 up. The cuts at 0.2 and 0.8 and at 0.1 and 0.9 leave gaps between bars.
    int col = static_cast<int>(fx * 7);
    int row = static_cast<int>(fy * 2);
    int bar = (1 - row) * 7 + col;
    float inCol = fx * 7 - col;
    return bar < rank && inCol > 0.2f && inCol < 0.8f && fy * 2 - row > 0.1f && fy * 2 - row < 0.9f;
}

// Only the length matters, so the samples are silence, and the low rate keeps the files small: 40
// s need 80,000 samples.
bool writeTone(const std::string& path, float seconds) {
    constexpr int kRate = 2000;
    return testsupport::writeMonoWav(path, std::vector<float>(static_cast<size_t>(seconds * kRate), 0.0f), kRate);
}

// The sounds of different lengths, so that a started sound tells which one it is.
const std::string& soundRoot() {
    // Both statics are set up on the first call only, so the files are written once and serve
    // every later test in the process.
    static testsupport::ScratchFolder folder("table-sound");
    static bool written = [] {
        testsupport::writeFile(folder.file("Sound/.keep"), "");
        return writeTone(folder.file("Sound/deal.wav"), kDealSoundLength) &&
               writeTone(folder.file("Sound/turn.wav"), kTurnSoundLength) &&
               writeTone(folder.file("Sound/button.wav"), kProbeSoundLength);
    }();
    // Checked on each call, so a failed write is reported by every test that sets up the stage,
    // not just by the first one.
    EXPECT_TRUE(written);
    return folder.path();
}

// Never set back, so readings keep rising from one test to the next as well as within one.
int64_t s_clock = 0;

} // namespace

engine::Color4B suitColour(int suit) {
    switch (suit) {
    case 1:
        return engine::Color4B(220, 30, 40, 255);
    case 2:
        return engine::Color4B(30, 30, 30, 255);
    case 3:
        return engine::Color4B(230, 120, 20, 255);
    default:
        return engine::Color4B(20, 120, 60, 255);
    }
}

float R(float v) { return quillo2d::QLResNumber::createFloatValue(v, quillo2d::kQLResolution1620x2880); }

// Skipping a name only omits the add and removes nothing. SetUp has already added the full set, so
// a test that wants a frame gone must empty the frame cache before calling this with the name.
void addTableFrames(const std::vector<std::string>& skip) {
    auto add = [&](const std::string& name, float w, float h, const Painter& paint) {
        if (std::find(skip.begin(), skip.end(), name) == skip.end()) addFrame(name, w, h, paint);
    };
    const engine::Color4B border(120, 120, 120, 255);
    // The painters run inside add and are not kept afterwards, which is why capturing the local
    // border colour by reference holds.
    add("card/di_forward.png", R(226), R(338), [&](float fx, float fy) {
        return (fx < 0.03f || fx > 0.97f || fy < 0.02f || fy > 0.98f) ? border : kFrontColour;
    });
    add("card/di_back.png", R(226), R(338), [&](float fx, float fy) {
        if (fx < 0.03f || fx > 0.97f || fy < 0.02f || fy > 0.98f) return border;
        // Diagonal stripes: the truncated sum picks the colour by being odd or even. At (0.5,
        // 0.55) it is 12, which gives kBackColour; at (0.5, 0.45) it is 11, which gives the
        // lighter blue. A probe of the back must aim at an even stripe to read kBackColour.
        return static_cast<int>((fx + fy) * 12) % 2 ? engine::Color4B(60, 100, 190, 255) : kBackColour;
    });
    for (int suit = 1; suit <= 4; ++suit) {
        engine::Color4B c = suitColour(suit);
        add("card/shape_" + std::to_string(suit) + ".png", R(100), R(100),
            [=](float fx, float fy) { return inSuit(suit, fx, fy) ? c : kClear; });
        // Ranks 11 to 13 get one more, larger picture for each suit, named by suit and rank, such
        // as card/shape_2_12.png.
        for (int rank = 11; rank <= 13; ++rank) {
            add("card/shape_" + std::to_string(suit) + "_" + std::to_string(rank) + ".png", R(180), R(250),
                [=](float fx, float fy) {
                    if (fx < 0.05f || fx > 0.95f || fy < 0.04f || fy > 0.96f) return c;
                    if (inSuit(suit, fx, (fy - 0.55f) * 2.2f)) return c;
                    return inRankBars(rank - 10, fx, fy * 4) ? c : engine::Color4B(255, 240, 200, 255);
                });
        }
    }
    for (int rank = 1; rank <= 13; ++rank) {
        add("card/red_" + std::to_string(rank) + ".png", R(60), R(70), [=](float fx, float fy) {
            return inRankBars(rank, fx, fy) ? engine::Color4B(200, 20, 20, 255) : kClear;
        });
        add("card/blue_" + std::to_string(rank) + ".png", R(60), R(70), [=](float fx, float fy) {
            return inRankBars(rank, fx, fy) ? engine::Color4B(20, 40, 200, 255) : kClear;
        });
    }
    add("main/shadow_card.png", R(226), R(338), [](float fx, float fy) {
        bool edge = fx < 0.04f || fx > 0.96f || fy < 0.03f || fy > 0.97f;
        return edge ? engine::Color4B(200, 230, 200, 200) : engine::Color4B(20, 70, 30, 120);
    });
    add("main/shadow_turn.png", R(110), R(110), [](float fx, float fy) {
        // The squared distance has to lie between 0.12 and 0.25, which leaves a ring from about
        // 0.35 to 0.5 of the width.
        float d = (fx - 0.5f) * (fx - 0.5f) + (fy - 0.5f) * (fy - 0.5f);
        return d < 0.25f && d > 0.12f ? engine::Color4B(200, 230, 200, 220) : kClear;
    });
    add("main/shadow_A.png", R(110), R(110), [](float fx, float fy) {
        return fy < 1.0f - std::fabs(fx - 0.5f) * 2.0f && fy > 0.1f ? engine::Color4B(200, 230, 200, 220) : kClear;
    });
}

CardList makeCards(const std::vector<int>& ids, int down) {
    CardList cards;
    for (size_t i = 0; i < ids.size(); ++i) {
        CardData* card = CardData::create(ids[i]);
        // The index is made signed so that a negative count compares correctly and leaves all
        // cards face up; a count past the end turns all of them face down.
        card->setIsForward(static_cast<int>(i) >= down);
        cards.pushBack(card);
    }
    return cards;
}

std::vector<int> storedDeal(unsigned seed) {
    std::vector<int> ids;
    for (int i = 1; i <= kCardDeckCount; ++i) ids.push_back(i);
    // The same seed gives the same order with the same standard library; how std::shuffle draws
    // from the generator is left to the library, so expected pictures should not be carried
    // between libraries.
    std::mt19937 random(seed);
    std::shuffle(ids.begin(), ids.end(), random);
    return ids;
}

LevelCfg* levelCfg(int level, const std::vector<int>& ids) {
    // The config is autoreleased: a caller that needs it after the pool is drained has to retain
    // it.
    auto* cfg = engine::autoreleased(new LevelCfg(level));
    quillo2d::QLArray* array = quillo2d::QLArray::create();
    for (int id : ids) array->add(quillo2d::QLNumber::create(id));
    cfg->setCardIDs(array);
    return cfg;
}

void TableStage::SetUpTestSuite() { testsupport::useFreshWritablePath(); }

void TableStage::SetUp() {
    StageTest::SetUp();
    quillo2d::QLResolutionManager* manager = quillo2d::QLResolutionManager::sharedInstance();
    // Everything below builds on this fit: the design size and the content scale are read from the
    // manager after it, and addTableFrames sizes its textures by that scale.
    manager->fitResolution();
    engine::Size design = manager->getDesignResolutionSize();
    view()->setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::SHOW_ALL);
    director()->setContentScaleFactor(manager->getFitContentScale());
    engine::FileUtils::getInstance()->setResourceRoot(soundRoot());
    // Drops the search paths a previous test added, so sounds are found under the resource root
    // alone.
    engine::FileUtils::getInstance()->setSearchPaths({});
    // Frames painted for another screen size must go before the new ones are added under the same
    // names.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    addTableFrames();
    AppSettings* settings = DataManager::sharedAppSettings();
    settings->setLeftHandMode(0);
    settings->setIsEffectSoundOn(true);
    SoundEngine::end();
    // Each reading of the clock lies far beyond the last, so no deal sound is held back.
    quillo2d::QLDateTimer::setClockSource([] { return s_clock += 1'000'000'000; });
    m_scene = runScene();
    // The result is thrown away; the call sets the id from which the test's first real count
    // starts.
    takeSounds();
}

void TableStage::TearDown() {
    m_scene = nullptr;
    SoundEngine::end();
    quillo2d::QLDateTimer::setClockSource(nullptr);
    StageTest::TearDown();
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
    // Drained after the scene and both caches are gone, so objects whose last reference lies in
    // the pool are freed before the next test.
    engine::AutoreleasePool::current().drain();
}

void TableStage::run(float seconds) {
    // Rounded, not truncated, because a quotient such as 0.3 / 0.01 may fall just below the whole
    // number; 0.3 s is 30 frames.
    int count = static_cast<int>(std::lround(seconds / kDt));
    for (int i = 0; i < count; ++i) director()->mainLoop(kDt);
}

void TableStage::setLeftHand(bool left) { DataManager::sharedAppSettings()->setLeftHandMode(left ? 1 : 0); }

float TableStage::winW() { return director()->getWinSize().width; }

float TableStage::winH() { return director()->getWinSize().height; }

TableStage::Sounds TableStage::takeSounds() {
    Sounds sounds;
    // The probe is started only to learn the newest id. This relies on ids rising by one with each
    // start, so the ids between the last probe and this one are the sounds started since.
    int probe = engine::AudioEngine::play("Sound/button.wav");
    if (probe == engine::AudioEngine::INVALID_AUDIO_ID) {
        // m_lastSoundId stays as it was, so the next call that succeeds still covers the sounds of
        // this span.
        ADD_FAILURE() << "the probe sound did not start";
        return sounds;
    }
    // With the last probe at 4 and this one at 8, ids 5, 6 and 7 are looked at. On the first call
    // m_lastSoundId is -1 and the loop does not run.
    for (int id = m_lastSoundId + 1; m_lastSoundId >= 0 && id < probe; ++id) {
        float length = engine::AudioEngine::getDuration(id);
        if (std::fabs(length - kDealSoundLength) < 0.5f) ++sounds.deal;
        if (std::fabs(length - kTurnSoundLength) < 0.5f) ++sounds.turn;
    }
    engine::AudioEngine::stop(probe);
    m_lastSoundId = probe;
    return sounds;
}

engine::Color4B TableStage::pixel(const engine::Vec2& point) {
    // Replays the quads the renderer kept from its last drawn frame. A change made to a node since
    // then shows only after another frame has run.
    m_probe.setView(view());
    m_probe.beginFrame();
    for (const auto& drawn : director()->getRenderer()->getDrawnQuads()) m_probe.drawQuad(drawn.quad, drawn.scissor);
    m_probe.endFrame();
    return m_probe.readPixelAtPoint(point);
}

TableData* TableStage::dealtTable(const std::vector<int>& ids) { return TableData::create(levelCfg(1, ids)); }

} // namespace tabletest
