/*
 * Loads the rank rows into a map by id and answers each lookup from it. The lookups use at(), so
 * an id that no row supplied throws std::out_of_range instead of adding an empty rank.
 */
#include "config/rank_data_gather.h"

#include "config/config_text.h"
#include "config/text_format.h"

namespace NsBasic {

std::string RankItemData::GetEffectInfo() const {
    // Rank 1 is shown as having no effect, whatever its row holds.
    std::string effect =
        id == 1 ? std::string("无")
                : "招募刷新费用减少" + ReductionInfo + "\n角色栏、装备栏增加" + std::to_string(RoleColIncrease) + "页";
    // A negative renown marks a rank that cannot rise, so the text says so instead of printing the
    // number.
    std::string need = UpgradeRenownNum < 0 ? std::string("无法提升") : FormatF0(UpgradeRenownNum);
    return "<size=30>效果：" + effect + "\n升级需要声望：" + need + "</size>";
}

RankDataGather::RankDataGather(const ConfigText& text) {
    const ConfigSection& section = text.Section("RankItemDataList");
    for (const ConfigRow& row : section.rows) {
        RowFields f(section, row, 6);
        // Braces evaluate left to right and fill the members in declaration order, so the columns
        // must keep the order of RankItemData.
        RankItemData rank{f.Int(0), f.Text(1), f.Real(2), f.Text(3), f.Int(4), f.Real(5)};
        RankItemDataDic[rank.id] = std::move(rank);
    }
}

std::string RankDataGather::GetRandName(int id) const { return RankItemDataDic.at(id).LevelName; }
float RankDataGather::GetRankRenownNum(int id) const { return RankItemDataDic.at(id).UpgradeRenownNum; }
float RankDataGather::GetReductionNum(int id) const { return RankItemDataDic.at(id).ReductionNum; }
std::string RankDataGather::GetEffectInfo(int id) const { return RankItemDataDic.at(id).GetEffectInfo(); }

}  // namespace NsBasic
