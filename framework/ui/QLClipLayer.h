#pragma once
// A layer that draws its children only inside its own rectangle, through the view's scissor
// test. A clip layer inside another one scissors to its own rectangle while its children draw
// and puts the outer rectangle back afterwards.
#include "engine/scene/Layer.h"
#include "engine/scene/Renderer.h"

namespace quillo2d {

class QLClipLayer : public engine::Layer {
public:
    static QLClipLayer* create();
    static QLClipLayer* create(const engine::Size& size);

    bool init() override;
    virtual bool init(const engine::Size& size);
    virtual void setClipToBounds(bool clip) { m_clipToBounds = clip; }
    virtual bool getClipTopBounds() { return m_clipToBounds; }
    virtual void onBeforeVisitScissor();
    virtual void onAfterVisitScissor();
    // The layer's rectangle in world space, scaled by its own and its ancestors' scales.
    virtual engine::Rect getWorldClipBoundRect();

    void setContentSize(const engine::Size& size) override;
    void onEnter() override;
    void visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform,
               uint32_t parentFlags) override;

protected:
    bool m_clipToBounds = true;
    engine::CustomCommand m_beforeVisitCommand;
    engine::CustomCommand m_afterVisitCommand;
    bool m_scissorWasOn = false;
    engine::Rect m_outerRect;
    engine::Rect m_clipRect;
    bool m_worldRectDirty = true;
    engine::Rect m_worldRect;
};

} // namespace quillo2d
