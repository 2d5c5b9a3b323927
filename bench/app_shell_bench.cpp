// The application shell's costs: the start-up steps with realistic files, a save after a win,
// the configuration loader's first and cached reads, and the throttled deal sound, with heap
// allocations per iteration.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/config/DataConfig.h"
#include "app/config/GameKeys.h"
#include "app/config/MapPageCfg.h"
#include "app/records/DataManager.h"
#include "bench/support/AllocationCount.h"
#include "app/records/IAPTransaction.h"
#include "app/shell/SplashLayer.h"
#include "app/sound/SoundEngine.h"
#include "app/sound/SoundManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "framework/core/QLArray.h"
#include "framework/core/QLDateTimer.h"
#include "framework/core/QLDictionary.h"
#include "framework/core/QLKeyedArchiver.h"
#include "framework/core/QLNumber.h"
#include "framework/core/QLString.h"
#include "support/ScratchFolder.h"
#include "support/ToneFile.h"


namespace {

using quillo2d::QLArray;
using quillo2d::QLDictionary;
using quillo2d::QLNumber;
using quillo2d::QLString;

// The global's constructor runs during static initialisation, so the log sink is replaced before
// any benchmark starts and no benchmark pays for it.
struct Silence {
    Silence() { engine::setLogSink({}); }
} g_silence;

// Reports the allocations made since before was read, divided by the iterations: 3000 over 1000
// iterations shows as 3. Callers read before right ahead of their loop, so that set-up stays out,
// and call this right after it. Whatever the loop allocates, clean-up included, is counted.
void countAllocations(benchmark::State& state, long before) {
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(benchsupport::heapAllocations() - before), benchmark::Counter::kAvgIterations);
}

// The phase moves 0.05 radians per sample, about 175 Hz at this rate. Two seconds make 44100
// samples and 0.3 seconds make 6615.
bool writeTone(const std::string& path, float seconds) {
    constexpr int kRate = 22050;
    std::vector<float> samples(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.3f * std::sin(0.05f * static_cast<float>(i));
    return testsupport::writeMonoWav(path, samples, kRate);
}

// Gives every level a full deal without a random generator. 11 and 52 share no factor, so i * 11
// reaches each remainder once and the ids are 1 to 52 without repeats; the level only shifts the
// starting point. Level 1 begins 8, 19, 30, 41, 52, 11.
QLArray* dealIds(int level) {
    QLArray* ids = QLArray::create();
    for (int i = 0; i < 52; ++i) ids->add(QLNumber::create((level * 7 + i * 11) % 52 + 1));
    return ids;
}

// A resource root and a writable folder shaped as a player's after months of play.
class Fixture {
public:
    // The fixture is built on the first call and then kept for the whole run. Each benchmark calls
    // this before its timing loop, so building the files is never measured, whichever benchmark
    // runs first.
    static Fixture& shared() {
        static Fixture fixture;
        return fixture;
    }

    // Puts the process back to the state after the constructor: the singletons are dropped and the
    // three save files get their captured bytes again. Without the rewrite, scores saved by one
    // benchmark would be the starting point of the next.
    void resetRecords() const {
        DataManager::destroyInstance();
        DataConfig::destroyInstance();
        SoundEngine::end();
        for (const auto& name : m_saves) engine::FileUtils::getInstance()->writeDataToFile(name.second.data(),
                                                                                            name.second.size(),
                                                                                            m_writable + name.first);
    }

private:
    // Builds everything in two halves: first the read-only resources, written under the scratch
    // root, then the player's saves, made through the game's own record classes so that their
    // format is the real one. The roots are set first because the record classes save to the
    // writable folder.
    Fixture() {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(m_resources.path());
        files->setSearchPaths({});
        m_writable = testsupport::useFreshWritablePath();
        for (const char* folder : {"Config/Levels", "Config/MapPages", "Sound"})
            files->createDirectory(m_resources.file(folder));

        QLDictionary* config = QLDictionary::create();
        QLDictionary* iap = QLDictionary::create();
        QLArray* android = QLArray::create();
        // Product ids run from 1 to 6; number 3, for example, is "coins.pack.3" at "3.99" with
        // "3000" as its Product. The purchases further down refer to the same six ids.
        for (int id = 1; id <= 6; ++id) {
            QLDictionary* product = QLDictionary::create();
            product->setObjectForKey(QLNumber::create(id), "id");
            product->setObjectForKey(QLString::create("coins.pack." + std::to_string(id)), "ProductID");
            product->setObjectForKey(QLString::create(std::to_string(id) + ".99"), "Price");
            product->setObjectForKey(QLString::create(std::to_string(id * 1000)), "Product");
            product->setObjectForKey(QLString::create("Pack " + std::to_string(id)), "Name");
            product->setObjectForKey(QLNumber::create(id + 0.99f), "PriceUSD");
            android->add(product);
        }
        iap->setObjectForKey(android, "Android");
        iap->setObjectForKey(QLArray::create(), "iOS");
        config->setObjectForKey(iap, "iap");
        quillo2d::QLKeyedArchiver::archiveDictionaryToFile(config, m_resources.file("Config/Config.bin"), kGameEncryptKey);

        QLDictionary* pack = QLDictionary::create();
        // The pack holds levels 1 to 50 keyed by their number as text. The benchmarks that read
        // level configurations stay within this range, so widen both together.
        for (int level = 1; level <= 50; ++level) {
            QLDictionary* entry = QLDictionary::create();
            entry->setObjectForKey(dealIds(level), "cardIDs");
            pack->setObjectForKey(entry, std::to_string(level));
        }
        quillo2d::QLKeyedArchiver::archiveDictionaryToFile(pack, m_resources.file("Config/Levels/LevelPack1.bin"),
                                                           kGameEncryptKey);

        // 50 pages of 30 level points each, in two map files, and their index.
        for (int file = 0; file < 2; ++file) {
            std::string json = "{";
            // File 0 takes pages 0 to 29 and file 1 pages 30 to 49; the minimum stops the second
            // file at 50 pages.
            for (int page = file * 30; page < std::min(file * 30 + 30, 50); ++page) {
                // Only the first page of a file goes without a leading comma, which keeps the JSON
                // valid. The text begins {"0":{"1":"40,100","2":"50,120".
                json += (page == file * 30 ? "\"" : ",\"") + std::to_string(page) + "\":{";
                for (int i = 0; i < 30; ++i) {
                    // Levels are numbered from 1 across all pages: page 0 holds 1 to 30, and the
                    // last point of page 49 is 49 * 30 + 29 + 1 = 1500.
                    const int level = page * 30 + i + 1;
                    json += (i ? ",\"" : "\"") + std::to_string(level) + "\":\"" + std::to_string(40 + i * 10) + "," +
                            std::to_string(100 + i * 20) + "\"";
                }
                json += "}";
            }
            json += "}";
            testsupport::writeFile(m_resources.file("Config/MapPages/" + std::to_string(file) + ".json"), json);
        }
        // Each entry gives the first and last level of a map file. 30 pages of 30 points end file
        // 0 at 900, and the 20 pages of file 1 end at 1500, so these numbers must follow any
        // change to the loops above.
        testsupport::writeFile(m_resources.file("Config/MapPages/info.json"), "{\"0\":\"1,900\",\"1\":\"901,1500\"}");

        for (const char* name : {"main.mp3", "game.mp3"}) writeTone(m_resources.file(std::string("Sound/") + name), 2.0f);
        for (const char* name : {"button.wav", "deal.wav", "turn.wav", "win.wav", "fail.wav"})
            writeTone(m_resources.file(std::string("Sound/") + name), 0.3f);

        // The saves: full statistics, 50 purchases, a 100-record level file.
        engine::AutoreleasePool pool;
        // Drops any instance created earlier, so the records below are built against the fresh
        // writable folder.
        DataManager::destroyInstance();
        UserData* user = DataManager::currentUser();
        user->updateCoins(123456);
        // Levels are finished in order, with the unlock check after each score, as in play. The
        // loop scores 1 to 99; level 100 is then fetched but left without a score.
        for (int level = 1; level < 100; ++level) {
            user->getLevel(level)->setScore(1000 + level);
            user->checkUnlockLevel();
        }
        user->getLevel(100);
        AchievementData* stats = user->getAchievementData();
        stats->setBestScore(9999);
        stats->setBestTime(77);
        stats->setBestMoves(88);
        stats->setBestWinStreak(12);
        stats->setTmpWinStreak(3);
        stats->setWinCount(99);
        stats->setLoseCount(40);
        stats->setTotalTime(360000);
        user->getVideoData()->shopWatchSuccess();
        user->getVideoData()->propWatchSuccess(kPropTypeHint);
        user->getVideoData()->updateInterstitialNum(40, true);
        AppPurchase* purchase = DataManager::sharedAppPurchase();
        for (int i = 0; i < 50; ++i) {
            // The counter in the transaction id keeps all 50 purchases distinct, while i % 6 + 1
            // cycles through the catalogue's product ids.
            IAPTransaction* transaction = IAPTransaction::create("GPA.3392-" + std::to_string(100000 + i), i % 6 + 1);
            purchase->addPurchased(transaction);
        }
        DataManager::sharedAppSettings()->setLanguageSetting(quillo2d::kQLLanguageEnglish);
        DataManager::saveDataManager();
        user->saveLevel(1);
        DataManager::destroyInstance();
        // The files are read back only after both saves are done and the manager is gone. These
        // bytes are what resetRecords() writes again.
        for (const char* name : {"userdata.bin", "appdata.bin", "userlevels1.bin"}) {
            m_saves.emplace_back(name, testsupport::readFile(m_writable + name));
        }
    }

    testsupport::ScratchFolder m_resources{"bench-resources"};
    std::string m_writable;
    std::vector<std::pair<std::string, std::string>> m_saves;
};

// Every iteration has to start cold, so the records are reset each time with the clock paused. The
// reset allocates too, which is why allocations are summed around runStartUpSteps() alone instead
// of with countAllocations().
void BM_StartUpSteps(benchmark::State& state) {
    Fixture& fixture = Fixture::shared();
    engine::AutoreleasePool pool;
    long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fixture.resetRecords();
        state.ResumeTiming();
        const long before = benchsupport::heapAllocations();
        SplashLayer::runStartUpSteps();
        allocations += benchsupport::heapAllocations() - before;
        benchmark::DoNotOptimize(DataManager::currentUser()->getUnlockedLevelID());
        state.PauseTiming();
        // Draining while paused keeps the release of autoreleased objects out of the start-up
        // time, and stops them piling up over the iterations.
        pool.drain();
        state.ResumeTiming();
    }
    state.counters["allocations"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["products"] = static_cast<double>(DataConfig::sharedInstance()->getAllIAPProductCfgArray().size());
}
// Wall-clock time is used so that time spent waiting, for files for instance, counts and not just
// processor time.
BENCHMARK(BM_StartUpSteps)->Unit(benchmark::kMillisecond)->UseRealTime();

// The user is fetched before the count begins, so loading the records is not part of the result.
// The pool is drained inside the timed loop here, so freeing what a save leaves behind belongs to
// its cost.
void BM_SaveAfterAWin(benchmark::State& state) {
    Fixture::shared().resetRecords();
    engine::AutoreleasePool pool;
    UserData* user = DataManager::currentUser();
    int score = 1;
    const long before = benchsupport::heapAllocations();
    for (auto _ : state) {
        // The score rises every round, so each save has a changed record to write.
        user->getLevel(37)->setScore(++score);
        DataManager::saveUserData();
        user->saveLevel(37);
        pool.drain();
    }
    countAllocations(state, before);
}
BENCHMARK(BM_SaveAfterAWin)->Unit(benchmark::kMicrosecond);

void BM_FirstReadOfAPack(benchmark::State& state) {
    Fixture::shared();
    engine::AutoreleasePool pool;
    const long before = benchsupport::heapAllocations();
    for (auto _ : state) {
        // Destroying the loader throws away its cache, so each round reads the pack again. The
        // teardown and the drain are timed along with the read.
        DataConfig::destroyInstance();
        benchmark::DoNotOptimize(DataConfig::sharedInstance()->getLevelCfg(7));
        pool.drain();
    }
    countAllocations(state, before);
}
BENCHMARK(BM_FirstReadOfAPack)->Unit(benchmark::kMicrosecond);

void BM_CachedLevelCfg(benchmark::State& state) {
    Fixture::shared();
    DataConfig::destroyInstance();
    DataConfig* config = DataConfig::sharedInstance();
    // This call makes the loader read the pack before counting starts.
    config->getLevelCfg(1);
    int level = 0;
    const long before = benchsupport::heapAllocations();
    // The index runs through levels 1 to 50 and starts over: 0 gives 1, 49 gives 50, and 50 gives
    // 1 again.
    for (auto _ : state) benchmark::DoNotOptimize(config->getLevelCfg(level++ % 50 + 1));
    countAllocations(state, before);
}
BENCHMARK(BM_CachedLevelCfg)->Unit(benchmark::kNanosecond);

void BM_MapPageWithLevelAmongFiftyCachedPages(benchmark::State& state) {
    Fixture::shared();
    DataConfig::destroyInstance();
    DataConfig* config = DataConfig::sharedInstance();
    // Asking for all 50 pages draws on both map files, so the file reads are over before the count
    // starts.
    for (int page = 0; page < 50; ++page) config->getMapPageCfg(page);
    const int lastLevel = 50 * 30; // on the last page, so every cached page is looked at
    const long before = benchsupport::heapAllocations();
    for (auto _ : state) benchmark::DoNotOptimize(config->getMapPageCfgWithLevel(lastLevel));
    countAllocations(state, before);
}
BENCHMARK(BM_MapPageWithLevelAmongFiftyCachedPages)->Unit(benchmark::kNanosecond);

void BM_ThrottledDealEffect(benchmark::State& state) {
    Fixture::shared();
    // A clock that stands still keeps every call after the first inside the interval.
    quillo2d::QLDateTimer::setClockSource([] { return int64_t(5'000'000'000); });
    // The order matters: the clock is already frozen when the deal time is reset, and the one
    // effect that may really sound is played before counting. Every call in the loop then sees no
    // time passed since that one.
    SoundManager::resetDealTime();
    SoundManager::playDealEffect();
    const long before = benchsupport::heapAllocations();
    for (auto _ : state) SoundManager::playDealEffect();
    countAllocations(state, before);
    // The clock source is shared by the whole process, so it is put back before another benchmark
    // can run on a frozen clock.
    quillo2d::QLDateTimer::setClockSource(nullptr);
}
BENCHMARK(BM_ThrottledDealEffect)->Unit(benchmark::kNanosecond);

} // namespace
