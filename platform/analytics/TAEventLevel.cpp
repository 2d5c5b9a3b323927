/*
 * Creates the autoreleased level record; its counters and states start at their defaults.
 */
#include "platform/analytics/TAEventLevel.h"

#include "engine/base/Ref.h"

TAEventLevel* TAEventLevel::create(TALevelType type, int sceneId, int levelId) {
    return engine::newAutoreleased<TAEventLevel>(type, sceneId, levelId);
}
