#pragma once
// The view the director draws into: its frame in device pixels, the design resolution fitted
// into it with the show-all policy (scale = the smaller ratio, viewport centred, letterboxed),
// the scissor state in points, and the entry for touches in frame pixels (origin top left).
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector.h"

namespace engine {

class Touch;

enum class ResolutionPolicy {
    SHOW_ALL,
};

struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
    int multisamplingCount = 0;
};

class GLView : public Ref {
public:
    static GLView* create(const std::string& viewName);
    static GLView* createWithFrameSize(const std::string& viewName, const Size& frameSize);
    bool init(const std::string& viewName, const Size& frameSize);
    ~GLView() override;

    const std::string& getViewName() const { return m_viewName; }

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    // Device pixels. Setting the frame fits the design resolution again.
    virtual void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return m_frameSize; }

    virtual void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return m_designResolutionSize; }
    ResolutionPolicy getResolutionPolicy() const { return m_policy; }

    // In design units: with show-all the whole design area is visible.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Rect getVisibleRect() const;
    // In frame pixels, y from the bottom.
    const Rect& getViewPortRect() const { return m_viewPortRect; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // The engine knows no cutouts: the visible rectangle.
    virtual Rect getSafeAreaRect() const;

    // Scissor state, forwarded to the director's renderer so that it holds at draw time.
    bool isScissorEnabled() const;
    void setScissorEnabled(bool enabled);
    // Rectangle in points (design units).
    Rect getScissorRect() const;
    void setScissorInPoints(float x, float y, float width, float height);

    // Touch entry in frame pixels with the origin at the top left, as the platform reports them.
    void handleTouchesBegin(int count, const intptr_t ids[], const float xs[], const float ys[]);
    void handleTouchesMove(int count, const intptr_t ids[], const float xs[], const float ys[]);
    void handleTouchesEnd(int count, const intptr_t ids[], const float xs[], const float ys[]);
    void handleTouchesCancel(int count, const intptr_t ids[], const float xs[], const float ys[]);
    // The same in design units (origin bottom left), for hosts and tests.
    void handleTouchBeganAt(intptr_t id, const Vec2& location);
    void handleTouchMovedAt(intptr_t id, const Vec2& location);
    void handleTouchEndedAt(intptr_t id, const Vec2& location);
    void handleTouchCancelledAt(intptr_t id, const Vec2& location);
    // Frame pixels (origin top left) to design units (origin bottom left).
    Vec2 convertFramePointToDesign(float x, float y) const;
    // Every touch still down ends as cancelled (the application went to the background).
    void cancelAllTouches();
    size_t getActiveTouchCount() const { return m_touches.size(); }

    virtual bool isOpenGLReady() const { return true; }
    virtual void end() {}
    virtual void swapBuffers() {}

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    void updateDesignResolution();
    void handleTouch(Phase phase, intptr_t id, const Vec2& location);

    std::string m_viewName;
    Size m_frameSize;
    Size m_designResolutionSize;
    ResolutionPolicy m_policy = ResolutionPolicy::SHOW_ALL;
    Rect m_viewPortRect;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    std::unordered_map<intptr_t, Touch*> m_touches; // retained while the finger is down
};

} // namespace engine
