/*
 * Runs two idle pools that share one set of helpers, each pool being a bundle of references into
 * the save record. Harvesting goes from a click through the spacing check to Collect, which works
 * out the yield and moves the stamp, and then to the payout: coins at once, materials through
 * MetrailHq. Upgrading harvests first, then raises the level and takes the stones. A frame
 * callback redraws both blocks from the record and the clock, and is in place from OnEnter to
 * OnExit.
 */
#include "items/hook_place_panel.h"

#include <algorithm>
#include <cmath>

#include "config/read_config.h"
#include "config/text_format.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "frame/manager.h"
#include "frame/prompt_panel.h"
#include "frame/view_helpers.h"
#include "items/hook_place_rules.h"
#include "state/net/time_date_today.h"

namespace NsItems {
namespace {

using NS_Main::ShowRefusal;
using NsBasic::Format;
using NsBasic::PlaceData;
using NsBasic::PlaceGather;

const char* const kTooSoon = "挂机时间不足，请等待...";
const char* const kHarvestNoNet = "无法进行收获，您可能未连接网络，或时间存在异常。若您刚连接网络，请稍作等待。";
const char* const kUpgradeNoNet = "无法升级，您可能未连接网络，若您刚连接网络，请稍作等待。";

NS_UF::Manager& M() { return NS_UF::Manager::Instance(); }
StoreData& Store() { return *M().StoreData; }
const PlaceGather& Places() { return M().ReadConfig->PlaceGather(); }

// One pool's saved fields and the table of its levels.
struct Pool {
    // These refer to the save record itself: writing through a Pool, even a const one, changes the
    // record, and a Pool taken before an upgrade sees the new level afterwards.
    int& level;
    int64_t& stamp;
    NullableText& timeStr;
    PlaceData (PlaceGather::*dataOf)(int) const;

    // Looked up from the level at the moment of the call, so the same Pool gives level 1 data once
    // StartPool has run.
    PlaceData Data() const { return (Places().*dataOf)(level); }
};

Pool GoldPool() {
    StoreData& s = Store();
    return {s.GoldLevel, s.GoldGetTimeStamp, s.GoldGetTimeStr, &PlaceGather::GetGoldPlaceDataByLevel};
}

Pool MaterialPool() {
    StoreData& s = Store();
    return {s.MaterialLevel, s.MaterialTimeStamp, s.MaterialTimeStr, &PlaceGather::GetMaterialPlaceDataByLevel};
}

// Shown while the clock is behind the stamp: the yield is then negative and
// nothing can be collected, so the player sees nothing rather than a debt.
float ShownYield(const Pool& pool) {
    return HeldYield(pool.Data(), pool.stamp, TimeDateToday::GetTimeStampSecond());
}

// Moves the pool's stamp to now and gives what it had gathered; -1, changing
// nothing, without network time or with the clock behind the stamp.
float Collect(const Pool& pool) {
    if (!Store().CheckSystemTimeNomarl()) return -1;
    const int64_t now = TimeDateToday::GetTimeStampSecond();
    const std::string nowText = TimeDateToday::GetTimeStr();
    // The yield is measured against the old stamp, so it has to be worked out before the stamp
    // moves; the other way round it would come to zero.
    const float r = GetValue(pool.Data(), pool.stamp, now);
    if (r < 0) return -1;
    pool.timeStr = nowText;
    pool.stamp = now;
    return r;
}

// With a stamp of 1000, a click at 1029 is refused and one at 1030 goes on. A clock behind the
// stamp makes the difference negative, which counts as too soon as well. Upgrades do not ask this.
bool TooSoon(const Pool& pool) {
    return TimeDateToday::GetTimeStampSecond() - pool.stamp < HookPlacePanel::kHarvestSpacing;
}

void RefuseNoNet(const char* message) {
    Store().IsUpdateNetTime = true;
    ShowRefusal(message);
}

// A pool at level 0 starts at level 1 for nothing; false without network time.
bool StartPool(const Pool& pool) {
    if (!Store().CheckSystemTimeNomarl()) {
        RefuseNoNet("无法升级，您可能未连接网络");
        return false;
    }
    // The first yield counts from this moment. Without a new stamp, raising the level from 0 would
    // pay for the time since whatever the stamp held before.
    pool.stamp = TimeDateToday::GetTimeStampSecond();
    pool.timeStr = TimeDateToday::GetTimeStr();
    pool.level = 1;
    return true;
}

}  // namespace

void HookPlacePanel::OnEnter() {
    CloseBind();
    TopShow();
    MiddleShow();
    // The callback holds a plain pointer to this panel, so OnExit has to take it out again, naming
    // the same object and method.
    M().Updater->Add(NS_UF::Action::Of<HookPlacePanel>(this, &HookPlacePanel::UpdateInfo));
}

void HookPlacePanel::OnExit() {
    if (M().Updater) M().Updater->Remove(NS_UF::Action::Of<HookPlacePanel>(this, &HookPlacePanel::UpdateInfo));
    TopPanelBase::OnExit();
}

// Both blocks use the same child names for their two buttons, so the pools differ here just in the
// path and the methods passed in.
void HookPlacePanel::BindBlock(const std::string& block, void (HookPlacePanel::*up)(),
                               void (HookPlacePanel::*harvest)()) {
    if (auto* b = GetUIComponent<engine::Button>(block + "/升级")) b->onClick.add([this, up] { (this->*up)(); });
    if (auto* b = GetUIComponent<engine::Button>(block + "/收获"))
        b->onClick.add([this, harvest] { (this->*harvest)(); });
}

void HookPlacePanel::MiddleShow() {
    // Comes before the blocks are drawn: it blanks the last harvest time of a pool that is not
    // started and makes the material list when the save has none.
    CheckPlaceDate();
    GoldTransform = GetObjectTransform("Middle/金币挂机池");
    BindBlock("Middle/金币挂机池", &HookPlacePanel::UpGoldLevelClick, &HookPlacePanel::GoldHarvestClick);
    ShowGoldTips();
    MetrailTransform = GetObjectTransform("Middle/材料挂机池");
    BindBlock("Middle/材料挂机池", &HookPlacePanel::UpMetrialLevelClick, &HookPlacePanel::MetrialHarvestClick);
    ShowMetrialTips();
    if (auto* b = GetUIComponent<engine::Button>("Middle/相关说明")) b->onClick.add([this] { TipsClick(); });
}

void HookPlacePanel::CheckPlaceDate() {
    StoreData& s = Store();
    if (!s.CheckSystemTimeNomarl()) {
        ShowRefusal("您可能未连接网络，将无法获取挂机收获，且展示的预计收获数量可能与实际不符合。");
        s.IsUpdateNetTime = true;
    }
    // Each pool's own text: a started material pool keeps its last harvest
    // time while the gold pool is still closed.
    if (s.GoldLevel == 0) s.GoldGetTimeStr = "";
    if (s.MaterialLevel == 0) s.MaterialTimeStr = "";
    if (!s.MaterialDataList) s.MaterialDataList = MakeSaveList<NsBasic::ArticleData>();
}

void HookPlacePanel::UpdateInfo() {
    intervalTime -= engine::Engine::current()->deltaTime();
    if (intervalTime < 0) {
        ShowGoldTips();
        ShowMetrialTips();
        // The countdown starts again from the full period and drops the overshoot, so a redraw
        // comes on the first frame after more than 3 seconds.
        intervalTime = kRefreshPeriod;
    }
}

void HookPlacePanel::InitPlaceText(engine::Node* block, const PlaceData& data, const std::string& timeText, float v) {
    NS_UF::SetTextAt(block, "说明",
                     Format("挂机等级：{0}\n效率：{1}/min\n产出：{2}\n上次收获时间：{3}", data.level,
                            NsBasic::FormatFixed1(data.value), data.info, timeText));
    NS_UF::SetTextAt(block, "预计收获", Format("预计收获：{0}", NsBasic::FormatF0(v)));
    NS_UF::SetTextAt(block, "升级/num", NsBasic::FormatF0(data.UpNeed));
}

// Changes neither the record nor the stamp, so it can run on each refresh as well as after a
// harvest.
void HookPlacePanel::ShowGoldTips() {
    const Pool pool = GoldPool();
    InitPlaceText(GoldTransform, pool.Data(), pool.timeStr.str(), ShownYield(pool));
}

void HookPlacePanel::ShowMetrialTips() {
    const Pool pool = MaterialPool();
    InitPlaceText(MetrailTransform, pool.Data(), pool.timeStr.str(), ShownYield(pool));
}

float HookPlacePanel::GoldHarvest() {
    const float r = Collect(GoldPool());
    if (r < 0) return -1;
    // Whole coins are credited: a yield of 12.9 adds 12, and the 0.9 is not carried over, because
    // Collect has already moved the stamp to now.
    Store().GoldCoinNum += std::trunc(r);
    M().Save();
    ShowGoldTips();
    UpdateGoldCoinText();
    return r;
}

// The stamp has moved when this returns a yield, but no material has been handed out and nothing
// saved. The caller must pass the value to MetrailHq and then save, or the gathered time is spent
// for nothing.
float HookPlacePanel::MetrialHarvest() {
    const float h = Collect(MaterialPool());
    if (h >= 0) ShowMetrialTips();
    return h;
}

void HookPlacePanel::GoldHarvestClick() {
    if (TooSoon(GoldPool())) return ShowRefusal(kTooSoon);
    const float r = GoldHarvest();
    if (r < 0) return RefuseNoNet(kHarvestNoNet);
    ShowRefusal(Format("收获：{0}金币", NsBasic::FormatF0(r)));
}

void HookPlacePanel::MetrialHarvestClick() {
    if (TooSoon(MaterialPool())) return ShowRefusal(kTooSoon);
    const float h = MetrialHarvest();
    if (h < 0) return RefuseNoNet(kHarvestNoNet);
    const std::string text = MetrailHq(h, *MaterialPool().Data().ArticleIds);
    M().Save();
    UpdateGoldCoinText();  // what found no room in the bag was sold
    ShowRefusal(Format("收获：{0}", text));
}

void HookPlacePanel::UpGoldLevelClick() {
    StoreData& s = Store();
    const Pool pool = GoldPool();
    if (pool.level == 0) {
        if (!StartPool(pool)) return;
        // The block is drawn with a blank time and no yield; the next periodic refresh puts in the
        // start time that StartPool stored.
        InitPlaceText(GoldTransform, pool.Data(), "", 0);
        M().Save();
        return ShowRefusal("已升到1级，开始了金币挂机");
    }
    // Taken before the level rises, so the stones charged below are the old level's price, the
    // same figure the next line checks.
    const PlaceData data = pool.Data();
    // Checked ahead of the harvest, so a refusal for lack of stones leaves the pool gathering with
    // its stamp untouched.
    if (data.UpNeed > static_cast<float>(s.GetMetrialNum(UpStoreId))) return ShowRefusal("升级石不足，无法升级");
    // The harvest has to come before the level rises: a yield applies one rate to the whole span,
    // so raising the level first would pay the past hours at the new level's rate. A failed
    // harvest also stops the upgrade before any stone is spent.
    const float h = GoldHarvest();
    if (h < 0) return RefuseNoNet(kUpgradeNoNet);
    s.GoldLevel += 1;
    s.ReduceMetrialNum(UpStoreId, static_cast<int>(data.UpNeed));
    M().Save();
    ShowRefusal(Format("已升级，升级前收获：{0}金币", NsBasic::FormatF0(h)));
}

void HookPlacePanel::UpMetrialLevelClick() {
    StoreData& s = Store();
    const Pool pool = MaterialPool();
    if (pool.level == 0) {
        if (!StartPool(pool)) return;
        InitPlaceText(MetrailTransform, pool.Data(), "", 0);
        M().Save();
        return ShowRefusal("已升到1级，开始了材料挂机");
    }
    const PlaceData data = pool.Data();
    if (data.UpNeed > static_cast<float>(s.GetMetrialNum(UpStoreId))) return ShowRefusal("升级石不足，无法升级");
    const float h = MetrialHarvest();
    if (h < 0) return RefuseNoNet(kUpgradeNoNet);
    s.MaterialLevel += 1;
    // The stones go before the harvest comes in: this harvest cannot pay for this upgrade.
    s.ReduceMetrialNum(UpStoreId, static_cast<int>(data.UpNeed));
    // The data still describes the level before the upgrade, so the harvest goes to the materials
    // of the level that gathered it; pool.Data() would look up the new level by now.
    const std::string text = MetrailHq(h, *data.ArticleIds);
    M().Save();
    UpdateGoldCoinText();
    ShowRefusal(Format("已升级，升级前收获：{0}", text));
}

void HookPlacePanel::TipsClick() {
    M().PanelManager->Push(std::make_shared<NS_Main::PromptPanel>(
        "挂机池均从1级开始获取收益，请先升级到1级。材料挂机池所得材料可以在背包中材料栏查看。"
        "最大连续挂机天数3天，超过3天不收获，超出部分无法获得收益。"));
}

std::string HookPlacePanel::MetrailHq(float value, const std::vector<int>& ArticleIds) {
    // A yield of 0.5 rounds to 0 and ends here with a message alone, while 1.5 gives 2 units.
    const int a = HarvestUnits(value);
    if (a == 0) return "未获取到材料";
    // One amount for each id, in the same order, so the loop below can use one index for both
    // lists.
    const std::vector<int> amounts = SplitHarvest(a, static_cast<int>(ArticleIds.size()));
    const auto& materials = M().ReadConfig->MetrailGather();
    std::string text;
    bool sold = false;
    for (size_t i = 0; i < ArticleIds.size(); ++i) {
        if (amounts[i] == 0) continue;
        // The call stands to the left of the || on purpose: with sold first, the materials after
        // the first sale would be skipped and never reach the bag.
        sold = Store().AddArticleToBag(ArticleIds[i], amounts[i]) || sold;
        text += Format("{0}{1}个 ", materials.GetMEtrailName(ArticleIds[i]),
                       NsBasic::FormatF0(static_cast<float>(amounts[i])));
    }
    if (sold) text += "背包不足，部分材料被出售";
    return text;
}

}  // namespace NsItems
