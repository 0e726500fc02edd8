/*
 * Adds mercenary rows onto running totals, so the effect text shows the sum over the levels
 * gained, not the latest row.
 */
#include "state/cur_mercenary_data.h"

#include "config/mercenary_data_gather.h"
#include "config/text_format.h"

void CurMercenaryData::Add(const NsBasic::MercenaryData& mercenaryData) {
    level += 1;
    hurt += mercenaryData.hurt;
    injury += mercenaryData.injury;
    blood += mercenaryData.blood;
}

std::string CurMercenaryData::GetEffectString() const {
    return NsBasic::Format("伤害 + {0}%\n减伤 + {1}%\n血量 + {2}%", hurt, injury, blood);
}
