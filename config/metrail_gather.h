/*
 * Keeps materials in an ordered map, so ids may be sparse and rows may come in any order.
 */
#pragma once
// The materials ("MetrailBaseDataList"), by material id; an id may not repeat.
#include <map>
#include <string>

namespace NsBasic {

class ConfigText;

struct MetrailBaseData {
    int id = 0;
    int type = 0;
    std::string name;
    int grade = 0;
    int level = 0;
    std::string icon;
    float price = 0;
    std::string describe;
};

class MetrailGather {
  public:
    MetrailGather() = default;
    explicit MetrailGather(const ConfigText& text);

    std::map<int, MetrailBaseData> MetrailBaseDataDic;

    // Throws std::out_of_range for an unknown id; the reference stays valid while the entry
    // remains in the map.
    const MetrailBaseData& GetMetrailBaseDataById(int id) const { return MetrailBaseDataDic.at(id); }
    const std::string& GetMEtrailName(int id) const { return GetMetrailBaseDataById(id).name; }
};

}  // namespace NsBasic
