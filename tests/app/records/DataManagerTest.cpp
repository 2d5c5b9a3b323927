// Save files: first run, backups, every file damaged in turn, failed writes and the change marks.
#include <signal.h>
#include <sys/resource.h>

#include <map>
#include <random>

#include "RecordsFixture.h"
#include "framework/core/QLArray.h"
#include "framework/core/QLCoder.h"
#include "framework/core/QLDictionary.h"
#include "app/records/IAPTransaction.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "framework/core/QLKeyedArchiver.h"
#include "framework/core/QLString.h"

using recordstest::RecordsTest;
using recordstest::tree;

namespace {

// Fresh folder, no files: both records come from defaults, and loading alone must not create a
// file. The expected trees pin the exact keys, so renaming a key or adding one that is written by
// default breaks this test as well as old saves.
TEST_F(RecordsTest, FirstRunHasDefaultsAndWritesNothingUntilASave) {
    DataManager* manager = DataManager::sharedInstance();
    EXPECT_EQ(manager->getUserDataSource(), RecordSource::Defaults);
    EXPECT_EQ(manager->getAppDataSource(), RecordSource::Defaults);
    AppSettings* settings = DataManager::sharedAppSettings();
    EXPECT_TRUE(settings->getIsBackgroundSoundOn());
    EXPECT_TRUE(settings->getIsEffectSoundOn());
    EXPECT_EQ(settings->getHeapTurnCount(), 1);
    EXPECT_EQ(settings->getLanguageSetting(), 0);
    UserData* user = DataManager::currentUser();
    EXPECT_EQ(user->getUnlockedLevelID(), 1);
    EXPECT_EQ(user->getCoins(), 0);
    EXPECT_EQ(user->getPropData()->getHintCount(), 10);
    EXPECT_TRUE(DataManager::sharedAppInfo()->isFirstLaunch());
    EXPECT_TRUE(DataManager::sharedAppData()->isCoderNeed()) << "the stored version was set";
    EXPECT_FALSE(testsupport::fileExists(file("userdata.bin")));

    DataManager::saveDataManager();
    // The archive is compared as sorted JSON, so key order in the file does not matter. The outer
    // "a": 1 is the unlocked level and "b": 0 the coins; "d" nests the prop record with its own
    // keys, among them the hint count of 10.
    EXPECT_EQ(tree(file("userdata.bin")),
              "{\"QLCK\": \"QLC\", \"QLVK\": {\"a\": 1, \"b\": 0, \"d\": {\"QLCK\": \"QLC\", \"QLVK\": {\"a\": 3, "
              "\"b\": 3, \"c\": 10, \"d\": 10}}}}");
    // Key "1" holds the application info and "2" the settings, all at their defaults. There is no
    // key "3", because purchases are written only once the purchase record holds something.
    EXPECT_EQ(tree(file("appdata.bin")),
              "{\"QLCK\": \"QLC\", \"QLVK\": {\"1\": {\"QLCK\": \"QLC\", \"QLVK\": {\"1\": \"\", \"2\": false, \"3\": "
              "false}}, \"2\": {\"QLCK\": \"QLC\", \"QLVK\": {\"1\": true, \"2\": true, \"3\": 0, \"4\": 1, \"5\": 0, "
              "\"6\": 0}}}}");
    EXPECT_FALSE(testsupport::fileExists(file("userdatabk.bin"))) << "no backup until the next start";

    // The next start refreshes both backups from the main files, byte for byte, before any save.
    DataManager* next = restart();
    EXPECT_EQ(next->getUserDataSource(), RecordSource::MainFile);
    EXPECT_EQ(next->getAppDataSource(), RecordSource::MainFile);
    // Raw bytes are compared here instead of trees, so a backup that merely decodes to the same
    // values would not be enough.
    EXPECT_EQ(bytes("userdatabk.bin"), bytes("userdata.bin"));
    EXPECT_EQ(bytes("appdatabk.bin"), bytes("appdata.bin"));
    EXPECT_FALSE(DataManager::sharedAppInfo()->isFirstLaunch());
}

// SetUp destroyed the manager, so these static calls run with no instance. They must return
// without creating one: a save that built a manager on demand would write defaults over a player's
// files.
TEST_F(RecordsTest, SavesDoNothingWithoutADataManager) {
    DataManager::saveUserData();
    DataManager::saveAppData();
    DataManager::saveDataManager();
    EXPECT_FALSE(DataManager::hasInstance());
    EXPECT_FALSE(testsupport::fileExists(file("userdata.bin")));
    EXPECT_FALSE(testsupport::fileExists(file("appdata.bin")));
}

// A saved player and application with values other than the defaults, and their backups.
void writeKnownSaves() {
    UserData* user = DataManager::currentUser();
    // updateCoins adds to the balance rather than setting it; 1234 is the result only because the
    // player starts with 0.
    user->updateCoins(1234);
    user->getLevel(1)->setScore(500);
    user->checkUnlockLevel();
    DataManager::sharedAppSettings()->setHeapTurnCount(3);
    DataManager::saveDataManager();
    // Level scores live in a file of their own, so they need this call besides saveDataManager.
    user->saveLevel(1);
}

// The kinds differ in what the reader meets: too few bytes, the right length with meaningless
// content, and a well-formed archive that only the wrong key opens. Traces print them as 0, 1 and
// 2.
enum class Damage { Truncated, RandomBytes, WrongKey };

// Returns the damaged content without changing the file at path. That file must still hold the
// good save when this is called, because the wrong-key case deciphers it from disk instead of
// using the bytes in good.
std::string damaged(const std::string& good, Damage damage, const std::string& path) {
    switch (damage) {
    case Damage::Truncated: return good.substr(0, good.size() / 2);
    case Damage::RandomBytes: {
        // The fixed seed gives the same noise on each run, so a failure can be repeated.
        std::mt19937 random(7);
        std::string noise(good.size(), '\0');
        for (char& c : noise) c = static_cast<char>(random() & 0xFF);
        return noise;
    }
    case Damage::WrongKey: {
        // The same record, enciphered under another key.
        bool ok = false;
        // A save is either one coded object or an array. The array read is tried only when the
        // object read did not succeed, and whichever form was found is archived again in that same
        // form.
        quillo2d::QLCoder* coder = quillo2d::QLKeyedArchiver::unarchiveObjectWithFile(path, kGameEncryptKey, &ok);
        quillo2d::QLArray* array = ok ? nullptr : quillo2d::QLKeyedArchiver::unarchiveArrayWithFile(path, kGameEncryptKey);
        // The re-enciphered copy goes to a neighbouring file, is read back and then removed, so
        // the folder again holds just the files the test compares.
        const std::string other = path + ".other";
        if (coder) {
            quillo2d::QLKeyedArchiver::archiveDictionaryToFile(coder->getEncodeDic(), other, "not the build key");
        } else if (array) {
            quillo2d::QLKeyedArchiver::archiveArrayToFile(array, other, "not the build key");
        }
        std::string text = testsupport::readFile(other);
        engine::FileUtils::getInstance()->removeFile(other);
        return text;
    }
    }
    // Reached only for a value outside the enum; it keeps every path returning a string.
    return good;
}

// Nine cases times three kinds of damage give 27 runs, each starting from the same six good files.
// A damaged main file must load from its backup, a damaged backup must not disturb the main file,
// and a damaged pair must give defaults.
TEST_F(RecordsTest, EachDamagedFileFallsBackToItsBackupOrDefaults) {
    DataManager::sharedInstance();
    writeKnownSaves();
    restart(); // makes the backups
    // A level file is read when one of its levels is asked for, and its backup is made at that
    // point. Without this call userlevelsbk1.bin would be missing and the check for non-empty
    // files below would stop the test.
    DataManager::currentUser()->getLevel(1);
    const std::vector<std::string> names = {"userdata.bin", "userdatabk.bin", "appdata.bin",
                                            "appdatabk.bin", "userlevels1.bin", "userlevelsbk1.bin"};
    std::map<std::string, std::string> good;
    for (const auto& name : names) {
        good[name] = bytes(name);
        ASSERT_FALSE(good[name].empty()) << name;
    }

    // expected is the source of the record that damagedFile belongs to; the other records stay
    // intact. A null alsoDamaged means that only one copy is damaged.
    struct Case { const char* damagedFile; const char* alsoDamaged; RecordSource expected; } cases[] = {
        {"userdata.bin", nullptr, RecordSource::Backup},
        {"userdatabk.bin", nullptr, RecordSource::MainFile},
        {"appdata.bin", nullptr, RecordSource::Backup},
        {"appdatabk.bin", nullptr, RecordSource::MainFile},
        {"userlevels1.bin", nullptr, RecordSource::Backup},
        {"userlevelsbk1.bin", nullptr, RecordSource::MainFile},
        {"userdata.bin", "userdatabk.bin", RecordSource::Defaults},
        {"appdata.bin", "appdatabk.bin", RecordSource::Defaults},
        {"userlevels1.bin", "userlevelsbk1.bin", RecordSource::Defaults},
    };
    for (const auto& c : cases) {
        for (Damage damage : {Damage::Truncated, Damage::RandomBytes, Damage::WrongKey}) {
            SCOPED_TRACE(std::string(c.damagedFile) + (c.alsoDamaged ? " and its backup" : "") + ", damage " +
                         std::to_string(static_cast<int>(damage)));
            // The old manager goes first, so that nothing read in the previous run survives. All
            // six files are then put back, since that run ended with saves that rewrote some of
            // them.
            DataManager::destroyInstance();
            for (const auto& name : names) ASSERT_TRUE(testsupport::writeFile(file(name), good[name]));
            // onDisk follows what each file should contain up to the first save: the good bytes,
            // replaced below for the damaged names.
            std::map<std::string, std::string> onDisk = good;
            for (const char* name : {c.damagedFile, c.alsoDamaged}) {
                if (!name) continue;
                // The order matters: damaged() reads the good file at this path, so its result
                // must be ready before the file is overwritten.
                onDisk[name] = damaged(good[name], damage, file(name));
                // An empty result would turn the case into a test of an empty file.
                ASSERT_FALSE(onDisk[name].empty());
                ASSERT_TRUE(testsupport::writeFile(file(name), onDisk[name]));
            }

            // The capture must exist before the manager does, because the fallback messages are
            // logged while the records load.
            engine::LogCapture log;
            DataManager* manager = DataManager::sharedInstance();
            const std::string damagedName = c.damagedFile;
            // rfind with position 0 is a prefix test: "userdatabk.bin" matches "userdata", while
            // "userlevels1.bin" matches neither prefix and is handled as a level file.
            const bool user = damagedName.rfind("userdata", 0) == 0;
            const bool app = damagedName.rfind("appdata", 0) == 0;
            UserData* player = manager->getUserData();
            if (user) { EXPECT_EQ(manager->getUserDataSource(), c.expected); }
            if (app) { EXPECT_EQ(manager->getAppDataSource(), c.expected); }
            if (!user && !app) {
                // Level 5 is stored in the same file as level 1, so asking for it loads that file
                // before its source is read.
                player->getLevel(5);
                EXPECT_EQ(player->getLevelFileSource(1), c.expected);
            }
            const bool defaults = c.expected == RecordSource::Defaults;
            // What was loaded: the saved values, or the defaults when both copies are damaged.
            if (user) { EXPECT_EQ(player->getCoins(), defaults ? 0 : 1234); }
            if (app) { EXPECT_EQ(DataManager::sharedAppSettings()->getHeapTurnCount(), defaults ? 1 : 3); }
            if (!user && !app) { EXPECT_EQ(player->getLevel(1)->getScore(), defaults ? 0 : 500); }
            if (defaults) { EXPECT_TRUE(log.contains("using defaults")); }

            // A backup that served is left as it is; a main file that loaded refreshed its backup.
            for (const auto& name : names) {
                const bool isBackup = name.find("bk") != std::string::npos;
                std::string main = name;
                // Drops the two letters to find the main file: "userlevelsbk1.bin" becomes
                // "userlevels1.bin".
                if (isBackup) main.erase(main.find("bk"), 2);
                // A backup changes during loading only if it was damaged and its main file was
                // good. With userdatabk.bin damaged it must now equal the good userdata.bin; with
                // userdata.bin damaged both files must still be as they were written.
                const bool refreshed = isBackup && onDisk[main] == good[main] && onDisk[name] != good[name];
                EXPECT_EQ(bytes(name), refreshed ? good[main] : onDisk[name]) << name << " before any save";
            }

            // The next save rewrites the main files from what was loaded.
            DataManager::saveDataManager();
            player->saveLevel(1);
            // Skipped for defaults, because a damaged backup stays damaged after the save and has
            // no tree to compare with.
            if (!defaults) {
                EXPECT_EQ(tree(file("userdata.bin")), tree(file("userdatabk.bin")));
                EXPECT_EQ(tree(file("userlevels1.bin")), tree(file("userlevelsbk1.bin")));
            }
            // With appdata.bin damaged, this shows that the save replaces the main file although
            // the test changed no setting after loading from the backup.
            if (app && !defaults) { EXPECT_EQ(tree(file("appdata.bin")), tree(file("appdatabk.bin"))); }
            // The nested prop record has "b": 3, so a match on "b": 0 can only be the coins.
            if (defaults && user) { EXPECT_NE(tree(file("userdata.bin")).find("\"b\": 0"), std::string::npos); }
        }
    }
}

// Damaged files are kept as found until an explicit save, so starting the game does not destroy
// them. Even then only the main file is replaced: the backup is refreshed by a later start that
// loads a good main file.
TEST_F(RecordsTest, BothCopiesDamagedWriteNothingUntilASave) {
    ASSERT_TRUE(testsupport::writeFile(file("userdata.bin"), "garbage"));
    ASSERT_TRUE(testsupport::writeFile(file("userdatabk.bin"), "more garbage"));
    DataManager::sharedInstance();
    EXPECT_EQ(bytes("userdata.bin"), "garbage");
    EXPECT_EQ(bytes("userdatabk.bin"), "more garbage");
    EXPECT_FALSE(testsupport::fileExists(file("appdata.bin")));
    DataManager::saveUserData();
    // tree() gives "" for anything it cannot decipher, so this shows that the garbage became a
    // real archive.
    EXPECT_NE(tree(file("userdata.bin")), "");
    EXPECT_EQ(bytes("userdatabk.bin"), "more garbage");
}

TEST_F(RecordsTest, ApplicationDataIsWrittenOnlyWhenARecordChangedOrTheFileIsMissing) {
    DataManager::sharedInstance();
    DataManager::saveAppData();
    const std::string first = bytes("appdata.bin");
    ASSERT_FALSE(first.empty());
    EXPECT_FALSE(DataManager::sharedAppData()->isCoderNeed());

    // Marker bytes show whether a save wrote the file.
    ASSERT_TRUE(testsupport::writeFile(file("appdata.bin"), "marker"));
    // Both setters receive the value already held, sound on and ads not removed, so neither may
    // set the change mark and the marker bytes must survive the save.
    DataManager::sharedAppSettings()->setIsBackgroundSoundOn(true);
    DataManager::sharedAppInfo()->setIsAdRemoved(false);
    DataManager::saveAppData();
    EXPECT_EQ(bytes("appdata.bin"), "marker") << "setting a held value changes nothing";

    DataManager::sharedAppInfo()->setIsAcceptGDPRConsent(false);
    EXPECT_TRUE(DataManager::sharedAppData()->isCoderNeed()) << "a consent always marks";
    DataManager::saveAppData();
    // The consent was already false, so the rewritten file equals the first one byte for byte; the
    // vanished marker is what proves the write.
    EXPECT_EQ(bytes("appdata.bin"), first);

    ASSERT_TRUE(engine::FileUtils::getInstance()->removeFile(file("appdata.bin")));
    DataManager::saveAppData();
    EXPECT_EQ(bytes("appdata.bin"), first) << "a missing file is written even without a change";
}

// Starting again and handling the version must leave no trace in the stored data. The comparison
// holds whether the second save skips the file or writes the same values again.
TEST_F(RecordsTest, SecondRunWithTheSameVersionLeavesApplicationDataAsItWas) {
    DataManager::sharedInstance();
    DataManager::saveDataManager();
    const std::string first = bytes("appdata.bin");
    restart();
    DataManager::saveDataManager();
    EXPECT_EQ(bytes("appdata.bin"), first);
}

// The tests run as root, so a folder without rights would not stop a write: a file-size limit
// makes the write fail instead.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // By default SIGXFSZ ends the process when a write passes the limit. Ignored, the write
        // returns an error instead, so this must come before the limit is set.
        m_previousHandler = signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit limit = m_previous;
        // Only the soft limit is lowered. The hard limit stays as it was, which lets the
        // destructor raise the soft one again without special rights.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // Undone in reverse order, so the low limit is never in force while the signal could end
        // the process.
        setrlimit(RLIMIT_FSIZE, &m_previous);
        signal(SIGXFSZ, m_previousHandler);
    }

private:
    rlimit m_previous{};
    sighandler_t m_previousHandler;
};

TEST_F(RecordsTest, AFailedWriteKeepsTheChangeForTheNextSave) {
    DataManager::sharedInstance();
    DataManager::saveDataManager();
    const std::string appBefore = bytes("appdata.bin");
    const std::string userBefore = bytes("userdata.bin");

    DataManager::sharedAppSettings()->setLeftHandMode(1);
    DataManager::currentUser()->updateCoins(77);
    {
        engine::LogCapture log;
        // Eight bytes is less than either archive needs, so both writes fail. The limit covers the
        // whole process and is inherited by child processes, so the block ends before files are
        // read back with the Python reader.
        FileSizeLimit limit(8);
        DataManager::saveDataManager();
        EXPECT_TRUE(log.contains("could not write " + file("userdata.bin")));
        EXPECT_TRUE(log.contains("could not write " + file("appdata.bin")));
    }
    // A save fills a temporary file and renames it over the real one last, so a write that fails
    // earlier leaves the old content whole.
    EXPECT_EQ(bytes("appdata.bin"), appBefore) << "the last good file stays";
    EXPECT_EQ(bytes("userdata.bin"), userBefore);
    // Encoding clears the mark before the write is known to succeed. If the failure did not set it
    // again, the next save would see no change and skip appdata.bin.
    EXPECT_TRUE(DataManager::sharedAppSettings()->isCoderNeed()) << "the mark is back for the next save";

    // No setter runs between the two saves, so the values can reach the disk only because the
    // failed save kept the change pending.
    DataManager::saveDataManager();
    EXPECT_NE(tree(file("appdata.bin")).find("\"5\": 1"), std::string::npos);
    EXPECT_NE(tree(file("userdata.bin")).find("\"b\": 77"), std::string::npos);
    restart();
    EXPECT_EQ(DataManager::sharedAppSettings()->getLeftHandMode(), 1);
    EXPECT_EQ(DataManager::currentUser()->getCoins(), 77);
}

TEST_F(RecordsTest, PurchaseRecordKeysAndPendingFlags) {
    AppPurchase* purchase = DataManager::sharedAppPurchase();
    EXPECT_TRUE(purchase->isEmpty());
    purchase->addPurchased(nullptr);
    purchase->addPending(IAPTransaction::create("", 2));
    purchase->removePurchased(IAPTransaction::create("x", 2));
    purchase->removePending(IAPTransaction::create("x", 2));
    EXPECT_FALSE(purchase->isCoderNeed()) << "nulls, empty ids and absent lists change nothing";
    // The list is still null after the refused calls: it is created by the first transaction
    // accepted, so callers must expect null.
    EXPECT_EQ(purchase->getPendingTransactions(), nullptr);
    EXPECT_FALSE(purchase->isAlreadyRewarded("x"));
    EXPECT_FALSE(purchase->isAlreadyRewarded(static_cast<IAPTransaction*>(nullptr)));

    DataManager::saveAppData();
    EXPECT_EQ(tree(file("appdata.bin")).find("\"3\": {\"QLCK\""), std::string::npos) << "no key 3 while empty";

    IAPTransaction* bought = IAPTransaction::create("t-1", 3);
    bought->setIsPending(true); // stored while pending, credited later
    purchase->addPurchased(bought);
    EXPECT_TRUE(purchase->isOnlyOnePurchase());
    EXPECT_TRUE(purchase->isAlreadyRewarded(bought));
    EXPECT_TRUE(purchase->isCoderNeed());
    IAPTransaction* waiting = IAPTransaction::create("t-2", 4);
    waiting->setIsPending(true);
    waiting->setQuantity(2);
    purchase->addPending(waiting);
    DataManager::saveAppData();
    // Transactions are keyed by their id, purchased under "1" and pending under "2". Key "4" is
    // the quantity, written for t-2 because 2 differs from the default 1 and left out for t-1. The
    // pending flag of t-1 is stored as true here.
    EXPECT_NE(tree(file("appdata.bin")).find("\"3\": {\"QLCK\": \"QLC\", \"QLVK\": {\"1\": {\"t-1\": {\"QLCK\": \"QLC\", "
                                             "\"QLVK\": {\"1\": \"t-1\", \"2\": 3, \"3\": true}}}, \"2\": {\"t-2\": "
                                             "{\"QLCK\": \"QLC\", \"QLVK\": {\"1\": \"t-2\", \"2\": 4, \"3\": true, "
                                             "\"4\": 2}}}}}"),
              std::string::npos)
        << tree(file("appdata.bin"));

    restart();
    AppPurchase* read = DataManager::sharedAppPurchase();
    auto* credited = engine::refCast<IAPTransaction>(read->getPurchasedTransactions()->objectForKey("t-1"));
    ASSERT_NE(credited, nullptr);
    // The file says pending for t-1, but its place in the purchased list decides when loading.
    EXPECT_FALSE(credited->isPending()) << "a purchased transaction loads credited";
    EXPECT_EQ(credited->getQuantity(), 1);
    auto* pending = engine::refCast<IAPTransaction>(read->getPendingTransactions()->objectForKey("t-2"));
    ASSERT_NE(pending, nullptr);
    EXPECT_TRUE(pending->isPending());
    EXPECT_EQ(pending->getQuantity(), 2);
    EXPECT_EQ(pending->getProductID(), 4);

    read->removePending(std::string("t-2"));
    // Removing the same id a second time must be harmless.
    read->removePending(std::string("t-2"));
    EXPECT_TRUE(read->isCoderNeed());
    read->removePurchased(credited);
    EXPECT_TRUE(read->isEmpty());
}

TEST_F(RecordsTest, TransactionKeysWrittenOnlyWhenTheyDifferFromTheDefaults) {
    quillo2d::QLCoder* coder = quillo2d::QLCoder::create();
    IAPTransaction::create("abc", 5)->encodeWithCoder(coder);
    EXPECT_EQ(coder->getEncodeDic()->count(), 2);
    IAPTransaction* read = IAPTransaction::create();
    // Both values are set away from their defaults first, so the checks below show that loading
    // resets a missing quantity to 1 and a missing pending flag to false instead of keeping 9 and
    // true.
    read->setQuantity(9);
    read->setIsPending(true);
    read->initWithCoder(coder);
    EXPECT_EQ(read->getTransactionID()->getString(), "abc");
    EXPECT_EQ(read->getProductID(), 5);
    EXPECT_EQ(read->getQuantity(), 1);
    EXPECT_FALSE(read->isPending());

    quillo2d::QLCoder* empty = quillo2d::QLCoder::create();
    IAPTransaction::create()->encodeWithCoder(empty);
    EXPECT_EQ(empty->getEncodeDic()->count(), 1) << "no id object, only the product id";
}

// The running version is "" here, so a stored "" is equal and gives false, while "1.0" differs and
// gives true. The record is marked in both rows, so the result and not the mark tells whether the
// version changed.
TEST_F(RecordsTest, VersionIsComparedAsText) {
    AppInfo* info = AppInfo::create();
    // Without the Java side the running version reads as "".
    const std::string running = AppInfo::currentAppVersionStr();
    struct Case { const char* stored; bool result; bool marked; } cases[] = {
        {"", false, true},
        {"1.0", true, true},
    };
    for (const auto& c : cases) {
        quillo2d::QLCoder* coder = quillo2d::QLCoder::create();
        coder->encodeStringForKey(c.stored, AppInfo::kCoderKeyLocalAppVersion);
        info->initWithCoder(coder);
        // Clears the mark after loading, so that a mark seen below can only come from
        // updateVersion.
        info->setIsCoderNeed(false);
        EXPECT_EQ(info->updateVersion(), c.result) << c.stored;
        EXPECT_EQ(info->isCoderNeed(), c.marked) << c.stored;
        EXPECT_EQ(info->localAppVersionStr(), running) << c.stored;
    }
}

} // namespace
