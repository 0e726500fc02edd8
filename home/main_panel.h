#pragma once
// The home screen, the hub every feature opens from. It stays on the stack
// just above the start panel; besides its buttons it drives the
// rewarded-advertisement button, shows the smithy, the market, the skill bag
// and the gem bag once enough maps are cleared, widens the bags with the
// rank, keeps the screen awake when asked, and repairs heroes of older saves.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "frame/top_panel_base.h"
#include "home/return_watch.h"
#include "services/guan_gao.h"

namespace NsBasic {
class CardData;
}

namespace NS_Main {

class MainPanel : public NS_UF::TopPanelBase {
  public:
    static inline const std::string path = "Prefabs/Panel/MainPanel";

    MainPanel() : TopPanelBase(NS_UF::UIType(path)) {}
    void OnEnter() override;
    void OnResume(bool isBool) override;
    void OnExit() override;

    // The bag sizes follow the rank from rank 2 on; nothing is saved here.
    void CheckBagNum();
    void ShowSmith();
    void ShowSell();
    void InitCardDatas();
    // Gives a hero of an older save its empty skill slots; true when it had to.
    static bool InitCardSkills(NsBasic::CardData& card);

    // When the previous run last saved, by the device clock: the first home
    // screen of this run counts the time since then as time away. Set by the
    // app in a window; headless runs keep their own clock and leave it empty.
    static inline std::optional<int64_t> LastSeenBeforeStart;

    std::shared_ptr<NsHome::GuanGao> GuanGao;
    engine::Node* SmithTransform = nullptr;
    engine::Node* SellTransform = nullptr;

  private:
    // Every frame: the device clock, for the welcome-back dialog.
    void WatchClock();
    // The dialog of a return not yet shown, when the home screen is on top.
    void ShowWelcomeBack();

    ReturnWatch returnWatch_;

    void MiddleShow();
    void GuanGaoHandler();
    void DownShow();
    void Bind(const char* at, void (MainPanel::*handler)());

    void PubClick();
    void MercenaryClick();
    void AchieveClick();
    void SmithyClick();
    void SellClick();
    void HookPlaceClick();
    void MapClick();
    void RoleBagClick();
    void ArticleBagClick();
    void SkillBagClick();
    void GemstoneBagClick();
};

}  // namespace NS_Main
