#pragma once
// The deal editor: a developer drags cards from four fans of the deck onto the seven tableau
// columns and the stock, marks positions that draw a random card when exposed, and saves the
// layout as the level's edited deal. A tap on a placed card sends it back to its fan.
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "tools/editors/EditLevelCfg.h"

namespace engine {
class EventListenerTouchOneByOne;
class LayerColor;
class Menu;
class Scene;
} // namespace engine
class CardNode;

class EditLevelLayer : public engine::Layer {
public:
    static constexpr int kPoolCardNum = 52;
    static constexpr int kQueueCardNum = 28;
    static constexpr int kHeapCardNum = 24;
    static constexpr int kQueueColumnNum = 7;
    static constexpr float kFlyBackTime = 0.1f;
    static constexpr int kSelectedZOrder = 100;

    static engine::Scene* scene(EditLevelCfg* cfg);
    // Null for a null configuration.
    static EditLevelLayer* create(EditLevelCfg* cfg);
    ~EditLevelLayer() override;

    virtual bool init(EditLevelCfg* cfg);
    virtual void enableTouch();
    virtual void disableTouch();
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    void backAction(engine::Ref* sender);
    void playAction(engine::Ref* sender);
    void resetAction(engine::Ref* sender);
    void saveAction(engine::Ref* sender);
    void queuePushRandomCardAction(engine::Ref* sender, int column);
    void heapPushRandomCardAction(engine::Ref* sender);

    // True when the store wrote the file.
    bool save();
    void reset();
    engine::Vec2 getPoolCardPosition(int index) const;
    static int getQueueColumn(int index);
    void initPoolCard(EditLevelCfg* cfg);
    void initQueue(EditLevelCfg* cfg);
    void initHeap(EditLevelCfg* cfg);
    void queueCardToPool(CardNode* node, int index);
    void heapCardToPool(CardNode* node, int index);
    void poolCardToQueue(CardNode* card, int column);
    void poolCardToHeap(CardNode* card);

    EditLevelCfg* getLevelCfg() const { return m_cfg; }
    CardNode* getPoolCard(int index) const { return m_poolCards[index]; }
    CardNode* getQueueCard(int index) const { return m_queueCards[index]; }
    CardNode* getHeapCard(int index) const { return m_heapCards[index]; }
    engine::LayerColor* getQueuePlate(int column) const { return m_queuePlates[column]; }
    engine::LayerColor* getHeapPlate() const { return m_heapPlate; }
    engine::Menu* getMenu() const { return m_menu; }
    int getSelectedIndex() const { return m_selectedIndex; }
    // The world rectangle a card node is hit in.
    engine::Rect cardRect(CardNode* card) const;

private:
    using engine::Layer::init;
    void loadLayout(EditLevelCfg* cfg);
    void flyBack(int index);
    void returnToPool(CardNode* node);
    void makeRandomSlot(CardNode* node);
    int poolIndexOf(CardNode* card) const;
    engine::Rect plateRect(engine::LayerColor* plate) const;

    EditLevelCfg* m_cfg = nullptr; // retained
    engine::Menu* m_menu = nullptr;
    engine::EventListenerTouchOneByOne* m_touchListener = nullptr;
    engine::Vec2 m_lastPoint;
    CardNode* m_poolCards[kPoolCardNum] = {};
    int m_selectedIndex = -1;
    CardNode* m_queueCards[kQueueCardNum] = {};
    CardNode* m_heapCards[kHeapCardNum] = {};
    engine::LayerColor* m_queuePlates[kQueueColumnNum] = {};
    engine::LayerColor* m_heapPlate = nullptr;
};
