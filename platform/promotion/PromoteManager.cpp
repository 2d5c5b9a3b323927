/*
 * Builds the list of promoted applications from a JSON file on the first use of the shared
 * manager, which then keeps that list. Each object entry becomes an item of three texts, and
 * entries with the game's own application id are left out.
 */
#include "platform/promotion/PromoteManager.h"

#include "engine/base/Ref.h"
#include "framework/core/QLJson.h"
#include "framework/core/QLJsonObject.h"
#include "framework/core/QLString.h"
#include "app/config/GameKeys.h"

using quillo2d::QLArray;
using quillo2d::QLDictionary;
using quillo2d::QLString;

namespace {
const char* const kPromotionFile = "Promotion-GooglePlay.json";

std::string text(QLDictionary* dictionary, const char* key) {
    QLString* value = QLDictionary::tryToGetStringValue(dictionary, key);
    return value ? value->getString() : std::string();
}
} // namespace

PromoteItem* PromoteItem::create(QLDictionary* dictionary) { return engine::newAutoreleased<PromoteItem>(dictionary); }

PromoteItem::PromoteItem(QLDictionary* dictionary)
    : m_appID(text(dictionary, "AppID")), m_urlScheme(text(dictionary, "UrlScheme")),
      m_marketID(text(dictionary, "MarketID")) {}

PromoteManager* PromoteManager::sharedInstance() {
    static PromoteManager* instance = new PromoteManager();
    return instance;
}

PromoteManager::PromoteManager() {
    m_items = createItemsFromFile(kPromotionFile, kGameApplicationID);
    // The manager holds its own reference, which the destructor gives back.
    if (m_items) m_items->retain();
}

PromoteManager::~PromoteManager() { engine::safeRelease(m_items); }

QLArray* PromoteManager::createItemsFromFile(const std::string& path, const std::string& ownAppID) {
    QLArray* items = QLArray::create();
    if (!items) return nullptr;
    quillo2d::QLJsonObject* json = quillo2d::QLJson::parseFile(path);
    QLArray* entries = json ? json->arrayValue() : nullptr;
    // An unreadable file or a top level that is not an array gives an empty list; null means only
    // that the array could not be created.
    if (!entries) return items;
    for (long i = 0; i < entries->size(); ++i) {
        QLDictionary* entry = dynamic_cast<QLDictionary*>(entries->at(i));
        // A non-object entry is skipped and the rest still load.
        if (!entry) continue;
        PromoteItem* item = PromoteItem::create(entry);
        if (item && item->getAppID() != ownAppID) items->add(item);
    }
    return items;
}
