// The texts and attribute handling of owned equipment, materials, skills and gems.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "config/equip_rolls.h"
#include "config/random_num.h"
#include "config/read_config.h"
#include "state/card_data.h"
#include "tests/state/hero_test_parts.h"
#include "tests/support/config_fixture.h"

namespace {

using namespace NsBasic;
using hero_parts::Piece;

// Pins the display texts and attribute arithmetic of owned items against the fixture
// configuration. Most tests fill a record by hand and compare complete strings, so row order,
// rounding, colours and line breaks all count. Others follow records across a boundary: a skill
// finds its template through the loaded configuration, and rolled items are turned into owned
// ones. Ratios pass through shared percent and colour rules, which the attribute texts then
// combine with labels and values.
class ItemInstances : public ::testing::Test {
  protected:
    test_support::ScopedFixtureConfig config;
    // Refers into config, so it must stay declared below it: members are initialised in
    // declaration order.
    const SpecialDataGather& special = config.Config().SpecialDataGather();

    // Builds any shared id list; the tests use it for extra attribute ids as well as for jobs.
    static SaveIntList Jobs(std::vector<int> ids) { return std::make_shared<std::vector<int>>(std::move(ids)); }
};

// The ratio thresholds are double constants compared with a float ratio:
// 0.85f lies above 0.85 and 0.998f above 0.998, while 0.9f, 0.95f and 0.65f
// lie below theirs.
TEST_F(ItemInstances, RatioPercentAndColourAtTheirBoundaries) {
    // An empty shown means that the ratio is too small to display, which is different from showing
    // "0".
    struct Case {
        float ratio;
        std::optional<std::string> shown;
        const char* colour;
    };
    const Case cases[] = {
        {0.05f, std::nullopt, "red"}, {0.1f, "10", "gray"},    {0.5f, "50", "gray"},    {0.57f, "57", "gray"},
        {0.65f, "65", "gray"},        {0.66f, "66", "green"},  {0.85f, "85", "purple"}, {0.9f, "90", "purple"},
        {0.91f, "91", "orange"},      {0.95f, "95", "orange"}, {0.96f, "96", "red"},    {0.99f, "99", "red"},
        {0.998f, "100", "red"},       {0.999f, "100", "red"},  {1.0f, "100", "red"},
    };
    // The percentage is rounded, not cut: 0.998 gives 99.8 and shows as "100". The colour follows
    // the unrounded ratio.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        EXPECT_EQ(ArticleData::GetShowRatio(c.ratio), c.shown);
        EXPECT_EQ(ArticleData::GetRatioColor(c.ratio), c.colour);
    }
}

TEST_F(ItemInstances, EquipmentBaseTextAndFlatAttributes) {
    auto piece = Piece(1, 3);
    piece->grade = 4;
    piece->price = 123.5f;
    piece->occupationIds = Jobs({1, 3});
    // The price 123.5 rounds to 124. The base text ends with a line break of its own, and with no
    // flat attribute set GetEquipInfo must add nothing to it.
    const std::string base = "类型：头盔\n星级：3\n品质：稀有\n售价：124\n适用职业：战士,骑士\n";
    EXPECT_EQ(piece->GetEquipBaseInfo(), base);
    EXPECT_EQ(piece->GetEquipInfo(), base);

    // 12.5 must show as 13; rounding halves to even, as printf usually does, would give 12. The
    // attribute block starts with another line break, which leaves an empty line after the base
    // text.
    piece->attack = 30.4f;
    piece->seed = 12.5f;
    EXPECT_EQ(piece->GetEquipInfo(), base + "\n攻击：30\n攻速：13%");
    // These are set after attack and speed, yet wisdom, blood and the others appear between them:
    // the order of rows is fixed, and zero values get no row.
    piece->power = 1;
    piece->wisdom = 2;
    piece->blood = 3;
    piece->defense = 4;
    EXPECT_EQ(piece->GetEquipInfo(), base + "\n攻击：30\n力量：1\n智力：2\n血量：3\n防御：4\n攻速：13%");

    // The single id -1 stands for every job and replaces the list of names.
    piece->occupationIds = Jobs({-1});
    EXPECT_EQ(piece->GetOccupString(), "全职业");
    piece->occupationIds = Jobs({4});
    EXPECT_EQ(piece->GetOccupString(), "牧师");
}

TEST_F(ItemInstances, MaterialAndMarketTexts) {
    // Both texts read the same record. The material text leaves the level out, while the market
    // text shows it and names the exchange stone as the unit of the price.
    ArticleData stone;
    stone.grade = 4;
    stone.price = 10;
    stone.level = 7;
    EXPECT_EQ(stone.GetMetrialBaseInfo(), "类型：材料\n品质：稀有\n售价：10");
    EXPECT_EQ(stone.GetMarketBaseInfo(), "类型：宝箱\n品质：稀有\n星级：Lv7\n售价：10兑换石");
}

TEST_F(ItemInstances, MainAttributesWithTheirRatios) {
    auto piece = Piece(0);
    piece->defense = 20;
    piece->defenseRatio = 1;
    // As a float, 45.55 lies slightly below its decimal value, so printing the exact binary value
    // to one decimal gives 45.5. The expected 45.6 guards against a plain printf.
    piece->attack = 45.55f;
    piece->attackRatio = 0.91f;
    piece->seed = 12;
    piece->seedRatio = 0.05f;  // too small to show: label and value only
    piece->blood = 350;
    piece->bloodRatio = 0.7f;
    EXPECT_EQ(piece->GetEquipMetaInfo(),
              "攻击：45.6   <color=orange><size=25>(91%)</size></color>\n"
              "攻速：12.0\n"
              "血量：350.0   <color=green><size=25>(70%)</size></color>\n"
              "防御：20.0   <color=red><size=25>(100%)</size></color>");
    // Lists the indexes of the main attributes that are not zero, in ascending order whatever
    // order they were set in: 0 attack, 1 speed, 4 blood, 5 defense.
    EXPECT_EQ(piece->GetMetaIndexList(), (std::vector<int>{0, 1, 4, 5}));

    // Value and ratio are replaced together. Wisdom was zero before, so index 3 joins the list
    // checked at the end of this test.
    piece->SetMetaAttrByIndex(3, 40, 0.8f);
    EXPECT_EQ(piece->wisdom, 40);
    EXPECT_EQ(piece->wisdomRatio, 0.8f);
    piece->SetMetaAttrByIndex(1, 27, 0.9f);
    EXPECT_EQ(piece->seed, 27);
    EXPECT_EQ(piece->seedRatio, 0.9f);
    // A copy taken before the call lets the whole text be compared. Index 6 is the id that
    // ReduceOtherInfo uses for hurt, so hurt is checked separately: the two setters must not
    // overlap.
    const ArticleData before = *piece;
    piece->SetMetaAttrByIndex(6, 99, 0.5f);  // not a main attribute
    EXPECT_EQ(piece->GetEquipMetaInfo(), before.GetEquipMetaInfo());
    EXPECT_EQ(piece->hurt, 0);
    EXPECT_EQ(piece->GetMetaIndexList(), (std::vector<int>{0, 1, 3, 4, 5}));
}

TEST_F(ItemInstances, ExtraAttributesAndTheirSums) {
    auto piece = Piece(2);
    EXPECT_FALSE(piece->HasOtherInfo());
    EXPECT_EQ(piece->GetEquipOtherInfo(), "");
    // A null list and an empty list both mean that the piece has no extra attributes.
    piece->OtherIds = Jobs({});
    EXPECT_FALSE(piece->HasOtherInfo());

    // The three lists run in parallel, one position per attribute. Rows keep the list's order, not
    // the order of ids. Id 5 is no extra attribute and gets no row, but its value 3 and ratio 0.5
    // still use up their position, so id 7 must read 10 and 1.
    piece->OtherIds = Jobs({6, 10, 5, 7, 8, 9});
    piece->OtherValues = std::make_shared<std::vector<float>>(std::vector<float>{9.25f, 1.5f, 3, 10, 4, 18});
    piece->OtherRatios = std::make_shared<std::vector<float>>(std::vector<float>{0.93f, 0.3f, 0.5f, 1, 0.2f, 0.9f});
    EXPECT_TRUE(piece->HasOtherInfo());
    EXPECT_EQ(piece->GetEquipOtherInfo(),
              "<color=orange>攻击增益：9.3   <size=25>(93%)</size></color>\n"
              "<color=gray>减少受伤：1.5   <size=25>(30%)</size></color>\n"
              "<color=red>血量加成：10.0   <size=25>(100%)</size></color>\n"
              "<color=gray>受到治疗：4.0   <size=25>(20%)</size></color>\n"
              "<color=purple>治疗增益：18.0   <size=25>(90%)</size></color>");

    // Despite its name, the method adds the value times the sign in the last argument: 9.25 - 9.25
    // leaves hurt at 0, while sign 1 raises treat to 5. Nothing stops at zero, so BeTreated goes
    // from 0 to -3.
    piece->hurt = 9.25f;
    piece->ReduceOtherInfo(6, 9.25f, -1);
    piece->ReduceOtherInfo(9, 5, 1);
    piece->ReduceOtherInfo(7, 2, 1);
    piece->ReduceOtherInfo(8, 3, -1);
    piece->ReduceOtherInfo(10, 1.5f, 1);
    piece->ReduceOtherInfo(5, 100, 1);  // not an extra attribute
    EXPECT_EQ(piece->hurt, 0);
    EXPECT_EQ(piece->treat, 5);
    EXPECT_EQ(piece->bloodUp, 2);
    EXPECT_EQ(piece->BeTreated, -3);
    EXPECT_EQ(piece->reduceHurt, 1.5f);
    EXPECT_EQ(piece->defense, 0);
}

TEST_F(ItemInstances, ExtraAttributeListsCutShortShowWhatTheyHold) {
    auto piece = Piece(2);
    // Two ids but one value: only the first row can be built, and it must end without a line
    // break. With no value list at all the text is empty.
    piece->OtherIds = Jobs({6, 7});
    piece->OtherValues = std::make_shared<std::vector<float>>(std::vector<float>{5});
    piece->OtherRatios = std::make_shared<std::vector<float>>(std::vector<float>{0.5f, 0.5f});
    EXPECT_EQ(piece->GetEquipOtherInfo(), "<color=gray>攻击增益：5.0   <size=25>(50%)</size></color>");
    piece->OtherValues = nullptr;
    EXPECT_EQ(piece->GetEquipOtherInfo(), "");
}

TEST_F(ItemInstances, EachSetBonusCountsForItsOwnKindOnly) {
    // bonus is a position in the configured BatterInfos. type chooses the sum being asked for: 1
    // attack, 2 blood, and other numbers healing.
    struct Case {
        int bonus;  // -1: none
        int type;
        float power, wisdom, expected;
    };
    const Case cases[] = {
        {-1, 2, 900, 900, 0},
        // 力量专精: blood, 2 per point of power above 400.
        {0, 2, 450, 0, 100},
        {0, 2, 400, 0, 0},
        {0, 1, 900, 0, 0},
        {0, 3, 900, 900, 0},
        // 智力专精: healing (and any type but 1 and 2), 3 per point of wisdom above 400.
        {1, 3, 0, 450, 150},
        {1, 0, 0, 401, 3},
        {1, 2, 0, 900, 0},
        {1, 1, 0, 900, 0},
        // 力量极致: attack, 1 per point of power over wisdom beyond 310.
        {2, 1, 420, 100, 10},
        {2, 1, 100, 420, 0},
        {2, 2, 900, 0, 0},
        // 智力极致: attack, 1 per point of wisdom over power beyond 310.
        {3, 1, 100, 420, 10},
        {3, 1, 420, 100, 0},
        {3, 3, 0, 900, 0},
    };
    // Each row gets a fresh piece, so no bonus carries over. For example, power 450 is 50 above
    // 400 and gives 50 x 2 = 100 blood; power 420 against wisdom 100 is a gap of 320, 10 beyond
    // 310. The gap has a direction, so swapping the two values gives 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "bonus " << c.bonus << ", type " << c.type << ", " << c.power << "/"
                                        << c.wisdom);
        ArticleData piece;
        if (c.bonus >= 0) piece.batterInfo = std::make_shared<BatterInfo>(special.BatterInfos[c.bonus]);
        EXPECT_EQ(piece.GetSpecBatter(c.type, c.power, c.wisdom), c.expected);
    }
}

TEST_F(ItemInstances, SetBonusText) {
    ArticleData piece;
    // A piece without a bonus gives an empty text, not a label with nothing behind it.
    EXPECT_EQ(piece.GetEquipSpecInfo(), "");
    piece.batterInfo = std::make_shared<BatterInfo>(special.BatterInfos[0]);
    EXPECT_EQ(piece.GetEquipSpecInfo(), "力量专精：力量>400，血量增幅2");
    piece.batterInfo = std::make_shared<BatterInfo>(special.BatterInfos[3]);
    EXPECT_EQ(piece.GetEquipSpecInfo(), "智力极致：智力-力量>310，攻击增幅1");
}

TEST_F(ItemInstances, ASkillFromAnOldSaveFindsItsTemplateByPosition) {
    auto skill = std::make_shared<SkillData>();
    skill->id = 2;  // the fixture's passive 坚韧
    skill->value = 7.5f;
    skill->grade = 3;
    ASSERT_EQ(skill->data, nullptr);
    // The skill goes into the middle passive slot and the slots around it stay null, so the sum
    // must skip empty slots as well as look up the missing template.
    CardData hero(config.Config().CardDataGather().BaseCardDic.at(1));
    (*hero.UnActiveSkillDataList)[1] = skill;
    EXPECT_EQ(hero.GetSkillValues(2), 7.5f);
    // The lookup stores the shared template in the skill itself, so merely reading a value changes
    // the record.
    EXPECT_EQ(skill->data, config.Config().SkillDataGather().GetBaseDataById(2));  // kept for the save
    EXPECT_EQ(skill->GetBaseDataInfo(), "类型：被动\n品质：精良\n属性：8");

    // This skill is never worn by a hero, so the text method has to find the missing template by
    // itself.
    auto active = std::make_shared<SkillData>();
    active->id = 1;
    active->value = 14;
    active->grade = 6;
    EXPECT_EQ(active->GetBaseDataInfo(), "类型：主动\n品质：究极\n属性：14");
}

TEST_F(ItemInstances, GradeStarsShowOneFewerThanTheGrade) {
    for (int grade : {0, 1, 3, 6}) {
        SCOPED_TRACE(grade);
        // Starting from -1 exposes a star that was never reported, since the callback writes only
        // 0 or 1; at() throws on an index beyond the five.
        std::vector<int> shown(5, -1);
        SkillData::SetXinNum(5, grade, [&](int index, bool on) { shown.at(static_cast<size_t>(index)) = on; });
        std::vector<int> expected(5, 0);
        // Grades 0 and 1 both light nothing, and grade 6 lights all five.
        for (int i = 0; i < grade - 1; ++i) expected[static_cast<size_t>(i)] = 1;
        EXPECT_EQ(shown, expected);
    }
}

TEST_F(ItemInstances, GemTexts) {
    GemstoneData gem;
    gem.id = 3;
    gem.level = 2;
    gem.value = 2;
    gem.price = 200;
    gem.num = 7;
    EXPECT_EQ(gem.GetEachInfo(), "等级：2\n力量：2\n单价：200");
    // The full text is the single-gem text plus a count line; the price stays that of one gem and
    // is not multiplied by 7.
    EXPECT_EQ(gem.GetInfo(), "等级：2\n力量：2\n单价：200\n数量：7");
    const char* labels[] = {"攻击：", "防御：", "血量：", "力量：", "智力："};
    // The kind alone selects the label, so a reordered label table fails here.
    for (int kind = 0; kind < 5; ++kind) {
        gem.id = kind;
        EXPECT_EQ(gem.GetEachInfo(), std::string("等级：2\n") + labels[kind] + "2\n单价：200");
    }
}

TEST_F(ItemInstances, RolledItemsBecomeOwnedRecords) {
    // Results are compared with the rolled record and not with fixed numbers, so most checks do
    // not depend on what this seed produces.
    RandomNum::Seed(8);
    const ReadConfig& c = config.Config();
    const RolledEquip rolled = RollMarketSpecialEquip(c.EquipGather(), special);
    const std::shared_ptr<ArticleData> piece = ArticleData::FromRolled(rolled);
    EXPECT_EQ(piece->name, rolled.name);
    EXPECT_EQ(piece->grade, 6);
    // Shared pointers compare by address, so the owned piece must hold the very same bonus object
    // as the roll, not an equal copy. The same goes for OtherIds below.
    EXPECT_EQ(piece->batterInfo, rolled.batterInfo);
    EXPECT_EQ(piece->attack, rolled.attack);
    EXPECT_EQ(piece->OtherIds, rolled.OtherIds);
    // Conversion leaves id and num at zero; a caller that needs them has to set them afterwards.
    EXPECT_EQ(piece->id, 0);
    EXPECT_EQ(piece->num, 0);

    const auto skill =
        SkillData::FromRolled(c.SkillDataGather().GenerateSkillData(*c.SkillDataGather().GetBaseDataById(0)));
    EXPECT_EQ(skill->id, 0);
    // Id 0 is a real template, so a zero id must not be taken as "no skill" when the template is
    // looked up.
    EXPECT_EQ(skill->data, nullptr);  // found on first use
    EXPECT_EQ(skill->GetBaseData().name, "火球");

    const auto gem = GemstoneData::FromRolled(c.GemstoneGather().GenerateGemstoneData(3, 0));
    // The count is 0 straight after the conversion, so whoever stores the gem has to set it.
    EXPECT_EQ(gem->GetInfo(), "等级：3\n攻击：4\n单价：400\n数量：0");
}

}  // namespace
