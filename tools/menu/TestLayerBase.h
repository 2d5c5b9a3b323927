#pragma once
// The common ground of the developer screens: a tinted background, green strips over the safe-area
// insets, a "Back" item, four lines of screen-fit information at the lower right and a key
// release that goes back.
#include <string>

#include "engine/scene/Layer.h"

namespace engine {
class Label;
class LayerColor;
class Menu;
class MenuItemLabel;
} // namespace engine

class TestLayerBase : public engine::Layer {
public:
    static constexpr float kSceneFadeTime = 0.5f;
    static const char* const kFontName;
    static const char* const kTextTable;

    bool init() override;
    virtual void backAction(engine::Ref* sender);
    virtual void reload();
    virtual void hiddenFitInfo();

    void onKeyPressed(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;
    void onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;

    // A text of the developer screens' table; an empty entry shows its key.
    static std::string text(const std::string& key);
    static std::string languageName(int language);
    // A size given for the 480 x 854 screen, read back for the running one.
    static float resValue(float value);
    static std::string sizeText(const char* pattern, float width, float height);
    static void replaceScene(engine::Scene* scene);

    engine::Menu* getMenu() const { return m_menu; }
    engine::MenuItemLabel* getBackItem() const { return m_backItem; }
    engine::Label* getFitInfoLabel(int index) const { return m_fitInfo[index]; }

protected:
    using engine::Layer::init;

    engine::Menu* m_menu = nullptr;
    engine::MenuItemLabel* m_backItem = nullptr;
    engine::LayerColor* m_background = nullptr;
    engine::LayerColor* m_safeMarkers[4] = {}; // bottom, top, left, right
    engine::Label* m_fitInfo[4] = {};           // system language, game language, fit, system resolution
};
