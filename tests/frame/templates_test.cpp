// Every view template and the scene file build without a fault, and the
// panels that open find every control they look for.
#include <gtest/gtest.h>

#include <filesystem>

#include "frame/base_ui_panel.h"
#include "tests/support/game_fixture.h"

namespace {

namespace fs = std::filesystem;

TEST(Templates, EveryTemplateInstantiates) {
    test_support::GameFixture game;
    const fs::path root = fs::path(TORNQ_RESOURCES_DIR);
    int count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root / "Prefabs")) {
        if (entry.path().extension() != ".json") continue;
        std::string path = fs::relative(entry.path(), root).replace_extension().string();
        SCOPED_TRACE(path);
        EXPECT_NO_THROW({
            auto node = game.Engine().resources().instantiate(path);
            EXPECT_NE(node, nullptr);
        });
        ++count;
    }
    EXPECT_GT(count, 5);
}

TEST(Templates, TheStartScreenFindsEveryControl) {
    NS_UF::BaseUIPanel::MissingPaths().clear();
    test_support::GameFixture game;
    EXPECT_EQ(game.Top()->ClassName(), "StartPanel");
    EXPECT_TRUE(NS_UF::BaseUIPanel::MissingPaths().empty()) << NS_UF::BaseUIPanel::MissingPaths().front();
}

}  // namespace
