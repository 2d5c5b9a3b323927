/*
 * Checks a byte buffer class in memory and through whole-file writes and reads. The in-memory
 * tests cover empty sources, resizing and replacing the content. The file tests share a fixture
 * with a scratch folder, write a buffer, then compare the result both with an independent read and
 * with the class's own reader. An autorelease pool is open wherever the static create functions
 * are used.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "engine/base/AutoreleasePool.h"
#include "framework/core/QLData.h"
#include "support/ScratchFolder.h"

using quillo2d::QLData;

namespace {

class QLDataFiles : public ::testing::Test {
protected:
    std::string readFile(const std::string& path) { return testsupport::readFile(path); }

    // Must stay ahead of m_dir: members are initialised in declaration order, and m_dir asks this
    // object for its path.
    testsupport::ScratchFolder m_scratch{"qldata"};
    const std::string m_dir = m_scratch.path();
    engine::AutoreleasePool m_pool;
};

} // namespace

TEST(QLData, EmptySourcesGiveAnEmptyBuffer) {
    engine::AutoreleasePool pool;
    const unsigned char byte = 'x';
    // A null source with length 4 has to give size 0 too, so the stated length counts only when
    // there are bytes to copy.
    for (QLData* data : {QLData::create(), QLData::create(&byte, 0), QLData::create(std::string()),
                         QLData::create(nullptr, 4)}) {
        ASSERT_NE(data, nullptr);
        EXPECT_TRUE(data->empty());
        EXPECT_EQ(data->bytes(), nullptr);
        EXPECT_EQ(data->size(), 0u);
        EXPECT_EQ(data->asString(), "");
    }
}

TEST(QLData, HoldsEveryByteAndResizesKeepingThePrefix) {
    // The explicit length keeps the embedded NUL; built from the literal alone, the string would
    // end at "ab".
    const std::string withNul("ab\0cd", 5);
    QLData data(withNul);
    EXPECT_EQ(data.size(), 5u);
    EXPECT_EQ(data.asString(), withNul);

    data.resize(5);
    EXPECT_EQ(data.asString(), withNul);
    data.resize(2);
    EXPECT_EQ(data.asString(), "ab");
    data.resize(4);
    EXPECT_EQ(data.size(), 4u);
    // Only the two kept bytes are compared, so the test leaves open what the two added ones hold.
    EXPECT_EQ(data.asString().substr(0, 2), "ab");
    data.resize(0);
    EXPECT_TRUE(data.empty());
    EXPECT_EQ(data.buffer(), nullptr);

    data.setString("xyz");
    data.setBytes(reinterpret_cast<const unsigned char*>("q"), 1);
    EXPECT_EQ(data.asString(), "q");
    data.setString("header:body");
    // "header:" is 7 bytes long, so 11 - 7 = 4 bytes remain. The source lies inside the buffer
    // being replaced, so its bytes must be taken before the old storage goes.
    data.setBytes(data.bytes() + 7, data.size() - 7); // a part of its own bytes
    EXPECT_EQ(data.asString(), "body");
    data.clear();
    EXPECT_TRUE(data.empty());
}

TEST_F(QLDataFiles, WritesAndReadsWholeFiles) {
    const std::string path = m_dir + "save.bin";
    // Three raw bytes plus the eight of " payload" make 11. The NUL in the middle would expose any
    // handling that stops at a terminator.
    const std::string bytes("\x01\x00\xff payload", 11);
    QLData* data = QLData::create(bytes);
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->writeToFile(path, true));
    EXPECT_EQ(readFile(path), bytes);

    QLData* read = QLData::createWithFile(path);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->asString(), bytes);

    // Replacing with a shorter text leaves nothing of the old one behind.
    EXPECT_TRUE(QLData::create(std::string("ab"))->writeToFile(path, false));
    QLData reread;
    EXPECT_TRUE(reread.readFromFile(path));
    EXPECT_EQ(reread.asString(), "ab");
}

TEST_F(QLDataFiles, FailuresAnswerFalseOrNull) {
    QLData data(std::string("abc"));
    EXPECT_EQ(QLData::createWithFile(""), nullptr);
    EXPECT_FALSE(data.readFromFile(""));
    EXPECT_FALSE(data.writeToFile("", true));
    EXPECT_EQ(QLData::createWithFile(m_dir + "missing.bin"), nullptr);
    EXPECT_FALSE(data.readFromFile(m_dir + "missing.bin"));
    EXPECT_FALSE(data.writeToFile(m_dir + "no/such/folder/file.bin", true));

    // An empty buffer writes no bytes: the file is left empty, and that counts as failure.
    const std::string path = m_dir + "empty.bin";
    // Gives the file three bytes first, so that reading "" back later proves the failed write
    // emptied it.
    EXPECT_TRUE(data.writeToFile(path, true));
    EXPECT_FALSE(QLData().writeToFile(path, true));
    EXPECT_EQ(::access(path.c_str(), F_OK), 0);
    EXPECT_EQ(readFile(path), "");

    // An empty file reads as success with an empty buffer.
    QLData* empty = QLData::createWithFile(path);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->empty());
}
