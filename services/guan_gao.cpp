/*
 * Keeps a rewarded ad going round in a cycle: Bind starts a load, OnLoaded stores the ad, a click
 * shows it, OnRewardArrived pays out, and OnAdClose drops the used ad and loads the next. The
 * counts and the gold live in the Manager's StoreData and are saved as soon as a reward or a new
 * day changes them. Callbacks reach the object through weak pointers, so a shared_ptr must own it
 * before Bind is called. The handlers for load errors, rewards and video errors also ignore calls
 * from a thread other than the one that last ran Bind.
 */
#include "services/guan_gao.h"

#include "config/base_data.h"
#include "config/text_format.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "frame/manager.h"

namespace NsHome {
namespace {

StoreData& Data() { return *NS_UF::Manager::Instance().StoreData; }

// Does nothing when the node is gone or has no Text, so a late status update cannot touch a closed
// panel.
void SetNodeText(const engine::NodeRef& ref, const std::string& text) {
    if (engine::Node* n = ref.live())
        if (auto* t = n->getComponent<engine::Text>()) t->setText(text);
}

}  // namespace

GuanGao::GuanGao() {
    // The game lets the service use nothing of the device; its answer changes nothing.
    CurrentAdSdk().Init(AdPrivacy{}, nullptr);
}

GuanGao::~GuanGao() { ReleaseAd(); }

void GuanGao::ResetDay() {
    StoreData& s = Data();
    // Without a day change neither the count nor the save is touched, so calling this repeatedly
    // gives no extra ads.
    if (!StoreData::DayCompare(s.GuanGaoDay.str())) return;
    s.GuanGaoNum = NsBasic::BaseData::MainGuanGaoNum;
    s.GuanGaoDay = StoreData::GetToday();
    NS_UF::Manager::Instance().Save();
}

void GuanGao::Bind(engine::Node* guanGaoTransform, std::function<void()> coinShow, bool book) {
    GuanGaoTransform = guanGaoTransform;
    CoinShow = std::move(coinShow);
    isBook = book;
    if (guanGaoTransform)
        if (auto* button = guanGaoTransform->getComponent<engine::Button>()) {
            std::weak_ptr<GuanGao> self = weak_from_this();
            button->onClick.add([self] {
                if (auto g = self.lock()) g->ShowExpressRewardAd();
            });
        }
    GuanGoInfoText = guanGaoTransform ? guanGaoTransform->find("提示") : nullptr;
    GuanGaoNumText = guanGaoTransform ? guanGaoTransform->find("次数显示") : nullptr;
    SetInfo("");
    // Set before the load starts, because OnLoadError compares its thread with this id. The id is
    // static, so all instances share the latest one.
    mainThreadId = std::this_thread::get_id();
    SetGuanGaoNumText();
    LoadExpressRewardAd();
}

int GuanGao::GetNums() const { return isBook ? Data().BookFreshGuanGaoNum : Data().GuanGaoNum; }

void GuanGao::SetGuanGaoNumText() {
    const int n = GetNums();
    SetNodeText(GuanGaoNumText, n <= 0 ? "今日剩余<color=red>0</color>次，请明日再试"
                                       : NsBasic::Format("今日剩余<color=yellow>{0}</color>次", n));
}

AdLoader& GuanGao::GetAdLoader() {
    // The loader is made on the first load and kept for later ones; the permission request is
    // repeated on each load.
    if (!adLoader) adLoader = CurrentAdSdk().CreateAdNative();
    CurrentAdSdk().RequestPermissionIfNecessary();
    return *adLoader;
}

void GuanGao::LoadExpressRewardAd() {
    // The home count gates both buttons: with the day's home ads used up, the
    // library's ad is not loaded either.
    if (Data().GuanGaoNum <= 0) return;
    // From here until OnLoaded runs there is no ad to show, so a click in between starts another
    // load.
    ReleaseAd();
    if (AdPlacementId.empty()) {
        SetInfo("暂不支持，未装载广告");
        return;
    }
    RewardAdRequest request;
    request.slotId = AdPlacementId;
    request.supportDeepLink = false;
    request.imageWidth = 1080;
    request.imageHeight = 1920;
    request.userId = Data().UserId.str();
    request.mediaExtra = "media_extra";
    request.orientation = AdOrientation::Horizontal;
    SetInfo("");

    std::weak_ptr<GuanGao> self = weak_from_this();
    RewardAdLoadListener listener;
    listener.onError = [self](int code, const std::string& message) {
        if (auto g = self.lock()) g->OnLoadError(code, message);
    };
    listener.onRewardVideoAdLoad = [self](std::shared_ptr<RewardVideoAd> ad) {
        if (auto g = self.lock()) g->OnLoaded(std::move(ad));
    };
    GetAdLoader().LoadRewardVideoAd(request, std::move(listener), callbackOnMainThread);
}

// The click is checked against the count of the bound mode, while a load is checked against the
// home count.
void GuanGao::ShowExpressRewardAd() {
    if (GetNums() <= 0) return;
    if (rewardAd) {
        rewardAd->ShowRewardVideoAd();
        return;
    }
    // A new load empties the status line as it starts, so the message comes
    // after it; it stays until the new ad has arrived.
    LoadExpressRewardAd();
    if (!AdPlacementId.empty()) SetInfo("<color=red>广告未加载，请重试</color>");
}

void GuanGao::OnLoadError(int code, const std::string& message) {
    if (!OnBoundThread()) return;
    engine::logWarning("rewarded video: load error " + std::to_string(code) + " " + message);
    SetInfo("<color=red>广告加载出错，请稍候重试</color>");
}

void GuanGao::OnLoaded(std::shared_ptr<RewardVideoAd> ad) {
    if (!ad) return;
    std::weak_ptr<GuanGao> self = weak_from_this();
    RewardAdListener listener;
    listener.onRewardArrived = [self](bool valid, int, const std::map<std::string, std::string>&) {
        if (auto g = self.lock()) g->OnRewardArrived(valid);
    };
    listener.onAdClose = [self] {
        if (auto g = self.lock()) g->OnAdClose();
    };
    listener.onVideoError = [self] {
        if (auto g = self.lock()) g->OnVideoError();
    };
    ad->SetRewardAdInteractionListener(std::move(listener), callbackOnMainThread);
    ad->SetPlayAgainController([](int) { return PlayAgainAnswer{false, "金币", NsBasic::Format("{0}个", 3000)}; });
    // When two loads overlap, the ad that arrived first is disposed of here before the later one
    // takes its place.
    ReleaseAd();
    rewardAd = std::move(ad);
    SetInfo("");
}

// An invalid reward costs no count and pays nothing. In library mode a valid one turns 3 ads left
// into 2 and adds 5 refreshes; in home mode it adds 8000 gold. The save comes before CoinShow, so
// the reward is stored before the views react.
void GuanGao::OnRewardArrived(bool rewardValid) {
    if (!OnBoundThread() || !rewardValid) return;
    StoreData& s = Data();
    if (isBook) {
        s.BookFreshGuanGaoNum -= 1;
        s.BookFreshGoldNum += BookRewardRefreshes;
    } else {
        s.GoldCoinNum += HomeRewardGold;
        s.GuanGaoNum -= 1;
    }
    NS_UF::Manager::Instance().Save();
    if (CoinShow) CoinShow();
    SetGuanGaoNumText();
}

void GuanGao::OnAdClose() {
    // Needed although loading also releases: with the home count at 0 the load returns before its
    // own release, and the used ad would stay.
    ReleaseAd();
    LoadExpressRewardAd();
}

void GuanGao::OnVideoError() {
    if (!OnBoundThread()) return;
    engine::logWarning("rewarded video: the video could not be played");
}

void GuanGao::ReleaseAd() {
    if (!rewardAd) return;
    // The member is emptied before Dispose runs, so a call coming back into this object finds no
    // ad and cannot dispose of it twice.
    auto ad = std::move(rewardAd);
    rewardAd.reset();
    ad->Dispose();
}

void GuanGao::SetInfo(const std::string& text) { SetNodeText(GuanGoInfoText, text); }

}  // namespace NsHome
