#pragma once
// Items described in a line of text, for test scripts that set up the bag
// (the command add-item):
//
//   equip ID GRADE         a piece of equipment template ID (the configuration's
//                          equipment list) at GRADE 1 to 6, made as a drop is
//   special GRADE [INDEX]  a trial-tower piece of the INDEX-th special template
//                          (default 0), its attributes rolled for GRADE
//   material ID NUM        a new stack of NUM units of material ID, beside any
//                          stack it has
//
// The item is appended as it is, without the bag's capacity check; nothing is
// saved. False, changing nothing, with a message naming the fault.
#include <string>
#include <string_view>

class StoreData;

namespace app {

bool AddDescribedItem(StoreData& data, std::string_view line, std::string& error);

}  // namespace app
