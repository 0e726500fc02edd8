/*
 * Builds a configuration text in memory from an ordered list of named sections, each holding rows
 * already joined with $|$. The constructor fills the list from literals and small generators,
 * tests edit it, and Text() writes out whatever it holds at that moment. Edits are not checked
 * against any format, so a test can produce broken text. The line lookups recount the same list,
 * so they match a text taken after the last edit. ScopedFixtureConfig turns such a text into the
 * shared ReadConfig.
 */
#include "tests/support/config_fixture.h"

#include <stdexcept>

#include "config/config_text.h"
#include "config/read_config.h"

namespace test_support {
namespace {

// The separator goes before each field but the first, so an empty list gives an empty row. Fields
// are not escaped: one that contains $|$ itself reads back as two.
std::string Join(const std::vector<std::string>& fields) {
    std::string row;
    for (size_t i = 0; i < fields.size(); ++i) row += (i ? "$|$" : "") + fields[i];
    return row;
}

std::string N(int value) { return std::to_string(value); }

std::vector<std::string> Cards() {
    return {
        "1$|$青木$|$30$|$20$|$white$|$2$|$1.5$|$5$|$200$|$20$|$30$|$500$|$凡品$|$Arts/card/qm$|$Arts/fight/"
        "qm$|$1.5$|$1",
        "2$|$白霜$|$20$|$35$|$green$|$1$|$2.5$|$4$|$180$|$18$|$28$|$800$|$良品$|$Arts/card/bs$|$Arts/fight/"
        "bs$|$1.4$|$2",
        "3$|$赤炎$|$45$|$25$|$purple$|$3$|$2$|$8$|$300$|$30$|$45$|$3000$|$精品$|$Arts/card/cy$|$Arts/fight/"
        "cy$|$1.2$|$4",
        "4$|$玄光$|$60$|$60$|$red$|$4$|$4$|$12$|$500$|$50$|$70$|$20000$|$神品$|$Arts/card/xg$|$Arts/fight/xg$|$1$|$6",
    };
}

std::vector<std::string> EquipTypes() {
    const char* names[] = {"武器", "头盔", "铠甲", "护手", "腰带", "护腿", "靴子", "项链", "戒指"};
    std::vector<std::string> rows;
    for (int i = 0; i < 9; ++i) rows.push_back(N(i) + "$|$" + names[i]);
    return rows;
}

// A weapon of drawn grade and a fixed-grade helmet for each level 1 to 6.
std::vector<std::string> EquipBases() {
    std::vector<std::string> rows;
    for (int level = 1; level <= 6; ++level) {
        // The ids are 100 * level + 1 for the weapon and + 2 for the helmet, so level 3 gives 301
        // and 302 and no two rows share an id.
        rows.push_back(
            Join({N(100 * level + 1), "0", "铁剑" + N(level), "-1", N(level), "-1", N(10 * level), "2", "0", "0", "0",
                  "5", "0", "0", "0", "0", "Arts/equip/0_" + N(level), N(25 * level), "一把铁剑"}));
        // Field 5 is a list inside a field. Its separator $||$ does not contain $|$, so splitting
        // the row leaves 1$||$3 in one piece.
        rows.push_back(
            Join({N(100 * level + 2), "1", "皮盔" + N(level), "2", N(level), "1$||$3", "0", "0", "3", N(50 * level),
                  N(4 * level), "0", "0", "0", "0", "0", "Arts/equip/1_" + N(level), N(20 * level), "一顶皮盔"}));
    }
    return rows;
}

std::vector<std::string> EnemyLevels() {
    std::vector<std::string> rows;
    // Map 12 names levels up to 5 * 12 = 60, the last row made here, so this bound and the one in
    // Maps() belong together.
    for (int level = 1; level <= 60; ++level) {
        rows.push_back(Join({N(level), N(100 * level), N(10 * level), N(2 * level), N(5 * level), "0", "1"}));
    }
    return rows;
}

std::vector<std::string> PlayerLevels() {
    std::vector<std::string> rows;
    // Starts at 0, unlike the enemy levels, so a row's index equals its level: level 0 carries 100
    // and level 59 carries 6000.
    for (int level = 0; level < 60; ++level) rows.push_back(N(level) + "$|$" + N(100 * (level + 1)));
    return rows;
}

// Map k: enemy levels 5k - 4 to 5k - 2 over its three layers.
std::vector<std::string> Maps() {
    std::vector<std::string> rows;
    for (int k = 1; k <= 12; ++k) {
        rows.push_back(Join({N(k), "第" + N(k) + "图", N(5 * k - 4), N(5 * k), "3", "1", "2", "3", N(10 * k), "1",
                             "Arts/map/" + N(k)}));
    }
    return rows;
}

std::vector<std::string> Mercenaries() {
    std::vector<std::string> rows;
    for (int level = 0; level <= 100; ++level) {
        rows.push_back(Join({N(level), "0.5", "0.3", "1", N(10 * (level + 1))}));
    }
    return rows;
}

}  // namespace

ConfigFixture::ConfigFixture() {
    // The order here is the order in the text. In RecruitInfoList the bands of each row cover 0 to
    // 19999 without a gap, as in 0 to 14999 and 15000 to 19999, so moving one bound means moving
    // its neighbour.
    sections_ = {
        {"BaseCardDataList", Cards()},
        {"EquipTypeList", EquipTypes()},
        {"EquipGradeList",
         {"1$|$破旧$|$0.8", "2$|$普通$|$1", "3$|$精良$|$1.2", "4$|$稀有$|$1.5", "5$|$完美$|$2", "6$|$究极$|$3"}},
        {"EquipBaseList", EquipBases()},
        {"EnemyLevelDataList", EnemyLevels()},
        {"PlayerLevelDataList", PlayerLevels()},
        {"MapDataList", Maps()},
        {"LayerEnemyNumList", {"1$|$2$|$3$|$0$|$0", "2$|$3$|$4$|$0$|$0", "3$|$3$|$5$|$1$|$1"}},
        {"MapDiffcultRatioList", {"1$|$简单$|$1$|$1", "2$|$普通$|$1.5$|$1.5", "3$|$困难$|$2$|$2"}},
        {"EnemyGradeRatioList",
         {"1$|$普通$|$1$|$1$|$0.1$|$white", "2$|$精英$|$1.5$|$2$|$0.3$|$blue", "3$|$首领$|$3$|$5$|$1$|$red"}},
        {"EnemyBaseInfoList",
         {"1$|$山贼$|$1$|$Arts/enemy/sz$|$2$|$Arts/bullet/e1",
          "2$|$山贼头目$|$2$|$Arts/enemy/szt$|$1.8$|$Arts/bullet/e2",
          "3$|$山大王$|$3$|$Arts/enemy/sdw$|$1.5$|$Arts/bullet/e3"}},
        {"MercenaryDataList", Mercenaries()},
        {"OccupationDataList",
         {"1$|$战士$|$力量-智力>20$|$攻击+30%$|$Arts/bullet/zs", "2$|$法师$|$智力-力量>20$|$攻击+30%$|$Arts/bullet/fs",
          "3$|$骑士$|$力量-智力>10$|$攻击-15%，防御+15$|$Arts/bullet/qs",
          "4$|$牧师$|$智力-力量>10$|$治疗队友$|$Arts/bullet/ms"}},
        {"RankItemDataList",
         {"1$|$新兵$|$1$|$无$|$0$|$100", "2$|$士兵$|$0.95$|$5%$|$1$|$500", "3$|$队长$|$0.9$|$10%$|$2$|$2000",
          "4$|$校尉$|$0.8$|$20%$|$3$|$8000", "5$|$将军$|$0.7$|$30%$|$4$|$30000", "6$|$元帅$|$0.5$|$50%$|$5$|$-1"}},
        {"RecruitInfoList",
         {"普通招募$|$1$|||$0$|||$9999$||$2$|||$10000$|||$19999$|$100$|$1",
          "高级招募$|$2$|||$0$|||$14999$||$3$|||$15000$|||$19999$|$500$|$1",
          "顶级招募$|$3$|||$0$|||$18999$||$4$|||$19000$|||$19999$|$2000$|$1",
          "终极招募$|$3$|||$0$|||$9999$||$4$|||$10000$|||$19999$|$10000$|$1"}},
        {"SkillBaseDataList",
         {"0$|$火球$|$1$|$1$|$10$|$5$|$造成{0}点伤害$|$Arts/skill/hq$|$Arts/bullet/hq",
          "1$|$治愈$|$2$|$1$|$8$|$4$|$恢复{0}点血量$|$Arts/skill/zy$|$Arts/bullet/zy",
          "2$|$坚韧$|$0$|$0$|$2$|$1$|$防御+{0}$|$Arts/skill/jr$|$Arts/bullet/jr"}},
        {"MetrailBaseDataList",
         {"10001$|$1$|$兑换石$|$4$|$0$|$Arts/metrail/10001$|$10$|$在黑市兑换宝箱",
          "10002$|$1$|$升级石$|$4$|$0$|$Arts/metrail/10002$|$10$|$升级挂机收益",
          "10003$|$1$|$强化石$|$4$|$0$|$Arts/metrail/10003$|$10$|$强化装备"}},
        {"EquipSpeInfoList",
         {"1$|$0$|$试炼之刃$|$7$|$Arts/equip/s1$|$500$|$-1$|$0$||$1$||$2$||$3$|$6$||$7$||$8$|$0$||$2$|$塔中所得的剑",
          "2$|$1$|$试炼之盔$|$7$|$Arts/equip/s2$|$400$|$1$||$2$|$4$||$5$|$9$||$10$|$1$||$3$|$塔中所得的盔"}},
    };
}

// Returns the first section of that name by reference, so rows can be changed directly. Do not
// keep the reference across Add or Remove, which may move the sections. An unknown name throws, so
// a misspelt one fails at once.
std::vector<std::string>& ConfigFixture::Rows(std::string_view section) {
    for (auto& [name, rows] : sections_) {
        if (name == section) return rows;
    }
    throw std::invalid_argument("the fixture has no section " + std::string(section));
}

const std::vector<std::string>& ConfigFixture::Rows(std::string_view section) const {
    return const_cast<ConfigFixture*>(this)->Rows(section);
}

// Both at() calls throw std::out_of_range before the row is written, so a bad index changes
// nothing.
void ConfigFixture::SetField(std::string_view section, size_t row, size_t field, std::string_view value) {
    std::string& line = Rows(section).at(row);
    std::vector<std::string> fields = NsBasic::SplitStr(line, "$|$");
    fields.at(field) = std::string(value);
    line = Join(fields);
}

// Drops every section of that name, and does nothing when there is none.
void ConfigFixture::Remove(std::string_view section) {
    std::erase_if(sections_, [&](const auto& s) { return s.first == section; });
}

// A name already present is accepted: the text then has two such markers, while Rows and
// MarkerLine find only the first.
void ConfigFixture::Add(std::string section, std::vector<std::string> rows) {
    sections_.emplace_back(std::move(section), std::move(rows));
}

std::string ConfigFixture::Text(std::string_view lineEnd) const {
    std::string text;
    for (const auto& [name, rows] : sections_) {
        text += "$start$" + name;
        text += lineEnd;
        for (const std::string& row : rows) {
            text += row;
            text += lineEnd;
        }
    }
    return text;
}

int ConfigFixture::MarkerLine(std::string_view section) const {
    int line = 1;
    for (const auto& [name, rows] : sections_) {
        if (name == section) return line;
        line += 1 + static_cast<int>(rows.size());
    }
    throw std::invalid_argument("the fixture has no section " + std::string(section));
}

int ConfigFixture::LineOf(std::string_view section, size_t row) const {
    return MarkerLine(section) + 1 + static_cast<int>(row);
}

std::string MinimalConfigText() { return ConfigFixture().Text(); }

ScopedFixtureConfig::ScopedFixtureConfig() : ScopedFixtureConfig(ConfigFixture()) {}

ScopedFixtureConfig::ScopedFixtureConfig(const ConfigFixture& fixture) {
    // The reader is built before Install is called, so a text that makes its constructor throw
    // leaves the shared instance as it was.
    NS_UF::SingleBase<NsBasic::ReadConfig>::Install(std::make_unique<NsBasic::ReadConfig>(fixture.Text()));
}

// Clears the instance rather than restoring an earlier one, so two of these objects must not
// overlap in time.
ScopedFixtureConfig::~ScopedFixtureConfig() { NS_UF::SingleBase<NsBasic::ReadConfig>::Reset(); }

const NsBasic::ReadConfig& ScopedFixtureConfig::Config() const {
    return NS_UF::SingleBase<NsBasic::ReadConfig>::Instance();
}

}  // namespace test_support
