#pragma once
// The prompt that ends an attempt. It says what the prompt always said
// ("挑战成功" / "挑战失败" ...), drawn as a headline in the colour of the
// outcome, with the attempt's count of kills and cleared layers beneath it.
#include <memory>
#include <string>

#include "frame/prompt_panel.h"

namespace NsBattle {

std::shared_ptr<NS_Main::PromptPanel> MakeResultPrompt(const std::string& message, bool won, int kills,
                                                       int layersCleared);

// "击杀 40　通关 5 层"
std::string ResultSummary(int kills, int layersCleared);

}  // namespace NsBattle
