#pragma once
// One of the pub's three offers: the offered hero and whether it was taken.
#include <memory>
#include <utility>

#include "state/card_data.h"

class RecruitCardData {
  public:
    std::shared_ptr<NsBasic::CardData> CardData;
    bool IsRecruited = false;

    RecruitCardData() = default;
    explicit RecruitCardData(std::shared_ptr<NsBasic::CardData> card) : CardData(std::move(card)) {}
};
