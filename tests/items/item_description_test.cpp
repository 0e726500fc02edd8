// Items described in a line for test scripts: what they make and what they refuse.
#include "items/item_description.h"

#include <gtest/gtest.h>

#include "tests/support/game_fixture.h"

namespace {

TEST(ItemDescription, MakesAPieceAsADropOrAStackAsThePoolDoes) {
    test_support::GameFixture game;
    StoreData& s = game.Data();
    std::string error;
    // The last number is the grade for a piece and the amount for a stack. The configuration
    // supplies the names and prices checked below.
    ASSERT_TRUE(NsItems::AddDescribedItem(s, "equip 101 3", error)) << error;
    ASSERT_TRUE(NsItems::AddDescribedItem(s, "material 10002 50", error)) << error;
    ASSERT_EQ(s.EquipDataList->size(), 1u);
    const auto& piece = *s.EquipDataList->back();
    EXPECT_EQ(piece.grade, 3);
    EXPECT_EQ(piece.name.str(), "铁剑1");
    EXPECT_GT(piece.price, 0.0f);
    EXPECT_FALSE(piece.IsLock);
    ASSERT_EQ(s.MaterialDataList->size(), 1u);
    const auto& stack = *s.MaterialDataList->back();
    EXPECT_EQ(stack.id, 10002);
    EXPECT_EQ(stack.num, 50);
    EXPECT_EQ(stack.name.str(), "升级石");
    EXPECT_FLOAT_EQ(stack.price, 10.0f);
}

TEST(ItemDescription, RefusesWhatTheConfigurationDoesNotHoldOrALineItCannotRead) {
    test_support::GameFixture game;
    // Id 101 exists, so grades 0 and 7 are refused for the grade alone. The other lines have
    // missing or surplus words, unknown ids or kinds, an amount of 0 or a word where a number
    // belongs.
    for (const char* line : {"", "equip", "equip 1", "equip 101 7", "equip 101 0", "equip 99999 2", "material 1 5",
                             "material 10001 0", "gem 1 1", "equip x 2", "equip 101 2 3"}) {
        SCOPED_TRACE(line);
        // A new string each time, so the text found below belongs to this line.
        std::string error;
        EXPECT_FALSE(NsItems::AddDescribedItem(game.Data(), line, error));
        EXPECT_FALSE(error.empty());
    }
    // Checked after all the lines, so an item left behind by any refusal shows here.
    EXPECT_TRUE(game.Data().EquipDataList->empty());
    EXPECT_TRUE(game.Data().MaterialDataList->empty());
}

}  // namespace
