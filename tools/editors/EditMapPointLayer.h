#pragma once
// The hall with editing added: every level point of the map can be dragged, a point for the next
// level added, and the positions saved under "MapPageCfg/" in the writable folder, in the format
// the game reads its map from; the developer copies the files into the assets by hand.
#include <string>
#include <vector>

#include "hall/map/MainMapLayer.h"

namespace engine {
class EventListenerTouchOneByOne;
}

class EditMapPointLayer : public MainMapLayer {
public:
    static constexpr int kMapPointPageNumPerFile = 30;

    static engine::Scene* scene();
    static EditMapPointLayer* create();
    ~EditMapPointLayer() override;
    bool init() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    void mapLayerWillShowPage(quillo2d::QLMapLayer* map, int page) override;
    void mapLayerDidUnloadPage(quillo2d::QLMapLayer* map, int page) override;

    void editBackAction(engine::Ref* sender);
    // True when the folder and every file were written.
    bool editSaveAction(engine::Ref* sender);
    void editAddLevelItemAction(engine::Ref* sender);

    // "%d" for a whole number, else "%.2f".
    static std::string positionNumber(float value);
    std::string getSaveFolder() const;

    int getLevelCount() const { return m_levelCount; }
    const std::vector<MapLevelItem*>& getAllItems() const { return m_allItems; }
    MapLevelItem* getSelectedItem() const { return m_selectedItem; }
    engine::Menu* getEditMenu() const { return m_editMenu; }

private:
    void collect(MapPageItems* items);
    void select(MapLevelItem* item);

    int m_levelCount = 0;
    std::vector<MapLevelItem*> m_allItems; // each retained
    MapLevelItem* m_selectedItem = nullptr; // retained
    engine::EventListenerTouchOneByOne* m_touchListener = nullptr;
    engine::Menu* m_editMenu = nullptr;
};
