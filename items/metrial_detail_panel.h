#pragma once
// The detail of one material stack in the bag: its texts, the lock and the
// sale of the whole stack.
#include "items/article_detail_panel.h"

namespace NsItems {

class MetrialDetailPanel : public ArticleDetailPanel {
  public:
    static inline const std::string path = "Prefabs/Panel/材料详情Panel";

    MetrialDetailPanel(std::shared_ptr<NsBasic::ArticleData> articleData, std::function<void()> action,
                       std::function<void()> closeBack)
        : ArticleDetailPanel(path, std::move(articleData), std::move(action), std::move(closeBack)) {}

  protected:
    void ShowArticleInfo() override;
    std::string LockedMessage() const override { return "已锁定，无法出售"; }
    float SalePrice() const override { return ArticleData->price * static_cast<float>(ArticleData->num); }
    SaveList<NsBasic::ArticleData>& OwnerList() const override;
};

}  // namespace NsItems
