// The reroll on one item: the lock price, when a reroll may run, what it
// changes and in which order it draws, and items whose lists are shorter than
// the six rows.
#include "items/succinct_rules.h"

#include <gtest/gtest.h>

#include <map>

#include "config/random_num.h"
#include "config/special_data_gather.h"
#include "state/article_data.h"

namespace {

using NsBasic::ArticleData;
using NsItems::RowLocks;

// A level-7 piece with three main attributes (attack, speed, blood) and the
// secondary attributes given, as the tower makes them.
ArticleData Piece(std::vector<int> otherIds) {
    ArticleData a;
    // The grade follows the number of secondaries only roughly: two give 5 and any other count
    // gives 6, so the four-secondary piece used further down is also a 6.
    a.grade = otherIds.size() == 2 ? 5 : 6;
    a.level = 7;
    a.num = 4;
    // Value and ratio agree with the formulas checked in the draw test: 0.6 x 50 x 3 is 90 for
    // attack, and 0.6 x 500 is 300 for blood.
    a.attack = 90, a.attackRatio = 0.6f;
    a.seed = 15, a.seedRatio = 0.5f;
    a.blood = 300, a.bloodRatio = 0.6f;
    a.OtherIds = std::make_shared<std::vector<int>>();
    a.OtherValues = std::make_shared<std::vector<float>>();
    a.OtherRatios = std::make_shared<std::vector<float>>();
    // The three lists grow together so that one index describes one secondary. ReduceOtherInfo
    // books the same value in the item's summed field for that id; without it the sums would not
    // match the lists before the first roll.
    for (int id : otherIds) {
        a.OtherIds->push_back(id);
        a.OtherValues->push_back(5);
        a.OtherRatios->push_back(0.5f);
        a.ReduceOtherInfo(id, 5, 1);
    }
    a.batterInfo = std::make_shared<NsBasic::BatterInfo>(0, "力量专精", 400, "力量>400", 2, "血量增幅2");
    return a;
}

// The braces start every row as unlocked, and only the listed rows are set. Rows are indexes 0 to
// 5, and nothing here checks a larger number.
RowLocks Locks(std::initializer_list<int> rows) {
    RowLocks locks{};
    for (int r : rows) locks[static_cast<size_t>(r)] = true;
    return locks;
}

// The keys are the secondary ids and the values are the item's own totals, so the result can be
// compared with SumsOfValues id by id.
std::map<int, float> SummedFields(const ArticleData& a) {
    return {{6, a.hurt}, {7, a.bloodUp}, {8, a.BeTreated}, {9, a.treat}, {10, a.reduceHurt}};
}

// All five ids start at 0, so an id that no row holds any more is still compared and a leftover
// amount in its field is noticed. Equal ids add up: two rows of id 7 with 5 and 3 give 8.
std::map<int, float> SumsOfValues(const ArticleData& a) {
    std::map<int, float> sums{{6, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0}};
    for (size_t i = 0; i < a.OtherIds->size(); ++i) sums[(*a.OtherIds)[i]] += (*a.OtherValues)[i];
    return sums;
}

TEST(SuccinctRules, EachLockDoublesThePrice) {
    const std::pair<RowLocks, float> cases[] = {
        {Locks({}), 500},
        {Locks({4}), 1000},
        {Locks({0, 5}), 2000},
        {Locks({0, 1, 2}), 4000},
        {Locks({0, 1, 2, 3}), 8000},
        {Locks({0, 1, 2, 3, 4}), 16000},
        {Locks({0, 1, 2, 3, 4, 5}), 32000},
    };
    // Only the number of locks counts, not which rows they hold: two locks make 500 x 2 x 2 =
    // 2000.
    for (const auto& [locks, price] : cases) EXPECT_EQ(NsItems::GetSuccinctPrice(locks, 500), price);
}

TEST(SuccinctRules, ARerollNeedsAnUnlockedRowTheItemHas) {
    const ArticleData two = Piece({6, 7});
    const ArticleData three = Piece({6, 7, 8});
    // Rows 0 to 2 stand for the main attributes and rows 3 to 5 for the secondary ones. Row 5 is
    // therefore the third secondary, which a piece with two lacks.
    EXPECT_FALSE(NsItems::HasSuccinctRow(two, 5));
    EXPECT_TRUE(NsItems::HasSuccinctRow(three, 5));
    EXPECT_TRUE(NsItems::IsCanChange(two, Locks({0, 1, 2, 3})));
    // Row 5 is still unlocked here, but this piece has no such row, so the five locks already
    // cover everything that could change.
    EXPECT_FALSE(NsItems::IsCanChange(two, Locks({0, 1, 2, 3, 4})));
    EXPECT_TRUE(NsItems::IsCanChange(three, Locks({0, 1, 2, 3, 4})));
    EXPECT_FALSE(NsItems::IsCanChange(three, Locks({0, 1, 2, 3, 4, 5})));
}

TEST(SuccinctRules, LockedRowsAndWhatIsNotRolledStayAsTheyWere) {
    NsBasic::SpecialDataGather special;
    // Many seeds are tried because a single roll could leave a locked value unchanged by chance,
    // or never give two rows the same id.
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        NsBasic::RandomNum::Seed(seed);
        ArticleData a = Piece({6, 7, 8});
        const ArticleData before = a;
        NsItems::SuccinctItem(a, Locks({1, 4}), special);
        EXPECT_EQ(a.GetMetaIndexList(), before.GetMetaIndexList());
        // Locked row 1 is the second main attribute, seed; locked row 4 is index 4 - 3 = 1 in the
        // secondary lists.
        EXPECT_EQ(a.seed, before.seed);
        EXPECT_EQ(a.seedRatio, before.seedRatio);
        EXPECT_EQ((*a.OtherIds)[1], 7);
        EXPECT_EQ((*a.OtherValues)[1], 5);
        EXPECT_EQ(a.num, 4);
        EXPECT_EQ(a.level, 7);
        EXPECT_EQ(a.grade, 6);
        // This compares pointers, so the roll has to leave the same BatterInfo object in place; an
        // equal copy would fail.
        EXPECT_EQ(a.batterInfo, before.batterInfo);
        EXPECT_EQ(a.OtherIds->size(), 3u);
        // The summed fields follow the values, also when rows draw the same id.
        for (const auto& [id, sum] : SumsOfValues(a)) EXPECT_NEAR(SummedFields(a)[id], sum, 1e-3f) << id;
    }
}

TEST(SuccinctRules, DrawsEachMainRatioThenEachSecondaryIdAndRatio) {
    NsBasic::SpecialDataGather special;
    NsBasic::RandomNum::Seed(42);
    // These draws are the expected sequence, written out by hand with the same ranges the reroll
    // has to use. Locked rows 1 and 3 have no draw here: if the reroll drew for them and threw the
    // number away, each later value would shift.
    const float attackRatio = NsBasic::RandomNum::GenerateInt(30, 101) / 100.0f;
    const float bloodRatio = NsBasic::RandomNum::GenerateInt(30, 101) / 100.0f;
    const int secondId = 6 + NsBasic::RandomNum::GenerateInt(0, 5);
    const float secondRatio = NsBasic::RandomNum::GenerateInt(30, 101) / 100.0f;

    // Seeding again rewinds the generator, so the reroll meets the same numbers that were just
    // taken.
    NsBasic::RandomNum::Seed(42);
    ArticleData a = Piece({6, 7});
    NsItems::SuccinctItem(a, Locks({1, 3}), special);
    EXPECT_EQ(a.attackRatio, attackRatio);
    // The comparison is exact, so the factors stand in an order that has to round like the rule's
    // own calculation.
    EXPECT_EQ(a.attack, attackRatio * 50 * 3);  // attack counts three times
    EXPECT_EQ(a.bloodRatio, bloodRatio);
    EXPECT_EQ(a.blood, bloodRatio * 500);
    EXPECT_EQ((*a.OtherIds)[0], 6);
    EXPECT_EQ((*a.OtherIds)[1], secondId);
    EXPECT_EQ((*a.OtherRatios)[1], secondRatio);
    EXPECT_EQ((*a.OtherValues)[1], secondRatio * special.GetAttributeValue(secondId));
}

// Items with fewer attributes than the rows: only what they have is rerolled.
TEST(SuccinctRules, ShortListsAreRerolledAsFarAsTheyGo) {
    NsBasic::SpecialDataGather special;
    NsBasic::RandomNum::Seed(7);

    ArticleData oneMain;  // an ordinary piece: one main attribute, no secondary lists
    oneMain.level = 7, oneMain.grade = 5, oneMain.defense = 40;
    EXPECT_TRUE(NsItems::HasSuccinctRow(oneMain, 0));
    EXPECT_FALSE(NsItems::HasSuccinctRow(oneMain, 1));
    EXPECT_FALSE(NsItems::HasSuccinctRow(oneMain, 3));
    // Its only row is locked, so nothing is left to roll, although five other rows are unlocked.
    EXPECT_FALSE(NsItems::IsCanChange(oneMain, Locks({0})));
    NsItems::SuccinctItem(oneMain, Locks({}), special);
    EXPECT_EQ(oneMain.GetMetaIndexList(), std::vector<int>{5});
    EXPECT_GE(oneMain.defenseRatio, 0.3f);

    ArticleData cut = Piece({6, 7, 8});  // a damaged save cut two lists short
    cut.OtherValues->resize(1);
    cut.OtherRatios->resize(2);
    // With three ids, one value and two ratios, only index 0 is complete in all lists. The
    // shortest list sets the count, so row 4 does not exist and the ids at 1 and 2 must survive
    // the roll.
    EXPECT_EQ(NsItems::OtherCount(cut), 1);
    EXPECT_FALSE(NsItems::HasSuccinctRow(cut, 4));
    NsItems::SuccinctItem(cut, Locks({}), special);
    EXPECT_EQ((*cut.OtherIds)[1], 7);
    EXPECT_EQ((*cut.OtherIds)[2], 8);

    ArticleData four = Piece({6, 7, 8, 9});  // more secondaries than rows: the fourth has no row
    NsItems::SuccinctItem(four, Locks({}), special);
    EXPECT_EQ((*four.OtherIds)[3], 9);
    EXPECT_EQ((*four.OtherValues)[3], 5);
}

}  // namespace
