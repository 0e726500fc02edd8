// The skill bag on the running game: the two kinds by their toggles, what an
// entry shows, and forgetting with the question for the two top grades.
#include "heroes/skill_bag_panel.h"

#include <gtest/gtest.h>

#include "frame/view_helpers.h"
#include "tests/heroes/skill_panels.h"

namespace {

using NsHeroes::SkillBagPanel;
using skill_panels::Skill;
using test_support::GameFixture;

// Fills the bag in the game's data, opens the panel on it and compares the visible entries with
// what the bag should show. Clicks on the toggles, on an entry's button and on the question's
// buttons change the view or the bag, and the entries are looked up again after each of them. The
// saved file is read separately, because forgetting changes the bag in memory before anything is
// written.
const std::string kList = "Middle/技能区/Viewport/Content";

// The pointers belong to the scene and may go stale when the list is redrawn, so call this again
// after each click instead of keeping the result.
std::vector<engine::Node*> Shown(GameFixture& game) {
    std::vector<engine::Node*> views;
    engine::Node* list = game.Find(kList);
    for (size_t i = 0; list && i < list->childCount(); ++i)
        if (list->child(i)->activeSelf()) views.push_back(list->child(i));
    return views;
}

std::string TextOf(engine::Node* view, const char* child) {
    return view->find(child)->getComponent<engine::Text>()->text();
}

std::vector<std::string> Names(GameFixture& game) {
    std::vector<std::string> names;
    for (engine::Node* view : Shown(game)) names.push_back(TextOf(view, "name"));
    return names;
}

void Open(GameFixture& game) {
    game.Push(std::make_shared<SkillBagPanel>());
    game.Frames(1);
}

// The bag alternates passive and active skills, so the expected names also prove that each kind
// keeps the bag's order.
TEST(SkillBag, ShowsActiveSkillsFirstAndEachKindByItsToggle) {
    GameFixture game(skill_panels::ConfigText());
    game.Data().SkillDataList->assign({Skill(game, 8, 2), Skill(game, 0, 5), Skill(game, 3, 1), Skill(game, 1, 1)});
    Open(game);
    EXPECT_EQ(Names(game), (std::vector<std::string>{"<color=yellow>火球</color>", "<color=gray>治愈</color>"}));
    engine::Node* first = Shown(game).front();
    EXPECT_EQ(TextOf(first, "描述"), "造成30点伤害");
    int stars = 0;
    // A bool adds as 0 or 1, so this counts the visible stars: grade 5 shows 4.
    for (size_t i = 0; i < first->find("xin")->childCount(); ++i) stars += first->find("xin")->child(i)->activeSelf();
    EXPECT_EQ(stars, 4);

    ASSERT_TRUE(game.Click("Middle/底部按钮/被动"));
    EXPECT_EQ(Names(game), (std::vector<std::string>{"<color=green>坚韧</color>", "<color=gray>聚能</color>"}));
    EXPECT_EQ(TextOf(Shown(game).front(), "描述"), "防御+12");
    ASSERT_TRUE(game.Click("Middle/底部按钮/主动"));
    EXPECT_EQ(Names(game).size(), 2u);
    EXPECT_TRUE(dynamic_cast<SkillBagPanel*>(game.Top())->IsAct);
}

TEST(SkillBag, TheTwoTopGradesAskBeforeTheyAreForgottenAndTheBagIsSavedOnClosing) {
    GameFixture game(skill_panels::ConfigText());
    auto low = Skill(game, 0, 4);
    auto high = Skill(game, 1, 5);
    game.Data().SkillDataList->assign({high, low});
    // Puts both skills into the file before the panel opens. The size of 2 read near the end then
    // shows that forgetting alone did not save, and the empty bag after the back button shows that
    // closing did.
    game.Manager().Save();
    Open(game);
    game.Engine().audio().takePlayed();

    // Grade 4: gone at once, without a sound.
    ASSERT_TRUE(game.ClickNode(*Shown(game)[1]->find("Button")));
    // Compares pointers, so the very skill that was not clicked must remain.
    EXPECT_EQ(*game.Data().SkillDataList, (std::vector<std::shared_ptr<SkillData>>{high}));
    EXPECT_EQ(Shown(game).size(), 1u);
    EXPECT_TRUE(game.Engine().audio().takePlayed().empty());

    // Grade 5: the question first; cancelling keeps it.
    ASSERT_TRUE(game.ClickNode(*Shown(game)[0]->find("Button")));
    EXPECT_EQ(hero_panels::TopMessage(game), "确定遗忘完美品级以上的技能吗？");
    EXPECT_EQ(game.Engine().audio().takePlayed(), (std::vector<std::string>{"Arts/Audio/点击声"}));
    ASSERT_TRUE(game.Click("ObjectImage/取消"));
    EXPECT_EQ(game.Data().SkillDataList->size(), 1u);
    // Cancelling left the entry in place, so the same button has to ask again.
    ASSERT_TRUE(game.ClickNode(*Shown(game)[0]->find("Button")));
    ASSERT_TRUE(game.Click("ObjectImage/确定"));
    EXPECT_TRUE(game.Data().SkillDataList->empty());
    EXPECT_TRUE(Shown(game).empty());

    EXPECT_EQ(hero_panels::Saved()->SkillDataList->size(), 2u);
    ASSERT_TRUE(game.Click("Down/返回"));
    EXPECT_TRUE(hero_panels::Saved()->SkillDataList->empty());
}

}  // namespace
