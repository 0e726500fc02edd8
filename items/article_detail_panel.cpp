/*
 * Handles opening, locking, selling and closing for an item's detail panel. OnEnter wires the
 * buttons and has the derived class draw the item through ShowArticleInfo. That class also
 * supplies the refusal text, the price and the list that Sell takes the item out of.
 */
#include "items/article_detail_panel.h"

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "frame/manager.h"
#include "frame/prompt_panel.h"
#include "frame/view_helpers.h"
#include "items/sell_rules.h"

namespace NsItems {
namespace {

NS_UF::Manager& M() { return NS_UF::Manager::Instance(); }

}  // namespace

void ArticleDetailPanel::OnEnter() {
    if (auto* b = GetUIComponent<engine::Button>()) b->onClick.add([this] { Close(); });
    ShowArticleInfo();
    if (auto* b = GetUIComponent<engine::Button>("ObjectImage/出售")) b->onClick.add([this] { Sell(); });
    LockTransform = GetObjectTransform("ObjectImage/lock");
    ShowLockObject();
    if (auto* b = GetUIComponent<engine::Button>("ObjectImage/lock")) b->onClick.add([this] { LockClick(); });
}

void ArticleDetailPanel::ShowLockObject() {
    NS_UF::SetSpriteAt(LockTransform, "", ArticleData->IsLock ? lockedSprite : unlockedSprite);
    NS_UF::SetTextAt(LockTransform, "Text", ArticleData->IsLock ? "已锁定" : "未锁定");
}

// Flips the flag on the item in memory only; Close writes it to the save.
void ArticleDetailPanel::LockClick() {
    M().AudioHandler->ClickAudioSource();
    ArticleData->IsLock = !ArticleData->IsLock;
    ShowLockObject();
}

void ArticleDetailPanel::Close() {
    M().AudioHandler->ClickAudioSource();
    M().Save();
    // Runs before the pop, while this panel is still on the stack; Sell pops first.
    if (CloseBack) CloseBack();
    M().PanelManager->Pop();
}

void ArticleDetailPanel::Sell() {
    if (ArticleData->IsLock) {
        NS_Main::ShowRefusal(LockedMessage());
        return;
    }
    M().AudioHandler->ClickAudioSource();
    // An item that is no longer in its list pays nothing: the panel only closes.
    if (RemoveArticle(OwnerList(), ArticleData.get())) {
        // Paid only once the removal has succeeded, so selling the same item twice adds gold once.
        M().StoreData->GoldCoinNum += SalePrice();
        M().Save();
    } else {
        engine::logWarning("sell error");
    }
    // The callback may outlive this panel's view, so it is taken before the pop.
    std::function<void()> after = action_;
    M().PanelManager->Pop();
    if (after) after();
}

}  // namespace NsItems
