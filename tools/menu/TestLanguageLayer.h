#pragma once
// The developer's language picker: one item per supported language, the current one white.
#include "tools/menu/TestLayerBase.h"

namespace quillo2d {
class QLArray;
}

class TestLanguageLayer : public TestLayerBase {
public:
    static engine::Scene* scene();
    static TestLanguageLayer* create();
    ~TestLanguageLayer() override;
    bool init() override;
    void backAction(engine::Ref* sender) override;

    void languageAction(engine::Ref* sender);
    engine::Label* getCurrentLabel() const { return m_currentLabel; }
    quillo2d::QLArray* getLanguageItems() const { return m_languageItems; }

private:
    void updateItems();

    engine::Label* m_currentLabel = nullptr;
    quillo2d::QLArray* m_languageItems = nullptr; // retained; each item tagged with its language
};
