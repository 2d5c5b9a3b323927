#pragma once
// Files a test writes live in a scratch folder: a fresh folder under the test temporary folder
// (TEST_TMPDIR when set, else /tmp), removed with everything in it when the object goes.
//
//   testsupport::ScratchFolder folder("saves");
//   folder.write("a/b.json", "{}");           // makes the folders along the name
//   EXPECT_EQ(folder.read("a/b.json"), "{}");
//   someSaver(folder.file("c.bin"));          // a full path for the code under test
//   EXPECT_EQ(folder.names(), (std::vector<std::string>{"a", "c.bin"}));
//
// Every test program that creates the data manager (or anything else that saves into the
// engine's writable folder) calls useFreshWritablePath() first, so no test touches the user's
// own data folder and no two test programs share saved files.
#include <string>
#include <vector>

namespace testsupport {

class ScratchFolder {
public:
    // The tag only makes a leftover folder recognisable; it need not be unique.
    explicit ScratchFolder(const std::string& tag = "test");
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Ends in "/"; empty only when no folder could be made (the test then fails on its files).
    const std::string& path() const { return m_path; }
    // Names are relative to the folder and may hold subfolders.
    std::string file(const std::string& name) const { return m_path + name; }
    // False when the file could not be written whole.
    bool write(const std::string& name, const std::string& bytes) const;
    // "" for a missing file.
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;
    // The entries directly inside the folder (files and folders), sorted.
    std::vector<std::string> names() const;

private:
    std::string m_path;
};

// Whole-file helpers on full paths, for files outside a scratch folder or named by the code
// under test. writeFile makes the folders along the path.
bool writeFile(const std::string& fullPath, const std::string& bytes);
std::string readFile(const std::string& fullPath); // "" when missing
bool fileExists(const std::string& fullPath);

// Points the engine's writable folder at a fresh scratch folder that lives until the test
// program ends, and answers its path (ending in "/"). Each call gives a new, empty folder.
std::string useFreshWritablePath();

} // namespace testsupport
