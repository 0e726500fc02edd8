/*
 * Tests facts across configuration tables that are already built, and stops at the first broken
 * one by throwing a ConfigError that names its place in the text. CheckConfigFacts runs the group
 * checks in turn; they read tables from the ReadConfig and give a Places helper the section name
 * and row position, which it turns into a line number through the ConfigText. Row counts are
 * tested before rows are indexed by a fixed range, and within a check later tests rely on earlier
 * ones having thrown. Nothing is changed or repaired, so a normal return is the only sign of
 * success.
 */
#include "config/config_checks.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <string>

#include "config/base_data.h"
#include "config/config_error.h"
#include "config/config_text.h"
#include "config/read_config.h"

namespace NsBasic {
namespace {

constexpr int kRecruitDraws = 20000;  // the pub draws 0 to 19999
// Also the number of tiers examined: CheckRecruitTiers accepts further rows without looking at
// them.
constexpr int kPubTiers = 4;
constexpr int kJobs = 4;
constexpr int kMercenaryTopLevel = 100;
// Caps the equipment types in CheckSlotType even when "EquipTypeList" has more rows, since a type
// must also fit a hero's slot.
constexpr int kEquipSlots = 9;
constexpr int kTopEquipLevel = 7;
constexpr int kTopGrade = 6;
constexpr int kMarketOrdinaryLevels = 6;  // the market's chests 1 to 6 sell ordinary pieces
constexpr int kDifficulties = 3;
constexpr int kEnemyGrades = 3;

std::string Str(long long value) { return std::to_string(value); }
std::string Quoted(std::string_view name) {
    std::string quoted;
    quoted.reserve(name.size() + 2);
    quoted += '"';
    quoted += name;
    quoted += '"';
    return quoted;
}

// The place of row `index` of a section, and of the section itself.
class Places {
  public:
    // Keeps only a reference, so the text must outlive this object.
    explicit Places(const ConfigText& text) : text_(text) {}
    // `index` is the position in the built table and is used unchanged as the position in the
    // section. The table must therefore hold one entry for each row, in the order of the text, or
    // the message would name the wrong line.
    ConfigPlace Row(std::string_view section, size_t index, int field = -1, int element = -1) const {
        const ConfigSection& s = text_.Section(section);
        return {section, s.rows.at(index).line, field, element};
    }
    ConfigPlace Whole(std::string_view section) const { return {section, text_.Section(section).line}; }

  private:
    const ConfigText& text_;
};

// Demands a minimum only, so surplus rows pass. `needed` is a count: a table indexed from 0 to 100
// asks for 101 rows. The fault is placed at the section's marker line, because no single row is to
// blame.
void CheckRowCount(const Places& at, std::string_view section, size_t rows, size_t needed, std::string_view what) {
    if (rows < needed) {
        ThrowConfigError(at.Whole(section),
                         "expected rows for " + std::string(what) + ", found " + Str(rows) + " rows");
    }
}

void CheckJobIds(const Places& at, std::string_view section, size_t row, int field, const std::vector<int>& ids,
                 size_t jobs) {
    for (size_t i = 0; i < ids.size(); ++i) {
        // An id is a 1-based row of the job table: with 4 jobs, 1 to 4 and -1 pass while 0 and 5
        // fail. An empty list passes, as the loop then does nothing.
        if (ids[i] == -1 || (ids[i] >= 1 && static_cast<size_t>(ids[i]) <= jobs)) continue;
        ThrowConfigError(at.Row(section, row, field, static_cast<int>(i)),
                         "expected a job id from 1 to " + Str(jobs) + ", or -1 for every job, found " + Str(ids[i]));
    }
}

void CheckSlotType(const Places& at, std::string_view section, size_t row, int field, int type, size_t types) {
    // The top type is the smaller of the type count and nine, less one: 12 types give 8, 5 types
    // give 4. With no types it would be -1 and every value would fail; CheckEquipment rules that
    // out by demanding a row first.
    const int top = static_cast<int>(std::min<size_t>(types, kEquipSlots)) - 1;
    if (type < 0 || type > top) {
        ThrowConfigError(at.Row(section, row, field), "expected an equipment type from 0 to " + Str(top) +
                                                          " (a row of \"EquipTypeList\" and a hero's slot), found " +
                                                          Str(type));
    }
}

void CheckEquipLevel(const Places& at, std::string_view section, size_t row, int field, int level) {
    if (level < 1 || level > kTopEquipLevel) {
        ThrowConfigError(at.Row(section, row, field),
                         "expected an equipment level from 1 to " + Str(kTopEquipLevel) + ", found " + Str(level));
    }
}

// List tables are tested by their length and keyed tables by looking up each id, because a keyed
// table can have plenty of entries and still lack one of the ids needed.
void CheckProgression(const ReadConfig& config, const Places& at) {
    CheckRowCount(at, "OccupationDataList", config.OccupationGather().occupationDataList.size(), kJobs,
                  "the jobs 1 to 4");
    CheckRowCount(at, "PlayerLevelDataList", config.LevelDataGather().PlayerLevelDataList.size(),
                  BaseData::MaxPlayerLevel, "the hero levels 0 to 59");
    CheckRowCount(at, "MercenaryDataList", config.MercenaryDataGather().MercenaryDataList.size(),
                  kMercenaryTopLevel + 1, "the mercenary levels 0 to 100");
    for (int rank = 1; rank <= RankDataGather::MaxRankId; ++rank) {
        if (!config.RankDataGather().RankItemDataDic.contains(rank)) {
            ThrowConfigError(at.Whole("RankItemDataList"),
                             "expected a row for the rank id " + Str(rank) + ", found none");
        }
    }
    for (int id : {10001, 10002, 10003}) {
        if (!config.MetrailGather().MetrailBaseDataDic.contains(id)) {
            ThrowConfigError(at.Whole("MetrailBaseDataList"),
                             "expected a row for the material id " + Str(id) + ", found none");
        }
    }
}

void CheckSkills(const ReadConfig& config, const Places& at) {
    const auto& skills = config.SkillDataGather().SkillBaseDataList;
    for (size_t i = 0; i < skills.size(); ++i) {
        // With the id equal to the position, an id can index the list directly. Removing a row
        // shifts those after it: without the row of id 5, position 5 holds id 6 and is reported
        // here.
        if (skills[i]->id != static_cast<int>(i)) {
            ThrowConfigError(at.Row("SkillBaseDataList", i, 0), "expected the id " + Str(static_cast<long long>(i)) +
                                                                    " (a skill's id is its row position), found " +
                                                                    Str(skills[i]->id));
        }
    }
    const auto& byKind = config.SkillDataGather().SkillBaseDataListDictionary;
    if (byKind.at(true).empty() || byKind.at(false).empty()) {
        ThrowConfigError(at.Whole("SkillBaseDataList"),
                         "expected at least one passive skill (type 0) and one active skill (any other type)");
    }
}

// Disjoint ranges of draws, merged with their neighbours, by first draw.
using DrawRanges = std::map<int, int>;

// The first draw from `first` on that no range holds.
int FirstUncovered(const DrawRanges& covered, int first) {
    // upper_bound finds the first range that starts after `first`, so only the range before it can
    // hold `first`. One step is enough because Cover joins touching ranges: with 0 to 9999
    // covered, a `first` of 5000 gives 10000, and no other range can start there.
    auto next = covered.upper_bound(first);
    if (next != covered.begin() && std::prev(next)->second >= first) return std::prev(next)->second + 1;
    return first;
}

// Adds the draws `first` to `last` and keeps the map's rule that its ranges neither overlap nor
// touch, which FirstUncovered depends on. Expects `first` to be no greater than `last`; the caller
// skips other ranges.
void Cover(DrawRanges& covered, int first, int last) {
    auto next = covered.upper_bound(first);
    // A range on the left is absorbed when it overlaps or ends right before `first`, hence the -1:
    // adding 100 to 200 to 0 to 99 leaves 0 to 200. This also removes an entry with the same
    // start, which would otherwise make the final emplace do nothing.
    if (next != covered.begin() && std::prev(next)->second >= first - 1) {
        --next;
        first = next->first;
        last = std::max(last, next->second);
        next = covered.erase(next);
    }
    // Absorbs ranges on the right that overlap or begin right after `last`. Adding 50 to 149
    // between 0 to 49 and 150 to 199 first becomes 0 to 149 above, then 0 to 199 here.
    while (next != covered.end() && next->first <= last + 1) {
        last = std::max(last, next->second);
        next = covered.erase(next);
    }
    covered.emplace(first, last);
}

// The pub maps each draw to the card of the first range that holds it: every
// draw needs such a range, and its card must exist.
void CheckRecruitTiers(const ReadConfig& config, const Places& at) {
    const auto& tiers = config.RecruitDataGather().RecruitInfoList;
    if (tiers.size() < kPubTiers) {
        ThrowConfigError(at.Whole("RecruitInfoList"),
                         "expected at least 4 recruiting tiers, found " + Str(static_cast<long long>(tiers.size())));
    }
    const auto& cards = config.CardDataGather().BaseCardDic;
    for (size_t t = 0; t < kPubTiers; ++t) {
        DrawRanges covered;  // the draws that earlier ranges of the tier hold
        const auto& ranges = tiers[t].probabilities;
        for (size_t j = 0; j < ranges.size(); ++j) {
            // Clips the range to the draws that can occur, so an end of 25000 counts as 19999. A
            // range that is reversed or lies wholly outside is then skipped, with its card id left
            // untested.
            const int first = std::max(ranges[j].StartNum, 0);
            const int last = std::min(ranges[j].EndNum, kRecruitDraws - 1);
            if (first > last) continue;
            // A card matters only if its range wins at least one draw. After a range of 0 to 9999,
            // one of 5000 to 19999 first wins the draw 10000 and needs an existing card; one of
            // 100 to 200 also gives 10000, which is past its end, so its card is not looked up.
            const int reached = FirstUncovered(covered, first);
            if (reached <= last && !cards.contains(ranges[j].CardId)) {
                ThrowConfigError(at.Row("RecruitInfoList", t, 1, static_cast<int>(j)),
                                 "expected a card id of \"BaseCardDataList\" for the draw " + Str(reached) +
                                     ", found " + Str(ranges[j].CardId));
            }
            // Has to follow the card test: covered any earlier, the range would seem hidden by
            // itself and its card would go untested.
            Cover(covered, first, last);
        }
        // A complete tier has merged into the single range 0 to 19999, which gives 20000 here. If
        // the draws 500 to 599 are missing, the result is 500, the first gap.
        const int uncovered = FirstUncovered(covered, 0);
        if (uncovered < kRecruitDraws) {
            ThrowConfigError(
                at.Row("RecruitInfoList", t, 1),
                "expected the ranges to cover every draw from 0 to 19999, found none for " + Str(uncovered));
        }
    }
}

void CheckEquipment(const ReadConfig& config, const Places& at) {
    const EquipGather& equips = config.EquipGather();
    // The limit for job ids is the actual row count, so a fifth row makes the job id 5 valid.
    // kJobs is only the minimum that CheckProgression demands.
    const size_t jobs = config.OccupationGather().occupationDataList.size();
    CheckRowCount(at, "EquipTypeList", equips.EquipTypeList.size(), 1, "the equipment types");
    CheckRowCount(at, "EquipGradeList", equips.EquipGradeList.size(), kTopGrade, "the equipment grades 1 to 6");
    for (size_t i = 0; i < equips.EquipBaseList.size(); ++i) {
        const EquipBase& e = equips.EquipBaseList[i];
        CheckSlotType(at, "EquipBaseList", i, 1, e.type, equips.EquipTypeList.size());
        if (e.grade != -1 && (e.grade < 1 || e.grade > kTopGrade)) {
            ThrowConfigError(at.Row("EquipBaseList", i, 3),
                             "expected a grade from 1 to 6, or -1 for a drawn grade, found " + Str(e.grade));
        }
        CheckEquipLevel(at, "EquipBaseList", i, 4, e.level);
        CheckJobIds(at, "EquipBaseList", i, 5, *e.occupationIds, jobs);
    }
    // Rows that are valid one by one can still leave out a level, so the levels 1 to 6 are looked
    // up separately. Level 7 is accepted in a row but not demanded here.
    for (int level = 1; level <= kMarketOrdinaryLevels; ++level) {
        if (!equips.EquipLevelBaseDictionary.contains(level)) {
            ThrowConfigError(at.Whole("EquipBaseList"), "expected equipment templates of level " + Str(level) +
                                                            " for the market's chest, found none");
        }
    }
}

void CheckSpecialEquipment(const ReadConfig& config, const Places& at) {
    const auto& specials = config.SpecialDataGather().EquipSpecInfoList;
    const size_t jobs = config.OccupationGather().occupationDataList.size();
    const size_t types = config.EquipGather().EquipTypeList.size();
    if (specials.empty()) {
        ThrowConfigError(at.Whole("EquipSpeInfoList"), "expected at least one special equipment template, found none");
    }
    // An empty main-attribute list only means pieces without main attributes;
    // the extra attributes and set bonus are drawn from their lists.
    auto checkIds = [&](size_t row, int field, const std::vector<int>& ids, int low, int high, const char* noun,
                        bool mayBeEmpty) {
        // The loop below does nothing for an empty list, so emptiness needs a test of its own.
        if (ids.empty() && !mayBeEmpty) {
            ThrowConfigError(at.Row("EquipSpeInfoList", row, field), std::string("expected at least one ") + noun);
        }
        for (size_t k = 0; k < ids.size(); ++k) {
            if (ids[k] < low || ids[k] > high) {
                // The article follows from the noun's first letter, which suits the three nouns
                // passed below. A new noun that starts with another vowel needs a wider test.
                ThrowConfigError(at.Row("EquipSpeInfoList", row, field, static_cast<int>(k)),
                                 std::string(noun[0] == 'e' ? "expected an " : "expected a ") + noun + " from " +
                                     Str(low) + " to " + Str(high) + ", found " + Str(ids[k]));
            }
        }
    };
    for (size_t i = 0; i < specials.size(); ++i) {
        const EquipSpecInfo& s = specials[i];
        CheckSlotType(at, "EquipSpeInfoList", i, 1, s.type, types);
        CheckEquipLevel(at, "EquipSpeInfoList", i, 3, s.level);
        CheckJobIds(at, "EquipSpeInfoList", i, 6, *s.occupationIds, jobs);
        // The main and extra ids have separate ranges, so an id put in the wrong list is caught: a
        // 6 among the main attributes lies outside 0 to 5.
        checkIds(i, 7, s.metaList, 0, 5, "main-attribute id", true);
        checkIds(i, 8, s.otherList, 6, 10, "extra-attribute id", false);
        checkIds(i, 9, s.batterList, 0, 3, "set-bonus id", false);
    }
}

// The map battle places commons anywhere on layers 1 and 2 and from the
// second row on later, elites and lords in the front row of five; two enemies
// on one place would leave a layer that can never be cleared.
void CheckLayers(const ReadConfig& config, const Places& at) {
    const auto& layers = config.MapDataGather().LayerEnemyNumList;
    for (size_t i = 0; i < layers.size(); ++i) {
        const LayerEnemyNum& row = layers[i];
        // Row i describes layer i + 1, so rows 0 and 1 are the layers 1 and 2. From layer 3 on,
        // one row of places is kept free for elites and lords, which lowers the limit for commons
        // by EnemyPlaneCol.
        const bool early = i < 2;
        const int places = early ? BaseData::EnemyPlaneNum : BaseData::EnemyPlaneNum - BaseData::EnemyPlaneCol;
        auto fail = [&](int field, const std::string& what) {
            ThrowConfigError(at.Row("LayerEnemyNumList", i, field), what);
        };
        if (row.CommonMinNum < 0)
            fail(1, "expected a number of common enemies of at least 0, found " + Str(row.CommonMinNum));
        // The minimum is known to be at least 0 here, so this also rules out a negative maximum.
        if (row.CommonMaxNum < row.CommonMinNum) {
            fail(2,
                 "expected at least the smallest number " + Str(row.CommonMinNum) + ", found " + Str(row.CommonMaxNum));
        }
        if (row.CommonMaxNum > places) {
            fail(2, std::string("expected at most ") + Str(places) + " common enemies " +
                        (early ? "on layers 1 and 2" : "from layer 3 on") + ", found " + Str(row.CommonMaxNum));
        }
        if (early) {
            if (row.CreamNum != 0) fail(3, "expected no elite enemies on layers 1 and 2, found " + Str(row.CreamNum));
            if (row.LordNum != 0) fail(4, "expected no lord enemies on layers 1 and 2, found " + Str(row.LordNum));
            continue;
        }
        if (row.CreamNum < 0) fail(3, "expected a number of elite enemies of at least 0, found " + Str(row.CreamNum));
        if (row.LordNum < 0) fail(4, "expected a number of lord enemies of at least 0, found " + Str(row.LordNum));
        // Elites and lords share the front row, so their sum is what counts: 3 and 2 fit, while 3
        // and 3 fail although each number alone would fit. The fault is reported at the elite
        // field.
        if (row.CreamNum + row.LordNum > BaseData::EnemyPlaneCol) {
            fail(3, "expected at most 5 elite and lord enemies together (the front row), found " +
                        Str(static_cast<long long>(row.CreamNum) + row.LordNum));
        }
    }
}

void CheckMaps(const ReadConfig& config, const Places& at) {
    const MapDataGather& world = config.MapDataGather();
    CheckRowCount(at, "MapDataList", world.MapDataList.size(), BaseData::MaxMapNum, "the maps 1 to 12");
    CheckRowCount(at, "MapDiffcultRatioList", world.MapDiffcultRatioList.size(), kDifficulties,
                  "the difficulties 1 to 3");
    CheckRowCount(at, "EnemyGradeRatioList", world.EnemyGradeRatioList.size(), kEnemyGrades, "the enemy grades 1 to 3");
    const long long enemyLevels = static_cast<long long>(config.LevelDataGather().EnemyLevelDataList.size());
    const long long layerRows = static_cast<long long>(world.LayerEnemyNumList.size());
    const long long kinds = static_cast<long long>(world.EnemyBaseInfoList.size());
    const auto& buckets = config.EquipGather().EquipLevelBaseDictionary;
    // Visits exactly MaxMapNum rows, which the count test above has shown to exist. Rows beyond
    // them are not tested.
    for (size_t i = 0; i < BaseData::MaxMapNum; ++i) {
        const MapData& map = world.MapDataList[i];
        auto fail = [&](int field, const std::string& what) {
            ThrowConfigError(at.Row("MapDataList", i, field), what);
        };
        if (map.layer < 1) fail(4, "expected at least 1 layer, found " + Str(map.layer));
        if (map.layer > layerRows) {
            fail(4, "expected at most " + Str(layerRows) + " layers (the rows of \"LayerEnemyNumList\"), found " +
                        Str(map.layer));
        }
        // Layer n fights enemies of level MinLevel + n - 1.
        const long long lowest = map.MinLevel;
        // Counted in long long so that a huge level in the text cannot overflow before it is
        // compared. A MinLevel of 5 with 3 layers gives the levels 5 to 7, and
        // "EnemyLevelDataList" must reach the last of them.
        const long long highest = lowest + map.layer - 1;
        if (lowest < 1 || highest > enemyLevels) {
            fail(2, "expected rows of \"EnemyLevelDataList\" for the enemy levels " + Str(lowest) + " to " +
                        Str(highest) + " of its layers, found rows for 1 to " + Str(enemyLevels));
        }
        const int enemyIds[] = {map.CommonEnemyId, map.CreamEnemyId, map.LordEnemyId};
        // Enemy ids count from 1, so the number of rows is itself a valid id. `k` also picks the
        // reported field, 5, 6 or 7, so the array must keep the order of the fields.
        for (int k = 0; k < 3; ++k) {
            if (enemyIds[k] < 1 || enemyIds[k] > kinds) {
                fail(5 + k, "expected an enemy id from 1 to " + Str(kinds) +
                                " (a row of \"EnemyBaseInfoList\"), found " + Str(enemyIds[k]));
            }
        }
        // Looks up the equipment level for every tenth enemy level of the map. The range test
        // above has already bounded both ends by the row count of the enemy levels.
        for (int level = static_cast<int>(lowest); level <= highest; level += 10) {
            const int bucket = EquipGather::EquipLevelForEnemyLevel(level);
            if (!buckets.contains(bucket)) {
                fail(2, "expected equipment templates of level " + Str(bucket) +
                            " in \"EquipBaseList\" for the drops of enemy level " + Str(level) + ", found none");
            }
        }
        // Steps of ten can jump over the last level: 5 to 28 visits 5, 15 and 25, so 28 is tested
        // by itself.
        const int top = EquipGather::EquipLevelForEnemyLevel(static_cast<int>(highest));
        if (!buckets.contains(top)) {
            fail(2, "expected equipment templates of level " + Str(top) +
                        " in \"EquipBaseList\" for the drops of enemy level " + Str(highest) + ", found none");
        }
    }
}

void CheckEnemies(const ReadConfig& config, const Places& at) {
    const auto& enemies = config.MapDataGather().EnemyBaseInfoList;
    // The keys are views of the names inside the enemy list, which must stay unchanged while this
    // map is in use.
    std::map<std::string_view, size_t> firstRow;
    const auto& reserved = AchievementGather::RecruitNames();
    for (size_t i = 0; i < enemies.size(); ++i) {
        const std::string& name = enemies[i].name;
        if (std::find(reserved.begin(), reserved.end(), name) != reserved.end()) {
            ThrowConfigError(at.Row("EnemyBaseInfoList", i, 1),
                             "expected an enemy name other than the recruiting achievement " + Quoted(name));
        }
        // emplace leaves an existing entry alone, so for a repeated name `it` still points at the
        // row that used it first, and the message can give that row's line.
        auto [it, added] = firstRow.emplace(name, i);
        if (!added) {
            ThrowConfigError(at.Row("EnemyBaseInfoList", i, 1),
                             "expected an enemy name not used before, found " + Quoted(name) + " (first on line " +
                                 Str(at.Row("EnemyBaseInfoList", it->second).line) + ")");
        }
    }
    const auto& byGrade = config.SpecialDataGather().EnemyGradeInfoDic;
    for (int grade = 1; grade <= kEnemyGrades; ++grade) {
        if (!byGrade.contains(grade)) {
            ThrowConfigError(at.Whole("EnemyBaseInfoList"),
                             "expected an enemy kind of grade " + Str(grade) + " for the trial tower, found none");
        }
    }
}

}  // namespace

// The order decides which fault is reported when there are several. CheckEquipment has to run
// before CheckSpecialEquipment, whose type limit makes sense only once "EquipTypeList" is known to
// have a row.
void CheckConfigFacts(const ReadConfig& config, const ConfigText& text) {
    const Places at(text);
    CheckProgression(config, at);
    CheckSkills(config, at);
    CheckRecruitTiers(config, at);
    CheckEquipment(config, at);
    CheckSpecialEquipment(config, at);
    CheckEnemies(config, at);
    CheckLayers(config, at);
    CheckMaps(config, at);
}

}  // namespace NsBasic
