#pragma once
// The promoted applications, read once from "Promotion-GooglePlay.json". The game never
// promotes itself: an entry naming its own application id is dropped.
#include <string>

#include "engine/base/Ref.h"
#include "framework/core/QLArray.h"
#include "framework/core/QLDictionary.h"

class PromoteItem : public engine::Ref {
public:
    // A null dictionary, or missing or non-text keys, give empty texts.
    static PromoteItem* create(quillo2d::QLDictionary* dictionary);
    explicit PromoteItem(quillo2d::QLDictionary* dictionary);

    const std::string& getAppID() const { return m_appID; }
    const std::string& getUrlScheme() const { return m_urlScheme; }
    const std::string& getMarketID() const { return m_marketID; }

private:
    std::string m_appID;
    std::string m_urlScheme;
    std::string m_marketID;
};

class PromoteManager : public engine::Ref {
public:
    static PromoteManager* sharedInstance();
    quillo2d::QLArray* getItems() const { return m_items; }

    // The list a file gives, for a game whose own application id is ownAppID.
    static quillo2d::QLArray* createItemsFromFile(const std::string& path, const std::string& ownAppID);

private:
    PromoteManager();
    ~PromoteManager() override;

    quillo2d::QLArray* m_items = nullptr;
};
