/*
 * Offers the real frame, the screen sizes of three definitions and some phone presets as menu
 * items, and fits the game to the one tapped. Each item's callback carries its size to select(),
 * which moves the highlight, hands the size to the resolution manager, fits the screen and
 * reloads. The reload places the menus again, since fitting can change the window size and the
 * safe edges. When the screen is opened again, init() finds the highlighted item by comparing
 * sizes with the one the manager holds.
 */
#include "tools/menu/TestResolutionLayer.h"

#include "app/shell/AppShell.h"
#include "engine/media/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "framework/ui/QLResolution.h"
#include "framework/ui/QLResolutionManager.h"
#include "tools/menu/TestLayer.h"

using namespace quillo2d;

namespace {
constexpr float kDeviceFontSize = 22.0f;
constexpr float kDeviceTop = 30.0f;
const engine::Color3B kSelectedColor(255, 255, 255);
const engine::Color3B kOtherColor(150, 150, 150);

engine::MenuItemLabel* textItem(const std::string& text, const engine::MenuItem::Callback& callback) {
    return engine::MenuItemLabel::create(
        engine::Label::createWithSystemFont(text, TestLayerBase::kFontName, TestLayerBase::resValue(kDeviceFontSize)),
        callback);
}

// Without a view a default Size is returned, so the caller needs no null check.
engine::Size viewFrame() {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    return view ? view->getFrameSize() : engine::Size();
}

// Compares floats exactly, so a size matches only if the manager returns the same numbers it was
// given.
bool sameSize(const engine::Size& a, const engine::Size& b) { return a.width == b.width && a.height == b.height; }
} // namespace

engine::Scene* TestResolutionLayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (TestResolutionLayer* layer = create()) scene->addChild(layer);
    return scene;
}

TestResolutionLayer* TestResolutionLayer::create() {
    return engine::createInitialized<TestResolutionLayer>([](TestResolutionLayer* layer) { return layer->init(); });
}

bool TestResolutionLayer::init() {
    if (!TestLayerBase::init()) return false;
    m_presets = {
        {"iPhone 4", engine::Size(640, 960)},     {"iPhone 5", engine::Size(640, 1136)},
        {"iPhone 8", engine::Size(750, 1334)},    {"iPhone XS", engine::Size(1125, 2436)},
        {"iPhone XS Max", engine::Size(1242, 2688)},
    };
    engine::Size frame = viewFrame();
    engine::Size current = QLResolutionManager::sharedInstance()->getEnableTestFrameSize();
    // A default Size stands for the real frame: it is what the current-device item passes to
    // select(), and finding it in the manager highlights that item.
    engine::Size zero;

    // The callback reads the member when it is tapped, by which time the assignment has been made.
    m_currentDeviceItem = textItem(text("CurrentDevice") + " : " + sizeText("%dx%d", frame.width, frame.height),
                                   [this, zero](engine::Ref*) { select(m_currentDeviceItem, zero); });
    engine::Menu* deviceMenu = engine::Menu::create({m_currentDeviceItem});
    deviceMenu->setPosition(engine::Vec2::ZERO);
    addChild(deviceMenu);
    std::vector<engine::MenuItemLabel*> all = {m_currentDeviceItem};
    if (sameSize(current, zero)) m_selectedItem = m_currentDeviceItem;

    for (int d = 0; d < 3; ++d) {
        m_definitionMenus[d] = engine::Menu::create();
        int index = 0;
        // Columns 0 to 2 stand for definition values 1 to 3, hence the d + 1.
        for (QLResolutionType type : QLResolution::getResolutions(static_cast<QLDefinitionType>(d + 1))) {
            engine::Size size = QLResolution::getSize(type, true);
            engine::MenuItemLabel* item = textItem(sizeText("%dx%d", size.width, size.height), nullptr);
            // Set after creation because the callback captures the item itself.
            item->setCallback([this, item, size](engine::Ref*) { select(item, size); });
            item->setTag(index++);
            m_definitionMenus[d]->addChild(item);
            all.push_back(item);
            // The first match wins, so a size that appears both in a column and among the presets
            // is highlighted just once, in the column.
            if (!m_selectedItem && sameSize(current, size)) m_selectedItem = item;
        }
        m_definitionMenus[d]->alignItemsVertically();
        addChild(m_definitionMenus[d]);
    }
    m_presetMenu = engine::Menu::create();
    for (const auto& preset : m_presets) {
        engine::Size size = preset.second;
        engine::MenuItemLabel* item = textItem(preset.first + sizeText("(%dx%d)", size.width, size.height), nullptr);
        item->setCallback([this, item, size](engine::Ref*) { select(item, size); });
        m_presetMenu->addChild(item);
        all.push_back(item);
        if (!m_selectedItem && sameSize(current, size)) m_selectedItem = item;
    }
    m_presetMenu->alignItemsVertically();
    addChild(m_presetMenu);
    // With no matching size the selected item stays null and the whole list is drawn in the other
    // colour.
    for (engine::MenuItemLabel* item : all) item->getLabel()->setColor(item == m_selectedItem ? kSelectedColor : kOtherColor);
    layout();
    return true;
}

// Centres the three columns at quarters of the width, so at 480 they stand at 120, 240 and 360,
// with the presets above them. It uses every menu, so all must exist before it is called.
void TestResolutionLayer::layout() {
    engine::Size win = engine::Director::getInstance()->getWinSize();
    m_currentDeviceItem->setPosition(
        engine::Vec2(win.width / 2.0f, win.height - resValue(kDeviceTop) - QLResolutionManager::getSafeTopEdge()));
    for (int d = 0; d < 3; ++d) m_definitionMenus[d]->setPosition(engine::Vec2(win.width * (d + 1) / 4.0f, 0.4f * win.height));
    m_presetMenu->setPosition(engine::Vec2(win.width / 2.0f, 0.7f * win.height));
}

void TestResolutionLayer::select(engine::MenuItemLabel* item, const engine::Size& testSize) {
    // The old item is dimmed before the new one is lit, so tapping the selected item again leaves
    // it lit. There may be no old item if init() found no match.
    if (m_selectedItem) m_selectedItem->getLabel()->setColor(kOtherColor);
    m_selectedItem = item;
    item->getLabel()->setColor(kSelectedColor);
    // The manager must know the size before the fit below, which would otherwise work with the
    // previous one.
    QLResolutionManager::sharedInstance()->enableTestFrameSize(testSize);
    if (AppShell* shell = AppShellHolder::get()) {
        shell->fitResolution();
    } else {
        QLResolutionManager::sharedInstance()->fitResolution();
    }
    reload();
}

void TestResolutionLayer::reload() {
    TestLayerBase::reload();
    // The base's init() reloads before any item is made, and then there is nothing to place.
    if (m_currentDeviceItem) layout();
}

void TestResolutionLayer::backAction(engine::Ref*) { replaceScene(TestLayer::scene()); }
