#pragma once
// Writing and reading the whole save record as one MS-NRBF object graph, the
// layout .NET's BinaryFormatter uses: class records with member names and
// types, List<T>, Dictionary<K, V> and arrays as .NET lays them out, and an
// object reachable twice written once and referenced, so that it is one
// object again after loading.
//
// The reader takes outside input: it builds only the saved classes and the
// standard containers of their element types, checks every length against
// the bytes that remain, bounds nesting and object counts, and rejects
// duplicate ids, dangling references and a root that is not a StoreData.
// A saved class must carry exactly the members of its table, with their
// types: one that lacks, renames or retypes a member is damaged, so that a
// changed byte never reads as a value silently lost. Any damage gives an
// error text, never a crash.
#include <memory>
#include <string>
#include <string_view>

class StoreData;

namespace nrbf {

// Appends the serialised record to out.
void WriteStoreData(const StoreData& data, std::string& out);
std::string WriteStoreData(const StoreData& data);

struct ReadResult {
    std::shared_ptr<StoreData> data;  // null on failure
    std::string error;                // what was wrong and where, when data is null
};
ReadResult ReadStoreData(std::string_view bytes);

}  // namespace nrbf
