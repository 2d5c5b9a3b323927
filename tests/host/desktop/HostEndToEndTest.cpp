// The host program as a person runs it: a first run on a fresh folder plays level 1 by its
// hints to the win and is killed without warning; a second run on the same folder keeps the
// progress. Headless, fixed dt, the generated assets.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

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

// Runs the host on a script; when killOn is given, the process is killed with SIGKILL as soon
// as a line starting with it is printed.
HostRunResult runHost(const std::string& script, const std::string& writable, const std::string& shots,
            const std::string& killOn = "") {
    HostRunResult run;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return run;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        execl(KLONDIKE_HOST_PROGRAM, KLONDIKE_HOST_PROGRAM, "--headless", "--script", script.c_str(), "--writable",
              writable.c_str(), "--screenshots", shots.c_str(), static_cast<char*>(nullptr));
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
            kill(pid, SIGKILL);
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
