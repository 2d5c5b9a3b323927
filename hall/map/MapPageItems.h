#pragma once
// The level points of one map page, built once when the page first comes into view and then
// only hidden and shown again, so a point keeps the look it was built with.
#include <functional>

#include "app/config/MapPageCfg.h"
#include "engine/base/Map.h"
#include "engine/base/Ref.h"
#include "framework/ui/QLScrollMenu.h"
#include "hall/map/MapLevelItem.h"

class MapPageItems : public engine::Ref {
public:
    std::function<void(MapLevelItem*)> pressItemCallback;

    // A null configuration builds nothing; a null menu keeps the points out of any menu.
    MapPageItems(quillo2d::QLScrollMenu* menu, MapPageCfg* cfg, const engine::Size& pageSize);
    ~MapPageItems() override;

    void pressItemAction(engine::Ref* sender);
    void showItems();
    void hiddenItems();
    bool isVisible() const { return m_isVisible; }
    const engine::IntMap<MapLevelItem*>& getLevelItems() const { return m_levelItems; }

private:
    engine::IntMap<MapLevelItem*> m_levelItems;
    bool m_isVisible = true;
};
