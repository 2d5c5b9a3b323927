// The promotion list read from its resource: the game never promotes itself, and what is no
// entry is skipped.
#include <gtest/gtest.h>

#include "app/config/GameKeys.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "platform/promotion/PromoteManager.h"
#include "support/ScratchFolder.h"

TEST(Promotion, ThePromotionListDropsTheGamesOwnEntryAndWhatIsNoEntry) {
    testsupport::ScratchFolder folder("promotion");
    const std::string own = kGameApplicationID;
    // The own entry is dropped by its id wherever it stands, and the rest keeps its order. A
    // number or a text in the array is skipped, but an object without keys stays as an entry with
    // an empty id. Input that is no array, or cannot be parsed, gives an empty list and not null.
    struct Case {
        const char* name;
        std::string json;
        std::vector<std::string> ids;
    } cases[] = {
        {"only the game itself", "[{\"AppID\":\"" + own + "\",\"UrlScheme\":\"s\",\"MarketID\":\"m\"}]", {}},
        {"others kept in order",
         "[{\"AppID\":\"b\"},{\"AppID\":\"" + own + "\"},7,\"text\",{\"AppID\":\"a\",\"MarketID\":3}]", {"b", "a"}},
        {"missing keys", "[{}]", {""}},
        {"not an array", "{\"AppID\":\"a\"}", {}},
        {"not JSON", "[{", {}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(folder.write("p.json", c.json));
        quillo2d::QLArray* items = PromoteManager::createItemsFromFile(folder.file("p.json"), own);
        ASSERT_NE(items, nullptr) << c.name;
        std::vector<std::string> ids;
        // The cast is unchecked and relies on the list holding nothing but PromoteItem objects,
        // which is why foreign elements must be skipped while reading.
        for (long i = 0; i < items->size(); ++i) ids.push_back(static_cast<PromoteItem*>(items->at(i))->getAppID());
        EXPECT_EQ(ids, c.ids) << c.name;
    }
    // A null dictionary still makes an item, whose three texts are empty.
    PromoteItem* empty = PromoteItem::create(nullptr);
    EXPECT_EQ(empty->getAppID() + empty->getUrlScheme() + empty->getMarketID(), "");
    ASSERT_TRUE(folder.write("p.json", "[{\"AppID\":\"a\",\"UrlScheme\":\"x://\",\"MarketID\":5}]"));
    auto* item = static_cast<PromoteItem*>(PromoteManager::createItemsFromFile(folder.file("p.json"), own)->at(0));
    EXPECT_EQ(item->getUrlScheme(), "x://");
    EXPECT_EQ(item->getMarketID(), "") << "a number is no text";

    // The shared list reads the shipped resource, and logs nothing of the game's own id.
    engine::LogCapture capture;
    // The file and the resource root have to be in place before the shared list is read. The first
    // case holds just the own entry, so a list that was read and filtered is empty.
    ASSERT_TRUE(folder.write("res/Promotion-GooglePlay.json", cases[0].json));
    engine::FileUtils::getInstance()->setResourceRoot(folder.file("res/"));
    EXPECT_EQ(PromoteManager::sharedInstance()->getItems()->size(), 0);
    for (const std::string& line : capture.lines()) EXPECT_EQ(line.find(own), std::string::npos) << line;
}
