/*
 * Builds a consent dialog: a title, a text, a row with two links to web pages, and an accept
 * button that records the consent and dismisses. Each section is laid out against m_bgNode and
 * skipped when there is none, so base init must run before them. The links open their page and
 * leave the dialog as it is. Touches outside and keys are swallowed by empty overrides, which
 * leaves the accept handler as the one place here that calls dismiss.
 */
#include "hall/dialogs/NoteLayer.h"

#include "app/records/AppInfo.h"
#include "app/records/DataManager.h"
#include "app/sound/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/media/NineSliceSprite.h"
#include "engine/scene/Menu.h"
#include "framework/ui/QLAppHelper.h"
#include "game/screen/ScreenKit.h"
#include "game/table/LabelExt.h"
#include "game/table/SpriteUtil.h"
#include "hall/HallKit.h"
#include "hall/HallSite.h"

using namespace screenkit;

namespace {
const char* const kTable = "Text/Hall/NoteLayer/NoteLayer.plist";
constexpr float kShadowOpacity = 0.7f;
const engine::Color4B kTitleColor(230, 245, 255, 255);
const engine::Color4B kTitleShadow(0, 48, 91, 128);
const engine::Color4B kTitleOutline(20, 62, 108, 255);
const engine::Color4B kTextColor(1, 92, 151, 255);
const engine::Color4B kButtonShadow(26, 108, 4, 128);
const engine::Color4B kButtonOutline(55, 122, 18, 255);
constexpr float kLinkGap = 30;

// Makes one piece of the link row at design size 80. The underlined kind goes through LabelExt and
// has to convert the size with hallkit::fontSize itself, while the plain kind hands 80 to
// hallkit::label. Returns null when no label could be made, and the caller must check for that.
engine::Label* linkLabel(const std::string& key, bool underlined) {
    engine::Label* text = underlined ? LabelExt::createWithTTF(localized(key, kTable), languageFont(),
                                                               static_cast<float>(hallkit::fontSize(80)))
                                     : hallkit::label(localized(key, kTable), languageFont(), 80);
    if (!text) return nullptr;
    text->setTextColor(kTextColor);
    if (underlined) text->enableUnderline();
    return text;
}
} // namespace

NoteLayer* NoteLayer::create() {
    return engine::createInitialized<NoteLayer>([](NoteLayer* layer) { return layer->init(); });
}

NoteLayer::~NoteLayer() { engine::log("NoteLayer::~NoteLayer()"); }

// Supplies the panel already sized and centred in the window. It is placed with a null parent, so
// attaching it is left to whoever asked for it. The result is null if the frame cannot be loaded.
engine::Node* NoteLayer::getBGNode() {
    engine::NineSliceSprite* bg = engine::NineSliceSprite::createWithSpriteFrameName(
        "common/bg1_2.png", engine::Rect(R(125), R(125), R(40), R(80)));
    if (!bg) return nullptr;
    bg->setContentSize(engine::Size(R(1360), R(882)));
    engine::Size win = winSize();
    place(nullptr, bg, engine::Vec2(0.5f, 0.5f), engine::Vec2(win.width / 2.0f, win.height / 2.0f));
    return bg;
}

float NoteLayer::alertShadowOpacity() { return kShadowOpacity; }

bool NoteLayer::init() {
    if (!QLAlertBase::init()) return false;
    initTitle();
    initContent();
    initLinks();
    initAcceptButton();
    return true;
}

void NoteLayer::initTitle() {
    if (!m_bgNode) return;
    engine::Size size = m_bgNode->getContentSize();
    m_titleBG = SpriteUtil::createWithSpriteFrameName("common/bg2.png");
    m_titleBG->setCascadeOpacityEnabled(true);
    place(m_bgNode, m_titleBG, engine::Vec2(0.5f, 0.5f), engine::Vec2(size.width / 2.0f, size.height - R(20)));
    // The title is a sibling of the banner, added after it so that it draws on top, and sits on
    // the panel's top edge, R(20) above the banner's middle.
    place(m_bgNode,
          hallkit::label(localized("Note", kTable), languageFont(), 110,
                         withShadowAndOutline(kTitleColor, kTitleShadow, kTitleOutline)),
          engine::Vec2(0.5f, 0.5f), engine::Vec2(size.width / 2.0f, size.height));
}

void NoteLayer::initContent() {
    if (!m_bgNode) return;
    engine::Size size = m_bgNode->getContentSize();
    engine::NineSliceSprite* box = engine::NineSliceSprite::createWithSpriteFrameName("common/bg3.png");
    if (box) {
        box->setContentSize(engine::Size(R(1266), R(672)));
        place(m_bgNode, box, engine::Vec2(0.5f, 1.0f), engine::Vec2(size.width / 2.0f, size.height - R(150)));
    }
    place(m_bgNode, hallkit::label(localized("Content", kTable), languageFont(), 80, colored(kTextColor)),
          engine::Vec2(0.5f, 0.5f), engine::Vec2(size.width / 2.0f, size.height - R(270)));
}

// Lays out "terms, and, privacy" as one centred line. The row's origin is the horizontal middle of
// the panel, so x runs from minus half the total width to plus half.
void NoteLayer::initLinks() {
    if (!m_bgNode) return;
    engine::Size size = m_bgNode->getContentSize();
    engine::Node* row = engine::Node::create();
    place(m_bgNode, row, engine::Vec2(0.0f, 0.0f), engine::Vec2(size.width / 2.0f, size.height - R(400)));
    engine::Menu* menu = engine::Menu::create();
    // With the menu at the row's origin, the links inside it and the plain label outside it share
    // one coordinate system and can be placed with the same running x.
    menu->setPosition(engine::Vec2::ZERO);
    row->addChild(menu);

    engine::Label* terms = linkLabel("TermsOfUse", true);
    engine::Label* both = linkLabel("And", false);
    engine::Label* privacy = linkLabel("PrivacyPolicy", true);
    // The widths of all three labels are needed below, so one missing label leaves the row empty
    // and both link members null.
    if (!terms || !both || !privacy) return;
    m_termsLink = engine::MenuItemLabel::create(terms, [this](engine::Ref*) { onClickTermsOfUse(); });
    m_privacyLink = engine::MenuItemLabel::create(privacy, [this](engine::Ref*) { onClickPrivacyPolicy(); });
    // With widths 400, 100 and 500, and R leaving values unchanged, the total is 1060. The first
    // link starts at -530, the middle label at -100 and the second link at 30, ending at 530.
    float total = terms->getContentSize().width + both->getContentSize().width + privacy->getContentSize().width +
                  2 * R(kLinkGap);
    float x = -total / 2.0f;
    place(menu, m_termsLink, engine::Vec2(0.0f, 0.5f), engine::Vec2(x, 0.0f));
    x += terms->getContentSize().width + R(kLinkGap);
    place(row, both, engine::Vec2(0.0f, 0.5f), engine::Vec2(x, 0.0f));
    x += both->getContentSize().width + R(kLinkGap);
    place(menu, m_privacyLink, engine::Vec2(0.0f, 0.5f), engine::Vec2(x, 0.0f));
}

void NoteLayer::initAcceptButton() {
    if (!m_bgNode) return;
    // Called twice below, because the normal and pressed states need separate nodes. The label is
    // a child of the stretched face, and cascading opacity lets it fade together with it.
    auto face = []() -> engine::Node* {
        engine::NineSliceSprite* bg = engine::NineSliceSprite::createWithSpriteFrameName(
            "common/button1.png", engine::Rect(R(125), R(125), R(40), R(0)));
        if (!bg) return nullptr;
        bg->setCascadeOpacityEnabled(true);
        engine::Size size(R(592), R(230));
        bg->setContentSize(size);
        place(bg,
              hallkit::label(localized("Accept", kTable), languageFont(), 76,
                             withShadowAndOutline(engine::Color4B(255, 255, 255, 255), kButtonShadow, kButtonOutline)),
              engine::Vec2(0.5f, 0.5f), engine::Vec2(size.width / 2.0f, size.height / 2.0f + R(20)));
        return bg;
    };
    m_acceptButton = button(face(), face(), [this](engine::Ref*) { onClickAcceptButton(); });
    // The position is worked out from the panel's width but applied inside m_menu, so it relies on
    // the menu's origin matching the panel's lower left corner.
    place(m_menu, m_acceptButton, engine::Vec2(0.5f, 0.5f), engine::Vec2(m_bgNode->getContentSize().width / 2.0f, R(230)));
}

void NoteLayer::onClickTermsOfUse() {
    SoundManager::playButtonEffect();
    quillo2d::QLAppHelper::openInAppUrl(hallSitePage("/TermsOfUse.html"));
}

void NoteLayer::onClickPrivacyPolicy() {
    SoundManager::playButtonEffect();
    quillo2d::QLAppHelper::openInAppUrl(hallSitePage("/PrivacyPolicy.html"));
}

void NoteLayer::onClickAcceptButton() {
    // Taps during the opening or closing animation are dropped, so the consent is not recorded
    // twice by a quick second tap while the dialog is leaving.
    if (isShowing() || isDismissing()) return;
    SoundManager::playButtonEffect();
    if (AppInfo* info = DataManager::sharedAppInfo()) info->setIsAcceptGDPRConsent(true);
    // The consent is written out before the dialog goes. Saving happens even when there was no
    // AppInfo to mark.
    DataManager::saveAppData();
    dismiss();
}

// The note stays until it is accepted.
void NoteLayer::onTouchEnded(engine::Touch*, engine::Event*) {}

// Both key handlers are empty on purpose: they replace the base class's handling, so a key cannot
// close the note.
void NoteLayer::onKeyPressed(engine::EventKeyboard::KeyCode, engine::Event*) {}

void NoteLayer::onKeyReleased(engine::EventKeyboard::KeyCode, engine::Event*) {}
