// The pub on the running game: the first visit, recruiting, refreshing with
// its costs and questions, and the way to the role bag.
#include "heroes/pub_panel.h"

#include <gtest/gtest.h>

#include "config/text_format.h"
#include "heroes/role_bag_panel.h"
#include "tests/heroes/hero_panels.h"
#include "tests/support/config_fixture.h"

namespace {

using hero_panels::Hero;
using hero_panels::TopMessage;
using NsHeroes::PubPanel;
using test_support::GameFixture;

// Achievement names for grades 4, 5 and 6, in that order; lower grades have none.
const char* const kRecruitNames[] = {"招募精英角色", "招募完美角色", "招募究极角色"};

// The fixture's tiers cost 100, 500, 2000 and 10000 at rank 1.
std::string RefreshButton(int kind) {
    // The index is the same as in RecruitInfoList, but these are node names in the panel: the
    // caption on the button comes from the configuration and is checked separately.
    const char* rows[] = {"普通", "高级", "顶级", "终极"};
    return std::string("Middle/招募按钮区/") + rows[kind] + "/刷新";
}

// Views are found by position, so this relies on child i of the area showing offer i, and on the
// pub being open.
engine::Node* OfferView(GameFixture& game, int i) {
    return game.Find("Middle/卡片生产区")->child(static_cast<size_t>(i));
}

bool ClickRecruit(GameFixture& game, int i) { return game.ClickNode(*OfferView(game, i)->find("信息区/招募")); }

// Dereferences the entry, so it must be filled first, by SetOffers or by opening the pub.
// SetOffers puts new objects in the list, and a reference taken before it would no longer belong
// to the list.
RecruitCardData& Offers(GameFixture& game, int i) { return *(*game.Data().RecruitCardDatas)[static_cast<size_t>(i)]; }

// Writes from entry 0 by index and does not grow the list. Call it before Open: the pub then shows
// these offers instead of drawing the free ones of a first visit.
void SetOffers(GameFixture& game, std::initializer_list<int> cardIds) {
    int i = 0;
    for (int id : cardIds)
        (*game.Data().RecruitCardDatas)[static_cast<size_t>(i++)] = std::make_shared<RecruitCardData>(Hero(game, id));
}

// The returned reference does not own the panel; it is good only while the game's panel stack
// still holds it.
PubPanel& Open(GameFixture& game) {
    auto panel = std::make_shared<PubPanel>();
    game.Push(panel);
    game.Frames(1);
    game.Engine().audio().takePlayed();
    return *panel;
}

TEST(Pub, AFirstVisitOffersThreeHeroesOfTheFirstKindForFreeAndKeepsThem) {
    GameFixture game;
    Open(game);
    // Holding the heroes themselves lets the second visit be checked by identity: a new draw could
    // give the same ids but not the same objects.
    std::shared_ptr<NsBasic::CardData> offered[3];
    for (int i = 0; i < 3; ++i) {
        const RecruitCardData& offer = Offers(game, i);
        ASSERT_NE(offer.CardData, nullptr);
        EXPECT_FALSE(offer.IsRecruited);
        EXPECT_EQ(offer.CardData->level, 0);
        const int id = offer.CardData->BaseCardData->id;
        EXPECT_TRUE(id == 1 || id == 2) << id;  // the first kind draws only these two
        offered[i] = offer.CardData;
        const auto& card = *offer.CardData->BaseCardData;
        engine::Node* view = OfferView(game, i);
        EXPECT_EQ(view->find("信息区/名字")->getComponent<engine::Text>()->text(),
                  "<color=" + card.color + ">" + card.name + "</color>");
        EXPECT_EQ(view->find("信息区/价格")->getComponent<engine::Text>()->text(),
                  "花费：" + NsBasic::FormatGeneral(card.price) + "金币");
    }
    // 10000 is the gold a new game starts with, so the first three offers cost nothing.
    EXPECT_EQ(game.Data().GoldCoinNum, 10000);
    // Loading the save builds separate objects, so the id is compared here and not the pointer.
    EXPECT_EQ(hero_panels::Saved()->RecruitCardDatas->at(2)->CardData->BaseCardData->id, offered[2]->BaseCardData->id);

    ASSERT_TRUE(game.Click("Down/返回"));
    Open(game);
    // Closing and opening again must not draw anew, or leaving the pub would be a free refresh.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Offers(game, i).CardData, offered[i]);
}

TEST(Pub, RecruitingPaysThePricePutsTheHeroInTheBagAndCountsItsGrade) {
    GameFixture game;
    SetOffers(game, {4, 1, 3});       // grades 6, 1, 4; prices 20000, 500, 3000
    game.Data().GoldCoinNum = 20000;  // exactly the price
    Open(game);
    // Taken before the click, so that the bag entry can be compared with the very object that was
    // on offer.
    const auto top = Offers(game, 0).CardData;

    ASSERT_TRUE(ClickRecruit(game, 0));
    EXPECT_EQ(game.Data().GoldCoinNum, 0);
    EXPECT_TRUE(Offers(game, 0).IsRecruited);
    EXPECT_EQ((*game.Data().BagCardData)[0], top);  // the offered hero itself
    EXPECT_FALSE(OfferView(game, 0)->child(1)->activeSelf());
    EXPECT_EQ(hero_panels::TextAt(game, "Top/金币/Text"), "0");
    EXPECT_EQ(hero_panels::AchievementCount(game, "招募究极角色"), 1);
    EXPECT_TRUE(game.Engine().audio().takePlayed().empty());  // recruiting is silent
    EXPECT_TRUE(hero_panels::Saved()->RecruitCardDatas->at(0)->IsRecruited);

    // An offer taken stays taken; a short purse is refused.
    PubPanel& pub = static_cast<PubPanel&>(*game.Top());
    // Calls the handler directly with an offer already taken; the bag must still hold one hero
    // afterwards.
    pub.RecruitClick(0);
    EXPECT_EQ(game.Data().GetRoleNum(), 1);
    ASSERT_TRUE(ClickRecruit(game, 1));
    EXPECT_EQ(TopMessage(game), "金币不足，无法招募");
    EXPECT_EQ(game.Engine().audio().takePlayed(), std::vector<std::string>{"Arts/Audio/提示音"});
    EXPECT_FALSE(Offers(game, 1).IsRecruited);
    // Closes the refusal message, which lies above the pub, so that the next recruit click reaches
    // the panel.
    ASSERT_TRUE(game.Click("ObjectImage"));

    // 5000 pays for both remaining heroes: 5000 - 500 - 3000 = 1500. The first has grade 1 and
    // leaves the count at 0, the second has grade 4 and raises it to 1.
    game.Data().GoldCoinNum = 5000;
    ASSERT_TRUE(ClickRecruit(game, 1));  // grade 1 counts nothing
    EXPECT_EQ(hero_panels::AchievementCount(game, "招募精英角色"), 0);
    ASSERT_TRUE(ClickRecruit(game, 2));
    EXPECT_EQ(hero_panels::AchievementCount(game, "招募精英角色"), 1);
    EXPECT_EQ(game.Data().GoldCoinNum, 1500);
    EXPECT_EQ(game.Data().GetRoleNum(), 3);
}

TEST(Pub, EachGradeFromFourUpCountsItsOwnRecruitAchievement) {
    GameFixture game;
    // Runs through all six grades, so a count of exactly 1 for each name shows two things: grades
    // 4 to 6 each reach their own achievement, and grades 1 to 3 add to none of them. The call
    // takes no game, so the fixture has to exist before it.
    for (int grade = 1; grade <= 6; ++grade) PubPanel::SaveAcheievement(grade);
    for (const char* name : kRecruitNames) EXPECT_EQ(hero_panels::AchievementCount(game, name), 1) << name;
}

TEST(Pub, RecruitingIntoFullOpenPagesIsRefusedThoughClosedPagesHaveRoom) {
    GameFixture game;
    // Gives the bag its 80 entries; without it the writes by index below would go past the end of
    // an empty list.
    NsHeroes::RoleBagPanel::InitStoreCardDatas();
    // 16 entries are the two open pages of 8. The other 64 stay empty, and entry 16 is the first
    // place a hero would land if closed pages counted as room.
    for (int i = 0; i < 16; ++i) (*game.Data().BagCardData)[static_cast<size_t>(i)] = Hero(game, 1);
    SetOffers(game, {1, 1, 1});
    Open(game);
    ASSERT_TRUE(ClickRecruit(game, 0));
    EXPECT_EQ(TopMessage(game), "角色背包已满，无法招募");
    EXPECT_EQ(game.Data().GoldCoinNum, 10000);
    EXPECT_FALSE(Offers(game, 0).IsRecruited);
    EXPECT_EQ((*game.Data().BagCardData)[16], nullptr);
}

TEST(Pub, ACheapRefreshReplacesAllOffersAtOnceAndCountsItsKindOnce) {
    GameFixture game;
    Open(game);
    const char* costs[] = {"100金币", "500金币", "2000金币", "10000金币"};
    const char* rows[] = {"普通", "高级", "顶级", "终极"};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(hero_panels::TextAt(game, std::string("Middle/招募按钮区/") + rows[k] + "/消耗"), costs[k]);
        EXPECT_EQ(hero_panels::TextAt(game, RefreshButton(k) + "/Text"),
                  game.Manager().ReadConfig->RecruitDataGather().RecruitInfoList[static_cast<size_t>(k)].name);
    }
    // Compared by pointer further down, because card 2 belongs to both the first and the second
    // kind: an equal id would not prove that the offer had stayed.
    const auto before = Offers(game, 0).CardData;
    ASSERT_TRUE(game.Click(RefreshButton(1)));  // 高级招募, 500: no question
    // A question would be a panel of its own on top, so finding the pub there shows that the
    // refresh ran without asking.
    EXPECT_EQ(game.Top()->ClassName(), "PubPanel");
    EXPECT_EQ(game.Data().GoldCoinNum, 9500);
    EXPECT_NE(Offers(game, 0).CardData, before);
    for (int i = 0; i < 3; ++i) {
        const int id = Offers(game, i).CardData->BaseCardData->id;
        EXPECT_TRUE(id == 2 || id == 3) << id;  // the second kind's cards
    }
    EXPECT_EQ(hero_panels::AchievementCount(game, "高级招募"), 1);
    EXPECT_EQ(game.Engine().audio().takePlayed(), std::vector<std::string>{"Arts/Audio/再次确认"});
    EXPECT_EQ(hero_panels::TextAt(game, "Top/金币/Text"), "9500");
    // The payment is in the file while the pub is still open, so a refresh saves by itself.
    EXPECT_EQ(hero_panels::Saved()->GoldCoinNum, 9500);

    // 10000 is below the asking threshold.
    game.Data().GoldCoinNum = 10000;
    // The purse holds exactly the cost: equality is enough to pay, and 10000 still raises no
    // question.
    ASSERT_TRUE(game.Click(RefreshButton(3)));
    EXPECT_EQ(game.Data().GoldCoinNum, 0);
    EXPECT_EQ(hero_panels::AchievementCount(game, "终极招募"), 1);
}

TEST(Pub, ARefreshThatCostsTooMuchIsRefusedBeforeAnyQuestion) {
    GameFixture game;
    // The first offer is an unrecruited hero of grade 6, which would normally raise a question.
    // With 99 gold against a cost of 100 the refusal has to come first, so the message checked
    // below also proves the order of the two tests.
    SetOffers(game, {4, 1, 1});
    game.Data().GoldCoinNum = 99;
    Open(game);
    ASSERT_TRUE(game.Click(RefreshButton(0)));
    EXPECT_EQ(TopMessage(game), "金币不足，无法进行普通招募");
    EXPECT_EQ(game.Engine().audio().takePlayed(), std::vector<std::string>{"Arts/Audio/提示音"});
    EXPECT_EQ(Offers(game, 0).CardData->BaseCardData->id, 4);
}

TEST(Pub, AnUnrecruitedTopGradeOfferMakesEveryRefreshAsk) {
    GameFixture game;
    // Card 4 has grade 6, the top one. It stands in the middle, so looking at the first offer
    // alone would miss it.
    SetOffers(game, {1, 4, 1});
    Open(game);
    ASSERT_TRUE(game.Click(RefreshButton(0)));
    EXPECT_EQ(TopMessage(game), "存在最高品级的角色未招募，您确认花费100金币， 进行普通招募吗？");
    EXPECT_EQ(game.Engine().audio().takePlayed(), std::vector<std::string>{"Arts/Audio/点击声"});
    // Cancelling must leave both the gold and the offers as they were.
    ASSERT_TRUE(game.Click("ObjectImage/取消"));
    EXPECT_EQ(game.Data().GoldCoinNum, 10000);
    EXPECT_EQ(Offers(game, 1).CardData->BaseCardData->id, 4);

    // Once the top-grade hero is recruited, a cheap refresh runs at once.
    game.Data().GoldCoinNum = 30000;
    // 30000 - 20000 for the hero - 100 for the refresh = 9900. The offer still holds the grade 6
    // hero, but marked as recruited, and so it no longer causes a question.
    ASSERT_TRUE(ClickRecruit(game, 1));
    ASSERT_TRUE(game.Click(RefreshButton(0)));
    EXPECT_EQ(game.Top()->ClassName(), "PubPanel");
    EXPECT_EQ(game.Data().GoldCoinNum, 9900);
}

TEST(Pub, ARefreshFrom10002GoldAsksAndRunsOnConfirmation) {
    test_support::ConfigFixture config;
    // Sets the cost of the fourth kind to 10002, just above the 10000 that passes without a
    // question. It has to happen before the game is built, because the fixture takes the
    // configuration text in its constructor.
    config.SetField("RecruitInfoList", 3, 2, "10002");
    GameFixture game(config.Text());
    game.Data().GoldCoinNum = 20000;
    // Grade 1 heroes only, so the question can come from the cost alone.
    SetOffers(game, {1, 1, 1});
    Open(game);
    ASSERT_TRUE(game.Click(RefreshButton(3)));
    EXPECT_EQ(TopMessage(game), "终极招募一次，消耗10002金币");
    ASSERT_TRUE(game.Click("ObjectImage/确定"));
    EXPECT_EQ(game.Top()->ClassName(), "PubPanel");
    // 20000 - 10002 = 9998: the gold is taken once, on confirming, and not a second time for the
    // question.
    EXPECT_EQ(game.Data().GoldCoinNum, 9998);
    EXPECT_EQ(hero_panels::AchievementCount(game, "终极招募"), 1);
    EXPECT_NE(Offers(game, 0).CardData->BaseCardData->id, 1);
    // Two sounds in order: the click that opens the question, then the confirmation with which the
    // refresh runs. A refresh without a question plays only the second.
    EXPECT_EQ(game.Engine().audio().takePlayed(),
              (std::vector<std::string>{"Arts/Audio/点击声", "Arts/Audio/再次确认"}));
}

TEST(Pub, RefreshCostsFollowTheRankAsTheyWereWhenThePubOpened) {
    GameFixture game;
    NsBasic::RecruitInfo kind;
    kind.GoldNum = 1111;
    kind.ratio = 1;
    game.Data().RankId = 3;                          // the fixture's rank 3 takes 0.9 of the cost
    // 1111 × 0.9 = 999.9, and the fraction is dropped, not rounded, so the player pays 999.
    EXPECT_EQ(PubPanel::GetConsumeCoin(kind), 999);  // 999.9 truncated

    game.Data().RankId = 1;
    Open(game);
    // The rank changes while the pub is open. The button still takes the rank 1 cost, 10000 - 2000
    // = 8000, so a new rank shows in the costs only after the pub is opened again. The free offers
    // are cards 1 and 2, so no question about a top hero gets in the way.
    game.Data().RankId = 6;
    ASSERT_TRUE(game.Click(RefreshButton(2)));
    EXPECT_EQ(game.Data().GoldCoinNum, 8000);  // the cost bound at opening
}

TEST(Pub, TheRoleButtonOpensTheRoleBag) {
    GameFixture game;
    Open(game);
    ASSERT_TRUE(game.Click("Down/角色"));
    EXPECT_EQ(game.Top()->ClassName(), "RoleBagPanel");
    EXPECT_EQ(game.Engine().audio().takePlayed(), std::vector<std::string>{"Arts/Audio/点击声"});
}

}  // namespace
