// Every configuration fault stops the reader with a message naming the
// section, the line in the file, the field and what was expected.
#include <gtest/gtest.h>

#include <functional>

#include "config/config_error.h"
#include "config/read_config.h"
#include "tests/support/config_fixture.h"

namespace {

using NsBasic::ConfigError;
using NsBasic::ReadConfig;
using test_support::ConfigFixture;

// Builds a reader from the text and turns the outcome into a string, so that success and failure
// are both checked with one EXPECT_EQ. Only ConfigError is caught; an exception of another type
// leaves the function and fails the test, which keeps faults without a place from passing as
// expected ones.
std::string FaultOf(const std::string& text) {
    try {
        ReadConfig config(text);
    } catch (const ConfigError& e) {
        return e.what();
    }
    return "no fault";
}

std::string At(const std::string& section, int line, int field = -1, int element = -1) {
    std::string place = "config: section \"" + section + "\", line " + std::to_string(line);
    if (field >= 0) place += ", field " + std::to_string(field);
    if (element >= 0) place += ", element " + std::to_string(element);
    return place + ": ";
}

// One way to spoil a valid configuration. Both functions get the same fixture, change first, so
// message can ask for the line numbers and row contents as they are after the change.
struct FaultCase {
    const char* name;
    std::function<void(ConfigFixture&)> change;
    // The expected message, given the changed fixture (for its line numbers).
    std::function<std::string(const ConfigFixture&)> message;
};

// Runs the cases independently: each starts from a fresh valid fixture, so one change cannot hide
// or cause the fault of the next. The check is not fatal, so the remaining cases still run, and
// the case name in the output tells which one failed.
void ExpectFaults(const std::vector<FaultCase>& cases) {
    for (const FaultCase& c : cases) {
        ConfigFixture fixture;
        // Has to come before the message is built, since adding or removing rows moves the lines
        // that follow.
        c.change(fixture);
        EXPECT_EQ(FaultOf(fixture.Text()), c.message(fixture)) << c.name;
    }
}

TEST(ConfigFaults, TextFaults) {
    ConfigFixture fixture;
    // The unchanged fixture must be accepted first; otherwise the faults expected below could come
    // from the fixture and not from the change.
    EXPECT_EQ(FaultOf(fixture.Text()), "no fault");
    EXPECT_EQ(FaultOf(fixture.Text("\r\n")), "no fault");
    EXPECT_EQ(FaultOf("\xEF\xBB\xBF" + fixture.Text()), "no fault");  // an editor's byte order mark
    EXPECT_EQ(FaultOf("1$|$2\n" + fixture.Text()),
              "config: line 1: expected a \"$start$\" section marker before any row, found \"1$|$2\"");
    ExpectFaults({
        {"missing section", [](ConfigFixture& f) { f.Remove("MetrailBaseDataList"); },
         [](const ConfigFixture&) {
             return std::string("config: section \"MetrailBaseDataList\": the section is missing");
         }},
        {"section twice", [](ConfigFixture& f) { f.Add("MapDiffcultRatioList", {}); },
         [](const ConfigFixture& f) {
             // The added section comes right after the last row of "EquipSpeInfoList", which has
             // index 1, so its marker stands one line further down. A row added to that section or
             // a new section at the end of the fixture changes this sum.
             int last = f.LineOf("EquipSpeInfoList", 1) + 1;
             return At("MapDiffcultRatioList", last) + "the section is named a second time (first on line " +
                    std::to_string(f.MarkerLine("MapDiffcultRatioList")) + ")";
         }},
        {"too few fields", [](ConfigFixture& f) { f.Rows("EnemyLevelDataList")[3] = "4$|$400$|$40$|$8$|$20$|$0"; },
         [](const ConfigFixture& f) {
             // The new row holds 4, 400, 40, 8, 20 and 0, which is six fields. The fault is about
             // the row as a whole, so no field number is given.
             return At("EnemyLevelDataList", f.LineOf("EnemyLevelDataList", 3)) +
                    "expected 7 fields separated by \"$|$\", found 6";
         }},
        {"unparsable integer", [](ConfigFixture& f) { f.SetField("MapDataList", 4, 4, "3.5"); },
         [](const ConfigFixture& f) {
             // A fraction is refused in an integer field, not cut down to 3.
             return At("MapDataList", f.LineOf("MapDataList", 4), 4) + "expected an integer, found \"3.5\"";
         }},
        {"unparsable real", [](ConfigFixture& f) { f.SetField("BaseCardDataList", 1, 11, "8OO"); },
         [](const ConfigFixture& f) {
             // The value holds two letters O after the 8. The whole field has to parse, so the
             // leading digit is not taken as the number 8.
             return At("BaseCardDataList", f.LineOf("BaseCardDataList", 1), 11) + "expected a number, found \"8OO\"";
         }},
        {"unparsable list element", [](ConfigFixture& f) { f.SetField("EquipBaseList", 1, 5, "1$||$三"); },
         [](const ConfigFixture& f) {
             // "1$||$三" splits into element 0, "1", and element 1, "三", so the place names both
             // the field and the element inside it.
             return At("EquipBaseList", f.LineOf("EquipBaseList", 1), 5, 1) + "expected an integer, found \"三\"";
         }},
        {"repeated material",
         [](ConfigFixture& f) {
             // The appended row gets index 3 and repeats the id of the row at index 1. The later
             // row is the one at fault, and the message points back to the earlier one.
             f.Rows("MetrailBaseDataList").push_back("10002$|$1$|$升级石$|$4$|$0$|$Arts/metrail/10002$|$10$|$又一个");
         },
         [](const ConfigFixture& f) {
             return At("MetrailBaseDataList", f.LineOf("MetrailBaseDataList", 3), 0) +
                    "expected a material id not used before, found 10002 (first on line " +
                    std::to_string(f.LineOf("MetrailBaseDataList", 1)) + ")";
         }},
        {"special price with a fraction", [](ConfigFixture& f) { f.SetField("EquipSpeInfoList", 1, 5, "400.5"); },
         [](const ConfigFixture& f) {
             return At("EquipSpeInfoList", f.LineOf("EquipSpeInfoList", 1), 5) + "expected an integer, found \"400.5\"";
         }},
    });
}

// Faults that start-up accepted, or blamed on another place: each names its
// own section, line and field.
TEST(ConfigFaults, RowsHoldExactlyTheirFieldsAndIdsOnce) {
    ExpectFaults({
        {"one extra field", [](ConfigFixture& f) { f.Rows("EnemyLevelDataList")[3] += "$|$9"; },
         [](const ConfigFixture& f) {
             // Seven fields have the indices 0 to 6, so 7 is the first one too many. The message
             // says "more" and gives no count, unlike the one for too few fields.
             return At("EnemyLevelDataList", f.LineOf("EnemyLevelDataList", 3), 7) +
                    "expected 7 fields separated by \"$|$\", found more";
         }},
        {"a line of a million separators",
         [](ConfigFixture& f) {
             // Three million bytes of separators with nothing between them. The fault is already
             // settled at field 0, which is empty, so the message speaks of that field and not of
             // a huge field count.
             std::string line;
             for (int i = 0; i < 1000000; ++i) line += "$|$";
             f.Rows("PlayerLevelDataList").push_back(line);
         },
         [](const ConfigFixture& f) {
             // The line was appended by the change, so size() - 1 is its index in the changed
             // fixture.
             return At("PlayerLevelDataList", f.LineOf("PlayerLevelDataList", f.Rows("PlayerLevelDataList").size() - 1),
                       0) +
                    "expected a field, found an empty one";
         }},
        {"an empty field between two", [](ConfigFixture& f) { f.SetField("MapDataList", 2, 3, ""); },
         [](const ConfigFixture& f) {
             // An empty field is a fault of its own. If it were dropped, the later fields would
             // each move one place to the left and the row would be blamed for a wrong count.
             return At("MapDataList", f.LineOf("MapDataList", 2), 3) + "expected a field, found an empty one";
         }},
        {"a 16 MiB hero name",
         [](ConfigFixture& f) { f.SetField("BaseCardDataList", 2, 1, std::string(16 << 20, 'a')); },
         [](const ConfigFixture& f) {
             // 16 << 20 is 16777216, far over the limit of 4096 bytes. The message gives the size
             // and does not quote the text.
             return At("BaseCardDataList", f.LineOf("BaseCardDataList", 2), 1) +
                    "expected a field of at most 4096 bytes, found 16777216 bytes";
         }},
        {"a map id twice",
         [](ConfigFixture& f) {
             // Cuts row 4 at its first '$', which leaves its id, and writes that into row 5. The
             // case thus repeats an id whatever ids the fixture uses.
             f.SetField("MapDataList", 5, 0, f.Rows("MapDataList")[4].substr(0, f.Rows("MapDataList")[4].find('$')));
         },
         [](const ConfigFixture& f) {
             const std::string& row = f.Rows("MapDataList")[5];
             return At("MapDataList", f.LineOf("MapDataList", 5), 0) + "expected a map id not used before, found " +
                    row.substr(0, row.find('$')) + " (first on line " + std::to_string(f.LineOf("MapDataList", 4)) +
                    ")";
         }},
        // The second row's id now repeats the first: a gap the recruit tiers would be blamed for.
        {"a hero id twice",
         [](ConfigFixture& f) {
             // The id is copied out of row 0 by substr before row 1 is rewritten, so holding a
             // reference into the fixture is fine here.
             const std::string& first = f.Rows("BaseCardDataList")[0];
             f.SetField("BaseCardDataList", 1, 0, first.substr(0, first.find('$')));
         },
         [](const ConfigFixture& f) {
             const std::string& row = f.Rows("BaseCardDataList")[1];
             return At("BaseCardDataList", f.LineOf("BaseCardDataList", 1), 0) +
                    "expected a hero id not used before, found " + row.substr(0, row.find('$')) + " (first on line " +
                    std::to_string(f.LineOf("BaseCardDataList", 0)) + ")";
         }},
        {"no equipment types", [](ConfigFixture& f) { f.Rows("EquipTypeList").clear(); },
         [](const ConfigFixture& f) {
             // With the rows gone there is no row to blame, so the fault names the line of the
             // section's marker.
             return "config: section \"EquipTypeList\", line " + std::to_string(f.MarkerLine("EquipTypeList")) +
                    ": expected rows for the equipment types, found 0 rows";
         }},
    });
}

// A binary file put in the configuration's place: its bytes that are not
// UTF-8 show escaped in the message, never raw.
TEST(ConfigFaults, BinaryBytesShowEscaped) {
    // The length 8 is needed because the bytes include a zero, at which a plain literal would end.
    // It counts 0x89, P, N, G, 0x1A, 0x00, 0xFF and 0xFE, and has to be changed together with the
    // literal.
    const std::string message = FaultOf(std::string("\x89PNG\x1a\0\xff\xfe", 8) + "\n");
    EXPECT_EQ(message,
              "config: line 1: expected a \"$start$\" section marker before any row, found "
              "\"\\x89PNG\\x1A\\x00\\xFF\\xFE\"");
    // The counterpart: valid UTF-8 outside ASCII is quoted as it is. Only the quoted piece is
    // searched for, since the rest of the message is checked above.
    const std::string chinese = FaultOf("坏了\n");
    EXPECT_NE(chinese.find("\"坏了\""), std::string::npos) << chinese;
}

// A tier's field 1 is a list of ranges joined by "$||$", each one written as card id, first draw
// and last draw with "$|||$" between them. Both ends count, and together the ranges have to serve
// the draws 0 to 19999.
TEST(ConfigFaults, RecruitTiersCoverEveryDrawWithExistingCards) {
    // Makes a change that replaces the ranges of one tier. The values are captured by copy,
    // because the returned function runs long after this call has ended.
    auto tier = [](int index, std::string ranges) {
        return [index, ranges](ConfigFixture& f) { f.SetField("RecruitInfoList", index, 1, ranges); };
    };
    // The expected message for a tier with a hole. It names one draw that no range holds, so a
    // case has to state that exact number.
    auto uncovered = [](int index, int draw) {
        return [index, draw](const ConfigFixture& f) {
            return At("RecruitInfoList", f.LineOf("RecruitInfoList", index), 1) +
                   "expected the ranges to cover every draw from 0 to 19999, found none for " + std::to_string(draw);
        };
    };
    // The first three cases each leave out a single draw. In "gap" card 2 ends at 14998 and card 3
    // starts at 15000, so 14999 is free; in "low end" the first range starts at 1, so 0 is free;
    // in "high end" the last one stops at 19998, so 19999 is free.
    ExpectFaults({
        {"gap", tier(1, "2$|||$0$|||$14998$||$3$|||$15000$|||$19999"), uncovered(1, 14999)},
        {"low end", tier(0, "1$|||$1$|||$9999$||$2$|||$10000$|||$19999"), uncovered(0, 0)},
        {"high end", tier(3, "3$|||$0$|||$9999$||$4$|||$10000$|||$19998"), uncovered(3, 19999)},
        {"missing card", tier(2, "3$|||$0$|||$18999$||$9$|||$19000$|||$19999"),
         [](const ConfigFixture& f) {
             // Draws 0 to 18999 find card 3. Draw 19000 is the first to reach the second range,
             // element 1, whose card 9 does not exist.
             return At("RecruitInfoList", f.LineOf("RecruitInfoList", 2), 1, 1) +
                    "expected a card id of \"BaseCardDataList\" for the draw 19000, found 9";
         }},
        {"too few tiers", [](ConfigFixture& f) { f.Rows("RecruitInfoList").pop_back(); },
         [](const ConfigFixture& f) {
             // Removing one tier leaves three. The fault belongs to the table and not to a row, so
             // it names the marker line and no field.
             return At("RecruitInfoList", f.MarkerLine("RecruitInfoList")) +
                    "expected at least 4 recruiting tiers, found 3";
         }},
    });
    // A card that no draw can reach (an earlier range holds its numbers), ranges
    // beyond 0..19999, and a fifth tier the pub never uses are all fine.
    ConfigFixture fixture;
    // Draws 0 to 9999 go to card 1, whose range comes first, and the rest go to card 2. The
    // missing card 9 would serve 0 to 5, but card 1 already holds those, so it is never drawn.
    fixture.SetField("RecruitInfoList", 0, 1, "1$|||$-50$|||$9999$||$9$|||$0$|||$5$||$2$|||$10000$|||$30000");
    // This row names the missing card 9 and covers just the draws 0 and 1. Among the first four
    // tiers it would be a fault twice over.
    fixture.Rows("RecruitInfoList").push_back("未用$|$9$|||$0$|||$1$|$1$|$1");
    EXPECT_EQ(FaultOf(fixture.Text()), "no fault");
}

TEST(ConfigFaults, ProgressionTablesCoverEveryLevelTheGameAsksFor) {
    // Makes a change that takes rows off the end of a section, so the remaining rows keep their
    // positions and only the highest level or id goes missing.
    auto dropLast = [](const char* section, int rows = 1) {
        return [=](ConfigFixture& f) {
            for (int i = 0; i < rows; ++i) f.Rows(section).pop_back();
        };
    };
    // The expected message for a table that is too short. The missing row has no line, so the
    // marker's line is named.
    auto whole = [](const char* section, std::string what) {
        return [=](const ConfigFixture& f) { return At(section, f.MarkerLine(section)) + what; };
    };
    // Tables indexed by level report a count: hero levels 0 to 59 need 60 rows, so dropping one
    // leaves 59, and mercenary levels 0 to 100 need 101, which leaves 100. Ranks and materials are
    // looked up by id, so their messages name the missing id instead. The last case gives skill
    // row 2 another type, which leaves no passive skill in the table.
    ExpectFaults({
        {"hero levels", dropLast("PlayerLevelDataList"),
         whole("PlayerLevelDataList", "expected rows for the hero levels 0 to 59, found 59 rows")},
        {"mercenary levels", dropLast("MercenaryDataList"),
         whole("MercenaryDataList", "expected rows for the mercenary levels 0 to 100, found 100 rows")},
        {"jobs", dropLast("OccupationDataList"),
         whole("OccupationDataList", "expected rows for the jobs 1 to 4, found 3 rows")},
        {"ranks", dropLast("RankItemDataList"),
         whole("RankItemDataList", "expected a row for the rank id 6, found none")},
        {"stones", dropLast("MetrailBaseDataList"),
         whole("MetrailBaseDataList", "expected a row for the material id 10003, found none")},
        {"maps", dropLast("MapDataList"), whole("MapDataList", "expected rows for the maps 1 to 12, found 11 rows")},
        {"difficulties", dropLast("MapDiffcultRatioList"),
         whole("MapDiffcultRatioList", "expected rows for the difficulties 1 to 3, found 2 rows")},
        {"enemy grades", dropLast("EnemyGradeRatioList"),
         whole("EnemyGradeRatioList", "expected rows for the enemy grades 1 to 3, found 2 rows")},
        {"equipment grades", dropLast("EquipGradeList"),
         whole("EquipGradeList", "expected rows for the equipment grades 1 to 6, found 5 rows")},
        {"skill id", [](ConfigFixture& f) { f.SetField("SkillBaseDataList", 1, 0, "5"); },
         [](const ConfigFixture& f) {
             // Skill ids count from 0 like the rows, so the row at index 1 has to carry the id 1.
             return At("SkillBaseDataList", f.LineOf("SkillBaseDataList", 1), 0) +
                    "expected the id 1 (a skill's id is its row position), found 5";
         }},
        {"no passive skill", [](ConfigFixture& f) { f.SetField("SkillBaseDataList", 2, 2, "3"); },
         whole("SkillBaseDataList",
               "expected at least one passive skill (type 0) and one active skill (any other type)")},
    });
}

// A map's field 2 is the enemy level of its first layer and field 4 its number of layers, with the
// level rising by one per layer. The levels reached are therefore start to start + layers - 1; for
// map 12 that is 56 to 56 + 3 - 1 = 58.
TEST(ConfigFaults, MapLayersReachOnlyLevelsAndLayersThatExist) {
    // Map 12 fights enemy levels 56 to 58: 58 enemy rows are enough, 57 are not.
    ConfigFixture enough;
    // The rows start at level 1, so keeping 58 of them keeps the levels 1 to 58, the last of which
    // is just the one needed.
    enough.Rows("EnemyLevelDataList").resize(58);
    EXPECT_EQ(FaultOf(enough.Text()), "no fault");

    // The index counts from 0, so the map numbered 12 in the messages is index 11 here.
    auto map = [](int index, int field, std::string what) {
        return [=](const ConfigFixture& f) { return At("MapDataList", f.LineOf("MapDataList", index), field) + what; };
    };
    // With 57 rows map 12 lacks level 58. A start at level 0 gives the levels 0 to 2, and since
    // the rows begin at 1 the lower end is checked as well as the upper. A layer count has to lie
    // between 1 and the three rows of "LayerEnemyNumList", so both 4 and 0 are refused.
    ExpectFaults({
        {"enemy level rows", [](ConfigFixture& f) { f.Rows("EnemyLevelDataList").resize(57); },
         map(11, 2,
             "expected rows of \"EnemyLevelDataList\" for the enemy levels 56 to 58 of its layers, found rows for 1 "
             "to 57")},
        {"level 0", [](ConfigFixture& f) { f.SetField("MapDataList", 0, 2, "0"); },
         map(0, 2,
             "expected rows of \"EnemyLevelDataList\" for the enemy levels 0 to 2 of its layers, found rows for 1 to "
             "60")},
        {"layer rows", [](ConfigFixture& f) { f.SetField("MapDataList", 3, 4, "4"); },
         map(3, 4, "expected at most 3 layers (the rows of \"LayerEnemyNumList\"), found 4")},
        {"no layers", [](ConfigFixture& f) { f.SetField("MapDataList", 3, 4, "0"); },
         map(3, 4, "expected at least 1 layer, found 0")},
        {"enemy id", [](ConfigFixture& f) { f.SetField("MapDataList", 0, 6, "4"); },
         map(0, 6, "expected an enemy id from 1 to 3 (a row of \"EnemyBaseInfoList\"), found 4")},
        {"drop templates",
         [](ConfigFixture& f) {
             // Without these rows the change below would already fail for want of enemy level 61,
             // and the check of the drop templates would not be the one reported.
             for (int level = 61; level <= 70; ++level) {
                 f.Rows("EnemyLevelDataList").push_back(std::to_string(level) + "$|$1$|$1$|$1$|$1$|$0$|$1");
             }
             f.SetField("MapDataList", 11, 2, "59");  // levels 59 to 61 drop equipment levels 6 and 7
         },
         map(11, 2,
             "expected equipment templates of level 7 in \"EquipBaseList\" for the drops of enemy level 61, "
             "found none")},
    });
}

// The formation has 20 places. Layers 1 and 2 may fill them all with common enemies but hold no
// elite or lord; from layer 3 on the front row's 5 places are kept for elites and lords, which
// leaves 20 - 5 = 15 for the common ones.
TEST(ConfigFaults, LayerRowsFitTheFormation) {
    // Replaces a whole row. Its fields are the layer, the smallest and largest number of common
    // enemies, the number of elites and the number of lords.
    auto layer = [](int index, std::string row) {
        return [=](ConfigFixture& f) { f.Rows("LayerEnemyNumList")[index] = row; };
    };
    auto at = [](int index, int field, std::string what) {
        return [=](const ConfigFixture& f) {
            return At("LayerEnemyNumList", f.LineOf("LayerEnemyNumList", index), field) + what;
        };
    };
    // Most cases go one past a limit: 21 commons against 20, 16 against 15, and 3 elites + 3 lords
    // = 6 against 5. The front-row sum is reported at the elite field, index 3. In "range" the
    // smallest number 6 exceeds the largest, 5, and the larger field is blamed.
    ExpectFaults({
        {"commons on layer 1", layer(0, "1$|$2$|$21$|$0$|$0"),
         at(0, 2, "expected at most 20 common enemies on layers 1 and 2, found 21")},
        {"elite on layer 2", layer(1, "2$|$3$|$4$|$1$|$0"),
         at(1, 3, "expected no elite enemies on layers 1 and 2, found 1")},
        {"lord on layer 2", layer(1, "2$|$3$|$4$|$0$|$1"),
         at(1, 4, "expected no lord enemies on layers 1 and 2, found 1")},
        {"commons on layer 3", layer(2, "3$|$3$|$16$|$1$|$1"),
         at(2, 2, "expected at most 15 common enemies from layer 3 on, found 16")},
        {"front row", layer(2, "3$|$3$|$5$|$3$|$3"),
         at(2, 3, "expected at most 5 elite and lord enemies together (the front row), found 6")},
        {"range", layer(2, "3$|$6$|$5$|$1$|$1"), at(2, 2, "expected at least the smallest number 6, found 5")},
        {"negative", layer(2, "3$|$-1$|$5$|$1$|$1"),
         at(2, 1, "expected a number of common enemies of at least 0, found -1")},
    });
    // The same limits from the allowed side: 20 commons, a smallest number of 0, and 15 + 2 + 3 =
    // 20 on layer 3. Smallest and largest may be equal.
    ConfigFixture full;
    full.Rows("LayerEnemyNumList") = {"1$|$20$|$20$|$0$|$0", "2$|$0$|$20$|$0$|$0", "3$|$15$|$15$|$2$|$3"};
    EXPECT_EQ(FaultOf(full.Text()), "no fault");
}

TEST(ConfigFaults, EquipmentRowsHoldValidIdsAndLevels) {
    // Element -1 names the field as a whole; a value from 0 up names one entry of a list field.
    auto at = [](const char* section, int index, int field, int element, std::string what) {
        return [=](const ConfigFixture& f) { return At(section, f.LineOf(section, index), field, element) + what; };
    };
    auto set = [](const char* section, int index, int field, std::string value) {
        return [=](ConfigFixture& f) { f.SetField(section, index, field, value); };
    };
    // In a list the faulty entry is named, not just the field: "1$||$5" has the valid job 1 at
    // element 0 and the unknown job 5 at element 1. A field of "$||$" holds a separator and no
    // ids, so it is not empty as text but gives an empty list, and the fault names no element.
    ExpectFaults({
        {"slot type", set("EquipBaseList", 0, 1, "9"),
         at("EquipBaseList", 0, 1, -1,
            "expected an equipment type from 0 to 8 (a row of \"EquipTypeList\" and a hero's slot), found 9")},
        {"grade", set("EquipBaseList", 1, 3, "7"),
         at("EquipBaseList", 1, 3, -1, "expected a grade from 1 to 6, or -1 for a drawn grade, found 7")},
        {"level", set("EquipBaseList", 0, 4, "8"),
         at("EquipBaseList", 0, 4, -1, "expected an equipment level from 1 to 7, found 8")},
        {"job", set("EquipBaseList", 1, 5, "1$||$5"),
         at("EquipBaseList", 1, 5, 1, "expected a job id from 1 to 4, or -1 for every job, found 5")},
        {"market level", [](ConfigFixture& f) { f.Rows("EquipBaseList").resize(10); },
         [](const ConfigFixture& f) {
             // The ten rows kept are valid in themselves. What is missing is a level as a whole,
             // so the marker's line is named.
             return At("EquipBaseList", f.MarkerLine("EquipBaseList")) +
                    "expected equipment templates of level 6 for the market's chest, found none";
         }},
        {"no special", [](ConfigFixture& f) { f.Rows("EquipSpeInfoList").clear(); },
         [](const ConfigFixture& f) {
             return At("EquipSpeInfoList", f.MarkerLine("EquipSpeInfoList")) +
                    "expected at least one special equipment template, found none";
         }},
        {"special level", set("EquipSpeInfoList", 0, 3, "0"),
         at("EquipSpeInfoList", 0, 3, -1, "expected an equipment level from 1 to 7, found 0")},
        {"main attribute", set("EquipSpeInfoList", 1, 7, "4$||$6"),
         at("EquipSpeInfoList", 1, 7, 1, "expected a main-attribute id from 0 to 5, found 6")},
        {"extra attribute", set("EquipSpeInfoList", 0, 8, "5"),
         at("EquipSpeInfoList", 0, 8, 0, "expected an extra-attribute id from 6 to 10, found 5")},
        {"no extra attribute", set("EquipSpeInfoList", 0, 8, "$||$"),
         at("EquipSpeInfoList", 0, 8, -1, "expected at least one extra-attribute id")},
        {"set bonus", set("EquipSpeInfoList", 1, 9, "1$||$4"),
         at("EquipSpeInfoList", 1, 9, 1, "expected a set-bonus id from 0 to 3, found 4")},
    });
}

TEST(ConfigFaults, EnemyKindsHaveUniqueNamesAndEveryTowerGrade) {
    ExpectFaults({
        {"repeated name", [](ConfigFixture& f) { f.SetField("EnemyBaseInfoList", 2, 1, "山贼"); },
         [](const ConfigFixture& f) {
             // Row 2 takes over the name of row 0, so the later row is blamed and the earlier one
             // is given as the first use.
             return At("EnemyBaseInfoList", f.LineOf("EnemyBaseInfoList", 2), 1) +
                    "expected an enemy name not used before, found \"山贼\" (first on line " +
                    std::to_string(f.LineOf("EnemyBaseInfoList", 0)) + ")";
         }},
        {"recruiting name", [](ConfigFixture& f) { f.SetField("EnemyBaseInfoList", 1, 1, "普通招募"); },
         [](const ConfigFixture& f) {
             // No other enemy has this name, so the check for repeated names lets it through. It
             // is refused because a recruiting achievement already uses it.
             return At("EnemyBaseInfoList", f.LineOf("EnemyBaseInfoList", 1), 1) +
                    "expected an enemy name other than the recruiting achievement \"普通招募\"";
         }},
        {"tower grade", [](ConfigFixture& f) { f.SetField("EnemyBaseInfoList", 2, 2, "2"); },
         [](const ConfigFixture& f) {
             // Row 2 held the fixture's only kind of grade 3. Grade 2 is valid for the row itself,
             // so the fault falls on the section.
             return At("EnemyBaseInfoList", f.MarkerLine("EnemyBaseInfoList")) +
                    "expected an enemy kind of grade 3 for the trial tower, found none";
         }},
    });
}

// The instance and TextProvider are static and outlive a test, so the order of steps matters:
// reset, fail, succeed, reset, fail again.
TEST(ConfigFaults, AFaultLeavesNoReaderBehind) {
    using Single = NS_UF::SingleBase<ReadConfig>;
    // Drops an instance that an earlier test may have left, since Instance() would otherwise
    // return that one and read nothing.
    Single::Reset();
    ConfigFixture broken;
    broken.Remove("MapDataList");
    // The function refers to a local fixture but is stored in a static, so it has to be replaced
    // before this test ends.
    ReadConfig::TextProvider = [&] { return broken.Text(); };
    EXPECT_THROW(Single::Instance(), ConfigError);
    // The constructor threw, so nothing may be kept; the next call to Instance() then starts a new
    // read.
    EXPECT_FALSE(Single::HasInstance());

    ReadConfig::TextProvider = [] { return test_support::MinimalConfigText(); };
    // The call that failed before now succeeds, and the twelve maps show that the new text was
    // read.
    EXPECT_EQ(Single::Instance().MapDataGather().MapDataList.size(), 12u);
    // Needed again, or the reader just made would be returned below and the missing provider never
    // noticed.
    Single::Reset();

    // Having no provider at all is reported as a ConfigError too. The static is left null, with no
    // reference to the local fixture.
    ReadConfig::TextProvider = nullptr;
    EXPECT_THROW(Single::Instance(), ConfigError);
}

}  // namespace
