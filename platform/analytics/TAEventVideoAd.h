/*
 * Carries the scene of a video and a completion count, both fixed at construction because there
 * are no setters.
 */
#pragma once
// A completed rewarded video for the second analytics service.
#include "engine/base/Ref.h"
#include "platform/analytics/TATypes.h"

class TAEventVideoAd : public engine::Ref {
public:
    static TAEventVideoAd* create(TAVideoAdScene scene, int todayCompleted);
    // The count comes from the caller; this record neither increments it nor resets it.
    TAEventVideoAd(TAVideoAdScene scene, int todayCompleted) : m_videoScene(scene), m_todayCompleted(todayCompleted) {}

    virtual TAVideoAdScene getVideoScene() const { return m_videoScene; }
    virtual int getTodayCompleted() const { return m_todayCompleted; }

private:
    TAVideoAdScene m_videoScene;
    int m_todayCompleted;
};
