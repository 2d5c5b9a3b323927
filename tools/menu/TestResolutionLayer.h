#pragma once
// The developer's screen picker: the real frame, every screen type of definitions 1 to 3 and a
// few named phone sizes; the choice becomes the frame the screen is fitted for.
#include <map>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "tools/menu/TestLayerBase.h"

class TestResolutionLayer : public TestLayerBase {
public:
    static engine::Scene* scene();
    static TestResolutionLayer* create();
    bool init() override;
    void backAction(engine::Ref* sender) override;
    void reload() override;

    engine::MenuItemLabel* getCurrentDeviceItem() const { return m_currentDeviceItem; }
    engine::Menu* getDefinitionMenu(int index) const { return m_definitionMenus[index]; }
    engine::Menu* getPresetMenu() const { return m_presetMenu; }
    engine::MenuItemLabel* getSelectedItem() const { return m_selectedItem; }
    const std::map<std::string, engine::Size>& getPresets() const { return m_presets; }

private:
    void select(engine::MenuItemLabel* item, const engine::Size& testSize);
    void layout();

    engine::MenuItemLabel* m_currentDeviceItem = nullptr;
    engine::Menu* m_definitionMenus[3] = {};
    engine::Menu* m_presetMenu = nullptr;
    std::map<std::string, engine::Size> m_presets;
    engine::MenuItemLabel* m_selectedItem = nullptr; // one of the items above
};
