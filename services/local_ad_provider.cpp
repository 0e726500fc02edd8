/*
 * Plays a rewarded ad as an overlay in the engine's own scene. The loader hands out a fresh
 * LocalRewardAd one frame after the request; showing it adds the overlay, whose update drives the
 * ad's countdown through Step until the reward is reported. The ad holds its overlay by a node
 * reference and the overlay holds the ad weakly, so either may vanish first. Load results and the
 * shown and error reports are put off through NextFrame, while reward and close reports come
 * straight from the frame update or the click. CurrentAdSdk picks the installed service, or the
 * local one when none is installed.
 */
#include "services/local_ad_provider.h"

#include <cmath>

#include "config/text_format.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace NsHome {
namespace {

// Runs a call in the next engine frame, then goes away with its node: so the
// call comes on the main thread, and never if the scene is gone by then.
class DeferredCall : public engine::Behaviour {
  public:
    explicit DeferredCall(std::function<void()> call) : call_(std::move(call)) {}
    void update(float) override {
        // The call is taken out and the node marked for removal before it runs, so the callback is
        // free to change the scene and a second update would find nothing to call.
        auto call = std::move(call_);
        call_ = nullptr;
        node().destroy();
        if (call) call();
    }

  private:
    std::function<void()> call_;
};

void NextFrame(std::function<void()> call) {
    engine::Engine* eng = engine::Engine::current();
    // Without a running engine the call is dropped, so the caller gets no callback at all.
    if (!eng) return;
    eng->scene().createRoot("本地广告回调").addComponent<DeferredCall>(std::move(call));
}

class LocalRewardAd;

// The overlay's own step: the countdown, its texts and the progress bar.
class LocalAdOverlay : public engine::Behaviour {
  public:
    explicit LocalAdOverlay(std::weak_ptr<LocalRewardAd> ad) : ad_(std::move(ad)) {}
    void update(float dt) override;
    void ShowRemaining(float remaining);

  private:
    std::weak_ptr<LocalRewardAd> ad_;
};

class LocalRewardAd : public RewardVideoAd, public std::enable_shared_from_this<LocalRewardAd> {
  public:
    // Dropping the last reference to an ad also takes its overlay off the screen.
    ~LocalRewardAd() override { CloseOverlay(); }

    void SetRewardAdInteractionListener(RewardAdListener listener, bool) override { listener_ = std::move(listener); }
    // A local ad never offers a second round, so there is nothing to ask.
    void SetPlayAgainController(std::function<PlayAgainAnswer(int)>) override {}

    void ShowRewardVideoAd() override {
        // An ad plays once: after a successful show or a Dispose, further calls do nothing and
        // report nothing.
        if (disposed_ || shown_) return;
        engine::Engine* eng = engine::Engine::current();
        if (!eng) return;
        std::unique_ptr<engine::Node> view = eng->resources().instantiate(LocalAdSdk::OverlayPath);
        if (!view) {
            engine::logWarning("the rewarded-video overlay " + LocalAdSdk::OverlayPath + " is missing");
            NextFrame(Callback(&RewardAdListener::onVideoError));
            return;
        }
        // Set only once the view exists, so an ad whose overlay was missing can still be shown
        // later.
        shown_ = true;
        remaining_ = LocalAdSdk::kCountdownSeconds;
        engine::Node& root = eng->scene().addRoot(std::move(view));
        overlay_ = &root;
        auto& step = root.addComponent<LocalAdOverlay>(weak_from_this());
        // Fills in the texts at once, so the overlay does not show the view's own placeholders
        // until its first update.
        step.ShowRemaining(remaining_);
        if (auto* close = root.find("ObjectImage/关闭"))
            if (auto* button = close->getComponent<engine::Button>()) {
                std::weak_ptr<LocalRewardAd> self = weak_from_this();
                button->onClick.add([self] {
                    if (auto ad = self.lock()) ad->CloseClick();
                });
            }
        NextFrame(Callback(&RewardAdListener::onAdShow));
    }

    void Dispose() override {
        // The flag silences Call, including callbacks already waiting for the next frame, and
        // clearing the listener frees whatever its functions captured.
        disposed_ = true;
        listener_ = {};
        CloseOverlay();
    }

    // One frame of the countdown; at its end the reward is earned.
    void Step(float dt, LocalAdOverlay& overlay) {
        // After the reward the overlay stays open and keeps updating, but the countdown stands
        // still until the player closes it.
        if (rewarded_) return;
        remaining_ -= dt;
        if (remaining_ > 0) {
            overlay.ShowRemaining(remaining_);
            return;
        }
        // Set before any callback runs, so the reward is reported at most once. A single long
        // frame can end the countdown: with 2 seconds left, a dt of 3 gives -1 and earns the
        // reward.
        rewarded_ = true;
        overlay.ShowRemaining(0);
        auto self = shared_from_this();  // a callback may release this ad
        Call(&RewardAdListener::onVideoComplete);
        // The listener is read again after onVideoComplete; if that callback disposed of the ad,
        // the function is empty and no reward is reported.
        if (auto arrived = listener_.onRewardArrived) arrived(true, 0, {});
    }

  private:
    // Closing early reports the skip, then an invalid reward, then the close; after the countdown
    // only the close is reported. The local shared pointer keeps the ad alive when a callback lets
    // go of it.
    void CloseClick() {
        auto self = shared_from_this();
        if (!rewarded_) {
            Call(&RewardAdListener::onSkippedVideo);
            if (auto arrived = listener_.onRewardArrived) arrived(false, 0, {});
        }
        // The overlay goes first, so a listener that starts the next ad from onAdClose does not
        // find the old one still in place.
        CloseOverlay();
        Call(&RewardAdListener::onAdClose);
    }

    // Calls through a copy: the callback may dispose of this ad and its listener.
    void Call(std::function<void()> RewardAdListener::*which) {
        if (disposed_) return;
        if (auto call = listener_.*which) call();
    }
    // The listener member is looked up when the frame comes, not now, and an ad released by then
    // is skipped.
    std::function<void()> Callback(std::function<void()> RewardAdListener::*which) {
        std::weak_ptr<LocalRewardAd> self = weak_from_this();
        return [self, which] {
            if (auto ad = self.lock()) ad->Call(which);
        };
    }

    void CloseOverlay() {
        // The scene may have removed the overlay already, so only a live node is destroyed.
        if (engine::Node* n = overlay_.live()) n->destroy();
        overlay_.reset();
    }

    RewardAdListener listener_;
    engine::NodeRef overlay_;
    float remaining_ = 0;
    bool shown_ = false;
    bool rewarded_ = false;
    bool disposed_ = false;
};

void LocalAdOverlay::update(float dt) {
    // The lock keeps the ad alive during its step. An overlay whose ad is gone removes itself, as
    // nothing else would close it.
    if (auto ad = ad_.lock())
        ad->Step(dt, *this);
    else
        node().destroy();
}

// Seconds are rounded up and the bar shows the time gone: 4.2 seconds left reads as 5 and fills 1
// - 4.2 / 5 = 0.16 of the bar. At 0 the texts switch to the earned state and the bar is full.
void LocalAdOverlay::ShowRemaining(float remaining) {
    const bool done = remaining <= 0;
    auto set = [this](const char* path, const std::string& text) {
        if (engine::Node* n = node().find(path))
            if (auto* t = n->getComponent<engine::Text>()) t->setText(text);
    };
    set("ObjectImage/倒计时",
        done ? "奖励已发放，可以关闭了" : NsBasic::Format("{0}秒后获得奖励", static_cast<int>(std::ceil(remaining))));
    set("ObjectImage/提醒", done ? "" : "现在关闭将得不到奖励");
    set("ObjectImage/关闭/Text", done ? "关闭" : "跳过");
    if (engine::Node* n = node().find("ObjectImage/进度/填充"))
        if (auto* fill = n->getComponent<engine::Image>())
            fill->setFillAmount(1 - std::max(remaining, 0.f) / LocalAdSdk::kCountdownSeconds);
}

class LocalAdLoader : public AdLoader {
  public:
    void LoadRewardVideoAd(const RewardAdRequest& request, RewardAdLoadListener listener, bool) override {
        // Worked out now, because the request is only a reference and may be gone by the next
        // frame.
        const bool hasPlacement = !request.slotId.empty();
        NextFrame([hasPlacement, listener = std::move(listener)] {
            if (!hasPlacement) {
                if (listener.onError) listener.onError(LocalAdSdk::kErrorNoPlacement, "广告位为空");
                return;
            }
            // The listener becomes the ad's first owner; if it does not keep the pointer, the ad
            // ends here.
            if (listener.onRewardVideoAdLoad) listener.onRewardVideoAdLoad(std::make_shared<LocalRewardAd>());
            if (listener.onRewardVideoCached) listener.onRewardVideoCached();
        });
    }
};

}  // namespace

void LocalAdSdk::Init(const AdPrivacy&, std::function<void(bool, const std::string&)> done) {
    // Nothing on the device is used, so every privacy setting is already kept.
    if (done) NextFrame([done = std::move(done)] { done(true, ""); });
}

std::shared_ptr<AdLoader> LocalAdSdk::CreateAdNative() { return std::make_shared<LocalAdLoader>(); }

namespace {
// A static inside the function exists from its first use, so installing a service does not depend
// on the start-up order of other globals.
std::shared_ptr<AdSdk>& Installed() {
    static std::shared_ptr<AdSdk> sdk;
    return sdk;
}
}  // namespace

AdSdk& CurrentAdSdk() {
    static LocalAdSdk local;
    return Installed() ? *Installed() : local;
}

// Install before making a GuanGao, whose constructor initialises only the service current at that
// moment. Null brings the local service back.
void InstallAdSdk(std::shared_ptr<AdSdk> sdk) { Installed() = std::move(sdk); }

}  // namespace NsHome
