/*
 * Checks the plain records the card rules are built on: how a card id splits into suit and rank,
 * and when a hint counts as clear. Each test opens its own autorelease pool, which owns the
 * objects that `create` returns until the test ends.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "game/rules/HintData.h"

// Ids run through the suits thirteen at a time: for 40, (40 - 1) / 13 = 3 gives suit 4 and the
// remainder 0 gives rank 1.
TEST(CardData, IdsGiveSuitAndRankAndOutsideIdsAreBlank) {
    engine::AutoreleasePool pool;
    struct Case { int id; CardShape shape; CardNum num; } cases[] = {
        {1, 1, 1}, {13, 1, 13}, {14, 2, 1}, {26, 2, 13}, {27, 3, 1}, {40, 4, 1}, {52, 4, 13},
        {0, 0, 0}, {53, 0, 0}, {-1, 0, 0}, {-2147483647, 0, 0},
    };
    for (const auto& c : cases) {
        CardData* card = CardData::create(c.id);
        EXPECT_EQ(card->getShape(), c.shape) << c.id;
        EXPECT_EQ(card->getNum(), c.num) << c.id;
        EXPECT_FALSE(card->getIsForward()) << c.id;
        EXPECT_EQ(card->isBlank(), c.shape == 0) << c.id;
    }
    for (int i = 1; i <= kCardDeckCount; ++i) EXPECT_EQ(CardData::create(i)->getCardID(), i);
}

TEST(CardData, SetCardIdKeepsTheFace) {
    engine::AutoreleasePool pool;
    CardData* card = CardData::create(5);
    card->setIsForward(true);
    card->setCardID(40);
    EXPECT_TRUE(card->getIsForward());
    EXPECT_EQ(card->getShape(), 4);
    card->setCardID(0);
    EXPECT_TRUE(card->isBlank());
    EXPECT_TRUE(card->getIsForward());
}

TEST(HintData, ClearIgnoresWorldPositionsAndSetCardsKeepsOwnList) {
    engine::AutoreleasePool pool;
    HintData* hint = HintData::create();
    EXPECT_TRUE(hint->isClear());
    hint->setPreCardPosWorld(engine::Point(3, 4));
    hint->setLateCardPosWorld(engine::Point(5, 6));
    EXPECT_TRUE(hint->isClear());

    CardList cards;
    CardData* card = CardData::create(7);
    cards.pushBack(card);
    hint->setCards(cards);
    EXPECT_FALSE(hint->isClear());
    // Passes the hint its own list; a setter that emptied the list before reading the argument
    // could lose the card.
    hint->setCards(hint->getCards());
    ASSERT_EQ(hint->getCards().size(), 1u);
    EXPECT_EQ(hint->getCards()[0], card);

    // Clearing resets the world positions too, although `isClear` does not look at them.
    hint->clear();
    EXPECT_TRUE(hint->isClear());
    EXPECT_EQ(hint->getPreCardPosWorld(), engine::Point());
}
