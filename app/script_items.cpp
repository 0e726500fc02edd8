/*
 * Adds equipment or material to the save data from one line of text. AddDescribedItem splits the
 * line into a kind and its numbers and picks a helper by the kind and the number count. The helper
 * looks the item up in the configuration and appends it only after its checks, so a refused line
 * leaves the data as it was and sets error.
 */
#include "app/script_items.h"

#include <charconv>
#include <sstream>
#include <vector>

#include "config/equip_rolls.h"
#include "config/read_config.h"
#include "state/store_data.h"

namespace app {
namespace {

bool ToInt(const std::string& s, int& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && !s.empty();
}

void Append(StoreData& data, const NsBasic::RolledEquip& rolled) {
    // The list may still be null; it is created with the first item.
    if (!data.EquipDataList) data.EquipDataList = MakeSaveList<NsBasic::ArticleData>();
    data.EquipDataList->push_back(NsBasic::ArticleData::FromRolled(rolled));
}

bool CheckGrade(int grade, std::string& error) {
    if (grade >= 1 && grade <= 6) return true;
    error = "grades are 1 to 6, not " + std::to_string(grade);
    return false;
}

bool AddEquip(StoreData& data, int id, int grade, std::string& error) {
    const auto& equips = NsBasic::ReadConfig::Instance().EquipGather();
    const NsBasic::EquipBase* base = nullptr;
    // The search runs to the end, so of entries with the same id the last one is used.
    for (const auto& e : equips.EquipBaseList)
        if (e.id == id) base = &e;
    if (!base) {
        error = "no equipment " + std::to_string(id);
        return false;
    }
    if (!CheckGrade(grade, error)) return false;
    // Grade 6 pieces take base->describe where lower grades take base->name.
    Append(data, NsBasic::MakeOrdinaryEquip(equips, *base, grade, grade == 6 ? base->describe : base->name));
    return true;
}

bool AddSpecial(StoreData& data, int grade, int index, std::string& error) {
    const NsBasic::ReadConfig& config = NsBasic::ReadConfig::Instance();
    const auto& templates = config.SpecialDataGather().EquipSpecInfoList;
    if (!CheckGrade(grade, error)) return false;
    // The negative test comes first, because -1 cast to size_t would become a huge number. With 5
    // templates, 0 to 4 pass.
    if (index < 0 || static_cast<size_t>(index) >= templates.size()) {
        error = "there are " + std::to_string(templates.size()) + " special templates";
        return false;
    }
    const auto& chosen = templates[static_cast<size_t>(index)];
    NsBasic::RolledEquip piece = NsBasic::MakeSpecialEquip(config.EquipGather(), chosen, grade);
    // Has to come before Append, which builds the stored item from the piece as it then is.
    NsBasic::RollSpecialAttributes(piece, config.SpecialDataGather(), chosen, grade);
    Append(data, piece);
    return true;
}

bool AddMaterial(StoreData& data, int id, int num, std::string& error) {
    const auto& materials = NsBasic::ReadConfig::Instance().MetrailGather().MetrailBaseDataDic;
    auto found = materials.find(id);
    if (found == materials.end()) {
        error = "no material " + std::to_string(id);
        return false;
    }
    if (num < 1) {
        error = "a stack holds at least 1, not " + std::to_string(num);
        return false;
    }
    // Each call adds a stack of its own; one of the same material already in the list is not
    // enlarged.
    auto stack = NsBasic::ArticleData::FromMetrail(found->second, num);
    stack->level = found->second.level;
    if (!data.MaterialDataList) data.MaterialDataList = MakeSaveList<NsBasic::ArticleData>();
    data.MaterialDataList->push_back(std::move(stack));
    return true;
}

}  // namespace

bool AddDescribedItem(StoreData& data, std::string_view line, std::string& error) {
    std::istringstream in{std::string(line)};
    std::string kind, word;
    std::vector<int> n;
    in >> kind;
    bool numbers = true;
    while (in >> word) {
        int v = 0;
        // Once a word is not an integer, numbers stays false and the line ends at the format
        // message below.
        numbers = numbers && ToInt(word, v);
        n.push_back(v);
    }
    const bool two = n.size() == 2, oneOrTwo = n.size() == 1 || n.size() == 2;
    if (numbers && kind == "equip" && two) return AddEquip(data, n[0], n[1], error);
    // "special 3" has one number, so the grade is 3 and the index 0.
    if (numbers && kind == "special" && oneOrTwo) return AddSpecial(data, n[0], n.size() > 1 ? n[1] : 0, error);
    if (numbers && kind == "material" && two) return AddMaterial(data, n[0], n[1], error);
    error =
        "\"" + std::string(line) + "\": expected \"equip ID GRADE\", \"special GRADE [INDEX]\" or \"material ID NUM\"";
    return false;
}

}  // namespace app
