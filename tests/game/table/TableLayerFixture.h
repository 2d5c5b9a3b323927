#pragma once
// The stage the table controller tests play on: the table views' stage (a fitted phone or tablet
// frame, the card sheet's frames, frames of 0.01 s) with a one-movement collect armature of
// 0.5 s, and a listener that hands every touch phase to the table as the game screen does. The
// five callbacks are written down in order.
#include <string>
#include <vector>

#include "app/records/LevelCfg.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "TableFixture.h"
#include "game/table/TableLayer.h"

class CardNode;

namespace tablelayertest {

using tabletest::kDt;
using tabletest::kPhone;
using tabletest::kTablet;
// What the game screen passes: its two bars and the full reference width.
constexpr float kTopBar = 60.0f;
constexpr float kBottomBar = 70.0f;
constexpr float kTableWidth = 1620.0f;

// A stored deal: every id of the deck once, in a fixed shuffled order.
LevelCfg* storedDeal(int level = 3);
// A deal the table generates: an empty id list.
LevelCfg* generatedDeal(int level = 3);

class TableLayerStage : public tabletest::TableStage {
protected:
    explicit TableLayerStage(const engine::Size& frame = kPhone) : tabletest::TableStage(frame) {}
    void SetUp() override;
    void TearDown() override;

    // Frames of kDt until the given virtual time has passed.
    void advance(float seconds);
    float now() const { return static_cast<float>(m_frames) * kDt; }
    // Frames until the table is playing (false when it never gets there).
    bool untilPlaying(float limit = 8.0f);
    // Frames until nothing on the table moves any more: no action on the table, its piles and
    // their cards, no card animating, nothing carried. False when that does not come by the limit.
    bool settle(float limit = 15.0f);

    // A table on the stage; the deal starts at once.
    TableLayer* addTable(TableData* data);
    // A table made by the test (a subclass), with the callbacks recorded, put on the stage.
    TableLayer* adopt(TableLayer* table);
    TableLayer* addTable(LevelCfg* cfg);
    // A table dealt and playing.
    TableLayer* dealtTable(LevelCfg* cfg);
    // After the model's piles were laid by hand: every pile view made again from the model and
    // the hint list rebuilt, so a test can start from an exact position.
    void relay();

    void setHeapTurnCount(int count);

    // World points of a card node, a little inside its visible top strip, and of a pile place.
    engine::Vec2 cardPoint(CardType type, int column, int index) const;
    engine::Vec2 stockPoint() const;
    // A drag from one point to another in a few moves, then the end.
    void drag(const engine::Vec2& from, const engine::Vec2& to, int id = 1);

    // The callbacks so far: "move", "winAuto", "win", "lose", and the points as "+5" or "-2".
    std::vector<std::string> m_events;
    std::vector<std::string> takeEvents();

    TableLayer* m_table = nullptr;
    long m_frames = 0;
    std::string m_resources;
};

class TabletTableLayer : public TableLayerStage {
protected:
    TabletTableLayer() : TableLayerStage(kTablet) {}
};

// Empty when every pile view matches its model pile card by card (identity, face, layout place,
// visible, not animating), nothing is carried and every card node of the table is in exactly one
// pile; else what differs first.
std::string viewMismatch(TableLayer* table);

// After the model's piles were laid by hand: every pile view of the table made again from the
// model, shown, and the hint list rebuilt.
void relayViews(TableLayer* table);

// Every card node below the node.
void collectCardNodes(engine::Node* node, std::vector<CardNode*>& out);

} // namespace tablelayertest
