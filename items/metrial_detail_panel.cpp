/*
 * Supplies the material side of the shared detail dialog: the texts, icon and grade colour of one
 * stack, and the saved list that the stack belongs to.
 */
#include "items/metrial_detail_panel.h"

#include "config/equip_gather.h"
#include "frame/manager.h"
#include "frame/view_helpers.h"

namespace NsItems {

void MetrialDetailPanel::ShowArticleInfo() {
    for (const char* at : {"name", "装备item/icon", "基本信息/Text", "描述"})
        GetObjectTransform(std::string("ObjectImage/") + at);
    engine::Node* info = GetObjectTransform("ObjectImage");
    if (!info) return;
    NS_UF::SetTextAt(info, "name", ArticleData->name.str());
    NS_UF::TintAt(info, "装备item", NsBasic::EquipGather::GetColorByGrade(ArticleData->grade));
    NS_UF::SetSpriteAt(info, "装备item/icon", ArticleData->icon.str());
    NS_UF::SetTextAt(info, "基本信息/Text", ArticleData->GetMetrialBaseInfo());
    NS_UF::SetTextAt(info, "描述", ArticleData->describe.str());
}

// Gives the record's own list by reference, so a change made through it is a change to the record.
SaveList<NsBasic::ArticleData>& MetrialDetailPanel::OwnerList() const {
    return NS_UF::Manager::Instance().StoreData->MaterialDataList;
}

}  // namespace NsItems
