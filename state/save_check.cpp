/*
 * Checks the values of a save record against fixed limits and the game's configuration, and
 * returns a text naming the first value that does not fit, or an empty string. CheckSavedValues()
 * walks the record and hands lists and heroes to one Checker, which builds a path such as
 * "BagCardData[3].level" on the way down. The Checker's fault string is the shared state: once it
 * is set, later checks leave it alone, so the order of the calls decides which problem is
 * reported.
 */
#include "state/save_check.h"

#include "config/base_data.h"
#include "config/read_config.h"
#include "state/store_data.h"

namespace {

using NsBasic::ReadConfig;

class Checker {
public:
    explicit Checker(const ReadConfig& config) : config_(config) {}

    std::string fault;

    // Both ends are allowed. A value of 0 with limits 1 and 9 reads "is 0, not 1 to 9"; with equal
    // limits only the one number is named. The result is also false when an earlier check has
    // failed, whatever this value is.
    bool Range(const std::string& where, long long value, long long lo, long long hi) {
        if (!fault.empty()) return false;
        if (value < lo || value > hi)
            fault = where + " is " + std::to_string(value) + ", not " + std::to_string(lo) +
                    (lo == hi ? "" : " to " + std::to_string(hi));
        return fault.empty();
    }
    bool Present(const std::string& where, bool present) {
        if (fault.empty() && !present) fault = where + " is missing";
        return fault.empty();
    }

    void Equipment(const std::string& at, const NsBasic::ArticleData& e) {
        // Types 0 to 8 match the nine equipment slots that Hero() asks for.
        Range(at + ".type", e.type, 0, 8);
        Range(at + ".grade", e.grade, 1, 6);
        Range(at + ".level", e.level, 1, 7);
        Range(at + ".num", e.num, 0, config_.EquipGather().QiangHua.maxQh);
    }
    void Material(const std::string& at, const NsBasic::ArticleData& m) {
        // Testing fault first keeps an earlier message from being overwritten.
        if (fault.empty() && !config_.MetrailGather().MetrailBaseDataDic.count(m.id))
            fault = at + ".id is " + std::to_string(m.id) + ", which is no material";
        Range(at + ".num", m.num, 0, NsBasic::BaseData::MetrialEachNum);
    }
    void Skill(const std::string& at, const SkillData& s) {
        // The size is made signed before 1 is taken off, so an empty table gives an upper limit of
        // -1 and every id is refused; unsigned arithmetic would wrap to a huge limit.
        Range(at + ".id", s.id, 0, static_cast<long long>(config_.SkillDataGather().SkillBaseDataList.size()) - 1);
    }
    void Gem(const std::string& at, const GemstoneData& g) {
        Range(at + ".id", g.id, 0, 4);
    }
    template <class T, class F>
    void Each(const std::string& at, const SaveList<T>& list, F check) {
        // A missing list passes, and so do null entries. They still count in the index, so the
        // reported position is the one in the saved list.
        if (!list) return;
        for (size_t i = 0; i < list->size() && fault.empty(); ++i)
            if ((*list)[i]) check(at + "[" + std::to_string(i) + "]", *(*list)[i]);
    }
    void Hero(const std::string& at, const NsBasic::CardData& c) {
        // Stops here when the base data is missing or an earlier check has failed.
        if (!Present(at + ".BaseCardData", c.BaseCardData != nullptr)) return;
        Range(at + ".level", c.level, 0, NsBasic::BaseData::MaxPlayerLevel);
        Range(at + ".OccupationId", c.OccupationId, 0, 4);
        // The nine slots are found by equipment type.
        if (c.EquipDataList) Range(at + ".EquipDataList count", static_cast<long long>(c.EquipDataList->size()), 9, 9);
        Each(at + ".EquipDataList", c.EquipDataList, [&](const std::string& w, const NsBasic::ArticleData& e) {
            Equipment(w, e);
        });
        Each(at + ".ActiveSkillDataList", c.ActiveSkillDataList, [&](const std::string& w, const SkillData& s) { Skill(w, s); });
        Each(at + ".UnActiveSkillDataList", c.UnActiveSkillDataList,
             [&](const std::string& w, const SkillData& s) { Skill(w, s); });
        Each(at + ".GemstoneDataList", c.GemstoneDataList, [&](const std::string& w, const GemstoneData& g) { Gem(w, g); });
    }

private:
    const ReadConfig& config_;
};

}  // namespace

std::string CheckSavedValues(const StoreData& d, const ReadConfig& config) {
    Checker c(config);
    c.Range("RankId", d.RankId, 1, NsBasic::RankDataGather::MaxRankId);
    c.Range("ChallengeMapId", d.ChallengeMapId, 1, NsBasic::BaseData::MaxMapNum);
    // Difficulties count from 1, so the list's size is itself the highest valid number: three
    // entries allow 1 to 3.
    c.Range("CurDiffcultId", d.CurDiffcultId, 1, static_cast<long long>(config.MapDataGather().MapDiffcultRatioList.size()));
    // The current layer may be 0, while the chosen one below starts at 1.
    c.Range("CurTowerLayer", d.CurTowerLayer, 0, config.SpecialDataGather().TowerMapData.layer);
    c.Range("ChoiceTowerLayer", d.ChoiceTowerLayer, 1, config.SpecialDataGather().TowerMapData.layer);
    c.Range("RoleBagPageNum", d.RoleBagPageNum, 1, NsBasic::BaseData::MaxRolePageNum);
    c.Range("EquipBagPageNum", d.EquipBagPageNum, 1, NsBasic::BaseData::MaxBagPageNum);
    c.Range("GoldLevel", d.GoldLevel, 0, 1000000);
    c.Range("MaterialLevel", d.MaterialLevel, 0, 1000000);
    // Each() is not used because the hero lies one level down, inside the offer. An empty offer,
    // or one without a card, is passed over.
    if (d.RecruitCardDatas)
        for (size_t i = 0; i < d.RecruitCardDatas->size() && c.fault.empty(); ++i) {
            const auto& offer = (*d.RecruitCardDatas)[i];
            if (offer && offer->CardData) c.Hero("RecruitCardDatas[" + std::to_string(i) + "].CardData", *offer->CardData);
        }
    c.Each("UseCardDatas", d.UseCardDatas, [&](const std::string& w, const NsBasic::CardData& h) { c.Hero(w, h); });
    c.Each("BagCardData", d.BagCardData, [&](const std::string& w, const NsBasic::CardData& h) { c.Hero(w, h); });
    c.Each("EquipDataList", d.EquipDataList, [&](const std::string& w, const NsBasic::ArticleData& e) { c.Equipment(w, e); });
    c.Each("MaterialDataList", d.MaterialDataList,
           [&](const std::string& w, const NsBasic::ArticleData& m) { c.Material(w, m); });
    c.Each("SkillDataList", d.SkillDataList, [&](const std::string& w, const SkillData& s) { c.Skill(w, s); });
    c.Each("BookActivateSkiList", d.BookActivateSkiList, [&](const std::string& w, const SkillData& s) { c.Skill(w, s); });
    c.Each("BookUnActivateSkiList", d.BookUnActivateSkiList,
           [&](const std::string& w, const SkillData& s) { c.Skill(w, s); });
    c.Each("GemstoneDatas", d.GemstoneDatas, [&](const std::string& w, const GemstoneData& g) { c.Gem(w, g); });
    return c.fault;
}
