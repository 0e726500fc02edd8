/*
 * Builds item records, turns them into the rich text of the item views, and edits their attributes
 * for the reroll. Main attributes go through one table that pairs each id with its label and
 * fields; extra attributes go through OtherField, which maps an id to its summed field. Texts and
 * edits use the same mappings, so an id means the same in both. Names of grades, types and jobs
 * are read from the configuration at each call, so it must be loaded before those texts are asked
 * for. GetSpecBatter works out the set bonus from the stats it is given and changes nothing.
 */
#include "state/article_data.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "config/read_config.h"
#include "config/text_format.h"

namespace NsBasic {
namespace {

const ReadConfig& Config() { return ReadConfig::Instance(); }

// A grade no row names (a damaged material stack) shows no name rather than ending the game.
const std::string& GradeName(int grade) {
    // Static because the function returns a reference. Grades count from 1, so grade 3 reads
    // grades[2] and grade 0 has no name.
    static const std::string kNone;
    const auto& grades = Config().EquipGather().EquipGradeList;
    return grade >= 1 && grade <= static_cast<int>(grades.size()) ? grades[static_cast<size_t>(grade - 1)].name : kNone;
}

// One main attribute as the views walk them: attack, speed, power, wisdom, blood, defense.
struct MetaField {
    int id;
    const char* label;
    float ArticleData::*value;
    float ArticleData::*ratio;
};

// The row order is the order of the lines in GetEquipMetaInfo and of the ids in GetMetaIndexList.
// A new attribute needs its value and its ratio field in the same row.
constexpr std::array<MetaField, 6> kMetaFields{{
    {0, "攻击：", &ArticleData::attack, &ArticleData::attackRatio},
    {1, "攻速：", &ArticleData::seed, &ArticleData::seedRatio},
    {2, "力量：", &ArticleData::power, &ArticleData::powerRatio},
    {3, "智力：", &ArticleData::wisdom, &ArticleData::wisdomRatio},
    {4, "血量：", &ArticleData::blood, &ArticleData::bloodRatio},
    {5, "防御：", &ArticleData::defense, &ArticleData::defenseRatio},
}};

// The summed field of an extra attribute id, null for any other id.
float ArticleData::*OtherField(int id) {
    switch (id) {
        case 6:
            return &ArticleData::hurt;
        case 7:
            return &ArticleData::bloodUp;
        case 8:
            return &ArticleData::BeTreated;
        case 9:
            return &ArticleData::treat;
        case 10:
            return &ArticleData::reduceHurt;
        default:
            return nullptr;
    }
}

// Every id other than 6 to 9 gets the label of id 10, so callers must first rule out unknown ids
// with OtherField.
const char* OtherLabel(int id) {
    switch (id) {
        case 6:
            return "攻击增益：";
        case 7:
            return "血量加成：";
        case 8:
            return "受到治疗：";
        case 9:
            return "治疗增益：";
        default:
            return "减少受伤：";
    }
}

// The separator goes only between lines: one line comes back unchanged and an empty list gives an
// empty text.
std::string Join(const std::vector<std::string>& lines, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) out += separator;
        out += lines[i];
    }
    return out;
}

}  // namespace

// Fields not set here keep their defaults, so a stack has level 0, no attributes and null lists,
// which the text methods accept.
std::shared_ptr<ArticleData> ArticleData::FromMetrail(const MetrailBaseData& material, int num) {
    auto stack = std::make_shared<ArticleData>();
    stack->id = material.id;
    stack->num = num;
    stack->type = material.type;
    stack->name = material.name;
    stack->price = material.price;
    stack->icon = material.icon;
    stack->describe = material.describe;
    stack->grade = material.grade;
    return stack;
}

std::shared_ptr<ArticleData> ArticleData::FromRolled(const RolledEquip& rolled) {
    auto article = std::make_shared<ArticleData>();
    CopyRolled(rolled, *article);
    return article;
}

std::string ArticleData::GetEquipBaseInfo() const {
    // The placeholders are numbered by argument, not by place: {4}, the type, is printed first.
    // The closing line break, with the one that starts each attribute in GetEquipInfo, leaves an
    // empty line between the two blocks.
    return Format("类型：{4}\n星级：{0}\n品质：{1}\n售价：{2}\n适用职业：{3}\n", level, GradeName(grade),
                  FormatF0(price), GetOccupString(), Config().EquipGather().GetArticleTypeById(type));
}

std::string ArticleData::GetEquipInfo() const {
    // Only values above 0 get a line. Speed comes last here and is the only one with a percent
    // sign, unlike the table order of GetEquipMetaInfo.
    std::string text = GetEquipBaseInfo();
    if (attack > 0) text += "\n攻击：" + FormatF0(attack);
    if (power > 0) text += "\n力量：" + FormatF0(power);
    if (wisdom > 0) text += "\n智力：" + FormatF0(wisdom);
    if (blood > 0) text += "\n血量：" + FormatF0(blood);
    if (defense > 0) text += "\n防御：" + FormatF0(defense);
    if (seed > 0) text += "\n攻速：" + FormatF0(seed) + "%";
    return text;
}

std::string ArticleData::GetMetrialBaseInfo() const {
    return Format("类型：材料\n品质：{0}\n售价：{1}", GradeName(grade), FormatF0(price));
}

std::string ArticleData::GetMarketBaseInfo() const {
    return Format("类型：宝箱\n品质：{0}\n星级：Lv{1}\n售价：{2}兑换石", GradeName(grade), level, FormatF0(price));
}

std::string ArticleData::GetOccupString() const {
    if (!occupationIds) return "";
    // The -1 means every job only when it stands alone; in a longer list it is looked up like any
    // other id. A null list gives an empty text.
    if (occupationIds->size() == 1 && occupationIds->front() == -1) return "全职业";
    const OccupationGather& jobs = Config().OccupationGather();
    std::vector<std::string> names;
    for (int id : *occupationIds) names.push_back(jobs.GetOccupationNameById(id));
    return Join(names, ",");
}

std::string ArticleData::GetEquipMetaInfo() const {
    std::vector<std::string> lines;
    for (const MetaField& f : kMetaFields) {
        const float value = this->*f.value;
        // Written as a negation so that a value that is not a number is left out too.
        if (!(value > 0)) continue;
        const float ratio = this->*f.ratio;
        const std::optional<std::string> shown = GetShowRatio(ratio);
        // A ratio below 0.1 leaves the value plain, without percent or colour. A ratio of 0.92
        // adds (92%) and turns the line orange.
        if (!shown) {
            lines.push_back(f.label + FormatFixed1(value));
        } else {
            lines.push_back(Format(std::string(f.label) + "{0}   <color={2}><size=25>({1}%)</size></color>",
                                   FormatFixed1(value), *shown, GetRatioColor(ratio)));
        }
    }
    return Join(lines, "\n");
}

bool ArticleData::HasOtherInfo() const { return OtherIds && !OtherIds->empty(); }

std::string ArticleData::GetEquipOtherInfo() const {
    if (!HasOtherInfo()) return "";
    // The three lists run in step; a damaged save may have cut one short, so
    // only the entries all three hold are shown.
    std::size_t count = OtherIds->size();
    // A missing list counts as length 0, so nothing is shown; with 3 ids, 3 values and 2 ratios
    // the first two entries are used.
    count = std::min(count, OtherValues ? OtherValues->size() : 0);
    count = std::min(count, OtherRatios ? OtherRatios->size() : 0);
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < count; ++i) {
        const int id = (*OtherIds)[i];
        // Skipped because OtherLabel would otherwise present an unknown id as damage reduction.
        if (!OtherField(id)) continue;
        const float ratio = (*OtherRatios)[i];
        lines.push_back(Format(std::string("<color={2}>") + OtherLabel(id) + "{0}   <size=25>({1}%)</size></color>",
                               FormatFixed1((*OtherValues)[i]), GetShowRatio(ratio).value_or(""),
                               GetRatioColor(ratio)));
    }
    return Join(lines, "\n");
}

std::string ArticleData::GetEquipSpecInfo() const {
    if (!batterInfo) return "";
    return Format("{0}：{1}，{2}", batterInfo->name, batterInfo->valueStr, batterInfo->numStr);
}

std::optional<std::string> ArticleData::GetShowRatio(float ratio) {
    // The thresholds are double constants: a ratio of 0.998f lies just above
    // 0.998 and shows "100", while 0.1f shows "10".
    const double r = ratio;
    if (r < 0.1) return std::nullopt;
    if (r > 0.998) return "100";
    const float percent = ratio * 100.0f;
    // The cast cuts the fraction off instead of rounding: 0.995 shows 99, and only a ratio above
    // 0.998 shows 100.
    return std::to_string(static_cast<int>(percent));
}

// Red marks both ends, below 0.1 and above 0.95. The limits are strict and compared as doubles:
// 0.9f lies just under 0.9, so it is purple, not orange.
std::string ArticleData::GetRatioColor(float ratio) {
    const double r = ratio;
    if (r < 0.1 || r > 0.95) return "red";
    if (r > 0.9) return "orange";
    if (r > 0.85) return "purple";
    if (r > 0.65) return "green";
    return "gray";
}

std::vector<int> ArticleData::GetMetaIndexList() const {
    std::vector<int> ids;
    for (const MetaField& f : kMetaFields)
        if (this->*f.value > 0) ids.push_back(f.id);
    return ids;
}

// Replaces value and ratio together, so the shown percent keeps matching the value. An id outside
// 0 to 5 changes nothing.
void ArticleData::SetMetaAttrByIndex(int index, float value, float ratio) {
    for (const MetaField& f : kMetaFields) {
        if (f.id != index) continue;
        this->*f.value = value;
        this->*f.ratio = ratio;
    }
}

// Changes only the summed field; OtherIds, OtherValues and OtherRatios stay as they are, so the
// caller must update them to keep the texts in step. Swapping a roll of 4 for one of 7 takes two
// calls, with 4 and -1, then 7 and 1, for a net gain of 3.
void ArticleData::ReduceOtherInfo(int id, float value, int reOrAdd) {
    float ArticleData::*field = OtherField(id);
    if (!field) return;
    const float change = static_cast<float>(reOrAdd) * value;
    this->*field += change;
}

// Each bonus id serves one type: id 0 counts power for type 2, ids 2 and 3 count the lead of one
// stat over the other for type 1, and id 1 counts wisdom for the remaining types. A pair that does
// not match gives 0, so a caller can ask for each type in turn.
float ArticleData::GetSpecBatter(int type, float basePower, float baseWisdom) const {
    if (!batterInfo) return 0;
    float x = 0;
    if (type == 2) {
        if (batterInfo->id != 0) return 0;
        x = basePower;
    } else if (type == 1) {
        if (batterInfo->id == 2) {
            x = basePower - baseWisdom;
        } else if (batterInfo->id == 3) {
            x = baseWisdom - basePower;
        } else {
            return 0;
        }
    } else {
        if (batterInfo->id != 1) return 0;
        x = baseWisdom;
    }
    // Only the part above the threshold counts, and falling short never gives a penalty. With id
    // 2, power 120, wisdom 40, value 50 and num 2, x is 80, 30 lies above, and the result is 60.
    const float above = std::max(0.0f, x - batterInfo->value);
    return above * batterInfo->num;
}

}  // namespace NsBasic
