// The configuration, levels and texts come out byte for byte the same when generated twice, so
// the folder's checksums say whether anything really changed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "assets/AssetsFixture.h"
#include "support/PythonCheck.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

// Maps each regular file's path, relative to root, to its bytes, so two trees under different
// roots can be compared by name. If root cannot be opened the iterator starts at its end and the
// map is empty; an error further on ends the walk with the files gathered so far.
std::map<std::string, std::string> filesUnder(const fs::path& root) {
    std::map<std::string, std::string> files;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(root, error); it != fs::recursive_directory_iterator();
         it.increment(error)) {
        if (it->is_regular_file()) {
            files[fs::relative(it->path(), root).string()] = assetstest::readWhole(it->path().string());
        }
    }
    return files;
}

void expectSameFiles(const fs::path& a, const fs::path& b) {
    std::map<std::string, std::string> first = filesUnder(a), second = filesUnder(b);
    // Two runs that wrote nothing would otherwise count as equal.
    ASSERT_FALSE(first.empty());
    // With equal counts, finding each name of the first map in the second proves that the two sets
    // of names are the same, so the loop need not run the other way.
    ASSERT_EQ(first.size(), second.size());
    for (const auto& [name, bytes] : first) {
        auto other = second.find(name);
        ASSERT_NE(other, second.end()) << name;
        EXPECT_TRUE(bytes == other->second) << name << " differs between two runs";
    }
}

// The build packed once already; packing again must give the same bytes.
TEST(Reproducible, ConfigurationAndLevelsPackTheSameTwice) {
    testsupport::ScratchFolder folder("pack");
    const std::string source = assetstest::assetsSourceDir();
    // Each path stands in single quotes so that a space in it does not split the argument. Only
    // the "out" folder is read back afterwards.
    std::string command = std::string("'") + KLONDIKE_PACK_CONFIG + "' '" + source + "levels/stored_deals.txt' '" +
                          source + "config/Product.plist' '" + folder.file("staging") + "' '" +
                          folder.file("scratch") + "' '" + folder.file("out") + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::map<std::string, std::string> packed = filesUnder(folder.file("out"));
    // The exact total, 1532, is needed because the loop below only visits files that were written
    // and would not notice one that is absent.
    EXPECT_EQ(packed.size(), 1500u + 1u + 30u + 1u);
    for (const auto& [name, bytes] : packed) {
        // Names are relative to "out" and are looked up unchanged under the resources folder, so
        // both must have the same layout.
        EXPECT_TRUE(bytes == assetstest::readWhole(assetstest::resourcesDir() + name)) << name << " differs";
    }
}

TEST(Reproducible, TextsWriteTheSameTwice) {
    testsupport::ScratchFolder folder("texts");
    const std::string source = assetstest::assetsSourceDir();
    // Each run writes to its own folder, so the second cannot reuse or overwrite the first one's
    // files.
    for (const char* run : {"a", "b"}) {
        testsupport::PythonResult result =
            testsupport::runPython(source + "gen/texts.py", "'" + source + "text/strings.json' '" + folder.file(run) + "'");
        ASSERT_TRUE(result.ok()) << result.output;
    }
    expectSameFiles(folder.file("a"), folder.file("b"));
}

} // namespace
