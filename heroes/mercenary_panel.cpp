/*
 * Shows the mercenary group's level, totals and next step, and sells one level per tap for badges.
 * OnEnter makes sure the group exists, which ShowInfo and UpgradeClick rely on when they
 * dereference it. Both look up their table rows through RowOf and must cope with a null row.
 */
#include "heroes/mercenary_panel.h"

#include "config/mercenary_data_gather.h"
#include "config/read_config.h"
#include "config/text_format.h"
#include "engine/ui/button.h"
#include "frame/manager.h"
#include "frame/prompt_panel.h"

namespace NsHeroes {
namespace {

NS_UF::Manager& M() { return NS_UF::Manager::Instance(); }

// The row of a level; null for a level the table has no row for (a damaged save).
const NsBasic::MercenaryData* RowOf(int level) {
    const auto& rows = M().ReadConfig->MercenaryDataGather().MercenaryDataList;
    // The table is indexed by level: 101 rows would serve levels 0 to 100, and level 101 would
    // give null.
    return level >= 0 && level < static_cast<int>(rows.size()) ? &rows[static_cast<size_t>(level)] : nullptr;
}

}  // namespace

void MercenaryPanel::OnEnter() {
    // An older save may lack the group; it starts at level 0.
    if (!M().StoreData->CurMercenaryData) M().StoreData->CurMercenaryData = std::make_shared<CurMercenaryData>();
    CloseBind();
    TopShow();
    ShowInfo();
    if (auto* b = GetUIComponent<engine::Button>("Middle/升级")) b->onClick.add([this] { UpgradeClick(); });
}

void MercenaryPanel::ShowInfo() {
    const CurMercenaryData& group = *M().StoreData->CurMercenaryData;
    const NsBasic::MercenaryData* current = RowOf(group.level);
    const NsBasic::MercenaryData* next = RowOf(group.level + 1);
    SetText("Middle/总面板/level", NsBasic::Format("当前等级：{0}", group.level));
    SetText("Middle/总面板/收益", group.GetEffectString());
    SetText("Middle/当前等级效果/效果", current ? current->GetEffectString() : "");
    SetText("Middle/下级效果/效果", group.level + 1 >= kMaxLevel ? "已达到最大等级"
                                    : next                       ? next->GetEffectString()
                                                                 : "");
    SetText("Middle/Num", current ? NsBasic::Format("{0}徽章", current->upgrade) : "");
}

void MercenaryPanel::UpgradeClick() {
    StoreData& s = *M().StoreData;
    CurMercenaryData& group = *s.CurMercenaryData;
    if (group.level >= kMaxLevel) return NS_Main::ShowRefusal("等级已到达满级，无法继续升级");
    const NsBasic::MercenaryData* current = RowOf(group.level);
    const NsBasic::MercenaryData* next = RowOf(group.level + 1);
    // Stops before anything is paid, since both rows are dereferenced below.
    if (!current || !next) return;  // a level below 0: nothing to buy
    if (s.BadgeNum < current->upgrade) return NS_Main::ShowRefusal("徽章数量不足，无法升级");
    M().AudioHandler->UpClickAudioSource();
    // The price comes from the current level's row and the bonus from the next one: at level 4 the
    // player pays row 4's cost and gains row 5's bonuses. Having exactly the cost is enough.
    s.BadgeNum -= current->upgrade;
    group.Add(*next);
    M().Save();
    ShowInfo();
    UpdateHzText();
}

}  // namespace NsHeroes
