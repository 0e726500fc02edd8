/*
 * Runs the enhancement bench for one piece of equipment: it shows the next step's price and
 * chance, estimates the stones needed for a chosen target, and takes the step itself. Qianghua
 * pays, settles the outcome, saves and redraws through ShowQianghuaInfo, which ends in ShowOdds.
 * The estimates and the real step share kFailDropsFrom, so a change to the failure rule here must
 * be matched in enhancement_odds.
 */
#include "items/equip_qh_panel.h"

#include <algorithm>

#include "config/equip_gather.h"
#include "config/read_config.h"
#include "config/text_format.h"
#include "engine/ui/button.h"
#include "frame/equip_views.h"
#include "frame/manager.h"
#include "frame/prompt_panel.h"
#include "frame/view_helpers.h"
#include "items/enhancement_odds.h"
#include "state/store_data.h"

namespace NsItems {
namespace {

NS_UF::Manager& M() { return NS_UF::Manager::Instance(); }

// Successes from this level on are told.
constexpr int kToldFrom = 9;

// The target buttons, in the order of EquipQhPanel::OddsTargets.
constexpr const char* kTargetPaths[3] = {"ObjectImage/目标/+10", "ObjectImage/目标/+15", "ObjectImage/目标/+20"};

// A chance as a percentage with one decimal; only a certain outcome reads 0 or 100.
std::string Percent(double chance) {
    double shown = chance * 100;
    // Keeps rounding from faking certainty: 0.9996 gives 99.96, which would print as 100.0 but is
    // held at 99.9, and 0.0004 gives 0.1 rather than 0.0.
    if (chance > 0 && chance < 1) shown = std::clamp(shown, 0.1, 99.9);
    return NsBasic::FormatFixed1(static_cast<float>(shown));
}

}  // namespace

void EquipQhPanel::OnEnter() {
    if (auto* b = GetUIComponent<engine::Button>()) b->onClick.add([this] { Close(); });
    // Must be set before ShowArticleInfo, because ShowQianghuaInfo and ShowOdds both read the
    // table through EG.
    EG = &M().ReadConfig->EquipGather();
    ShowArticleInfo();
    if (auto* b = GetUIComponent<engine::Button>("ObjectImage/强化")) b->onClick.add([this] { Qianghua(); });
    for (int i = 0; i < 3; ++i)
        if (auto* b = GetUIComponent<engine::Button>(kTargetPaths[i]))
            b->onClick.add([this, target = OddsTargets[i]] { TargetClick(target); });
    LockTransform = GetObjectTransform("ObjectImage/lock");
    ShowLockObject();
    if (auto* b = LockTransform ? LockTransform->getComponent<engine::Button>() : nullptr)
        b->onClick.add([this] { LockClick(); });
}

// Adds the base text once on entry; later steps redraw through ShowQianghuaInfo alone, which
// leaves that text as it is.
void EquipQhPanel::ShowArticleInfo() {
    ShowQianghuaInfo();
    // The bench's base text box is named as in the item details, "基本信息".
    NS_UF::SetTextAt(GetObjectTransform("ObjectImage"), "基本信息/Text",
                     ArticleData ? ArticleData->GetEquipBaseInfo() : std::string());
}

// The item side, whose "+n" and bonus texts follow the level, and the hint.
void EquipQhPanel::ShowQianghuaInfo() {
    engine::Node* info = GetObjectTransform("ObjectImage");
    if (!info || !ArticleData) return;
    NS_UF::ShowEquipSide(*info, ArticleData.get(), false);
    const auto& table = EG->QiangHua;
    const int num = ArticleData->num;
    // CanQh takes the current level but the price is keyed by the level to be reached, so a piece
    // at +10 asks for the price of 11. At the top no price is looked up.
    NS_UF::SetTextAt(info, "提示",
                     table.CanQh(num)
                         ? NsBasic::Format("消耗：{0}强化石", table.GetPricesByNum(num + 1, ArticleData->level))
                         : std::string("<color=red>最大强化等级</color>"));
    ShowOdds();
}

void EquipQhPanel::TargetClick(int target) {
    M().AudioHandler->ClickAudioSource();
    OddsTarget = target;
    ShowOdds();
}

// The next step's chance, and the climb to the chosen target: its mean stones
// and spread, and whether the stones in the bag will do.
void EquipQhPanel::ShowOdds() {
    engine::Node* info = GetObjectTransform("ObjectImage");
    if (!info || !ArticleData) return;
    const auto& table = EG->QiangHua;
    const int num = ArticleData->num, level = ArticleData->level;
    // Zero means no target chosen yet, so the first one above the current level is taken: +12
    // gives +15. The search stops short of the last entry, so a piece at +20 still gets +20
    // instead of a read past the end. The choice then stays until a button is tapped, even once it
    // is reached.
    if (OddsTarget == 0)
        OddsTarget = *std::find_if(std::begin(OddsTargets), std::end(OddsTargets) - 1, [&](int t) { return t > num; });
    NS_UF::SetTextAt(info, "成功率",
                     table.CanQh(num)
                         ? NsBasic::Format("本次成功率：{0}%",
                                           NsBasic::FormatF0(static_cast<float>(100 * NextStepChance(table, num))))
                         : std::string());
    // All three buttons are restyled each time, so the one chosen before loses its gold look.
    for (int i = 0; i < 3; ++i) {
        const bool chosen = OddsTargets[i] == OddsTarget;
        NS_UF::SetSpriteAt(GetObjectTransform(kTargetPaths[i]), "", chosen ? "Arts/ui/btn_gold" : "Arts/ui/btn_plain");
        NS_UF::SetTextAt(GetObjectTransform(kTargetPaths[i]), "Text",
                         NsBasic::Format(chosen ? "<color=#3a2208>+{0}</color>" : "+{0}", OddsTargets[i]));
    }
    std::string odds;
    if (num >= OddsTarget) {
        odds = NsBasic::Format("已达到+{0}", OddsTarget);
    } else {
        const int held = M().StoreData->GetMetrialNum(QhStoreId);
        const StoneCost cost = StonesToReach(table, level, num, OddsTarget);
        const double enough = ChanceStonesSuffice(table, level, num, OddsTarget, held);
        odds = NsBasic::Format("升至+{0}平均消耗：{1}强化石（±{2}）\n", OddsTarget,
                               NsBasic::FormatF0(static_cast<float>(cost.mean)),
                               NsBasic::FormatF0(static_cast<float>(cost.spread)));
        // Exactly 1 and exactly 0 get plain words; anything between goes through Percent.
        odds += enough >= 1   ? NsBasic::Format("现有{0}强化石，足够", held)
                : enough <= 0 ? NsBasic::Format("现有{0}强化石，不够", held)
                              : NsBasic::Format("现有{0}强化石，够用概率：{1}%", held, Percent(enough));
    }
    NS_UF::SetTextAt(info, "强化预估", odds);
}

void EquipQhPanel::Qianghua() {
    if (!ArticleData) return;
    const auto& table = EG->QiangHua;
    StoreData& s = *M().StoreData;
    const int n = ArticleData->num;
    if (!table.CanQh(n)) return NS_Main::ShowRefusal("装备已达到最大强化等级，无法继续强化");
    const int cost = table.GetPricesByNum(n + 1, ArticleData->level);
    if (s.GetMetrialNum(QhStoreId) < cost) return NS_Main::ShowRefusal("强化石不足，无法强化");
    // Taken before the outcome is drawn, so a failed step costs the same stones as a successful
    // one. Both refusals come earlier and leave the stones untouched.
    s.ReduceMetrialNum(QhStoreId, cost);
    if (table.IsSuccess(n + 1)) {
        ArticleData->num = n + 1;
        if (n + 1 >= kToldFrom) NS_Main::ShowPrompt(NsBasic::Format("强化成功，当前+{0}", ArticleData->num));
    } else {
        // A failure at +11 leaves +10, while one at +10 stays at +10. Failures are told at every
        // level, successes only from +9.
        if (n >= kFailDropsFrom) ArticleData->num = n - 1;
        NS_Main::ShowPrompt(NsBasic::Format("强化失败，当前+{0}", ArticleData->num));
    }
    // One save covers both the stones spent and the new level.
    M().Save();
    ShowQianghuaInfo();
}

// Changes the item in memory only; the next step taken or Close saves it.
void EquipQhPanel::LockClick() {
    if (!ArticleData) return;
    ArticleData->IsLock = !ArticleData->IsLock;
    ShowLockObject();
}

void EquipQhPanel::ShowLockObject() {
    if (ArticleData) NS_UF::SetSpriteAt(LockTransform, "", ArticleData->IsLock ? "Arts/icons/suo4" : "Arts/icons/suo3");
}

void EquipQhPanel::Close() {
    M().Save();
    if (CloseAction) CloseAction();
    M().PanelManager->Pop();
}

}  // namespace NsItems
