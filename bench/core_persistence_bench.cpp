// Saves and loads of the archive files the game writes: the player record, a 100-level score
// file and a 50-level pack of deals. A save's wall time includes syncing the file to disk. Beside each load runs RapidJSON's own parse of the same
// text, so that the cost the framework adds on top of the raw parse shows as a ratio.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "framework/core/QLArray.h"
#include "framework/core/QLCoder.h"
#include "framework/core/QLCoding.h"
#include "framework/core/QLData.h"
#include "framework/core/QLDictionary.h"
#include "framework/core/QLEncryptRC4.h"
#include "framework/core/QLJson.h"
#include "framework/core/QLJsonObject.h"
#include "framework/core/QLJsonReader.h"
#include "framework/core/QLKeyedArchiver.h"
#include "framework/core/QLNumber.h"
#include "framework/core/QLString.h"

using namespace quillo2d;

namespace {

// The same key goes to the writing and the reading calls, so a payload written by one helper can
// be deciphered by another.
const std::string kKey = "bench-save-key";
constexpr int kScoreLevels = 100;
constexpr int kPackLevels = 50;
constexpr int kCardsPerDeal = 52;
// Each timing averages this many calls. One addRatios call therefore makes 5 rounds x 3 parsers x
// 200 = 3000 parses, outside the measured loop.
constexpr int kRatioRuns = 200;
constexpr unsigned kSeed = 1226;

// A record with the player data's shape: a few counters, and three nested records of props,
// video counters and statistics.
class BenchFields : public QLCoding {
public:
    explicit BenchFields(int count, bool withTimes) : m_count(count), m_withTimes(withTimes) {}
    void encodeWithCoder(QLCoder* coder) override {
        for (int i = 0; i < m_count; ++i) {
            // The key is one letter counted from 'a', so a count up to 26 stays within the
            // lower-case letters. Decoding builds its keys the same way and must stay in step.
            const std::string key(1, static_cast<char>('a' + i));
            // With times on, fields 1, 4, 7 and so on are doubles and the rest are integers. A
            // count of 11 gives four doubles (b, e, h, k) and seven integers, which puts both
            // number forms into the text.
            if (m_withTimes && i % 3 == 1) {
                coder->encodeDoubleForKey(1766700000.25 + i, key);
            } else {
                coder->encodeIntForKey(10 * i + 3, key);
            }
        }
    }
    // Decoded values go to DoNotOptimize and not into members, so a load leaves the record as it
    // was and one record can serve every iteration.
    void initWithCoder(QLCoder* coder) override {
        for (int i = 0; i < m_count; ++i) benchmark::DoNotOptimize(coder->decodeIntForKey(std::string(1, static_cast<char>('a' + i))));
    }

private:
    int m_count;
    bool m_withTimes;
};

class BenchUserData : public QLCoding {
public:
    // The nested records hold 11 + 4 + 8 = 23 fields, to which the outer record adds two counters
    // of its own.
    BenchUserData() : m_video(11, true), m_props(4, false), m_statistics(8, false) {}
    void encodeWithCoder(QLCoder* coder) override {
        coder->encodeIntForKey(137, "a");
        coder->encodeIntForKey(48250, "b");
        // Nested records are passed by address and remain members of this object, so it has to
        // outlive the encoding.
        coder->encodeObjectForKey(&m_video, "c");
        coder->encodeObjectForKey(&m_props, "d");
        coder->encodeObjectForKey(&m_statistics, "e");
    }
    void initWithCoder(QLCoder* coder) override {
        benchmark::DoNotOptimize(coder->decodeIntForKey("a"));
        benchmark::DoNotOptimize(coder->decodeIntForKey("b"));
        // A nested record that is absent yields null and is skipped; the others are still read.
        if (QLCoder* video = coder->decodeObjectForKey("c")) m_video.initWithCoder(video);
        if (QLCoder* props = coder->decodeObjectForKey("d")) m_props.initWithCoder(props);
        if (QLCoder* statistics = coder->decodeObjectForKey("e")) m_statistics.initWithCoder(statistics);
    }

private:
    BenchFields m_video;
    BenchFields m_props;
    BenchFields m_statistics;
};

// Returns an array the caller owns and must release. The entries come from create() and are kept
// by the array, so callers need an autorelease pool open while it is built.
QLArray* newScoreFile() {
    QLArray* levels = new QLArray(kScoreLevels);
    for (int level = 1; level <= kScoreLevels; ++level) {
        QLDictionary* entry = QLDictionary::create();
        entry->setObjectForKey(QLNumber::create(level), "1");
        // Levels divisible by 7 get no "2" entry, so 14 of the 100 records are shorter. Level 1
        // stores 1037 and level 100 stores 4700.
        if (level % 7 != 0) entry->setObjectForKey(QLNumber::create(1000 + level * 37), "2");
        levels->add(entry);
    }
    return levels;
}

// Ownership is as for newScoreFile: the caller releases the pack.
QLArray* newLevelPack() {
    // Reseeding first makes each call produce the same deals, so the save, load and parse figures
    // for this payload all refer to the same content.
    engine::reseedSharedRandomEngine(kSeed);
    QLArray* pack = new QLArray(kPackLevels);
    for (int level = 1; level <= kPackLevels; ++level) {
        QLArray* cards = QLArray::create(kCardsPerDeal);
        // The deal size varies with the level: level 5 has 52 cards, level 1 has 53 and level 4
        // has 56. Over 50 levels that makes 2700 numbers.
        for (int card = 0; card < kCardsPerDeal + level % 5; ++card) {
            cards->add(QLNumber::create(static_cast<int>(engine::sharedRandomEngine()() % 420)));
        }
        QLDictionary* deal = QLDictionary::create();
        deal->setObjectForKey(QLNumber::create(level), "id");
        deal->setObjectForKey(cards, "cardIDs");
        pack->add(deal);
    }
    return pack;
}

// Owns one file in a folder of its own for the length of a scope and removes both at the end. The
// file itself is created by whoever writes to path().
class ScratchFile {
public:
    explicit ScratchFile(const char* name) {
        // mkdtemp writes the generated name over the X characters, so this must be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/core_persistence_bench_XXXXXX";
        const char* folder = ::mkdtemp(pattern);
        m_folder = folder ? folder : "/tmp";
        m_path = m_folder + "/" + name;
    }
    // The file goes first because rmdir removes only an empty folder. Results are ignored, so a
    // file that was never written causes no trouble here.
    ~ScratchFile() {
        ::unlink(m_path.c_str());
        ::rmdir(m_folder.c_str());
    }
    const std::string& path() const { return m_path; }

private:
    std::string m_folder;
    std::string m_path;
};

// PlayerRecord is archived as an object through a coder; the other two are archived as arrays,
// which is why the code below branches on it.
enum class Payload { PlayerRecord, ScoreFile, LevelPack };

// The archive of one payload, written once into a scratch file.
bool writePayload(Payload payload, const std::string& path) {
    // Declared first so that it is destroyed last, after the array has been released, taking the
    // temporaries of building and archiving with it.
    engine::AutoreleasePool pool;
    if (payload == Payload::PlayerRecord) {
        BenchUserData record;
        return QLKeyedArchiver::archiveObjectToFile(&record, path, kKey);
    }
    QLArray* array = payload == Payload::ScoreFile ? newScoreFile() : newLevelPack();
    const bool written = QLKeyedArchiver::archiveArrayToFile(array, path, kKey);
    // Gives back the reference that came with new; without it the whole payload would leak.
    array->release();
    return written;
}

// The plain JSON text of a payload's archive, as the loader sees it after deciphering.
std::string payloadText(Payload payload) {
    // The text is read into the returned string before this object's destructor deletes the file.
    ScratchFile file("payload.bin");
    writePayload(payload, file.path());
    return QLKeyedArchiver::unarchiveStringWithFile(file.path(), kKey);
}

template <typename F>
double nanosecondsPerRun(F&& run) {
    const auto start = std::chrono::steady_clock::now();
    // The mean covers everything a run does, including the destruction of its locals, so a
    // parser's clean-up counts towards its cost.
    for (int i = 0; i < kRatioRuns; ++i) run();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(end - start).count() / kRatioRuns;
}

template <unsigned Flags>
void rawParse(const std::string& text) {
    // A fresh document for each call puts its allocation and release inside the timing, as the
    // framework paths also build and free their result each time.
    rapidjson::Document document;
    document.Parse<Flags>(text.c_str(), text.size());
    benchmark::DoNotOptimize(document.IsObject());
}

// The archive loader's parse and conversion.
void frameworkParse(const std::string& text) {
    engine::Ref* root = QLJsonReader::newRefFromBytes(text.data(), text.size());
    benchmark::DoNotOptimize(root);
    // The caller owns the parsed root, and a failed parse gives null. Releasing here also keeps
    // the cost of freeing the tree in the figure.
    if (root) root->release();
}

// A parsed view converted into containers, the path of configuration files.
void viewParse(const std::string& text) {
    // Drains at the end of each call, so the views and containers of one parse do not pile up over
    // thousands of runs.
    engine::AutoreleasePool pool;
    QLJsonObject* root = QLJson::parseJson(text, false);
    // Asking for the array or dictionary is what triggers the conversion being measured. The cast
    // gives both branches of the conditional one pointer type.
    benchmark::DoNotOptimize(root->isArray() ? static_cast<engine::Ref*>(root->arrayValue()) : root->dictionaryValue());
}

// Ratios of one framework path to RapidJSON's own parse of the same text into its document,
// with the default flags and with the iterative flag the framework parses with; the best of a
// few interleaved rounds, so that a burst of noise on the machine does not decide the figure.
template <typename F>
void addRatios(benchmark::State& state, const std::string& text, F&& framework) {
    double toDefault = 0, toIterative = 0;
    for (int round = 0; round < 5; ++round) {
        const double rawDefault = nanosecondsPerRun([&] { rawParse<rapidjson::kParseDefaultFlags>(text); });
        const double rawIterative = nanosecondsPerRun([&] { rawParse<rapidjson::kParseIterativeFlag>(text); });
        const double ours = nanosecondsPerRun(framework);
        // The first round sets the minimum and later ones can only lower it: 30 us against 10 us
        // gives 3.0, then 28 against 10 gives 2.8. The two ratios are minimised separately and may
        // come from different rounds.
        if (round == 0 || ours / rawDefault < toDefault) toDefault = ours / rawDefault;
        if (round == 0 || ours / rawIterative < toIterative) toIterative = ours / rawIterative;
    }
    state.counters["ratio_to_raw_parse"] = toDefault;
    state.counters["ratio_to_raw_iterative"] = toIterative;
    state.counters["bytes"] = static_cast<double>(text.size());
}

void BM_Save(benchmark::State& state, Payload payload) {
    ScratchFile file("save.bin");
    engine::AutoreleasePool pool;
    BenchUserData record;
    // The payload is built once, outside the timing. A null array stands for the player record and
    // selects the object path in the loop.
    QLArray* array = payload == Payload::ScoreFile ? newScoreFile() : payload == Payload::LevelPack ? newLevelPack() : nullptr;
    for (auto _ : state) {
        // A pool for each iteration frees the archiver's temporaries as it goes; the outer pool
        // alone would hold them until the benchmark ended.
        engine::AutoreleasePool frame;
        benchmark::DoNotOptimize(array ? QLKeyedArchiver::archiveArrayToFile(array, file.path(), kKey)
                                       : QLKeyedArchiver::archiveObjectToFile(&record, file.path(), kKey));
    }
    if (array) array->release();
}

// The save without the file: encode, write the JSON, encipher.
void BM_SaveInMemory(benchmark::State& state, Payload payload) {
    engine::AutoreleasePool pool;
    BenchUserData record;
    QLArray* array = payload == Payload::ScoreFile ? newScoreFile() : payload == Payload::LevelPack ? newLevelPack() : nullptr;
    for (auto _ : state) {
        engine::AutoreleasePool frame;
        // A new buffer each time, because the cipher works on the data in place and the next
        // iteration must start from plain JSON.
        QLData* data = QLData::create();
        const bool written = array ? QLJson::writeData(array, *data)
                                   : QLJson::writeData(QLCoder::getEncodeObjectDictionary(&record), *data);
        if (written) QLEncryptRC4::encrypt(data, kKey);
        benchmark::DoNotOptimize(data->bytes());
    }
    if (array) array->release();
}

void BM_Load(benchmark::State& state, Payload payload) {
    ScratchFile file("load.bin");
    // Written once before the loop, so only reading, deciphering, parsing and decoding are timed.
    writePayload(payload, file.path());
    BenchUserData record;
    for (auto _ : state) {
        engine::AutoreleasePool frame;
        bool ok = false;
        if (payload == Payload::PlayerRecord) {
            // Only the player record has a further step after unarchiving: its coder is walked
            // field by field. Array payloads are finished once the array exists.
            if (QLCoder* coder = QLKeyedArchiver::unarchiveObjectWithFile(file.path(), kKey, &ok)) record.initWithCoder(coder);
        } else {
            benchmark::DoNotOptimize(QLKeyedArchiver::unarchiveArrayWithFile(file.path(), kKey, &ok));
        }
    }
}

void BM_Parse(benchmark::State& state, Payload payload) {
    const std::string text = payloadText(payload);
    for (auto _ : state) frameworkParse(text);
    // Set after the loop, when the iteration count is final, so the report can show throughput in
    // bytes per second.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    // Runs after the measured loop, so its parses add to the benchmark's running time but not to
    // its reported time.
    addRatios(state, text, [&] { frameworkParse(text); });
}

void BM_ParseView(benchmark::State& state, Payload payload) {
    const std::string text = payloadText(payload);
    for (auto _ : state) viewParse(text);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    addRatios(state, text, [&] { viewParse(text); });
}

// The baseline in absolute time. It reports no ratios, since it is itself what the others are
// divided by.
void BM_RawParse(benchmark::State& state, Payload payload) {
    const std::string text = payloadText(payload);
    for (auto _ : state) rawParse<rapidjson::kParseDefaultFlags>(text);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// Registers six benchmarks for one payload, named in the form BM_Save/PlayerRecord. The last line
// has no semicolon, so each use supplies it.
#define PERSISTENCE_BENCHMARKS(name, payload)                                          \
    BENCHMARK_CAPTURE(BM_Save, name, payload)->Unit(benchmark::kMicrosecond);          \
    BENCHMARK_CAPTURE(BM_SaveInMemory, name, payload)->Unit(benchmark::kMicrosecond);  \
    BENCHMARK_CAPTURE(BM_Load, name, payload)->Unit(benchmark::kMicrosecond);          \
    BENCHMARK_CAPTURE(BM_Parse, name, payload)->Unit(benchmark::kMicrosecond);         \
    BENCHMARK_CAPTURE(BM_ParseView, name, payload)->Unit(benchmark::kMicrosecond);     \
    BENCHMARK_CAPTURE(BM_RawParse, name, payload)->Unit(benchmark::kMicrosecond)

PERSISTENCE_BENCHMARKS(PlayerRecord, Payload::PlayerRecord);
PERSISTENCE_BENCHMARKS(ScoreFile100Levels, Payload::ScoreFile);
PERSISTENCE_BENCHMARKS(LevelPack50Deals, Payload::LevelPack);

} // namespace
