#pragma once
// An advertising service under the test's control: it records what it is
// asked and hands out ads whose callbacks the test fires itself.
#include <memory>
#include <vector>

#include "services/ad_provider.h"

namespace test_support {

struct FakeAd : NsHome::RewardVideoAd {
    NsHome::RewardAdListener listener;
    std::function<NsHome::PlayAgainAnswer(int)> playAgain;
    int shows = 0;
    bool disposed = false;

    void SetRewardAdInteractionListener(NsHome::RewardAdListener l, bool) override { listener = std::move(l); }
    void SetPlayAgainController(std::function<NsHome::PlayAgainAnswer(int)> c) override { playAgain = std::move(c); }
    void ShowRewardVideoAd() override { ++shows; }
    void Dispose() override { disposed = true; }

    void Reward(bool valid) const { listener.onRewardArrived(valid, 0, {}); }
    void Close() const { listener.onAdClose(); }
};

struct FakeAdSdk : NsHome::AdSdk, NsHome::AdLoader, std::enable_shared_from_this<FakeAdSdk> {
    std::vector<NsHome::RewardAdRequest> requests;
    std::vector<NsHome::RewardAdLoadListener> pending;  // loads not answered yet
    int inits = 0;

    void Init(const NsHome::AdPrivacy&, std::function<void(bool, const std::string&)>) override { ++inits; }
    std::shared_ptr<NsHome::AdLoader> CreateAdNative() override { return shared_from_this(); }
    void RequestPermissionIfNecessary() override {}
    void LoadRewardVideoAd(const NsHome::RewardAdRequest& r, NsHome::RewardAdLoadListener l, bool) override {
        requests.push_back(r);
        pending.push_back(std::move(l));
    }

    // Answers the oldest load with a new ad.
    std::shared_ptr<FakeAd> Load() {
        auto ad = std::make_shared<FakeAd>();
        auto listener = std::move(pending.front());
        pending.erase(pending.begin());
        listener.onRewardVideoAdLoad(ad);
        return ad;
    }
    void FailLoad() {
        auto listener = std::move(pending.front());
        pending.erase(pending.begin());
        listener.onError(5001, "no fill");
    }
};

// Installs a fake for the life of the scope.
struct InstalledFakeAdSdk {
    std::shared_ptr<FakeAdSdk> sdk = std::make_shared<FakeAdSdk>();
    InstalledFakeAdSdk() { NsHome::InstallAdSdk(sdk); }
    ~InstalledFakeAdSdk() { NsHome::InstallAdSdk(nullptr); }
    FakeAdSdk* operator->() const { return sdk.get(); }
};

}  // namespace test_support
