#pragma once
// The values of a loaded save that the game uses as positions in its tables
// and slots. The file's structure is checked by the reader; these checks catch
// a record that is well formed but holds, say, job 9 or an equipment level of
// 12, which would otherwise stop the game the moment a panel looks it up.
#include <string>

class StoreData;
namespace NsBasic {
class ReadConfig;
}

// "" when every value is usable; otherwise the first fault, naming the field
// as automation scripts do ("UseCardDatas[2].OccupationId is 9, not 0 to 4").
std::string CheckSavedValues(const StoreData& data, const NsBasic::ReadConfig& config);
