/*
 * Turns the configured level points of a page into buttons keyed by level, and forwards their taps
 * through pressItemCallback. All buttons are made in the constructor; showing and hiding then only
 * switch their visibility, and m_isVisible makes a repeated call return early.
 */
#include "hall/map/MapPageItems.h"

#include "app/sound/SoundManager.h"
#include "framework/core/QLDictionaryInt.h"
#include "framework/core/QLVec2.h"

MapPageItems::MapPageItems(quillo2d::QLScrollMenu* menu, MapPageCfg* cfg, const engine::Size& pageSize) {
    if (!cfg || !cfg->getLevelPoints()) return;
    for (const auto& entry : *cfg->getLevelPoints()) {
        auto* point = engine::refCast<quillo2d::QLVec2>(entry.second);
        if (!point) continue;
        // The lambda keeps a bare this, so this object must outlive any tap on its buttons, which
        // the menu holds too.
        MapLevelItem* item = MapLevelItem::create(entry.first, [this](engine::Ref* sender) { pressItemAction(sender); });
        if (!item) continue;
        item->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        item->setPosition(cfg->convertMapPosotion(point->getVec2(), pageSize));
        if (menu) menu->addChild(item);
        m_levelItems.insert(entry.first, item);
    }
}

MapPageItems::~MapPageItems() = default;

void MapPageItems::pressItemAction(engine::Ref* sender) {
    SoundManager::playButtonEffect();
    // Read at the moment of the tap, so the owner can set the callback after construction.
    if (pressItemCallback) pressItemCallback(engine::refCast<MapLevelItem>(sender));
}

void MapPageItems::showItems() {
    if (m_isVisible) return;
    m_isVisible = true;
    for (const auto& entry : m_levelItems) entry.second->setVisible(true);
}

void MapPageItems::hiddenItems() {
    if (!m_isVisible) return;
    m_isVisible = false;
    for (const auto& entry : m_levelItems) entry.second->setVisible(false);
}
