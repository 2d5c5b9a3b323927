#pragma once
// What the platform tests share: the JVM with the host stand-ins and every native entry bound to
// its class (RegisterNatives), the recorded host calls, frames that run what the host threads
// handed to the render thread, and a listener that writes down the events it receives.
#include <jni.h>

#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace platformtest {

// Creates the JVM when needed and binds the entries of every stand-in class that is there;
// false when the JVM cannot be made.
bool bindNatives();
// Binds only the entries whose class is on the class path (a run without the stand-in).
int bindAvailableNatives(JNIEnv* env);

// The recorded host calls, one per line; clearing also resets the scripted answers and the store.
std::string calls();
std::vector<std::string> callLines();
void clearCalls();
// How many recorded lines contain the text.
size_t countCalls(const std::string& text);

// Scripted answers of the stand-ins ("AdManager.staticIsAdVideoCached", true).
void setAnswer(const std::string& method, bool value);
void throwOnNextHostCall();

// One frame of 1/60 s: what host threads posted runs at its start.
void frame();

// Writes down every event it hears under the given names while it lives: "name" or "name:<int>"
// for a boxed number, "name:<object>" for any other user data, which it keeps until it goes.
class EventLog {
public:
    explicit EventLog(const std::vector<std::string>& names);
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;
    const std::vector<std::string>& lines() const { return m_lines; }
    const std::vector<engine::Ref*>& objects() const { return m_objects; }
    void clear();

private:
    engine::Ref* m_target;
    std::vector<std::string> m_lines;
    std::vector<engine::Ref*> m_objects;
};

} // namespace platformtest
