#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/color.h"
#include "engine/core/utf8.h"
#include "engine/scene/node.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_layout.h"

namespace engine {
namespace {

const TextStyle kBase{Color::white(), 36, false, false};

TextStyle with(Color c, int size = 36) { return {c, size, false, false}; }

TEST(ColorTest, ParsesHexAndNames) {
    EXPECT_EQ(Color::parse("#ff0000"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(Color::parse("#00FF0080"), Color::rgba8(0, 255, 0, 128));
    EXPECT_EQ(Color::parse("white"), (Color{1, 1, 1, 1}));
    EXPECT_EQ(Color::parse("black"), (Color{0, 0, 0, 1}));
    for (const char* bad : {"", "#12345", "#1234567", "#gg0000", "Red", "whilte"}) {
        EXPECT_FALSE(Color::parse(bad)) << bad;
    }
}

// Grade names are written in rich text on the dark panels and the battle field;
// each must stand out from that ground (contrast ratio of at least 4.5).
TEST(ColorTest, GradeNamesReadOnTheDarkGround) {
    auto luminance = [](Color c) {
        auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
    };
    const float ground = luminance(*Color::parse("#3b2a1f"));  // the panels' brown, lighter than the field
    for (const char* name : {"gray", "grey", "green", "blue", "purple", "yellow", "red", "orange", "white"}) {
        const auto c = Color::parse(name);
        ASSERT_TRUE(c) << name;
        EXPECT_GE((luminance(*c) + 0.05f) / (ground + 0.05f), 4.5f) << name;
    }
}

TEST(Utf8Test, WalksAndCutsWholeCharacters) {
    std::string s = "a金币\xff";
    EXPECT_EQ(utf8::length(s), 4u);  // the stray byte counts as one replacement
    EXPECT_EQ(utf8::prefix("金币abc", 2), "金币");
    std::string t = "ab金";
    EXPECT_TRUE(utf8::popBack(t));
    EXPECT_EQ(t, "ab");
    std::string truncated = "a\xe9\x87";  // a cut-off three-byte character
    size_t pos = 1;
    EXPECT_EQ(utf8::next(truncated, pos), 0xfffdu);
}

TEST(RichTextTest, ParsesColourSizeAndLineBreaks) {
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    const Color red = *Color::parse("red");
    const Color yellow = *Color::parse("yellow");
    const Case cases[] = {
        {"plain", {{"plain", kBase}}},
        {"<color=red>危险</color>ok", {{"危险", with(red)}, {"ok", kBase}}},
        // An unknown colour draws in the default colour; its tags never show.
        {"<color=whilte>白</color>!", {{"白!", kBase}}},
        {"<size=25>a<color=#00ff0080>b</color></size>c",
         {{"a", with(Color::white(), 25)}, {"b", with(Color::rgba8(0, 255, 0, 128), 25)}, {"c", kBase}}},
        {"<color=red>x<color=yellow>y</color>z</color>", {{"x", with(red)}, {"y", with(yellow)}, {"z", with(red)}}},
        {"第一行\n<color=red>第二行</color>", {{"第一行\n", kBase}, {"第二行", with(red)}}},
        {"<color=red>open to the end", {{"open to the end", with(red)}}},
        {"1 < 2 </color> <size=abc> <u>", {{"1 < 2 </color> <size=abc> <u>", kBase}}},
        {"<color=\"#0000ff\">q</color>", {{"q", with({0, 0, 1, 1})}}},
    };
    for (const auto& c : cases) EXPECT_EQ(parseRichText(c.text, kBase), c.runs) << c.text;

    auto bold = parseRichText("<b>B</b>", kBase);
    ASSERT_EQ(bold.size(), 1u);
    EXPECT_TRUE(bold[0].style.bold);
    EXPECT_EQ(parseRichText("<color=red>x</color>", kBase, /*rich=*/false)[0].text, "<color=red>x</color>");
}

// Every character 10 wide, lines 20 high.
class FixedMetrics : public FontMetrics {
  public:
    float advance(uint32_t, const TextStyle&) override { return 10; }
    float lineHeight(int) override { return 20; }
    float ascent(int) override { return 16; }
};

std::vector<std::string> linesOf(const std::string& text, float width) {
    FixedMetrics m;
    TextLayout layout = layoutText(parseRichText(text, kBase), width, 1, m);
    std::vector<std::string> out;
    for (auto& line : layout.lines) {
        std::string s;
        for (auto& p : line.pieces) s += p.text;
        out.push_back(s);
    }
    return out;
}

TEST(TextLayoutTest, BreaksLines) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(linesOf("ab\ncd", 0), (Lines{"ab", "cd"}));
    EXPECT_EQ(linesOf("ab\n\ncd", 0), (Lines{"ab", "", "cd"}));
    // Chinese breaks after any character.
    EXPECT_EQ(linesOf("一二三四五", 25), (Lines{"一二", "三四", "五"}));
    // Latin text breaks at spaces, which vanish at the break.
    EXPECT_EQ(linesOf("hello world foo", 60), (Lines{"hello", "world", "foo"}));
    // A word longer than the line breaks per character.
    EXPECT_EQ(linesOf("abcdefgh", 35), (Lines{"abc", "def", "gh"}));
    // A comma never starts a line: it goes down with the character before it.
    EXPECT_EQ(linesOf("一二，三", 20), (Lines{"一", "二，", "三"}));
    // Coloured runs inside one word keep it whole.
    EXPECT_EQ(linesOf("x <color=red>ab</color>cd", 45), (Lines{"x", "abcd"}));
    EXPECT_TRUE(linesOf("", 100).empty());
}

TEST(TextLayoutTest, MeasuresLinesWithSpacing) {
    FixedMetrics m;
    TextLayout layout = layoutText(parseRichText("ab  \nc", kBase), 0, 1.5f, m);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(layout.lines[0].width, 20);  // trailing spaces take no width
    EXPECT_EQ(layout.lines[1].y, 30);
    EXPECT_EQ(layout.height, 60);
    EXPECT_EQ(layout.width, 20);
}

TEST(TextTest, PreferredHeightFollowsTheNodeWidth) {
    FixedMetrics m;
    setTextMetrics(&m);
    Node node("label");
    node.setSize({50, 10});
    auto& text = node.addComponent<Text>();
    text.setText("一二三四五六七八九十");
    EXPECT_EQ(text.preferredHeight(), 40);
    node.setSize({100, 10});
    EXPECT_EQ(text.preferredHeight(), 20);
    node.setSize({0, 0});  // placed at a point: one line, not a column of characters
    EXPECT_EQ(text.preferredHeight(), 20);
    text.setWrap(false);
    node.setSize({10, 10});
    EXPECT_EQ(text.preferredHeight(), 20);
    EXPECT_EQ(text.preferredWidth(), 100);
    setTextMetrics(nullptr);
}

}  // namespace
}  // namespace engine
