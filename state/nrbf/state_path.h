#pragma once
// The automation `state` command's view of the save record: a path of member
// names and steps from StoreData to one value, walked through the member
// tables (class_table.h), so every saved field is reachable.
//
//   path := member { "." member | "[" index "]" | "[" key "]" }
//   UseCardDatas[0].level   AcheievementNoteDict[3].total   BatchSellBools[2]   ExchangeEdDic[73sunny]
//
// [i] indexes a list or an array (from 0); [key] looks up a dictionary, an
// int key for AcheievementNoteDict and the raw text for ExchangeEdDic.
//
// ReadState prints the value at the path:
//   int, long         decimal                     "10000"
//   real              shortest text that reads back as the same float: "0.5", "10000", "1e+20"
//   bool              "true" / "false"
//   text              the text itself; a null text prints "null"
//   list, array, map  its count
//   object            its class name as the file names it: "NsBasic.CardData"
//   null object/list  "null"
// WriteState sets a number, bool or text from its printed form ("null" makes a
// text null); lists and objects cannot be set. Both return false with a
// message naming the step that failed: a missing member, an index out of
// range, a null in the way, a malformed value.
#include <string>
#include <string_view>

class StoreData;

namespace nrbf {

bool ReadState(StoreData& data, std::string_view path, std::string& value, std::string& error);
bool WriteState(StoreData& data, std::string_view path, std::string_view value, std::string& error);

}  // namespace nrbf
