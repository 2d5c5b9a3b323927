#pragma once
// A short native message (a toast) shown by the host.
#include <string>

#include "engine/base/Ref.h"

namespace quillo2d {

class QLSystemMessage : public engine::Ref {
public:
    static QLSystemMessage* create(const std::string& message);
    QLSystemMessage() = default;
    explicit QLSystemMessage(const std::string& message) : m_message(message) {}

    const std::string& getMessage() const { return m_message; }
    void show();

private:
    std::string m_message;
};

class QLSystemMessageHelper_Android {
public:
    static void showMessage(const std::string& message);
};

} // namespace quillo2d
