// The job dialog on the running game: the toggles it opens with, the test of
// the hero's own power and wisdom, its two answers, and the return on closing.
#include "heroes/choice_occ_panel.h"

#include <gtest/gtest.h>

#include "config/text_format.h"
#include "engine/ui/toggle.h"
#include "heroes/role_bag_panel.h"
#include "heroes/role_detail_panel.h"
#include "tests/heroes/hero_panels.h"

namespace {

using hero_panels::Hero;
using hero_panels::TextAt;
using hero_panels::TopMessage;
using NsHeroes::ChoiceOccPanel;
using test_support::GameFixture;
using CardRef = std::shared_ptr<NsBasic::CardData>;

const std::string kToggles = "ObjectImage/职业区/职业/";
const std::string kDescription = "ObjectImage/职业区/职业描述/info/Text";

// Job 3 gives ObjectImage/职业区/职业/职业3. The numbers are the values OccupationId takes, so they start
// at 1 and 0 is left for a hero without a job.
std::string Toggle(int job) { return kToggles + "职业" + std::to_string(job); }

bool IsOn(GameFixture& game, int job) { return game.Find(Toggle(job))->getComponent<engine::Toggle>()->isOn(); }

// A tap on the prompt on top, which closes it.
bool TapAway(GameFixture& game) { return game.ClickNode(*game.Top()->PanelObject); }

// Runs one frame after the push, before the caller looks at the view. The caller gets a bare
// reference while the panel stack holds the shared pointer, so use it only while the dialog is
// still open.
ChoiceOccPanel& Open(GameFixture& game, const CardRef& hero, std::function<void()> back = nullptr) {
    auto panel = std::make_shared<ChoiceOccPanel>(hero, std::move(back));
    game.Push(panel);
    game.Frames(1);
    return *panel;
}

TEST(ChoiceOcc, AHeroWithoutAJobOpensWithNothingPickedAndConfirmingDoesNothing) {
    GameFixture game;
    const CardRef hero = Hero(game, 3);  // power 45 - wisdom 25 = 20 would pass job 3
    ChoiceOccPanel& panel = Open(game, hero);
    // The toggle group does not allow switching off, so this state with all four off exists only
    // until the first tap.
    for (int job = 1; job <= 4; ++job) EXPECT_FALSE(IsOn(game, job)) << job;
    EXPECT_EQ(TextAt(game, kDescription), "");
    EXPECT_TRUE(game.Find("ObjectImage/职业区/职业描述/提示")->activeSelf());
    EXPECT_EQ(TextAt(game, Toggle(3) + "/Label"), "骑士");
    // Drops the sounds recorded so far, so the check at the end sees the confirming tap alone.
    game.Engine().audio().takePlayed();
    ASSERT_TRUE(game.Click("ObjectImage/确定"));
    // A refusal or a success would put a prompt on top. The hero is fit for job 3, so the silence
    // comes from nothing being picked and not from a failed test.
    EXPECT_EQ(game.Top(), &panel);
    EXPECT_EQ(hero->OccupationId, 0);
    EXPECT_TRUE(game.Engine().audio().takePlayed().empty());
}

TEST(ChoiceOcc, OpensOnTheHerosJobAndShowsWhatAPickedJobDoes) {
    GameFixture game;
    const CardRef hero = Hero(game, 2);
    // Set before the dialog opens, as the first toggle follows the hero's job. This hero has
    // wisdom 35 - power 20 = 15, which is not above the 20 that job 2 asks for, so opening shows
    // the present job without testing it again.
    hero->OccupationId = 2;
    ChoiceOccPanel& panel = Open(game, hero);
    EXPECT_TRUE(IsOn(game, 2));
    EXPECT_EQ(panel.CurChoice, 2);
    EXPECT_EQ(TextAt(game, kDescription), "攻击+30%\n<size=30>（要求：智力-力量>20）</size>");
    EXPECT_FALSE(game.Find("ObjectImage/职业区/职业描述/提示")->activeSelf());
    EXPECT_EQ(TextAt(game, "ObjectImage/当前属性"), "当前职业：法师\n力量 20　智力 35（不含装备）");
    ASSERT_TRUE(game.Click(Toggle(4)));
    EXPECT_TRUE(IsOn(game, 4));
    EXPECT_FALSE(IsOn(game, 2));  // the jobs exclude each other
    EXPECT_EQ(panel.CurChoice, 4);
    EXPECT_EQ(TextAt(game, kDescription), "治疗队友\n<size=30>（要求：智力-力量>10）</size>");
    // Tapping the job that is on leaves it on.
    ASSERT_TRUE(game.Click(Toggle(4)));
    EXPECT_TRUE(IsOn(game, 4));
}

TEST(ChoiceOcc, TheHerosOwnPowerAndWisdomDecideAndTheDialogStaysOpen) {
    struct Case {
        int job;
        float power, wisdom;
        float wornPower;  // equipment that does not count
        const char* message;
    };
    // Jobs 1 and 3 take power minus wisdom, job 4 wisdom minus power, and the limit itself does
    // not pass. Job 1: 120 - 100 = 20 fails, 121 - 100 = 21 passes. Job 3: 111 - 100 = 11 is above
    // 10. Job 4: 111 - 100 = 11 the other way round.
    const Case cases[] = {
        {1, 120, 100, 0, "不满足要求，无法转职：\n力量-智力>20"},
        {1, 121, 100, 0, "转职成功，当前职业：\n战士"},
        {3, 111, 100, 0, "转职成功，当前职业：\n骑士"},
        {3, 100, 100, 50, "不满足要求，无法转职：\n力量-智力>10"},
        {4, 100, 111, 0, "转职成功，当前职业：\n牧师"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        GameFixture game;
        const CardRef hero = Hero(game, 1);
        hero->power = c.power;
        hero->wisdom = c.wisdom;
        // With the ring counted, 150 - 100 = 50 would pass job 3. The hero's own 100 - 100 = 0
        // does not, so the refusal shows that worn power is left out.
        if (c.wornPower > 0) {
            auto ring = std::make_shared<NsBasic::ArticleData>();
            ring->type = 8;
            ring->power = c.wornPower;
            (*hero->EquipDataList)[8] = ring;
        }
        ChoiceOccPanel& panel = Open(game, hero);
        ASSERT_TRUE(game.Click(Toggle(c.job)));
        // Picking the toggle may have made a sound; it must not be counted with the answer's.
        game.Engine().audio().takePlayed();
        ASSERT_TRUE(game.Click("ObjectImage/确定"));
        EXPECT_EQ(TopMessage(game), c.message);
        // rfind with position 0 can match only at the start, so this asks whether the message
        // begins with the success text. The expected job and sound both follow from it.
        const bool done = std::string(c.message).rfind("转职成功", 0) == 0;
        EXPECT_EQ(hero->OccupationId, done ? c.job : 0);
        EXPECT_EQ(game.Engine().audio().takePlayed(),
                  done ? std::vector<std::string>{} : std::vector<std::string>{"Arts/Audio/提示音"});
        ASSERT_TRUE(TapAway(game));  // the prompt goes, the dialog is still there
        EXPECT_EQ(game.Top(), &panel);
    }
}

TEST(ChoiceOcc, ConfirmingTheCurrentJobAgainSucceedsAgainAndIsSaved) {
    GameFixture game;
    NsHeroes::RoleBagPanel::InitStoreCardDatas();
    // 45 - 25 = 20 is above 10, so job 3 passes. The dialog opens with the hero's job already on,
    // which is why the confirm button is tapped without picking a toggle first.
    const CardRef hero = Hero(game, 3);  // 赤炎: 45 against 25
    (*game.Data().UseCardDatas)[0] = hero;
    hero->OccupationId = 3;
    Open(game, hero);
    ASSERT_TRUE(game.Click("ObjectImage/确定"));
    EXPECT_EQ(TopMessage(game), "转职成功，当前职业：\n骑士");
    // Read back from the save file. The hero was put in team slot 0 because a hero outside the
    // stored lists would not show up there.
    EXPECT_EQ((*hero_panels::Saved()->UseCardDatas)[0]->OccupationId, 3);
}

TEST(ChoiceOcc, ClosingRedrawsTheDetailPanelsJobAndAttributes) {
    GameFixture game;
    const CardRef hero = Hero(game, 3);
    game.Push(std::make_shared<NsHeroes::RoleDetailPanel>(hero, true, nullptr));
    game.Frames(1);
    ASSERT_TRUE(game.Click("Middle/按钮区/转职"));
    EXPECT_EQ(game.Top()->ClassName(), "ChoiceOccPanel");
    ASSERT_TRUE(game.Click(Toggle(1)));  // 20 is not above 20
    ASSERT_TRUE(game.Click("ObjectImage/确定"));
    ASSERT_TRUE(TapAway(game));
    // The refusal left the dialog open, so a second job can be picked at once: the same difference
    // of 20 is above the 10 that job 3 needs.
    ASSERT_TRUE(game.Click(Toggle(3)));
    ASSERT_TRUE(game.Click("ObjectImage/确定"));
    ASSERT_TRUE(TapAway(game));
    const std::string before = TextAt(game, "Middle/总面板/属性区/防御/Text");  // the view below is not redrawn yet
    ASSERT_TRUE(game.Click("ObjectImage/关闭"));
    EXPECT_EQ(game.Top()->ClassName(), "RoleDetailPanel");
    EXPECT_EQ(TextAt(game, "Middle/总面板/职业"), "骑士");
    // Job 3 adds 15 defence.
    EXPECT_EQ(TextAt(game, "Middle/总面板/属性区/防御/Text"), "防御：" + NsBasic::FormatF0(hero->GetDefense()));
    // The comparison with GetDefense would also hold if the job had changed nothing. The old text
    // proves that the redraw brought a new value.
    EXPECT_NE(TextAt(game, "Middle/总面板/属性区/防御/Text"), before);
}

}  // namespace
