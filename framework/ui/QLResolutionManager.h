#pragma once
// Fits the device screen to one of the resolution types: chooses the design resolution, the
// content scale factor and the definition (which texture set the search paths pick), and reports
// the safe area that display cutouts leave free. Render thread only.
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector.h"
#include "framework/ui/QLResolution.h"

namespace quillo2d {

class QLResolutionManager : public engine::Ref {
public:
    // Created and fitted on the first call, which must come after the engine's view exists.
    static QLResolutionManager* sharedInstance();

    static bool isLandscapeOrientation();
    static QLResolutionType getFitResolutionType(QLResolutionType type);
    static float getFitContentScale(QLResolutionType type);
    static float getFitContentScale(QLDefinitionType definition);

    // The window's safe-area insets in design units, never below 0.
    static float getSafeTopEdge();
    static float getSafeBottomEdge();
    static float getSafeLeftEdge();
    static float getSafeRightEdge();
    static engine::Rect getSafeWinRect();

    void fitResolution();
    void fitResolution(QLResolutionType type);

    void enableContinuousLayout(QLResolutionType minType, QLResolutionType maxType, bool refit);
    void disableContinuousLayout(bool refit);
    bool isEnableContinuousLayout() const { return m_continuousLayout; }
    QLResolutionType getMinContinuousResolution() const { return m_minContinuousResolution; }
    QLResolutionType getMaxContinuousResolution() const { return m_maxContinuousResolution; }

    void addSupportResolutionType(QLResolutionType type);
    void addSupportResolution(QLResolution* resolution);
    void setSupportResolutions(const engine::Vector<QLResolution*>& resolutions);
    const engine::Vector<QLResolution*>& getSupportResolutions() const { return m_supportResolutions; }
    bool isSupportResolution(QLResolution* resolution) const;
    bool isSupportResolutionType(QLResolutionType type) const;

    void enableTestFrameSize(const engine::Size& size);
    engine::Size getEnableTestFrameSize() const { return m_testFrameSize; }
    engine::Size getSystemFrameSize() const;

    QLResolutionType getFitResolutionType() const { return m_fitResolutionType; }
    QLResolutionType getResolutionType() const { return m_resolutionType; }
    float getFitContentScale() const { return m_fitContentScale; }
    QLDefinitionType getDefinition() const { return QLResolution::getDefinition(m_resolutionType); }
    engine::Size getDesignResolutionSize() const;
    float getPortraitScreenRatio() const;
    engine::Size getContinuousFrameSize() const;

private:
    QLResolutionManager();

    void continuousFitResolution();
    void sparseFitResolution();
    // The smaller and larger 480P heights of the two continuous bounds' columns.
    void continuousHeightRange(float& minHeight, float& maxHeight) const;

    QLResolutionType m_fitResolutionType;
    QLResolutionType m_resolutionType;
    float m_fitContentScale;
    engine::Vector<QLResolution*> m_supportResolutions;
    bool m_continuousLayout;
    QLResolutionType m_minContinuousResolution;
    QLResolutionType m_maxContinuousResolution;
    engine::Size m_testFrameSize;
};

} // namespace quillo2d
