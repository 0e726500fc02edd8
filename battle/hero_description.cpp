/*
 * Turns short text descriptions of heroes into card data and puts them into a record's team.
 * Parsing splits the text, fills a HeroSpec and checks ranges that need no tables; MakeHero() then
 * looks the card, gear and skill up in the installed tables, so ReadConfig must be installed
 * before it. Failures come back as false or null with the reason in error. PlaceInTeam() and
 * SetMercenaryLevel() write straight into the record they are given.
 */
#include "battle/hero_description.h"

#include <algorithm>
#include <charconv>

#include "config/base_data.h"
#include "config/equip_rolls.h"
#include "config/read_config.h"
#include "state/store_data.h"

namespace NsBattle {
namespace {

// The whole text must be the number: "12a", an empty text and "+5" all fail. out may already be
// changed on failure, as "12a" leaves 12 in it.
bool ToInt(std::string_view s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// The parts are views into the given text, which must outlive them. Empty parts are kept, so
// "7::2" gives three, and an empty text gives one empty part.
std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    size_t from = 0;
    for (size_t at; (at = s.find(sep, from)) != std::string_view::npos; from = at + 1)
        parts.push_back(s.substr(from, at - from));
    parts.push_back(s.substr(from));
    return parts;
}

// "A/B" as two numbers.
bool Pair(std::string_view s, int& a, int& b) {
    // The second half runs to the end of the text, so "3/4/5" fails on "4/5". Spaces around the
    // slash fail too, as the halves are not trimmed.
    const size_t slash = s.find('/');
    return slash != std::string_view::npos && ToInt(s.substr(0, slash), a) && ToInt(s.substr(slash + 1), b);
}

// "\"text\": what", built by appending (GCC 12 warns falsely on chains of + here).
std::string Fault(std::string_view text, std::string_view what) {
    std::string out;
    out += '"';
    out += text;
    out += "\": ";
    out += what;
    return out;
}

// A -1 in the list lets any job wear the piece.
bool Wears(const NsBasic::EquipBase& piece, int job) {
    const std::vector<int>& jobs = *piece.occupationIds;
    return std::find(jobs.begin(), jobs.end(), -1) != jobs.end() ||
           std::find(jobs.begin(), jobs.end(), job) != jobs.end();
}

}  // namespace

// Plain numbers are taken by position, while the gear and skill parts may stand anywhere because
// they do not advance the count. "7:30:2:gear=20/3" gives card 7, level 30, job 2 and gear of
// level 20, grade 3; what is left out keeps the HeroSpec default. After a failure out may be
// partly filled.
bool ParseHeroSpec(std::string_view text, HeroSpec& out, std::string& error) {
    out = HeroSpec();
    const std::vector<std::string_view> parts = Split(Trim(text), ':');
    int numbers = 0;
    for (std::string_view part : parts) {
        part = Trim(part);
        if (part.rfind("gear=", 0) == 0) {
            if (!Pair(part.substr(5), out.gearLevel, out.gearGrade)) {
                error = Fault(part, "gear is LEVEL/GRADE");
                return false;
            }
        } else if (part.rfind("skill=", 0) == 0) {
            if (!Pair(part.substr(6), out.skillId, out.skillGrade)) {
                error = Fault(part, "skill is ID/GRADE");
                return false;
            }
        } else {
            // A fourth plain number has no field and is refused, as is an empty part such as the
            // middle of "7::2".
            int* field = numbers == 0 ? &out.cardId : numbers == 1 ? &out.level : numbers == 2 ? &out.job : nullptr;
            if (!field || !ToInt(part, *field)) {
                error = Fault(text, "expected CARD[:LEVEL[:JOB]][:gear=L/G][:skill=ID/G]");
                return false;
            }
            ++numbers;
        }
    }
    if (numbers == 0) {
        error = Fault(text, "no card");
        return false;
    }
    // The card, gear level and skill id are not checked here, since their valid values depend on
    // the tables; MakeHero() looks them up.
    if (out.level < 0 || out.level > NsBasic::BaseData::MaxPlayerLevel || out.job < 0 || out.job > 4 ||
        out.gearGrade < 1 || out.gearGrade > 6 || out.skillGrade < 1 || out.skillGrade > 6) {
        error = Fault(text, "level 0 to 60, job 0 to 4, grades 1 to 6");
        return false;
    }
    return true;
}

bool ParseTeamSpec(std::string_view text, std::vector<HeroSpec>& out, std::string& error) {
    out.clear();
    for (std::string_view entry : Split(text, ',')) {
        // Empty entries are skipped, so "1:10,,2" gives two heroes and a trailing comma does no
        // harm. If a later entry fails, the heroes parsed before it stay in out.
        if (Trim(entry).empty()) continue;
        HeroSpec hero;
        if (!ParseHeroSpec(entry, hero, error)) return false;
        out.push_back(hero);
    }
    if (out.empty()) error = Fault(text, "no hero");
    return !out.empty();
}

std::shared_ptr<NsBasic::CardData> MakeHero(const HeroSpec& spec, std::string& error) {
    const NsBasic::ReadConfig& config = NsBasic::ReadConfig::Instance();
    const auto& cards = config.CardDataGather().BaseCardDic;
    auto card = cards.find(spec.cardId);
    if (card == cards.end()) {
        error = "no card " + std::to_string(spec.cardId);
        return nullptr;
    }
    auto hero = std::make_shared<NsBasic::CardData>(card->second);
    while (hero->level < spec.level) hero->UpLevelInfo();
    hero->OccupationId = spec.job;

    if (spec.gearLevel > 0) {
        const NsBasic::EquipGather& equips = config.EquipGather();
        auto bucket = equips.EquipLevelBaseDictionary.find(spec.gearLevel);
        if (bucket == equips.EquipLevelBaseDictionary.end()) {
            error = "no equipment of level " + std::to_string(spec.gearLevel);
            return nullptr;
        }
        // A hero without a job still needs one to choose gear by: power 12 against wisdom 9 picks
        // 1, a tie also picks 1, and higher wisdom picks 2. The values compared are those after
        // levelling, and the hero's own job stays 0.
        const int wearer = spec.job > 0 ? spec.job : hero->power >= hero->wisdom ? 1 : 2;
        // The piece type is also the slot index. Each slot takes the first fitting piece in table
        // order, so the same spec picks the same pieces; a slot with no fitting piece is left
        // alone.
        for (int type = 0; type < NsBasic::CardData::EquipSlotNum; ++type) {
            for (const NsBasic::EquipBase& piece : bucket->second) {
                if (piece.type != type || !Wears(piece, wearer)) continue;
                (*hero->EquipDataList)[static_cast<size_t>(type)] = NsBasic::ArticleData::FromRolled(
                    NsBasic::MakeOrdinaryEquip(equips, piece, spec.gearGrade, piece.name));
                break;
            }
        }
    }
    if (spec.skillId >= 0) {
        const auto& skills = config.SkillDataGather().SkillBaseDataList;
        // The id is used as an index into the skill list, so the bound is tested before the entry
        // is read. An entry of type 0 is refused as not active.
        if (spec.skillId >= static_cast<int>(skills.size()) || skills[static_cast<size_t>(spec.skillId)]->type == 0) {
            error = "no active skill " + std::to_string(spec.skillId);
            return nullptr;
        }
        const NsBasic::SkillBaseData& base = *skills[static_cast<size_t>(spec.skillId)];
        NsBasic::RolledSkill rolled{base.id, base.GetValueByGrade(spec.skillGrade), spec.skillGrade,
                                    base.GetGoldNum(spec.skillGrade)};
        (*hero->ActiveSkillDataList)[0] = SkillData::FromRolled(rolled);
    }
    return hero;
}

// The team list is made or sized only when missing or empty, so heroes already placed stay. A slot
// outside the list is ignored, and a null hero empties its slot.
void PlaceInTeam(StoreData& data, int slot, std::shared_ptr<NsBasic::CardData> hero) {
    if (!data.UseCardDatas) data.UseCardDatas = MakeSaveList<NsBasic::CardData>();
    if (data.UseCardDatas->empty()) data.UseCardDatas->resize(NsBasic::BaseData::UseRoleSize);
    if (slot >= 0 && slot < static_cast<int>(data.UseCardDatas->size()))
        (*data.UseCardDatas)[static_cast<size_t>(slot)] = std::move(hero);
}

void SetMercenaryLevel(StoreData& data, int level) {
    const auto& rows = NsBasic::ReadConfig::Instance().MercenaryDataGather().MercenaryDataList;
    auto& group = *data.CurMercenaryData;
    // Starts from an empty group, so a second call replaces the bonuses instead of stacking them.
    // Row 0 is never added: level 3 adds rows 1, 2 and 3, and level 99 in a table of 11 rows stops
    // at row 10.
    group = ::CurMercenaryData();
    const int top = std::clamp(level, 0, static_cast<int>(rows.size()) - 1);
    for (int n = 1; n <= top; ++n) group.Add(rows[static_cast<size_t>(n)]);
}

}  // namespace NsBattle
