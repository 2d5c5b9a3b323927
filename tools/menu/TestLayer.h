#pragma once
// The developer menu: switches language, definition and simulated screen, opens the deal editor,
// the map-point editor and the automatic play test, adds coins, unlocks every level, or enters the
// hall. Its definitions list and manual-definition flag live for the whole process, so a menu
// opened again shows the choice made before.
#include <functional>
#include <vector>

#include "framework/ui/QLLanguageManager.h"
#include "framework/ui/QLResolution.h"
#include "tools/menu/TestLayerBase.h"

namespace engine {
class MenuItemToggle;
}

class TestLayer : public TestLayerBase {
public:
    static engine::Scene* scene();
    static TestLayer* create();
    bool init() override;

    void backAction(engine::Ref* sender) override;
    void reload() override;
    void onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;

    static std::string getLanguageName(quillo2d::QLLanguageType language);

    void languageAction(engine::Ref* sender);
    void definitionAction(engine::Ref* sender);
    void systemResolutionAction(engine::Ref* sender);
    void editModeAction(engine::Ref* sender);
    void editMapItemAction(engine::Ref* sender);
    void testGameAction(engine::Ref* sender);
    void addCoinsAction(engine::Ref* sender);
    void unlockAllAction(engine::Ref* sender);

    engine::MenuItemToggle* getDefinitionToggle() const { return m_definitionItem; }
    engine::MenuItemLabel* getItem(const std::string& key) const;

    // The process-wide state of the menu.
    static const std::vector<quillo2d::QLDefinitionType>& definitions() { return s_definitions; }
    static bool isManualDefinition() { return s_manualDefinition; }
    // Back to the state of a fresh process (for tests that start over).
    static void resetState();

private:
    std::string definitionText(unsigned int index) const;
    std::string languageText() const;
    std::string systemResolutionText() const;

    engine::Label* m_titleLabel = nullptr;
    engine::MenuItemLabel* m_languageItem = nullptr;
    engine::MenuItemToggle* m_definitionItem = nullptr;
    engine::MenuItemLabel* m_systemResolutionItem = nullptr;
    engine::MenuItemLabel* m_editModeItem = nullptr;
    engine::MenuItemLabel* m_editMapItem = nullptr;
    engine::MenuItemLabel* m_sampleItem = nullptr;
    engine::MenuItemLabel* m_testGameItem = nullptr;
    engine::MenuItemLabel* m_addCoinsItem = nullptr;
    engine::MenuItemLabel* m_unlockItem = nullptr;

    static std::vector<quillo2d::QLDefinitionType> s_definitions;
    static bool s_manualDefinition;
    static bool s_exited;
};
