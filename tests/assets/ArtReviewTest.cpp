// Contact sheets for a person to look at, drawn by the software renderer at 1080P into
// build/assets/review/: the 52 faces composed as the card sprite composes them, every frame with
// its name, the nine-slices at the sizes the screens give them, and a map page with its points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "ArtSupport.h"
#include "engine/base/FileUtils.h"
#include "engine/media/Label.h"
#include "engine/media/NineSliceSprite.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

using arttest::design;
using engine::Color4B;
using engine::Node;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

// Lays sprites and captions out on pages, draws each page with the software renderer and writes it
// as a PNG. A test calls stage() for an emptied scene with the two big sheets loaded, adds its
// nodes, and ends with save(). Flow hands out positions for pages whose boxes differ in size,
// while the card page uses a fixed grid and the map page takes its positions from a config file.
// The checks cover sprites that must exist, page room and the written file; the look itself is
// left to the person. The third entry of kDefinitions has to stay the 1080P one, since stage()
// selects it for each page.
const arttest::Definition& k1080P = arttest::kDefinitions[2];
const Color4B kTable(38, 110, 62, 255);
const Color4B kSlate(64, 84, 104, 255);

// Places boxes left to right in rows, top first, inside a page of the given width.
class Flow {
public:
    Flow(float width, float top, float gap) : m_width(width), m_x(gap), m_y(top), m_gap(gap) {}
    // The box's top-left corner (y up), or false when the page is full.
    Vec2 place(const Size& box) {
        // A box that would cross the right edge starts a new row, unless it is already first in
        // its row: a box wider than the page would otherwise leave an empty row behind. With width
        // 960 and gap 6, boxes 300 wide go to x = 6, 312 and 618; the fourth would need 1230, so
        // it wraps. Nothing stops at the page's foot: m_y may fall below zero, which callers learn
        // from bottom() afterwards.
        if (m_x + box.width + m_gap > m_width && m_x > m_gap) {
            m_x = m_gap;
            m_y -= m_row + m_gap;
            // Cleared after m_y has used it, so that the new row's height comes from its own boxes
            // and not from a taller row above.
            m_row = 0;
        }
        Vec2 at(m_x, m_y);
        m_x += box.width + m_gap;
        m_row = std::max(m_row, box.height);
        return at;
    }
    // The lower edge of the tallest box in the current row; with nothing placed yet it equals the
    // starting top.
    float bottom() const { return m_y - m_row; }

private:
    float m_width, m_x, m_y, m_gap, m_row = 0;
};

// The anchor is the text's top centre, so callers position it by the middle of its upper edge, one
// unit under the picture.
engine::Label* caption(const std::string& text, float size = 7.0f) {
    engine::Label* label = engine::Label::createWithSystemFont(text, "Arial", size);
    label->setAnchorPoint(Vec2(0.5f, 1.0f));
    label->setTextColor(Color4B(255, 255, 255, 255));
    return label;
}

// A card as the card sprite builds it: the ground anchored at its top centre, the pictures and
// the rank placed in the ground at their reference positions.
Node* card(int suit, int rank) {
    // Suit 0 stands for the back, and the rank is then ignored.
    Sprite* ground = Sprite::createWithSpriteFrameName(suit ? "card/di_forward.png" : "card/di_back.png");
    // An empty node keeps the caller's positioning code working when the ground frame is missing;
    // the page then shows a hole in that place.
    if (!ground) return Node::create();
    ground->setAnchorPoint(Vec2(0.5f, 1.0f));
    if (suit == 0) return ground;
    char name[64];
    // Ranks 11 to 13 have a picture per suit and rank, lower ranks share the suit's: suit 2 rank
    // 12 reads card/shape_2_12.png, suit 2 rank 7 reads card/shape_2.png.
    if (rank >= 11) std::snprintf(name, sizeof(name), "card/shape_%d_%d.png", suit, rank);
    else std::snprintf(name, sizeof(name), "card/shape_%d.png", suit);
    if (Sprite* picture = Sprite::createWithSpriteFrameName(name)) {
        // 113 and 169 are half of the 226 x 338 card size used by the page grid, so the pictures
        // of ranks 11 to 13 sit in the middle and the plain suit picture sits lower.
        picture->setPosition(design(113), design(rank >= 11 ? 169 : 110));
        ground->addChild(picture);
    }
    // The small corner picture is the suit's own for every rank, so the name is built again after
    // ranks 11 to 13 used another one.
    std::snprintf(name, sizeof(name), "card/shape_%d.png", suit);
    if (Sprite* small = Sprite::createWithSpriteFrameName(name)) {
        small->setPosition(design(179), design(292));
        small->setScale(0.356f, 0.367f);
        ground->addChild(small);
    }
    // Suits 1 and 3 take the red numbers, 2 and 4 the blue: suit 2 rank 7 reads card/blue_7.png.
    std::snprintf(name, sizeof(name), "card/%s_%d.png", (suit == 1 || suit == 3) ? "red" : "blue", rank);
    if (Sprite* number = Sprite::createWithSpriteFrameName(name)) {
        number->setPosition(design(51), design(282));
        ground->addChild(number);
    }
    return ground;
}

// Centres the overlay as a child, so it follows the node when the caller moves it later. A missing
// overlay frame leaves the node as it was, without a failure.
Node* place(Node* node, const char* overlay) {
    if (Sprite* top = Sprite::createWithSpriteFrameName(overlay)) {
        top->setPosition(node->getContentSize().width / 2, node->getContentSize().height / 2);
        node->addChild(top);
    }
    return node;
}

// The frame size given to the constructor is the page size in pixels; the derived fixtures change
// nothing else.
class ArtReview : public arttest::ArtTest {
protected:
    // 2160 px wide at 1080P: 960 design units.
    explicit ArtReview(const Size& frame = Size(2160, 3240)) : ArtTest(frame) {}

    engine::Scene* stage(const Color4B& colour) {
        // The definition is chosen before the sheets are loaded, because their names resolve
        // through its folder.
        useDefinition(k1080P);
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("GameLayer/Plist/GameLayer.plist");
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("HallLayer/Plist/HallLayer.plist");
        // A test may call this once per page, so a running scene is emptied and used again;
        // otherwise the last page's nodes would show on the next one.
        engine::Scene* scene = director()->getRunningScene();
        if (scene) scene->removeAllChildren();
        else scene = runScene();
        engine::LayerColor* ground = engine::LayerColor::create(colour);
        ground->setContentSize(director()->getWinSize());
        scene->addChild(ground);
        return scene;
    }
    std::string save(const std::string& name) {
        // A frame has to run after the nodes were added, so that drawLastFrame has them to draw.
        // The path is returned whether or not the write worked; a failed write is reported by the
        // check on saveScreenshot.
        frames(1);
        engine::SoftwareRenderer backend;
        drawLastFrame(&backend);
        const std::string path = reviewFolder() + name + ".png";
        EXPECT_TRUE(backend.saveScreenshot(path)) << path;
        return path;
    }
};

class ArtCardReview : public ArtReview {
protected:
    // Wider than tall, to hold thirteen cards across and five rows: one per suit and one for the
    // back and the empty places.
    ArtCardReview() : ArtReview(Size(2180, 1240)) {}
};

} // namespace

TEST_F(ArtCardReview, FacesBackAndPlaces) {
    engine::Scene* scene = stage(kTable);
    const float w = design(226), h = design(338), gap = 6.0f;
    const float top = director()->getWinSize().height - gap;
    for (int suit = 1; suit <= 4; ++suit) {
        for (int rank = 1; rank <= 13; ++rank) {
            Node* face = card(suit, rank);
            // Cards hang from their top centre, hence the added w / 2: rank 1 is centred at 6 + w
            // / 2 and rank 2 at 12 + 1.5 w.
            face->setPosition(gap + (rank - 1) * (w + gap) + w / 2, top - (suit - 1) * (h + gap));
            scene->addChild(face);
        }
    }
    // Slot 0 is the card back and slot 1 the bare place; slots 2 and 3 lay a picture over the same
    // place frame.
    const char* overlays[] = {nullptr, nullptr, "main/shadow_turn.png", "main/shadow_A.png"};
    for (int k = 0; k < 4; ++k) {
        Node* node = k == 0 ? card(0, 0) : Sprite::createWithSpriteFrameName("main/shadow_card.png");
        ASSERT_NE(node, nullptr);
        if (overlays[k]) place(node, overlays[k]);
        // The place sprites get the anchor that card() gives its ground, so the four slots hang
        // level in the fifth row.
        node->setAnchorPoint(Vec2(0.5f, 1.0f));
        node->setPosition(gap + k * (w + gap) + w / 2, top - 4 * (h + gap));
        scene->addChild(node);
    }
    EXPECT_NE(save("cards"), "");
}

TEST_F(ArtReview, EveryFrameWithItsName) {
    const auto& sheets = arttest::expectedSheets()["sheets"];
    // The two big sheets get a page each; the small effect sheets share one.
    const std::vector<std::pair<std::string, std::vector<std::string>>> pages = {
        {"frames_GameLayer", {"GameLayer/Plist/GameLayer.plist"}},
        {"frames_HallLayer", {"HallLayer/Plist/HallLayer.plist"}},
        {"frames_effects",
         {"GameLayer/Animations/CollectCardEffect/CollectCardEffect0.plist",
          "GameLayer/Animations/MagicEffect/MagicEffect0.plist", "Animation/LevelpointEffect/LevelpointEffect0.plist",
          "Animation/MapAwardEffect/MapAwardEffect0.plist",
          "Animation/ShopVideoRewardEffect/ShopVideoRewardEffect0.plist"}},
    };
    for (const auto& page : pages) {
        engine::Scene* scene = stage(kSlate);
        const Size win = director()->getWinSize();
        Flow flow(win.width, win.height - 6, 6);
        for (const std::string& sheet : page.second) {
            // Looking up a missing member with [] is an assertion failure in RapidJSON, so the
            // name is checked before it is used below.
            ASSERT_TRUE(sheets.HasMember(sheet.c_str())) << sheet;
            // stage() has loaded the two big sheets; the effect sheets are loaded here.
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
            const auto& list = sheets[sheet.c_str()]["frames"];
            for (auto f = list.MemberBegin(); f != list.MemberEnd(); ++f) {
                Sprite* sprite = Sprite::createWithSpriteFrameName(f->name.GetString());
                ASSERT_NE(sprite, nullptr) << f->name.GetString();
                engine::Label* label = caption(f->name.GetString());
                const Size picture = sprite->getContentSize();
                // The wider of picture and caption sets the width, so a long name can't run into
                // its neighbour. A 20 x 30 picture with a caption 50 wide takes a 50 x 40 box, its
                // caption starting 31 below the top.
                const Size box(std::max(picture.width, label->getContentSize().width), picture.height + 10);
                const Vec2 at = flow.place(box);
                sprite->setAnchorPoint(Vec2(0.5f, 1.0f));
                sprite->setPosition(at.x + box.width / 2, at.y);
                label->setPosition(at.x + box.width / 2, at.y - picture.height - 1);
                scene->addChild(sprite);
                scene->addChild(label);
            }
        }
        // Flow goes on below the page without a sign, so overflow is found here, after the last
        // box.
        EXPECT_GT(flow.bottom(), 0.0f) << "the page is too small for " << page.first;
        EXPECT_NE(save(page.first), "");
    }
}

TEST_F(ArtReview, NineSlicesAtTheirSizes) {
    engine::Scene* scene = stage(kSlate);
    const Size win = director()->getWinSize();
    Flow flow(win.width, win.height - 6, 6);
    // Half size, so the biggest dialogs fit the page beside the bars.
    const float scale = 0.5f;
    for (const auto& entry : arttest::expectedSheets()["nineSlices"].GetArray()) {
        // Entries without an insets array keep the zero rectangle, which leaves the choice of the
        // stretched middle to the sprite.
        engine::Rect insets = engine::Rect::ZERO;
        if (entry["insets"].IsArray()) {
            const auto& i = entry["insets"];
            insets = engine::Rect(design(i[0].GetDouble()), design(i[1].GetDouble()), design(i[2].GetDouble()),
                                  design(i[3].GetDouble()));
        }
        for (const auto& wanted : entry["sizes"].GetArray()) {
            const Size size(design(wanted[0].GetDouble()), design(wanted[1].GetDouble()));
            auto* panel = engine::NineSliceSprite::createWithSpriteFrameName(entry["frame"].GetString(), insets);
            ASSERT_NE(panel, nullptr) << entry["frame"].GetString();
            // The panel is laid out at its full size and scaled afterwards. Halving the preferred
            // size instead would leave the corners at full size and shrink the middle alone, which
            // is not how the screens look.
            panel->setPreferredSize(size);
            panel->setScale(scale);
            char text[128];
            // %g prints whole sizes without trailing zeros, such as 1364x1706.
            std::snprintf(text, sizeof(text), "%s %gx%g", entry["frame"].GetString(), wanted[0].GetDouble(),
                          wanted[1].GetDouble());
            engine::Label* label = caption(text);
            const Size box(std::max(size.width * scale, label->getContentSize().width), size.height * scale + 10);
            const Vec2 at = flow.place(box);
            panel->setAnchorPoint(Vec2(0.5f, 1.0f));
            panel->setPosition(at.x + box.width / 2, at.y);
            label->setPosition(at.x + box.width / 2, at.y - size.height * scale - 1);
            scene->addChild(panel);
            scene->addChild(label);
        }
    }
    EXPECT_GT(flow.bottom(), 0.0f);
    EXPECT_NE(save("nine_slices"), "");
}

namespace {

// At 2.25 pixels per design unit (2160 for 960), 1080 x 1800 is 480 x 800 units, which is exactly
// one map page.
class ArtMapReview : public ArtReview {
protected:
    ArtMapReview() : ArtReview(Size(1080, 1800)) {}
};

} // namespace

TEST_F(ArtMapReview, TheFirstPageWithItsPointsAndTheGirl) {
    engine::Scene* scene = stage(kSlate);
    Sprite* page = Sprite::create("Map/Pages/MapPage00.webp");
    ASSERT_NE(page, nullptr);
    // With its bottom left corner at the origin, the page shares its coordinates with the scene,
    // so the points' positions can be used as they are read.
    page->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    scene->addChild(page);
    EXPECT_EQ(page->getContentSize(), Size(480, 800)) << "a page is 480 x 800 design units at every definition";

    rapidjson::Document points;
    std::string text = engine::FileUtils::getInstance()->getStringFromFile("Config/MapPages/0.json");
    points.Parse(text.c_str());
    ASSERT_TRUE(!points.HasParseError() && points.IsObject() && points.HasMember("0")) << "no points of page 0";
    // A made-up progress that brings out each look: level 11 is lit with a badge and an orange
    // number, 12 is lit with a white number and the girl, 13 is gray.
    const int newest = 12;
    for (auto entry = points["0"].MemberBegin(); entry != points["0"].MemberEnd(); ++entry) {
        const int level = std::atoi(entry->name.GetString());
        float x = 0, y = 0;
        // The value is text such as "120,45", already in design units, so it does not pass through
        // design() like the other numbers here.
        ASSERT_EQ(std::sscanf(entry->value.GetString(), "%f,%f", &x, &y), 2);
        Sprite* point = Sprite::createWithSpriteFrameName(level <= newest ? "map/level_light.png" : "map/level_gray.png");
        ASSERT_NE(point, nullptr);
        point->setPosition(x, y);
        scene->addChild(point);
        if (level < newest) {
            if (Sprite* badge = Sprite::createWithSpriteFrameName("map/level_reward.png")) {
                badge->setPosition(point->getContentSize().width / 2, point->getContentSize().height / 2);
                point->addChild(badge);
            }
        }
        engine::Label* number = engine::Label::createWithTTF(entry->name.GetString(),
                                                             "Fonts/NotoSans-SemiCondensedBold.ttf", design(100));
        // Without a label the point is still drawn, just unnumbered.
        if (number) {
            number->setTextColor(level < newest ? Color4B(255, 78, 0, 255) : Color4B(255, 255, 255, 255));
            number->enableShadow(level <= newest ? Color4B(188, 0, 53, 255) : Color4B(96, 96, 96, 255), Size(0, -2));
            number->setPosition(point->getContentSize().width / 2, design(110));
            point->addChild(number);
        }
        if (level == newest) {
            Sprite* girl = Sprite::createWithSpriteFrameName("map/girl.png");
            ASSERT_NE(girl, nullptr);
            girl->setAnchorPoint(Vec2(0.5f, 0.0f));
            girl->setPosition(x, y + design(97));
            // Later turns of the loop add more points to the scene; the higher order keeps the
            // girl in front of them.
            scene->addChild(girl, 5);
        }
    }
    EXPECT_NE(save("map_page"), "");
}
