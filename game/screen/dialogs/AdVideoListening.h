#pragma once
// A dialog that offers a rewarded video hears the ad's four events while it is in the scene;
// each reaches the dialog's handler of the same name, so every such dialog wires them alike.
#include "framework/core/QLEventCenter.h"
#include "platform/ads/AdVideoCallback.h"

template <class Dialog>
void listenForAdVideo(Dialog* dialog) {
    quillo2d::QLEventCenter* center = quillo2d::QLEventCenter::sharedInstance();
    center->addListener(kAdVideoCallbackEventDidCache, dialog, [dialog](quillo2d::QLEvent* e) { dialog->videoDidCache(e); });
    center->addListener(kAdVideoCallbackEventCompleted, dialog,
                        [dialog](quillo2d::QLEvent* e) { dialog->videoDidComplete(e); });
    center->addListener(kAdVideoCallbackEventDidShowFailed, dialog,
                        [dialog](quillo2d::QLEvent* e) { dialog->videoDidShowFailed(e); });
    center->addListener(kAdVideoCallbackEventDidDismiss, dialog,
                        [dialog](quillo2d::QLEvent* e) { dialog->videoDidClose(e); });
}
