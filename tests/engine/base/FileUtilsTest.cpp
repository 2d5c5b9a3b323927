// File utilities: the search order, the full-path rule, whole-file reads and atomic writes.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/base/FileUtils.h"
#include "support/ScratchFolder.h"

namespace {

using engine::FileUtils;

// Puts the shared instance's search state back, since every test in the process shares it.
class EngineFileUtils : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = m_files->getResourceRoot();
        m_paths = m_files->getSearchPaths();
        m_writable = m_files->getWritablePath();
        m_files->setResourceRoot(m_dir.path() + "res");
        m_files->setSearchPaths({});
    }
    void TearDown() override {
        m_files->setResourceRoot(m_root);
        m_files->setSearchPaths(m_paths);
        m_files->setWritablePath(m_writable);
    }
    void put(const std::string& relative, const std::string& text) {
        std::string full = m_dir.path() + relative;
        ASSERT_TRUE(m_files->createDirectory(full.substr(0, full.rfind('/'))));
        ASSERT_TRUE(m_files->writeStringToFile(text, full));
    }

    FileUtils* m_files = FileUtils::getInstance();
    testsupport::ScratchFolder m_dir{"base"};
    std::string m_root;
    std::vector<std::string> m_paths;
    std::string m_writable;
};

TEST_F(EngineFileUtils, SearchPathsInOrderThenTheRoot) {
    put("res/a.txt", "root");
    put("res/720P/a.txt", "720");
    put("res/720P/b.txt", "720");
    put("res/480P/b.txt", "480");
    put("res/480P/c.txt", "480");
    put("elsewhere/d.txt", "absolute");
    const std::string res = m_dir.path() + "res/";
    m_files->setSearchPaths({"720P", "480P/", m_dir.path() + "elsewhere"});

    struct Case { const char* name; std::string expected; } cases[] = {
        {"a.txt", res + "720P/a.txt"},           // the first search path wins over the root
        {"b.txt", res + "720P/b.txt"},           // and over later search paths
        {"c.txt", res + "480P/c.txt"},
        {"d.txt", m_dir.path() + "elsewhere/d.txt"}, // an absolute search path is used as it is
        {"missing.txt", ""},
        {"", ""},
        {"720P", ""}, // a folder is not a file
    };
    for (const auto& c : cases) EXPECT_EQ(m_files->fullPathForFilename(c.name), c.expected) << c.name;

    m_files->addSearchPath("480P", true);
    EXPECT_EQ(m_files->fullPathForFilename("b.txt"), res + "480P/b.txt");
    m_files->setSearchPaths({});
    EXPECT_EQ(m_files->fullPathForFilename("a.txt"), res + "a.txt");
    EXPECT_EQ(m_files->getStringFromFile("b.txt"), "");
}

TEST_F(EngineFileUtils, FullPathsPassThroughUnchanged) {
    put("res/a.txt", "root");
    std::string missing = m_dir.path() + "no/such/file.txt";
    EXPECT_EQ(m_files->fullPathForFilename(missing), missing);
    EXPECT_FALSE(m_files->isFileExist(missing));
    EXPECT_TRUE(m_files->isFileExist(m_dir.path() + "res/a.txt"));
    EXPECT_TRUE(m_files->isFileExist("a.txt"));
    EXPECT_FALSE(m_files->isFileExist(m_dir.path() + "res")); // a folder
    EXPECT_TRUE(m_files->isDirectoryExist(m_dir.path() + "res"));
    EXPECT_EQ(m_files->getFileSize("a.txt"), 4);
    EXPECT_EQ(m_files->getFileSize("missing"), -1);
}

TEST_F(EngineFileUtils, ReadsWholeFilesIntoTheCallersBuffer) {
    std::string bytes("a\0b\xff", 4);
    put("res/bin.dat", bytes);
    put("res/empty.txt", "");
    EXPECT_EQ(m_files->getStringFromFile("bin.dat"), bytes);
    EXPECT_EQ(m_files->getDataFromFile("bin.dat"), std::vector<unsigned char>({'a', 0, 'b', 0xff}));
    EXPECT_EQ(m_files->getStringFromFile("empty.txt"), "");

    std::vector<char> buffer;
    engine::ResizableBufferAdapter<std::vector<char>> adapter(&buffer);
    EXPECT_EQ(m_files->getContents("bin.dat", &adapter), FileUtils::Status::OK);
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), bytes);
    EXPECT_EQ(m_files->getContents("empty.txt", &adapter), FileUtils::Status::OK);
    EXPECT_TRUE(buffer.empty());
    EXPECT_EQ(m_files->getContents("missing", &adapter), FileUtils::Status::NotExists);
    EXPECT_EQ(m_files->getContents(m_dir.path() + "res", &adapter), FileUtils::Status::NotExists);
    EXPECT_NE(m_files->getContents("bin.dat", nullptr), FileUtils::Status::OK);

    // A buffer that cannot grow (out of memory) is never written through.
    struct StuckBuffer : engine::ResizableBuffer {
        void resize(size_t) override {}
        void* buffer() const override { return nullptr; }
    } stuck;
    EXPECT_EQ(m_files->getContents("bin.dat", &stuck), FileUtils::Status::TooLarge);
}

TEST_F(EngineFileUtils, AFailedWriteKeepsTheOldFile) {
    std::string target = m_dir.path() + "save.bin";
    ASSERT_TRUE(m_files->writeStringToFile("old", target));
    ASSERT_TRUE(m_files->writeStringToFile("new", target));
    EXPECT_EQ(m_files->getStringFromFile(target), "new");

    // A write cut short (here by a file-size limit, as a full disk would) reports failure and
    // leaves the previous file whole.
    constexpr rlim_t kSizeLimit = 16;
    struct rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit limited = saved;
    limited.rlim_cur = kSizeLimit;
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    bool wrote = m_files->writeStringToFile(std::string(4096, 'x'), target);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(wrote);
    EXPECT_EQ(m_files->getStringFromFile(target), "new");

    // A target that cannot be replaced (a folder) fails and leaves no temporary file behind.
    ASSERT_TRUE(m_files->createDirectory(m_dir.path() + "folder"));
    EXPECT_FALSE(m_files->writeStringToFile("x", m_dir.path() + "folder"));
    EXPECT_FALSE(m_files->writeStringToFile("x", m_dir.path() + "no/such/folder/file"));
    EXPECT_FALSE(m_files->writeStringToFile("x", ""));
    EXPECT_EQ(m_dir.names(), (std::vector<std::string>{"folder", "save.bin"}));

    EXPECT_TRUE(m_files->writeDataToFile(nullptr, 0, target));
    EXPECT_EQ(m_files->getFileSize(target), 0);
    EXPECT_TRUE(m_files->removeFile(target));
    EXPECT_FALSE(m_files->removeFile(target));
}

TEST_F(EngineFileUtils, ASaveReplacesWhatAnInterruptedOneLeftBehind) {
    // A save killed before its rename leaves its temporary file; the next save of the target
    // takes it over, whatever it holds and whatever its rights, and nothing else stays.
    struct Case { const char* what; std::string leftover; mode_t mode; } cases[] = {
        {"a full earlier copy", std::string(4096, 'o'), 0644},
        {"an empty file", "", 0644},
        {"a read-only file", "old", 0444},
    };
    const std::string target = m_dir.path() + "userdata.bin";
    const std::string stale = FileUtils::temporaryPathFor(target);
    EXPECT_EQ(stale, target + ".tmp");
    for (const auto& c : cases) {
        ASSERT_TRUE(m_dir.write("userdata.bin.tmp", c.leftover)) << c.what;
        ASSERT_EQ(::chmod(stale.c_str(), c.mode), 0) << c.what;
        EXPECT_TRUE(m_files->writeStringToFile(c.what, target)) << c.what;
        EXPECT_EQ(m_files->getStringFromFile(target), c.what);
        EXPECT_EQ(m_dir.names(), std::vector<std::string>{"userdata.bin"}) << c.what;
    }
}

TEST_F(EngineFileUtils, WriteStepHookSeesEachStepWithTheFileAsItStandsThen) {
    // What the target holds after each step: the old bytes until the rename, the new ones after.
    const std::string target = m_dir.path() + "steps.bin";
    ASSERT_TRUE(m_files->writeStringToFile("old", target));
    std::vector<std::pair<FileUtils::WriteStep, std::string>> seen;
    FileUtils::setWriteStepHook([&](FileUtils::WriteStep step, const std::string& path) {
        EXPECT_EQ(path, target);
        seen.emplace_back(step, m_files->getStringFromFile(target));
    });
    EXPECT_TRUE(m_files->writeStringToFile("new", target));
    EXPECT_FALSE(m_files->writeStringToFile("lost", m_dir.path() + "no/such/folder/x.bin")) << "no step is reached";
    FileUtils::setWriteStepHook(nullptr);
    const std::vector<std::pair<FileUtils::WriteStep, std::string>> expected = {
        {FileUtils::WriteStep::Opened, "old"}, {FileUtils::WriteStep::Filled, "old"},
        {FileUtils::WriteStep::Flushed, "old"}, {FileUtils::WriteStep::Closed, "old"},
        {FileUtils::WriteStep::Renamed, "new"},
    };
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(m_files->writeStringToFile("again", target)) << "a removed hook is not called";
    EXPECT_EQ(seen.size(), expected.size());
}

TEST_F(EngineFileUtils, WritesOfOneTargetFromSeveralThreadsEachLandWhole) {
    // They share the temporary file's name, so each waits for the one before; the target always
    // holds one write's bytes whole.
    const std::string target = m_dir.path() + "shared.bin";
    constexpr int kThreads = 4;
    constexpr int kWrites = 5;
    std::vector<std::thread> threads;
    std::atomic<int> failed{0};
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            const std::string bytes(2000 + t, static_cast<char>('a' + t));
            for (int i = 0; i < kWrites; ++i) {
                if (!m_files->writeStringToFile(bytes, target)) ++failed;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(failed.load(), 0);
    const std::string last = m_files->getStringFromFile(target);
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(last, std::string(last.size(), last[0]));
    EXPECT_EQ(last.size(), 2000u + (last[0] - 'a'));
    EXPECT_EQ(m_dir.names(), std::vector<std::string>{"shared.bin"});
}

TEST_F(EngineFileUtils, FoldersAndTheWritablePath) {
    std::string nested = m_dir.path() + "a/b/c";
    EXPECT_TRUE(m_files->createDirectory(nested));
    EXPECT_TRUE(m_files->createDirectory(nested + "/")); // already there
    EXPECT_TRUE(m_files->isDirectoryExist(nested));
    ASSERT_TRUE(m_files->writeStringToFile("f", m_dir.path() + "file"));
    EXPECT_FALSE(m_files->createDirectory(m_dir.path() + "file/sub")); // a file in the way

    // A relative folder is made from the working folder and reported as made.
    char cwd[4096];
    ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(::chdir(m_dir.path().c_str()), 0);
    bool madeRelative = m_files->createDirectory("rel/x");
    ASSERT_EQ(::chdir(cwd), 0);
    EXPECT_TRUE(madeRelative);
    EXPECT_TRUE(m_files->isDirectoryExist(m_dir.path() + "rel/x"));

    struct Case { std::string set, expected; } cases[] = {
        {m_dir.path() + "w", m_dir.path() + "w/"},
        {m_dir.path() + "w/", m_dir.path() + "w/"},
        {"", m_writable}, // empty keeps the per-user default, never the working folder
    };
    m_files->setWritablePath(m_writable);
    for (const auto& c : cases) {
        m_files->setWritablePath(c.set);
        EXPECT_EQ(m_files->getWritablePath(), c.expected) << c.set;
        EXPECT_EQ(m_files->getWritablePath().back(), '/') << c.set;
    }
}

TEST_F(EngineFileUtils, LookupsFromOtherThreadsWhileTheSearchPathsChange) {
    put("res/720P/a.txt", "720");
    put("res/480P/a.txt", "480");
    const std::string res = m_dir.path() + "res/";
    constexpr int kReaders = 4;
    constexpr int kRounds = 2000;
    std::atomic<bool> done{false};
    std::atomic<int> unexpected{0};
    // The readers must never see a list without either folder, from their first lookup on.
    m_files->setSearchPaths({"720P", "480P"});
    std::vector<std::thread> readers;
    for (int r = 0; r < kReaders; ++r) {
        readers.emplace_back([&] {
            while (!done.load()) {
                std::string full = m_files->fullPathForFilename("a.txt");
                if (full != res + "720P/a.txt" && full != res + "480P/a.txt") ++unexpected;
            }
        });
    }
    for (int i = 0; i < kRounds; ++i) {
        if (i % 2) m_files->setSearchPaths({"720P", "480P"});
        else m_files->setSearchPaths({"480P", "720P", "more/", "and/more/"});
    }
    done = true;
    for (auto& reader : readers) reader.join();
    EXPECT_EQ(unexpected.load(), 0);
}

} // namespace
