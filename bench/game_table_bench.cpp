// The card table's cost per frame while its 52 cards move (the deal and the automatic finish):
// the scene update with the recording of draw commands, and apart from it the software
// rasterising of the same frame at 1080 x 1920; a whole game in virtual time (deal, 20 moves, an
// undo, a hint, the finish) with its mean and worst frame; and one drag and one tap through the
// touch road, model calls included.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "app/records/DataManager.h"
#include "app/records/LevelCfg.h"
#include "bench/support/BenchStage.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/media/SoftwareRenderer.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListener.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "framework/core/QLArray.h"
#include "framework/core/QLNumber.h"
#include "framework/ui/QLResolutionManager.h"
#include "game/rules/RulesFixture.h"
#include "game/table/CardNode.h"
#include "game/table/CollectNode.h"
#include "game/table/HeapNode.h"
#include "game/table/QueueNode.h"
#include "game/table/TableLayer.h"
#include "game/table/TableLayout.h"

namespace {

// Runs the real table layer in virtual time: each call of the main loop advances it by kDt, 100
// frames to a second, whatever the real clock says. Stage puts up a table whose deal starts at
// once, and can swap the dealt position for one laid by hand in the model. The frame benchmarks
// step to a chosen moment and time the frames after it, or redraw one recorded frame. The touch
// benchmarks connect the table to a listener and send touches through the view. They look
// positions up in the table, so the model and the card views must agree before a touch is sent.
constexpr float kDt = 0.01f;
using Clock = std::chrono::steady_clock;

void addFrame(const std::string& name, float w, float h, unsigned char r, unsigned char g, unsigned char b) {
    benchsupport::addPlainFrame(name, w, h, engine::Color4B(r, g, b, 255));
}

// The frames the card sprite draws, as plain pictures of their sizes.
void addCardFrames() {
    using tablelayout::R;
    addFrame("card/di_forward.png", R(226), R(338), 250, 250, 240);
    addFrame("card/di_back.png", R(226), R(338), 40, 70, 160);
    addFrame("main/shadow_card.png", R(226), R(338), 20, 70, 30);
    for (int suit = 1; suit <= 4; ++suit) {
        addFrame("card/shape_" + std::to_string(suit) + ".png", R(100), R(100), 200, 30, 40);
        // Only ranks 11 to 13 have a large picture for each suit; the number cards use the small
        // suit shape.
        for (int rank = 11; rank <= 13; ++rank)
            addFrame("card/shape_" + std::to_string(suit) + "_" + std::to_string(rank) + ".png", R(180), R(250), 200,
                     180, 60);
    }
    for (int rank = 1; rank <= 13; ++rank) {
        addFrame("card/red_" + std::to_string(rank) + ".png", R(60), R(70), 200, 20, 20);
        addFrame("card/blue_" + std::to_string(rank) + ".png", R(60), R(70), 20, 40, 200);
    }
}

LevelCfg* storedDeal() {
    std::vector<int> ids(kCardDeckCount);
    for (int i = 0; i < kCardDeckCount; ++i) ids[i] = i + 1;
    // A generator of its own with a fixed seed: the deal does not depend on how much the engine's
    // shared random numbers have been used.
    std::mt19937 order(4242);
    std::shuffle(ids.begin(), ids.end(), order);
    LevelCfg* cfg = new LevelCfg(3);
    cfg->autorelease();
    for (int id : ids) cfg->getCardIDs()->add(quillo2d::QLNumber::create(id));
    return cfg;
}

// A phone stage with a table on it; the deal starts at once.
class Stage {
public:
    // The order matters: the view is open before the content scale is set, and the card frames are
    // registered before the table is made, since its card sprites draw from them.
    Stage() {
        engine::setLogSink(nullptr);
        engine::reseedSharedRandomEngine(1);
        benchsupport::openFittedView(engine::Size(1080, 1920));
        engine::Director::getInstance()->setContentScaleFactor(
            quillo2d::QLResolutionManager::sharedInstance()->getFitContentScale());
        addCardFrames();
        m_scene = benchsupport::runFreshScene(kDt);
        m_table = TableLayer::create(TableData::create(storedDeal()), 60, 70, 1620);
        m_scene->addChild(m_table);
    }
    // The director goes first and lets go of the scene, then the cached frames, then whatever
    // still waits in the pool. The log comes back last, so the teardown stays silent.
    ~Stage() {
        engine::Director::destroyInstance();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::AutoreleasePool::current().drain();
        engine::resetLogSink();
    }

    void frames(float seconds) {
        // Rounded, not cut off: the float quotient can fall just under a whole number, which would
        // lose a frame. 5.5 seconds make 550 frames.
        long count = std::lround(seconds / kDt);
        for (long i = 0; i < count; ++i) engine::Director::getInstance()->mainLoop(kDt);
    }
    // Every pile view made again from the model after a position was laid by hand.
    void relay() {
        // Changes to the model do not reach the views by themselves here, so each pile's card
        // nodes are removed from index 0 up and created again from the model's cards.
        TableData* data = m_table->getTableData();
        for (int c = 0; c < kQueueColumnCount; ++c) {
            m_table->getQueueNode()->removeCardNodesByIndex(c, 0);
            m_table->getQueueNode()->createCardNodes(data->getQueue()->getCards(c, 0), c, 0, false);
        }
        for (int c : {kHeapColumnLeft, kHeapColumnRight}) {
            m_table->getHeapNode()->removeCardNodesByIndex(c, 0);
            m_table->getHeapNode()->createCardNodes(data->getHeap()->getCards(c, 0), c, 0);
        }
        for (int c = 0; c < kCollectColumnCount; ++c) {
            m_table->getCollectNode()->removeCardNodesByIndex(c, 0);
            m_table->getCollectNode()->createCardNodes(data->getCollect()->getCards(c, 0), c, 0);
        }
        // The hints belong to the earlier position, so they are worked out again once the piles
        // are in place.
        data->hint();
    }
    // Puts each suit into one tableau column, king first and ace last, so columns 0 to 3 hold 13
    // open cards each and columns 4 to 6 stay empty. The tableau, stock and waste are cleared
    // first, or cards would be on the table twice.
    void layWholeDeckFaceUp() {
        TableData* data = m_table->getTableData();
        rulestest::clearTableau(data);
        rulestest::setStock(data, {});
        rulestest::setWaste(data, {});
        for (int suit = 1; suit <= 4; ++suit) {
            CardList cards;
            for (int rank = kCardNumKing; rank >= 1; --rank) {
                CardData* card = CardData::create(rulestest::id(suit, rank));
                card->setIsForward(true);
                cards.pushBack(card);
            }
            data->getQueue()->moveInCards(cards, suit - 1, 0);
        }
        relay();
    }

    // Borrowed pointers: the table belongs to the scene, and neither may be used once the
    // destructor has destroyed the director.
    engine::Scene* m_scene = nullptr;
    TableLayer* m_table = nullptr;
};

// One frame after another while the given window of virtual time runs; each iteration is a new
// stage brought to the window's start.
void measureFrames(benchmark::State& state, float from, float to, bool finish) {
    double totalMicros = 0;
    double frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            Stage stage;
            stage.frames(finish ? 5.5f : from);
            if (finish) {
                stage.layWholeDeckFaceUp();
                stage.m_table->win();
                stage.frames(from);
            }
            state.ResumeTiming();
            // The deal's window of 0.2 to 4.0 seconds is 380 frames, the finish's of 0.3 to 3.3
            // seconds is 300.
            long count = std::lround((to - from) / kDt);
            auto start = Clock::now();
            for (long i = 0; i < count; ++i) engine::Director::getInstance()->mainLoop(kDt);
            totalMicros += std::chrono::duration<double, std::micro>(Clock::now() - start).count();
            frames += static_cast<double>(count);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    // The benchmark's own time is for a whole window, so this counter gives the cost of one frame.
    // The floor of 1 avoids dividing by zero.
    state.counters["us_per_frame"] = totalMicros / std::max(1.0, frames);
}

void BM_TableFrameInTheDeal(benchmark::State& state) { measureFrames(state, 0.2f, 4.0f, false); }
void BM_TableFrameInTheFinish(benchmark::State& state) { measureFrames(state, 0.3f, 3.3f, true); }

// Steps to one moment, 2 seconds into the deal or 1 second into the finish, and draws that frame's
// recorded quads again and again. The scene does not advance meanwhile, so every iteration does
// the same work.
void rasterise(benchmark::State& state, bool finish) {
    Stage stage;
    if (finish) {
        stage.frames(5.5f);
        stage.layWholeDeckFaceUp();
        stage.m_table->win();
        stage.frames(1.0f);
    } else {
        stage.frames(2.0f);
    }
    engine::SoftwareRenderer backend;
    // The backend is not attached to the renderer but driven by hand, so it is given the view
    // here.
    backend.setView(engine::Director::getInstance()->getOpenGLView());
    // A reference to the renderer's own list: it holds the last frame only as long as the main
    // loop is not run again.
    const auto& quads = engine::Director::getInstance()->getRenderer()->getDrawnQuads();
    for (auto _ : state) {
        backend.beginFrame();
        for (const auto& drawn : quads) backend.drawQuad(drawn.quad, drawn.scissor);
        backend.endFrame();
        benchmark::DoNotOptimize(backend.getFrameBuffer());
    }
    state.counters["quads"] = static_cast<double>(quads.size());
}

void BM_TableFrameRasterisedInTheDeal(benchmark::State& state) { rasterise(state, false); }
void BM_TableFrameRasterisedInTheFinish(benchmark::State& state) { rasterise(state, true); }

// Plays the first hint by touch: a stock press, a tap, or a drag onto the target.
void playHint(TableLayer* table, engine::GLView* view, int id) {
    HintList hints = table->getTableData()->getHints();
    // With no hint left there is nothing to play, and the caller simply goes on with its frames.
    if (hints.empty()) return;
    HintData* hint = hints.front();
    engine::Vec2 from = table->getCardNodePosition(hint->getPreCardType(), hint->getPreCardColumn(),
                                                   hint->getPreCardIndex(), true, false) +
                        engine::Vec2(0, -8);
    // A hint that leads to the heap means turning the stock, so the right heap column is pressed
    // and released at one point.
    if (hint->getLateCardType() == kCardTypeHeap) {
        from = table->getHeapNode()->getCardNodePosition(kHeapColumnRight, 0, true) + engine::Vec2(0, -30);
        view->handleTouchBeganAt(id, from);
        view->handleTouchEndedAt(id, from);
        return;
    }
    // The target index is used as the number of cards already there, so the last of them is at
    // lateCount - 1. For an empty pile the maximum keeps the index at 0.
    int lateCount = hint->getLateCardIndex();
    engine::Vec2 to = table->getCardNodePosition(hint->getLateCardType(), hint->getLateCardColumn(),
                                                 std::max(0, lateCount - 1), true, false);
    // On a tableau column with cards, the drop point moves below the last card, where the new one
    // will lie.
    if (hint->getLateCardType() == kCardTypeQueue && lateCount > 0) to.y -= tablelayout::R(92);
    to.y -= 8;
    view->handleTouchBeganAt(id, from);
    // Four steps at a quarter, a half, three quarters and the whole of the way, so the last move
    // is already at the drop point.
    for (int i = 1; i <= 4; ++i) view->handleTouchMovedAt(id, from + (to - from) * (i / 4.0f));
    view->handleTouchEndedAt(id, to);
}

void BM_TableWholeGameInVirtualTime(benchmark::State& state) {
    double mean = 0;
    double worst = 0;
    for (auto _ : state) {
        Stage stage;
        engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
        auto* listener = engine::EventListenerTouchOneByOne::create();
        TableLayer* table = stage.m_table;
        // The listener passes touches from the view on to the table's own handlers, so the whole
        // dispatch is part of each touch.
        listener->onTouchBegan = [table](engine::Touch* t, engine::Event* e) { return table->onTouchBegan(t, e); };
        listener->onTouchMoved = [table](engine::Touch* t, engine::Event* e) { table->onTouchMoved(t, e); };
        listener->onTouchEnded = [table](engine::Touch* t, engine::Event* e) { table->onTouchEnded(t, e); };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, table);
        double total = 0;
        long frames = 0;
        // Reset for every game, and the mean is overwritten too, so both counters describe the
        // last iteration's game.
        worst = 0;
        // Only the main loop is on this clock. The touches and the calls to undo, hint and win
        // fall between frames and count in the benchmark's own time, not in the mean or worst
        // frame.
        auto frame = [&]() {
            auto start = Clock::now();
            engine::Director::getInstance()->mainLoop(kDt);
            double micros = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
            total += micros;
            worst = std::max(worst, micros);
            ++frames;
        };
        auto wait = [&](float seconds) {
            for (long i = 0; i < std::lround(seconds / kDt); ++i) frame();
        };
        // The script makes 560 frames for the deal, 20 * 70 for the moves, then 30, 100 and 500
        // for the undo, the hint and the finish: 2590 in all.
        wait(5.6f);
        for (int move = 0; move < 20; ++move) {
            playHint(table, view, move + 1);
            wait(0.7f);
        }
        table->undo();
        wait(0.3f);
        table->hint(true);
        wait(1.0f);
        table->closeHint();
        table->win();
        wait(5.0f);
        mean = total / std::max(1L, frames);
    }
    state.counters["mean_frame_us"] = mean;
    state.counters["worst_frame_us"] = worst;
}

// Columns 0 to 4 hold a card each that takes no king; the king stands in column 5 and column 6
// is empty, so every drop or tap moves the king between the two and the model records a move.
TableLayer* layKingBetweenTwoColumns(Stage& stage) {
    stage.frames(5.6f);
    TableData* data = stage.m_table->getTableData();
    rulestest::clearTableau(data);
    // Gives columns 0 to 4 the ranks 2 to 6, with suits 1, 2, 3, 4 and 1 again.
    for (int c = 0; c < 5; ++c) rulestest::setColumn(data, c, {rulestest::id(1 + c % 4, 2 + c)}, 0);
    rulestest::setColumn(data, 5, {rulestest::id(1, 13)}, 0);
    // The cards were laid in the model only; without this the touches would meet the views of the
    // old deal.
    stage.relay();
    TableLayer* table = stage.m_table;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [table](engine::Touch* t, engine::Event* e) { return table->onTouchBegan(t, e); };
    listener->onTouchMoved = [table](engine::Touch* t, engine::Event* e) { table->onTouchMoved(t, e); };
    listener->onTouchEnded = [table](engine::Touch* t, engine::Event* e) { table->onTouchEnded(t, e); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, table);
    return table;
}

// Asks the model, not the views, so the answer holds while the card is still flying. It relies on
// the king being in column 5 or 6: an empty column 5 means 6.
int kingColumn(TableLayer* table) { return table->getTableData()->getQueue()->getColumn(5)->getCount() > 0 ? 5 : 6; }

void BM_TableDragThroughTheTouchRoad(benchmark::State& state) {
    Stage stage;
    TableLayer* table = layKingBetweenTwoColumns(stage);
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    int id = 1;
    for (auto _ : state) {
        // The drop of the previous iteration has already changed the model, so each drag goes the
        // opposite way.
        int from = kingColumn(table);
        int to = from == 5 ? 6 : 5;
        engine::Vec2 start = table->getCardNodePosition(kCardTypeQueue, from, 0, true, false) + engine::Vec2(0, -8);
        engine::Vec2 end = table->getCardNodePosition(kCardTypeQueue, to, 0, true, false) + engine::Vec2(0, -8);
        view->handleTouchBeganAt(id, start);
        // Ten moves in equal tenths. No frame runs in this loop, so the figure is the touch
        // handling alone.
        for (int i = 1; i <= 10; ++i) view->handleTouchMovedAt(id, start + (end - start) * (i / 10.0f));
        view->handleTouchEndedAt(id, end);
        // The hint rebuild after a move reads the history; a game's history stays in the
        // hundreds, so it is emptied every hundred moves.
        if (++id % 100 == 0) {
            state.PauseTiming();
            table->getTableData()->getMove()->backToOriginData();
            state.ResumeTiming();
        }
    }
}

// The tap flies its card for 0.1 s; the frames that land it are not measured.
void BM_TableTapThroughTheTouchRoad(benchmark::State& state) {
    Stage stage;
    TableLayer* table = layKingBetweenTwoColumns(stage);
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    int id = 1;
    for (auto _ : state) {
        engine::Vec2 at = table->getCardNodePosition(kCardTypeQueue, kingColumn(table), 0, true, false) + engine::Vec2(0, -8);
        view->handleTouchBeganAt(id, at);
        view->handleTouchEndedAt(id, at);
        ++id;
        state.PauseTiming();
        // 30 frames, well beyond the flight, so the king has landed before the next tap looks for
        // it.
        stage.frames(0.3f);
        state.ResumeTiming();
    }
    // Shows that the taps were recorded as moves and not ignored.
    state.counters["moves"] = static_cast<double>(table->getTableData()->getMove()->getMoveColumns().size());
}

} // namespace

// The count is fixed because an iteration is long: one of the finish runs 550 + 30 frames off the
// clock before its 300 measured ones.
BENCHMARK(BM_TableFrameInTheDeal)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TableFrameInTheFinish)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TableFrameRasterisedInTheDeal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableFrameRasterisedInTheFinish)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableWholeGameInVirtualTime)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_TableDragThroughTheTouchRoad)->Unit(benchmark::kMicrosecond);
// The history is not emptied in this benchmark; the fixed 200 taps keep it short.
BENCHMARK(BM_TableTapThroughTheTouchRoad)->Unit(benchmark::kMicrosecond)->Iterations(200);
