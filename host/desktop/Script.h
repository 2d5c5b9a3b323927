#pragma once
// The host's scripts: one command per line, positions in design units with the origin at the
// bottom left. Blank lines and lines starting with '#' are skipped. Parsing only: the host runs
// the commands.
#include <string>
#include <vector>

namespace host {

struct ScriptCommand {
    enum class Kind { Wait, Tap, Drag, KeyBack, Background, Foreground, Screenshot, Quit, State, Hold, PlayHint, PlayLevel };
    Kind kind = Kind::Wait;
    int line = 0;
    float numbers[5] = {0, 0, 0, 0, 0}; // seconds, or x y, or x0 y0 x1 y1 seconds
    std::string name;                   // a screenshot's name
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    // Zero when every line was understood, else the first line that was not.
    int badLine = 0;
    std::string badText;
};

ParsedScript parseScript(const std::string& text);

} // namespace host
