#pragma once
// The shapes the save record's fields take. Every list, array and map field is
// nullable and may be shared, as in the file: a null pointer is a missing
// list, a null element an empty place.
//   SaveList<T>     a list of records (List<T>); also the RecruitCardData[] array
//   SaveIntList     List<int>;  SaveRealList  List<float>
//   SaveBoolArray   bool[], one byte (0 or 1) per entry, to stay clear of vector<bool>
//   SaveMap<K, V>   Dictionary<K, V>, keeping insertion order as the file does
#include <cstdint>
#include <memory>
#include <vector>

#include "state/insertion_ordered_map.h"
#include "state/nullable_text.h"

template <class T>
using SaveList = std::shared_ptr<std::vector<std::shared_ptr<T>>>;
using SaveIntList = std::shared_ptr<std::vector<int>>;
using SaveRealList = std::shared_ptr<std::vector<float>>;
using SaveBoolArray = std::shared_ptr<std::vector<uint8_t>>;
template <class K, class V>
using SaveMap = std::shared_ptr<InsertionOrderedMap<K, V>>;

template <class T>
SaveList<T> MakeSaveList(std::size_t emptyPlaces = 0) {
    return std::make_shared<std::vector<std::shared_ptr<T>>>(emptyPlaces);
}
