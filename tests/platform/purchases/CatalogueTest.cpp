// The purchase model: catalogue entries, products and their store prices, the stored form of a
// transaction, and the manager's look-ups, also while host threads ask during the one load.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "app/config/DataConfig.h"
#include "app/records/IAPProductCfg.h"
#include "app/records/IAPTransaction.h"
#include "framework/core/QLArray.h"
#include "framework/core/QLCoder.h"
#include "framework/core/QLDictionary.h"
#include "framework/core/QLJson.h"
#include "framework/core/QLJsonObject.h"
#include "framework/core/QLString.h"
#include "platform/purchases/IAPManager.h"
#include "platform/purchases/IAPProduct.h"

using quillo2d::QLArray;
using quillo2d::QLDictionary;

namespace {
// This program's one catalogue: "A" twice, a pack whose id is missing, and an entry that is no
// coin pack.
const char* const kCatalogue = R"([
    {"id":1,"ProductID":"A","Price":"0.99","Product":"100"},
    {"id":2,"ProductID":"A","Price":"1.99","Product":"250","IsConsumable":"false"},
    {"id":3,"ProductID":"C","Product":"500","Name":"Heap","PriceUSD":"4.99"},
    {"ProductID":"N","Product":"5"},
    {"id":7,"ProductID":"R","Product":"0"}
])";
// Has to match the number of entries in kCatalogue; the load and the size checks compare against
// it.
const size_t kEntries = 5;

// Answers null for text that does not parse, so a broken literal in a test shows up as a null
// entry.
QLDictionary* entry(const std::string& json) {
    quillo2d::QLJsonObject* parsed = quillo2d::QLJson::parseJson(json, false);
    return parsed ? parsed->dictionaryValue() : nullptr;
}

// The ASSERT macros return from this function alone. A test that calls it goes on after a failure
// here, with the failure recorded.
void installCatalogue() {
    quillo2d::QLJsonObject* parsed = quillo2d::QLJson::parseJson(kCatalogue, false);
    ASSERT_NE(parsed, nullptr);
    DataConfig::sharedInstance()->parseIAPConfig(parsed->arrayValue());
    ASSERT_EQ(DataConfig::sharedInstance()->getAllIAPProductCfgArray().size(), kEntries);
}

std::vector<std::string> storedKeys(IAPTransaction* transaction) {
    quillo2d::QLCoder* coder = quillo2d::QLCoder::create();
    transaction->encodeWithCoder(coder);
    std::vector<std::string> keys;
    for (const auto& e : *coder->getEncodeDic()) keys.push_back(e.first);
    // Sorted, so that the comparison does not depend on the order in which the dictionary hands
    // out its keys.
    std::sort(keys.begin(), keys.end());
    return keys;
}
} // namespace

TEST(Catalogue, EntriesReadTheirKeysWithTheirDefaults) {
    // The types are mixed on purpose: an id given as text is converted to a number, while a Price
    // given as a number is not converted to text and reads as empty.
    IAPProductCfg* cfg = IAPProductCfg::create(entry(R"({"id":"3","Price":4.99,"PriceUSD":"4.99","IsConsumable":"false"})"));
    ASSERT_NE(cfg, nullptr);
    EXPECT_EQ(cfg->getID(), 3);
    EXPECT_EQ(cfg->getPrice(), "") << "a number is no text";
    EXPECT_FLOAT_EQ(cfg->getPriceInUSD(), 4.99f);
    EXPECT_FALSE(cfg->isConsumable());

    // An absent flag means consumable. A flag that is present but empty, "0" or "false" means it
    // is not.
    struct Case {
        const char* json;
        bool consumable;
    } flags[] = {{R"({"IsConsumable":""})", false}, {R"({"IsConsumable":"0"})", false},
                 {R"({"IsConsumable":"yes"})", true}, {R"({})", true}};
    for (const auto& c : flags) EXPECT_EQ(IAPProductCfg::create(entry(c.json))->isConsumable(), c.consumable) << c.json;

    // Coin packs are the ids 1 to 6; the cases stand on both sides of each limit.
    struct CoinCase {
        int id;
        bool coin;
    } coins[] = {{0, false}, {1, true}, {6, true}, {7, false}, {-1, false}};
    for (const auto& c : coins)
        EXPECT_EQ(IAPProductCfg::create(entry("{\"id\":" + std::to_string(c.id) + "}"))->isCoin(), c.coin) << c.id;
}

TEST(Catalogue, StorePricesLoseOnlyATrailingZeroCents) {
    // The cut needs a separator and two zeros at the very end: "$1.00" becomes "$1" and ".00"
    // becomes empty, while "00" has no separator and "5,00€" does not end in the zeros. "1.00,00"
    // stays whole although it ends in ",00".
    struct Case {
        const char* price;
        const char* shown;
    } cases[] = {
        {"5.00", "5"}, {"5,00", "5"},       {"0.00", "0"},           {".00", ""},        {"00", "00"},
        {"", ""},      {"4.99", "4.99"},    {"1.00,00", "1.00,00"}, {"5,00€", "5,00€"}, {"$1.00", "$1"},
    };
    IAPProduct* product = IAPProduct::create();
    // Null means that no price was ever set, which differs from a set but empty price.
    EXPECT_EQ(product->getLocalizedPrice(), nullptr);
    for (const auto& c : cases) {
        product->setLocalizedPrice(c.price);
        ASSERT_NE(product->getLocalizedPrice(), nullptr);
        EXPECT_EQ(product->getLocalizedPrice()->getString(), c.shown) << c.price;
    }
    // Without a catalogue entry a product answers its defaults.
    EXPECT_EQ(product->getProductIdentifier(), "");
    // The same default as for a catalogue entry without the flag.
    EXPECT_TRUE(product->isConsumable());
    EXPECT_EQ(product->getPriceInUSD(), 0.0f);
    EXPECT_EQ(product->getRewardDescription(), "");
}

TEST(Catalogue, ATransactionStoresOnlyWhatDiffersFromItsDefaults) {
    IAPTransaction* plain = IAPTransaction::create("T1", 3);
    // A quantity of 1 and "not pending" are the defaults and leave no key. Setting both to
    // something else adds the keys "3" and "4".
    EXPECT_EQ(storedKeys(plain), (std::vector<std::string>{"1", "2"}));
    IAPTransaction* pending = IAPTransaction::create("T2", 3);
    pending->setQuantity(3);
    pending->setIsPending(true);
    EXPECT_EQ(storedKeys(pending), (std::vector<std::string>{"1", "2", "3", "4"}));

    quillo2d::QLCoder* coder = quillo2d::QLCoder::create();
    plain->encodeWithCoder(coder);
    // The keys left out while storing have to come back as the same defaults, or a transaction
    // would change by being saved and loaded.
    IAPTransaction* back = IAPTransaction::create();
    back->initWithCoder(coder);
    EXPECT_EQ(back->getTransactionID()->getString(), "T1");
    EXPECT_EQ(back->getQuantity(), 1);
    EXPECT_FALSE(back->isPending());
}

// Before anything else in the program: the host's threads ask while the render thread loads.
TEST(Catalogue, LookupsFromFourThreadsDuringInitSeeOneWholeLoad) {
    // The catalogue has to be installed before the manager loads. The later tests of this file
    // look things up without installing it again, so they build on this one.
    installCatalogue();
    IAPManager* manager = IAPManager::sharedInstance();
    // The threads spin on this flag, so that their look-ups begin together with init() and not
    // while the threads are still being created.
    std::atomic<bool> go{false};
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The thread number is captured by value because the loop changes it. The other captures
        // are references, which hold because the threads are joined before the test ends.
        threads.emplace_back([&, t] {
            while (!go.load()) std::this_thread::yield();
            for (int i = 0; i < 200; ++i) {
                bool ok = true;
                // Adding the thread number shifts the cases: in the same round the four threads
                // ask four different questions, which mixes the look-ups during the load.
                switch ((t + i) % 4) {
                // The later "A" wins by identifier, so the answer is 2 from the first look-up on.
                // An answer of 1, or a null entry, would mean that a half-filled map was visible.
                case 0: ok = manager->getProductCfg(std::string("A"))->getID() == 2; break;
                case 1: ok = manager->getProductCfg(IAPProductID(3))->getProductIdentifier() == "C"; break;
                case 2: ok = manager->getAllProducts()->size() == long(kEntries); break;
                // "A" resolves to its later entry, whose flag is "false"; an unknown identifier
                // answers true.
                case 3: ok = !manager->isConsumableProduct("A") && manager->isConsumableProduct("missing"); break;
                }
                // Counted in an atomic and checked after the join, so the threads share no other
                // result.
                if (!ok) ++wrong;
            }
        });
    }
    // Released before init(), so that the look-ups can meet the load while it is running.
    go = true;
    manager->init();
    for (auto& t : threads) t.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_TRUE(IAPManager::isCatalogueLoaded());
    // Loaded once: each product is held by the list and by the map, the first "A" by the list
    // alone since the later "A" replaced it in the map.
    EXPECT_EQ(manager->getAllProductCfgs()->size(), long(kEntries));
    // A second load, or an additional owner, would raise these counts.
    EXPECT_EQ(manager->getProduct(IAPProductID(1))->getReferenceCount(), 1u);
    EXPECT_EQ(manager->getProduct(IAPProductID(3))->getReferenceCount(), 2u);
}

TEST(Catalogue, LookUpsByIdFindTheFirstAndByIdentifierTheLast) {
    IAPManager* manager = IAPManager::sharedInstance();
    EXPECT_EQ(manager->getProductCfg(IAPProductID(1))->getPrice(), "0.99");
    EXPECT_EQ(manager->getProductCfg(std::string("A"))->getPrice(), "1.99");
    EXPECT_EQ(manager->getProduct(std::string("A"))->getID(), 2);
    EXPECT_EQ(manager->getProduct(IAPProductID(1))->getProductIdentifier(), "A");
    // A missing id reads as 0, so the look-up for 0 finds this entry and not null.
    EXPECT_EQ(manager->getProductCfg(IAPProductID(0))->getProductIdentifier(), "N") << "an entry without id";
    EXPECT_EQ(manager->getProductCfg(IAPProductID(9)), nullptr);
    EXPECT_EQ(manager->getProduct(std::string("missing")), nullptr);
    EXPECT_EQ(manager->getProduct(IAPProductID(3))->getProductName(), "Heap");

    // A product finds its entry by id; changing the id drops it.
    IAPProduct* product = IAPProduct::create();
    // Setting the id is enough: the entry is looked up when a getter needs it. The second id
    // checks that the entry found for the first is not kept.
    product->setID(3);
    EXPECT_EQ(product->getProductIdentifier(), "C");
    product->setID(7);
    EXPECT_EQ(product->getProductIdentifier(), "R");
    // Dropping the entry also resets the id to 0, so the product does not find its old entry
    // again.
    product->setProductCfg(nullptr);
    EXPECT_EQ(product->getID(), 0);
}

TEST(Catalogue, TransactionsFindTheirProductLazily) {
    IAPTransaction* byIdentifier = IAPTransaction::create("T", std::string("C"));
    EXPECT_EQ(byIdentifier->getProductID(), 3);
    EXPECT_EQ(byIdentifier->getProductCfg()->getProduct(), "500");
    // The id 0 means "not found" here, although the catalogue has an entry that reads as id 0. The
    // missing product must not be replaced by that one.
    IAPTransaction* unknown = IAPTransaction::create("U", std::string("nowhere"));
    EXPECT_EQ(unknown->getProductID(), 0);
    EXPECT_EQ(unknown->getProduct(), nullptr);

    // Read back with an id the catalogue lacks: no product, no identifier, no entry.
    IAPTransaction* stored = IAPTransaction::create("S", 42);
    quillo2d::QLCoder* coder = quillo2d::QLCoder::create();
    stored->encodeWithCoder(coder);
    IAPTransaction* back = IAPTransaction::create();
    back->initWithCoder(coder);
    EXPECT_EQ(back->getProduct(), nullptr);
    EXPECT_EQ(back->getProductIdentifier(), "");
    EXPECT_EQ(back->getProductCfg(), nullptr);

    IAPProduct* product = IAPManager::sharedInstance()->getProduct(IAPProductID(1));
    IAPTransaction* direct = IAPTransaction::create("D", product);
    // The very same object is expected, not an equal product found by a new look-up.
    EXPECT_EQ(direct->getProduct(), product);
    EXPECT_EQ(direct->getProductID(), 1);
}
