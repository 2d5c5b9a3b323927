/*
 * Chooses the resolution type that best matches the screen and derives the design size from it. A
 * fit starts from the test size or the engine's frame, goes through the continuous or the sparse
 * search, and ends in fitResolution(type), which records the chosen type, its 480-wide column and
 * the content scale. The supported list and the column range steer the search, so changes to them
 * show only after a refit, which some setters run themselves and others leave to the caller. The
 * safe-area getters stand apart and measure the window's margins.
 */
#include "framework/ui/QLResolutionManager.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "framework/core/QLNumber.h"
#include "framework/ui/QLDeviceHelper.h"
#include "framework/ui/QLEngineBridge.h"

namespace quillo2d {

namespace {
bool isZeroSize(const engine::Size& size) {
    // Both sides must be zero, so a size with just one zero side still counts as a test size.
    return QLNumber::isFloatEqual(size.width, 0.0f) && QLNumber::isFloatEqual(size.height, 0.0f);
}

// Sparse-fit aspect candidates closer than this count as the same aspect.
constexpr float kSparseAspectTolerance = 0.002f;
} // namespace

QLResolutionManager* QLResolutionManager::sharedInstance() {
    // Created on first use and not deleted here. The constructor runs inside this initialisation,
    // so nothing it calls may come back to sharedInstance().
    static QLResolutionManager* instance = new QLResolutionManager();
    return instance;
}

QLResolutionManager::QLResolutionManager()
    : m_fitResolutionType(kQLResolution480x800),
      m_resolutionType(kQLResolution480x854),
      m_fitContentScale(1.0f),
      m_continuousLayout(true),
      m_minContinuousResolution(kQLResolution480x640),
      m_maxContinuousResolution(kQLResolution480x1152) {
    // The list is filled before the first fit, which picks its definition from it. That fit also
    // replaces the initial type, column and scale set above.
    addSupportResolutionType(kQLResolution480x854);
    addSupportResolutionType(kQLResolution720x1280);
    addSupportResolutionType(kQLResolution1080x1920);
    continuousFitResolution();
}

bool QLResolutionManager::isLandscapeOrientation() {
    // The engine's own frame decides, so a size given to enableTestFrameSize() does not change the
    // orientation. A square frame counts as portrait.
    engine::Size frame = enginebridge::frameSize();
    return frame.width > frame.height;
}

QLResolutionType QLResolutionManager::getFitResolutionType(QLResolutionType type) {
    QLDefinitionType definition = QLResolution::getDefinition(type);
    if (definition == kQLDefinitionNone) return kQLResolution480x854;
    // Removes the definition's hundreds and keeps the column: 204 is definition 3, so 204 - 200 =
    // 4, the 480 x 854 type.
    return static_cast<QLResolutionType>(static_cast<int>(type) - 100 * (static_cast<int>(definition) - 1));
}

float QLResolutionManager::getFitContentScale(QLResolutionType type) {
    // The fitted column is 480 wide, so 720, 1080 and 1620 give 1.5, 2.25 and 3.375.
    return QLResolution::getPortraitWidth(type) / QLResolution::getPortraitWidth(getFitResolutionType(type));
}

float QLResolutionManager::getFitContentScale(QLDefinitionType definition) {
    return QLResolution::getPortraitWidth(definition) / kQLDesignShortSide;
}

void QLResolutionManager::fitResolution() {
    if (m_continuousLayout) continuousFitResolution();
    else sparseFitResolution();
}

void QLResolutionManager::fitResolution(QLResolutionType type) {
    // The three fields describe one choice and must change together, or the design size and the
    // content scale would belong to different types.
    m_resolutionType = type;
    m_fitResolutionType = getFitResolutionType(type);
    m_fitContentScale = getFitContentScale(type);
}

void QLResolutionManager::enableContinuousLayout(QLResolutionType minType, QLResolutionType maxType, bool refitNow) {
    // The limits are reduced to columns first, so passing a 1080P type and its 480P counterpart
    // means the same and does not count as a change.
    QLResolutionType minFit = getFitResolutionType(minType);
    QLResolutionType maxFit = getFitResolutionType(maxType);
    // Compared before the fields are overwritten. An unchanged call skips the refit even when
    // refitNow is set.
    bool changed = !m_continuousLayout || minFit != m_minContinuousResolution || maxFit != m_maxContinuousResolution;
    m_continuousLayout = true;
    m_minContinuousResolution = minFit;
    m_maxContinuousResolution = maxFit;
    if (refitNow && changed) continuousFitResolution();
}

void QLResolutionManager::disableContinuousLayout(bool refitNow) {
    // When the layout is already sparse nothing is refitted, whatever refitNow says.
    if (!m_continuousLayout) return;
    m_continuousLayout = false;
    if (refitNow) sparseFitResolution();
}

void QLResolutionManager::addSupportResolutionType(QLResolutionType type) {
    // Types are kept unique. Adding one does not refit, so call fitResolution() afterwards for it
    // to take effect.
    if (isSupportResolutionType(type)) return;
    QLResolution* resolution = QLResolution::create(type);
    if (resolution) m_supportResolutions.pushBack(resolution);
}

void QLResolutionManager::addSupportResolution(QLResolution* resolution) {
    // Duplicates are judged by type, not by pointer, so a second box around a listed type is
    // ignored.
    if (!resolution || isSupportResolutionType(resolution->getResolutionType())) return;
    m_supportResolutions.pushBack(resolution);
}

void QLResolutionManager::setSupportResolutions(const engine::Vector<QLResolution*>& resolutions) {
    // The list is taken as it is, without a check for duplicates. Its entries must not be null,
    // because the searches dereference each one.
    if (&resolutions != &m_supportResolutions) m_supportResolutions = resolutions;
    fitResolution();
}

bool QLResolutionManager::isSupportResolution(QLResolution* resolution) const {
    return resolution && isSupportResolutionType(resolution->getResolutionType());
}

bool QLResolutionManager::isSupportResolutionType(QLResolutionType type) const {
    for (QLResolution* r : m_supportResolutions)
        if (r->getResolutionType() == type) return true;
    return false;
}

void QLResolutionManager::enableTestFrameSize(const engine::Size& size) {
    // A zero size switches back to the engine's frame, and the refit applies the change at once.
    m_testFrameSize = size;
    fitResolution();
}

engine::Size QLResolutionManager::getSystemFrameSize() const {
    if (!isZeroSize(m_testFrameSize)) return m_testFrameSize;
    return enginebridge::frameSize();
}

void QLResolutionManager::continuousHeightRange(float& minHeight, float& maxHeight) const {
    float a = QLResolution::getPortraitHeight(getFitResolutionType(m_minContinuousResolution));
    float b = QLResolution::getPortraitHeight(getFitResolutionType(m_maxContinuousResolution));
    // Sorted here, so the two limits may be given in either order.
    minHeight = std::min(a, b);
    maxHeight = std::max(a, b);
}

engine::Size QLResolutionManager::getContinuousFrameSize() const {
    engine::Size frame = getSystemFrameSize();
    if (!m_continuousLayout) return frame;
    float shortSide = std::min(frame.width, frame.height);
    // Stops before the division below when the frame has no area.
    if (shortSide <= 0.0f) return frame;
    float t = kQLDesignShortSide / shortSide;
    bool landscape = isLandscapeOrientation();
    float longSide = landscape ? frame.width : frame.height;
    float minHeight, maxHeight;
    continuousHeightRange(minHeight, maxHeight);
    // The long side is limited in design units and then scaled back. With the range 640 to 1152, a
    // 1080 x 2700 frame gives 2700 x 480 / 1080 = 1200, so its long side becomes 1152 x 1080 / 480
    // = 2592.
    float scaledLong = longSide * t;
    if (scaledLong > maxHeight) longSide = maxHeight / t;
    else if (scaledLong < minHeight) longSide = minHeight / t;
    if (landscape) frame.width = longSide;
    else frame.height = longSide;
    return frame;
}

void QLResolutionManager::continuousFitResolution() {
    engine::Size frame = getContinuousFrameSize();
    float shortSide = std::min(frame.width, frame.height);
    float longSide = std::max(frame.width, frame.height);

    // The supported list settles the definition by nearest portrait width. An empty list leaves
    // 480 x 854, and a tie keeps the earlier entry: a short side of 900 is 180 from both 720 and
    // 1080, so whichever is listed first wins.
    QLResolutionType best = kQLResolution480x854;
    bool haveBase = false;
    float bestDistance = 0.0f;
    for (QLResolution* r : m_supportResolutions) {
        float distance = std::fabs(QLResolution::getPortraitWidth(r->getResolutionType()) - shortSide);
        if (!haveBase || distance < bestDistance) {
            best = r->getResolutionType();
            bestDistance = distance;
            haveBase = true;
        }
    }

    // A frame without area (no view yet) has no aspect to compare: the base type stands, rather
    // than whichever column is nearest to a zero aspect.
    if (shortSide <= 0.0f) {
        fitResolution(best);
        return;
    }
    float minHeight, maxHeight;
    continuousHeightRange(minHeight, maxHeight);
    float target = shortSide / longSide;
    float bestWidth = QLResolution::getPortraitWidth(best);
    float ratio = bestWidth / QLResolution::getPortraitHeight(best);
    // The aspect is then picked among all columns of that definition, so the result need not be in
    // the supported list. A base type outside the table has no columns to try and stands.
    for (QLResolutionType id : QLResolution::getResolutions(QLResolution::getDefinition(best))) {
        if (id == best) continue;
        float width = QLResolution::getPortraitWidth(id);
        if (!QLNumber::isFloatEqual(width, bestWidth)) continue;
        float fitHeight = QLResolution::getPortraitHeight(getFitResolutionType(id));
        // The range limits only the alternatives; the base type itself is not tested against it.
        if (fitHeight < minHeight || fitHeight > maxHeight) continue;
        float idRatio = width / QLResolution::getPortraitHeight(id);
        // For a 1080 x 2400 frame the target is 0.45. Starting from 1080 x 1920 (0.5625), the
        // search moves to 1080 x 2160 (0.5) and then 1080 x 2338 (0.462), while 1080 x 2592
        // (0.417) is farther off.
        if (std::fabs(idRatio - target) < std::fabs(ratio - target)) {
            best = id;
            ratio = idRatio;
        }
    }
    fitResolution(best);
}

void QLResolutionManager::sparseFitResolution() {
    engine::log("Warning: We recommend use recommended continuousFitResolution instead of sparseFitResolution!");
    engine::log("Warning: Call enableContinuousLayout to enable continuousFitResolution!");
    // Returning here keeps the previous fit, and it also guarantees that candidates is not empty
    // when front() is called below.
    if (m_supportResolutions.empty()) {
        engine::log("Warning: Fit Resolution Failed! No Resolution Available!");
        return;
    }
    engine::Size frame = getSystemFrameSize();
    for (QLResolution* r : m_supportResolutions) {
        // An exact size match wins over any aspect comparison. The listed sizes are already turned
        // to the view's orientation.
        if (r->getResolutionSize().equals(frame)) {
            fitResolution(r->getResolutionType());
            return;
        }
    }
    bool landscape = isLandscapeOrientation();
    auto aspect = [landscape](const engine::Size& s) {
        // Short side over long side in either orientation, as long as the frame is turned like the
        // view.
        return landscape ? s.height / s.width : s.width / s.height;
    };
    float frameAspect = aspect(frame);
    std::vector<QLResolution*> candidates;
    float best = 0.0f;
    for (QLResolution* r : m_supportResolutions) {
        float d = std::fabs(frameAspect - aspect(r->getResolutionSize()));
        if (candidates.empty()) {
            candidates.push_back(r);
            best = d;
        } else if (std::fabs(best - d) <= kSparseAspectTolerance) {
            // best stays at the distance that opened the group, so near matches cannot drift away
            // from it step by step. 480 x 854 (0.5621) and 720 x 1280 (0.5625) fall into one group
            // this way.
            candidates.push_back(r);
        } else if (d < best) {
            candidates.clear();
            candidates.push_back(r);
            best = d;
        }
    }
    QLResolution* choice = candidates.front();
    for (size_t i = 1; i < candidates.size(); ++i) {
        // Within the group the nearest width decides, and a tie keeps the earlier entry. A 1000 x
        // 2000 portrait frame is 280 from 720 and 80 from 1080, so 1080 x 1920 is chosen.
        float current = std::fabs(frame.width - choice->getResolutionSize().width);
        float candidate = std::fabs(frame.width - candidates[i]->getResolutionSize().width);
        if (candidate < current) choice = candidates[i];
    }
    fitResolution(choice->getResolutionType());
}

engine::Size QLResolutionManager::getDesignResolutionSize() const {
    // The fitted column supplies the 480 short side; with continuous layout only the long side is
    // replaced below.
    engine::Size design = QLResolution::getSize(m_fitResolutionType, false);
    if (!m_continuousLayout) return design;
    engine::Size frame = getSystemFrameSize();
    float shortSide = std::min(frame.width, frame.height);
    float longSide = std::max(frame.width, frame.height);
    if (shortSide <= 0.0f) return design;
    float designLong = longSide * kQLDesignShortSide / shortSide;
    float minHeight, maxHeight;
    continuousHeightRange(minHeight, maxHeight);
    // The long side follows the real frame rather than the column: 1080 x 2400 gives 2400 x 480 /
    // 1080 = 1066.67, although the fitted column is 1039 high. The clamp keeps it inside the
    // allowed range.
    designLong = std::min(std::max(designLong, minHeight), maxHeight);
    if (isLandscapeOrientation()) design.width = designLong;
    else design.height = designLong;
    return design;
}

float QLResolutionManager::getPortraitScreenRatio() const {
    engine::Size design = getDesignResolutionSize();
    float longSide = std::max(design.width, design.height);
    // Short over long in either orientation, so the ratio does not exceed 1; the 1080 x 2400 frame
    // above gives 0.45.
    return longSide > 0.0f ? std::min(design.width, design.height) / longSide : 0.0f;
}

engine::Rect QLResolutionManager::getSafeWinRect() { return QLDeviceHelper::getAnroidSafeAreaRect(); }

// The rectangle's origin is its lower left corner, so y is the bottom margin itself. Negative
// margins are cut to 0 in all four edge getters.
float QLResolutionManager::getSafeBottomEdge() { return std::max(getSafeWinRect().origin.y, 0.0f); }

float QLResolutionManager::getSafeLeftEdge() { return std::max(getSafeWinRect().origin.x, 0.0f); }

float QLResolutionManager::getSafeTopEdge() {
    engine::Rect safe = getSafeWinRect();
    // What remains of the window above the rectangle: height 1000 with y 30 and a safe height of
    // 920 leaves 50. The rectangle and winSize() must share the same units.
    return std::max(enginebridge::winSize().height - safe.origin.y - safe.size.height, 0.0f);
}

float QLResolutionManager::getSafeRightEdge() {
    engine::Rect safe = getSafeWinRect();
    return std::max(enginebridge::winSize().width - safe.origin.x - safe.size.width, 0.0f);
}

} // namespace quillo2d
