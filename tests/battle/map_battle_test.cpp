// The map battle: rewards of a kill and of a layer, what the last layer opens,
// the end of an attempt and trying again, and the enemies a layer is made of.
#include <gtest/gtest.h>

#include <set>

#include "battle/battle_panel.h"
#include "battle/enemy.h"
#include "battle/player.h"
#include "config/random_num.h"
#include "config/read_config.h"
#include "engine/ui/text.h"
#include "frame/image_scroller.h"
#include "frame/manager.h"
#include "state/save_read_store_data.h"
#include "tests/battle/battle_flow.h"

namespace battle_test {
namespace {

using NsBattle::EnemyData;

// Looks the message area up by its scene path, so the test reads what the player would see. The
// path has to match the panel's node names exactly.
std::string Strip(NsBattle::FieldBattle& b) {
    engine::Node* text = b.GetObjectTransform("Middle/战斗信息/战斗信息区/Text");
    return text->getComponent<engine::Text>()->text();
}

// A lord of map 1's first layer: it always drops (the small configuration gives lords a chance of 1).
EnemyData Lord() {
    EnemyData e;
    e.name = "山大王";  // counted under its name
    e.level = 1;
    // Paid out as gold for the kill; the tests below expect exactly 12.5 more gold, or more than
    // that when the drop is sold as well.
    e.exp = 12.5f;
    e.grade = 3;
    e.color = "red";
    return e;
}

// Hands a made-up enemy straight to AfterEnemyDeath, so the rewards are checked without fighting
// for them.
TEST(MapBattle, AKillPaysGoldCountsTheEnemyKeepsTheDropAndSaves) {
    BattleFlow run;
    NsBattle::FieldBattle& b = run.OpenMap(1);
    const float gold = run.Data().GoldCoinNum;
    b.AfterEnemyDeath(Lord());
    EXPECT_FLOAT_EQ(run.Data().GoldCoinNum, gold + 12.5f);
    // The counter is kept by achievement id, so the id is first looked up from the enemy's name.
    // This is why the name in Lord must exist in the achievement configuration.
    const int id = NS_UF::Manager::Instance().ReadConfig->AchievementGather().GetAchievementIdByName("山大王");
    EXPECT_EQ((*run.Data().AcheievementNoteDict)[id]->total, 1);
    // An assertion that stops the test, because back() on an empty list is undefined.
    ASSERT_EQ(run.Data().EquipDataList->size(), 1u);
    const NsBasic::ArticleData& drop = *run.Data().EquipDataList->back();
    // Only fixed parts of the line are matched: the text stops where the drop's own colour begins,
    // and the drop's name is then taken from the bag.
    EXPECT_NE(Strip(b).find("战胜<color=red>山大王</color>，获得<color="), std::string::npos);
    EXPECT_NE(Strip(b).find(drop.name.str()), std::string::npos);
    // Saved: the file holds the kill.
    EXPECT_FLOAT_EQ(SaveReadStoreData::Read()->GoldCoinNum, gold + 12.5f);
}

TEST(MapBattle, ADropIsSoldWhenTheBagIsFullOrItsGradeSellsItself) {
    BattleFlow run;
    NsBattle::FieldBattle& b = run.OpenMap(1);
    StoreData& data = run.Data();

    // Full bag: sold with the red line.
    data.EquipBagPageNum = 0;
    float gold = data.GoldCoinNum;
    b.AfterEnemyDeath(Lord());
    EXPECT_TRUE(data.EquipDataList->empty());
    // The kill alone pays 12.5, so anything above that is the price of the sold drop. The price
    // itself is not fixed here, hence the strict comparison instead of an exact sum.
    EXPECT_GT(data.GoldCoinNum, gold + 12.5f);
    EXPECT_EQ(Strip(b), "<color=red>背包已满，装备被出售</color>");

    // Every grade sells itself: silently, after the "获得" line.
    data.EquipBagPageNum = 3;
    // All grades are switched on, so the drop is sold whichever grade it turns out to have.
    for (auto& on : *data.AutoSellBools) on = 1;
    // Taken anew, since the first kill and its sale have already raised the gold.
    gold = data.GoldCoinNum;
    b.AfterEnemyDeath(Lord());
    EXPECT_TRUE(data.EquipDataList->empty());
    EXPECT_GT(data.GoldCoinNum, gold + 12.5f);
    // The line left by the first kill does not contain this word, so finding it also shows that
    // the second kill wrote a new message.
    EXPECT_NE(Strip(b).find("获得"), std::string::npos);
}

TEST(MapBattle, AGemMonsterGivesItsGemOrItsPriceWhenTheGemBagIsFull) {
    BattleFlow run;
    NsBattle::FieldBattle& b = run.OpenMap(1);
    StoreData& data = run.Data();
    EnemyData monster;
    monster.name = "普通宝石怪";
    monster.grade = 1;
    monster.level = 1;
    monster.color = "white";
    monster.gemstone = std::make_shared<GemstoneData>();
    monster.gemstone->id = 2;
    monster.gemstone->name = "血量宝石";
    monster.gemstone->level = 1;
    monster.gemstone->price = 100;
    // A common drops with chance 0.1: draw until none drops, so only the gem counts.
    b.AddGemstoneData(monster);
    ASSERT_EQ(data.GemstoneDatas->size(), 1u);
    EXPECT_EQ(Strip(b), "战胜<color=white>普通宝石怪</color>，获得<color=purple>血量宝石 Lv1</color>");

    // With the gem already held this makes 602 entries. The fillers have id 0 and levels 10 to
    // 610, so none of them shares an id or a level with the gem that comes next.
    for (int i = 0; i < 601; ++i) {
        auto other = std::make_shared<GemstoneData>();
        other->id = 0;
        other->level = 10 + i;
        data.GemstoneDatas->push_back(other);
    }
    // A copy with its own level, so the gem object handed over in the first call is not changed.
    // At level 2 it also differs from the level 1 gem already in the bag, while the price of 100
    // is carried over.
    auto fresh = std::make_shared<GemstoneData>(*monster.gemstone);
    fresh->level = 2;
    fresh->num = 0;
    monster.gemstone = fresh;
    const float gold = data.GoldCoinNum;
    b.AddGemstoneData(monster);
    EXPECT_FLOAT_EQ(data.GoldCoinNum, gold + 100);
    EXPECT_EQ(Strip(b), "<color=red>宝石已满，宝石被出售</color>");
}

TEST(MapBattle, EveryClearedLayerPaysAndTheNewestMapOpensTheNext) {
    BattleFlow run;
    StoreData& data = run.Data();
    // Makes map 3 the newest one open; only a win on the newest map moves this number on.
    data.ChallengeMapId = 3;
    NsBattle::FieldBattle& b = run.OpenMap(3);  // renown 30 and 1 badge a layer
    run.ClearLayer();
    EXPECT_FLOAT_EQ(data.RenownNum, 30);
    EXPECT_FLOAT_EQ(data.BadgeNum, 1);
    EXPECT_EQ(b.CurLayer, 2);
    EXPECT_EQ(run.ClearAll(), "挑战成功");
    // Three layers at 30 each: one cleared by ClearLayer above and the remaining two by ClearAll.
    EXPECT_FLOAT_EQ(data.RenownNum, 90);
    EXPECT_EQ(data.ChallengeMapId, 4);
    EXPECT_EQ(data.RankId, 1);  // 90 of the 100 the first rank needs
    EXPECT_EQ(SaveReadStoreData::Read()->ChallengeMapId, 4);

    // Again: the layers pay again, the rank rises once past 100, nothing more opens.
    ASSERT_EQ(run.game.Top()->ClassName(), "PromptPanel");  // tapped away first
    ASSERT_TRUE(run.game.Click("ObjectImage"));
    ASSERT_TRUE(run.game.Click("Down/再次挑战"));
    EXPECT_EQ(run.ClearAll(), "挑战成功");
    // Another three layers at 30 on top of the 90. Rising in rank does not use renown up, so the
    // total stays at 180.
    EXPECT_FLOAT_EQ(data.RenownNum, 180);
    EXPECT_EQ(data.RankId, 2);
    // Map 3 is no longer the newest after the first win, so the second one leaves the number
    // alone.
    EXPECT_EQ(data.ChallengeMapId, 4);
}

TEST(MapBattle, TheLastMapOpensTheTowerOnlyTheFirstTime) {
    BattleFlow run;
    StoreData& data = run.Data();
    data.ChallengeMapId = 12;
    run.OpenMap(12);
    EXPECT_EQ(run.ClearAll(), "挑战成功");
    EXPECT_EQ(data.CurTowerLayer, 1);
    // There is no map after 12 to open; the win starts the tower at layer 1 instead.
    EXPECT_EQ(data.ChallengeMapId, 12);

    // Any value above 1 would do: if the second win set the tower to 1 again, the player's climb
    // would be lost.
    data.CurTowerLayer = 7;  // climbed since: a second win changes nothing
    ASSERT_TRUE(run.game.Click("ObjectImage"));
    ASSERT_TRUE(run.game.Click("Down/再次挑战"));
    run.ClearAll();
    EXPECT_EQ(data.CurTowerLayer, 7);
}

TEST(MapBattle, TheLastEnemyAndTheLastHeroFallingTogetherClearTheLayerThenLose) {
    BattleFlow run(2);
    NsBattle::FieldBattle& b = run.OpenMap(1);
    // The enemies must be placed first, otherwise there would be no active ones whose blood could
    // be set to 0.
    run.UntilFighting();
    for (engine::Node* enemy : b.EnemyPool)
        if (enemy->activeSelf()) enemy->getComponent<NsBattle::Enemy>()->CurBlood = 0;
    // Both sides are emptied between two frames, so the same update finds no living enemy and no
    // living hero. Inactive nodes are skipped because they take no part in the fight.
    for (engine::Node* hero : b.RoleObjects)
        if (hero->activeSelf()) hero->getComponent<NsBattle::Player>()->CurBlood = 0;
    run.Frames(3);
    EXPECT_EQ(b.IsLifeRole, 0);
    EXPECT_EQ(b.LayersCleared, 1);  // the enemies are looked at first
    EXPECT_EQ(b.CurLayer, 2);
    // The defeat is not declared yet, although no hero lives: the cleared layer has already moved
    // the battle on to preparing layer 2.
    EXPECT_TRUE(b.EndMessage.empty());
    run.Frames(70);  // the next layer is prepared and placed, then lost
    // Enemies of layer 2 are standing, so the attempt ended through the missing heroes and not
    // through another cleared layer.
    EXPECT_GT(b.IsLifeEnemy, 0);
    EXPECT_EQ(b.EndMessage, "挑战失败");
    EXPECT_TRUE(b.AgainBattleTransform->activeSelf());
}

TEST(MapBattle, TryingAgainStartsFromLayerOneWithTheTeamWhole) {
    BattleFlow run(1);
    NsBattle::FieldBattle& b = run.OpenMap(1);
    run.UntilFighting();
    // The pointer is used again after the restart, so the test relies on the hero's node and
    // component being reused, not rebuilt.
    auto* hero = b.RoleObjects[0]->getComponent<NsBattle::Player>();
    hero->CurBlood = 0;
    run.Frames(3);
    ASSERT_EQ(b.EndMessage, "挑战失败");
    EXPECT_EQ(run.game.Top()->ClassName(), "PromptPanel");
    ASSERT_TRUE(run.game.Click("ObjectImage"));
    ASSERT_TRUE(run.game.Click("Down/再次挑战"));
    EXPECT_EQ(b.CurLayer, 1);
    EXPECT_TRUE(b.IsParpare);
    // The node of the fallen hero has to be switched on again, or it would have full blood but
    // stay out of the fight.
    EXPECT_TRUE(b.RoleObjects[0]->activeSelf());
    EXPECT_EQ(hero->CurBlood, hero->MaxBlood);
    EXPECT_FALSE(b.AgainBattleTransform->activeSelf());
    run.UntilFighting();
    EXPECT_GT(b.IsLifeEnemy, 0);
}

TEST(MapBattle, LeavingTakesTheStepAwayAndKeepsWhatWasPaid) {
    BattleFlow run;
    run.OpenMap(1);
    run.ClearLayer();
    // Counted while the battle is still open, so that leaving it must lower the number by exactly
    // the battle's own entry.
    const size_t steps = NS_UF::Manager::Instance().Updater->Count();
    ASSERT_TRUE(run.game.Click("Down/返回"));
    EXPECT_EQ(NS_UF::Manager::Instance().Updater->Count(), steps - 1);
    EXPECT_EQ(run.game.Top()->ClassName(), "StartPanel");
    // One layer of map 1 pays 10. It is read from the file, so the reward of a single layer is
    // kept even though the attempt was left unfinished.
    EXPECT_FLOAT_EQ(SaveReadStoreData::Read()->RenownNum, 10);
    run.Frames(5);  // nothing of the battle runs on
}

TEST(MapEnemies, APlacedLayerFollowsTheLayerTableAndTheFormation) {
    BattleFlow run;
    NsBattle::FieldBattle& b = run.OpenMap(2);
    // The loop counter has to keep step with the battle's current layer; ClearLayer at the end of
    // each pass moves the battle on.
    for (int layer = 1; layer <= 3; ++layer) {
        SCOPED_TRACE(layer);
        run.UntilFighting();
        // Filled side by side: placed[i] is the enemy that stands at places[i].
        std::vector<const EnemyData*> placed;
        std::vector<int> places;
        for (int p = 0; p < 20; ++p) {
            if (!b.EnemyPool[p]->activeSelf()) continue;
            places.push_back(p);
            placed.push_back(b.EnemyPool[p]->getComponent<NsBattle::Enemy>()->EnemyData.get());
        }
        int commons = 0;
        for (size_t i = 0; i < placed.size(); ++i) {
            const EnemyData& e = *placed[i];
            EXPECT_EQ(e.level, 6 + layer - 1);  // map 2 starts at level 6
            if (e.grade == 1) {
                ++commons;
                // The first two layers have neither elite nor lord, so there the commons may stand
                // in the back row, places 0 to 4, as well.
                if (layer >= 3) {
                    EXPECT_GE(places[i], 5);  // the back row is for the elite and the lord
                }
                // Level 7 blood 700 x rank 1 x difficulty 1 x grade 1; exp 5 x level.
                EXPECT_FLOAT_EQ(e.blood, 100.f * e.level);
                EXPECT_FLOAT_EQ(e.exp, 5.f * e.level);
                EXPECT_GE(e.seed, 2 - 0.5f - 1e-4f);
                EXPECT_LE(e.seed, 2 + 0.5f + 1e-4f);
            } else {
                EXPECT_LT(places[i], 5);
                // On layer 3 the level is 6 + 3 - 1 = 8, which gives an elite 1200 blood and a
                // lord 2400.
                EXPECT_FLOAT_EQ(e.blood, 100.f * e.level * (e.grade == 2 ? 1.5f : 3.f));
            }
        }
        // Least and greatest number of commons by layer: 2 to 3, then 3 to 4, then 3 to 5.
        const int lo[] = {2, 3, 3}, hi[] = {3, 4, 5};
        EXPECT_GE(commons, lo[layer - 1]);
        EXPECT_LE(commons, hi[layer - 1]);
        // Whatever is not a common must be one of the two strong enemies, and they come on layer 3
        // only.
        EXPECT_EQ(static_cast<int>(placed.size()) - commons, layer == 3 ? 2 : 0);
        EXPECT_EQ(b.IsLifeEnemy, static_cast<int>(placed.size()));
        run.ClearLayer();
    }
}

TEST(MapEnemies, TheFirstEnemyAfterAGemDrawIsTheGemMonsterAndOnlyIt) {
    BattleFlow run;
    NsBattle::FieldBattle& b = run.OpenMap(1);
    run.UntilFighting();
    // Set only after the layer has been placed, so that the two calls below are the first to see
    // it.
    b.IsGenerateGemstoneEnemy = true;
    b.InitCommonEnemy(10, 1);
    b.InitCommonEnemy(11, 1);
    const EnemyData& first = *b.EnemyPool[10]->getComponent<NsBattle::Enemy>()->EnemyData;
    const EnemyData& second = *b.EnemyPool[11]->getComponent<NsBattle::Enemy>()->EnemyData;
    EXPECT_EQ(first.name, "普通宝石怪");
    EXPECT_EQ(first.icon, "Arts/enemy/bs");
    // Stops the test if there is no gem, because the next line reads through the pointer.
    ASSERT_TRUE(first.gemstone);
    EXPECT_EQ(first.gemstone->level, 1);
    EXPECT_EQ(first.grade, 1);  // its numbers stay a common's
    // The first call has used the flag up, so the second enemy is an ordinary one again.
    EXPECT_EQ(second.name, "山贼");
    EXPECT_FALSE(second.gemstone);
}

TEST(MapEnemies, PlacesAreDistinctAndInRange) {
    BattleFlow run;
    // Seeded after the battle flow has been built, so the places drawn below are the same in every
    // run.
    NsBasic::RandomNum::Seed(99);
    // The range 5 to 19 holds exactly 15 places, so the last case must use each of them once; a
    // single repeated or outside place would fail it.
    for (int n : {1, 5, 15}) {
        std::vector<int> places = NsBattle::FieldBattle::GetEnemyIndex(n, 5, 20);
        EXPECT_EQ(static_cast<int>(places.size()), n);
        // A set drops duplicates, so equal sizes mean that no place was drawn twice.
        EXPECT_EQ(std::set<int>(places.begin(), places.end()).size(), places.size());
        for (int p : places) {
            EXPECT_GE(p, 5);
            EXPECT_LT(p, 20);
        }
    }
}

}  // namespace
}  // namespace battle_test
