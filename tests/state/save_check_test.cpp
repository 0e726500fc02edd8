// Values of a well-formed save that point outside the game's tables are caught
// at load, naming the field, so a hostile file never reaches a panel.
#include "state/save_check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "config/read_config.h"
#include "state/store_data.h"
#include "tests/support/full_game.h"

namespace {

// The shipped tables, installed as the game's for heroes made in a test.
const NsBasic::ReadConfig& Shipped() {
    // The instance is process-wide, so the file is parsed on the first call only and later calls
    // return the same tables. Anything that builds a hero must come through here first.
    if (!NsBasic::ReadConfig::HasInstance()) {
        std::ifstream in(TORNQ_SOURCE_DIR "/resources/config.txt", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        NsBasic::ReadConfig::Install(std::make_unique<NsBasic::ReadConfig>(text.str()));
    }
    return NsBasic::ReadConfig::Instance();
}

// Builds a new hero on each call from whichever template comes first in the dictionary, so a case
// can damage its own hero without touching another's.
std::shared_ptr<NsBasic::CardData> Hero() {
    auto hero = std::make_shared<NsBasic::CardData>(Shipped().CardDataGather().BaseCardDic.begin()->second);
    return hero;
}

// An empty string means no fault was found. This guards the other side of the check: limits drawn
// too tight would refuse a good save.
TEST(SaveCheck, ANewGameAndAFullGamePass) {
    EXPECT_EQ(CheckSavedValues(StoreData(), Shipped()), "");
    EXPECT_EQ(CheckSavedValues(*full_game::Make(), Shipped()), "");
}

TEST(SaveCheck, EachValueThatIndexesATableIsChecked) {
    struct Case {
        std::function<void(StoreData&)> damage;
        const char* fault;
    };
    // Each case spoils one value and expects the exact message, so rewording a message or changing
    // a table's size means editing this list. Several values sit just past a limit, such as 7
    // where 1 to 6 is allowed.
    const Case cases[] = {
        {[](StoreData& d) { d.RankId = 7; }, "RankId is 7, not 1 to 6"},
        {[](StoreData& d) { d.CurDiffcultId = 0; }, "CurDiffcultId is 0, not 1 to 3"},
        {[](StoreData& d) { d.ChallengeMapId = 13; }, "ChallengeMapId is 13, not 1 to 12"},
        {[](StoreData& d) { d.EquipBagPageNum = 0; }, "EquipBagPageNum is 0, not 1 to 10"},
        {[](StoreData& d) {
             // The hero goes in slot 2, not slot 0, so the message has to carry the real index.
             d.UseCardDatas = MakeSaveList<NsBasic::CardData>(6);
             (*d.UseCardDatas)[2] = Hero();
             (*d.UseCardDatas)[2]->OccupationId = 9;
         },
         "UseCardDatas[2].OccupationId is 9, not 0 to 4"},
        {[](StoreData& d) {
             d.BagCardData = MakeSaveList<NsBasic::CardData>(80);
             (*d.BagCardData)[5] = Hero();
             (*d.BagCardData)[5]->BaseCardData = nullptr;
         },
         "BagCardData[5].BaseCardData is missing"},
        {[](StoreData& d) {
             d.BagCardData = MakeSaveList<NsBasic::CardData>(1);
             (*d.BagCardData)[0] = Hero();
             (*d.BagCardData)[0]->EquipDataList->pop_back();
         },
         "BagCardData[0].EquipDataList count is 8, not 9"},
        {[](StoreData& d) {
             // A new StoreData already has an empty equipment list, so the pushed piece is index
             // 0. Its grade is filled in so that level is the fault reported.
             auto piece = std::make_shared<NsBasic::ArticleData>();
             piece->grade = 3;
             piece->level = 12;
             d.EquipDataList->push_back(piece);
         },
         "EquipDataList[0].level is 12, not 1 to 7"},
        {[](StoreData& d) {
             // Materials are judged by whether the id is known, hence a message without a range.
             auto stone = std::make_shared<NsBasic::ArticleData>();
             stone->id = 4242;
             d.MaterialDataList->push_back(stone);
         },
         "MaterialDataList[0].id is 4242, which is no material"},
        {[](StoreData& d) {
             auto skill = std::make_shared<SkillData>();
             skill->id = 999;
             skill->grade = 1;
             d.SkillDataList->push_back(skill);
         },
         "SkillDataList[0].id is 999, not 0 to 17"},
        {[](StoreData& d) {
             auto gem = std::make_shared<GemstoneData>();
             gem->id = 5;
             gem->level = 1;
             d.GemstoneDatas->push_back(gem);
         },
         "GemstoneDatas[0].id is 5, not 0 to 4"},
    };
    for (const Case& c : cases) {
        // A fresh game for each case keeps one case's damage from hiding the next one's.
        StoreData d;
        c.damage(d);
        EXPECT_EQ(CheckSavedValues(d, Shipped()), c.fault);
    }
}

}  // namespace
