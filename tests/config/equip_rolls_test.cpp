// The recipes that make new equipment for battles and the market.
#include "config/equip_rolls.h"

#include <gtest/gtest.h>

#include "config/random_num.h"
#include "config/read_config.h"
#include "tests/support/config_fixture.h"

namespace {

using namespace NsBasic;

// Each test runs on its own configuration: gtest builds a new fixture object per test, the
// constructor parses the text, and SetUp then reseeds the shared generator, so the draws repeat
// whatever tests ran before. equips and special refer to tables reached through config, so config
// has to stay declared above them.
class EquipRolls : public ::testing::Test {
  protected:
    void SetUp() override { RandomNum::Seed(99); }
    static test_support::ConfigFixture Fixture() {
        test_support::ConfigFixture f;
        // Templates are stored in pairs per level, weapon first and helmet second, so index 5 is
        // the helmet of level 3, just as indexes 2 and 3 are the pair of level 2.
        f.SetField("EquipBaseList", 5, 3, "6");  // the level-3 helmet is always grade 6
        return f;
    }
    ReadConfig config{Fixture().Text()};
    const EquipGather& equips = config.EquipGather();
    const SpecialDataGather& special = config.SpecialDataGather();
};

// 1.5 and 0.5 are exact in binary, so the first three products are true halves. Rounding halves
// upwards would give 5 and 3 for the second and third.
TEST_F(EquipRolls, PricesRoundHalvesToEven) {
    EXPECT_EQ(EquipPrice(1.5f, 25), 38);  // 37.5
    EXPECT_EQ(EquipPrice(1.5f, 3), 4);    // 4.5
    EXPECT_EQ(EquipPrice(0.5f, 5), 2);    // 2.5
    EXPECT_EQ(EquipPrice(1.2f, 20), 24);
    EXPECT_EQ(EquipPrice(0.8f, 30), 24);
}

// The type and the grade of a drop vary from draw to draw, so the test takes many pieces and
// derives what it expects from the type and grade each piece reports.
TEST_F(EquipRolls, BattleDropsScaleTheTemplateByItsGrade) {
    for (int i = 0; i < 100; ++i) {
        RolledEquip piece = RollBattleEquip(equips, 15);  // bucket 2
        // The template indexes in the next line hold for level 2 only, so a wrong level has to end
        // the test here.
        ASSERT_EQ(piece.level, 2);
        const EquipBase& t = piece.type == 0 ? equips.EquipBaseList[2] : equips.EquipBaseList[3];
        // The checks below compare floats exactly. That works because they repeat the recipe's own
        // multiplication with this same factor instead of using rounded literals.
        const float a = equips.GetGradeUp(piece.grade);
        if (piece.type == 1) {
            EXPECT_EQ(piece.grade, 2);  // a fixed grade
        }
        EXPECT_EQ(piece.name, t.name);
        EXPECT_EQ(piece.icon, t.icon);
        EXPECT_EQ(piece.price, EquipPrice(a, t.price));
        EXPECT_EQ(piece.attack, a * t.attack);
        EXPECT_EQ(piece.defense, a * t.defense);
        EXPECT_EQ(piece.seed, a * t.seed);
        // Below grade 6 a piece is described by its bare name, and the template's text is kept for
        // grade 6.
        EXPECT_EQ(piece.describe, piece.grade == 6 ? t.describe : t.name);
        // Comparing the raw pointers proves that both hold one list, so a change made through the
        // piece would also show in the template.
        EXPECT_EQ(piece.occupationIds.get(), t.occupationIds.get());  // shared with the template
        // Extras, combo data and ratios come from RollSpecialAttributes, which has no part in a
        // battle drop.
        EXPECT_EQ(piece.OtherIds, nullptr);
        EXPECT_EQ(piece.batterInfo, nullptr);
        EXPECT_EQ(piece.attackRatio, 0);
    }
    // A grade-6 drop describes itself with the template's text.
    for (int i = 0; i < 20; ++i) {
        // Enemy level 25 falls in bucket 3, whose helmet the fixture fixed at grade 6. Weapons are
        // passed over because their grade is not fixed there.
        RolledEquip piece = RollBattleEquip(equips, 25);
        if (piece.type == 1) {
            EXPECT_EQ(piece.describe, "一顶皮盔");
        }
    }
}

// The argument is the equipment level itself, 1 to 6, not an enemy level as in RollBattleEquip.
// Grade 6 also overrides a grade fixed in the template, such as the level-2 helmet's 2.
TEST_F(EquipRolls, MarketPiecesAreUltimate) {
    for (int level = 1; level <= 6; ++level) {
        RolledEquip piece = RollMarketEquip(equips, level);
        EXPECT_EQ(piece.grade, 6);
        EXPECT_EQ(piece.level, level);
        EXPECT_EQ(piece.describe, piece.type == 0 ? "一把铁剑" : "一顶皮盔");
        // The factor 3 is the grade-6 multiplier and the template price grows with the level: a
        // level-2 helmet costs 3 x 20 x 2 = 120.
        EXPECT_EQ(piece.price, 3 * (piece.type == 0 ? 25 : 20) * level);
    }
}

// A special piece is made in two steps: MakeSpecialEquip sets price, level and text, then
// RollSpecialAttributes fills in the attributes on the same piece. Both are given the same
// template and grade.
TEST_F(EquipRolls, SpecialPiecesRollAttributesByGrade) {
    const EquipSpecInfo& blade = special.EquipSpecInfoList[0];  // weapon; main 0..3, extras 6..8, sets 0 and 2
    for (int g = 1; g <= 6; ++g) {
        RolledEquip piece = MakeSpecialEquip(equips, blade, g);
        EXPECT_EQ(piece.price, EquipPrice(equips.GetGradeUp(g), 500));
        EXPECT_EQ(piece.level, 7);
        EXPECT_EQ(piece.describe, "塔中所得的剑");
        RollSpecialAttributes(piece, special, blade, g);
        // The first entry (attack) always comes, tripled on a weapon.
        EXPECT_GE(piece.attackRatio, 0.3f);
        // Attribute 0 is worth 50, so the lowest ratio of 0.3 gives 0.3 x 50 x 3 = 45 attack.
        EXPECT_EQ(piece.attack, piece.attackRatio * 50 * 3);
        // A ratio is at least 0.3, so a rolled attribute is above zero and counting the positive
        // ones counts the rolls. The 1 stands for attack: at grade 2, one of the other three plus
        // attack makes 2.
        const int mains = (piece.seed > 0) + (piece.power > 0) + (piece.wisdom > 0) + 1;
        EXPECT_EQ(mains, SpecialDataGather::GetMetaNum(g)) << g;
        const int extras = SpecialDataGather::GetOtherNum(g);
        // Grades 1 to 3 have no extras and leave the list pointers null, so the loop must move on
        // before the dereferences below.
        if (extras == 0) {
            EXPECT_EQ(piece.OtherIds, nullptr);
            continue;
        }
        ASSERT_EQ(piece.OtherIds->size(), static_cast<size_t>(extras));
        // The sums are rebuilt in list order from zero, since float addition depends on order and
        // the totals are compared exactly. This template's pool is 6 to 8, so an id that is
        // neither 6 nor 7 must be 8.
        float hurt = 0, bloodUp = 0, beTreated = 0;
        for (int k = 0; k < extras; ++k) {
            const int id = (*piece.OtherIds)[k];
            EXPECT_EQ((*piece.OtherValues)[k], (*piece.OtherRatios)[k] * special.GetAttributeValue(id));
            (id == 6 ? hurt : id == 7 ? bloodUp : beTreated) += (*piece.OtherValues)[k];
        }
        EXPECT_EQ(piece.hurt, hurt);  // repeated extras add up
        EXPECT_EQ(piece.bloodUp, bloodUp);
        EXPECT_EQ(piece.BeTreated, beTreated);
        EXPECT_EQ(piece.batterInfo != nullptr, g == 6);
        if (g == 6) {
            EXPECT_TRUE(piece.batterInfo->id == 0 || piece.batterInfo->id == 2);
        }
    }
}

// Seeding with 5 before each piece makes both consume the same draws, so the item type is the only
// difference left. With equal ratios, the attack must differ by exactly the factor 3.
TEST_F(EquipRolls, OnlyWeaponsTripleTheirAttack) {
    EquipSpecInfo blade = special.EquipSpecInfoList[0];
    EquipSpecInfo charm = blade;
    charm.type = 7;
    RandomNum::Seed(5);
    RolledEquip weapon = MakeSpecialEquip(equips, blade, 5);
    RollSpecialAttributes(weapon, special, blade, 5);
    RandomNum::Seed(5);
    RolledEquip other = MakeSpecialEquip(equips, charm, 5);
    RollSpecialAttributes(other, special, charm, 5);
    EXPECT_EQ(weapon.attackRatio, other.attackRatio);
    EXPECT_EQ(weapon.attack, other.attack * 3);
    EXPECT_EQ(weapon.OtherIds->size(), 2u);
}

TEST_F(EquipRolls, ExtrasOutsideSixToNineCountAsDamageReduction) {
    EquipSpecInfo odd = special.EquipSpecInfoList[1];
    // With a single entry in the pool, the three grade-6 extras must all draw it. The piece
    // records them as id 10 rather than 3, and their values add up in reduceHurt.
    odd.otherList = {3};
    RolledEquip piece = MakeSpecialEquip(equips, odd, 6);
    RollSpecialAttributes(piece, special, odd, 6);
    EXPECT_EQ(*piece.OtherIds, (std::vector<int>{10, 10, 10}));
    float sum = 0;
    for (float v : *piece.OtherValues) sum += v;
    EXPECT_EQ(piece.reduceHurt, sum);
}

// Grade 3 asks for three main attributes but the helmet lists two, and the choice then yields
// nothing at all instead of the two it has. Grade 2 asks for exactly two, so both blood and
// defense appear.
TEST_F(EquipRolls, TooFewMainEntriesGiveNoMainAttribute) {
    const EquipSpecInfo& helm = special.EquipSpecInfoList[1];  // two main entries
    RolledEquip piece = MakeSpecialEquip(equips, helm, 3);
    RollSpecialAttributes(piece, special, helm, 3);
    EXPECT_EQ(piece.blood, 0);
    EXPECT_EQ(piece.defense, 0);
    RolledEquip two = MakeSpecialEquip(equips, helm, 2);
    RollSpecialAttributes(two, special, helm, 2);
    EXPECT_EQ(two.blood, two.bloodRatio * 500);
    EXPECT_EQ(two.defense, two.defenseRatio * 20);
    EXPECT_GT(two.blood, 0);
    EXPECT_GT(two.defense, 0);
}

// Layer 11 doubles the thresholds, which lifts the one between grades 2 and 1 from 0.55 to 1.1. A
// draw stays below 1, so grade 2 is the worst result.
TEST_F(EquipRolls, TowerAndMarketSpecialPieces) {
    for (int i = 0; i < 30; ++i) {
        RolledEquip market = RollMarketSpecialEquip(equips, special);
        EXPECT_EQ(market.grade, 6);
        ASSERT_NE(market.batterInfo, nullptr);
        EXPECT_EQ(market.OtherIds->size(), 3u);
        RolledEquip tower = RollTowerEquip(equips, special, 11);
        EXPECT_GE(tower.grade, 2);  // grade 1 no longer comes from layer 11 on
        EXPECT_EQ(tower.level, 7);
    }
}

// An owned record as the save keeps it: more fields than the recipe sets.
struct OwnedArticle {
    int id = 0, type = 0, grade = 0, num = 0, level = 0;
    std::string name, icon, describe;
    float price = 0, attack = 0, power = 0, wisdom = 0, blood = 0, defense = 0, seed = 0, RoundRecovery = 0;
    float attackRatio = 0, powerRatio = 0, wisdomRatio = 0, bloodRatio = 0, defenseRatio = 0, seedRatio = 0;
    float BeTreated = 0, hurt = 0, treat = 0, bloodUp = 0, reduceHurt = 0;
    std::shared_ptr<std::vector<int>> occupationIds, OtherIds;
    std::shared_ptr<std::vector<float>> OtherValues, OtherRatios;
    std::shared_ptr<BatterInfo> batterInfo;
    bool IsLock = false;
};

TEST_F(EquipRolls, ARolledPieceCopiesIntoTheOwnedRecord) {
    RolledEquip piece = RollMarketSpecialEquip(equips, special);
    OwnedArticle owned;
    CopyRolled(piece, owned);
    EXPECT_EQ(owned.name, piece.name);
    EXPECT_EQ(owned.grade, 6);
    EXPECT_EQ(owned.price, piece.price);
    // Equality of shared_ptr compares addresses, so this and the next two checks show that the
    // record shares the lists and combo data with the piece.
    EXPECT_EQ(owned.occupationIds, piece.occupationIds);
    EXPECT_EQ(owned.OtherRatios, piece.OtherRatios);
    EXPECT_EQ(owned.batterInfo, piece.batterInfo);
    // Which of these fields are non-zero depends on the template and extras drawn, so the sums are
    // compared to cover whatever came up.
    EXPECT_EQ(owned.hurt + owned.bloodUp + owned.BeTreated + owned.treat + owned.reduceHurt,
              piece.hurt + piece.bloodUp + piece.BeTreated + piece.treat + piece.reduceHurt);
    EXPECT_EQ(owned.attack + owned.seed + owned.power + owned.wisdom,
              piece.attack + piece.seed + piece.power + piece.wisdom);
    EXPECT_EQ(owned.attackRatio, piece.attackRatio);
    EXPECT_EQ(owned.num, 0);  // what the recipe does not set keeps its default
    EXPECT_EQ(owned.id, 0);
}

}  // namespace
