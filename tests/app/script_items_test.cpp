// The scripts' bag set-up: what each item line makes, and the lines refused.
#include "app/script_items.h"

#include <gtest/gtest.h>

#include "state/store_data.h"
#include "tests/support/game_fixture.h"

namespace {

TEST(ScriptItems, EachLineMakesWhatItNames) {
    test_support::GameFixture game;
    StoreData& data = game.Data();
    std::string error;
    // The last number is the grade: "equip 302 4" gives a piece of grade 4, here at level 3.
    ASSERT_TRUE(app::AddDescribedItem(data, "equip 302 4", error)) << error;
    ASSERT_TRUE(app::AddDescribedItem(data, "special 5", error)) << error;
    ASSERT_EQ(data.EquipDataList->size(), 2u);
    const auto& ordinary = *(*data.EquipDataList)[0];
    EXPECT_EQ(ordinary.level, 3);
    EXPECT_EQ(ordinary.grade, 4);
    EXPECT_EQ(ordinary.type, 1);
    EXPECT_EQ(ordinary.name.str(), "皮盔3");
    EXPECT_GT(ordinary.price, 0.0f);
    EXPECT_FALSE(ordinary.IsLock);
    // New pieces are appended, so the special one stands at index 1.
    const auto& special = *(*data.EquipDataList)[1];
    EXPECT_EQ(special.level, 7);
    EXPECT_EQ(special.grade, 5);
    EXPECT_EQ(special.OtherIds->size(), 2u);

    // Material stacks stand beside each other, as a bag of several stacks does.
    ASSERT_TRUE(app::AddDescribedItem(data, "material 10003 40", error)) << error;
    // A second line for the same material makes a new stack and does not top up the first. The
    // count adds them up, 40 + 2 = 42, while the list holds three stacks with the one below.
    ASSERT_TRUE(app::AddDescribedItem(data, "material 10003 2", error)) << error;
    ASSERT_TRUE(app::AddDescribedItem(data, "material 10002 50", error)) << error;
    EXPECT_EQ(data.MaterialDataList->size(), 3u);
    EXPECT_EQ(data.GetMetrialNum(10003), 42);
    // The last stack is the 10002 one.
    const auto& stack = *data.MaterialDataList->back();
    EXPECT_EQ(stack.name.str(), "升级石");
    EXPECT_FLOAT_EQ(stack.price, 10.0f);
}

TEST(ScriptItems, MalformedOrUnknownLinesAreRefused) {
    test_support::GameFixture game;
    // The lines cover missing and extra words, a word in place of a number, unknown ids, and
    // grades or amounts out of range, such as 0 and 7 for a grade.
    for (const char* line :
         {"", "equip", "equip 1", "equip 101 7", "equip 101 0", "equip 99999 2", "equip x 2", "equip 101 2 3",
          "special", "special 2 99", "special 0", "material 1 5", "material 10001 0", "gem 1 1"}) {
        SCOPED_TRACE(line);
        // A new string for each line, so an earlier message cannot pass for this one's.
        std::string error;
        EXPECT_FALSE(app::AddDescribedItem(game.Data(), line, error));
        EXPECT_FALSE(error.empty());
    }
    // All the lines ran on one game, so an item left behind by any refused line shows up here.
    EXPECT_TRUE(game.Data().EquipDataList->empty());
    EXPECT_TRUE(game.Data().MaterialDataList->empty());
}

}  // namespace
