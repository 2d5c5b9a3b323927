/*
 * Lists the store's levels in a scrolling table, three buttons to a row, and opens the deal editor
 * for a tapped or newly created level. The list layer feeds the table: it turns a row number into
 * three configurations and puts them into a recycled cell, or into a new one if none is free. A
 * button retains its configuration and passes itself as the sender of a tap, so levelAction()
 * finds the level there. That is why a recycled cell needs new configurations but no new
 * callbacks.
 */
#include "tools/editors/EditLevelListLayer.h"

#include <cstdio>

#include "engine/media/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "framework/ui/QLResNumber.h"
#include "framework/ui/QLResolutionManager.h"
#include "tools/editors/EditLevelLayer.h"
#include "tools/editors/EditLevelsManager.h"
#include "tools/menu/TestLayer.h"

using namespace quillo2d;

const char* const EditLevelListCell::kReuseIdentifier = "EditLevelListCell";

namespace {
float type4(float value) {
    QLResNumber* number = QLResNumber::create(value, kQLResolution480x854);
    // Falls back to the unconverted value when no number object could be made; type3() does the
    // same for its own resolution.
    return number ? number->floatValue() : value;
}
float type3(float value) {
    QLResNumber* number = QLResNumber::create(value, kQLResolution480x800);
    return number ? number->floatValue() : value;
}
constexpr float kTitleFontSize = 22.0f;
constexpr float kEdge = 3.0f;
constexpr float kTableBottom = 40.0f;
constexpr float kTableGap = 10.0f;
constexpr float kRowHeight = 36.0f;
constexpr float kButtonFontSize = 18.0f;
constexpr float kCellEdge = 10.0f;
constexpr float kCellGap = 5.0f;
} // namespace

// Level button.

EditLevelListCellButton* EditLevelListCellButton::create(EditLevelCfg* cfg) {
    return engine::createInitialized<EditLevelListCellButton>([cfg](EditLevelListCellButton* b) { return b->init(cfg); });
}

EditLevelListCellButton::~EditLevelListCellButton() { engine::safeRelease(m_cfg); }

std::string EditLevelListCellButton::titleFor(EditLevelCfg* cfg) {
    if (!cfg) return "";
    char text[48];
    // A level that is not the shipped deal gets the suffix, so an edited level 12 reads 关卡12(已编辑).
    std::snprintf(text, sizeof text, "关卡%d%s", cfg->getLevelID(), cfg->getIsLoadFromBundle() ? "" : "(已编辑)");
    return text;
}

bool EditLevelListCellButton::init(EditLevelCfg* cfg) {
    engine::Label* label = engine::Label::createWithSystemFont(titleFor(cfg), TestLayerBase::kFontName, type3(kButtonFontSize));
    // Created without a callback; tableLayerCellForRow() sets it once the whole cell exists.
    if (!initWithLabel(label, nullptr)) return false;
    engine::assignRetained(m_cfg, cfg);
    return true;
}

void EditLevelListCellButton::reload(EditLevelCfg* cfg) {
    // Compares the objects and not their contents, so title and visibility are renewed only when a
    // different configuration arrives.
    if (cfg == m_cfg) return;
    engine::assignRetained(m_cfg, cfg);
    setString(titleFor(cfg));
    // A recycled cell may go from a full row to a last row with fewer levels, or the other way
    // round, so visibility is set both ways.
    setVisible(cfg != nullptr);
}

// Cell.

EditLevelListCell* EditLevelListCell::create(EditLevelCfg* cfg1, EditLevelCfg* cfg2, EditLevelCfg* cfg3) {
    return engine::createInitialized<EditLevelListCell>(
        [=](EditLevelListCell* cell) { return cell->init(cfg1, cfg2, cfg3); });
}

bool EditLevelListCell::init(EditLevelCfg* cfg1, EditLevelCfg* cfg2, EditLevelCfg* cfg3) {
    // Registers the cell under the identifier by which the list later asks for recycled cells.
    if (!QLTableLayerCell::init(kReuseIdentifier)) return false;
    m_menu = QLScrollMenu::create();
    if (!m_menu) return false;
    m_menu->setPosition(engine::Vec2::ZERO);
    addChild(m_menu);
    engine::Size win = engine::Director::getInstance()->getWinSize();
    // Three equal slots share what is left after the safe edges, two outer margins and two gaps.
    // With a width of 480, no safe edges and lengths that convert to themselves, a slot is (480 -
    // 20 - 10) / 3 = 150 wide and the centres lie at 85, 240 and 395.
    float slot = (win.width - QLResolutionManager::getSafeLeftEdge() - QLResolutionManager::getSafeRightEdge() -
                  2.0f * type3(kCellEdge) - 2.0f * type3(kCellGap)) / 3.0f;
    float y = type4(kRowHeight) / 2.0f;
    float x = slot / 2.0f + type3(kCellEdge);
    // Pointers to the three members let one loop create, place and store the buttons.
    EditLevelListCellButton** buttons[3] = {&m_button1, &m_button2, &m_button3};
    EditLevelCfg* cfgs[3] = {cfg1, cfg2, cfg3};
    for (int i = 0; i < 3; ++i) {
        *buttons[i] = EditLevelListCellButton::create(cfgs[i]);
        // One missing button fails the whole cell, because reload() uses all three without
        // checking.
        if (!*buttons[i]) return false;
        (*buttons[i])->setPosition(engine::Vec2(x, y));
        (*buttons[i])->setVisible(cfgs[i] != nullptr);
        m_menu->addChild(*buttons[i]);
        x += slot + type3(kCellGap);
    }
    return true;
}

void EditLevelListCell::reload(EditLevelCfg* cfg1, EditLevelCfg* cfg2, EditLevelCfg* cfg3) {
    m_button1->reload(cfg1);
    m_button2->reload(cfg2);
    m_button3->reload(cfg3);
}

// List.

engine::Scene* EditLevelListLayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (EditLevelListLayer* layer = create()) scene->addChild(layer);
    return scene;
}

EditLevelListLayer* EditLevelListLayer::create() {
    return engine::createInitialized<EditLevelListLayer>([](EditLevelListLayer* layer) { return layer->init(); });
}

bool EditLevelListLayer::init() {
    // Has to come first, since the menu and the back item used below are not created in this
    // method.
    if (!TestLayerBase::init()) return false;
    EditLevelsManager* store = EditLevelsManager::sharedInstance();
    engine::Size win = engine::Director::getInstance()->getWinSize();
    // Shared by the title, the new level item and the back item, which are all anchored at their
    // top edges and so line up.
    float top = win.height - QLResolutionManager::getSafeTopEdge() - type4(kEdge);

    char title[48];
    std::snprintf(title, sizeof title, "总关数(%d)", store->totalCount());
    m_titleLabel = engine::Label::createWithSystemFont(title, kFontName, type4(kTitleFontSize));
    m_titleLabel->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    m_titleLabel->setPosition(engine::Vec2(win.width / 2.0f, top));
    addChild(m_titleLabel);

    m_newLevelItem = engine::MenuItemLabel::create(
        engine::Label::createWithSystemFont("新建关卡", kFontName, type4(kTitleFontSize)),
        [this](engine::Ref* sender) { createNewLevelAction(sender); });
    m_newLevelItem->setAnchorPoint(engine::Vec2(1.0f, 1.0f));
    m_newLevelItem->setPosition(engine::Vec2(win.width - QLResolutionManager::getSafeRightEdge() - type4(kEdge), top));
    m_menu->addChild(m_newLevelItem);

    m_backItem->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    m_backItem->setPosition(engine::Vec2(QLResolutionManager::getSafeLeftEdge() + type4(kEdge), top));

    float left = QLResolutionManager::getSafeLeftEdge(), right = QLResolutionManager::getSafeRightEdge();
    float bottom = QLResolutionManager::getSafeBottomEdge();
    // What remains between title and bottom margin. Since the table stands on that margin, its
    // upper edge ends kTableGap below the title.
    float height = top - m_titleLabel->getContentSize().height - bottom - type4(kTableBottom) - kTableGap;
    m_table = QLTableLayer::create(engine::Size(win.width - left - right, height), this);
    if (!m_table) return false;
    m_table->setAnchorCountsForPosition(true);
    m_table->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    m_table->setPosition(engine::Vec2(win.width / 2.0f, bottom + type4(kTableBottom)));
    // Cells centre their buttons using the same constant, so the two have to change together.
    m_table->setRowHeight(type4(kRowHeight));
    addChild(m_table);
    hiddenFitInfo();
    return true;
}

int EditLevelListLayer::tableLayerNumberOfRows(QLTableLayer*) {
    int count = EditLevelsManager::sharedInstance()->totalCount();
    // Rounds up so that a partly filled last row is counted: at three per row, 7 levels give 9 / 3
    // = 3 rows, 6 give 8 / 3 = 2, and none give 0.
    return (count + kLevelsPerRow - 1) / kLevelsPerRow;
}

QLTableLayerCell* EditLevelListLayer::tableLayerCellForRow(QLTableLayer* table, unsigned int row) {
    EditLevelsManager* store = EditLevelsManager::sharedInstance();
    // Rows count from 0 and levels from 1, so row 2 starts at level 7 and also shows 8 and 9.
    int first = kLevelsPerRow * static_cast<int>(row) + 1;
    EditLevelCfg* cfg1 = store->getLevelCfg(first);
    EditLevelCfg* cfg2 = store->getLevelCfg(first + 1);
    EditLevelCfg* cfg3 = store->getLevelCfg(first + 2);
    // A recycled cell still has the callbacks it got when it was created, so exchanging its
    // configurations is enough.
    if (auto* reused = dynamic_cast<EditLevelListCell*>(table->dequeueReusableCellWithIdentifier(EditLevelListCell::kReuseIdentifier))) {
        reused->reload(cfg1, cfg2, cfg3);
        return reused;
    }
    EditLevelListCell* cell = EditLevelListCell::create(cfg1, cfg2, cfg3);
    if (!cell) return nullptr;
    // Wired once per cell. The callback does not capture a level, which would be out of date after
    // the first reuse.
    for (EditLevelListCellButton* button : {cell->button1(), cell->button2(), cell->button3()})
        button->setCallback([this](engine::Ref* sender) { levelAction(sender); });
    return cell;
}

void EditLevelListLayer::createNewLevelAction(engine::Ref*) {
    EditLevelCfg* cfg = EditLevelsManager::sharedInstance()->createNewLevelCfg();
    // If the store returns no configuration, the list stays on screen.
    if (cfg) replaceScene(EditLevelLayer::scene(cfg));
}

void EditLevelListLayer::levelAction(engine::Ref* sender) {
    auto* button = dynamic_cast<EditLevelListCellButton*>(sender);
    // The editor layer takes its own reference during init(), so the configuration stays alive
    // when this list and its buttons are released.
    if (button && button->getLevelCfg()) replaceScene(EditLevelLayer::scene(button->getLevelCfg()));
}

void EditLevelListLayer::backAction(engine::Ref*) { replaceScene(TestLayer::scene()); }
