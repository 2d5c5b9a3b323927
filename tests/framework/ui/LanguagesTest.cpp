// Languages, localised file variants and string tables.
#include <dirent.h>

#include <gtest/gtest.h>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "framework/ui/QLFileHelper.h"
#include "framework/ui/QLLanguageFit.h"
#include "framework/ui/QLLanguageManager.h"
#include "framework/ui/QLLocalizedFile.h"
#include "framework/ui/QLLocalizedString.h"
#include "UiTestSupport.h"

using namespace quillo2d;

namespace {

// The base class has a launch hook to fill in; this one only reports success. The fixture holds an
// instance so that a test can set the device language on it.
class TestApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
};

// Every test starts with the support list 1, 2, 3 and the given language, resources under a
// scratch folder.
class Languages : public ::testing::Test {
protected:
    // Tables are read through the shared file utilities, so the root moves to the scratch folder
    // and the search paths are emptied before a test asks for a file. Paths are built by plain
    // joining, as in m_root + "a.bin", so the scratch path has to end in a slash.
    void SetUp() override {
        m_root = m_scratch.path();
        engine::FileUtils::getInstance()->setResourceRoot(m_root);
        engine::FileUtils::getInstance()->setSearchPaths({});
        // The manager is shared by the whole process and one test cuts its list down to English,
        // so the list is set anew each time. The current language is not reset here: a test that
        // depends on it sets it first.
        manager()->setSupportLanguage({kQLLanguageEnglish, kQLLanguageSimpleChinese, kQLLanguageTraditionalChinese});
    }
    // Both the resource root and the string cache outlive the fixture. Without this a later test
    // could be answered from a table that belonged to an earlier scratch folder.
    void TearDown() override {
        engine::FileUtils::getInstance()->setResourceRoot("");
        QLLocalizedString::clearCache();
    }
    static QLLanguageManager* manager() { return QLLanguageManager::sharedInstance(); }
    void write(const std::string& relative, const std::string& text) { uitest::writeFile(m_root + relative, text); }

    testsupport::ScratchFolder m_scratch{"lang"};
    std::string m_root;
    TestApplication m_app;
};

} // namespace

TEST_F(Languages, CodesNamesAndDeviceLanguages) {
    EXPECT_EQ(QLLanguageManager::getLanguageCode(kQLLanguageTraditionalChinese), "Zht");
    EXPECT_EQ(QLLanguageManager::getLanguageCode(kQLLanguageNone), "");
    EXPECT_EQ(QLLanguageManager::getLanguageName(static_cast<QLLanguageType>(23)), "Other");
    // "thx" still counts as Thai, so a code may run on after its first two letters, while the lone
    // "t" and a null pointer both end at English.
    struct Case { const char* code; QLLanguageType language; } codes[] = {
        {"th", kQLLanguageThai}, {"thx", kQLLanguageThai}, {"vi", kQLLanguageVietnamese},
        {"en", kQLLanguageEnglish}, {"t", kQLLanguageEnglish}, {nullptr, kQLLanguageEnglish},
    };
    for (const auto& c : codes)
        EXPECT_EQ(QLLanguageManager::getLanguageFromMissedCode(c.code), c.language) << (c.code ? c.code : "null");

    // With the device set to th_TH, an engine answer of ENGLISH gives way to the device's own code
    // and becomes Thai. FRENCH and BULGARIAN are taken as they are, and BELARUSIAN ends at English
    // without turning to the device code.
    m_app.setDeviceLanguage("th_TH");
    EXPECT_EQ(QLLanguageManager::getLanguageFromCCLanguage(engine::LanguageType::ENGLISH), kQLLanguageThai);
    EXPECT_EQ(QLLanguageManager::getLanguageFromCCLanguage(engine::LanguageType::FRENCH), kQLLanguageFrench);
    EXPECT_EQ(QLLanguageManager::getLanguageFromCCLanguage(engine::LanguageType::BULGARIAN), kQLLanguageBulgarian);
    EXPECT_EQ(QLLanguageManager::getLanguageFromCCLanguage(engine::LanguageType::BELARUSIAN), kQLLanguageEnglish);
    EXPECT_EQ(QLLanguageManager::getLanguageFromCCLanguage(engine::LanguageType::CHINESE), kQLLanguageSimpleChinese)
        << "without a host the device's Chinese counts as simplified";
}

TEST_F(Languages, SettingAndDroppingTheGameLanguage) {
    manager()->setCurrentGameLanguage(kQLLanguageSimpleChinese);
    EXPECT_EQ(QLLanguageManager::currentGameLanguage(), kQLLanguageSimpleChinese);
    engine::LogCapture log;
    // French is not in the support list 1, 2, 3, so the call must warn and leave simplified
    // Chinese in place.
    manager()->setCurrentGameLanguage(kQLLanguageFrench);
    EXPECT_TRUE(log.contains("Warning: setCurrentGameLanguage failed! Unsupport language! Add to support list first!!!!"));
    EXPECT_EQ(QLLanguageManager::currentGameLanguage(), kQLLanguageSimpleChinese);

    // The new list no longer holds the language in use, so the current language has to move
    // without a call to setCurrentGameLanguage.
    manager()->setSupportLanguage({kQLLanguageEnglish});
    QLLanguageType after = QLLanguageManager::currentGameLanguage();
    EXPECT_EQ(after, kQLLanguageEnglish) << "a dropped language falls back to the device's or English";
    // Adding a language that is already listed must not make a second entry.
    manager()->addSupportLanguage(kQLLanguageEnglish);
    EXPECT_EQ(manager()->getAllSupportLanguage().size(), 1u);
}

TEST_F(Languages, VariantNamesWithoutTheExistenceCheck) {
    // The false argument skips the look at the disk, so this test writes no files and checks only
    // where the suffix "-Zh" lands.
    manager()->setCurrentGameLanguage(kQLLanguageSimpleChinese);
    QLLocalizedFile* files = QLLocalizedFile::sharedInstance();
    // The suffix goes before the extension, and ".pvr.ccz" counts as one: "bg.pvr.ccz" becomes
    // "bg-Zh.pvr.ccz", not "bg.pvr-Zh.ccz". A path without an extension gets the suffix at its
    // end.
    struct Case { const char* path; const char* variant; } cases[] = {
        {"Text/Hall/ShopLayer/ShopLayer.plist", "Text/Hall/ShopLayer/ShopLayer-Zh.plist"},
        {"Sounds/theme", "Sounds/theme-Zh"},
        {"Images/bg.pvr.ccz", "Images/bg-Zh.pvr.ccz"},
        {"Images/bg.gz", "Images/bg-Zh.gz"},
        {"Text.v2/readme", "Text.v2/readme-Zh"}, // a dot in a folder is not an extension
        {"Text/a-Zh.plist", "Text/a-Zh.plist"},   // already carries the suffix
    };
    for (const auto& c : cases) EXPECT_EQ(files->getLocalizedFile(c.path, false), c.variant) << c.path;
}

TEST_F(Languages, VariantsAreTriedInOrderWithTheExistenceCheck) {
    const std::string table = "Text/Game/WinLayer/WinLayer.plist";
    // The same key has a different text in each of the three files, so the text that comes back
    // tells which file was read.
    write("Text/Game/WinLayer/WinLayer.plist", uitest::stringTable("<key>k</key><string>plain</string>"));
    write("Text/Game/WinLayer/WinLayer-En.plist", uitest::stringTable("<key>k</key><string>english</string>"));
    // Besides "k" this table holds a number, an empty text and an entry under the empty key, one
    // for each of the lookups below.
    write("Text/Game/WinLayer/WinLayer-Zh.plist",
          uitest::stringTable("<key>k</key><string>simple</string><key>n</key><integer>7</integer>"
                              "<key>e</key><string></string><key></key><string>x</string>"));
    QLLocalizedFile* files = QLLocalizedFile::sharedInstance();
    // Traditional Chinese has the code "Zht" and no file of its own here, so the simplified table
    // must be taken ahead of both the English and the plain one.
    manager()->setCurrentGameLanguage(kQLLanguageTraditionalChinese);
    EXPECT_EQ(files->getLocalizedFile(table, true), "Text/Game/WinLayer/WinLayer-Zh.plist");
    QLLocalizedString* strings = QLLocalizedString::sharedInstance();
    EXPECT_EQ(strings->getLocalizedString("k", table)->getString(), "simple");
    EXPECT_EQ(strings->getLocalizedString("n", table)->getString(), "7") << "numbers become text";
    EXPECT_TRUE(strings->getLocalizedString("e", table)->empty());
    // The table does hold "x" under the empty key, yet an empty key is answered with an empty
    // text.
    EXPECT_TRUE(strings->getLocalizedString("", table)->empty());
    EXPECT_TRUE(strings->getLocalizedString("missing", table)->empty());

    // "k" was just read as "simple" from the same table path. The switch of language has to drop
    // that table, or the old text would come back.
    manager()->setCurrentGameLanguage(kQLLanguageEnglish);
    EXPECT_EQ(strings->getLocalizedStringThreadSafe("k", table), "english") << "the cache was cleared";
    // The English table has been loaded by now, so deleting its file is not enough: the cache must
    // be cleared before the next read looks at the disk again.
    std::remove((m_root + "Text/Game/WinLayer/WinLayer-En.plist").c_str());
    QLLocalizedString::clearCache();
    EXPECT_EQ(strings->getLocalizedStringThreadSafe("k", table), "plain") << "no Chinese variant for English";
    EXPECT_EQ(strings->getLocalizedStringThreadSafe("k", "Text/Missing.plist"), "");
}

TEST_F(Languages, AbsoluteTablePathsTakeTheVariantThatExists) {
    // The path already carries the root, so the variant has to be looked for beside the given file
    // and not under the resource root a second time.
    const std::string table = m_root + "Abs/Table.plist";
    write("Abs/Table.plist", uitest::stringTable("<key>k</key><string>plain</string>"));
    write("Abs/Table-Zh.plist", uitest::stringTable("<key>k</key><string>simple</string>"));
    QLLocalizedString* strings = QLLocalizedString::sharedInstance();
    manager()->setCurrentGameLanguage(kQLLanguageTraditionalChinese);
    EXPECT_EQ(strings->getLocalizedStringThreadSafe("k", table), "simple");
    // There is no "-En" file, and English does not borrow the Chinese one, so the plain table
    // answers.
    manager()->setCurrentGameLanguage(kQLLanguageEnglish);
    EXPECT_EQ(strings->getLocalizedStringThreadSafe("k", table), "plain");

    const std::string late = m_root + "Abs/Late.plist";
    // This read fails because the file does not exist yet. The same read after the write succeeds
    // with no clearCache in between.
    EXPECT_EQ(strings->getLocalizedStringThreadSafe("k", late), "");
    write("Abs/Late.plist", uitest::stringTable("<key>k</key><string>arrived</string>"));
    EXPECT_EQ(strings->getLocalizedStringThreadSafe("k", late), "arrived") << "a missing table is not cached";
}

TEST_F(Languages, LanguageHoldersKeepTheCurrentAndTheEnglishValue) {
    manager()->setCurrentGameLanguage(kQLLanguageSimpleChinese);
    QLLanguageFitNumber n;
    n.setNumber(4, kQLLanguageFrench);
    EXPECT_EQ(n.intValue(), 0) << "a value for another language is dropped";
    n.setNumber(1, kQLLanguageEnglish);
    EXPECT_EQ(n.intValue(), 1);
    n.setNumber(2, kQLLanguageSimpleChinese);
    EXPECT_EQ(n.intValue(), 2);
    QLLanguageFitString s;
    // An empty text holder answers with a null pointer, unlike the number holder, which answers 0.
    EXPECT_EQ(s.getString(), nullptr);
    s.setString("hello", kQLLanguageEnglish);
    EXPECT_EQ(s.getString()->getString(), "hello");
    // The constructor follows the same rule as the setters: the English pair is read although the
    // current language is simplified Chinese.
    QLLanguageFitVec2 p(1, 2, kQLLanguageEnglish);
    EXPECT_FLOAT_EQ(p.getVec2().y, 2);
}

TEST_F(Languages, CopyFileReplacesWhatAnInterruptedCopyLeftBehind) {
    write("a.bin", "fresh");
    // The leftover is far longer than the five bytes of "fresh". Were it written over or added to
    // without being emptied first, some of its 3000 letters would show up in b.bin.
    write("b.bin.tmp", std::string(3000, 'o'));
    EXPECT_TRUE(QLFileHelper::copyFile(m_root + "a.bin", m_root + "b.bin"));
    EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile(m_root + "b.bin"), "fresh");
    // The temporary name must be gone too, so the folder lists just the source and the target.
    EXPECT_EQ(m_scratch.names(), (std::vector<std::string>{"a.bin", "b.bin"}));
}

TEST_F(Languages, CopyFileKeepsTheTargetOnFailure) {
    std::string from = m_root + "a.bin", to = m_root + "b.bin";
    // An empty source name and a source that does not exist are both refusals. An empty file is
    // not: it copies as a success and leaves an empty target.
    EXPECT_FALSE(QLFileHelper::copyFile("", to));
    EXPECT_FALSE(QLFileHelper::copyFile(m_root + "missing.bin", to));
    write("empty.bin", "");
    EXPECT_TRUE(QLFileHelper::copyFile(m_root + "empty.bin", to));
    EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile(to), "");
    // From here on the target holds 5000 letters, the good copy that the later calls must not
    // damage.
    write("a.bin", std::string(5000, 'x'));
    EXPECT_TRUE(QLFileHelper::copyFile(from, to));
    EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile(to).size(), 5000u);
    EXPECT_TRUE(QLFileHelper::copyFile(to, to)) << "a copy onto itself changes nothing";
    EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile(to).size(), 5000u);
    // The copy does not create folders on the way to its target.
    EXPECT_FALSE(QLFileHelper::copyFile(from, m_root + "no/such/folder/c.bin"));

    // A source that opens but fails on its first read: the last good copy stays, and nothing is
    // left beside it.
    EXPECT_FALSE(QLFileHelper::copyFile("/proc/self/mem", to));
    EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile(to), std::string(5000, 'x'));
    size_t entries = 0;
    // If the folder cannot be opened the loop is not entered, and the count of 0 fails the check
    // below. Otherwise the loop ends when readdir has no more entries, and the handle is closed
    // first.
    for (DIR* dir = ::opendir(m_root.c_str()); dir;) {
        dirent* entry = ::readdir(dir);
        if (!entry) {
            ::closedir(dir);
            break;
        }
        // This passes over "." and "..", which readdir lists as well.
        if (entry->d_name[0] != '.') ++entries;
    }
    EXPECT_EQ(entries, 3u) << "empty.bin, a.bin and b.bin only";
}
