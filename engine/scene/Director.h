#pragma once
// The frame loop and the stage. Each frame: functions posted to the render thread, the
// scheduler, the actions, the scene change asked for since the last frame, visit and draw, then
// the autorelease pool is drained. Time is whatever dt the caller hands to mainLoop; nothing
// here reads a clock.
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/AffineTransform.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Renderer;
class Scene;
class Scheduler;

class Director {
public:
    static Director* getInstance();
    // Tears the stage down (scenes exit and are released) and forgets the instance.
    static void destroyInstance();

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // The view is retained. The window size follows its design resolution.
    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return m_view; }

    // Window size in design units.
    Size getWinSize() const;
    Size getWinSizeInPixels() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Rect getSafeAreaRect() const;

    void setContentScaleFactor(float scale);
    float getContentScaleFactor() const { return m_contentScaleFactor; }
    void setAnimationInterval(double interval);
    double getAnimationInterval() const { return m_animationInterval; }
    void setDisplayStats(bool display) { m_displayStats = display; }
    bool isDisplayStats() const { return m_displayStats; }

    // --- scenes ----------------------------------------------------------------------------
    void runWithScene(Scene* scene);
    // A transition scene replaces through its animation.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return m_runningScene; }
    // The scene waiting to become the running one at the next frame, if any.
    Scene* getNextScene() const { return m_nextScene; }
    bool isSendCleanupToScene() const { return m_sendCleanupToScene; }

    // --- the loop --------------------------------------------------------------------------
    // One frame of dt seconds. Does nothing while the loop is stopped.
    void mainLoop(float dt);
    // One frame of the animation interval.
    void mainLoop();
    void stopAnimation() { m_invalid = true; }
    void startAnimation() { m_invalid = false; }
    bool isAnimating() const { return !m_invalid; }
    // Ends the main loop: at the next frame the stage is torn down.
    void end() { m_purgeDirectorInNextLoop = true; }
    bool hasEnded() const { return m_ended; }

    unsigned int getTotalFrames() const { return m_totalFrames; }
    float getDeltaTime() const { return m_deltaTime; }

    Scheduler* getScheduler() const { return m_scheduler; }
    ActionManager* getActionManager() const { return m_actionManager; }
    EventDispatcher* getEventDispatcher() const { return m_eventDispatcher; }
    Renderer* getRenderer() const { return m_renderer; }

    // A counter bumped whenever a node joins or leaves a parent or changes its z order: the
    // dispatcher's drawing order for touches is recomputed only when it changed.
    void markSceneGraphChanged() { ++m_sceneGraphVersion; }
    unsigned long getSceneGraphVersion() const { return m_sceneGraphVersion; }

private:
    Director();
    ~Director();

    void setNextScene();
    void drawScene();
    void purgeDirector();

    GLView* m_view = nullptr;
    Scene* m_runningScene = nullptr; // retained
    Scene* m_nextScene = nullptr;    // retained
    bool m_sendCleanupToScene = false;
    float m_contentScaleFactor = 1.0f;
    double m_animationInterval = 1.0 / 60.0;
    bool m_displayStats = false;
    bool m_invalid = false;
    bool m_purgeDirectorInNextLoop = false;
    bool m_ended = false;
    unsigned int m_totalFrames = 0;
    float m_deltaTime = 0.0f;
    unsigned long m_sceneGraphVersion = 0;

    Scheduler* m_scheduler = nullptr;
    ActionManager* m_actionManager = nullptr;
    EventDispatcher* m_eventDispatcher = nullptr;
    Renderer* m_renderer = nullptr;
};

} // namespace engine
