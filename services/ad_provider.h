#pragma once
// What the game asks of a rewarded-video advertising service: initialise,
// make a loader, load a rewarded video for a placement, then show and
// release the loaded ad, hearing back through callbacks. The desktop build
// serves it with our own local provider (services/local_ad_provider.h); a
// phone build installs a real SDK behind the same interface.
//
// Every callback is to be delivered on the main thread when the caller asks
// for it; GuanGao still checks the thread before it grants anything.
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace NsHome {

// What the service may use on the device: the game allows none of it.
struct AdPrivacy {
    bool canUseWifiState = false;
    bool canUseLocation = false;
    bool canReadAppList = false;
    bool canUsePhoneState = false;
    bool canWriteExternal = false;
    std::string macAddress;  // given as empty text
};

enum class AdOrientation { Vertical, Horizontal };

struct RewardAdRequest {
    std::string slotId;  // the placement id
    bool supportDeepLink = false;
    int imageWidth = 1080;
    int imageHeight = 1920;
    std::string userId;
    std::string mediaExtra;
    AdOrientation orientation = AdOrientation::Horizontal;
};

// The callbacks of a shown ad; any left empty is simply not called.
struct RewardAdListener {
    std::function<void()> onAdShow;
    std::function<void()> onAdVideoBarClick;
    std::function<void()> onVideoComplete;
    std::function<void()> onSkippedVideo;
    std::function<void()> onVideoError;
    std::function<void()> onAdClose;
    std::function<void(bool rewardValid, int rewardType, const std::map<std::string, std::string>& extra)>
        onRewardArrived;
    std::function<void(bool verified, int rewardAmount, const std::string& rewardName)> onRewardVerify;
};

// The answer to "may another ad follow this one?".
struct PlayAgainAnswer {
    bool playAgain = false;
    std::string rewardName;
    std::string rewardAmount;
};

class RewardVideoAd {
  public:
    virtual ~RewardVideoAd() = default;
    virtual void SetRewardAdInteractionListener(RewardAdListener listener, bool callbackOnMainThread) = 0;
    virtual void SetPlayAgainController(std::function<PlayAgainAnswer(int playedTimes)> controller) = 0;
    virtual void ShowRewardVideoAd() = 0;
    // After this no callback of the ad arrives any more.
    virtual void Dispose() = 0;
};

struct RewardAdLoadListener {
    std::function<void(int code, const std::string& message)> onError;
    std::function<void(std::shared_ptr<RewardVideoAd> ad)> onRewardVideoAdLoad;
    std::function<void()> onRewardVideoCached;  // the game does not use it
};

class AdLoader {
  public:
    virtual ~AdLoader() = default;
    virtual void LoadRewardVideoAd(const RewardAdRequest& request, RewardAdLoadListener listener,
                                   bool callbackOnMainThread) = 0;
};

class AdSdk {
  public:
    virtual ~AdSdk() = default;
    virtual void Init(const AdPrivacy& privacy, std::function<void(bool success, const std::string& message)> done) = 0;
    virtual std::shared_ptr<AdLoader> CreateAdNative() = 0;
    virtual void RequestPermissionIfNecessary() = 0;
};

// The service in use: the local provider unless another was installed.
AdSdk& CurrentAdSdk();
// Installs a service (a real SDK, or a test's own); null goes back to the local provider.
void InstallAdSdk(std::shared_ptr<AdSdk> sdk);

}  // namespace NsHome
