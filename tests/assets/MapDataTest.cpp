// The map's level points: every level of the 1500 on its page, inside it, and far enough from
// its neighbours (across page edges too) for a point to be tapped alone.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "assets/AssetsFixture.h"
#include "engine/base/FileUtils.h"
#include "framework/ui/QLMapLayer.h"
#include "support/StageTest.h"

namespace {

constexpr int kLevels = 1500;
constexpr int kLevelsPerPage = 30;
constexpr int kPages = 50;
constexpr float kPageWidth = 480, kPageHeight = 800;
constexpr float kMinDistance = 70;

struct Point {
    int page;
    float x, y;
};

class MapData : public ::testing::Test {
protected:
    void SetUp() override {
        assetstest::useResources();
        // Both files feed one map, so the tests see the 1500 levels together. A failed ASSERT
        // returns from SetUp and gtest then skips the test body, so no test runs on half-read
        // data.
        for (const char* file : {"0.json", "1.json"}) {
            rapidjson::Document doc;
            ASSERT_TRUE(assetstest::readJson(assetstest::resourcesDir() + "Config/MapPages/" + file, &doc)) << file;
            for (auto page = doc.MemberBegin(); page != doc.MemberEnd(); ++page) {
                int pageIndex = std::stoi(page->name.GetString());
                for (auto level = page->value.MemberBegin(); level != page->value.MemberEnd(); ++level) {
                    float x = 0, y = 0;
                    // Both numbers must parse; a text such as "69" alone gives 1 and stops the
                    // set-up.
                    ASSERT_EQ(std::sscanf(level->value.GetString(), "%f,%f", &x, &y), 2) << level->value.GetString();
                    int l = std::stoi(level->name.GetString());
                    // The assignment below would silently overwrite an earlier point, and the
                    // total could still come to 1500, so a repeated level has to be caught here.
                    EXPECT_EQ(m_points.count(l), 0u) << "level " << l << " listed twice";
                    m_points[l] = Point{pageIndex, x, y};
                }
            }
        }
    }
    std::map<int, Point> m_points;
};

TEST_F(MapData, EveryLevelHasAPointInsideItsPage) {
    // Fatal, because the lookups of levels 1 and 1500 at the end of this test throw if the level
    // is absent.
    ASSERT_EQ(m_points.size(), static_cast<size_t>(kLevels));
    for (const auto& [level, point] : m_points) {
        // Levels count from 1 and pages from 0: level 30 gives 29 / 30 = 0, level 31 gives 30 / 30
        // = 1 and level 1500 gives 1499 / 30 = 49.
        EXPECT_EQ(point.page, (level - 1) / kLevelsPerPage) << level;
        EXPECT_GT(point.x, 0) << level;
        EXPECT_LT(point.x, kPageWidth) << level;
        EXPECT_GT(point.y, 0) << level;
        EXPECT_LT(point.y, kPageHeight) << level;
    }
    EXPECT_EQ(m_points.at(1).x, 69);
    EXPECT_EQ(m_points.at(1).y, 71);
    EXPECT_EQ(m_points.at(1500).x, 61);
    EXPECT_EQ(m_points.at(1500).y, 730);
}

TEST_F(MapData, PointsKeepApartAcrossPageEdges) {
    // On the whole map, page p's points sit p page heights up.
    for (auto a = m_points.begin(); a != m_points.end(); ++a) {
        // Starting after a measures each pair once and never a point against itself, which would
        // give a distance of 0.
        for (auto b = std::next(a); b != m_points.end(); ++b) {
            // With y strictly between 0 and 800, points two pages apart differ by more than 800 in
            // height, so only the same page and its neighbours can break the 70 limit.
            if (std::abs(b->second.page - a->second.page) > 1) continue;
            float dx = a->second.x - b->second.x;
            // A point at y 790 on page 0 and one at y 10 on page 1 become 790 and 810, only 20
            // apart in height, so they must differ by at least about 67.1 in x.
            float dy = (a->second.y + a->second.page * kPageHeight) - (b->second.y + b->second.page * kPageHeight);
            EXPECT_GE(std::sqrt(dx * dx + dy * dy), kMinDistance) << a->first << " and " << b->first;
        }
    }
}

TEST_F(MapData, InfoNamesEachFilesLevels) {
    // The whole text is compared, so spacing and key order count too. The keys are the names of
    // the two files read in SetUp.
    EXPECT_EQ(assetstest::readWhole(assetstest::resourcesDir() + "Config/MapPages/info.json"),
              "{\"0\":\"1,900\",\"1\":\"901,1500\"}");
}

TEST_F(MapData, TheLayerDescriptionListsFiftyPagesAtEachDefinition) {
    engine::ValueMap map = engine::FileUtils::getInstance()->getValueMapFromFile("Map/MainMap.plist");
    ASSERT_FALSE(map.empty());
    const engine::ValueVector& images = map["Images"].asValueVector();
    // Fatal, because front() and back() below are undefined on an empty vector.
    ASSERT_EQ(images.size(), static_cast<size_t>(kPages));
    EXPECT_EQ(images.front().asString(), "Map/Pages/MapPage00.webp");
    EXPECT_EQ(images.back().asString(), "Map/Pages/MapPage49.webp");
    EXPECT_EQ(map["NumOfCache"].asInt(), 7);
    EXPECT_TRUE(map["BoundSize"].asValueMap()["UseWinSize"].asBool());
    // The same 3:5 shape as the 480 by 800 design page, 2.25 times as large.
    EXPECT_EQ(map["PageSize"].asValueMap()["D1080P"].asString(), "{1080,1800}");
    EXPECT_EQ(map.count("LastPageSize"), 0u);
}

// The hall builds its map from the layer description: fifty pages of one design size.
class MapLayer : public testsupport::StageTest {
protected:
    void SetUp() override {
        // This override hides the base version, so the stage is only set up if it is called here.
        StageTest::SetUp();
        assetstest::useResources();
    }
};

TEST_F(MapLayer, TheDescriptionGivesFiftyPagesOfTheDesignSize) {
    quillo2d::QLMapLayer* map = quillo2d::QLMapLayer::create("Map/MainMap.plist");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getNumberOfPage(), kPages);
    EXPECT_FLOAT_EQ(map->getPageSize().width, kPageWidth);
    EXPECT_FLOAT_EQ(map->getPageSize().height, kPageHeight);
}

} // namespace
