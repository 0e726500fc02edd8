#pragma once
// What the equipment and the material detail panels share: a tap anywhere
// closes (saving the lock), the lock button, and the sale of the item shown.
// The item is the one in the saved list, so a lock shows in the bag at once.
#include <functional>
#include <memory>
#include <string>

#include "frame/base_ui_panel.h"
#include "state/article_data.h"
#include "state/save_types.h"

namespace NsItems {

class ArticleDetailPanel : public NS_UF::BaseUIPanel {
  public:
    static inline const std::string lockedSprite = "Arts/icons/suo4";
    static inline const std::string unlockedSprite = "Arts/icons/suo3";

    ArticleDetailPanel(const std::string& path, std::shared_ptr<NsBasic::ArticleData> articleData,
                       std::function<void()> action, std::function<void()> closeBack)
        : BaseUIPanel(NS_UF::UIType(path)),
          ArticleData(std::move(articleData)),
          CloseBack(std::move(closeBack)),
          action_(std::move(action)) {}
    void OnEnter() override;

    void Close();
    void LockClick();
    void ShowLockObject();
    // Refuses a locked item with the panel's message; otherwise the gold, the
    // item out of its list, a save, the panel closed and the after-sale callback.
    void Sell();

    std::shared_ptr<NsBasic::ArticleData> ArticleData;
    std::function<void()> CloseBack;
    engine::Node* LockTransform = nullptr;

  protected:
    virtual void ShowArticleInfo() = 0;
    virtual std::string LockedMessage() const = 0;
    virtual float SalePrice() const = 0;
    virtual SaveList<NsBasic::ArticleData>& OwnerList() const = 0;

  private:
    std::function<void()> action_;
};

}  // namespace NsItems
