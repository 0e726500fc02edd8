/*
 * Reads a line of three words and appends the item it describes to the given record. The form of
 * the line is checked first, then the id is looked up in the configuration and the last number is
 * tested against the range for its kind. The record is touched after all the checks, so a failure
 * leaves it as it was and just fills in the error.
 */
#include "items/item_description.h"

#include <charconv>
#include <sstream>

#include "config/equip_rolls.h"
#include "config/read_config.h"
#include "state/store_data.h"

namespace NsItems {
namespace {

bool ToInt(const std::string& s, int& out) {
    // The whole word has to be a number: "12x" fails because parsing stops before the end, and a
    // value too large for an int fails by its error code.
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

}  // namespace

bool AddDescribedItem(StoreData& data, std::string_view text, std::string& error) {
    std::istringstream in{std::string(text)};
    std::string kind, first, second, rest;
    int id = 0, amount = 0;
    // The read into rest is meant to fail: a fourth word makes it succeed, and the line is
    // refused.
    if (!(in >> kind >> first >> second) || (in >> rest) || !ToInt(first, id) || !ToInt(second, amount) ||
        (kind != "equip" && kind != "material")) {
        error = "\"" + std::string(text) + "\": expected \"equip ID GRADE\" or \"material ID NUM\"";
        return false;
    }
    const NsBasic::ReadConfig& config = NsBasic::ReadConfig::Instance();
    if (kind == "equip") {
        const auto& equips = config.EquipGather();
        const NsBasic::EquipBase* base = nullptr;
        // The search runs to the end, so of several templates with the same id the last one
        // counts.
        for (const auto& e : equips.EquipBaseList)
            if (e.id == id) base = &e;
        if (!base) {
            error = "no equipment " + first;
            return false;
        }
        if (amount < 1 || amount > 6) {
            error = "grades are 1 to 6, not " + second;
            return false;
        }
        if (!data.EquipDataList) data.EquipDataList = MakeSaveList<NsBasic::ArticleData>();
        data.EquipDataList->push_back(NsBasic::ArticleData::FromRolled(
            NsBasic::MakeOrdinaryEquip(equips, *base, amount, amount == 6 ? base->describe : base->name)));
        return true;
    }
    const auto& materials = config.MetrailGather().MetrailBaseDataDic;
    auto found = materials.find(id);
    if (found == materials.end()) {
        error = "no material " + first;
        return false;
    }
    if (amount < 1) {
        error = "a stack holds at least 1, not " + second;
        return false;
    }
    const NsBasic::MetrailBaseData& m = found->second;
    // A new entry is made even when the list already holds this material, so two lines for one id
    // give two stacks.
    auto stack = std::make_shared<NsBasic::ArticleData>();
    stack->id = m.id;
    stack->num = amount;
    stack->type = m.type;
    stack->name = m.name;
    stack->price = m.price;
    stack->icon = m.icon;
    stack->describe = m.describe;
    stack->grade = m.grade;
    if (!data.MaterialDataList) data.MaterialDataList = MakeSaveList<NsBasic::ArticleData>();
    data.MaterialDataList->push_back(stack);
    return true;
}

}  // namespace NsItems
