/*
 * Gives the rules tests their shared environment and the check that a table is still a legal one.
 * The environment is registered while statics are initialised, so it is in place before googletest
 * runs the first test. checkInvariants walks the piles and returns a description of the first
 * broken rule, or an empty string.
 */
#include "RulesFixture.h"

#include <set>

#include <gtest/gtest.h>

#include "support/ScratchFolder.h"

namespace rulestest {

namespace {
// The rules read the turn size through the data manager, which loads and saves in the writable
// folder: every program of these tests gets its own fresh one.
class WritableFolder : public ::testing::Environment {
public:
    void SetUp() override { testsupport::useFreshWritablePath(); }
};
// googletest takes ownership of the environment, so it must not be deleted here; the constant
// exists to make the registration run.
const ::testing::Environment* const g_writableFolder = ::testing::AddGlobalTestEnvironment(new WritableFolder);
} // namespace

std::string checkInvariants(const TableData* table, bool expectPoolCoversBlanks) {
    std::vector<CardData*> cards = allCards(table);
    // A set drops repeated pointers, so 52 entries with one card listed twice would leave 51
    // objects.
    std::set<const CardData*> objects(cards.begin(), cards.end());
    if (objects.size() != cards.size()) return "a card object lies in two places";
    if (cards.size() != static_cast<size_t>(kCardDeckCount)) return "table holds " + std::to_string(cards.size()) + " cards";

    std::set<int> ids;
    int blanks = 0;
    for (const CardData* card : cards) {
        // Blanks carry no identity yet, so they are counted instead of being compared for
        // duplicates.
        if (card->isBlank()) {
            ++blanks;
            continue;
        }
        if (!ids.insert(card->getCardID()).second) return "identity " + std::to_string(card->getCardID()) + " twice";
    }
    // The same ids set goes on to the pool, so an identity already seen on the table may not also
    // wait there.
    for (const CardData* card : table->getPool()->getCardList()) {
        if (objects.count(card)) return "a pool card lies on the table";
        if (!ids.insert(card->getCardID()).second) return "pool identity " + std::to_string(card->getCardID()) + " twice";
    }
    if (expectPoolCoversBlanks && blanks != table->getPool()->getCount()) return "blank cards and pool differ";

    for (const CardData* card : table->getHeap()->getHeapRight()->getCardList()) {
        if (card->getIsForward()) return "face-up stock card";
    }
    for (const CardData* card : table->getHeap()->getHeapLeft()->getCardList()) {
        if (!card->getIsForward()) return "face-down waste card";
    }
    for (const CollectColumnData* column : table->getCollect()->getCollectColumns()) {
        const CardList& list = column->getCardList();
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i]->getIsForward()) return "face-down foundation card";
            // Index 0 must hold the ace and index 12 the king, all in the shape of the bottom
            // card.
            if (list[i]->getNum() != static_cast<int>(i) + 1 || list[i]->getShape() != list[0]->getShape()) {
                return "foundation " + std::to_string(column->getColumn()) + " out of order";
            }
        }
    }
    for (const QueueColumnData* column : table->getQueue()->getQueueColumns()) {
        const CardList& list = column->getCardList();
        if (list.empty()) continue;
        if (!list.back()->getIsForward()) return "column " + std::to_string(column->getColumn()) + " top face down";
        bool up = false;
        for (size_t i = 0; i < list.size(); ++i) {
            if (up && !list[i]->getIsForward()) return "face-down card above a face-up one";
            // up is updated at the end of the loop, so here i is at least 1 and the card below is
            // face up. Pairs with a blank are skipped because a blank has no rank or shape to
            // match.
            if (up && list[i]->getIsForward() && !list[i]->isBlank() && !list[i - 1]->isBlank()) {
                if (!QueueColumnData::isNextCardValid(list[i - 1], list[i])) {
                    return "column " + std::to_string(column->getColumn()) + " run broken";
                }
            }
            up = up || list[i]->getIsForward();
        }
    }
    return "";
}

} // namespace rulestest
