#pragma once
// The hero card templates ("BaseCardDataList"), by card id.
#include <map>
#include <memory>
#include <string_view>

#include "config/base_card_data.h"
#include "config/color.h"

namespace NsBasic {

class ConfigText;

class CardDataGather {
  public:
    CardDataGather() = default;
    explicit CardDataGather(const ConfigText& text);  // a later row with the same id replaces

    // Shared with the heroes made from them (and with the save file).
    std::map<int, std::shared_ptr<BaseCardData>> BaseCardDic;

    // The tint of a card's or enemy's grade colour name; exact and
    // case-sensitive, anything else is white.
    static Color GetColorByString(std::string_view colorStr);
};

}  // namespace NsBasic
