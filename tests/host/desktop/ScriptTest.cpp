/*
 * Feeds short scripts to host::parseScript and checks the commands or the failing line it returns.
 * Each non-blank, non-comment line becomes one command carrying its kind, numbers or name, and
 * source line. A badLine of 0 means that the whole text was read; otherwise it holds the first
 * unreadable line, counted from 1.
 */
#include <gtest/gtest.h>

#include "host/desktop/Script.h"

using host::ScriptCommand;

namespace {

TEST(HostScript, ReadsEveryCommandAndSkipsBlankAndCommentLines) {
    const host::ParsedScript script = host::parseScript(
        "# a tour\n\nwait 0.5\ntap 240 463\ndrag 10 20 30 40 0.25\nkey back\nbackground\nforeground\n"
        "screenshot hall_1\nstate\nhold 2\nplay-hint\nplay-level\n  quit\r\n");
    ASSERT_EQ(script.badLine, 0) << script.badText;
    const ScriptCommand::Kind kinds[] = {
        ScriptCommand::Kind::Wait,       ScriptCommand::Kind::Tap,      ScriptCommand::Kind::Drag,
        ScriptCommand::Kind::KeyBack,    ScriptCommand::Kind::Background, ScriptCommand::Kind::Foreground,
        ScriptCommand::Kind::Screenshot, ScriptCommand::Kind::State,    ScriptCommand::Kind::Hold,
        ScriptCommand::Kind::PlayHint,   ScriptCommand::Kind::PlayLevel, ScriptCommand::Kind::Quit};
    // Must be fatal: the loop and the checks below index commands without a bounds test.
    ASSERT_EQ(script.commands.size(), std::size(kinds));
    for (size_t i = 0; i < std::size(kinds); ++i) EXPECT_EQ(script.commands[i].kind, kinds[i]) << i;
    EXPECT_EQ(script.commands[0].line, 3);
    EXPECT_FLOAT_EQ(script.commands[1].numbers[1], 463.0f);
    EXPECT_FLOAT_EQ(script.commands[2].numbers[4], 0.25f);
    EXPECT_EQ(script.commands[6].name, "hall_1");
}

TEST(HostScript, NamesTheFirstLineItCannotRead) {
    const struct {
        const char* text;
        int line;
    } cases[] = {
        {"wait 1\nfly 3\n", 2},
        {"tap 10\n", 1},
        {"tap 10 20 30\n", 1},
        {"wait -1\n", 1},
        {"wait nan\n", 1},
        {"key menu\n", 1},
        {"screenshot\n", 1},
        {"screenshot ../../etc/x\n", 1},
        {"screenshot .hidden\n", 1},
        {"drag 1 2 3 4\n", 1},
        {"state now\n", 1},
    };
    // Covers unknown words, too few or too many arguments, negative and non-finite waits, and
    // screenshot names that climb folders or start with a dot. The first case shows that a good
    // line before the bad one still counts, giving 2.
    for (const auto& c : cases) {
        const host::ParsedScript script = host::parseScript(c.text);
        EXPECT_EQ(script.badLine, c.line) << c.text;
    }
}

} // namespace
