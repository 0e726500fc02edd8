// A struck fighter flashes and shakes its picture only, and numbers of hits
// landing together get their own places in a stack.
#include "battle/hit_feedback.h"

#include <gtest/gtest.h>

#include "battle/bullet_number.h"
#include "engine/engine.h"
#include "engine/ui/image.h"
#include "tests/support/game_fixture.h"

namespace battle_test {
namespace {

using NsBattle::HitFeedback;

struct Case {
    const char* view;
    const char* picture;
};

TEST(HitFeedback, FlashesAndShakesThePictureOnlyAndSettlesBack) {
    test_support::GameFixture game;
    for (const Case c : {Case{"Prefabs/prefab/敌人Item", "icon"}, Case{"Prefabs/prefab/战斗角色Item", "图"}}) {
        SCOPED_TRACE(c.view);
        auto fighter = game.Engine().resources().instantiate(c.view);
        auto* feedback = fighter->getComponent<HitFeedback>();
        ASSERT_TRUE(feedback);
        feedback->awake();
        engine::Node* picture = fighter->find(c.picture);
        auto* image = picture->getComponent<engine::Image>();
        const engine::Vec2 home = fighter->position(), rest = picture->position();
        const engine::Color colour = image->color();

        EXPECT_EQ(feedback->Struck(), 0);
        EXPECT_EQ(feedback->Struck(), 1);  // the same moment: the next place of the stack
        EXPECT_NE(image->color(), colour);
        float widest = 0;
        for (int i = 0; i < 6; ++i) {
            feedback->update(0.02f);
            widest = std::max(widest, std::abs(picture->position().x - rest.x));
            EXPECT_EQ(fighter->position(), home);  // aiming and bodies use the fighter's place
        }
        EXPECT_GT(widest, 2.f);
        feedback->update(HitFeedback::kFlashTime);
        EXPECT_FALSE(feedback->Flashing());
        EXPECT_EQ(picture->position(), rest);
        EXPECT_EQ(image->color(), colour);
        EXPECT_EQ(feedback->Struck(), 0);  // a later hit starts a new stack
    }
}

TEST(HitFeedback, NumbersOfOneMomentAreAtLeastALineApart) {
    const engine::Vec2 home{0, -20};
    for (int a = 0; a < HitFeedback::kStack; ++a)
        for (int b = a + 1; b < HitFeedback::kStack; ++b) {
            const engine::Vec2 d = NsBattle::SpreadNumber(home, a) - NsBattle::SpreadNumber(home, b);
            EXPECT_GE(std::abs(d.y), 44.f) << a << " and " << b;  // a 48 px number's ink height
        }
}

}  // namespace
}  // namespace battle_test
