#pragma once
// The host's rewarded-video reports as events, and the one object allowed to claim the next
// reward. Several dialogs can listen at once (the coin shop opened over the prop dialog), so a
// completed video pays only the current listener. The rule for a dialog that offers a video:
//   - claim with setListener(this) when its show animation has finished, and claim again right
//     before it calls AdManager::showAdVideo(): a dialog opened over it and destroyed meanwhile
//     may have cleared the listener;
//   - in its destructor, setListener(nullptr) only while getListener() is still itself;
//   - in its "kAdVideoCallbackEventCompleted" handler, reward only while getListener() is itself.
// Render thread only; the listener is not retained.
#include "engine/base/Ref.h"
#include "platform/ads/AdTypes.h"

inline constexpr char kAdVideoCallbackEventCompleted[] = "kAdVideoCallbackEventCompleted";
inline constexpr char kAdVideoCallbackEventDidCache[] = "kAdVideoCallbackEventDidCache";
inline constexpr char kAdVideoCallbackEventDidShow[] = "kAdVideoCallbackEventDidShow";
inline constexpr char kAdVideoCallbackEventDidShowFailed[] = "kAdVideoCallbackEventDidShowFailed";
inline constexpr char kAdVideoCallbackEventDidDismiss[] = "kAdVideoCallbackEventDidDismiss";
inline constexpr char kAdVideoCallbackEventDidCacheFailed[] = "kAdVideoCallbackEventDidCacheFailed";

class AdVideoCallback {
public:
    static void adVideoCompleted(AdVideoPlatform platform);
    static void adVideoDidCache(AdVideoPlatform platform);
    static void adVideoDidCacheFailed();
    static void adVideoDidShow(AdVideoPlatform platform);
    static void adVideoDidShowFailed(AdVideoPlatform platform);
    static void adVideoDidDismiss(AdVideoPlatform platform);

    static void setListener(engine::Ref* listener) { m_listener = listener; }
    static engine::Ref* getListener() { return m_listener; }

private:
    static engine::Ref* m_listener;
};
