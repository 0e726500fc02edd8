#pragma once
// Bag items described in a line of text, for test scripts that set up the
// item bag (add-equip, add-material):
//
//   LEVEL/GRADE[/TYPE]       an ordinary piece: the first template of that
//                            equipment level and slot type (default 0) at GRADE
//   special/GRADE[/INDEX]    a trial-tower piece of the INDEX-th special template
//                            (default 0), its attributes rolled for GRADE
//
// Each appends to the bag as it is, without the bag's capacity check;
// nothing is saved.
#include <string>
#include <string_view>

class StoreData;

namespace app {

bool AddEquipBySpec(StoreData& data, std::string_view spec, std::string& error);
// One more stack of material `id` holding `num` units, beside any stack it has.
bool AddMaterialStack(StoreData& data, int id, int num, std::string& error);

}  // namespace app
