// The dismissal of a hero, called as the hero detail panel will call it: its
// refusals in order, the question, and what the confirmed release does.
#include <gtest/gtest.h>

#include "config/base_data.h"
#include "heroes/role_bag_panel.h"
#include "tests/heroes/hero_panels.h"

namespace {

using hero_panels::Hero;
using NsBasic::CardData;
using NsHeroes::RoleBagPanel;
using test_support::GameFixture;
using CardRef = std::shared_ptr<CardData>;

// Stands in for the hero detail panel, which asks for the dismissal.
class AskingPanel : public NS_UF::BaseUIPanel {
  public:
    // The view has no part in the tests. They look only at whether this panel is still on top or
    // has gone.
    AskingPanel() : BaseUIPanel(NS_UF::UIType("Prefabs/Panel/隐私Panel")) {}
};

// Fills the slots from 0 upwards, with each piece's type equal to its slot index. Wear(hero, 3)
// fills slots 0, 1 and 2 and leaves the rest as they were.
void Wear(const CardRef& hero, int pieces) {
    for (int i = 0; i < pieces; ++i) {
        auto piece = std::make_shared<NsBasic::ArticleData>();
        piece->type = i;
        piece->grade = 1;
        piece->level = 1;
        piece->name = "装备" + std::to_string(i);
        (*hero->EquipDataList)[static_cast<size_t>(i)] = piece;
    }
}

// Sizes the equipment list so that exactly freePlaces remain of pages times page size. The added
// entries all point to one shared item, which is enough where just the length counts. freePlaces
// must not exceed the number of places, or the size wraps round to a huge number.
void FillEquipBag(GameFixture& game, int freePlaces) {
    const int places = game.Data().EquipBagPageNum * NsBasic::BaseData::BagPageSize;
    game.Data().EquipDataList->resize(static_cast<size_t>(places - freePlaces),
                                      std::make_shared<NsBasic::ArticleData>());
}

TEST(Dismissal, RefusesATeamHeroThenASmallRosterThenAFullEquipmentBag) {
    struct Case {
        bool isUse;
        int heroes;
        int wornPieces, freePlaces;
        const char* message;  // "" = the question is asked
    };
    // The first row breaks all three rules at once, and the next two each lift the rule reported
    // before, so the messages prove the order of the checks. Then the edge of the last rule: 3
    // worn pieces do not fit 2 free places but fit 3, and a hero wearing nothing passes with a
    // full bag.
    const Case cases[] = {
        {true, 2, 3, 0, "上阵栏角色，无法进行解雇"},
        {false, 2, 3, 0, "角色数量少于3个，无法进行解雇"},
        {false, 3, 3, 2, "装备栏不足，无法进行解雇"},
        {false, 3, 3, 3, ""},
        {false, 3, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "heroes " << c.heroes << ", worn " << c.wornPieces << ", free "
                                        << c.freePlaces << (c.isUse ? ", from the team" : ""));
        GameFixture game;
        RoleBagPanel::InitStoreCardDatas();
        const CardRef hero = Hero(game, 2);
        Wear(hero, c.wornPieces);
        (*game.Data().BagCardData)[0] = hero;
        // One hero sits in the bag and the others in the team, so the count of three has to cover
        // both lists. The dismissed hero is in the bag in the first row too: the isUse argument
        // alone says that it comes from the team.
        for (int i = 1; i < c.heroes; ++i) (*game.Data().UseCardDatas)[static_cast<size_t>(i)] = Hero(game, 1);
        FillEquipBag(game, c.freePlaces);
        game.Push(std::make_shared<AskingPanel>());
        game.Engine().audio().takePlayed();
        bool released = false;

        RoleBagPanel::DismissRole(hero, c.isUse, [&] { released = true; });
        // Tests the first character, so an empty message selects the branch for the question.
        if (*c.message) {
            EXPECT_EQ(game.Top()->ClassName(), "PromptPanel");
            EXPECT_EQ(hero_panels::TopMessage(game), c.message);
            EXPECT_EQ(game.Engine().audio().takePlayed(), std::vector<std::string>{"Arts/Audio/提示音"});
        } else {
            EXPECT_EQ(game.Top()->ClassName(), "SurePanel");
            // Card 2 costs 800, and half of that is offered.
            EXPECT_EQ(hero_panels::TopMessage(game), "将解雇 白霜 ，返还400金币。");
        }
        // Asking is not releasing: neither a refusal nor the open question may run the callback or
        // pay the refund.
        EXPECT_FALSE(released);
        EXPECT_EQ(game.Data().GoldCoinNum, 10000);
    }
}

TEST(Dismissal, CancellingKeepsTheHeroAndTheAskingPanel) {
    GameFixture game;
    RoleBagPanel::InitStoreCardDatas();
    const CardRef hero = Hero(game, 1);
    // Three heroes are the fewest that let the question appear. The one to be dismissed is in slot
    // 0.
    for (int i = 0; i < 3; ++i) (*game.Data().BagCardData)[static_cast<size_t>(i)] = i ? Hero(game, 1) : hero;
    auto asking = std::make_shared<AskingPanel>();
    game.Push(asking);
    bool released = false;
    RoleBagPanel::DismissRole(hero, false, [&] { released = true; });
    ASSERT_TRUE(game.Click("ObjectImage/取消"));
    // Cancelling takes away the question alone, while a confirmed release also closes the panel
    // that asked.
    EXPECT_EQ(game.Top(), asking.get());
    EXPECT_FALSE(released);
}

TEST(Dismissal, AConfirmedReleaseRefundsHalfThePriceAndReturnsEquipmentAndSkills) {
    GameFixture game;
    RoleBagPanel::InitStoreCardDatas();
    // A hero whose card costs 1000, on slot 2 of the bag, wearing two pieces,
    // an active skill, one passive skill and a gem.
    auto card = std::make_shared<NsBasic::BaseCardData>(*game.Manager().ReadConfig->CardDataGather().BaseCardDic.at(2));
    // The card is a copy, so the new price stays out of the table the other heroes are built from.
    card->price = 1000;
    const CardRef hero = std::make_shared<CardData>(card);
    // Five pieces go on and the middle three come off again, leaving slots 0 and 4. The return
    // must step over the empty slots between them.
    Wear(hero, 5);
    (*hero->EquipDataList)[1] = (*hero->EquipDataList)[2] = (*hero->EquipDataList)[3] = nullptr;
    const auto weapon = (*hero->EquipDataList)[0], ring = (*hero->EquipDataList)[4];
    // The passive skill goes to slot 1 with slot 0 left unset, so the gaps in the skill lists are
    // tested as well.
    const auto active = std::make_shared<SkillData>(), passive = std::make_shared<SkillData>();
    (*hero->ActiveSkillDataList)[0] = active;
    (*hero->UnActiveSkillDataList)[1] = passive;
    hero->GemstoneDataList = MakeSaveList<GemstoneData>(6);
    (*hero->GemstoneDataList)[0] = std::make_shared<GemstoneData>();
    auto& bag = *game.Data().BagCardData;
    // Slots 0, 2 and 5 make the required three heroes, with gaps around the one that leaves.
    bag[0] = Hero(game, 1);
    bag[2] = hero;
    bag[5] = Hero(game, 1);
    // An item already in the bag shows that the returned pieces are added behind it.
    const auto inBag = std::make_shared<NsBasic::ArticleData>();
    inBag->grade = 1;
    inBag->level = 1;
    game.Data().EquipDataList->push_back(inBag);

    auto panel = std::make_shared<RoleBagPanel>();
    game.Push(panel);
    auto asking = std::make_shared<AskingPanel>();
    game.Push(asking);
    // The callback is tied to the role bag panel and to slot 2, so the index must be the place
    // where the hero really is. The role bag lies under the asking panel and has to be on top
    // again after the release.
    RoleBagPanel::DismissRole(hero, false, panel->ReleaseRole(hero, 2));
    EXPECT_EQ(hero_panels::TopMessage(game), "将解雇 白霜 ，返还500金币。");
    ASSERT_TRUE(game.Click("ObjectImage/确定"));

    EXPECT_EQ(game.Top(), panel.get());  // the dialog and the asking panel are gone
    EXPECT_EQ(game.Data().GoldCoinNum, 10500);
    // Comparing shared pointers compares identity: the very same pieces come back, in slot order,
    // not copies of them.
    EXPECT_EQ(*game.Data().EquipDataList, (std::vector<std::shared_ptr<NsBasic::ArticleData>>{inBag, weapon, ring}));
    EXPECT_EQ(*game.Data().SkillDataList, (std::vector<std::shared_ptr<SkillData>>{active, passive}));
    EXPECT_TRUE(game.Data().GemstoneDatas->empty());  // gems leave with the hero
    // The slot is emptied and not erased, so the heroes behind it keep their places.
    EXPECT_EQ(bag[2], nullptr);
    EXPECT_EQ(game.Data().GetRoleNum(), 2);
    // Slot names count from 1, so index 2 is 背包3.
    EXPECT_FALSE(game.Find("Middle/角色背包区/背包3/RoleBagItem")->activeSelf());
    EXPECT_EQ(hero_panels::TextAt(game, "Top/金币/Text"), "10500");
    // The file must hold the refund, the empty slot and the returned items together, so the save
    // has to come after all of these changes.
    auto saved = hero_panels::Saved();
    EXPECT_EQ(saved->GoldCoinNum, 10500);
    EXPECT_EQ((*saved->BagCardData)[2], nullptr);
    EXPECT_EQ(saved->EquipDataList->size(), 3u);
    EXPECT_EQ(saved->SkillDataList->size(), 2u);
}

}  // namespace
