/*
 * Loads the mercenary levels and returns them by 0-based position, with a display text for a
 * level's bonuses.
 */
#include "config/mercenary_data_gather.h"

#include "config/config_text.h"
#include "config/text_format.h"

namespace NsBasic {

std::string MercenaryData::GetEffectString() const {
    // Placeholders follow argument order, not text order: level is passed last, as {3}, yet
    // printed first.
    return Format("{3}级\n伤害 + {0}%\n减伤 + {1}%\n血量 + {2}%", hurt, injury, blood, level);
}

MercenaryDataGather::MercenaryDataGather(const ConfigText& text) {
    const ConfigSection& section = text.Section("MercenaryDataList");
    for (const ConfigRow& row : section.rows) {
        RowFields f(section, row, 5);
        MercenaryDataList.push_back({f.Int(0), f.Real(1), f.Real(2), f.Real(3), f.Real(4)});
    }
}

const MercenaryData& MercenaryDataGather::GetMercenaryByLevel(int level) const {
    // No offset: level 0 is the first row, and a negative level throws.
    return MercenaryDataList.at(static_cast<size_t>(level));
}

}  // namespace NsBasic
