#pragma once
// The entry to the deal editor: every level the edited-level store knows, three to a row, each
// opening its editor, and a button that makes a new level.
#include "framework/ui/QLScrollMenu.h"
#include "framework/ui/QLTableLayer.h"
#include "framework/ui/QLTableLayerCell.h"
#include "framework/ui/QLTableLayerDataSource.h"
#include "engine/scene/MenuItem.h"
#include "tools/editors/EditLevelCfg.h"
#include "tools/menu/TestLayerBase.h"

// A level's button: "关卡%d", marked "(已编辑)" once the level has an edited file; hidden without a
// configuration.
class EditLevelListCellButton : public engine::MenuItemLabel {
public:
    static EditLevelListCellButton* create(EditLevelCfg* cfg);
    ~EditLevelListCellButton() override;
    virtual bool init(EditLevelCfg* cfg);
    void reload(EditLevelCfg* cfg);
    EditLevelCfg* getLevelCfg() const { return m_cfg; }
    static std::string titleFor(EditLevelCfg* cfg);

private:
    using engine::MenuItemLabel::init;
    EditLevelCfg* m_cfg = nullptr; // retained
};

class EditLevelListCell : public quillo2d::QLTableLayerCell {
public:
    static const char* const kReuseIdentifier;
    static EditLevelListCell* create(EditLevelCfg* cfg1, EditLevelCfg* cfg2, EditLevelCfg* cfg3);
    virtual bool init(EditLevelCfg* cfg1, EditLevelCfg* cfg2, EditLevelCfg* cfg3);
    void reload(EditLevelCfg* cfg1, EditLevelCfg* cfg2, EditLevelCfg* cfg3);
    EditLevelListCellButton* button1() const { return m_button1; }
    EditLevelListCellButton* button2() const { return m_button2; }
    EditLevelListCellButton* button3() const { return m_button3; }

private:
    using quillo2d::QLTableLayerCell::init;
    EditLevelListCellButton* m_button1 = nullptr; // children of the menu
    EditLevelListCellButton* m_button2 = nullptr;
    EditLevelListCellButton* m_button3 = nullptr;
    quillo2d::QLScrollMenu* m_menu = nullptr;
};

class EditLevelListLayer : public TestLayerBase, public quillo2d::QLTableLayerDataSource {
public:
    static constexpr int kLevelsPerRow = 3;
    static engine::Scene* scene();
    static EditLevelListLayer* create();
    bool init() override;
    void backAction(engine::Ref* sender) override;

    void createNewLevelAction(engine::Ref* sender);
    void levelAction(engine::Ref* sender);

    int tableLayerNumberOfRows(quillo2d::QLTableLayer* table) override;
    quillo2d::QLTableLayerCell* tableLayerCellForRow(quillo2d::QLTableLayer* table, unsigned int row) override;

    engine::Label* getTitleLabel() const { return m_titleLabel; }
    quillo2d::QLTableLayer* getTable() const { return m_table; }
    engine::MenuItemLabel* getNewLevelItem() const { return m_newLevelItem; }

private:
    engine::Label* m_titleLabel = nullptr;
    quillo2d::QLTableLayer* m_table = nullptr;
    engine::MenuItemLabel* m_newLevelItem = nullptr;
};
