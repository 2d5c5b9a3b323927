/*
 * Turns the inherited map into a surface for dragging level points. Opening the screen builds the
 * pages up front and gathers their points in m_allItems, which touch handling, adding and saving
 * all share. A touch picks the first visible point under the finger, moves it and lets it go at
 * the end. Saving walks the same list, works out page and file from each point's height on the
 * map, and writes the results as JSON. The back button saves first and leaves only on success.
 */
#include "tools/editors/EditMapPointLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "app/config/DataConfig.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/media/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListener.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Touch.h"
#include "engine/scene/TransitionScene.h"
#include "framework/core/QLDictionary.h"
#include "framework/core/QLJson.h"
#include "framework/core/QLNumber.h"
#include "framework/core/QLString.h"
#include "framework/ui/QLResolutionManager.h"
#include "framework/ui/QLSystemMessage.h"
#include "tools/menu/TestLayer.h"

using namespace quillo2d;

namespace {
const char* const kFontName = "Arial";
constexpr float kMenuFontSize = 22.0f;
constexpr float kNewMarkFontSize = 15.0f;
constexpr float kEdge = 5.0f;
constexpr float kSceneFadeTime = 0.5f;
// Ahead of the map's own scrolling.
constexpr int kTouchPriority = -1;
const char* const kSaveFolder = "MapPageCfg/";

// Dictionary keys and file names are strings, so page, file and level numbers pass through here.
std::string intText(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}
} // namespace

engine::Scene* EditMapPointLayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (EditMapPointLayer* layer = create()) scene->addChild(layer);
    return scene;
}

EditMapPointLayer* EditMapPointLayer::create() {
    return engine::createInitialized<EditMapPointLayer>([](EditMapPointLayer* layer) { return layer->init(); });
}

EditMapPointLayer::~EditMapPointLayer() {
    engine::safeRelease(m_selectedItem);
    // A fixed-priority listener is not tied to a node's lifetime, and its lambdas capture this
    // layer. It has to leave the dispatcher before the layer is gone.
    if (m_touchListener) engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_touchListener);
    engine::safeRelease(m_touchListener);
    for (MapLevelItem* item : m_allItems) item->release();
}

bool EditMapPointLayer::init() {
    if (!MainMapLayer::init()) return false;
    // A point added later gets this count plus one as its level number.
    m_levelCount = DataConfig::sharedInstance()->getTotalLevelNumFromMapConfig();

    engine::Size win = engine::Director::getInstance()->getWinSize();
    float top = win.height - kEdge - QLResolutionManager::getSafeTopEdge();
    // The left label is anchored by its left edge, the middle one by its centre and the right one
    // by its right edge, so the text widths do not push them off the screen.
    struct Entry { const char* text; engine::Vec2 anchor, position; engine::MenuItem::Callback callback; } entries[] = {
        {"保存并返回", engine::Vec2(0.0f, 1.0f), engine::Vec2(kEdge, top), [this](engine::Ref* s) { editBackAction(s); }},
        {"保存", engine::Vec2(0.5f, 1.0f), engine::Vec2(win.width / 2.0f, top), [this](engine::Ref* s) { editSaveAction(s); }},
        {"增加关卡", engine::Vec2(1.0f, 1.0f), engine::Vec2(win.width - kEdge, top),
         [this](engine::Ref* s) { editAddLevelItemAction(s); }},
    };
    m_editMenu = engine::Menu::create();
    m_editMenu->setPosition(engine::Vec2::ZERO);
    for (Entry& entry : entries) {
        auto* item = engine::MenuItemLabel::create(engine::Label::createWithSystemFont(entry.text, kFontName, kMenuFontSize),
                                                   entry.callback);
        item->setAnchorPoint(entry.anchor);
        item->setPosition(entry.position);
        m_editMenu->addChild(item);
    }
    addChild(m_editMenu, kAlertTag - 1);

    // With the level menu disabled, a touch on a point starts a drag instead of activating the
    // level.
    if (m_levelMenu) m_levelMenu->setEnabled(false);

    m_touchListener = engine::EventListenerTouchOneByOne::create();
    m_touchListener->retain();
    // A touch that onTouchBegan accepts goes no further, so the map does not scroll under a
    // dragged point; a refused touch still reaches the map.
    m_touchListener->setSwallowTouches(true);
    m_touchListener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    m_touchListener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    m_touchListener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    m_touchListener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchCancelled(t, e); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(m_touchListener, kTouchPriority);

    // Every point exists from the start; those of pages outside the view stay hidden until shown.
    int pages = m_mapLayer->getNumberOfPage();
    for (int page = 0; page < pages; ++page) {
        if (m_pageItems.at(page)) continue;
        // Calling the base version directly bypasses the override below, which would collect the
        // points itself. This loop therefore hides and collects them once.
        MainMapLayer::mapLayerWillShowPage(m_mapLayer, page);
        if (MapPageItems* items = m_pageItems.at(page)) {
            items->hiddenItems();
            collect(items);
        }
    }
    return true;
}

// Appends a page's points in ascending level order, so keys 12, 10, 11 are added as 10, 11, 12.
// That order also settles which of two overlapping points on a page is picked. The extra reference
// keeps the pointers valid if the page lets its items go.
void EditMapPointLayer::collect(MapPageItems* items) {
    std::vector<std::pair<int, MapLevelItem*>> sorted(items->getLevelItems().begin(), items->getLevelItems().end());
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& entry : sorted) {
        entry.second->retain();
        m_allItems.push_back(entry.second);
    }
}

void EditMapPointLayer::mapLayerWillShowPage(QLMapLayer* map, int page) {
    // Has to be read before the base call, which may create the page. A page shown again counts as
    // built, so its points do not enter the list twice.
    bool built = m_pageItems.at(page) != nullptr;
    MainMapLayer::mapLayerWillShowPage(map, page);
    if (built) return;
    if (MapPageItems* items = m_pageItems.at(page)) collect(items);
}

void EditMapPointLayer::mapLayerDidUnloadPage(QLMapLayer* map, int page) { MainMapLayer::mapLayerDidUnloadPage(map, page); }

// The reference keeps a dragged point alive until the touch ends or is cancelled; both pass null
// here to drop it.
void EditMapPointLayer::select(MapLevelItem* item) { engine::assignRetained(m_selectedItem, item); }

bool EditMapPointLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // An open dialog (the inherited note, shop or quit dialog) takes the touches itself.
    if (getChildByTag(kAlertTag)) return false;
    for (MapLevelItem* item : m_allItems) {
        // The list also holds points of pages outside the view, and those must not be picked.
        if (!item->isVisible() || !item->getParent()) continue;
        // Testing in the point's own coordinates keeps the hit area right however far the map has
        // scrolled.
        engine::Vec2 local = item->convertToNodeSpace(touch->getLocation());
        const engine::Size& size = item->getContentSize();
        if (engine::Rect(0.0f, 0.0f, size.width, size.height).containsPoint(local)) {
            select(item);
            return true;
        }
    }
    return false;
}

void EditMapPointLayer::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (!m_selectedItem) return;
    // Moves by the finger's step rather than to the finger, so the point does not jump when
    // gripped off-centre. A point at (100, 200) with a finger going from (50, 60) to (53, 58) ends
    // at (103, 198).
    m_selectedItem->setPosition(m_selectedItem->getPosition() + touch->getLocation() - touch->getPreviousLocation());
}

void EditMapPointLayer::onTouchEnded(engine::Touch*, engine::Event*) { select(nullptr); }

void EditMapPointLayer::onTouchCancelled(engine::Touch*, engine::Event*) { select(nullptr); }

void EditMapPointLayer::editAddLevelItemAction(engine::Ref*) {
    if (!m_levelMenu) return;
    MapLevelItem* item = MapLevelItem::create(m_levelCount + 1, nullptr);
    if (!item) return;
    engine::Size win = engine::Director::getInstance()->getWinSize();
    item->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The spot is chosen on the screen and converted to menu coordinates, so the new point appears
    // in view wherever the map stands. A 640 by 960 window gives (320, 640) before conversion.
    item->setPosition(m_levelMenu->convertToNodeSpace(engine::Vec2(win.width / 2.0f, 2.0f * win.height / 3.0f)));
    m_levelMenu->addChild(item);
    engine::Label* mark = engine::Label::createWithSystemFont("新", kFontName, kNewMarkFontSize);
    mark->setAnchorPoint(engine::Vec2(1.0f, 0.0f));
    mark->setPosition(engine::Vec2(item->getContentSize().width, 0.0f));
    item->addChild(mark);
    // Matches the reference that collect takes, since the destructor releases every entry of the
    // list.
    item->retain();
    m_allItems.push_back(item);
    ++m_levelCount;
}

// Keeps the saved text short: 120 becomes "120", while 87.5 becomes "87.50".
std::string EditMapPointLayer::positionNumber(float value) {
    char text[32];
    if (QLNumber::isFloatEqual(value, std::trunc(value))) {
        std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    } else {
        std::snprintf(text, sizeof text, "%.2f", value);
    }
    return text;
}

std::string EditMapPointLayer::getSaveFolder() const {
    return engine::FileUtils::getInstance()->getWritablePath() + kSaveFolder;
}

bool EditMapPointLayer::editSaveAction(engine::Ref*) {
    float pageHeight = m_mapLayer->getPageSize().height;
    struct File { int from = 0, to = 0; QLDictionary* pages = nullptr; };
    std::map<int, File> files;
    for (MapLevelItem* item : m_allItems) {
        // A point without level data has no number to be stored under.
        if (!item->getLevel()) continue;
        engine::Vec2 at = item->getPosition();
        // With a page height of 1000, a point at (87.5, 31250) falls on page 31, which belongs to
        // file 1 at 30 pages per file. Its text is "87.50,250", the height being counted from the
        // bottom of its page. A page height of zero puts all points on page 0.
        int page = pageHeight > 0.0f ? static_cast<int>(at.y / pageHeight) : 0;
        int fileID = static_cast<int>(page / static_cast<float>(kMapPointPageNumPerFile));
        int level = item->getLevel()->getLevelID();
        auto found = files.find(fileID);
        if (found == files.end()) {
            File file;
            // The first point opens the file's level range and later ones widen it: levels 12, 10
            // and 15 end as "10,15" in info.json.
            file.from = file.to = level;
            file.pages = QLDictionary::create();
            found = files.emplace(fileID, file).first;
        } else {
            found->second.from = std::min(found->second.from, level);
            found->second.to = std::max(found->second.to, level);
        }
        std::string pageKey = intText(page);
        auto* pageDic = dynamic_cast<QLDictionary*>(found->second.pages->objectForKey(pageKey));
        // The first point of a page finds no entry and creates the page's dictionary; the others
        // join it.
        if (!pageDic) {
            pageDic = QLDictionary::create();
            found->second.pages->setObjectForKey(pageDic, pageKey);
        }
        std::string text = positionNumber(at.x) + "," + positionNumber(at.y - pageHeight * page);
        pageDic->setObjectForKey(QLString::create(text), intText(level));
    }
    QLDictionary* info = QLDictionary::create();
    for (const auto& file : files) {
        char range[32];
        std::snprintf(range, sizeof range, "%d,%d", file.second.from, file.second.to);
        info->setObjectForKey(QLString::create(range), intText(file.first));
    }

    engine::FileUtils* fileUtils = engine::FileUtils::getInstance();
    std::string folder = getSaveFolder();
    // Holds the first path that failed. Once it is set, the remaining writes are skipped and the
    // message is shown, while files already written stay in place.
    std::string failed;
    if (!fileUtils->isDirectoryExist(folder) && !fileUtils->createDirectory(folder)) failed = folder;
    if (failed.empty() && !QLJson::writeFile(info, folder + "info.json")) failed = folder + "info.json";
    for (const auto& file : files) {
        if (!failed.empty()) break;
        std::string path = folder + intText(file.first) + ".json";
        if (!QLJson::writeFile(file.second.pages, path)) failed = path;
    }
    if (!failed.empty()) {
        engine::log("Error: cannot save the map config to %s", failed.c_str());
        QLSystemMessage* message = QLSystemMessage::create("保存失败");
        if (message) message->show();
        return false;
    }
    engine::log("Saved map config: %s", folder.c_str());
    return true;
}

void EditMapPointLayer::editBackAction(engine::Ref* sender) {
    // Moved points are not lost: the screen stays when the save failed.
    if (!editSaveAction(sender)) return;
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(kSceneFadeTime, TestLayer::scene()));
}
