/*
 * Turns script text into a list of checked commands. LoadScript reads the file and hands its text
 * to ParseScript, which takes each line through a LineReader, finds the command in the Commands
 * table and reads the arguments by the kinds listed there. The first fault is thrown with file and
 * line number, so a Script is returned only when each line has passed. Arguments are checked for
 * form alone; whether a path names anything is not looked at.
 */
#include "app/script.h"

#include <charconv>
#include <fstream>
#include <map>
#include <sstream>

namespace app {
namespace {

// Argument kinds; a Rest argument takes the rest of the line.
enum class Arg { Path, Int, Seconds, Bool, OnOff, Number, Class, Rest, OptionalPath, ClockValue };

// The kinds are read from left to right. Rest has to come last, as it leaves nothing on the line
// for another kind.
const std::map<std::string, std::vector<Arg>>& Commands() {
    static const std::map<std::string, std::vector<Arg>> table = {
        {"frames", {Arg::Int}},
        {"wait", {Arg::Seconds}},
        {"wait-net", {}},
        {"wait-sim", {}},
        {"wait-for", {Arg::Path, Arg::Bool, Arg::Seconds}},
        {"wait-top", {Arg::Class, Arg::Seconds}},
        {"click", {Arg::Path}},
        {"press", {Arg::Path, Arg::Seconds}},
        {"drag", {Arg::Path, Arg::Path}},
        {"wheel", {Arg::Path, Arg::Number}},
        {"key", {Arg::Class}},
        {"toggle", {Arg::Path, Arg::OnOff}},
        {"slider", {Arg::Path, Arg::Number}},
        {"type", {Arg::Path, Arg::Rest}},
        {"text", {Arg::Path}},
        {"expect-text", {Arg::Path, Arg::Rest}},
        {"expect-contains", {Arg::Path, Arg::Rest}},
        {"expect-active", {Arg::Path, Arg::Bool}},
        {"top", {}},
        {"expect-top", {Arg::Class}},
        {"state", {Arg::Path}},
        {"expect-state", {Arg::Path, Arg::Rest}},
        {"set-state", {Arg::Path, Arg::Rest}},
        {"set-hero", {Arg::Int, Arg::Rest}},
        {"add-item", {Arg::Rest}},
        {"clock", {Arg::ClockValue}},
        {"save", {}},
        {"sounds", {}},
        {"screenshot", {Arg::Rest}},
        {"dump", {Arg::OptionalPath}},
        {"rect", {Arg::Path}},
    };
    return table;
}

// "1.5" and "1e3" pass, while "1.5s" fails because from_chars stops before the end. Without
// allowNegative NaN fails as well, since NaN >= 0 is false.
bool IsNumber(const std::string& s, bool allowNegative) {
    double v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size() && (allowNegative || v >= 0);
}

bool IsInt(const std::string& s) {
    long long v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size() && v >= 0;
}

// Only a backslash followed by n is replaced; any other backslash, also one at the end, stays as
// it is.
std::string Unescape(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

// A cursor over one line. It keeps a reference, so the string must outlive the reader.
class LineReader {
public:
    explicit LineReader(const std::string& line) : s_(line) {}

    void SkipSpace() {
        while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t')) ++pos_;
    }
    // Skipping blanks first means trailing spaces do not count as another argument.
    bool AtEnd() {
        SkipSpace();
        return pos_ >= s_.size();
    }
    // A word, or a double-quoted text (which may hold spaces).
    bool Token(std::string& out, std::string& fault) {
        SkipSpace();
        out.clear();
        // False with an empty fault means the line has ended; an unclosed quote is false with the
        // fault filled in.
        if (pos_ >= s_.size()) return false;
        if (s_[pos_] == '"') {
            size_t end = s_.find('"', pos_ + 1);
            if (end == std::string::npos) {
                fault = "unclosed quote";
                return false;
            }
            out = s_.substr(pos_ + 1, end - pos_ - 1);
            pos_ = end + 1;
            return true;
        }
        size_t start = pos_;
        while (pos_ < s_.size() && s_[pos_] != ' ' && s_[pos_] != '\t') ++pos_;
        out = s_.substr(start, pos_ - start);
        return true;
    }
    // Leading blanks are dropped, but trailing ones and quotes stay part of the text.
    std::string Rest() {
        SkipSpace();
        std::string r = s_.substr(pos_);
        pos_ = s_.size();
        return r;
    }

private:
    const std::string& s_;
    size_t pos_ = 0;
};

}  // namespace

Script ParseScript(const std::string& text, const std::string& file) {
    Script script;
    script.file = file;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // getline leaves the carriage return of a CRLF line end in place.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        LineReader reader(raw);
        if (reader.AtEnd()) continue;
        std::string fault;
        std::string name;
        reader.Token(name, fault);
        // Only the first word is tested, so a "#" later in the line belongs to an argument.
        if (name.rfind('#', 0) == 0) continue;
        // Always throws, which is why it->second can be used below without another check.
        auto fail = [&](const std::string& what) {
            throw ScriptSyntaxError(file + ":" + std::to_string(lineNo) + ": " + what);
        };
        auto it = Commands().find(name);
        if (it == Commands().end()) fail("unknown command \"" + name + "\"");

        ScriptCommand cmd;
        cmd.line = lineNo;
        cmd.name = name;
        for (Arg kind : it->second) {
            std::string value;
            if (kind == Arg::Rest) {
                cmd.args.push_back(Unescape(reader.Rest()));
                if (name == "screenshot" && cmd.args.back().empty()) fail("screenshot needs a file name");
                continue;
            }
            if (kind == Arg::ClockValue) {
                std::string rest = reader.Rest();
                if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = rest.substr(1, rest.size() - 2);
                bool delta = !rest.empty() && rest[0] == '+' && IsNumber(rest.substr(1), false);
                // Tests the length and the separators: "yyyy-MM-dd HH:mm:ss" has 19 characters,
                // with the dashes at 4 and 7, the space at 10 and the colons at 13 and 16.
                bool stamp = rest.size() == 19 && rest[4] == '-' && rest[7] == '-' && rest[10] == ' ' &&
                             rest[13] == ':' && rest[16] == ':';
                if (!delta && !stamp) fail("clock expects +SECONDS or \"yyyy-MM-dd HH:mm:ss\", got \"" + rest + "\"");
                cmd.args.push_back(rest);
                continue;
            }
            if (!reader.Token(value, fault)) {
                // An omitted optional path adds nothing to args, while an unclosed quote is still
                // an error.
                if (kind == Arg::OptionalPath && fault.empty()) continue;
                fail(fault.empty() ? name + ": missing argument" : name + ": " + fault);
            }
            bool ok = true;
            switch (kind) {
                case Arg::Int: ok = IsInt(value); break;
                case Arg::Seconds: ok = IsNumber(value, false); break;
                case Arg::Number: ok = IsNumber(value, true); break;
                case Arg::Bool: ok = value == "true" || value == "false"; break;
                case Arg::OnOff: ok = value == "on" || value == "off"; break;
                default: break;
            }
            if (!ok) fail(name + ": unexpected argument \"" + value + "\"");
            cmd.args.push_back(value);
        }
        // After a Rest or clock argument the reader is already at the end.
        if (!reader.AtEnd()) fail(name + ": too many arguments");
        script.commands.push_back(std::move(cmd));
    }
    return script;
}

Script LoadScript(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ScriptSyntaxError(file + ": cannot be opened");
    std::stringstream text;
    text << in.rdbuf();
    return ParseScript(text.str(), file);
}

}  // namespace app
