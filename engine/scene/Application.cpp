/*
 * Turns the host's reports into calls of the game's hooks, using two flags so that repeated or
 * unmatched reports are dropped. It also derives a language from the locale text, first as a
 * two-letter code and then as an enum value through a table. Addresses are recorded and, if a
 * launcher is set, handed to a child process whose id is kept until it can be reaped.
 */
#include "engine/scene/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"

extern char** environ;

namespace engine {

namespace {
Application* s_application = nullptr;

struct LanguageCode {
    const char* code;
    LanguageType type;
};
// Searched from the top by exact match, so codes must be lower case; "nb" and "no" both give
// Norwegian.
const LanguageCode kLanguageCodes[] = {
    {"en", LanguageType::ENGLISH},    {"zh", LanguageType::CHINESE},   {"fr", LanguageType::FRENCH},
    {"it", LanguageType::ITALIAN},    {"de", LanguageType::GERMAN},    {"es", LanguageType::SPANISH},
    {"nl", LanguageType::DUTCH},      {"ru", LanguageType::RUSSIAN},   {"ko", LanguageType::KOREAN},
    {"ja", LanguageType::JAPANESE},   {"hu", LanguageType::HUNGARIAN}, {"pt", LanguageType::PORTUGUESE},
    {"ar", LanguageType::ARABIC},     {"nb", LanguageType::NORWEGIAN}, {"no", LanguageType::NORWEGIAN},
    {"pl", LanguageType::POLISH},     {"tr", LanguageType::TURKISH},   {"uk", LanguageType::UKRAINIAN},
    {"ro", LanguageType::ROMANIAN},   {"bg", LanguageType::BULGARIAN},
};
constexpr const char* kDefaultLanguageCode = "en";
constexpr size_t kLanguageCodeLength = 2;
} // namespace

Application* Application::getInstance() {
    return s_application;
}

Application::Application() {
    s_application = this;
}

Application::~Application() {
    // WNOHANG collects children that have ended and leaves running ones alone, so destruction does
    // not block.
    for (int pid : m_launchedProcesses) waitpid(pid, nullptr, WNOHANG);
    // A newer application object may have taken the pointer over; then it must stay.
    if (s_application == this) s_application = nullptr;
}

bool Application::handleViewCreated() {
    if (m_launched) return true;
    // Set before the hook runs, so the launch is tried once even if it fails: later calls answer
    // true without repeating it.
    m_launched = true;
    return applicationDidFinishLaunching();
}

void Application::handleEnterBackground() {
    if (m_inBackground) return;
    // The flag changes before the hook and the event, so a repeated report made from either is
    // ignored.
    m_inBackground = true;
    applicationDidEnterBackground();
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kEventAppEnteredBackground);
}

void Application::handleEnterForeground() {
    if (!m_inBackground) return;
    m_inBackground = false;
    applicationWillEnterForeground();
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kEventAppWillEnterForeground);
}

std::string Application::getDeviceLocale() const {
    if (!m_deviceLocale.empty()) return m_deviceLocale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable that is set but empty counts as unset, and the next name is tried.
        if (value && *value) return value;
    }
    return std::string();
}

std::string Application::getCurrentLanguageCode() const {
    std::string locale = getDeviceLocale();
    std::string code;
    for (char ch : locale) {
        // Stops at the first non-letter or after two letters: "zh_TW" gives "zh", while "C" gives
        // one letter and falls back to "en". The cast is needed because isalpha is undefined for
        // negative char values.
        if (!std::isalpha(static_cast<unsigned char>(ch)) || code.size() == kLanguageCodeLength) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    if (code.size() != kLanguageCodeLength) return kDefaultLanguageCode; // "C", "POSIX" or nothing
    return code;
}

LanguageType Application::getCurrentLanguage() const {
    std::string code = getCurrentLanguageCode();
    for (const LanguageCode& entry : kLanguageCodes)
        if (code == entry.code) return entry.type;
    // A code missing from the table, such as "sv", ends here.
    return LanguageType::ENGLISH;
}

bool Application::openURL(const std::string& url) {
    if (url.empty()) {
        log("Application: openURL with an empty address");
        return false;
    }
    for (auto it = m_launchedProcesses.begin(); it != m_launchedProcesses.end();) {
        // Zero means the child still runs. Its id means it has ended and is now reaped, and -1
        // that there is nothing to wait for; both drop the entry.
        if (waitpid(*it, nullptr, WNOHANG) != 0)
            it = m_launchedProcesses.erase(it);
        else
            ++it;
    }
    // Recorded before the launch, so the list also holds addresses whose launcher failed to start.
    m_openedURLs.push_back(url);
    if (m_urlLauncher.empty()) return true;
    // The address is one argument of its own: nothing in it is ever read by a shell.
    std::string program = m_urlLauncher;
    std::string argument = url;
    // posix_spawnp takes non-const char pointers and a null-terminated array, hence the local
    // string copies.
    char* argv[] = {&program[0], &argument[0], nullptr};
    pid_t pid = 0;
    // The error number is the return value, not errno. The program is looked up through PATH when
    // its name has no slash.
    int result = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (result != 0) {
        log("Application: could not start %s (%s)", program.c_str(), std::strerror(result));
        return false;
    }
    m_launchedProcesses.push_back(pid);
    return true;
}

} // namespace engine
