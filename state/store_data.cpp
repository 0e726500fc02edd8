/*
 * Sets up a new game's record and does the bookkeeping on it: counting heroes, filling and
 * emptying stacks, and comparing days and clocks. The bag methods change the record in memory
 * only, so the caller has to save afterwards. Lists may be null and may hold null places, which is
 * why the loops test both. The day comparisons turn date texts into ordered numbers first, and the
 * running game's day comes from Current.
 */
#include "state/store_data.h"

#include <algorithm>
#include <charconv>
#include <random>

#include "config/base_data.h"
#include "config/metrail_gather.h"
#include "config/read_config.h"

namespace {

using NsBasic::BaseData;

// 2023-05-02 02:33:43: no network time has been received before this.
constexpr int64_t kFirstNetTime = 1682994823;
constexpr int64_t kClockTolerance = 480;

template <class T>
int CountPresent(const SaveList<T>& list) {
    if (!list) return 0;
    return static_cast<int>(std::count_if(list->begin(), list->end(), [](const auto& e) { return e != nullptr; }));
}

// A day text "yyyy-MM-dd" as a number that orders like the calendar, or -1.
int64_t DayNumber(std::string_view day) {
    if (day.size() != 10 || day[4] != '-' || day[7] != '-') return -1;
    int y = 0, m = 0, d = 0;
    auto part = [&](std::size_t at, std::size_t len, int& out) {
        auto r = std::from_chars(day.data() + at, day.data() + at + len, out);
        // The whole part must be digits that were used up; a month of "1x" stops early and is
        // refused.
        return r.ec == std::errc() && r.ptr == day.data() + at + len;
    };
    if (!part(0, 4, y) || !part(5, 2, m) || !part(8, 2, d)) return -1;
    if (m < 1 || m > 12 || d < 1 || d > 31) return -1;
    // Every month gets 31 places, so order holds across month ends: 2024-01-31 gives 752990 and
    // 2024-02-01 gives 752991. The result is for comparing, not for counting days between dates.
    return (static_cast<int64_t>(y) * 12 + m) * 31 + d;
}

}  // namespace

std::string NewUserId() {
    std::random_device entropy;
    // The standard distribution does not support byte-sized types, so it draws unsigned values
    // that are narrowed afterwards.
    std::uniform_int_distribution<unsigned> byte(0, 255);
    uint8_t guid[16];
    for (auto& b : guid) b = static_cast<uint8_t>(byte(entropy));
    guid[6] = static_cast<uint8_t>((guid[6] & 0x0f) | 0x40);  // version 4
    guid[8] = static_cast<uint8_t>((guid[8] & 0x3f) | 0x80);  // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id = "velqat";
    for (uint8_t b : guid) {
        id += kHex[b >> 4];
        id += kHex[b & 15];
    }
    return id;
}

// Fields not named here keep the zero or null of their declaration, among them both book skill
// lists. RecruitCardDatas starts with three null places, while the other record lists made here
// start empty.
StoreData::StoreData()
    : UserId(NewUserId()),
      AudioSoundNum(0.5f),
      IsAudioVoice(true),
      IsAudioSound(true),
      RankId(1),
      GoldCoinNum(10000),
      RoleBagPageNum(2),
      EquipBagPageNum(3),
      ChallengeMapId(1),
      CurDiffcultId(1),
      ChoiceTowerLayer(1),
      GuanGaoNum(BaseData::MainGuanGaoNum),
      GuanGaoDay(""),
      RecruitCardDatas(MakeSaveList<RecruitCardData>(3)),
      UseCardDatas(MakeSaveList<NsBasic::CardData>()),
      BagCardData(MakeSaveList<NsBasic::CardData>()),
      EquipDataList(MakeSaveList<NsBasic::ArticleData>()),
      MaterialDataList(MakeSaveList<NsBasic::ArticleData>()),
      BatchSellBools(std::make_shared<std::vector<uint8_t>>(6)),
      AutoSellBools(std::make_shared<std::vector<uint8_t>>(6)),
      CurMercenaryData(std::make_shared<::CurMercenaryData>()),
      AcheievementNoteDict(std::make_shared<InsertionOrderedMap<int, std::shared_ptr<AchievementNote>>>()),
      BookFreshGoldNum(10),
      BookFreshBadgeNum(5),
      BookFreshGuanGaoNum(BaseData::BookGuanGaoNum),
      BookFreshDay(""),
      SkillDataList(MakeSaveList<SkillData>()),
      ExchangeEdDic(std::make_shared<InsertionOrderedMap<std::string, std::string>>()),
      TodayDateTimeStr(""),
      GemstoneDatas(MakeSaveList<GemstoneData>()) {}

// Filling the bag exactly still counts as fitting: with 2 places left, 2 gives true and 3 gives
// false.
bool StoreData::IsNeedEquipColNum(int num) const {
    const int held = EquipDataList ? static_cast<int>(EquipDataList->size()) : 0;
    return EquipBagPageNum * BaseData::BagPageSize - num - held >= 0;
}

int StoreData::GetUseCount() const { return CountPresent(UseCardDatas); }

int StoreData::GetRoleNum() const { return CountPresent(UseCardDatas) + CountPresent(BagCardData); }

int StoreData::GetMetrialNum(int id) {
    if (!MaterialDataList) {
        MaterialDataList = MakeSaveList<NsBasic::ArticleData>();
        return 0;
    }
    int sum = 0;
    for (const auto& stack : *MaterialDataList)
        if (stack && stack->id == id) sum += stack->num;
    return sum;
}

// Uses up stacks in list order. Taking 7 from stacks of 5 and 8 empties the first and leaves 6 in
// the second. Asking for more than is held removes every stack of that id without any report.
void StoreData::ReduceMetrialNum(int id, int num) {
    if (!MaterialDataList) return;
    auto& stacks = *MaterialDataList;
    // Emptied stacks are only noted here and erased after the loop, because erasing inside it
    // would invalidate the iteration.
    std::vector<NsBasic::ArticleData*> emptied;
    for (const auto& stack : stacks) {
        if (num <= 0) break;
        if (!stack || stack->id != id) continue;
        if (num < stack->num) {
            stack->num -= num;
            break;
        }
        // A stack that matches the remaining amount exactly lands here too, so none is left behind
        // with zero units.
        emptied.push_back(stack.get());
        num -= stack->num;
    }
    std::erase_if(stacks,
                  [&](const auto& s) { return std::find(emptied.begin(), emptied.end(), s.get()) != emptied.end(); });
}

// False means only that nothing was sold; it is also the answer for a num of zero or less and for
// an unknown id.
bool StoreData::AddArticleToBag(int id, int num) {
    if (num <= 0) return false;
    const auto& materials = NsBasic::ReadConfig::Instance().MetrailGather().MetrailBaseDataDic;
    const auto found = materials.find(id);
    if (found == materials.end()) return false;  // the start-up checks keep this from happening
    const NsBasic::MetrailBaseData& material = found->second;
    if (!MaterialDataList) MaterialDataList = MakeSaveList<NsBasic::ArticleData>();
    auto& stacks = *MaterialDataList;
    for (const auto& stack : stacks) {
        if (!stack || stack->id != id || stack->num >= BaseData::MetrialEachNum) continue;
        const int room = BaseData::MetrialEachNum - stack->num;
        if (room >= num) {
            stack->num += num;
            return false;
        }
        // A stack 3 short of the limit takes 3 of 10 units and passes 7 on to the next.
        stack->num = BaseData::MetrialEachNum;
        num -= room;
    }
    while (num > 0) {
        // Checked before each new stack, so part of the amount may be stored and the whole
        // remainder sold. Null places count as taken.
        if (static_cast<int>(stacks.size()) >= EquipBagPageNum * BaseData::BagPageSize) {
            GoldCoinNum += material.price * static_cast<float>(num);
            return true;
        }
        auto stack = NsBasic::ArticleData::FromMetrail(material, std::min(num, BaseData::MetrialEachNum));
        stacks.push_back(stack);
        // Counts down by what the new stack holds, so FromMetrail must give it the requested
        // number or the total goes wrong.
        num -= stack->num;
    }
    return false;
}

// When merged, only the count is taken over and gd itself is not kept. Otherwise the bag shares
// the caller's object, so later changes to it show in the bag. A count of 0 is treated as one gem
// in both cases.
bool StoreData::AddGemstoneData(const std::shared_ptr<GemstoneData>& gd) {
    if (!gd) return false;
    if (!GemstoneDatas) GemstoneDatas = MakeSaveList<GemstoneData>();
    for (const auto& stack : *GemstoneDatas) {
        if (stack && stack->id == gd->id && stack->level == gd->level) {
            stack->num += std::max(gd->num, 1);
            return true;
        }
    }
    if (gd->num == 0) gd->num = 1;
    if (static_cast<int>(GemstoneDatas->size()) > BaseData::GemstoneMaxNum) return false;
    GemstoneDatas->push_back(gd);
    return true;
}

// A missing network time, an unset hook and an unreadable clock each fail the check.
bool StoreData::CheckSystemTimeNomarl() const {
    if (NetTimeStamp <= kFirstNetTime) return false;
    if (!DeviceSeconds) return false;
    const std::optional<int64_t> now = DeviceSeconds();
    if (!now) return false;
    const int64_t gap = *now - NetTimeStamp;
    // Both bounds are exclusive, whichever clock is ahead: a gap of 479 seconds passes, 480 does
    // not.
    return gap > -kClockTolerance && gap < kClockTolerance;
}

std::string StoreData::GetToday() { return Current ? Current->TodayDateTimeStr.str() : std::string(); }

// An unreadable s1 is never later. An unreadable or empty s2 becomes -1, so any valid s1 is later
// than it. Before the first network time DayCompare therefore answers false.
bool StoreData::DayCompareTwoDay(std::string_view s1, std::string_view s2) {
    const int64_t d1 = DayNumber(s1);
    if (d1 < 0) return false;
    return d1 > DayNumber(s2);
}

bool StoreData::DayCompare(std::string_view s2) { return DayCompareTwoDay(GetToday(), s2); }
