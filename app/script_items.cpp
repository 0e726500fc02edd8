#include "app/script_items.h"

#include <charconv>
#include <vector>

#include "config/equip_rolls.h"
#include "config/read_config.h"
#include "state/store_data.h"

namespace app {
namespace {

std::vector<int> Numbers(std::string_view text, bool& ok) {
    std::vector<int> out;
    ok = true;
    while (ok) {
        const size_t slash = text.find('/');
        const std::string_view part = text.substr(0, slash);
        int v = 0;
        auto [p, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
        ok = ec == std::errc() && p == part.data() + part.size() && !part.empty();
        out.push_back(v);
        if (slash == std::string_view::npos) break;
        text.remove_prefix(slash + 1);
    }
    return out;
}

void Append(StoreData& data, const NsBasic::RolledEquip& rolled) {
    if (!data.EquipDataList) data.EquipDataList = MakeSaveList<NsBasic::ArticleData>();
    data.EquipDataList->push_back(NsBasic::ArticleData::FromRolled(rolled));
}

}  // namespace

bool AddEquipBySpec(StoreData& data, std::string_view spec, std::string& error) {
    const NsBasic::ReadConfig& config = NsBasic::ReadConfig::Instance();
    const bool special = spec.rfind("special/", 0) == 0;
    bool ok = false;
    const std::vector<int> n = Numbers(special ? spec.substr(8) : spec, ok);
    if (!ok || n.size() < (special ? 1u : 2u) || n.size() > (special ? 2u : 3u)) {
        error = "\"" + std::string(spec) + "\": expected LEVEL/GRADE[/TYPE] or special/GRADE[/INDEX]";
        return false;
    }
    const int grade = special ? n[0] : n[1];
    if (grade < 1 || grade > 6) {
        error = "grades are 1 to 6";
        return false;
    }
    if (special) {
        const auto& templates = config.SpecialDataGather().EquipSpecInfoList;
        const size_t index = n.size() > 1 ? static_cast<size_t>(n[1]) : 0;
        if (index >= templates.size()) {
            error = "there are " + std::to_string(templates.size()) + " special templates";
            return false;
        }
        NsBasic::RolledEquip piece = NsBasic::MakeSpecialEquip(config.EquipGather(), templates[index], grade);
        NsBasic::RollSpecialAttributes(piece, config.SpecialDataGather(), templates[index], grade);
        Append(data, piece);
        return true;
    }
    const int type = n.size() > 2 ? n[2] : 0;
    auto bucket = config.EquipGather().EquipLevelBaseDictionary.find(n[0]);
    if (bucket != config.EquipGather().EquipLevelBaseDictionary.end())
        for (const NsBasic::EquipBase& piece : bucket->second)
            if (piece.type == type) {
                Append(data, NsBasic::MakeOrdinaryEquip(config.EquipGather(), piece, grade, piece.describe));
                return true;
            }
    error = "no equipment of level " + std::to_string(n[0]) + " and type " + std::to_string(type);
    return false;
}

bool AddMaterialStack(StoreData& data, int id, int num, std::string& error) {
    const auto& materials = NsBasic::ReadConfig::Instance().MetrailGather().MetrailBaseDataDic;
    auto it = materials.find(id);
    if (it == materials.end()) {
        error = "no material " + std::to_string(id);
        return false;
    }
    const NsBasic::MetrailBaseData& m = it->second;
    auto stack = NsBasic::ArticleData::FromMetrail(m, num);
    stack->level = m.level;
    if (!data.MaterialDataList) data.MaterialDataList = MakeSaveList<NsBasic::ArticleData>();
    data.MaterialDataList->push_back(std::move(stack));
    return true;
}

}  // namespace app
