#pragma once
// The records' tests: each test gets a fresh writable folder and a fresh data manager; save files
// are deciphered by an independent reader and compared as sorted JSON trees.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "app/config/GameKeys.h"
#include "app/records/DataManager.h"
#include "engine/base/AutoreleasePool.h"
#include "framework/core/QLDate.h"
#include "support/PythonCheck.h"
#include "support/ScratchFolder.h"

namespace recordstest {

inline std::string keyHex(const std::string& key = kGameEncryptKey) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : key) {
        out += digits[c >> 4];
        out += digits[c & 0xF];
    }
    return out;
}

// The deciphered archive as sorted JSON (one line), or "" when it does not decipher and parse.
inline std::string tree(const std::string& path, const std::string& key = kGameEncryptKey) {
    testsupport::PythonResult result = testsupport::runPython(
        KLONDIKE_SOURCE_DIR "/tests/framework/core/persistence_interop.py", "archive-read '" + path + "' " + keyHex(key));
    if (!result.ok()) return "";
    return result.output.substr(0, result.output.find('\n'));
}

// 2026-03-14 12:00:00 UTC, a Saturday.
constexpr double kNoon = 1773489600.0;

class RecordsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void SetUp() override {
        m_writable = testsupport::useFreshWritablePath();
        DataManager::destroyInstance();
        m_now = kNoon;
        quillo2d::QLDate::setNowSource([this] { return m_now; });
    }
    void TearDown() override {
        DataManager::destroyInstance();
        UserData::setUserLevelReporter(nullptr);
        quillo2d::QLDate::setNowSource(nullptr);
        engine::AutoreleasePool::current().drain();
    }
    // A new run: the records are read again from the files.
    static DataManager* restart() {
        DataManager::destroyInstance();
        return DataManager::sharedInstance();
    }
    std::string file(const std::string& name) const { return m_writable + name; }
    std::string bytes(const std::string& name) const { return testsupport::readFile(file(name)); }

    std::string m_writable;
    double m_now = kNoon;
    engine::AutoreleasePool m_pool;
};

} // namespace recordstest
