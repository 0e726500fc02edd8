/*
 * Builds a gem from a rolled result and words its description for display, with GetInfo extending
 * the text of GetEachInfo by the stack's count.
 */
#include "state/gemstone_data.h"

#include "config/text_format.h"

namespace {

// These ids must match those CardData passes to GetGemstoneValue; an unknown id gives no label.
const char* KindLabel(int id) {
    switch (id) {
        case 0:
            return "攻击：";
        case 1:
            return "防御：";
        case 2:
            return "血量：";
        case 3:
            return "力量：";
        case 4:
            return "智力：";
        default:
            return "";
    }
}

}  // namespace

std::shared_ptr<GemstoneData> GemstoneData::FromRolled(const NsBasic::RolledGem& rolled) {
    auto gem = std::make_shared<GemstoneData>();
    NsBasic::CopyRolled(rolled, *gem);
    return gem;
}

std::string GemstoneData::GetEachInfo() const {
    std::string text = NsBasic::Format("等级：{0}\n", level);
    text += KindLabel(id);
    text += NsBasic::FormatF0(value) + "\n";
    // The price of one gem, not multiplied by num.
    text += NsBasic::Format("单价：{0}", NsBasic::FormatF0(price));
    return text;
}

std::string GemstoneData::GetInfo() const { return GetEachInfo() + NsBasic::Format("\n数量：{0}", num); }
