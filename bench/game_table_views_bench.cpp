// The card table's views on their own: making the 52 card nodes of a deal and turning them face
// up; one touch's hit tests on a full table, lift and drop; the waste's re-fan of 24 cards and a
// 19-card column's glide, with their frames; the game screen's first load of its resources with
// a sheet of real size, and the load for another configuration of the same level (no file
// read); a particle system from its file and from the kept dictionary.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <unistd.h>
#include <vector>

#include "app/records/LevelCfg.h"
#include "bench/support/BenchStage.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/Texture2D.h"
#include "engine/media/TextureCache.h"
#include "engine/media/TextureContainer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "framework/ui/QLResolutionManager.h"
#include "game/rules/CollectData.h"
#include "game/rules/HeapData.h"
#include "game/rules/QueueData.h"
#include "game/table/AnimationLoader.h"
#include "game/table/CardNode.h"
#include "game/table/CollectNode.h"
#include "game/table/GameResLoader.h"
#include "game/table/HeapNode.h"
#include "game/table/QueueNode.h"
#include "game/table/TableLayout.h"

namespace {

using tablelayout::R;
constexpr float kDt = 0.01f;
// At four bytes a pixel the sheet is 2048 x 2048 x 4, or 16,777,216 bytes, before it is written.
constexpr int kSheetSide = 2048;
// The sheet is written with this key and read back with it, so ResourceFolder passes the same
// constant to writeFile and to setEncryptionKey.
const engine::TextureKey kBenchKey = {{0x0badf00du, 0x12345678u, 0x9abcdef0u, 0x0fedcba9u}};

void addFrame(const std::string& name, float w, float h) {
    benchsupport::addPlainFrame(name, w, h, engine::Color4B(200, 200, 200, 200));
}

// Registers plain frames under the names card nodes are drawn with, so this has to run before the
// first CardNode is made. Only ranks 11 to 13 get a picture of their own per suit, 4 x 3 = 12 of
// them; the rank signs come in red and blue, 13 of each.
void addCardFrames() {
    addFrame("card/di_forward.png", R(226), R(338));
    addFrame("card/di_back.png", R(226), R(338));
    addFrame("main/shadow_card.png", R(226), R(338));
    addFrame("main/shadow_turn.png", R(110), R(110));
    addFrame("main/shadow_A.png", R(110), R(110));
    for (int suit = 1; suit <= 4; ++suit) {
        addFrame("card/shape_" + std::to_string(suit) + ".png", R(100), R(100));
        for (int rank = 11; rank <= 13; ++rank)
            addFrame("card/shape_" + std::to_string(suit) + "_" + std::to_string(rank) + ".png", R(180), R(250));
    }
    for (int rank = 1; rank <= 13; ++rank) {
        addFrame("card/red_" + std::to_string(rank) + ".png", R(60), R(70));
        addFrame("card/blue_" + std::to_string(rank) + ".png", R(60), R(70));
    }
}

// Makes cards numbered from `from` upwards, the first `down` of them face down. cards(1, 19, 6)
// gives 1 to 19 with 1 to 6 face down and 13 face up; passing down equal to count turns the whole
// list face down, and leaving it out turns it all face up.
CardList cards(int from, int count, int down = 0) {
    CardList list;
    for (int i = 0; i < count; ++i) {
        CardData* card = CardData::create(from + i);
        card->setIsForward(i >= down);
        list.pushBack(card);
    }
    return list;
}

// A phone stage (1080 x 1920) with the card frames, torn down with the benchmark.
class Stage {
public:
    Stage() {
        // The sink is process-wide, so the destructor has to put the usual one back.
        engine::setLogSink(nullptr);
        benchsupport::openFittedView(engine::Size(1080, 1920));
        engine::Director::getInstance()->setContentScaleFactor(
            quillo2d::QLResolutionManager::sharedInstance()->getFitContentScale());
        // Frames go into the shared cache before a benchmark can ask for a card node, and the
        // destructor takes them out again.
        addCardFrames();
        m_scene = benchsupport::runFreshScene(kDt);
    }
    // The pool is drained after the director and the frame cache have let go, so that autoreleased
    // nodes are freed before the next benchmark opens its own stage. The log sink comes back last,
    // which keeps anything logged during the teardown out of the output.
    ~Stage() {
        engine::Director::destroyInstance();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::AutoreleasePool::current().drain();
        engine::resetLogSink();
    }
    // Static because the director is a singleton: a benchmark can step the game without naming its
    // stage.
    static void frames(int count) {
        for (int i = 0; i < count; ++i) engine::Director::getInstance()->mainLoop(kDt);
    }
    // Borrowed: the stage never releases it, and it must not be used once the director is
    // destroyed.
    engine::Scene* m_scene = nullptr;
};

void BM_DealCardsFaceUp(benchmark::State& state) {
    Stage stage;
    // The third argument equals the count, so all 52 cards start face down. The deck is built
    // once, outside the loop, which leaves the nodes alone to be timed.
    CardList deck = cards(1, kCardDeckCount, kCardDeckCount);
    for (auto _ : state) {
        engine::Node* pile = engine::Node::create();
        // Card i gets i % 7 and i / 7 as its last two arguments: card 10 gets 3 and 1, and the
        // last one, card 51, gets 2 and 7.
        for (int i = 0; i < kCardDeckCount; ++i)
            pile->addChild(CardNode::create(deck.at(static_cast<size_t>(i)), kCardTypeQueue, false, i % 7, i / 7));
        for (engine::Node* child : pile->getChildren()) static_cast<CardNode*>(child)->setIsForward(true);
        benchmark::DoNotOptimize(pile);
        // The pile is never added to the scene, so the pool's drain is what frees it together with
        // its children. The clock is stopped for that, and without the drain every pass would
        // leave another 52 nodes in memory.
        state.PauseTiming();
        engine::AutoreleasePool::current().drain();
        state.ResumeTiming();
    }
    // The reported time is for the whole deal; divide it by this counter for the cost of one card.
    state.counters["cards"] = kCardDeckCount;
}
BENCHMARK(BM_DealCardsFaceUp)->Unit(benchmark::kMicrosecond);

// Columns of 19 down to 13 cards (six face down under each run), full foundations but the
// kings, a stock and a waste: every pile has as much to search as it ever will.
void BM_TouchHitTests(benchmark::State& state) {
    Stage stage;
    engine::Node* table = engine::Node::create();
    table->setContentSize(engine::Size(R(1620), 800));
    stage.m_scene->addChild(table);
    QueueData* queueData = QueueData::create();
    // The columns' own cards are moved out from index 0, because the tableau shown comes from the
    // lists handed to createCardNodes further down.
    for (int c = 0; c < kQueueColumnCount; ++c) queueData->moveOutCards(c, 0);
    QueueNode* queue = QueueNode::create(queueData);
    queue->setPosition(0, 800 - R(440));
    HeapNode* heap = HeapNode::create(HeapData::create());
    heap->setPosition(R(1620), 800 - R(40));
    CollectNode* collect = CollectNode::create(CollectData::create());
    collect->setPosition(0, 800 - R(40));
    // The element type is spelled out because the three pointers have different types, and a bare
    // braced list could not deduce a common one.
    for (engine::Node* pile : std::initializer_list<engine::Node*>{queue, heap, collect}) table->addChild(pile);
    // Column 0 gets 19 cards with 13 face up, column 6 gets 13 with 7 face up.
    for (int c = 0; c < kQueueColumnCount; ++c) queue->createCardNodes(cards(1, 19 - c, 6), c, 0, false);
    // Each foundation takes twelve numbers out of a block of thirteen: for f = 1 they are 14 to
    // 25, and 26 is left out.
    for (int f = 0; f < kCollectColumnCount; ++f) collect->createCardNodes(cards(f * 13 + 1, 12), f, 0);
    // Ten cards with ten face down make the stock. Card numbers repeat between the piles, since
    // what counts here is how much there is to search, not a legal deal.
    heap->createCardNodes(cards(1, 10, 10), kHeapColumnRight, 0);
    // Five cards, so index 4, which the lift point below asks for, is the top one.
    heap->createCardNodes(cards(20, 5), kHeapColumnLeft, 0);
    // The lift lands on the waste's top card after the tableau has been searched; the drop is a
    // run led by a card that no column and no foundation takes.
    engine::Vec2 lift = heap->getCardNodePosition(kHeapColumnLeft, 4, true) - engine::Vec2(0, R(100));
    // Column 3 holds 19 - 3 = 16 cards, so index 15 is its last.
    engine::Vec2 drop = queue->getCardNodePosition(3, 15, true, false);
    // The carried card has no parent and is not retained, so it lives as long as the autorelease
    // pool keeps it. The loop must therefore not drain the pool.
    CardNode* carried = CardNode::create(cards(5, 1).at(0), kCardTypeNone, false, -1, -1);
    for (auto _ : state) {
        // Declared inside the loop so that each pass starts from -1 and not from the result of the
        // one before.
        int column = -1, index = -1;
        // The chain stops at the first pile that reports a hit, so the order of the calls decides
        // how much is searched. The foundations are asked only when tableau and heap both miss.
        bool hit = queue->isMoveBegin(lift, column, index) || heap->isMoveBegin(lift, column, index) ||
                   collect->isMoveBegin(lift, column, index);
        // Here a refusal by the foundations is what lets the tableau be searched too, so one pass
        // pays for both.
        bool landed = collect->isMoveEnd(drop, carried, 800, column, index) ||
                      queue->isMoveEnd(drop, carried, 800, column, index);
        benchmark::DoNotOptimize(hit);
        benchmark::DoNotOptimize(landed);
    }
}
BENCHMARK(BM_TouchHitTests)->Unit(benchmark::kMicrosecond);

// The call and the ten frames that carry the 0.1 s re-fan to its end.
void BM_WasteReFan24(benchmark::State& state) {
    Stage stage;
    HeapNode* heap = HeapNode::create(HeapData::create());
    heap->setPosition(480, 700);
    stage.m_scene->addChild(heap);
    heap->createCardNodes(cards(1, 24), kHeapColumnLeft, 0);
    for (auto _ : state) {
        // Each pass re-fans the same 24 nodes. Running all ten frames matters for the next pass as
        // well: with fewer, its call would come while the cards were still moving.
        heap->leftMoveEndAni();
        Stage::frames(10);
    }
    // Written by hand to match the count given to Stage::frames above.
    state.counters["frames"] = 10;
}
BENCHMARK(BM_WasteReFan24)->Unit(benchmark::kMicrosecond);

// The call and the fifty frames of the 0.5 s glide.
void BM_ColumnGlide19(benchmark::State& state) {
    Stage stage;
    QueueData* data = QueueData::create();
    for (int c = 0; c < kQueueColumnCount; ++c) data->moveOutCards(c, 0);
    QueueNode* queue = QueueNode::create(data);
    queue->setPosition(0, 700);
    stage.m_scene->addChild(queue);
    queue->createCardNodes(cards(1, 19, 6), 6, 0, false);
    for (auto _ : state) {
        // Column 6 from index 0, so all 19 cards glide, the six face-down ones included.
        queue->magicCardNodesAni(6, 0);
        Stage::frames(50);
    }
    state.counters["frames"] = 50;
}
BENCHMARK(BM_ColumnGlide19)->Unit(benchmark::kMicrosecond);

// A resource folder of this process with a game sheet of real size, enciphered, and the
// effects' small files.
class ResourceFolder {
public:
    // The process id in the folder's name keeps two runs at the same time from writing into, or
    // deleting, each other's files.
    ResourceFolder() : m_path(std::filesystem::temp_directory_path() / ("klondike-bench-res-" + std::to_string(getpid()))) {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        for (const char* dir : {"GameLayer/Plist", "GameLayer/Webp", "GameLayer/Animations/CollectCardEffect/CollectCardEffect",
                                "GameLayer/Animations/MagicEffect/MagicEffect"})
            std::filesystem::create_directories(m_path / dir);
        std::vector<unsigned char> rgba(static_cast<size_t>(kSheetSide) * kSheetSide * 4);
        // A fixed seed gives the same pixels on every run, so that timings can be compared.
        std::mt19937 noise(7);
        // Red and green are noise and alpha is full. The index counts bytes, so blue goes up by
        // one every 4096 / 4 = 1024 pixels, twice per row, and wraps after 255.
        for (size_t i = 0; i < rgba.size(); i += 4) {
            unsigned value = noise();
            rgba[i] = static_cast<unsigned char>(value);
            rgba[i + 1] = static_cast<unsigned char>(value >> 8);
            rgba[i + 2] = static_cast<unsigned char>(i / 4096);
            rgba[i + 3] = 255;
        }
        engine::TextureContainer::writeFile(file("GameLayer/Plist/GameLayer.pvr.ccz"), rgba.data(), kSheetSide, kSheetSide,
                                            &kBenchKey);
        std::string frames;
        // Twelve frames to a row, ten rows. The last one, 119, starts at 1870,1800 and ends at
        // 2020,1990, still inside the 2048 sheet; more frames or larger steps have to be checked
        // against that side.
        for (int i = 0; i < 120; ++i) {
            int x = (i % 12) * 170, y = (i / 12) * 200;
            frames += "<key>frame_" + std::to_string(i) + ".png</key><dict><key>frame</key><string>{{" + std::to_string(x) +
                      "," + std::to_string(y) + "},{150,190}}</string><key>offset</key><string>{0,0}</string><key>rotated</key>"
                      "<false/><key>sourceSize</key><string>{150,190}</string></dict>";
        }
        files->writeStringToFile(sheet(frames, "GameLayer.pvr.ccz"), file("GameLayer/Plist/GameLayer.plist"));
        for (std::string effect : {"CollectCardEffect", "MagicEffect"}) {
            std::string base = "GameLayer/Animations/" + effect + "/";
            files->writeStringToFile(sheet("<key>" + effect + "_01.png</key><dict><key>frame</key><string>{{0,0},{4,4}}"
                                           "</string><key>sourceSize</key><string>{4,4}</string></dict>",
                                           effect + "0.png"),
                                     file(base + effect + "0.plist"));
            // Sixteen pixels of four bytes each, written without a key, unlike the big sheet.
            std::vector<unsigned char> small(4 * 4 * 4, 128);
            engine::TextureContainer::writeFile(file(base + effect + "0.png"), small.data(), 4, 4, nullptr);
            // The armature and its single movement both carry the effect's name, with one bone
            // between them.
            files->writeStringToFile(R"({"armatures": [{"name": ")" + effect + R"(", "bones": ["a"], "movements": [{"name": ")" +
                                         effect + R"(", "length": 0.3, "bones": {"a": [{"time": 0, "image": ""}]}}]}]})",
                                     file(base + effect + ".ExportJson"));
            std::string lizi;
            // Every setting gets the same value, which also holds the system to 12 particles.
            for (const char* key : {"maxParticles", "lifespan", "angle", "speed", "startSize", "endSize", "gravityY"})
                lizi += std::string("<key>") + key + "</key><real>12</real>";
            files->writeStringToFile("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + lizi + "</dict></plist>",
                                     file(base + effect + "/" + effect + "_Lizi1.plist"));
        }
        std::vector<unsigned char> bg(64 * 64 * 4, 60);
        engine::TextureContainer::writeFile(file("GameLayer/Webp/BG.webp"), bg.data(), 64, 64, nullptr);
        // Set once the files exist. The writers above use full paths from file(), while the
        // loaders look names up relative to this folder.
        files->setSearchPaths({m_path.string() + "/"});
        engine::TextureContainer::setEncryptionKey(kBenchKey.parts[0], kBenchKey.parts[1], kBenchKey.parts[2],
                                                   kBenchKey.parts[3]);
    }
    // Key and search paths are process-wide and are cleared first. The error_code overload keeps a
    // failed removal from throwing out of the destructor.
    ~ResourceFolder() {
        engine::TextureContainer::clearEncryptionKey();
        engine::FileUtils::getInstance()->setSearchPaths({});
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    std::string file(const std::string& name) const { return (m_path / name).string(); }

private:
    // The texture is named without a folder, so it has to be written next to its plist, as the
    // constructor does.
    static std::string sheet(const std::string& frames, const std::string& texture) {
        return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
               "</dict><key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key><string>" +
               texture + "</string></dict></dict></plist>";
    }
    std::filesystem::path m_path;
};

// The caller does not own the result: it lasts until the pool is drained unless someone retains
// it.
LevelCfg* config(int level) {
    LevelCfg* cfg = new LevelCfg(level);
    cfg->autorelease();
    return cfg;
}

void BM_LoadResourcesFirst(benchmark::State& state) {
    Stage stage;
    // Declared after the stage and so destroyed before it; the files go while the director still
    // exists.
    ResourceFolder folder;
    GameResLoader* loader = GameResLoader::sharedInstance();
    for (auto _ : state) {
        loader->loadResources(config(5));
        state.PauseTiming();
        // Unloading makes the next pass read the files again; otherwise it would measure the
        // same-level swap. The drain follows so that what the loader let go of, and this pass's
        // configuration, are really freed.
        loader->unloadResources();
        engine::AutoreleasePool::current().drain();
        state.ResumeTiming();
    }
    state.counters["sheet_px"] = kSheetSide;
}
BENCHMARK(BM_LoadResourcesFirst)->Unit(benchmark::kMillisecond);

// Game screens that follow each other on one level: the configuration is swapped, nothing read.
void BM_LoadResourcesSameLevel(benchmark::State& state) {
    Stage stage;
    ResourceFolder folder;
    GameResLoader* loader = GameResLoader::sharedInstance();
    LevelCfg* a = config(5);
    LevelCfg* b = config(5);
    // The one load that reads files happens before the clock starts.
    loader->loadResources(a);
    bool flip = false;
    for (auto _ : state) {
        // The first pass loads b, the next a, and so on, so the loader is never handed the
        // configuration it already has. The pool is not drained in this loop, which keeps both
        // alive.
        loader->loadResources((flip = !flip) ? b : a);
    }
    // The loader is shared and outlives this benchmark, so it must not keep resources of a folder
    // about to be deleted.
    loader->unloadResources();
    state.counters["sheet_px"] = kSheetSide;
}
BENCHMARK(BM_LoadResourcesSameLevel)->Unit(benchmark::kMicrosecond);

void BM_ParticleFirst(benchmark::State& state) {
    Stage stage;
    ResourceFolder folder;
    for (auto _ : state) {
        // A new loader on each pass has no dictionary kept from the last one, so the particle file
        // is read every time. The drain below frees the loader along with its particle system.
        AnimationLoader* loader = AnimationLoader::create();
        benchmark::DoNotOptimize(loader->getPartcile(kAnimationParticleMagic));
        state.PauseTiming();
        engine::AutoreleasePool::current().drain();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ParticleFirst)->Unit(benchmark::kMicrosecond);

void BM_ParticleCached(benchmark::State& state) {
    Stage stage;
    ResourceFolder folder;
    AnimationLoader* loader = AnimationLoader::create();
    // The loop drains the pool, which would free the loader after the first pass without this
    // retain; the release at the end balances it.
    loader->retain();
    // Fills the loader's dictionary outside the timed loop, so that even the first pass finds it
    // kept.
    loader->getPartcile(kAnimationParticleMagic);
    for (auto _ : state) {
        benchmark::DoNotOptimize(loader->getPartcile(kAnimationParticleMagic));
        state.PauseTiming();
        engine::AutoreleasePool::current().drain();
        state.ResumeTiming();
    }
    loader->release();
}
BENCHMARK(BM_ParticleCached)->Unit(benchmark::kMicrosecond);

} // namespace
