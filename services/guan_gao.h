#pragma once
// The rewarded-advertisement button: keeps one ad preloaded, shows it on a
// click and grants the reward when the service reports a valid one. Home
// mode: 8000 gold per ad, GuanGaoNum a day. Library mode: 5 more gold
// refreshes of the skill library per ad, BookFreshGuanGaoNum a day.
//
// Make it with std::make_shared: the service's callbacks hold it weakly, so a
// callback arriving after its panel closed does nothing.
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/scene/node.h"
#include "services/ad_provider.h"

namespace NsHome {

class GuanGao : public std::enable_shared_from_this<GuanGao> {
  public:
    // The placement id (setting ad_placement_id); empty disables ads.
    static inline std::string AdPlacementId = "local-rewarded";
    static constexpr float HomeRewardGold = 8000;
    static constexpr int BookRewardRefreshes = 5;

    GuanGao();  // initialises the advertising service
    ~GuanGao();
    GuanGao(const GuanGao&) = delete;
    GuanGao& operator=(const GuanGao&) = delete;

    // On a new network day the home count goes back to its daily allowance.
    void ResetDay();
    // Binds the button node (children "提示" and "次数显示") and starts preloading.
    void Bind(engine::Node* guanGaoTransform, std::function<void()> CoinShow, bool isBook);
    int GetNums() const;
    void SetGuanGaoNumText();
    void LoadExpressRewardAd();
    void ShowExpressRewardAd();

    engine::NodeRef GuanGaoTransform;
    engine::NodeRef GuanGoInfoText;  // the status line
    engine::NodeRef GuanGaoNumText;  // the remaining count
    std::shared_ptr<RewardVideoAd> rewardAd;
    std::shared_ptr<AdLoader> adLoader;
    std::function<void()> CoinShow;
    bool isBook = false;

    static inline std::thread::id mainThreadId;
    static inline bool callbackOnMainThread = true;

  private:
    AdLoader& GetAdLoader();
    void ReleaseAd();
    void SetInfo(const std::string& text);
    static bool OnBoundThread() { return std::this_thread::get_id() == mainThreadId; }

    void OnLoadError(int code, const std::string& message);
    void OnLoaded(std::shared_ptr<RewardVideoAd> ad);
    void OnRewardArrived(bool rewardValid);
    void OnAdClose();
    void OnVideoError();
};

}  // namespace NsHome
