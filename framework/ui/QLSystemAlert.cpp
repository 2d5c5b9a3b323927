/*
 * Shows alerts through a Java helper class and brings the answer back to C++. showAlert files the
 * alert in a locked registry under a new id and passes that id to Java with the texts. A press
 * comes back through the JNI entry point as an alert id and a button index, and moves to the
 * render thread. There alertCallback takes the alert out of the registry and runs the button's
 * callback, so an id is answered once at most.
 */
#include "framework/ui/QLSystemAlert.h"

#include <mutex>

#include "engine/base/Map.h"
#include "engine/base/RenderThread.h"
#include "engine/jni/JniHelper.h"
#include "engine/base/Ref.h"

namespace quillo2d {

namespace {
const char* const kAlertHelperClass = "Quillo2D/Utility/QLSystemAlertHelper";
// Int id, title, message, then the array of button titles, returning nothing; the arguments of
// CallStaticVoidMethod in showAlert must keep this order.
const char* const kShowAlertSignature = "(ILjava/lang/String;Ljava/lang/String;[Ljava/lang/String;)V";

// The host reports presses from its own thread, so the registry has a lock of its own.
struct AlertRegistry {
    std::mutex mutex;
    engine::IntMap<QLSystemAlert*> alerts;
    int nextId = 0;
};

AlertRegistry& registry() {
    // Allocated once and never destroyed, so a press reported while static objects are being torn
    // down still finds a valid mutex and map.
    static AlertRegistry* r = new AlertRegistry();
    return *r;
}
} // namespace

QLSystemAlertButton* QLSystemAlertButton::create(const std::string& title, Callback callback) {
    return engine::newAutoreleased<QLSystemAlertButton>(title, std::move(callback));
}

QLSystemAlertButton::QLSystemAlertButton(const std::string& title, Callback callback)
    : m_title(title), m_callback(std::move(callback)) {}

void QLSystemAlertButton::callback(QLSystemAlert* alert, QLSystemAlertButton* button) {
    // Calling an empty std::function would throw, so a button without a callback does nothing.
    if (m_callback) m_callback(alert, button);
}

QLSystemAlert* QLSystemAlert::create(const std::string& title, const std::string& message) {
    return engine::newAutoreleased<QLSystemAlert>(title, message);
}

QLSystemAlert::QLSystemAlert(const std::string& title, const std::string& message)
    : m_title(title), m_message(message) {}

void QLSystemAlert::addButton(const std::string& title, QLSystemAlertButton::Callback callback) {
    QLSystemAlertButton* button = new (std::nothrow) QLSystemAlertButton(title, std::move(callback));
    if (!button) return;
    m_buttons.pushBack(button);
    // Gives up the reference that came from new, leaving the button to m_buttons.
    button->release();
}

void QLSystemAlert::addButton(QLSystemAlertButton* button) { m_buttons.pushBack(button); }

void QLSystemAlert::show() { QLSystemAlertHelper_Android::showAlert(this); }

QLSystemAlertButton* QLSystemAlert::getButton(int index) {
    // The index comes from the host; one outside the list gives null, which alertCallback takes as
    // no callback to run.
    if (index < 0 || static_cast<size_t>(index) >= m_buttons.size()) return nullptr;
    return m_buttons.at(static_cast<size_t>(index));
}

void QLSystemAlertHelper_Android::showAlert(QLSystemAlert* alert) {
    if (!alert) return;
    engine::JniMethodInfo t;
    // The method is looked up before the alert is registered, so a failed lookup leaves no entry
    // that could never be answered.
    if (!engine::JniHelper::getStaticMethodInfo(t, kAlertHelperClass, "showAlert", kShowAlertSignature)) return;
    int id;
    {
        AlertRegistry& r = registry();
        std::lock_guard<std::mutex> lock(r.mutex);
        // Ids count up from 0, and showing the same alert twice makes two entries, each with its
        // own answer. The lock ends with this block and is not held while Java runs.
        id = r.nextId++;
        r.alerts.insert(id, alert);
    }
    std::vector<std::string> titles;
    // The titles must keep the order of the buttons, because the index reported later is looked up
    // in that same list.
    for (QLSystemAlertButton* button : alert->getButtons()) titles.push_back(button->getTitle());
    JNIEnv* env = t.env;
    jstring title = engine::JniHelper::newStringUTF(env, alert->getTitle());
    jstring message = engine::JniHelper::newStringUTF(env, alert->getMessage());
    jobjectArray buttons = engine::JniHelper::newStringArray(env, titles);
    env->CallStaticVoidMethod(t.classID, t.methodID, static_cast<jint>(id), title, message, buttons);
    // An exception left pending would make most later JNI calls on this thread invalid.
    engine::JniHelper::clearException(env);
    // Local references are otherwise freed only when a native method returns to Java, which a
    // long-running native thread may not do, so they would pile up.
    for (jobject local : {static_cast<jobject>(title), static_cast<jobject>(message), static_cast<jobject>(buttons),
                          static_cast<jobject>(t.classID)})
        if (local) env->DeleteLocalRef(local);
}

void QLSystemAlertHelper_Android::alertCallback(int alertId, int buttonIndex) {
    QLSystemAlert* alert = nullptr;
    {
        AlertRegistry& r = registry();
        std::lock_guard<std::mutex> lock(r.mutex);
        alert = r.alerts.at(alertId);
        if (!alert) return;
        // The registry's reference moves to this call, so the alert lives until its callback ends.
        alert->retain();
        r.alerts.erase(alertId);
    }
    // Runs outside the lock, so the callback may show another alert; std::mutex is not recursive,
    // and showAlert would block on it here. An index out of range runs nothing, but the alert is
    // already forgotten.
    if (QLSystemAlertButton* button = alert->getButton(buttonIndex)) button->callback(alert, button);
    alert->release();
}

size_t QLSystemAlertHelper_Android::pendingAlertCount() {
    AlertRegistry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.alerts.size();
}

} // namespace quillo2d

// The press is handled on the render thread: the lookup, the callback and the release.
extern "C" JNIEXPORT void JNICALL Java_Quillo2D_Utility_QLSystemAlertHelper_jniAlertCallback(JNIEnv*, jclass,
                                                                                          jint alertId,
                                                                                          jint buttonIndex) {
    int id = static_cast<int>(alertId);
    int index = static_cast<int>(buttonIndex);
    // Only the two integers are captured: the JNIEnv and the class reference are valid just for
    // this call on this thread.
    engine::runOnRenderThread([id, index] { quillo2d::QLSystemAlertHelper_Android::alertCallback(id, index); });
}
