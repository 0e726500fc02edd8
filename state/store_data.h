#pragma once
// The player's whole progress: one record, loaded at start-up, changed in
// place by the panels and written whole by SaveReadStoreData. The fields are
// in the order the save file carries them.
//
// StoreData() is a new game. StoreData(StoreData::Blank) has every field at
// zero or null; the save reader starts from it and sets every field.
//
// Two hooks the game wires at start-up (tests set their own):
//  - StoreData::Current: the record the game is running on (Manager owns it).
//    GetToday and DayCompare read the network day from it; with none set the
//    day is "".
//  - StoreData::DeviceSeconds: the device clock as whole seconds since
//    1970-01-01 00:00:00 of the local date and time; empty optional when the
//    clock cannot be read. CheckSystemTimeNomarl needs it; unset reads as a
//    clock failure.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "state/achievement_note.h"
#include "state/article_data.h"
#include "state/card_data.h"
#include "state/cur_mercenary_data.h"
#include "state/gemstone_data.h"
#include "state/recruit_card_data.h"
#include "state/save_types.h"
#include "state/skill_data.h"

class StoreData {
  public:
    struct Blank {};

    NullableText UserId;
    float AudioSoundNum = 0;
    bool IsAudioVoice = false;
    bool IsAudioSound = false;
    int RankId = 0;
    float GoldCoinNum = 0;
    float RenownNum = 0;
    float BadgeNum = 0;
    int RoleBagPageNum = 0;
    int EquipBagPageNum = 0;
    int ChallengeMapId = 0;
    int CurDiffcultId = 0;
    int CurTowerLayer = 0;
    int ChoiceTowerLayer = 0;
    int GuanGaoNum = 0;
    NullableText GuanGaoDay;
    SaveList<RecruitCardData> RecruitCardDatas;  // an array of 3 in the file
    SaveList<NsBasic::CardData> UseCardDatas;
    SaveList<NsBasic::CardData> BagCardData;
    SaveList<NsBasic::ArticleData> EquipDataList;
    SaveList<NsBasic::ArticleData> MaterialDataList;
    SaveBoolArray BatchSellBools;
    SaveBoolArray AutoSellBools;
    std::shared_ptr<::CurMercenaryData> CurMercenaryData;
    SaveMap<int, std::shared_ptr<AchievementNote>> AcheievementNoteDict;
    SaveList<SkillData> BookActivateSkiList;
    SaveList<SkillData> BookUnActivateSkiList;
    int BookFreshGoldNum = 0;
    int BookFreshBadgeNum = 0;
    int BookFreshGuanGaoNum = 0;
    NullableText BookFreshDay;
    SaveList<SkillData> SkillDataList;
    SaveMap<std::string, std::string> ExchangeEdDic;
    bool IsUpdateNetTime = false;
    int64_t NetTimeStamp = 0;
    NullableText TodayDateTimeStr;
    int64_t GoldGetTimeStamp = 0;
    NullableText GoldGetTimeStr;
    int64_t MaterialTimeStamp = 0;
    NullableText MaterialTimeStr;
    int GoldLevel = 0;
    int MaterialLevel = 0;
    SaveList<GemstoneData> GemstoneDatas;
    bool IsNeverSleep = false;

    StoreData();  // a new game
    explicit StoreData(Blank) {}

    // True when num more pieces of equipment fit in the bag (null entries count as held).
    bool IsNeedEquipColNum(int num) const;
    // Heroes in the battle team.
    int GetUseCount() const;
    // Heroes owned: the team and the role bag.
    int GetRoleNum() const;
    // Units of material id in the bag; creates the material list when it is missing.
    int GetMetrialNum(int id);
    // Takes num units of material id out of the bag, emptied stacks leaving it.
    // Callers check GetMetrialNum first; nothing is saved.
    void ReduceMetrialNum(int id, int num);
    // Puts num units of material id into the bag: first into the stacks of that
    // id that have room, then into new stacks of at most MetrialEachNum while
    // the bag has stack places (EquipBagPageNum x BagPageSize); what finds no
    // room is sold at the material's price. True when something was sold.
    // The material's texts come from the configuration; nothing is saved.
    bool AddArticleToBag(int id, int num);
    // Puts a gem stack into the gem bag, merging it into a stack of the same kind
    // and level; false when a new stack does not fit. Nothing is saved.
    bool AddGemstoneData(const std::shared_ptr<GemstoneData>& gd);
    // Whether the device clock is within 480 seconds of the last network time.
    bool CheckSystemTimeNomarl() const;

    // The network day of the running game ("" before the first network time).
    static std::string GetToday();
    // True when day s1 is a later calendar day than s2; "" is earlier than every day.
    static bool DayCompareTwoDay(std::string_view s1, std::string_view s2);
    // True when the network day has moved past s2.
    static bool DayCompare(std::string_view s2);

    // Per thread, as the Manager: a battle simulated on a worker thread has its
    // own record and no device clock.
    static inline thread_local StoreData* Current = nullptr;
    static inline thread_local std::function<std::optional<int64_t>()> DeviceSeconds;
};

// "velqat" followed by the 32 lower-case hex digits of a fresh random (v4) GUID.
std::string NewUserId();
