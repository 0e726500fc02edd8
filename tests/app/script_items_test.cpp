// The scripts' bag set-up: what each item line makes, and the lines refused.
#include "app/script_items.h"

#include <gtest/gtest.h>

#include "state/store_data.h"
#include "tests/support/game_fixture.h"

namespace {

TEST(ScriptItems, EquipLinesMakeThePieceTheyName) {
    test_support::GameFixture game;
    StoreData& data = game.Data();
    std::string error;
    ASSERT_TRUE(app::AddEquipBySpec(data, "3/4/1", error)) << error;
    ASSERT_TRUE(app::AddEquipBySpec(data, "special/5", error)) << error;
    ASSERT_EQ(data.EquipDataList->size(), 2u);
    const auto& ordinary = *(*data.EquipDataList)[0];
    EXPECT_EQ(ordinary.level, 3);
    EXPECT_EQ(ordinary.grade, 4);
    EXPECT_EQ(ordinary.type, 1);
    const auto& special = *(*data.EquipDataList)[1];
    EXPECT_EQ(special.level, 7);
    EXPECT_EQ(special.grade, 5);
    EXPECT_EQ(special.OtherIds->size(), 2u);

    ASSERT_TRUE(app::AddMaterialStack(data, 10003, 40, error)) << error;
    ASSERT_TRUE(app::AddMaterialStack(data, 10003, 2, error)) << error;
    EXPECT_EQ(data.MaterialDataList->size(), 2u);
    EXPECT_EQ(data.GetMetrialNum(10003), 42);
}

TEST(ScriptItems, MalformedOrUnknownLinesAreRefused) {
    test_support::GameFixture game;
    for (const char* spec :
         {"", "3", "3/7", "3/0", "9/2", "3/2/9", "3/2/0/1", "special/", "special/2/99", "a/b", "3//2"}) {
        std::string error;
        EXPECT_FALSE(app::AddEquipBySpec(game.Data(), spec, error)) << spec;
        EXPECT_FALSE(error.empty()) << spec;
    }
    std::string error;
    EXPECT_FALSE(app::AddMaterialStack(game.Data(), 424242, 1, error));
    EXPECT_TRUE(game.Data().EquipDataList->empty());
    EXPECT_TRUE(game.Data().MaterialDataList->empty());
}

}  // namespace
