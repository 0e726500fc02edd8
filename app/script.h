#pragma once
// Automation scripts: one command a line, '#' starts a comment. Parsing is
// done up front so that a malformed script fails before anything runs.
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

struct ScriptCommand {
    int line = 0;                   // 1-based line in the script file
    std::string name;               // "click", "expect-text" ...
    std::vector<std::string> args;  // checked and unescaped ("\n" is a line break in TEXT/VALUE)
};

struct Script {
    std::string file;
    std::vector<ScriptCommand> commands;
};

class ScriptSyntaxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws ScriptSyntaxError ("FILE:LINE: fault") for an unknown command, a
// missing or extra argument, or an argument of the wrong form.
Script ParseScript(const std::string& text, const std::string& file);
Script LoadScript(const std::string& file);

}  // namespace app
