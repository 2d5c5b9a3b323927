/*
 * Builds the deal editor screen and translates between what it shows and the level's list of card
 * IDs. The nodes themselves hold the layout while it is edited: a visible pool card is not placed
 * yet, and a face-up slot is taken. Dragging a pool card onto a plate fills a slot and hides the
 * pool card, and tapping a taken slot does the reverse. loadLayout() sets the nodes from the list,
 * and save() reads them out again in the same order and passes the configuration to the store. A
 * test play saves first and then starts from that same configuration.
 */
#include "tools/editors/EditLevelLayer.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/media/Label.h"
#include "engine/scene/ActionInstant.h"
#include "engine/scene/ActionInterval.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListener.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"
#include "engine/scene/TransitionScene.h"
#include "framework/core/QLArray.h"
#include "framework/core/QLNumber.h"
#include "framework/ui/QLResNumber.h"
#include "framework/ui/QLResolutionManager.h"
#include "framework/ui/QLSystemMessage.h"
#include "game/rules/CardData.h"
#include "game/rules/GameData.h"
#include "game/table/CardNode.h"
#include "game/table/DeviceUtil.h"
#include "game/table/GameResLoader.h"
#include "tools/editors/EditGameLayer.h"
#include "tools/editors/EditLevelListLayer.h"
#include "tools/editors/EditLevelsManager.h"
#include "tools/editors/ResetConfirmLayer.h"

using namespace quillo2d;

namespace {
const char* const kFontName = "Arial";
constexpr float kTitleFontSize = 22.0f;
constexpr float kRandomFontSize = 16.0f;
constexpr float kSceneFadeTime = 0.5f;
constexpr int kSuitCardNum = 13;
constexpr int kRowCardNum = 26;
constexpr int kShuffleSwaps = 1000;
const engine::Color4B kPlateColor(255, 255, 0, 255);
// A random slot is turned face up through a real face, then loses its identity.
constexpr CardShape kRandomSlotShape = 3;
constexpr CardNum kRandomSlotNum = 2;

float R(float value) {
    QLResNumber* number = QLResNumber::create(value, static_cast<QLResolutionType>(304));
    // Falls back to the unconverted value when no number object could be made.
    return number ? number->floatValue() : value;
}

engine::MenuItemLabel* textItem(const char* text, float size, const engine::MenuItem::Callback& callback) {
    return engine::MenuItemLabel::create(engine::Label::createWithSystemFont(text, kFontName, size), callback);
}

// Column c holds c + 1 slots, so the columns start at 0, 1, 3, 6, 10, 15 and 21, and the last one
// ends at slot 27.
int queueColumnStart(int column) { return column * (column + 1) / 2; }
} // namespace

engine::Scene* EditLevelLayer::scene(EditLevelCfg* cfg) {
    engine::Scene* scene = engine::Scene::create();
    // If the layer cannot be created, the caller still gets a scene, just an empty one.
    if (EditLevelLayer* layer = create(cfg)) scene->addChild(layer);
    return scene;
}

EditLevelLayer* EditLevelLayer::create(EditLevelCfg* cfg) {
    if (!cfg) return nullptr;
    return engine::createInitialized<EditLevelLayer>([cfg](EditLevelLayer* layer) { return layer->init(cfg); });
}

EditLevelLayer::~EditLevelLayer() {
    // The listener's lambdas capture this layer, so the listener has to leave the dispatcher
    // before the layer is gone.
    disableTouch();
    engine::safeRelease(m_cfg);
}

int EditLevelLayer::getQueueColumn(int index) {
    // Climbs while the next column starts at or before the index: slot 9 stops at column 3, as
    // column 4 starts at 10. An index past the last slot gives the last column, a negative one
    // gives column 0.
    int column = 0;
    while (column < kQueueColumnNum - 1 && index >= queueColumnStart(column + 1)) ++column;
    return column;
}

engine::Vec2 EditLevelLayer::getPoolCardPosition(int index) const {
    engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Size card = CardNode::getSize();
    float left = QLResolutionManager::getSafeLeftEdge();
    float top = QLResolutionManager::getSafeTopEdge();
    // Each fan has 13 cards a quarter card width apart, with two fans side by side in a row. Index
    // 30 is in fan 2, so it lies in the left half (2 % 2 = 0), fifth in its fan (30 % 13 = 4, one
    // card width in) and one card height down (30 / 26 = 1).
    return engine::Vec2(left + 0.75f * card.width + (win.width / 2.0f) * ((index / kSuitCardNum) % 2) +
                            (card.width / 4.0f) * (index % kSuitCardNum),
                        win.height - top - card.height / 2.0f - card.height * (index / kRowCardNum));
}

bool EditLevelLayer::init(EditLevelCfg* cfg) {
    if (!cfg || !engine::Layer::init()) return false;
    // The layer keeps its own reference because save() and playAction() use the configuration long
    // after init() has returned.
    engine::assignRetained(m_cfg, cfg);
    // Comes ahead of the init steps below, which create the card nodes.
    GameResLoader::sharedInstance()->loadResources(cfg);
    engine::Size win = engine::Director::getInstance()->getWinSize();
    float top = win.height - QLResolutionManager::getSafeTopEdge();
    float right = win.width - QLResolutionManager::getSafeRightEdge();

    m_menu = engine::Menu::create();
    m_menu->setPosition(engine::Vec2::ZERO);
    // One level above a dragged card, so the card passes beneath the menu items instead of
    // covering them.
    addChild(m_menu, kSelectedZOrder + 1);

    char title[32];
    std::snprintf(title, sizeof title, "第%d关", cfg->getLevelID());
    engine::Label* titleLabel = engine::Label::createWithSystemFont(title, kFontName, kTitleFontSize);
    titleLabel->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    titleLabel->setPosition(engine::Vec2(win.width / 2.0f, top));
    addChild(titleLabel);

    auto* back = textItem("返回", kTitleFontSize, [this](engine::Ref* s) { backAction(s); });
    back->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    back->setPosition(engine::Vec2(QLResolutionManager::getSafeLeftEdge(), top));
    auto* play = textItem("试玩", kTitleFontSize, [this](engine::Ref* s) { playAction(s); });
    play->setAnchorPoint(engine::Vec2(1.0f, 1.0f));
    play->setPosition(engine::Vec2(right, top));
    float playWidth = play->getContentSize().width;
    auto* reset = textItem("重置", kTitleFontSize, [this](engine::Ref* s) { resetAction(s); });
    reset->setAnchorPoint(engine::Vec2(1.0f, 1.0f));
    // The right-aligned items end at 0, 1.5 and 3 play widths from the edge, which leaves half a
    // width between labels of equal width.
    reset->setPosition(engine::Vec2(right - 1.5f * playWidth, top));
    auto* saveItem = textItem("保存", kTitleFontSize, [this](engine::Ref* s) { saveAction(s); });
    saveItem->setAnchorPoint(engine::Vec2(1.0f, 1.0f));
    saveItem->setPosition(engine::Vec2(right - 3.0f * playWidth, top));
    for (engine::MenuItem* item : {static_cast<engine::MenuItem*>(back), static_cast<engine::MenuItem*>(play),
                                   static_cast<engine::MenuItem*>(reset), static_cast<engine::MenuItem*>(saveItem)})
        m_menu->addChild(item);

    // The order matters: initHeap() measures from the last queue plate, loadLayout() writes to
    // pool, queue and heap nodes, and the touch handlers walk all three arrays, so touch comes
    // last.
    initPoolCard(cfg);
    initQueue(cfg);
    initHeap(cfg);
    loadLayout(cfg);
    enableTouch();
    return true;
}

void EditLevelLayer::initPoolCard(EditLevelCfg*) {
    for (int i = 0; i < kPoolCardNum; ++i) {
        // Index i holds card ID i + 1; loadLayout() relies on this shift when it decides which
        // pool cards to show.
        CardNode* card = CardNode::create(CardData::create(i + 1), kCardTypeNone, false, -1, -1);
        if (!card) continue;
        card->setIsForward(true);
        card->setPosition(getPoolCardPosition(i));
        // The index doubles as the draw order, so each card covers its left neighbour in the fan.
        // flyBack() and returnToPool() restore this same value after a drag.
        addChild(card, i);
        m_poolCards[i] = card;
    }
}

void EditLevelLayer::initQueue(EditLevelCfg*) {
    bool pad = DeviceUtil::isScaleForPad();
    float step = R(pad ? 72.0f : 92.0f);
    float firstX = R(pad ? 162.0f : 147.0f);
    float pitch = R(pad ? 216.0f : 221.0f);
    engine::Size card = CardNode::getSize();
    float plateY = getPoolCardPosition(kPoolCardNum - 1).y - 1.2f * card.height;
    // Sized for the longest column: its seventh card starts six steps down and ends at the plate's
    // lower edge. Shorter columns get the same plate and so the same drop area.
    float plateHeight = 6.0f * step + card.height;
    int listIndex = 0;
    for (int column = 0; column < kQueueColumnNum; ++column) {
        engine::LayerColor* plate = engine::LayerColor::create(kPlateColor, card.width, plateHeight);
        // Lets the anchor count, so that the plate's position is the middle of its top edge.
        // plateRect() and initHeap() calculate from that point.
        plate->setAnchorCountsForPosition(true);
        plate->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
        plate->setPosition(engine::Vec2(firstX + pitch * column, plateY));
        // Below the pool cards, whose order starts at 0, so a dragged card stays visible over the
        // plate.
        addChild(plate, -1);
        m_queuePlates[column] = plate;
        for (int j = 0; j <= column; ++j) {
            // A slot begins without card data. Whether it is free is later read from
            // getIsForward(): face down means free.
            CardNode* node = CardNode::create(nullptr, kCardTypeQueue, false, column, j);
            node->setPosition(engine::Vec2(card.width / 2.0f, plateHeight - step * j));
            plate->addChild(node, j);
            // Counts through column after column, which is the numbering queueColumnStart()
            // assumes.
            m_queueCards[listIndex++] = node;
        }
        // The column is captured by value, so the item keeps its own column after the loop has
        // moved on.
        auto* random = textItem("随机牌", kRandomFontSize,
                                [this, column](engine::Ref* s) { queuePushRandomCardAction(s, column); });
        random->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
        random->setPosition(engine::Vec2(plate->getPositionX(), plateY - plateHeight));
        m_menu->addChild(random);
    }
}

void EditLevelLayer::initHeap(EditLevelCfg*) {
    engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Size card = CardNode::getSize();
    engine::LayerColor* last = m_queuePlates[kQueueColumnNum - 1];
    // The lower edge of the queue plates less one card height; the gap leaves room for the random
    // items hanging under the columns.
    float plateY = last->getPositionY() - last->getContentSize().height - card.height;
    m_heapPlate = engine::LayerColor::create(kPlateColor, win.width - card.width, card.height);
    m_heapPlate->setAnchorCountsForPosition(true);
    m_heapPlate->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    m_heapPlate->setPosition(engine::Vec2(win.width / 2.0f, plateY));
    addChild(m_heapPlate, -1);
    for (int k = 0; k < kHeapCardNum; ++k) {
        CardNode* node = CardNode::create(nullptr, kCardTypeHeap, false, -1, k);
        // Neighbours overlap, 7/24 of a card width apart, so the centre of slot 23 lies about 7.2
        // card widths from the plate's left edge.
        node->setPosition(engine::Vec2(card.width / 2.0f + k * card.width * 7.0f / 24.0f, card.height));
        m_heapPlate->addChild(node, k);
        m_heapCards[k] = node;
    }
    auto* random = textItem("随机牌", kRandomFontSize, [this](engine::Ref* s) { heapPushRandomCardAction(s); });
    random->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    random->setPosition(engine::Vec2(win.width / 2.0f, plateY - card.height));
    m_menu->addChild(random);
}

void EditLevelLayer::loadLayout(EditLevelCfg* cfg) {
    QLArray* ids = cfg->getCardIDs();
    // A list shorter than the 52 slots counts as no layout: the slots stay free and the whole pool
    // stays visible. save() produces such a list when no pool card is hidden.
    if (ids->size() < kPoolCardNum) return;
    auto place = [ids](CardNode* node, int entry) {
        int id = QLArray::tryToGetIntValue(ids, entry);
        // An ID of 0 leaves the slot as it was built.
        if (id == 0) return;
        node->setCardID(id);
        node->setIsForward(true);
    };
    // Entries 0 to 27 are the queue column by column, 28 to 51 the heap, and whatever follows is
    // still in the pool.
    for (int k = 0; k < kQueueCardNum; ++k) place(m_queueCards[k], k);
    for (int k = 0; k < kHeapCardNum; ++k) place(m_heapCards[k], kQueueCardNum + k);
    // One element more than there are cards, so that IDs from 1 to 52 serve as indices directly.
    // The range check below keeps other numbers from reaching outside the vector.
    std::vector<bool> inPool(kPoolCardNum + 1, false);
    for (long i = kPoolCardNum; i < ids->size(); ++i) {
        int id = QLArray::tryToGetIntValue(ids, i);
        if (id >= 1 && id <= kPoolCardNum) inPool[id] = true;
    }
    // Only cards listed behind the slots are shown, so a list of exactly 52 entries leaves the
    // pool empty.
    for (int i = 0; i < kPoolCardNum; ++i) m_poolCards[i]->setVisible(inPool[i + 1]);
}

void EditLevelLayer::enableTouch() {
    // A second call must not register another listener, or one touch would be handled twice.
    if (m_touchListener) return;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    m_touchListener = listener;
}

void EditLevelLayer::disableTouch() {
    if (!m_touchListener) return;
    getEventDispatcher()->removeEventListener(m_touchListener);
    // Clearing the pointer is what lets enableTouch() register a new listener later.
    m_touchListener = nullptr;
}

engine::Rect EditLevelLayer::cardRect(CardNode* card) const {
    engine::Size size = CardNode::getSize();
    // Slots are children of their plates while pool cards are children of the layer; converting
    // through the parent makes both comparable with the touch point.
    engine::Vec2 world = card->getParent() ? card->getParent()->convertToWorldSpace(card->getPosition()) : card->getPosition();
    // A card's position is the middle of its top edge, so the rectangle reaches half a width to
    // either side and the full height down.
    return engine::Rect(world.x - size.width / 2.0f, world.y - size.height, size.width, size.height);
}

engine::Rect EditLevelLayer::plateRect(engine::LayerColor* plate) const {
    const engine::Size& size = plate->getContentSize();
    engine::Vec2 at = plate->getPosition();
    // Uses the plate's position in this layer without converting it, so it agrees with cardRect()
    // while the layer itself sits at the origin.
    return engine::Rect(at.x - size.width / 2.0f, at.y - size.height, size.width, size.height);
}

int EditLevelLayer::poolIndexOf(CardNode* card) const {
    for (int i = 0; i < kPoolCardNum; ++i)
        if (m_poolCards[i] == card) return i;
    // returnToPool() takes this -1 as a card that is not from the pool and leaves it alone.
    return -1;
}

bool EditLevelLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    engine::log("onTouchBegan");
    m_selectedIndex = -1;
    m_lastPoint = engine::Vec2::ZERO;
    engine::Vec2 point = touch->getLocation();
    // Runs from the highest draw order down, so where fanned cards overlap the one on top is
    // picked. Hidden cards are already placed and cannot be taken.
    for (int i = kPoolCardNum - 1; i >= 0; --i) {
        CardNode* card = m_poolCards[i];
        if (!card->isVisible() || !cardRect(card).containsPoint(point)) continue;
        m_selectedIndex = i;
        card->setLocalZOrder(kSelectedZOrder);
        m_lastPoint = point;
        return true;
    }
    // Backwards for the same reason: within a column the later slot lies over the earlier one.
    for (int k = kQueueCardNum - 1; k >= 0; --k) {
        if (m_queueCards[k]->getIsForward() && cardRect(m_queueCards[k]).containsPoint(point)) {
            queueCardToPool(m_queueCards[k], k);
            // The tap is complete here. The card has gone back to the pool and nothing is
            // selected, so no drag follows.
            return false;
        }
    }
    for (int k = kHeapCardNum - 1; k >= 0; --k) {
        if (m_heapCards[k]->getIsForward() && cardRect(m_heapCards[k]).containsPoint(point)) {
            heapCardToPool(m_heapCards[k], k);
            return false;
        }
    }
    return false;
}

void EditLevelLayer::onTouchMoved(engine::Touch* touch, engine::Event*) {
    engine::log("onTouchMoved");
    engine::Vec2 point = touch->getLocation();
    if (m_selectedIndex >= 0) {
        CardNode* card = m_poolCards[m_selectedIndex];
        // Moves by the distance since the last event instead of jumping to the touch point, so the
        // card keeps the spot where it was gripped.
        card->setPosition(card->getPosition() + (point - m_lastPoint));
    }
    m_lastPoint = point;
}

void EditLevelLayer::onTouchEnded(engine::Touch*, engine::Event*) {
    engine::log("onTouchEnded");
    if (m_selectedIndex >= 0) {
        CardNode* card = m_poolCards[m_selectedIndex];
        engine::Rect rect = cardRect(card);
        bool placed = false;
        for (int column = 0; column < kQueueColumnNum && !placed; ++column) {
            // The leftmost plate touched wins: a card lying across columns 2 and 3 goes to column
            // 2. If that column is full the card flies back; the next column is not tried. The
            // heap is considered only when no column is touched.
            if (rect.intersectsRect(plateRect(m_queuePlates[column]))) {
                poolCardToQueue(card, column);
                placed = true;
            }
        }
        if (!placed) {
            if (rect.intersectsRect(plateRect(m_heapPlate))) {
                poolCardToHeap(card);
            } else {
                flyBack(m_selectedIndex);
            }
        }
    }
    m_selectedIndex = -1;
    m_lastPoint = engine::Vec2::ZERO;
}

void EditLevelLayer::flyBack(int index) {
    CardNode* card = m_poolCards[index];
    // The draw order is restored after the move has ended, so the card glides over the others and
    // then slips back into its place in the fan.
    card->runAction(engine::Sequence::create({engine::MoveTo::create(kFlyBackTime, getPoolCardPosition(index)),
                                              engine::CallFunc::create([card, index]() { card->setLocalZOrder(index); })}));
}

void EditLevelLayer::returnToPool(CardNode* card) {
    int index = poolIndexOf(card);
    if (index < 0) return;
    // The card is hidden but already put back in its fan, because queueCardToPool() merely makes
    // it visible again.
    card->setVisible(false);
    card->setPosition(getPoolCardPosition(index));
    card->setLocalZOrder(index);
}

void EditLevelLayer::poolCardToQueue(CardNode* card, int column) {
    int start = queueColumnStart(column);
    // Fills from the far end of the column towards its start: column 3 tries slots 9, 8, 7 and 6
    // in turn.
    for (int k = start + column; k >= start; --k) {
        CardNode* node = m_queueCards[k];
        if (node->getIsForward()) continue;
        node->setShapeAndNum(card->getShape(), card->getNum());
        node->setIsForward(true);
        returnToPool(card);
        return;
    }
    // No free slot was found, so the card returns to its fan and stays available.
    flyBack(poolIndexOf(card));
}

void EditLevelLayer::poolCardToHeap(CardNode* card) {
    // The heap fills from slot 23 down to slot 0, and a full heap sends the card back as well.
    for (int k = kHeapCardNum - 1; k >= 0; --k) {
        CardNode* node = m_heapCards[k];
        if (node->getIsForward()) continue;
        node->setShapeAndNum(card->getShape(), card->getNum());
        node->setIsForward(true);
        returnToPool(card);
        return;
    }
    flyBack(poolIndexOf(card));
}

void EditLevelLayer::queueCardToPool(CardNode* node, int) {
    for (CardNode* card : m_poolCards) {
        // A slot does not remember which pool card filled it, so the card is found again by shape
        // and number. A random slot has no shape and brings no pool card back.
        if (card->getShape() == node->getShape() && card->getNum() == node->getNum() && node->getShape() != kCardShapeNone) {
            card->setVisible(true);
            break;
        }
    }
    node->setShapeAndNum(kCardShapeNone, kCardNumNone);
    // Face down marks the slot as free for the next drop.
    node->setIsForward(false);
}

void EditLevelLayer::heapCardToPool(CardNode* node, int index) { queueCardToPool(node, index); }

void EditLevelLayer::makeRandomSlot(CardNode* node) {
    node->setShapeAndNum(kRandomSlotShape, kRandomSlotNum);
    node->setIsForward(true);
    // The slot is now face up without an identity: drops pass over it as taken, yet no pool card
    // is used up.
    node->setShapeAndNum(kCardShapeNone, kCardNumNone);
}

void EditLevelLayer::queuePushRandomCardAction(engine::Ref*, int column) {
    // An invalid column would lead to slot indices outside the array.
    if (column < 0 || column >= kQueueColumnNum) return;
    int start = queueColumnStart(column);
    for (int k = start + column; k >= start; --k) {
        // Takes the same slot a dropped card would take; in a full column nothing happens.
        if (!m_queueCards[k]->getIsForward()) {
            makeRandomSlot(m_queueCards[k]);
            return;
        }
    }
}

void EditLevelLayer::heapPushRandomCardAction(engine::Ref*) {
    for (int k = kHeapCardNum - 1; k >= 0; --k) {
        if (!m_heapCards[k]->getIsForward()) {
            makeRandomSlot(m_heapCards[k]);
            return;
        }
    }
}

bool EditLevelLayer::save() {
    std::vector<int> pool;
    // Visible means not placed, so this collects the remaining cards in ascending index order.
    for (CardNode* card : m_poolCards)
        if (card->isVisible()) pool.push_back(card->getCardID());
    QLArray* ids = QLArray::create();
    // With the whole pool still visible the list stays empty, which loadLayout() reads as no
    // layout.
    if (static_cast<int>(pool.size()) < kPoolCardNum) {
        // Queue first, then heap, then the rest of the pool: loadLayout() finds entries by these
        // positions.
        for (CardNode* node : m_queueCards) ids->add(QLNumber::create(node->getCardID()));
        for (CardNode* node : m_heapCards) ids->add(QLNumber::create(node->getCardID()));
        // With fewer than two cards left there is nothing to shuffle and no range to draw from.
        if (pool.size() >= 2) {
            int last = static_cast<int>(pool.size()) - 1;
            // Mixes the remaining cards, which were collected in index order. Loading the layout
            // is not affected, as it only checks which IDs are in this part and not where.
            for (int i = 0; i < kShuffleSwaps; ++i) std::swap(pool[engine::randomInt(0, last)], pool[engine::randomInt(0, last)]);
        }
        for (int id : pool) ids->add(QLNumber::create(id));
    }
    // The configuration takes the new list before the store is asked to write, so the result
    // speaks for the file and not for the layout in memory.
    m_cfg->setCardIDs(ids);
    return EditLevelsManager::sharedInstance()->saveLevelCfg(m_cfg);
}

void EditLevelLayer::reset() {
    // Only the nodes change here; the configuration keeps its old list until the next save() or
    // test play. Hidden cards already sit in their fans, so showing them is enough.
    for (CardNode* card : m_poolCards) card->setVisible(true);
    for (CardNode* node : m_queueCards) {
        node->setShapeAndNum(kCardShapeNone, kCardNumNone);
        node->setIsForward(false);
    }
    for (CardNode* node : m_heapCards) {
        node->setShapeAndNum(kCardShapeNone, kCardNumNone);
        node->setIsForward(false);
    }
}

void EditLevelLayer::backAction(engine::Ref*) {
    // Leaves without save(), so changes made since the last save or test play are dropped with the
    // nodes.
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(kSceneFadeTime, EditLevelListLayer::scene()));
}

void EditLevelLayer::playAction(engine::Ref*) {
    // A failed write still plays the layout held in memory.
    save();
    // Built after save() so that the game gets the layout now on screen. If it cannot be created,
    // the editor simply stays open.
    GameData* game = GameData::create(m_cfg);
    if (!game) return;
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(kSceneFadeTime, EditGameLayer::scene(game)));
}

void EditLevelLayer::resetAction(engine::Ref*) {
    ResetConfirmLayer* confirm = ResetConfirmLayer::create();
    if (!confirm) return;
    // The layout is cleared only when the dialog reports the confirmation.
    confirm->setConfirmButtonCallback([this]() { reset(); });
    confirm->setAnimation(QLAlertBase::None);
    confirm->showInNode(this);
}

void EditLevelLayer::saveAction(engine::Ref*) {
    QLSystemMessage* message = QLSystemMessage::create(save() ? "已保存" : "保存失败");
    if (message) message->show();
}
