// The host program as a person runs it: a first run on a fresh folder plays level 1 by its
// hints to the win and is killed without warning; a second run on the same folder keeps the
// progress. Headless, fixed dt, the generated assets.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <set>
#include <sstream>
#include <vector>

#include <rapidjson/document.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/media/Image.h"
#include "support/ScratchFolder.h"

namespace {

// Design points of the phone frame's buttons (480 x 1040 design units).
const char* const kFirstRun =
    "wait 0.5\n"
    "screenshot splash\n"
    "wait 1.5\n"
    "screenshot terms\n"
    "tap 240 463\n" // accept the terms
    "wait 1\n"
    "tap 240 60\n" // start
    "wait 3\n"
    "play-level\n"
    "wait 1\n"
    "tap 349 382\n" // yes, complete it
    "wait 6\n"
    "screenshot won\n"
    "tap 240 395\n" // continue
    "wait 3\n"
    "state\n"
    "wait 600\n";

const char* const kSecondRun =
    "wait 3\n"
    "screenshot again\n"
    "state\n"
    "quit\n";

struct HostRunResult {
    std::vector<std::string> lines;
    int status = -1;
};

const char* const kSoundRun =
    "wait 2\n"
    "tap 240 463\n" // accept the terms: a button sound, then the map music fades in
    "wait 2\n"
    "tap 448 1008\n" // settings
    "wait 1\n"
    "tap 172 680\n" // music off
    "wait 0.5\n"
    "tap 308 680\n" // sound off
    "wait 1\n"
    "tap 427 761\n" // close: no sound any more
    "wait 1\n"
    "quit\n";

// Runs the host on a script; when killOn is given, the process is killed with SIGKILL as soon
// as a line starting with it is printed.
HostRunResult runHost(const std::string& script, const std::string& writable, const std::string& shots,
            const std::string& killOn = "", const std::string& audioOut = "", const std::string& assetRecord = "",
            int killSignal = SIGKILL) {
    HostRunResult run;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return run;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        std::vector<const char*> args = {KLONDIKE_HOST_PROGRAM, "--headless", "--script", script.c_str(), "--writable",
                                         writable.c_str(), "--screenshots", shots.c_str()};
        if (!audioOut.empty()) {
            args.push_back("--audio-out");
            args.push_back(audioOut.c_str());
        }
        if (!assetRecord.empty()) {
            args.push_back("--record-assets");
            args.push_back(assetRecord.c_str());
        }
        args.push_back(nullptr);
        execv(KLONDIKE_HOST_PROGRAM, const_cast<char* const*>(args.data()));
        _exit(127);
    }
    close(pipeEnds[1]);
    FILE* out = fdopen(pipeEnds[0], "r");
    char buffer[4096];
    bool killed = false;
    while (out && std::fgets(buffer, sizeof(buffer), out)) {
        std::string line(buffer);
        if (!line.empty() && line.back() == '\n') line.pop_back();
        run.lines.push_back(line);
        if (!killOn.empty() && !killed && line.rfind(killOn, 0) == 0) {
            kill(pid, killSignal);
            killed = true;
        }
    }
    if (out) fclose(out);
    waitpid(pid, &run.status, 0);
    return run;
}

std::string lineStarting(const HostRunResult& run, const std::string& start) {
    for (const std::string& line : run.lines) {
        if (line.rfind(start, 0) == 0) return line;
    }
    return "";
}

struct Pixel {
    int r = 0, g = 0, b = 0;
    bool bright() const { return r > 200 && g > 200 && b > 200; }
};

// The pixel of a design point (origin bottom left) in a screenshot of the phone frame.
Pixel pixelAt(const std::string& path, float designX, float designY) {
    engine::AutoreleasePool pool;
    engine::Image* image = new engine::Image();
    Pixel p;
    if (image->initWithImageFile(path) && image->getData()) {
        const float scale = image->getWidth() / 480.0f;
        const int x = int(designX * scale);
        const int y = image->getHeight() - 1 - int(designY * scale);
        const unsigned char* at = image->getData() + (size_t(y) * image->getWidth() + x) * 4;
        p = Pixel{at[0], at[1], at[2]};
    }
    image->release();
    return p;
}

TEST(HostEndToEnd, LevelOneIsWonByHintsAndTheProgressOutlivesAKill) {
    testsupport::ScratchFolder folder("host");
    const std::string writable = folder.path() + "data/";
    const std::string shots = folder.path() + "shots";
    ASSERT_TRUE(folder.write("first.txt", kFirstRun));
    ASSERT_TRUE(folder.write("second.txt", kSecondRun));

    const HostRunResult first = runHost(folder.file("first.txt"), writable, shots, "state ");
    ASSERT_TRUE(WIFSIGNALED(first.status) && WTERMSIG(first.status) == SIGKILL) << first.status;
    EXPECT_EQ(lineStarting(first, "state "), "state scene=MainMapLayer level=0 unlocked=2 coins=15 status=0");

    // The splash is the logo on white; the terms note lies over the hall.
    EXPECT_TRUE(pixelAt(shots + "/splash.png", 4, 4).bright());
    EXPECT_FALSE(pixelAt(shots + "/splash.png", 219, 549).bright()); // the heart ace
    EXPECT_TRUE(pixelAt(shots + "/terms.png", 240, 560).bright());
    EXPECT_TRUE(testsupport::fileExists(shots + "/won.png"));

    const HostRunResult second = runHost(folder.file("second.txt"), writable, shots);
    ASSERT_TRUE(WIFEXITED(second.status) && WEXITSTATUS(second.status) == 0) << second.status;
    EXPECT_EQ(lineStarting(second, "state "), "state scene=MainMapLayer level=0 unlocked=2 coins=15 status=0");
    // No terms note the second time: the map shows where the note stood.
    EXPECT_FALSE(pixelAt(shots + "/again.png", 240, 560).bright());

    // Level points of the first map page as the map data places them, lifted by the room the
    // hall keeps for its bottom bar (100 units of the 1620-wide base). The bar hides the points
    // themselves, so the upper rim of each button is read: warm for a level open to play, grey
    // for a locked one.
    const float room = 100.0f * 480.0f / 1620.0f;
    const float rim = 22.0f;
    const Pixel open = pixelAt(shots + "/again.png", 155, 69 + room + rim);
    const Pixel locked = pixelAt(shots + "/again.png", 241, 67 + room + rim);
    EXPECT_GT(open.r - open.b, 60) << "level 2 enabled: " << open.r << "," << open.g << "," << open.b;
    EXPECT_LT(std::abs(locked.r - locked.b), 25) << "level 3 locked: " << locked.r << "," << locked.g << "," << locked.b;
    EXPECT_GT(std::abs(open.r - locked.r) + std::abs(open.g - locked.g) + std::abs(open.b - locked.b), 80);
}

// The level of a stretch of the 16-bit stereo file the host writes, from 0 to 1.
double wavLevel(const std::string& bytes, double fromSeconds, double toSeconds) {
    constexpr size_t kHeader = 44;
    constexpr int kRate = 44100;
    if (bytes.size() <= kHeader) return -1.0;
    const size_t frames = (bytes.size() - kHeader) / 4;
    const size_t from = std::min(frames, size_t(fromSeconds * kRate)), to = std::min(frames, size_t(toSeconds * kRate));
    double sum = 0.0;
    for (size_t i = 2 * from; i < 2 * to; ++i) {
        const int16_t v = int16_t(uint8_t(bytes[kHeader + 2 * i]) | (uint8_t(bytes[kHeader + 2 * i + 1]) << 8));
        sum += double(v) * v;
    }
    return to > from ? std::sqrt(sum / double(2 * (to - from))) / 32767.0 : -1.0;
}

TEST(HostEndToEnd, TheWrittenSoundHoldsTheTapsAndTheMapMusicUntilSettingsSwitchThemOff) {
    testsupport::ScratchFolder folder("host");
    ASSERT_TRUE(folder.write("sound.txt", kSoundRun));
    const HostRunResult run =
        runHost(folder.file("sound.txt"), folder.path() + "data/", folder.path() + "shots", "", folder.file("mix.wav"));
    ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.status;
    const std::string wav = folder.read("mix.wav");
    ASSERT_EQ(wav.compare(0, 4, "RIFF"), 0);
    // The first frame runs before the script; each tap holds the touch for one frame.
    const double accept = 1.0 / 60 + 2.0;
    const double settings = accept + 1.0 / 60 + 2.0;
    const double closed = settings + 3.0 / 60 + 2.5;
    EXPECT_GT(wavLevel(wav, accept, accept + 0.1), 0.05) << "the button sound";
    EXPECT_GT(wavLevel(wav, accept + 1.0, settings), 0.05) << "the map music";
    EXPECT_GT(wavLevel(wav, settings, settings + 0.1), 0.05) << "the button sound";
    EXPECT_LT(wavLevel(wav, closed, closed + 1.0), 0.001) << "music and sound off";
    EXPECT_GE(wavLevel(wav, closed, closed + 1.0), 0.0) << "the file is long enough";
}

// Every name the generator promises, by the kind of request that asks for it: files by path,
// frames by their sheet's frame names, strings as "file:key".
struct ExpectedAssets {
    std::set<std::string> files, frames, sheets, sounds, strings;

    bool lists(const std::string& kind, const std::string& name) const {
        if (kind == "frame") return frames.count(name) > 0;
        if (kind == "sheet") return sheets.count(name) > 0;
        if (kind == "sound") return sounds.count(name) > 0;
        if (kind == "string") return strings.count(name) > 0;
        return files.count(name) > 0;
    }
};

ExpectedAssets readExpectedAssets() {
    ExpectedAssets expected;
    const std::string folder = std::string(KLONDIKE_SOURCE_DIR) + "/assets/expected/";
    rapidjson::Document data, pictures, sheets;
    data.Parse(testsupport::readFile(folder + "data.json").c_str());
    pictures.Parse(testsupport::readFile(folder + "pictures.json").c_str());
    sheets.Parse(testsupport::readFile(folder + "sheets.json").c_str());
    if (!data.IsObject() || !pictures.IsObject() || !sheets.IsObject()) return expected;
    for (const char* list : {"rootFiles", "definitionFiles"}) {
        if (!data.HasMember(list) || !data[list].IsArray()) continue;
        for (const auto& name : data[list].GetArray()) {
            if (name.IsString()) expected.files.insert(name.GetString());
        }
    }
    const auto keysInto = [](const rapidjson::Value& object, const char* member, std::set<std::string>& into) {
        if (!object.HasMember(member) || !object[member].IsObject()) return;
        for (const auto& entry : object[member].GetObject()) into.insert(entry.name.GetString());
    };
    keysInto(data, "sounds", expected.sounds);
    keysInto(pictures, "root", expected.files);
    keysInto(pictures, "definition", expected.files);
    if (data.HasMember("stringKeys") && data["stringKeys"].IsObject()) {
        for (const auto& file : data["stringKeys"].GetObject()) {
            if (!file.value.IsArray()) continue;
            for (const auto& key : file.value.GetArray()) {
                if (key.IsString()) expected.strings.insert(std::string(file.name.GetString()) + ":" + key.GetString());
            }
        }
    }
    if (sheets.HasMember("sheets") && sheets["sheets"].IsObject()) {
        for (const auto& sheet : sheets["sheets"].GetObject()) {
            expected.sheets.insert(sheet.name.GetString());
            if (!sheet.value.IsObject()) continue;
            if (sheet.value.HasMember("texture") && sheet.value["texture"].IsString()) {
                expected.files.insert(sheet.value["texture"].GetString());
            }
            keysInto(sheet.value, "frames", expected.frames);
        }
    }
    return expected;
}

bool oneColour(const std::string& path) {
    engine::AutoreleasePool pool;
    engine::Image* image = new engine::Image();
    bool same = true;
    if (image->initWithImageFile(path) && image->getData()) {
        const unsigned char* p = image->getData();
        for (size_t i = 4; i < image->getDataLen() && same; i += 4) same = std::equal(p, p + 4, p + i);
    }
    image->release();
    return same;
}

TEST(HostEndToEnd, TheTourPicturesEveryScreenItReachesAndFindsEveryAssetItAsksFor) {
    testsupport::ScratchFolder folder("host");
    const std::string shots = folder.path() + "tour";
    const HostRunResult run =
        runHost(KLONDIKE_TOUR_SCRIPT, folder.path() + "data/", shots, "", "", folder.file("assets.txt"));
    ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.status;
    int pictures = 0;
    for (const std::string& line : run.lines) {
        if (line.size() < 4 || line.compare(line.size() - 4, 4, ".png") != 0) continue;
        ++pictures;
        ASSERT_EQ(line.rfind(shots + "/", 0), 0u) << line;
        EXPECT_TRUE(testsupport::fileExists(line)) << line;
        EXPECT_FALSE(oneColour(line)) << line;
    }
    EXPECT_GT(pictures, 0);
    EXPECT_EQ(lineStarting(run, "state "), "state scene=MainMapLayer level=0 unlocked=2 coins=15 status=0");
    const std::string record = folder.read("assets.txt");
    EXPECT_NE(record.find("\tfound\t"), std::string::npos);
    const size_t missing = record.find("\tmissing\t");
    EXPECT_EQ(missing, std::string::npos) << record.substr(missing < 20 ? 0 : missing - 20, 200);

    const ExpectedAssets expected = readExpectedAssets();
    ASSERT_FALSE(expected.files.empty() || expected.frames.empty() || expected.strings.empty());
    std::istringstream lines(record);
    std::string line;
    int asked = 0;
    while (std::getline(lines, line)) {
        const size_t kindEnd = line.find('\t');
        const size_t statusEnd = kindEnd == std::string::npos ? kindEnd : line.find('\t', kindEnd + 1);
        ASSERT_NE(statusEnd, std::string::npos) << line;
        ++asked;
        EXPECT_TRUE(expected.lists(line.substr(0, kindEnd), line.substr(statusEnd + 1))) << "not expected: " << line;
    }
    EXPECT_GT(asked, 0);
}

TEST(HostEndToEnd, TerminationSavesThroughTheBackgroundStepAndEndsWell) {
    testsupport::ScratchFolder folder("host");
    ASSERT_TRUE(folder.write("term.txt", "wait 2\ntap 240 463\nwait 1\nstate\nwait 600\n"));
    const std::string data = folder.path() + "data/";
    const HostRunResult run = runHost(folder.file("term.txt"), data, folder.path() + "shots", "state ", "", "", SIGTERM);
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.status;
    EXPECT_TRUE(testsupport::fileExists(data + "userdata.bin"));
}

TEST(HostEndToEnd, AnUnknownCommandOrAPlayWithoutAGameEndsTheRunNamingTheLine) {
    testsupport::ScratchFolder folder("host");
    ASSERT_TRUE(folder.write("unknown.txt", "wait 0.1\njump 3\n"));
    ASSERT_TRUE(folder.write("nogame.txt", "wait 0.1\nplay-hint\n"));
    for (const char* name : {"unknown.txt", "nogame.txt"}) {
        const HostRunResult run = runHost(folder.file(name), folder.path() + "data/", folder.path() + "shots");
        EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 1) << name << " " << run.status;
    }
}

} // namespace
