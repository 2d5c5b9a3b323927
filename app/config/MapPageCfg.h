#pragma once
// One page of the hall map: the point of every level on it, in page coordinates, and the range
// of levels it names.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace quillo2d {
class QLDictionary;
class QLDictionaryInt;
class QLRange;
class QLVec2;
} // namespace quillo2d

class MapPageCfg : public engine::Ref {
public:
    // One member of a map page file: level number (text key) -> "x,y". A value of another kind
    // gives no point but still widens the range.
    MapPageCfg(int page, quillo2d::QLDictionary* levels);
    ~MapPageCfg() override;

    int getPage() const { return m_page; }
    // Level number -> QLVec2.
    quillo2d::QLDictionaryInt* getLevelPoints() const { return m_levelPoints; }
    quillo2d::QLRange* getLevelRange() const { return m_levelRange; }
    bool containsLevel(int level) const;
    // (0, 0), with a warning, for a level without a point.
    engine::Vec2 getLevelPoint(int level) const;
    // Map coordinates: the page point shifted up by whole pages.
    engine::Vec2 convertMapPosition(int level, const engine::Size& pageSize) const;
    engine::Vec2 convertMapPosotion(const engine::Vec2& point, const engine::Size& pageSize) const;

private:
    quillo2d::QLDictionaryInt* m_levelPoints = nullptr;
    int m_page = 0;
    quillo2d::QLRange* m_levelRange = nullptr;
};
