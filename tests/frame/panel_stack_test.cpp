// The panel stack, the dialogs and the top bar, on the running game.
#include <gtest/gtest.h>

#include "config/read_config.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "frame/prompt_panel.h"
#include "frame/rank_prompt_panel.h"
#include "frame/sure_panel.h"
#include "frame/top_panel_base.h"
#include "tests/support/game_fixture.h"

namespace {

using test_support::GameFixture;

// A full-screen panel that notes what the stack tells it.
class ProbePanel : public NS_UF::BaseUIPanel {
  public:
    // Keeps only a pointer to the log, so several panels can share one string and their notes land
    // there in the order of the calls.
    explicit ProbePanel(std::string* log) : BaseUIPanel(NS_UF::UIType("Prefabs/Panel/隐私Panel")), log_(log) {}
    // The base class handles the pause before the note is written, so a note means the base call
    // has returned. The flag is true when the covering panel is an overlay such as PromptPanel,
    // and false when it is a full-screen one such as another ProbePanel.
    void OnPause(bool s) override {
        BaseUIPanel::OnPause(s);
        *log_ += s ? "pause(overlay) " : "pause(full) ";
    }
    void OnResume(bool s) override {
        BaseUIPanel::OnResume(s);
        *log_ += s ? "resume(overlay) " : "resume(full) ";
    }

  private:
    std::string* log_;
};

// Input is asked about separately from visibility: under an overlay a view stays active in the
// hierarchy while this returns false.
bool TakesInput(engine::Node* view) { return engine::CanvasGroup::interactableAt(*view); }

TEST(PanelStack, AnOverlayLeavesThePanelBelowVisibleButDeaf) {
    GameFixture game;
    std::string log;
    auto probe = std::make_shared<ProbePanel>(&log);
    game.Push(probe);
    engine::Node* view = probe->PanelObject;
    game.Push(std::make_shared<NS_Main::PromptPanel>("第一条"));
    game.Push(std::make_shared<NS_Main::PromptPanel>("第二条"));
    EXPECT_TRUE(view->activeInHierarchy());
    EXPECT_FALSE(TakesInput(view));
    // The first tap closes the second prompt, the next the first.
    ASSERT_TRUE(game.Click("ObjectImage"));
    EXPECT_EQ(static_cast<NS_Main::PromptPanel*>(game.Top())->notifyInfo, "第一条");
    ASSERT_TRUE(game.Click("ObjectImage"));
    EXPECT_EQ(game.Top(), probe.get());
    EXPECT_TRUE(TakesInput(view));
    // Two prompts came and went, yet the probe heard one pause and one resume. The second prompt
    // covered the first prompt and not the probe, so only the change directly above a panel is
    // reported to it.
    EXPECT_EQ(log, "pause(overlay) resume(overlay) ");
}

TEST(PanelStack, AFullScreenPanelHidesThePanelBelowUntilItIsPopped) {
    GameFixture game;
    std::string log;
    auto probe = std::make_shared<ProbePanel>(&log);
    game.Push(probe);
    game.Push(std::make_shared<ProbePanel>(&log));  // a second panel of the same class: its own view
    EXPECT_NE(game.Top()->PanelObject, probe->PanelObject);
    EXPECT_FALSE(probe->PanelObject->activeInHierarchy());
    game.Manager().PanelManager->Pop();
    game.Frames(1);
    EXPECT_TRUE(probe->PanelObject->activeInHierarchy());
    // Both panels write to this log, so the two entries also show that the popped panel noted
    // neither a pause nor a resume of its own.
    EXPECT_EQ(log, "pause(full) resume(full) ");
    EXPECT_NE(probe->PanelObject->find("ObjectImage"), nullptr);  // only the popped panel's view went
}

TEST(PanelStack, PopOnAnEmptyStackDoesNothing) {
    GameFixture game;
    auto& stack = *game.Manager().PanelManager;
    while (stack.Count() > 0) stack.Pop();
    // The fixture starts with a panel open, so the loop above first brings the count to 0; only
    // then does this call meet an empty stack.
    stack.Pop();
    EXPECT_EQ(stack.GetCurPanel(), nullptr);
}

TEST(SurePanel, TheActionRunsAfterTheDialogIsGoneAndMayPushAPrompt) {
    GameFixture game;
    NS_UF::BaseUIPanel* asker = game.Top();
    int cancelled = 0;
    // The action pushes a panel itself, which makes the order matter. If it ran while the dialog
    // was still on top, the pop that closes the dialog would take the new prompt instead. The
    // expected stack is the asker at 0 and the prompt at 1, hence a count of 2.
    game.Push(std::make_shared<NS_Main::SurePanel>("确定吗？", [&] {
        game.Manager().PanelManager->Push(std::make_shared<NS_Main::PromptPanel>("已完成"));
    }));
    EXPECT_FALSE(asker->PanelObject->activeInHierarchy());  // a confirm dialog is full-screen
    ASSERT_TRUE(game.Click("ObjectImage/确定"));
    ASSERT_EQ(game.Top()->ClassName(), "PromptPanel");
    EXPECT_EQ(game.Manager().PanelManager->Count(), 2u);
    EXPECT_EQ(game.Manager().PanelManager->At(0), asker);

    game.Manager().PanelManager->Pop();
    // Despite its name, the counter goes up when the confirm action runs, so it has to stay 0
    // after the cancel button.
    game.Push(std::make_shared<NS_Main::SurePanel>("确定吗？", [&] { ++cancelled; }));
    ASSERT_TRUE(game.Click("ObjectImage/取消"));
    EXPECT_EQ(game.Top(), asker);
    EXPECT_EQ(cancelled, 0);
}

TEST(TopBar, RankInformationShowsTheNextRankExceptAtTheTop) {
    GameFixture game;
    const auto& ranks = game.Manager().ReadConfig->RankDataGather();
    // The bar is never pushed; its click handler alone opens the prompt. The text is copied before
    // the pop, and the pop leaves the stack as it was for the next call. If some other panel is on
    // top, the cast gives null and the empty text fails the comparison instead of crashing.
    auto shown = [&](int rank) {
        game.Data().RankId = rank;
        NS_UF::TopPanelBase bar{NS_UF::UIType("unused")};
        bar.TopButtonClick();
        auto* prompt = dynamic_cast<NS_UF::RankPromptPanel*>(game.Top());
        std::string text = prompt ? prompt->notifyInfo : "";
        game.Manager().PanelManager->Pop();
        return text;
    };
    EXPECT_EQ(shown(5), "当前：" + ranks.GetRandName(5) + "\n" + ranks.GetEffectInfo(5) + "\n\n下一级：" +
                            ranks.GetRandName(6) + "\n" + ranks.GetEffectInfo(6));
    // Rank 6 is the last one, so the text ends after the current rank's effect, with no blank line
    // and no block for a next rank.
    EXPECT_EQ(shown(6), "当前：" + ranks.GetRandName(6) + "\n" + ranks.GetEffectInfo(6));
}

TEST(RankPrompt, TheBoxGrowsTo800AndKeepsItsWidth) {
    GameFixture game;
    game.Push(std::make_shared<NS_UF::RankPromptPanel>("很长的说明"));
    engine::Node* box = game.Find("ObjectImage");
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(box->rectSize().y, 800);
    EXPECT_FLOAT_EQ(box->rectSize().x, 900);
    EXPECT_EQ(game.Find("ObjectImage/提示信息")->getComponent<engine::Text>()->text(), "很长的说明");
}

}  // namespace
