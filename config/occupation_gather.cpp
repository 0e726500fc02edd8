/*
 * Loads the job texts and serves them by 1-based position, and holds the fixed bonuses and entry
 * conditions of jobs in code. The two halves share only the job number, so reordering the rows
 * would pair a job's text with another job's rules.
 */
#include "config/occupation_gather.h"

#include "config/config_text.h"
#include "config/text_format.h"

namespace NsBasic {

OccupationGather::OccupationGather(const ConfigText& text) {
    const ConfigSection& section = text.Section("OccupationDataList");
    for (const ConfigRow& row : section.rows) {
        RowFields f(section, row, 5);
        occupationDataList.push_back({f.Int(0), f.Text(1), f.Text(2), f.Text(3), f.Text(4)});
    }
}

const OccupationData& OccupationGather::GetOccupationDataById(int id) const {
    return occupationDataList.at(static_cast<size_t>(id - 1));
}

std::string OccupationGather::GetOccupationNameById(int id) const {
    if (id < 1) return "未转职";
    return GetOccupationDataById(id).name;
}

std::string OccupationGather::GetOccupationDetail(int id) const {
    // Has no fallback for a hero without a job, unlike the name and bullet look-ups: an id below 1
    // throws.
    const OccupationData& job = GetOccupationDataById(id);
    return Format("{0}\n<size=30>（要求：{1}）</size>", job.effect, job.require);
}

std::string OccupationGather::GetOccBulletIconById(int id) const {
    if (id < 1) return "Arts/bullet/pb1";
    return GetOccupationDataById(id).bicon;
}

float JobBaseData::GetAttackUp(int id) {
    if (id == 1 || id == 2) return 0.3f;
    if (id == 3) return -0.15f;
    return 0;
}

float JobBaseData::GetDefenseUp(int id) { return id == 3 ? 15.0f : 0.0f; }

// Grows with power for job 3 only: power 300 gives 2.
float JobBaseData::GetBloodUp(int id, float power) { return id == 3 ? power / 150.0f : 0.0f; }

// Power 50 against wisdom 35 meets job 3 but not job 1, which needs a lead above 20.
bool JobBaseData::CheckAttribute(int id, float power, float wisdom) {
    switch (id) {
        case 1:
            return power - wisdom > 20;
        case 2:
            return wisdom - power > 20;
        case 3:
            return power - wisdom > 10;
        case 4:
            return wisdom - power > 10;
        default:
            return false;
    }
}

}  // namespace NsBasic
