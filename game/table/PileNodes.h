#pragma once
// What the pile views share on their lists of card nodes: each view calls these with its own
// list, so an index rule or a removal is written once for every pile.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "game/rules/CardData.h"
#include "game/rules/HintData.h"
#include "game/table/CardNode.h"

namespace engine {
class Node;
class Sprite;
}

namespace pilenodes {

// The refusal shake: plain units, the same on every screen.
constexpr float kShakeOffset = 6.0f;
constexpr float kShakeMove = 0.05f;
constexpr float kShakeFlagsOff = 0.15f;
// The automatic finish: each suit waits its number of steps, each rank above the foundation's
// top a further step.
constexpr double kWinSuitDelay = 0.2;
constexpr double kWinRankDelay = 0.16;

// The empty place a pile stands on, added to the owner: the card shadow anchored at its top
// centre, scaled for a tablet, with the named mark centred on it (none for an empty name).
engine::Sprite* addPlaceholder(engine::Node* owner, const std::string& markFrame = "");

inline bool isIndex(const CardNodeList& nodes, int index) {
    return index >= 0 && index < static_cast<int>(nodes.size());
}

CardNodeList getCardNodes(const CardNodeList& nodes, int from);
// Leaves the scene (its actions stop) and the list; a node of another pile is left alone.
void removeNode(CardNodeList& nodes, CardNode* node);
void removeByCount(CardNodeList& nodes, int count);
void removeByIndex(CardNodeList& nodes, int index);
void setVisible(const CardNodeList& nodes, int index, bool visible);
void setIsAni(const CardNodeList& nodes, int index, bool isAni);
bool anyAni(const CardNodeList& nodes);

// The card's rectangle for a node position (the top centre of the card). A hit test that looks
// at many cards reads the size once and passes it.
engine::Rect cardRect(const engine::Vec2& topCentre);
engine::Rect cardRect(const engine::Vec2& topCentre, const engine::Size& size);

// Marks the nodes from index up, shakes each about its home and lets the owner clear the marks
// before the shake ends.
void shake(engine::Node* owner, CardNodeList& nodes, int index, const std::function<engine::Vec2(int)>& home);

// The node at the hint's source index takes the hint's one card.
void shuffle(const CardNodeList& nodes, HintData* hint);
void setValidCards(const CardNodeList& nodes, const CardList& cards);

// The first node, bottom first, of the card's suit and rank, or -1.
int findCard(const CardNodeList& nodes, const CardData* card);
float winDelay(const CardData* card, const std::vector<CardNum>& tops);
// After the delay the owner's removal runs with the node.
void removeLater(CardNode* node, float delay, const std::function<void(engine::Ref*)>& remove);

} // namespace pilenodes
