// The two orders of the bag's arrange button, and the sort that uses them.
#include "items/bag_sort_comparer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using NsItems::ArticleRef;
using NsItems::BagSortComparer;
using NsItems::MetrialSortComparer;

// Checks the sign of both comparers pair by pair, then the sort that runs on one of them. Item
// fills just the five fields the orders are tested on, and a null reference stands for an empty
// place in the bag. A negative result puts the first argument ahead. Prices less than one apart
// count as equal, which does not chain from item to item, so the sort test can rely on grade,
// level and the place of the nulls but not on price.
ArticleRef Item(int grade, int level, float price, int id = 0, int num = 0) {
    auto a = std::make_shared<NsBasic::ArticleData>();
    a->grade = grade;
    a->level = level;
    a->price = price;
    a->id = id;
    a->num = num;
    return a;
}

// Reduces a result to -1, 0 or 1, so the table fixes the direction only; the size varies because a
// price difference is returned as it is.
int Sign(int v) { return (v > 0) - (v < 0); }

TEST(BagSortComparer, OrdersByGradeThenLevelThenWholePriceDifferenceWithNullsLast) {
    struct Case {
        const char* what;
        ArticleRef x, y;
        int sign;  // of Compare(x, y): negative puts x first
    } cases[] = {
        {"both null", nullptr, nullptr, 0},
        {"null x goes last", nullptr, Item(1, 1, 1), 1},
        {"null y goes last", Item(1, 1, 1), nullptr, -1},
        {"higher grade first", Item(5, 1, 1), Item(2, 9, 900), -1},
        {"lower grade after", Item(2, 9, 900), Item(5, 1, 1), 1},
        {"same grade, higher level first", Item(3, 6, 1), Item(3, 2, 500), -1},
        {"prices less than one apart are equal", Item(3, 2, 10.2f), Item(3, 2, 10.9f), 0},
        {"a price one more comes first", Item(3, 2, 10.2f), Item(3, 2, 11.5f), 1},
        {"a damaged price compares equal", Item(3, 2, std::nanf("")), Item(3, 2, 5), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Sign(BagSortComparer().Compare(c.x, c.y)), c.sign);
    }
    // 15.9 - 10.2 is 5.7, cut to 5. It is positive because the dearer y goes first.
    EXPECT_EQ(BagSortComparer().Compare(Item(3, 2, 10.2f), Item(3, 2, 15.9f)), 5);
    // Damaged values far apart do not overflow into the wrong order.
    EXPECT_LT(BagSortComparer().Compare(Item(std::numeric_limits<int>::max(), 0, 0),
                                        Item(std::numeric_limits<int>::min(), 0, 0)),
              0);
    // The difference of 6e30 does not fit an int, and C++ leaves such a conversion undefined, so
    // the comparer has to limit it before converting and keep its sign.
    EXPECT_GT(BagSortComparer().Compare(Item(1, 1, -3e30f), Item(1, 1, 3e30f)), 0);
}

TEST(MetrialSortComparer, OrdersByIdThenStackThenPrice) {
    const MetrialSortComparer c;
    EXPECT_LT(c.Compare(Item(1, 0, 1, 10003, 1), Item(6, 0, 1, 10001, 900)), 0);  // higher id first, grade ignored
    EXPECT_LT(c.Compare(Item(1, 0, 1, 10001, 50), Item(1, 0, 1, 10001, 7)), 0);   // larger stack first
    // 0.7 apart cuts to 0, so these are equal; the next pair is 2 apart and the dearer one leads.
    EXPECT_EQ(c.Compare(Item(1, 0, 3.1f, 10001, 50), Item(1, 0, 3.8f, 10001, 50)), 0);
    EXPECT_GT(c.Compare(Item(1, 0, 3, 10001, 50), Item(1, 0, 5, 10001, 50)), 0);
    EXPECT_GT(c.Compare(nullptr, Item(1, 0, 3, 10001, 50)), 0);
}

TEST(SortArticles, PutsEveryStrictKeyInOrderAndStaysInTheListForPricesThatDoNotChain) {
    // Prices 0.6 apart: each is "equal" to its neighbours but not to the ones two away.
    std::vector<ArticleRef> list;
    for (int i = 0; i < 300; ++i)
        list.push_back(i % 17 == 0 ? nullptr : Item(1 + i % 6, i % 4, 0.6f * ((i * 37) % 101)));
    // std::sort needs equality to be transitive and may run past the ends of the range without it.
    // Here 0 equals 0.6 and 0.6 equals 1.2, but 0 does not equal 1.2, so SortArticles must cope
    // with an order like this.
    NsItems::SortArticles(list, BagSortComparer());
    ASSERT_EQ(list.size(), 300u);
    size_t firstNull = list.size();
    for (size_t i = 0; i < list.size(); ++i)
        if (!list[i]) {
            firstNull = i;
            break;
        }
    // Once the first null is found, nothing but nulls may follow. Without any null, firstNull
    // stays at the size and this loop is empty.
    for (size_t i = firstNull; i < list.size(); ++i) EXPECT_EQ(list[i], nullptr) << i;
    for (size_t i = 1; i < firstNull; ++i) {
        const auto &a = *list[i - 1], &b = *list[i];
        // Price is left out on purpose of the rule above: among equal grades and levels no single
        // order satisfies each pair.
        EXPECT_TRUE(a.grade > b.grade || (a.grade == b.grade && a.level >= b.level)) << i;
    }
}

}  // namespace
