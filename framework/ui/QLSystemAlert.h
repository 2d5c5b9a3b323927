#pragma once
// A native alert with a title, a message and titled buttons. Shown alerts wait in a registry
// until the host reports a press of one of their buttons, whose callback then runs.
#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Vector.h"

namespace quillo2d {

class QLSystemAlert;

class QLSystemAlertButton : public engine::Ref {
public:
    using Callback = std::function<void(QLSystemAlert*, QLSystemAlertButton*)>;

    static QLSystemAlertButton* create(const std::string& title, Callback callback);
    QLSystemAlertButton(const std::string& title, Callback callback);

    const std::string& getTitle() const { return m_title; }
    void callback(QLSystemAlert* alert, QLSystemAlertButton* button);

private:
    std::string m_title;
    Callback m_callback;
};

class QLSystemAlert : public engine::Ref {
public:
    static QLSystemAlert* create(const std::string& title, const std::string& message);
    QLSystemAlert(const std::string& title, const std::string& message);

    void addButton(const std::string& title, QLSystemAlertButton::Callback callback);
    void addButton(QLSystemAlertButton* button);
    void show();

    const std::string& getTitle() const { return m_title; }
    const std::string& getMessage() const { return m_message; }
    const engine::Vector<QLSystemAlertButton*>& getButtons() const { return m_buttons; }
    QLSystemAlertButton* getButton(int index);

private:
    std::string m_title;
    std::string m_message;
    engine::Vector<QLSystemAlertButton*> m_buttons;
};

class QLSystemAlertHelper_Android {
public:
    static void showAlert(QLSystemAlert* alert);
    // A press reported by the host: runs the button's callback and forgets the alert.
    static void alertCallback(int alertId, int buttonIndex);
    // Alerts shown and not yet answered.
    static size_t pendingAlertCount();
};

} // namespace quillo2d
