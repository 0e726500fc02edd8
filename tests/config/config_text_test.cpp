/*
 * Checks how configuration text becomes sections, rows and typed fields, and what is said when it
 * cannot. ConfigText splits the text into lines and groups them under their "$start$" markers,
 * keeping line numbers; RowFields then reads one row of a section field by field. The tests follow
 * that path from line ends and section names through splitting to number parsing. Faults are
 * compared as complete messages, so a change of wording in the reader has to be made here as well.
 */
#include "config/config_text.h"

#include <gtest/gtest.h>

#include "config/config_error.h"

namespace {

using NsBasic::ConfigError;
using NsBasic::ConfigText;
using NsBasic::RowFields;
using NsBasic::SplitStr;

// Covers just the faults found while the text is parsed; asking for a section that is not there
// throws later, from the lookup.
std::string MessageOf(std::string_view text) {
    try {
        ConfigText parsed(text);
    } catch (const ConfigError& e) {
        return e.what();
    }
    return "no fault";
}

TEST(ConfigText, MixedLineEndsAndBlankLinesGiveTheSameRows) {
    ConfigText crlf("$start$A\r\nx\r\n\r\ny\r\n$start$B\r\nz");
    ConfigText mixed("\n\n$start$A\nx\r\n\ny\n\r\n$start$B\n\nz\n\n");
    for (const ConfigText* text : {&crlf, &mixed}) {
        auto map = text->ToStrListMap();
        EXPECT_EQ(map.at("A"), (std::vector<std::string>{"x", "y"}));
        EXPECT_EQ(map.at("B"), (std::vector<std::string>{"z"}));
    }
    // Blank lines still count, so rows know the line an editor shows.
    EXPECT_EQ(mixed.Section("A").line, 3);
    // Counted in mixed: two blank lines, the marker of A on 3, x on 4, a blank 5, y on 6, a blank
    // 7, the marker of B on 8, a blank 9 and z on 10.
    EXPECT_EQ(mixed.Section("A").rows[1].line, 6);
    EXPECT_EQ(mixed.Section("B").rows[0].line, 10);
}

// '\r' is dropped only as part of "\r\n"; inside a line it stays in the row's text.
TEST(ConfigText, ALoneCarriageReturnIsNoLineBreak) {
    ConfigText text("$start$A\nx\ry\n");
    EXPECT_EQ(text.Section("A").rows.at(0).text, "x\ry");
}

// Every "$start$" is removed from the marker line, not just the leading one, so the first line
// names the section "MapDataList".
TEST(ConfigText, SectionNameIsTheMarkerLineWithoutAnyMarker) {
    ConfigText text("$start$Map$start$DataList\n1\n$start$ Spaced \n2\n");
    EXPECT_NE(text.FindSection("MapDataList"), nullptr);
    EXPECT_NE(text.FindSection(" Spaced "), nullptr);  // not trimmed
    EXPECT_EQ(text.FindSection("Spaced"), nullptr);
}

TEST(ConfigText, TextBeforeTheFirstMarkerAndRepeatedSectionsAreFaults) {
    EXPECT_EQ(MessageOf("\n1$|$2\n$start$A\n"),
              "config: line 2: expected a \"$start$\" section marker before any row, found \"1$|$2\"");
    EXPECT_EQ(MessageOf("$start$A\n1\n$start$B\n$start$A\n"),
              "config: section \"A\", line 4: the section is named a second time (first on line 1)");
    EXPECT_EQ(MessageOf("$start$A\n1\n"), "no fault");
}

TEST(ConfigText, MissingSectionIsAFault) {
    ConfigText text("$start$A\n");
    try {
        text.Section("MapDataList");
        // Reached only if the lookup returned without throwing.
        FAIL() << "no fault";
    } catch (const ConfigError& e) {
        EXPECT_STREQ(e.what(), "config: section \"MapDataList\": the section is missing");
    }
}

TEST(ConfigText, SplitDropsEmptyPiecesAtEveryLevel) {
    // Two separators in a row enclose an empty piece, which is left out, so positions in the
    // result can differ from positions in the text.
    EXPECT_EQ(SplitStr("1$|$$|$x", "$|$"), (std::vector<std::string>{"1", "x"}));
    EXPECT_EQ(SplitStr("$|$a$|$", "$|$"), (std::vector<std::string>{"a"}));
    EXPECT_EQ(SplitStr("", "$|$"), (std::vector<std::string>{}));
    // The list and group separators are not field separators.
    EXPECT_EQ(SplitStr("1$||$2$|||$3$|$4", "$|$"), (std::vector<std::string>{"1$||$2$|||$3", "4"}));
    // With several separators "\r\n" counts as one break, and the lone '\r' before d is kept.
    EXPECT_EQ(SplitStr("a\r\nb\nc\rd", "\r\n", "\n"), (std::vector<std::string>{"a", "b", "c\rd"}));
}

// One row of a section "S" read with the typed readers.
struct OneRow {
    ConfigText text;
    explicit OneRow(std::string row) : text("$start$S\n" + row + "\n") {}
    // read is the number of fields the row has to hold. A wrong count throws while RowFields is
    // built, before a field is read.
    RowFields Fields(size_t read) const { return RowFields(text.Section("S"), text.Section("S").rows[0], read); }
};

std::string FaultOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const ConfigError& e) {
        return e.what();
    }
    return "no fault";
}

TEST(ConfigText, FieldsParseByTypeWithWhiteSpaceAround) {
    OneRow row(" 12 $|$-3$|$+4$|$ 2.5 $|$-1e2$|$1$||$ -1 $||$$||$3$|$5$|||$1$|||$10$||$6$|||$11$|||$100");
    RowFields f = row.Fields(7);
    EXPECT_EQ(f.Int(0), 12);
    EXPECT_EQ(f.Int(1), -3);
    EXPECT_EQ(f.Int(2), 4);
    EXPECT_EQ(f.Real(3), 2.5f);
    EXPECT_EQ(f.Real(4), -100.0f);
    EXPECT_EQ(f.Text(0), " 12 ");  // text is taken as written
    // The doubled separator before 3 encloses an empty piece, which is dropped, so four pieces
    // give three numbers.
    EXPECT_EQ(f.IntList(5), (std::vector<int>{1, -1, 3}));
    auto groups = f.IntTriples(6);
    // Fatal, because the lines below index both groups.
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0], (std::array<int, 3>{5, 1, 10}));
    EXPECT_EQ(groups[1], (std::array<int, 3>{6, 11, 100}));
}

TEST(ConfigText, UnparsableFieldsNameTheirPlace) {
    OneRow row("3.5$|$1,5$|$99999999999$|$nan$|$1$||$x$|$5$|||$1");
    RowFields f = row.Fields(6);
    EXPECT_EQ(FaultOf([&] { f.Int(0); }), "config: section \"S\", line 2, field 0: expected an integer, found \"3.5\"");
    EXPECT_EQ(FaultOf([&] { f.Real(1); }), "config: section \"S\", line 2, field 1: expected a number, found \"1,5\"");
    // Eleven digits do not fit a 32-bit int; the value is refused, not wrapped or clamped.
    EXPECT_EQ(FaultOf([&] { f.Int(2); }),
              "config: section \"S\", line 2, field 2: expected an integer, found \"99999999999\"");
    // Common number parsers accept "nan", so the reader has to reject it itself.
    EXPECT_EQ(FaultOf([&] { f.Real(3); }), "config: section \"S\", line 2, field 3: expected a number, found \"nan\"");
    EXPECT_EQ(FaultOf([&] { f.IntList(4); }),
              "config: section \"S\", line 2, field 4, element 1: expected an integer, found \"x\"");
    // The group holds two numbers, 5 and 1, where three are needed, so the whole group is quoted
    // as element 0.
    EXPECT_EQ(FaultOf([&] { f.IntTriples(5); }),
              "config: section \"S\", line 2, field 5, element 0: expected three integers separated by "
              "\"$|||$\", found \"5$|||$1\"");
    EXPECT_EQ(FaultOf([&] { row.Fields(7); }),
              "config: section \"S\", line 2: expected 7 fields separated by \"$|$\", found 6");
}

TEST(ConfigText, LongPiecesAreCutInMessagesAtACharacterBoundary) {
    std::string longName(58, 'a');
    longName += "龙龙";  // three bytes each: the cut falls inside the first
    // The name has 58 + 2 * 3 = 64 bytes. The first 龙 takes bytes 58 to 60 and is dropped whole,
    // so the message never holds half a character.
    EXPECT_EQ(NsBasic::QuoteExcerpt(longName), "\"" + std::string(58, 'a') + "...\"");
}

}  // namespace
