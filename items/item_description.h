#pragma once
// Items described in a line of text, for test scripts that fill the bag:
//
//   equip ID GRADE      a piece of equipment template ID (the configuration's
//                       equipment list) at GRADE 1 to 6, made as a drop is
//   material ID NUM     a new stack of NUM units of material ID, as the
//                       material pool makes one
//
// AddDescribedItem appends the item to the equipment or the material list of
// the record; nothing is saved. False with a message naming the fault.
#include <string>
#include <string_view>

class StoreData;

namespace NsItems {

bool AddDescribedItem(StoreData& data, std::string_view text, std::string& error);

}  // namespace NsItems
