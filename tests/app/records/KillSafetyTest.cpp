// A save killed at any step of a write: every reload gives the last save or the current one,
// never the defaults and never a mix.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <vector>
#include <string>

#include "RecordsFixture.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

using engine::FileUtils;
using recordstest::RecordsTest;

namespace {

// Each save stamps its number into the three files it writes.
void saveRound(int round) {
    UserData* user = DataManager::currentUser();
    user->updateCoins(round - user->getCoins());
    DataManager::sharedAppSettings()->setLeftHandMode(round);
    user->getLevel(1)->setScore(round);
    DataManager::saveDataManager();
    user->saveLevel(1);
}

struct Stamps {
    int player;
    int app;
    int level;
};

Stamps reload() {
    DataManager* manager = DataManager::sharedInstance();
    DataManager::destroyInstance();
    manager = DataManager::sharedInstance();
    EXPECT_EQ(manager->getUserDataSource(), RecordSource::MainFile);
    EXPECT_EQ(manager->getAppDataSource(), RecordSource::MainFile);
    Stamps stamps{manager->getUserData()->getCoins(), DataManager::sharedAppSettings()->getLeftHandMode(),
                  manager->getUserData()->getLevel(1)->getScore()};
    EXPECT_EQ(manager->getUserData()->getLevelFileSource(1), RecordSource::MainFile);
    DataManager::destroyInstance();
    return stamps;
}

// In a child: load, then save rounds from `first` on, killing itself with SIGKILL right after
// `step` of the write of `target` in round `killRound` (round 0: the backups made while loading).
void childSavesUntilKilled(int first, int killRound, const std::string& target, FileUtils::WriteStep step) {
    engine::setLogSink({});
    int round = 0;
    FileUtils::setWriteStepHook([&](FileUtils::WriteStep done, const std::string& path) {
        if (round == killRound && done == step && path == target) kill(getpid(), SIGKILL);
    });
    DataManager::destroyInstance();
    DataManager::sharedInstance();
    DataManager::currentUser()->getLevel(1);
    for (round = first; round < first + 5; ++round) saveRound(round);
    _exit(3); // the kill never came
}

bool runKilledChild(int first, int killRound, const std::string& target, FileUtils::WriteStep step) {
    const pid_t child = fork();
    if (child == 0) childSavesUntilKilled(first, killRound, target, step);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST_F(RecordsTest, ASaveKilledAtAnyStepLeavesTheLastSaveOrTheCurrentOne) {
    saveRound(1);
    DataManager::destroyInstance();
    DataManager::sharedInstance()->getUserData()->getLevel(1); // the backups exist from here on
    DataManager::destroyInstance();

    const FileUtils::WriteStep steps[] = {FileUtils::WriteStep::Opened, FileUtils::WriteStep::Filled,
                                          FileUtils::WriteStep::Flushed, FileUtils::WriteStep::Closed,
                                          FileUtils::WriteStep::Renamed};
    const std::string targets[] = {file("userdata.bin"), file("appdata.bin"), file("userlevels1.bin")};
    const std::string backups[] = {file("userdatabk.bin"), file("appdatabk.bin"), file("userlevelsbk1.bin")};
    int last = 1;
    Stamps onDisk{1, 1, 1};
    auto check = [&](int killRound, size_t target, FileUtils::WriteStep step, bool duringLoad) {
        SCOPED_TRACE("file " + std::to_string(target) + ", step " + std::to_string(static_cast<int>(step)) +
                     ", round +" + std::to_string(killRound) + (duringLoad ? ", while loading" : ""));
        const int current = last + 1;
        const int killedRound = duringLoad ? 0 : current + killRound;
        ASSERT_TRUE(runKilledChild(current, killedRound, duringLoad ? backups[target] : targets[target], step));
        const Stamps stamps = reload();
        // The files are written in order: player, application, level. Each holds the killed round
        // once its write is renamed, else the round before (the previous stamp when no round of
        // this child completed).
        auto expected = [&](size_t file, int previous) {
            if (duringLoad) return previous;
            const bool written = file < target || (file == target && step == FileUtils::WriteStep::Renamed);
            if (written) return killedRound;
            return killRound > 0 ? killedRound - 1 : previous;
        };
        EXPECT_EQ(stamps.player, expected(0, onDisk.player));
        EXPECT_EQ(stamps.app, expected(1, onDisk.app));
        EXPECT_EQ(stamps.level, expected(2, onDisk.level));
        onDisk = stamps;
        if (!duringLoad) last = killedRound;
    };
    for (size_t target = 0; target < 3; ++target) {
        for (FileUtils::WriteStep step : steps) {
            check(0, target, step, false);
            check(0, target, step, true);
        }
    }
    // And at random steps of random rounds.
    std::mt19937 random(11);
    for (int i = 0; i < 12; ++i) {
        check(static_cast<int>(random() % 4), random() % 3, steps[random() % 5], false);
    }

    // A clean save afterwards leaves only the save files: every leftover was taken over.
    DataManager::sharedInstance();
    saveRound(last + 1);
    std::vector<std::string> names;
    for (const char* name : {"appdata.bin", "appdatabk.bin", "userdata.bin", "userdatabk.bin", "userlevels1.bin",
                             "userlevelsbk1.bin"}) {
        names.push_back(name);
    }
    std::vector<std::string> found;
    for (const auto& name : names) {
        if (testsupport::fileExists(file(name))) found.push_back(name);
        EXPECT_FALSE(testsupport::fileExists(FileUtils::temporaryPathFor(file(name)))) << name;
    }
    EXPECT_EQ(found, names);
}

} // namespace
