/*
 * Builds the prompt that closes an attempt by giving an ordinary PromptPanel a dress callback. The
 * callback receives the panel, restyles its message as a headline and adds a second text for the
 * summary beside it, so the prompt class needs no knowledge of battles.
 */
#include "battle/battle_result_prompt.h"

#include "config/text_format.h"
#include "engine/scene/node.h"
#include "engine/ui/text.h"

namespace NsBattle {
namespace {

constexpr engine::Color kWonColour = engine::Color::rgba8(0xff, 0xd2, 0x6e);
constexpr engine::Color kLostColour = engine::Color::rgba8(0xff, 0x8a, 0x78);
constexpr engine::Color kSummaryColour = engine::Color::rgba8(0xe8, 0xdc, 0xc0);
constexpr engine::Color kOutlineColour = engine::Color::rgba8(0x2a, 0x14, 0x08);

void Dress(NS_Main::PromptPanel& prompt, bool won, const std::string& summaryText) {
    auto* headline = prompt.GetUIComponent<engine::Text>("ObjectImage/提示信息");
    // Without the message text there is no parent to hang the summary on, so the prompt stays
    // plain.
    if (!headline) return;
    // The headline takes the upper part of the dialog, the summary the lower.
    engine::Node& message = headline->node();
    message.setInsets(80, 70, 80, 190);
    headline->setFontSize(72);
    headline->setColor(won ? kWonColour : kLostColour);
    headline->setOutline(4, kOutlineColour);

    engine::Node& line = message.parent()->createChild("战果");
    line.setInsets(80, 250, 80, 100);
    auto& summary = line.addComponent<engine::Text>();
    // The summary takes no pointer hits, so a click on it reaches what lies beneath.
    summary.setRaycastTarget(false);
    summary.setFontSize(38);
    summary.setColor(kSummaryColour);
    summary.setAlign(engine::HAlign::Center);
    summary.setVerticalAlign(engine::VAlign::Middle);
    summary.setText(summaryText);
}

}  // namespace

std::string ResultSummary(int kills, int layersCleared) {
    return NsBasic::Format("击杀 {0}　通关 {1} 层", kills, layersCleared);
}

std::shared_ptr<NS_Main::PromptPanel> MakeResultPrompt(const std::string& message, bool won, int kills,
                                                       int layersCleared) {
    auto prompt = std::make_shared<NS_Main::PromptPanel>(message);
    // The outcome and the finished summary are captured by value, so the callback stays valid
    // after this call returns and later changes to the battle's counts do not alter it.
    prompt->dress = [won, summary = ResultSummary(kills, layersCleared)](NS_Main::PromptPanel& p) {
        Dress(p, won, summary);
    };
    return prompt;
}

}  // namespace NsBattle
