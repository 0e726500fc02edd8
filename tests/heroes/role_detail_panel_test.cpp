// The hero detail panel on the running game: what it shows, the level-up by a
// tap and by a hold, the return actions, the dismissal, and the role bag's tap
// that opens it.
#include "heroes/role_detail_panel.h"

#include <gtest/gtest.h>

#include "config/text_format.h"
#include "engine/ui/image.h"
#include "heroes/gemstone_detail_panel.h"
#include "heroes/role_bag_panel.h"
#include "tests/heroes/hero_panels.h"

namespace {

using hero_panels::Hero;
using hero_panels::TextAt;
using hero_panels::TopMessage;
using NsBasic::CardData;
using NsHeroes::RoleBagPanel;
using NsHeroes::RoleDetailPanel;
using test_support::GameFixture;
using CardRef = std::shared_ptr<CardData>;

const std::string kCard = "Middle/总面板/";
const std::string kLevelUp = "Middle/按钮区/升级";

// The local pointer is gone on return, so the reference is good only while the game itself keeps
// the panel. A test must not use it after the panel has been closed.
RoleDetailPanel& Open(GameFixture& game, const CardRef& hero, bool isUse = true,
                      std::function<void()> release = nullptr) {
    auto panel = std::make_shared<RoleDetailPanel>(hero, isUse, std::move(release));
    game.Push(panel);
    game.Frames(1);
    return *panel;
}

// Grade 3, level 2 and the name are fixed so that the slot texts can be predicted: type 1 reads
// "件1" and "Lv2". The attack and defense are what a test varies.
std::shared_ptr<NsBasic::ArticleData> Piece(int type, float attack, float defense) {
    auto piece = std::make_shared<NsBasic::ArticleData>();
    piece->type = type;
    piece->grade = 3;
    piece->level = 2;
    piece->name = "件" + std::to_string(type);
    piece->icon = "Arts/equip/1_sword";
    piece->attack = attack;
    piece->defense = defense;
    return piece;
}

// A node without an image, or an image without a sprite, gives an empty string, so a wrong picture
// fails as a plain text difference. The path itself must exist, since the found node is used
// unchecked.
std::string Sprite(GameFixture& game, const std::string& path) {
    auto* image = game.Find(path)->getComponent<engine::Image>();
    return image && image->sprite() ? image->sprite()->path : "";
}

TEST(RoleDetail, ShowsTheCardTheAttributesWithTheHerosOwnValuesAndTheCost) {
    GameFixture game;
    const CardRef hero = Hero(game, 2, 7);  // 白霜: power 20, wisdom 35
    // The cost label and the purchase both work from levelExp, which holds the price of the next
    // level. Level n costs (n + 1) * 100 in these tests, so level 7 goes with 800.
    hero->levelExp = 800;
    (*hero->EquipDataList)[1] = Piece(1, 0, 6);
    Open(game, hero);
    EXPECT_EQ(TextAt(game, kCard + "name"), "白霜");
    EXPECT_EQ(TextAt(game, kCard + "品级"), "良品");
    EXPECT_EQ(TextAt(game, kCard + "职业"), "未转职");
    EXPECT_EQ(TextAt(game, kCard + "等级"), "7");
    // The large number is the hero's total and the small one after the slash its own value. They
    // agree here because the worn helmet adds defense and no power.
    EXPECT_EQ(TextAt(game, kCard + "属性区/力量/Text"), "力量：20 <size=20>/20</size>");
    EXPECT_EQ(TextAt(game, kCard + "属性区/智力/Text"), "智力：35 <size=20>/35</size>");
    // Defense depends on what is worn, so the expected text is taken from the hero instead of
    // being written out.
    EXPECT_EQ(TextAt(game, kCard + "属性区/防御/Text"), "防御：" + NsBasic::FormatF0(hero->GetDefense()));
    EXPECT_EQ(TextAt(game, kCard + "属性区/攻速/Text"), "攻速：" + NsBasic::FormatFixed1(hero->GetSeed()));
    // The gain labels stay blank until a level has been bought in this panel.
    for (const char* inc : {"力量/inc", "智力/inc", "血量/inc"}) EXPECT_EQ(TextAt(game, kCard + "属性区/" + inc), "");
    EXPECT_EQ(TextAt(game, kCard + "特殊属性区/能量/Text"), "能量：50/1.0");
    EXPECT_EQ(TextAt(game, "Middle/按钮区/消耗金币"), "800金币");
    EXPECT_TRUE(game.Find("Middle/按钮区/金币图标")->activeSelf());
    EXPECT_FALSE(game.Find("Middle/按钮区/满级")->activeSelf());
    // The worn helmet shows over its slot; the empty slots show nothing over theirs.
    EXPECT_TRUE(game.Find(kCard + "装备区/1/身上装备item")->activeSelf());
    EXPECT_EQ(TextAt(game, kCard + "装备区/1/身上装备item/名字"), "件1");
    EXPECT_EQ(TextAt(game, kCard + "装备区/1/身上装备item/等级"), "Lv2");
    // Slot 0 has no piece, so its item node is switched off, while slot 1 above has the helmet's.
    EXPECT_FALSE(game.Find(kCard + "装备区/0/身上装备item")->activeSelf());
    // Empty skill slots and, without a gem list, the sockets as the view has them.
    EXPECT_EQ(Sprite(game, kCard + "技能区/0/icon"), "Arts/backgrounds/bk-bk");
    EXPECT_EQ(Sprite(game, kCard + "宝石区/0/icon"), "Arts/bs/wu");
}

TEST(RoleDetail, ShowsSkillsAndGems) {
    GameFixture game;
    const CardRef hero = Hero(game, 1);
    auto skill = std::make_shared<SkillData>();
    skill->grade = 4;
    skill->data = std::make_shared<NsBasic::SkillBaseData>();
    skill->data->icon = "Arts/skill/jianren";
    (*hero->UnActiveSkillDataList)[1] = skill;
    // The hero gets its six sockets here because the gem list may be absent, as in the test
    // before, and it must exist before a gem is put at index 3.
    hero->GemstoneDataList = MakeSaveList<GemstoneData>(6);
    auto gem = std::make_shared<GemstoneData>();
    gem->icon = "Arts/bs/gj";
    (*hero->GemstoneDataList)[3] = gem;
    Open(game, hero);
    // Entry 1 of UnActiveSkillDataList is drawn in view slot 2, one place past its own index. Gems
    // further down have no such shift: list index 3 is socket 3.
    EXPECT_EQ(Sprite(game, kCard + "技能区/2/icon"), "Arts/skill/jianren");
    engine::Node* stars = game.Find(kCard + "技能区/2/xin");
    // A skill of grade 4 lights the first three stars, one fewer than its grade.
    for (size_t i = 0; i < stars->childCount(); ++i) EXPECT_EQ(stars->child(i)->activeSelf(), i < 3) << i;
    EXPECT_EQ(Sprite(game, kCard + "技能区/1/icon"), "Arts/backgrounds/bk-bk");
    EXPECT_EQ(Sprite(game, kCard + "宝石区/3/icon"), "Arts/bs/gj");
    EXPECT_EQ(Sprite(game, kCard + "宝石区/2/icon"), "Arts/bs/wu");
}

TEST(RoleDetail, ALevelUpTakesExactlyItsCostAndWritesTheGains) {
    GameFixture game;
    const CardRef hero = Hero(game, 1);  // level 0 costs 100 in the fixture
    // Exactly the price of the level, which pins the boundary: gold equal to the cost is enough,
    // and 100 - 100 leaves 0.
    game.Data().GoldCoinNum = 100;
    Open(game, hero);
    // Taking the sounds empties the record, so the check after the tap sees what the tap played
    // and nothing from opening the panel.
    game.Engine().audio().takePlayed();
    ASSERT_TRUE(game.Click(kLevelUp));
    EXPECT_EQ(game.Top()->ClassName(), "RoleDetailPanel");
    EXPECT_EQ(game.Data().GoldCoinNum, 0);
    EXPECT_EQ(hero->level, 1);
    // The purchase also moves levelExp on to the price of the level after: 100 was paid for level
    // 1, and level 2 will cost 200.
    EXPECT_EQ(hero->levelExp, 200);
    EXPECT_EQ(game.Engine().audio().takePlayed(), std::vector<std::string>{"Arts/Audio/升级声"});
    EXPECT_EQ(TextAt(game, kCard + "等级"), "1");
    EXPECT_EQ(TextAt(game, "Middle/按钮区/消耗金币"), "200金币");
    EXPECT_EQ(TextAt(game, "Top/金币/Text"), "0");
    // 青木 grows power by 2 and wisdom by 1.5, each with a step of -1.5 to 1.5.
    const float powerGain = hero->power - 30, wisdomGain = hero->wisdom - 20;
    // 30 and 20 are the hero's values before the tap. The step is random, so the gain is worked
    // out from the hero afterwards and then compared with the label.
    EXPECT_EQ(TextAt(game, kCard + "属性区/力量/inc"), "+" + NsBasic::FormatF0(powerGain));
    EXPECT_EQ(TextAt(game, kCard + "属性区/智力/inc"), "+" + NsBasic::FormatF0(wisdomGain));
    // The health gain has no random step, so it is read straight from the base card.
    EXPECT_EQ(TextAt(game, kCard + "属性区/血量/inc"), "+" + NsBasic::FormatF0(hero->BaseCardData->BooldIncrease));
    EXPECT_EQ(TextAt(game, kCard + "属性区/力量/Text"), "力量：" + NsBasic::FormatF0(hero->GetPower()) + " <size=20>/" +
                                                            NsBasic::FormatF0(hero->power) + "</size>");
    // The panel is still open here, so the level-up itself must have written the save; closing has
    // its own save, tested further down.
    auto saved = hero_panels::Saved();
    EXPECT_EQ(saved->GoldCoinNum, 0);
}

TEST(RoleDetail, ANegativeGainReadsWithItsOwnSign) {
    GameFixture game;
    // The base card is copied before it is changed. Writing through the table's own pointer would
    // alter the card for everything else that reads the configuration.
    auto card = std::make_shared<NsBasic::BaseCardData>(*game.Manager().ReadConfig->CardDataGather().BaseCardDic.at(1));
    card->PowerIncrease = -5;  // -6.5 to -3.5 whatever the step
    const CardRef hero = std::make_shared<CardData>(card);
    Open(game, hero);
    ASSERT_TRUE(game.Click(kLevelUp));
    // No plus sign is put in front of a loss; the minus comes from the formatted number. A label
    // that added "+" regardless would read like "+-5".
    EXPECT_EQ(TextAt(game, kCard + "属性区/力量/inc"), NsBasic::FormatF0(hero->power - 30));
    EXPECT_EQ(TextAt(game, kCard + "属性区/力量/inc").front(), '-');
}

TEST(RoleDetail, RefusesWithoutTheGoldAndAtTheTopLevel) {
    struct Case {
        int level;
        float gold;
        const char* message;
    };
    // Level 5 costs 600, so 599 is one coin short. At level 60 there is plenty of gold, so the
    // refusal can come only from the level.
    const Case cases[] = {
        {5, 599, "金币不足，无法升级"},
        {60, 10000, "角色已达到满级，无法升级"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        GameFixture game;
        const CardRef hero = Hero(game, 1, c.level);
        // The price is set to match the level, because the panel goes by levelExp and not by the
        // level alone.
        hero->levelExp = game.Manager().ReadConfig->LevelDataGather().GetPlayerLevelExpByLevel(c.level);
        game.Data().GoldCoinNum = c.gold;
        Open(game, hero);
        // The sounds of opening are dropped, so the one left after the tap is the refusal's own.
        game.Engine().audio().takePlayed();
        ASSERT_TRUE(game.Click(kLevelUp));
        EXPECT_EQ(TopMessage(game), c.message);
        EXPECT_EQ(game.Engine().audio().takePlayed(), std::vector<std::string>{"Arts/Audio/提示音"});
        // A refusal must leave the hero and the gold as they were, not merely show the message.
        EXPECT_EQ(hero->level, c.level);
        EXPECT_EQ(game.Data().GoldCoinNum, c.gold);
    }
}

TEST(RoleDetail, Level59ReachesTheTopAndTheCostGoes) {
    GameFixture game;
    const CardRef hero = Hero(game, 1, 59);
    // The price of the last step, 59 to 60. With 7000 gold it leaves 1000.
    hero->levelExp = 6000;
    game.Data().GoldCoinNum = 7000;
    Open(game, hero);
    ASSERT_TRUE(game.Click(kLevelUp));
    EXPECT_EQ(hero->level, 60);
    // At the top there is no next price, and levelExp holds -1 to say so. The panel must not print
    // that number: the cost text and the coin picture go and the top-level mark appears.
    EXPECT_EQ(hero->levelExp, -1);
    EXPECT_EQ(game.Data().GoldCoinNum, 1000);
    EXPECT_EQ(TextAt(game, "Middle/按钮区/消耗金币"), "");
    EXPECT_FALSE(game.Find("Middle/按钮区/金币图标")->activeSelf());
    EXPECT_TRUE(game.Find("Middle/按钮区/满级")->activeSelf());
    // The button still takes taps at level 60; it answers with the refusal instead of buying.
    ASSERT_TRUE(game.Click(kLevelUp));
    EXPECT_EQ(TopMessage(game), "角色已达到满级，无法升级");
}

// Holds the pointer on the button for `seconds`, then releases it there.
void Hold(GameFixture& game, const std::string& path, double seconds) {
    // The centre is worked out once and used for both press and release. Letting go on the button
    // makes the release count as a tap, which is the extra level that the tests using this helper
    // reckon with.
    const engine::Vec2 at = hero_panels::Centre(*game.Find(path));
    game.Engine().events().pointerMove(at);
    game.Engine().events().pointerDown(at);
    game.Seconds(seconds);
    game.Engine().events().pointerUp(at);
    // One more frame lets the game act on the release before the test looks at the result.
    game.Frames(1);
}

TEST(RoleDetail, HoldingBuysALevelAtEachRepeatAndOneMoreOnRelease) {
    GameFixture game;
    const CardRef hero = Hero(game, 1);
    // Enough gold for both holds, so that the timing alone decides how many levels are bought.
    game.Data().GoldCoinNum = 100000;
    Open(game, hero);
    // At 60 frames a second a repeat needs seven frames past 0.7 s: one second of
    // holding repeats at 0.82 s and 0.93 s, and its release taps once more.
    Hold(game, kLevelUp, 1.0);
    // Two repeats and the tap on release make three levels, for 100 + 200 + 300 gold.
    EXPECT_EQ(hero->level, 3);
    EXPECT_EQ(game.Data().GoldCoinNum, 100000 - 100 - 200 - 300);
    // A longer hold keeps buying, one level each repeat.
    Hold(game, kLevelUp, 1.5);
    // 1.5 seconds are 90 frames. Repeats fall on frames 49, 56, 63, 70, 77 and 84, the next would
    // be 91, so there are six and the release adds the seventh level.
    EXPECT_EQ(hero->level, 3 + 7);
}

TEST(RoleDetail, AHoldThatRunsOutOfGoldShowsOneRefusal) {
    GameFixture game;
    const CardRef hero = Hero(game, 1);
    game.Data().GoldCoinNum = 300;  // two levels
    Open(game, hero);
    // Counted before the hold, so that the number of messages can be told from the growth of the
    // panel stack.
    const size_t panels = game.Manager().PanelManager->Count();
    Hold(game, kLevelUp, 1.5);
    // The two levels cost 100 and 200 and leave nothing for the third at 300. The third repeat is
    // refused, and neither the rest of the hold nor the release may buy or show more.
    EXPECT_EQ(hero->level, 2);
    EXPECT_EQ(TopMessage(game), "金币不足，无法升级");
    // One panel more means one message. A repeat that went on after the refusal would stack up a
    // message each time.
    EXPECT_EQ(game.Manager().PanelManager->Count(), panels + 1);
}

TEST(RoleDetail, TheEquipmentReturnClearsTheGainsAndTheJobReturnKeepsThem) {
    GameFixture game;
    const CardRef hero = Hero(game, 1);
    game.Data().GoldCoinNum = 1000;
    RoleDetailPanel& panel = Open(game, hero);
    ASSERT_TRUE(game.Click(kLevelUp));
    // The text is kept and checked to be non-empty, since the comparisons below would prove
    // nothing with a blank label.
    const std::string gain = TextAt(game, kCard + "属性区/血量/inc");
    ASSERT_NE(gain, "");
    hero->OccupationId = 3;
    // This return redraws the job and leaves the gains on show. The other one, below, redraws the
    // attributes and equipment and blanks them.
    panel.BackShowOcciInfo();
    EXPECT_EQ(TextAt(game, kCard + "职业"), "骑士");
    EXPECT_EQ(TextAt(game, kCard + "属性区/血量/inc"), gain);
    (*hero->EquipDataList)[0] = Piece(0, 9, 0);
    panel.BackShowAttribute();
    EXPECT_EQ(TextAt(game, kCard + "属性区/血量/inc"), "");
    EXPECT_TRUE(game.Find(kCard + "装备区/0/身上装备item")->activeSelf());
    // The weapon was put on the hero directly, so the new attack can reach the label only through
    // the redraw.
    EXPECT_EQ(TextAt(game, kCard + "属性区/攻击/Text"), "攻击：" + NsBasic::FormatF0(hero->GetAttack()));
}

TEST(RoleDetail, TheSkillAndGemPanelsOpenFromHereAndTheirReturnRedrawsTheAttributes) {
    GameFixture game;
    const CardRef hero = Hero(game, 1);
    RoleDetailPanel& panel = Open(game, hero);
    ASSERT_TRUE(game.Click("Middle/按钮区/技能"));
    EXPECT_EQ(game.Top()->ClassName(), "RoleSkillPanel");
    ASSERT_TRUE(game.Click("Down/返回"));
    // The address is compared, not the class name, so this is the same panel uncovered again and
    // not a new one opened in its place.
    EXPECT_EQ(game.Top(), &panel);

    // An attack gem socketed in the gem panel shows here once it closes.
    game.Data().GemstoneDatas->push_back(NsHeroes::GemstoneDetailPanel::NewGem(3, 0, 1));
    // Read before the gem is socketed, so that the check below measures the gem's own share.
    const float attack = hero->GetAttack();
    ASSERT_TRUE(game.Click("Middle/按钮区/宝石"));
    EXPECT_EQ(game.Top()->ClassName(), "RoleGemstonePanel");
    game.Frames(1);  // the list is laid out
    // The path leads to the first entry of the list, which is the gem just added to the bag.
    ASSERT_TRUE(game.Click("Middle/宝石区/Scroll View/Viewport/Content/宝石item"));
    ASSERT_TRUE(game.Click("Middle/宝石详情区/可装备/装备"));
    ASSERT_TRUE(game.Click("Down/返回"));
    EXPECT_EQ(game.Top(), &panel);
    EXPECT_FLOAT_EQ(hero->GetAttack(), attack + 4);  // a level-3 gem is worth 2^2
    EXPECT_EQ(TextAt(game, "Middle/总面板/属性区/攻击/Text"),
              NsBasic::Format("攻击：{0}", NsBasic::FormatF0(attack + 4)));
}

TEST(RoleDetail, TheBackButtonSavesAndCloses) {
    GameFixture game;
    const CardRef hero = Hero(game, 1);
    // The team and bag slots must exist before a hero is put into one by index.
    RoleBagPanel::InitStoreCardDatas();
    (*game.Data().UseCardDatas)[0] = hero;
    hero->level = 9;  // changed in place, kept by the save on closing
    auto* below = game.Top();
    Open(game, hero);
    // Closing must write the level set above, which no button of the panel has saved.
    ASSERT_TRUE(game.Click("Down/返回"));
    EXPECT_EQ(game.Top(), below);
    EXPECT_EQ((*hero_panels::Saved()->UseCardDatas)[0]->level, 9);
}

// --- opened from the role bag ---

std::string BagCard(int slot) { return "Middle/角色背包区/背包" + std::to_string(slot + 1) + "/RoleBagItem"; }
// Slots count from 0 in the data and from 1 in the node names, here as in the bag helper above:
// slot 2 is the node "上阵3/RoleBagItem".
std::string TeamCard(int slot) { return "Middle/角色上阵区/上阵" + std::to_string(slot + 1) + "/RoleBagItem"; }

TEST(RoleDetail, TheBagsTapOpensTheHeroAndTheBagShowsItsNewLevelAfter) {
    GameFixture game;
    RoleBagPanel::InitStoreCardDatas();
    const CardRef teamHero = Hero(game, 3), bagHero = Hero(game, 2);
    (*game.Data().UseCardDatas)[2] = teamHero;
    (*game.Data().BagCardData)[4] = bagHero;
    game.Push(std::make_shared<RoleBagPanel>());
    game.Frames(1);
    ASSERT_TRUE(game.Click(TeamCard(2)));
    // The cast gives null when some other panel is on top, so the check after it also proves which
    // panel the tap opened.
    auto* detail = dynamic_cast<RoleDetailPanel*>(game.Top());
    ASSERT_TRUE(detail);
    // The panel holds the same hero object as the slot, not a copy. That is how a level bought
    // here reaches the bag's card later.
    EXPECT_EQ(detail->CardData, teamHero);
    EXPECT_TRUE(detail->IsUse);
    // A team hero comes without a release action and a bag hero with one, in step with IsUse.
    EXPECT_FALSE(detail->ReleaseAction);
    ASSERT_TRUE(game.Click("Down/返回"));

    ASSERT_TRUE(game.Click(BagCard(4)));
    // The first panel has been closed, so its pointer must be replaced before anything is read
    // through it.
    detail = dynamic_cast<RoleDetailPanel*>(game.Top());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->CardData, bagHero);
    EXPECT_FALSE(detail->IsUse);
    EXPECT_TRUE(detail->ReleaseAction);
    ASSERT_TRUE(game.Click(kLevelUp));
    ASSERT_TRUE(game.Click("Down/返回"));
    EXPECT_EQ(game.Top()->ClassName(), "RoleBagPanel");
    // The bag redraws the card when it is uncovered; the level went from 0 to 1 in the detail
    // panel, out of its sight.
    EXPECT_EQ(TextAt(game, BagCard(4) + "/等级"), "Lv.1");
}

TEST(RoleDetail, DismissingATeamHeroIsRefused) {
    GameFixture game;
    RoleBagPanel::InitStoreCardDatas();
    // Three heroes fill the first three team slots, and the count at the end must still be three.
    for (int i = 0; i < 3; ++i) (*game.Data().UseCardDatas)[static_cast<size_t>(i)] = Hero(game, 1);
    game.Push(std::make_shared<RoleBagPanel>());
    game.Frames(1);
    ASSERT_TRUE(game.Click(TeamCard(0)));
    ASSERT_TRUE(game.Click("Middle/按钮区/解雇"));
    EXPECT_EQ(TopMessage(game), "上阵栏角色，无法进行解雇");
    EXPECT_EQ(game.Data().GetRoleNum(), 3);
}

TEST(RoleDetail, DismissingABagHeroFromItsPanelRefundsHalfAndReturnsWhatItWore) {
    GameFixture game;
    RoleBagPanel::InitStoreCardDatas();
    const CardRef hero = Hero(game, 3);  // 赤炎, price 3000
    // The helmet and the skill are kept by pointer, so the checks below can tell that these very
    // objects went back to the bags.
    const auto helmet = Piece(1, 0, 4);
    (*hero->EquipDataList)[1] = helmet;
    const auto skill = std::make_shared<SkillData>();
    (*hero->ActiveSkillDataList)[0] = skill;
    (*game.Data().BagCardData)[1] = hero;
    (*game.Data().UseCardDatas)[0] = Hero(game, 1);
    (*game.Data().UseCardDatas)[1] = Hero(game, 1);
    game.Push(std::make_shared<RoleBagPanel>());
    game.Frames(1);
    ASSERT_TRUE(game.Click(BagCard(1)));
    ASSERT_TRUE(game.Click("Middle/按钮区/解雇"));
    // The message names the refund before anything is done: half of the price of 3000. The
    // dismissal itself waits for the confirm button.
    EXPECT_EQ(TopMessage(game), "将解雇 赤炎 ，返还1500金币。");
    ASSERT_TRUE(game.Click("ObjectImage/确定"));
    // Confirming closes both the message and the detail panel, whose hero no longer exists in the
    // bag.
    EXPECT_EQ(game.Top()->ClassName(), "RoleBagPanel");
    // The 1500 is added to the 10000 gold the game starts with.
    EXPECT_EQ(game.Data().GoldCoinNum, 11500);
    EXPECT_EQ((*game.Data().BagCardData)[1], nullptr);
    EXPECT_EQ(*game.Data().EquipDataList, std::vector<std::shared_ptr<NsBasic::ArticleData>>{helmet});
    EXPECT_EQ(*game.Data().SkillDataList, std::vector<std::shared_ptr<SkillData>>{skill});
    // The emptied slot must hide its card as well; clearing the data alone would leave the old
    // hero on screen.
    EXPECT_FALSE(game.Find(BagCard(1))->activeSelf());
    EXPECT_EQ(hero_panels::Saved()->GoldCoinNum, 11500);
}

}  // namespace
