#include "items/equip_detail_panel.h"

#include "frame/equip_views.h"
#include "frame/manager.h"
#include "frame/view_helpers.h"

namespace NsItems {

void EquipDetailPanel::ShowArticleInfo() {
    // Looked up one by one so that a template without one of them is noted.
    for (const char* at : {"name", "装备item/icon", "基本信息/Text", "主属性-线", "主属性/Text", "次属性/Text",
                           "特殊属性/Text", "描述", "强化等级", "强化属性"})
        GetObjectTransform(std::string("ObjectImage/") + at);
    engine::Node* info = GetObjectTransform("ObjectImage");
    if (!info) return;
    // The shared side fills everything but the base text, which this panel keeps under "基本信息".
    NS_UF::ShowEquipSide(*info, ArticleData.get(), false);
    NS_UF::SetTextAt(info, "基本信息/Text", ArticleData->GetEquipBaseInfo());
}

SaveList<NsBasic::ArticleData>& EquipDetailPanel::OwnerList() const {
    return NS_UF::Manager::Instance().StoreData->EquipDataList;
}

}  // namespace NsItems
