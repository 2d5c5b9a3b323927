// The asset-request record keeps each lookup by name with whether it was found, only while it
// is on; and the engine's lookups report themselves to it.
#include <gtest/gtest.h>

#include <cstdio>
#include <thread>

#include "engine/base/AssetRecord.h"
#include "support/ScratchFolder.h"

namespace {

using engine::AssetKind;
using engine::AssetRecord;
using engine::AssetRequest;

// The record is static and shared by the whole process, so each test starts with it empty and
// leaves it off and empty. Otherwise lookups made by other tests would appear among the expected
// requests.
class AssetRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        AssetRecord::clear();
        AssetRecord::setEnabled(true);
    }
    void TearDown() override {
        AssetRecord::setEnabled(false);
        AssetRecord::clear();
    }
};

TEST_F(AssetRecordTest, KeepsRequestsInOrderOnlyWhileOn) {
    AssetRecord::record(AssetKind::Frame, "card/di_back.png", true);
    AssetRecord::record(AssetKind::Sound, "Sound/none.wav", false);
    // Requests made while it is off are lost for good. Turning it on again adds to what was kept
    // before, without clearing it.
    AssetRecord::setEnabled(false);
    AssetRecord::record(AssetKind::Font, "Fonts/ignored.ttf", true);
    AssetRecord::recordStringKey("Text/T.plist", "Ignored", false);
    AssetRecord::setEnabled(true);
    AssetRecord::recordStringKey("Text/Game/TopNode/TopNode.plist", "Level", true);
    AssetRecord::record(AssetKind::Frame, "card/di_back.png", true);

    // The repeated frame stays as a second entry, since requests are not merged. A string key is
    // stored as the file and the key joined by a colon.
    std::vector<AssetRequest> expected = {
        {AssetKind::Frame, "card/di_back.png", true},
        {AssetKind::Sound, "Sound/none.wav", false},
        {AssetKind::StringKey, "Text/Game/TopNode/TopNode.plist:Level", true},
        {AssetKind::Frame, "card/di_back.png", true},
    };
    EXPECT_EQ(AssetRecord::requests(), expected);
    AssetRecord::clear();
    EXPECT_TRUE(AssetRecord::requests().empty());
}

TEST_F(AssetRecordTest, NamesEveryKind) {
    struct Case {
        AssetKind kind;
        const char* name;
    };
    // Two of these names, texture and effect, also appear as the first column in the written file
    // test below.
    const Case cases[] = {{AssetKind::Frame, "frame"},      {AssetKind::Texture, "texture"},
                          {AssetKind::Sheet, "sheet"},      {AssetKind::EffectFile, "effect"},
                          {AssetKind::Sound, "sound"},      {AssetKind::Font, "font"},
                          {AssetKind::StringKey, "string"}};
    for (const Case& c : cases) EXPECT_STREQ(AssetRecord::kindName(c.kind), c.name);
}

TEST_F(AssetRecordTest, WritesOneTabSeparatedLinePerRequest) {
    testsupport::ScratchFolder folder("record");
    AssetRecord::record(AssetKind::Texture, "GameLayer/Webp/BG.webp", true);
    AssetRecord::record(AssetKind::EffectFile, "Animation/None.ExportJson", false);
    ASSERT_TRUE(AssetRecord::writeFile(folder.file("record.txt")));
    EXPECT_EQ(folder.read("record.txt"),
              "texture\tfound\tGameLayer/Webp/BG.webp\neffect\tmissing\tAnimation/None.ExportJson\n");
    // The missing folders are not created; the write just reports false.
    EXPECT_FALSE(AssetRecord::writeFile(folder.file("no/such/folder/record.txt")));
}

TEST_F(AssetRecordTest, TakesRequestsFromSeveralThreads) {
    // 4 * 500 = 2000 requests must all arrive. The threads interleave in no fixed order, so only
    // the count is compared.
    constexpr int kThreads = 4, kEach = 500;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t]() {
            for (int i = 0; i < kEach; ++i) AssetRecord::recordStringKey("T.plist", std::to_string(t), true);
        });
    }
    // Joined before reading, so no thread is still adding when the requests are counted.
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(AssetRecord::requests().size(), static_cast<size_t>(kThreads * kEach));
}

} // namespace
