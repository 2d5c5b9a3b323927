#pragma once
// The result of a store purchase: the coins bought, or the failure. Confirming a success, in
// whichever way the dialog is closed, hands over to the owner's coin animation exactly once.
#include <functional>

#include "app/records/IAPProductCfg.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "framework/ui/QLAlertBase.h"

class PurchaseLayer : public quillo2d::QLAlertBase {
public:
    std::function<void()> collectCallback;

    static PurchaseLayer* create(bool success, IAPProductID productID, int quantity);
    ~PurchaseLayer() override;
    virtual bool init(bool success, IAPProductID productID, int quantity);

    engine::Node* getBGNode() override;
    float alertShadowOpacity() override;
    void onKeyPressed(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;
    void onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    void onClickOkButton();
    void onClickCloseButton();

    bool isSuccess() const { return m_isSuccess; }
    engine::Sprite* getTitleBG() const { return m_titleBG; }
    engine::MenuItem* getOkButton() const { return m_okButton; }
    engine::MenuItem* getCloseButton() const { return m_closeButton; }
    engine::Label* getMessageLabel() const { return m_messageLabel; }

private:
    void initTitle();
    void initCloseButton();
    void initCoins(IAPProductID productID, int quantity);
    void initContent();
    void initOkButton();
    // Confirms and dismisses, unless the dialog is still coming in or already going.
    void close(bool withSound);

    engine::Sprite* m_titleBG = nullptr; // children: held by the tree
    bool m_isSuccess = false;
    // Set by the first close: a dismissal without animation ends within the call, so the base's
    // dismissing flag alone would let a second tap confirm again.
    bool m_isClosing = false;
    engine::MenuItem* m_okButton = nullptr;
    engine::MenuItem* m_closeButton = nullptr;
    engine::Label* m_messageLabel = nullptr;
};
