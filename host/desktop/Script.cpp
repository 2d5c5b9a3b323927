/*
 * Turns script text into a list of commands, checked so that the runner can use their numbers and
 * names without testing them. Each line that is neither blank nor a comment is matched by its
 * first word against a table, which says how many numbers and whether a name must follow. The
 * first line that does not fit ends the parse, and its number and text go into the result.
 */
#include "host/desktop/Script.h"

#include <cmath>
#include <sstream>

namespace host {

namespace {

// The numbers come before the name. A count may not exceed what ScriptCommand::numbers holds, as
// parseLine fills it without a check.
struct Shape {
    const char* word;
    ScriptCommand::Kind kind;
    int numbers;
    bool named;
};

constexpr Shape kShapes[] = {
    {"wait", ScriptCommand::Kind::Wait, 1, false},
    {"tap", ScriptCommand::Kind::Tap, 2, false},
    {"drag", ScriptCommand::Kind::Drag, 5, false},
    {"background", ScriptCommand::Kind::Background, 0, false},
    {"foreground", ScriptCommand::Kind::Foreground, 0, false},
    {"screenshot", ScriptCommand::Kind::Screenshot, 0, true},
    {"quit", ScriptCommand::Kind::Quit, 0, false},
    {"state", ScriptCommand::Kind::State, 0, false},
    {"hold", ScriptCommand::Kind::Hold, 1, false},
    {"play-hint", ScriptCommand::Kind::PlayHint, 0, false},
    {"play-level", ScriptCommand::Kind::PlayLevel, 0, false},
};

// A screenshot's name becomes a file name: no folders, no hidden files.
bool safeName(const std::string& name) {
    if (name.empty() || name[0] == '.') return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

bool parseLine(const std::string& text, ScriptCommand* command) {
    std::istringstream in(text);
    std::string word;
    in >> word;
    // Handled apart from the table because its argument is a fixed word, not a number or a free
    // name.
    if (word == "key") {
        std::string key;
        in >> key;
        if (key != "back") return false;
        command->kind = ScriptCommand::Kind::KeyBack;
    } else {
        const Shape* shape = nullptr;
        for (const Shape& s : kShapes) {
            if (word == s.word) shape = &s;
        }
        if (!shape) return false;
        command->kind = shape->kind;
        for (int i = 0; i < shape->numbers; ++i) {
            if (!(in >> command->numbers[i]) || !std::isfinite(command->numbers[i])) return false;
        }
        if (shape->named && !(in >> command->name && safeName(command->name))) return false;
        // Times run forward only.
        const int seconds = shape->kind == ScriptCommand::Kind::Drag ? 4 : 0;
        // A single number is a duration, and so is the fifth of a drag: "wait -1" is refused while
        // "tap -5 10" passes.
        if (shape->numbers == 1 || shape->kind == ScriptCommand::Kind::Drag) {
            if (command->numbers[seconds] < 0.0f) return false;
        }
    }
    std::string rest;
    // Anything left over refuses the line, as in "quit now".
    return !(in >> rest);
}

} // namespace

ParsedScript parseScript(const std::string& text) {
    ParsedScript script;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Counting the carriage return as blank lets empty lines with Windows line ends be
        // skipped.
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        ScriptCommand command;
        command.line = number;
        if (!parseLine(line, &command)) {
            script.badLine = number;
            script.badText = line;
            // The commands before the bad line stay in the result, so callers must test badLine
            // first.
            return script;
        }
        script.commands.push_back(command);
    }
    return script;
}

} // namespace host
