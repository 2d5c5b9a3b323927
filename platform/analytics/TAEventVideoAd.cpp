/*
 * Creates the autoreleased video record from its scene and count.
 */
#include "platform/analytics/TAEventVideoAd.h"

#include "engine/base/Ref.h"

TAEventVideoAd* TAEventVideoAd::create(TAVideoAdScene scene, int todayCompleted) {
    return engine::newAutoreleased<TAEventVideoAd>(scene, todayCompleted);
}
