// The hero and enemy views over a running battle.
#include <gtest/gtest.h>

#include "battle/enemy.h"
#include "battle/player.h"
#include "config/text_format.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frame/manager.h"
#include "tests/battle/battle_flow.h"

namespace battle_test {
namespace {

std::string TextAt(test_support::GameFixture& game, const std::string& path) {
    engine::Node* n = game.Find(path);
    return n && n->getComponent<engine::Text>() ? n->getComponent<engine::Text>()->text() : "<none>";
}

TEST(BattleRoleInfo, ShowsTheCardsValuesOverAFightThatGoesOn) {
    BattleFlow run;
    StoreData& data = run.Data();
    data.CurMercenaryData->level = 2;
    // This 10 has to appear twice below: worked into the hero's blood, and as the group's own
    // total of 10%.
    data.CurMercenaryData->blood = 10;
    NsBattle::FieldBattle& b = run.OpenMap(1);
    run.UntilFighting();
    auto* hero = b.RoleObjects[0]->getComponent<NsBattle::Player>();
    // Put on after the fight has begun, so the view must read the card when it opens. The key 1 is
    // also the number of the equipment place checked below.
    auto piece = std::make_shared<NsBasic::ArticleData>();
    piece->type = 1;
    piece->grade = 3;
    piece->name = "皮盔";
    piece->level = 2;
    piece->icon = "Arts/equip/1_2";
    (*hero->CardData->EquipDataList)[1] = piece;
    hero->CurBlood = 1;  // what the view shows is the card's, not the fight's

    ASSERT_TRUE(run.game.ClickNode(*b.RoleObjects[0]));
    ASSERT_EQ(run.game.Top()->ClassName(), "BattleRoleInfoPanel");
    EXPECT_EQ(TextAt(run.game, "Middle/总面板/name"), "玄光");
    EXPECT_EQ(TextAt(run.game, "Middle/总面板/职业"), "未转职");
    EXPECT_EQ(TextAt(run.game, "Middle/总面板/等级"), "20");
    // Calculated from the card with the group's 10, so the test does not depend on the hero's
    // configured blood. The 1 set above would show here if the view read the fighter instead.
    const std::string blood = NsBasic::FormatF0(hero->CardData->GetBoold(10));
    EXPECT_EQ(TextAt(run.game, "Middle/总面板/属性区/血量/Text"), "血量：" + blood);
    // The full energy a fight starts with, then the gain per tick, which is 1 without a passive
    // skill that raises it.
    EXPECT_EQ(TextAt(run.game, "Middle/总面板/特殊属性区/能量/Text"), "能量：50/1.0");
    EXPECT_EQ(TextAt(run.game, "Middle/佣兵团/level"), "当前等级：2");
    // The group's totals, without a level line of their own.
    EXPECT_EQ(TextAt(run.game, "Middle/佣兵团/收益"), "伤害 + 0%\n减伤 + 0%\n血量 + 10%");
    // The worn helmet in its place; no enhancement shows no "+".
    engine::Node* entry = run.game.Find("Middle/总面板/装备区/1")->child(0);
    EXPECT_TRUE(entry->activeSelf());
    EXPECT_EQ(entry->child(1)->getComponent<engine::Text>()->text(), "皮盔");
    EXPECT_EQ(entry->child(3)->getComponent<engine::Text>()->text(), "");
    // An empty place still has its entry node, only switched off, so the check is on its active
    // state and not on the child count.
    EXPECT_FALSE(run.game.Find("Middle/总面板/装备区/0")->child(0)->activeSelf());
    // An empty active-skill slot: the placeholder and no stars.
    engine::Node* skill = run.game.Find("Middle/总面板/技能区/0");
    EXPECT_EQ(skill->find("icon")->getComponent<engine::Image>()->sprite(),
              NS_UF::Manager::Instance().ResourceDict->GetResSprite("Arts/backgrounds/bk-bk"));
    // The star nodes stay in the view whatever the slot holds, so each one must be off.
    for (size_t i = 0; i < skill->find("xin")->childCount(); ++i)
        EXPECT_FALSE(skill->find("xin")->child(i)->activeSelf());

    // The fight goes on below.
    engine::Node* foe = nullptr;
    // Whichever enemy stands will do; the loop keeps the last one found.
    for (engine::Node* e : b.EnemyPool)
        if (e->activeSelf()) foe = e;
    ASSERT_TRUE(foe);
    // The timer grows only when the enemy is stepped, which shows that the open view does not
    // pause the fight. A shot sets it back to 0, so keep the wait below short.
    const float timer = foe->getComponent<NsBattle::Enemy>()->CurAttackTime;
    run.Frames(10);
    EXPECT_GT(foe->getComponent<NsBattle::Enemy>()->CurAttackTime, timer);
    ASSERT_TRUE(run.game.Click("Middle"));
    EXPECT_EQ(run.game.Top()->ClassName(), "BattlePanel");
}

// A worn piece whose picture path is empty (from a save record) draws nothing:
// opening the hero view does not end the game.
TEST(BattleRoleInfo, APiecesEmptyPicturePathDrawsNothing) {
    BattleFlow run;
    NsBattle::FieldBattle& b = run.OpenMap(1);
    run.UntilFighting();
    auto* hero = b.RoleObjects[0]->getComponent<NsBattle::Player>();
    auto piece = std::make_shared<NsBasic::ArticleData>();
    piece->type = 1;
    piece->grade = 3;
    piece->level = 2;
    piece->name = "皮盔";
    piece->icon = "";
    (*hero->CardData->EquipDataList)[1] = piece;
    ASSERT_TRUE(run.game.ClickNode(*b.RoleObjects[0]));
    ASSERT_EQ(run.game.Top()->ClassName(), "BattleRoleInfoPanel");
    engine::Node* entry = run.game.Find("Middle/总面板/装备区/1")->child(0);
    // The name is still filled in, so the missing picture does not cut short the rest of the
    // entry.
    EXPECT_EQ(entry->child(1)->getComponent<engine::Text>()->text(), "皮盔");
    // Steps the game with the view open, so trouble that comes after the opening would show too.
    run.Frames(2);
}

TEST(EnemyInfo, AGemMonsterShowsItsNameWithACommonsGrade) {
    BattleFlow run;
    NsBattle::FieldBattle& b = run.OpenMap(1);
    run.UntilFighting();
    b.CloseEnemyObject();
    // Must be set before InitCommonEnemy, which then makes the gem monster expected below on place
    // 17.
    b.IsGenerateGemstoneEnemy = true;
    b.InitCommonEnemy(17, 1);
    run.Frames(1);
    ASSERT_TRUE(run.game.ClickNode(*b.EnemyPool[17]));
    ASSERT_EQ(run.game.Top()->ClassName(), "EnemyInfoPanel");
    // Borrowed from the data the enemy holds, so place 17 must not be given new data before the
    // last check.
    const NsBattle::EnemyData& e = *b.EnemyPool[17]->getComponent<NsBattle::Enemy>()->EnemyData;
    EXPECT_EQ(TextAt(run.game, "Middle/总面板/name"), "普通宝石怪");
    EXPECT_EQ(TextAt(run.game, "Middle/总面板/品级"), "普通");
    EXPECT_EQ(TextAt(run.game, "Middle/总面板/等级"), "1");
    EXPECT_EQ(TextAt(run.game, "Middle/总面板/属性区/携带金币/Text"), "金币：5.0");
    EXPECT_EQ(TextAt(run.game, "Middle/总面板/属性区/血量/Text"), "血量：100");
    // The seed is the interval between shots in seconds, so a larger number here means a slower
    // enemy. It is read from the enemy and shown with one decimal.
    EXPECT_EQ(TextAt(run.game, "Middle/总面板/属性区/攻速/Text"), "攻速：" + NsBasic::FormatFixed1(e.seed));
    ASSERT_TRUE(run.game.Click("Middle"));
    EXPECT_EQ(run.game.Top()->ClassName(), "BattlePanel");
}

}  // namespace
}  // namespace battle_test
