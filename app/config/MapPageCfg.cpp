/*
 * Turns one page's table of level numbers and position texts into a point lookup and a covering
 * level range, then shifts points from page to map coordinates. The constructor does all the
 * parsing; DataConfig uses containsLevel to find the page for a level, and the conversion methods
 * build on getLevelPoint.
 */
#include "app/config/MapPageCfg.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "framework/core/QLDictionary.h"
#include "framework/core/QLDictionaryInt.h"
#include "framework/core/QLRange.h"
#include "framework/core/QLString.h"
#include "framework/core/QLVec2.h"

MapPageCfg::MapPageCfg(int page, quillo2d::QLDictionary* levels) : m_page(page) {
    engine::assignRetained(m_levelPoints, quillo2d::QLDictionaryInt::create());
    engine::assignRetained(m_levelRange, quillo2d::QLRange::create(0, 0));
    // The range stays at 0 to 0 on this early exit, and the other methods check the pointers
    // because either may be null.
    if (!levels || !m_levelPoints || !m_levelRange) return;
    for (const auto& entry : *levels) {
        const int level = quillo2d::QLString::intValue(entry.first);
        const int from = m_levelRange->intFrom();
        const int to = m_levelRange->intTo();
        // An end of 0 means that no level has been seen yet. Keys 33, 31, 35 give 33-33, 31-33 and
        // 31-35, so their order does not matter. Without this test the starting 0 would remain the
        // lower end.
        if (from != 0 && to != 0) {
            m_levelRange->set(std::min(from, level), std::max(to, level));
        } else {
            m_levelRange->set(level, level);
        }
        if (auto* text = engine::refCast<quillo2d::QLString>(entry.second)) {
            m_levelPoints->setObjectForKey(quillo2d::QLVec2::create(text->getString()), level);
        }
    }
}

MapPageCfg::~MapPageCfg() {
    engine::safeRelease(m_levelPoints);
    engine::safeRelease(m_levelRange);
}

// Tests the span, not the points: a page naming 31 and 35 also claims level 33.
bool MapPageCfg::containsLevel(int level) const { return m_levelRange && m_levelRange->contains(level); }

engine::Vec2 MapPageCfg::getLevelPoint(int level) const {
    auto* point = m_levelPoints ? engine::refCast<quillo2d::QLVec2>(m_levelPoints->objectForKey(level)) : nullptr;
    if (!point) {
        engine::log("Warning: can not find level point for level %d", level);
        return engine::Vec2(0, 0);
    }
    return point->getVec2();
}

engine::Vec2 MapPageCfg::convertMapPosition(int level, const engine::Size& pageSize) const {
    return convertMapPosotion(getLevelPoint(level), pageSize);
}

engine::Vec2 MapPageCfg::convertMapPosotion(const engine::Vec2& point, const engine::Size& pageSize) const {
    // With a page height of 1000, y = 250 on page 2 becomes 250 + 1000 * 2 = 2250; page 0 is not
    // shifted, and x is unchanged.
    return engine::Vec2(point.x, point.y + pageSize.height * static_cast<float>(m_page));
}
