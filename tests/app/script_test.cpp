/*
 * Checks how script text becomes a list of commands, each with its line number and arguments, and
 * how bad text is refused. A fault is thrown as ScriptSyntaxError, whose message starts with the
 * file name passed in and the line.
 */
#include "app/script.h"

#include <gtest/gtest.h>

namespace {

using app::ParseScript;
using app::ScriptSyntaxError;

TEST(Script, ParsesCommandsSkippingCommentsAndBlankLines) {
    auto s = ParseScript(
        "# a comment\n"
        "\n"
        "click Middle/出征\r\n"
        "expect-text ObjectImage/提示信息 第一行\\n第二行\n"
        "wait-for Top true 2.5\n"
        "clock \"2026-01-02 03:04:05\"\n"
        "clock +90\n"
        "dump\n"
        "expect-text . \n",
        "t.txt");
    ASSERT_EQ(s.commands.size(), 7u);
    EXPECT_EQ(s.commands[0].line, 3);
    EXPECT_EQ(s.commands[0].args, std::vector<std::string>{"Middle/出征"});
    // The script holds a backslash and an n, which the parser turns into a real line break.
    EXPECT_EQ(s.commands[1].args[1], "第一行\n第二行");
    EXPECT_EQ(s.commands[2].args, (std::vector<std::string>{"Top", "true", "2.5"}));
    // Quotes keep the space inside one argument and are themselves dropped.
    EXPECT_EQ(s.commands[3].args[0], "2026-01-02 03:04:05");
    EXPECT_EQ(s.commands[4].args[0], "+90");
    EXPECT_TRUE(s.commands[5].args.empty());
    // The trailing space leaves an empty second argument, so a script can expect empty text.
    EXPECT_EQ(s.commands[6].args, (std::vector<std::string>{".", ""}));
}

TEST(Script, MalformedLinesNameTheFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"frobnicate x", "t.txt:1: unknown command \"frobnicate\""},
        {"click", "t.txt:1: click: missing argument"},
        {"frames -3", "t.txt:1: frames: unexpected argument \"-3\""},
        {"frames 2 3", "t.txt:1: frames: too many arguments"},
        {"expect-active A maybe", "t.txt:1: expect-active: unexpected argument \"maybe\""},
        {"toggle A yes", "t.txt:1: toggle: unexpected argument \"yes\""},
        {"clock tomorrow", "t.txt:1: clock expects +SECONDS or \"yyyy-MM-dd HH:mm:ss\", got \"tomorrow\""},
        {"click \"A/B", "t.txt:1: click: unclosed quote"},
        {"screenshot", "t.txt:1: screenshot needs a file name"},
    };
    for (auto [line, message] : cases) {
        try {
            ParseScript(line, "t.txt");
            // Reached only when nothing was thrown.
            ADD_FAILURE() << "no error for: " << line;
        } catch (const ScriptSyntaxError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

}  // namespace
