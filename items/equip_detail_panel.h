#pragma once
// The detail of one piece of equipment in the bag: its texts with the
// enhancement, the lock and the sale.
#include "items/article_detail_panel.h"

namespace NsItems {

class EquipDetailPanel : public ArticleDetailPanel {
  public:
    static inline const std::string path = "Prefabs/Panel/装备详情Panel";

    EquipDetailPanel(std::shared_ptr<NsBasic::ArticleData> articleData, std::function<void()> action,
                     std::function<void()> closeBack)
        : ArticleDetailPanel(path, std::move(articleData), std::move(action), std::move(closeBack)) {}

  protected:
    void ShowArticleInfo() override;
    std::string LockedMessage() const override { return "装备已锁定，无法出售"; }
    float SalePrice() const override { return ArticleData->price; }
    SaveList<NsBasic::ArticleData>& OwnerList() const override;
};

}  // namespace NsItems
