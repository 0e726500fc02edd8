/*
 * Reads the recruiting tiers in row order and resolves a draw number to a card by scanning the
 * tier's ranges.
 */
#include "config/recruit_data_gather.h"

#include "config/config_text.h"

namespace NsBasic {

// Both ends of a range count. Given 0 to 99 and then 50 to 199, number 60 takes the first card and
// 100 the second.
int RecruitInfo::GetCardId(int num) const {
    for (const RecruitProbability& p : probabilities) {
        if (p.IsHit(num)) return p.CardId;
    }
    return -1;
}

RecruitDataGather::RecruitDataGather(const ConfigText& text) {
    const ConfigSection& section = text.Section("RecruitInfoList");
    for (const ConfigRow& row : section.rows) {
        RowFields f(section, row, 4);
        RecruitInfo info;
        info.name = f.Text(0);
        // Column 1 holds triples of card id, first number and last number.
        for (const auto& [cardId, start, end] : f.IntTriples(1)) info.probabilities.emplace_back(cardId, start, end);
        info.GoldNum = f.Real(2);
        info.ratio = f.Real(3);
        RecruitInfoList.push_back(std::move(info));
    }
}

}  // namespace NsBasic
