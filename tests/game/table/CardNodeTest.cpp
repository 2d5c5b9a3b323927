// The card sprite: identities, the pictures each face shows and where, the flips step by step
// with their sound, and the stock card's mirrored ground in both hands.
#include <gtest/gtest.h>

#include "engine/media/Sprite.h"
#include "engine/media/SpriteFrameCache.h"
#include "game/table/CardNode.h"
#include "TableFixture.h"

using namespace tabletest;

namespace {

// Compares with the frame the cache holds under that name now, so the expected frame must still be
// loaded when this is called.
bool shows(engine::Sprite* sprite, const std::string& frame) {
    return sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame));
}

CardData* card(int id, bool faceUp) {
    CardData* data = CardData::create(id);
    data->setIsForward(faceUp);
    return data;
}

// The two fixtures add nothing of their own; they only select the phone or the tablet stage for
// the tests below.
class CardNodeTest : public TableStage {};
class CardNodeTabletTest : public TabletStage {};

} // namespace

TEST_F(CardNodeTest, CardIdsGiveSuitAndRankAndBack) {
    // Ids run through the suits in blocks of 13: 14 gives suit (14 - 1) / 13 + 1 = 2 and rank (14
    // - 1) % 13 + 1 = 1, and 52 gives suit 4, rank 13. Ids outside 1 to 52 collapse to suit, rank
    // and id 0, so -5 is not read back as -5.
    struct Case { int id; CardShape shape; CardNum num; int back; } cases[] = {
        {1, 1, 1, 1}, {13, 1, 13, 13}, {14, 2, 1, 14}, {52, 4, 13, 52}, {0, 0, 0, 0}, {-5, 0, 0, 0}, {53, 0, 0, 0},
    };
    // One node serves all the cases, so the blank after card 52 also proves that nothing of the
    // previous card stays visible.
    CardNode* node = CardNode::create(card(20, true), kCardTypeQueue, false, 0, 0);
    for (const auto& c : cases) {
        node->setCardID(c.id);
        EXPECT_EQ(node->getShape(), c.shape) << c.id;
        EXPECT_EQ(node->getNum(), c.num) << c.id;
        EXPECT_EQ(node->getCardID(), c.back) << c.id;
        // Turning the card face up matters for the blank ids: even then they must show the back
        // and hide the rank.
        node->setIsForward(true);
        EXPECT_EQ(shows(node->getDiSprite(), "card/di_back.png"), c.back == 0) << c.id;
        EXPECT_EQ(node->getNumSprite()->isVisible(), c.back != 0) << c.id;
    }
    // A rank or suit outside the deck never forms a frame name: the card shows its back.
    node->setShapeAndNum(5, 3);
    node->setIsForward(true);
    EXPECT_TRUE(shows(node->getDiSprite(), "card/di_back.png"));
    EXPECT_FALSE(node->getShapeSprite()->isVisible());
    EXPECT_EQ(node->getCardID(), 0);
}

TEST_F(CardNodeTest, EachFaceShowsItsPicturesInPlace) {
    struct Case {
        const char* what;
        int id;
        bool faceUp;
        const char* ground;
        const char* picture; // null: pictures hidden
        float pictureY;
        const char* rank;
    } cases[] = {
        {"court card", 12, true, "card/di_forward.png", "card/shape_1_12.png", R(169), "card/red_12.png"},
        {"number card", 13 + 7, true, "card/di_forward.png", "card/shape_2.png", R(110), "card/blue_7.png"},
        {"red suit 3", 26 + 1, true, "card/di_forward.png", "card/shape_3.png", R(110), "card/red_1.png"},
        {"blue suit 4 king", 39 + 13, true, "card/di_forward.png", "card/shape_4_13.png", R(169), "card/blue_13.png"},
        {"face-up blank", 0, true, "card/di_back.png", nullptr, 0, nullptr},
        {"face-down card", 5, false, "card/di_back.png", nullptr, 0, nullptr},
    };
    for (const auto& c : cases) {
        CardNode* node = CardNode::create(card(c.id, c.faceUp), kCardTypeQueue, false, 2, 3);
        EXPECT_EQ(node->getColumn(), 2) << c.what;
        EXPECT_EQ(node->getIndex(), 3) << c.what;
        EXPECT_TRUE(shows(node->getDiSprite(), c.ground)) << c.what;
        EXPECT_EQ(node->getDiSprite()->getAnchorPoint(), engine::Vec2(0.5f, 1.0f)) << c.what;
        EXPECT_EQ(node->getShapeSprite()->isVisible(), c.picture != nullptr) << c.what;
        EXPECT_EQ(node->getSmallShapeSprite()->isVisible(), c.picture != nullptr) << c.what;
        EXPECT_EQ(node->getNumSprite()->isVisible(), c.rank != nullptr) << c.what;
        // A blank or face-down card has its pictures hidden, so their frames and positions are not
        // part of what is promised.
        if (!c.picture) continue;
        EXPECT_TRUE(shows(node->getShapeSprite(), c.picture)) << c.what;
        EXPECT_FLOAT_EQ(node->getShapeSprite()->getPositionX(), R(113)) << c.what;
        EXPECT_FLOAT_EQ(node->getShapeSprite()->getPositionY(), c.pictureY) << c.what;
        EXPECT_TRUE(shows(node->getNumSprite(), c.rank)) << c.what;
        EXPECT_EQ(node->getNumSprite()->getPosition(), engine::Vec2(R(51), R(282))) << c.what;
        EXPECT_EQ(node->getSmallShapeSprite()->getPosition(), engine::Vec2(R(179), R(292))) << c.what;
        // The small suit sign is the suit picture scaled down, with slightly different factors for
        // width and height, so both axes are checked.
        EXPECT_FLOAT_EQ(node->getSmallShapeSprite()->getScaleX(), 0.356f) << c.what;
        EXPECT_FLOAT_EQ(node->getSmallShapeSprite()->getScaleY(), 0.367f) << c.what;
    }
}

TEST_F(CardNodeTest, AMissingFrameKeepsThePictureItHad) {
    CardNode* node = CardNode::create(card(1, true), kCardTypeQueue, false, 0, 0);
    // Card 15 is rank 2 of suit 2 and needs exactly these two frames. With both gone, the sprites
    // must go on showing suit 1 and the red 1 from the card the node was created with.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("card/shape_2.png");
    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("card/blue_2.png");
    node->setCardID(13 + 2);
    EXPECT_TRUE(shows(node->getShapeSprite(), "card/shape_1.png"));
    EXPECT_TRUE(shows(node->getNumSprite(), "card/red_1.png"));
    // Without any ground frame the card is an empty sprite rather than nothing.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("card/di_forward.png");
    CardNode* bare = CardNode::create(card(1, true), kCardTypeQueue, false, 0, 0);
    ASSERT_NE(bare->getDiSprite(), nullptr);
    EXPECT_EQ(bare->getDiSprite()->getContentSize(), engine::Size::ZERO);
}

TEST_F(CardNodeTest, QueueTurnFlipsOverTheCentreLineWithOneSound) {
    CardNode* node = CardNode::create(card(9, false), kCardTypeQueue, false, 0, 0);
    // The node has to be in the running scene, because the flip advances with the scene's time.
    m_scene->addChild(node);
    node->queueTurn();
    // The sound belongs to the start of the flip and is there before time moves. takeSounds also
    // clears the count, so the 0 expected at the end means no second sound was played on the way.
    EXPECT_EQ(takeSounds().turn, 1);
    run(0.05f);
    // The first half narrows the card to a tenth of its width in 0.05 s, and the second half
    // widens it again in another 0.05 s. The card already counts as face up at the narrow point,
    // where the change of picture is least visible.
    EXPECT_NEAR(node->getDiSprite()->getScaleX(), 0.1f, 1e-4);
    EXPECT_TRUE(node->getIsForward());
    run(0.05f);
    EXPECT_NEAR(node->getDiSprite()->getScaleX(), 1.0f, 1e-4);
    // Running on past the end shows that the scale settles at 1 and does not overshoot.
    run(0.1f);
    EXPECT_NEAR(node->getDiSprite()->getScaleX(), 1.0f, 1e-4);
    EXPECT_TRUE(shows(node->getDiSprite(), "card/di_forward.png"));
    EXPECT_EQ(takeSounds().turn, 0);

    node->queueUndoTurn();
    run(0.1f);
    EXPECT_FALSE(node->getIsForward());
    EXPECT_TRUE(shows(node->getDiSprite(), "card/di_back.png"));
}

TEST_F(CardNodeTest, StockCardsLieMirroredAndFlipOntoTheWaste) {
    // The ground is anchored on one side edge and skewed by 180 degrees, which mirrors it about
    // that edge. In the right hand the right edge sits at -halfWidth, so the mirrored card covers
    // the node's own slot. The left hand uses the opposite edge and signs.
    struct Case { bool left; engine::Vec2 anchor; float x; float skew; float turned; } cases[] = {
        {false, engine::Vec2(1, 1), -1, 180, 90},
        {true, engine::Vec2(0, 1), 1, -180, -90},
    };
    for (const auto& c : cases) {
        setLeftHand(c.left);
        CardNode* node = CardNode::create(card(30, false), kCardTypeHeap, false, kHeapColumnRight, 0);
        m_scene->addChild(node);
        engine::Sprite* ground = node->getDiSprite();
        float halfWidth = CardNode::getSize().width / 2;
        EXPECT_EQ(ground->getAnchorPoint(), c.anchor) << c.left;
        EXPECT_FLOAT_EQ(ground->getPositionX(), c.x * halfWidth) << c.left;
        EXPECT_FLOAT_EQ(ground->getRotationSkewY(), c.skew) << c.left;

        // Drops sounds left over from earlier steps, such as the turn back at the end of the
        // previous case, so that the next count covers this flip only.
        takeSounds();
        node->heapTurn();
        EXPECT_EQ(takeSounds().turn, 1) << c.left;
        run(0.05f);
        // Halfway through the first half the skew is the mean of start and edge-on: (180 + 90) / 2
        // = 135 in the right hand and -135 in the left.
        EXPECT_NEAR(ground->getRotationSkewY(), (c.skew + c.turned) / 2, 0.01) << c.left;
        run(0.05f);
        // At 90 degrees the card stands edge-on and has no visible width, so this is where the
        // face replaces the back.
        EXPECT_NEAR(ground->getRotationSkewY(), c.turned, 0.01) << c.left;
        EXPECT_TRUE(shows(ground, "card/di_forward.png")) << c.left;
        run(0.1f);
        EXPECT_NEAR(ground->getRotationSkewY(), 0, 0.01) << c.left;
        // Unmirrored, the card now lies one card width beside the stock; the left hand moves it
        // on to the waste's top slot.
        float cardCentre = node->convertToWorldSpace(ground->getPosition()).x - node->getPositionX() +
                           (c.left ? halfWidth : -halfWidth);
        // For the left hand this is R(375 + 188 - 147) = R(416) = 123.26 points, farther than the
        // one card width of 66.96 that the unmirroring alone gives.
        float waste = c.left ? R(375) + 2 * R(94) - R(147) : -(R(375) - R(147));
        if (c.left)
            EXPECT_NEAR(cardCentre, waste, 0.01) << "left";
        else
            EXPECT_NEAR(cardCentre, -2 * halfWidth, 0.01) << "right";

        // A card turned back is a new stock node that starts from its waste look.
        CardNode* back = CardNode::create(card(30, false), kCardTypeHeap, false, kHeapColumnRight, 1);
        // The node starts hidden to prove that heapTurnBack shows it by itself. It must also put
        // on the face and the unmirrored skew at once, before time runs, or the card would flash
        // up as a stock card first.
        back->setVisible(false);
        m_scene->addChild(back);
        ground = back->getDiSprite();
        back->heapTurnBack();
        EXPECT_TRUE(back->isVisible());
        EXPECT_TRUE(shows(ground, "card/di_forward.png")) << c.left;
        EXPECT_NEAR(ground->getRotationSkewY(), 0, 0.01) << c.left;
        // The turn back takes the same 0.2 s as the turn and must end exactly where a freshly
        // created stock card lies, in skew, position and picture.
        run(0.2f);
        EXPECT_NEAR(ground->getRotationSkewY(), c.skew, 0.01) << c.left;
        EXPECT_NEAR(ground->getPositionX(), c.x * halfWidth, 0.01) << c.left;
        EXPECT_TRUE(shows(ground, "card/di_back.png")) << c.left;
    }
}

// The nodes are created before the hand is switched, so the change can only come from
// updateLeftHand. The right heap column is the stock; a card in the left heap column or in a queue
// keeps its centred anchor and no skew, although it gets the same call.
TEST_F(CardNodeTest, LeftHandSwitchReMirrorsStockCardsOnly) {
    CardNode* stock = CardNode::create(card(30, false), kCardTypeHeap, false, kHeapColumnRight, 0);
    CardNode* waste = CardNode::create(card(31, true), kCardTypeHeap, false, kHeapColumnLeft, 0);
    CardNode* column = CardNode::create(card(32, true), kCardTypeQueue, false, 1, 0);
    setLeftHand(true);
    for (CardNode* node : {stock, waste, column}) node->updateLeftHand();
    EXPECT_EQ(stock->getDiSprite()->getAnchorPoint(), engine::Vec2(0, 1));
    EXPECT_FLOAT_EQ(stock->getDiSprite()->getRotationSkewY(), -180);
    for (CardNode* node : {waste, column}) {
        EXPECT_EQ(node->getDiSprite()->getAnchorPoint(), engine::Vec2(0.5f, 1));
        EXPECT_FLOAT_EQ(node->getDiSprite()->getRotationSkewY(), 0);
    }
}

TEST_F(CardNodeTabletTest, TabletCardsAreSmallerAndFlipBackToTheirScale) {
    // The reported size already includes the tablet scale: R(226) * 0.8 = 53.57 points wide. Code
    // that places cards by getSize must not apply the 0.8 again.
    EXPECT_FLOAT_EQ(CardNode::getSize().width, R(226) * 0.8f);
    EXPECT_FLOAT_EQ(CardNode::getSize().height, R(338) * 0.8f);
    CardNode* node = CardNode::create(card(9, false), kCardTypeQueue, false, 0, 0);
    m_scene->addChild(node);
    EXPECT_FLOAT_EQ(node->getDiSprite()->getScaleX(), 0.8f);
    node->queueTurn();
    run(0.05f);
    // The narrow point is the absolute scale 0.1, as on the phone, not 0.1 * 0.8 = 0.08. The
    // height keeps its 0.8 throughout, and the width has to return to 0.8 instead of 1, or the
    // card would stay stretched after its first flip.
    EXPECT_NEAR(node->getDiSprite()->getScaleX(), 0.1f, 1e-4);
    EXPECT_NEAR(node->getDiSprite()->getScaleY(), 0.8f, 1e-4);
    run(0.15f);
    EXPECT_NEAR(node->getDiSprite()->getScaleX(), 0.8f, 1e-4);
}

TEST_F(CardNodeTest, PhoneCardSize) {
    EXPECT_FLOAT_EQ(CardNode::getSize().width, R(226));
    EXPECT_FLOAT_EQ(CardNode::getSize().height, R(338));
    // Pins the conversion itself with a plain number, 226 * 480 / 1620 = 66.963. The other sizes
    // here are written with R and would not notice if R changed.
    EXPECT_NEAR(R(226), 66.963f, 1e-3);
}
