#pragma once
// The jobs ("OccupationDataList"). Job k is the k-th row, whatever its own id;
// 0 (or below) is a hero without a job.
#include <string>
#include <vector>

namespace NsBasic {

class ConfigText;

struct OccupationData {
    int id = 0;
    std::string name;
    std::string require;
    std::string effect;
    std::string bicon;  // sprite of the job's bullets
};

class OccupationGather {
  public:
    OccupationGather() = default;
    explicit OccupationGather(const ConfigText& text);

    std::vector<OccupationData> occupationDataList;

    std::string GetOccupationNameById(int id) const;  // "未转职" below 1
    const OccupationData& GetOccupationDataById(int id) const;
    std::string GetOccupationDetail(int id) const;
    std::string GetOccBulletIconById(int id) const;  // "Arts/bullet/pb1" below 1
};

// The fixed effects and entry rules of jobs 1 to 4.
class JobBaseData {
  public:
    static float GetAttackUp(int id);
    static float GetDefenseUp(int id);
    static float GetBloodUp(int id, float power);
    // Strict: a difference of exactly 20 (or 10) is not enough.
    static bool CheckAttribute(int id, float power, float wisdom);
};

}  // namespace NsBasic
