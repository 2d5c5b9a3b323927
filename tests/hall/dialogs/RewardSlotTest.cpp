#include <gtest/gtest.h>

#include "HallFixture.h"
#include "app/records/PropTypes.h"
#include "framework/ui/QLAlertBase.h"
#include "game/screen/GameScreenSeams.h"
#include "game/screen/dialogs/PropLayer.h"
#include "platform/ads/AdVideoCallback.h"

using namespace halltest;

namespace {

// A shop that holds the reward slot while it is open, as the coin shop does.
class SlotShop : public quillo2d::QLAlertBase {
public:
    static SlotShop* create() { return engine::createInitialized<SlotShop>([](SlotShop* s) { return s->init(); }); }
    ~SlotShop() override {
        // Cleared only while this shop still holds the slot; otherwise a late destruction would
        // remove the listener that the prop dialog has just put back.
        if (AdVideoCallback::getListener() == this) AdVideoCallback::setListener(nullptr);
    }
    void didShow() override {
        QLAlertBase::didShow();
        AdVideoCallback::setListener(this);
    }
};

class RewardSlot : public HallTest {};

} // namespace

TEST_F(RewardSlot, ThePropDialogClaimsTheSlotBackWhenTheShopHasClosed) {
    GameScreenSeams::setShopFactory([](const std::function<void()>&) -> quillo2d::QLAlertBase* { return SlotShop::create(); });
    engine::Scene* scene = runScene();
    PropLayer* prop = PropLayer::create(kPropTypeHint);
    ASSERT_NE(prop, nullptr);
    prop->showInNode(scene, quillo2d::QLAlertBase::Pop);
    seconds(1.0f);
    EXPECT_EQ(AdVideoCallback::getListener(), prop);

    prop->showShopLayer();
    seconds(1.0f);
    auto* shop = dynamic_cast<quillo2d::QLAlertBase*>(prop->getChildByTag(PropLayer::kAlertTag));
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(AdVideoCallback::getListener(), shop) << "the open shop holds the slot";
    shop->dismiss();
    seconds(1.0f);
    EXPECT_EQ(prop->getChildByTag(PropLayer::kAlertTag), nullptr);
    EXPECT_EQ(AdVideoCallback::getListener(), prop) << "after the shop has gone";
    // The factory is static and would otherwise stay in place for later tests.
    GameScreenSeams::setShopFactory(nullptr);
}
