// The two orders of the role bag's sort buttons, case by case.
#include "heroes/role_card_compare.h"

#include <gtest/gtest.h>

namespace {

using NsHeroes::CardRef;

// The grade sits on the base card and the level on the hero itself, so both objects are needed
// even to compare by grade.
CardRef Hero(int grade, int level) {
    auto card = std::make_shared<NsBasic::BaseCardData>();
    card->grade = grade;
    auto hero = std::make_shared<NsBasic::CardData>();
    hero->BaseCardData = card;
    hero->level = level;
    return hero;
}

TEST(RoleCardCompare, EmptySlotsGoLastAndHigherValuesFirst) {
    struct Case {
        const char* what;
        CardRef x, y;
        int byGrade, byLevel;
    };
    // Between two heroes the expected number is y's key minus x's: grades 6 and 5 give 5 - 6 = -1,
    // and levels 1 and 30 give 30 - 1 = 29. An empty slot on one side gives plain 1 or -1 instead.
    const Case cases[] = {
        {"both empty", nullptr, nullptr, 0, 0},
        {"x empty goes after y", nullptr, Hero(1, 1), 1, 1},
        {"y empty goes after x", Hero(1, 1), nullptr, -1, -1},
        {"higher grade first, whatever the level", Hero(6, 1), Hero(5, 30), -1, 29},
        {"same grade: higher level first", Hero(5, 12), Hero(5, 30), 18, 18},
        {"same level: higher grade first", Hero(2, 10), Hero(4, 10), 2, 2},
        {"equal on both keys", Hero(3, 7), Hero(3, 7), 0, 0},
    };
    // A fresh comparer is built for each check, so no case can depend on the one before it.
    for (const Case& c : cases) {
        EXPECT_EQ(NsHeroes::RoleCardGradeCompare{}.Compare(c.x, c.y), c.byGrade) << c.what;
        EXPECT_EQ(NsHeroes::RoleCardLevelCompare{}.Compare(c.x, c.y), c.byLevel) << c.what;
    }
}

}  // namespace
