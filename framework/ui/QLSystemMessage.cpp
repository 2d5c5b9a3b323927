/*
 * Passes a text to the static Java method showMessage; the message object just holds the text
 * until show hands it over, and no result comes back.
 */
#include "framework/ui/QLSystemMessage.h"

#include "engine/jni/JniHelper.h"
#include "engine/base/Ref.h"

namespace quillo2d {

QLSystemMessage* QLSystemMessage::create(const std::string& message) {
    return engine::newAutoreleased<QLSystemMessage>(message);
}

void QLSystemMessage::show() { QLSystemMessageHelper_Android::showMessage(m_message); }

void QLSystemMessageHelper_Android::showMessage(const std::string& message) {
    engine::JniHelper::callStaticVoidMethod("Quillo2D/Utility/QLSystemMessageHelper", "showMessage",
                                            "(Ljava/lang/String;)V", message);
}

} // namespace quillo2d
