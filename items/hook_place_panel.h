#pragma once
// The idle pools: the gold pool and the material pool gather a yield a minute
// of device time from their last harvest, up to three days of it. Starting a
// pool is free; harvesting, and upgrading (which harvests first and costs
// upgrade stones), need network time that agrees with the device clock.
#include <string>
#include <vector>

#include "config/place_gather.h"
#include "frame/top_panel_base.h"

namespace NsItems {

class HookPlacePanel : public NS_UF::TopPanelBase {
  public:
    static inline const std::string path = "Prefabs/Panel/挂机池Panel";
    static constexpr int UpStoreId = 10002;
    // The least time between two harvests of a pool, in seconds.
    static constexpr int64_t kHarvestSpacing = 30;
    static constexpr float kRefreshPeriod = 3;

    HookPlacePanel() : TopPanelBase(NS_UF::UIType(path)) {}
    void OnEnter() override;
    void OnExit() override;

    void MiddleShow();
    void CheckPlaceDate();
    // The frame callback: both blocks are redrawn every kRefreshPeriod seconds.
    void UpdateInfo();
    void ShowGoldTips();
    void ShowMetrialTips();

    // The yield collected, or -1 when network time does not back the device
    // clock or the clock is behind the pool's stamp. Gold is credited and
    // saved here; materials are left to the caller.
    float GoldHarvest();
    float MetrialHarvest();

    void GoldHarvestClick();
    void MetrialHarvestClick();
    void UpGoldLevelClick();
    void UpMetrialLevelClick();
    void TipsClick();

    // Shares a material harvest out among the pool's materials and puts them
    // in the bag; the harvest message.
    static std::string MetrailHq(float value, const std::vector<int>& ArticleIds);

    engine::Node* GoldTransform = nullptr;
    engine::Node* MetrailTransform = nullptr;
    float intervalTime = kRefreshPeriod;

  private:
    void InitPlaceText(engine::Node* block, const NsBasic::PlaceData& data, const std::string& timeText, float v);
    void BindBlock(const std::string& block, void (HookPlacePanel::*up)(), void (HookPlacePanel::*harvest)());
};

}  // namespace NsItems
