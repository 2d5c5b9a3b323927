/*
 * Scales pixel distances to design units and decides which slot a per-screen value belongs in, by
 * comparing its column with the one the resolution manager currently fits.
 */
#include "framework/ui/QLResSlot.h"

#include <cfloat>
#include <cmath>

#include "framework/ui/QLResolutionManager.h"

namespace quillo2d {

QLResolutionType QLResSlot::column(QLResolutionType type) { return QLResolutionManager::getFitResolutionType(type); }

double QLResSlot::toDesign(double value, QLResolutionType type) {
    double width = QLResolution::getPortraitWidth(type);
    return width == 0.0 ? value : value * kQLDesignShortSide / width;
}

QLResSlot::Choice QLResSlot::choose(QLResolutionType type, bool otherSet, QLResolutionType otherColumn) {
    QLResolutionManager* manager = QLResolutionManager::sharedInstance();
    QLResolutionType col = column(type);
    QLResolutionType running = manager->getFitResolutionType();
    if (col == running) return Current;
    // With no fallback held yet, a foreign column is taken however far off it is, so that readers
    // have something to answer.
    if (!otherSet) return Other;
    // Heights of 480P types share the running column's width already, so no scaling is needed.
    float h = QLResolution::getPortraitHeight(running);
    float hNew = QLResolution::getPortraitHeight(col);
    float hOld = QLResolution::getPortraitHeight(otherColumn);
    // With 854 running and 960 held (106 away), a new 800 (54 away) replaces it and a new 640 (214
    // away) is ignored. Setting the held column again is a tie, so it overwrites.
    return std::fabs(hNew - h) - std::fabs(hOld - h) <= FLT_EPSILON ? Other : Ignored;
}

} // namespace quillo2d
