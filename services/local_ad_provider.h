#pragma once
// Our own rewarded-video service for platforms without an advertising
// network. Loading succeeds for any placement id that is not empty; a shown
// ad is a full-screen overlay of its own (the view "Prefabs/Panel/广告Panel",
// a scene root above every panel) that counts down kCountdownSeconds and can
// be closed at any time. The reward is valid only once the countdown has run
// out; closing earlier reports it as not valid. Every callback arrives in an
// engine frame, on the main thread, never inside the call that caused it.
#include "services/ad_provider.h"

namespace NsHome {

class LocalAdSdk : public AdSdk {
  public:
    static constexpr float kCountdownSeconds = 5;
    static inline const std::string OverlayPath = "Prefabs/Panel/广告Panel";
    static constexpr int kErrorNoPlacement = 40001;  // the load error for an empty placement id

    void Init(const AdPrivacy& privacy, std::function<void(bool, const std::string&)> done) override;
    std::shared_ptr<AdLoader> CreateAdNative() override;
    void RequestPermissionIfNecessary() override {}  // it needs none
};

}  // namespace NsHome
