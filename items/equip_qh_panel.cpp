#include "items/equip_qh_panel.h"

#include "config/equip_gather.h"
#include "config/read_config.h"
#include "config/text_format.h"
#include "engine/ui/button.h"
#include "frame/equip_views.h"
#include "frame/manager.h"
#include "frame/prompt_panel.h"
#include "frame/view_helpers.h"
#include "state/store_data.h"

namespace NsItems {
namespace {

NS_UF::Manager& M() { return NS_UF::Manager::Instance(); }

// Successes from this level on are told.
constexpr int kToldFrom = 9;
// Failures from this level on cost one.
constexpr int kDropFrom = 11;

}  // namespace

void EquipQhPanel::OnEnter() {
    if (auto* b = GetUIComponent<engine::Button>()) b->onClick.add([this] { Close(); });
    EG = &M().ReadConfig->EquipGather();
    ShowArticleInfo();
    if (auto* b = GetUIComponent<engine::Button>("ObjectImage/强化")) b->onClick.add([this] { Qianghua(); });
    LockTransform = GetObjectTransform("ObjectImage/lock");
    ShowLockObject();
    if (auto* b = LockTransform ? LockTransform->getComponent<engine::Button>() : nullptr)
        b->onClick.add([this] { LockClick(); });
}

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
    NS_UF::SetTextAt(info, "提示",
                     table.CanQh(num)
                         ? NsBasic::Format("消耗：{0}强化石", table.GetPricesByNum(num + 1, ArticleData->level))
                         : std::string("<color=red>最大强化等级</color>"));
}

void EquipQhPanel::Qianghua() {
    if (!ArticleData) return;
    const auto& table = EG->QiangHua;
    StoreData& s = *M().StoreData;
    const int n = ArticleData->num;
    if (!table.CanQh(n)) return NS_Main::ShowRefusal("装备已达到最大强化等级，无法继续强化");
    const int cost = table.GetPricesByNum(n + 1, ArticleData->level);
    if (s.GetMetrialNum(QhStoreId) < cost) return NS_Main::ShowRefusal("强化石不足，无法强化");
    s.ReduceMetrialNum(QhStoreId, cost);
    if (table.IsSuccess(n + 1)) {
        ArticleData->num = n + 1;
        if (n + 1 >= kToldFrom) NS_Main::ShowPrompt(NsBasic::Format("强化成功，当前+{0}", ArticleData->num));
    } else {
        if (n >= kDropFrom) ArticleData->num = n - 1;
        NS_Main::ShowPrompt(NsBasic::Format("强化失败，当前+{0}", ArticleData->num));
    }
    M().Save();
    ShowQianghuaInfo();
}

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
