#include "platform/ads/AdBannerCallback.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "framework/core/QLEventCenter.h"
#include "platform/ads/AdBanner.h"

using quillo2d::QLEventCenter;

// A view that reports no positive scale would divide by zero or flip the sign; a height that is
// not a finite number would be kept forever. Both store no banner height.
void AdBannerCallback::adBannerDidGetHeight(float pixels) {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (!view) return;
    float scaleY = view->getScaleY();
    float originY = view->getViewPortRect().origin.y;
    float height = 0.0f;
    if (scaleY > 0.0f) {
        height = std::max(pixels / scaleY - originY / scaleY, 0.0f);
        if (!std::isfinite(height)) height = 0.0f;
    }
    AdBanner::setAdHeightInternal(height);
}

void AdBannerCallback::adBannerWillDisplay() {
    QLEventCenter::sharedInstance()->postEvent(kAdBannerCallbackEventWillDisplay, nullptr);
}

void AdBannerCallback::adBannerWillDismiss() {
    QLEventCenter::sharedInstance()->postEvent(kAdBannerCallbackEventWillDismiss, nullptr);
}
