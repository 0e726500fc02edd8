/*
 * Shows one gem stack and combines its gems three to one. Both buttons check the count and tell
 * Combine how many results to make; it takes the used gems, adds the result to the bag, drops
 * emptied stacks, redraws and saves. GD is shared with the bag, so changing its count here changes
 * the saved stack.
 */
#include "heroes/gemstone_detail_panel.h"

#include "config/gemstone_gather.h"
#include "config/read_config.h"
#include "config/text_format.h"
#include "engine/ui/button.h"
#include "frame/manager.h"
#include "frame/prompt_panel.h"
#include "frame/view_helpers.h"

namespace NsHeroes {
namespace {

NS_UF::Manager& M() { return NS_UF::Manager::Instance(); }

}  // namespace

void GemstoneDetailPanel::ArrangeGemstoneBag() {
    StoreData& s = *M().StoreData;
    // The new list shares the kept stacks instead of copying them; a missing bag becomes an empty
    // one.
    auto kept = MakeSaveList<GemstoneData>();
    if (s.GemstoneDatas)
        for (const auto& stack : *s.GemstoneDatas)
            if (stack && stack->num != 0) kept->push_back(stack);
    s.GemstoneDatas = kept;
}

std::shared_ptr<GemstoneData> GemstoneDetailPanel::NewGem(int level, int id, int num) {
    auto gem = GemstoneData::FromRolled(M().ReadConfig->GemstoneGather().GenerateGemstoneData(level, id));
    gem->num = num;
    return gem;
}

std::shared_ptr<GemstoneData> GemstoneDetailPanel::GenerateGemstone(int num) const {
    return NewGem(GD->level + 1, GD->id, num);
}

void GemstoneDetailPanel::OnEnter() {
    if (auto* close = GetUIComponent<engine::Button>()) close->onClick.add([] { M().PanelManager->Pop(); });
    if (auto* b = GetUIComponent<engine::Button>("ObjectImage/合成")) b->onClick.add([this] { CombineClick(); });
    if (auto* b = GetUIComponent<engine::Button>("ObjectImage/全部合成")) b->onClick.add([this] { CombineAllClick(); });
    NS_UF::SetTextAt(GetObjectTransform("ObjectImage/name"), "", GD->name.str());
    NS_UF::SetSpriteAt(GetObjectTransform("ObjectImage/装备item/icon"), "", GD->icon.str());
    NS_UF::SetTextAt(GetObjectTransform("ObjectImage/描述"), "", GD->name.str());
    ShowInfo();
}

void GemstoneDetailPanel::ShowInfo() {
    NS_UF::SetTextAt(GetObjectTransform("ObjectImage/基本信息/Text"), "", GD->GetInfo());
}

void GemstoneDetailPanel::CombineClick() {
    if (GD->num < kCombineNum) return NS_Main::ShowRefusal("宝石数量不足3个，无法进行合成");
    Combine(1, false);
}

void GemstoneDetailPanel::CombineAllClick() {
    if (GD->num < kCombineNum) return NS_Main::ShowRefusal("宝石数量不足3个，无法进行合成");
    // Integer division leaves the rest in the stack: 8 gems give 2 results, use 6 and leave 2.
    Combine(GD->num / kCombineNum, true);
}

void GemstoneDetailPanel::Combine(int times, bool all) {
    std::shared_ptr<GemstoneData> made = GenerateGemstone(times);
    GD->num -= kCombineNum * times;
    if (!M().StoreData->AddGemstoneData(made)) {
        // The result did not go into the bag, so the used gems are put back and nothing is saved.
        GD->num += kCombineNum * times;
        return NS_Main::ShowPrompt("宝石背包已满，无法进行合成");
    }
    NS_Main::ShowPrompt(all ? NsBasic::Format("合成成功，获得{0} Lv{1} {2}个", made->name.str(), made->level, times)
                            : NsBasic::Format("合成成功，获得{0} Lv{1} 1个", made->name.str(), made->level));
    // Runs after the add so that the new gems are in the list it filters. GD still owns the shown
    // stack if this drops it.
    ArrangeGemstoneBag();
    ShowInfo();
    M().Save();
}

}  // namespace NsHeroes
