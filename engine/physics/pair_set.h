#pragma once
// The pairs of colliders in contact, by pair key: looked up and added in
// constant time, emptied in the time of what it holds. Open addressing with
// linear probing in a table at most half full; the table only grows, so a
// warm set makes nothing new.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class PairSet {
  public:
    bool contains(uint64_t key) const;
    // Never 0 (an empty slot).
    void insert(uint64_t key);
    void clear();
    size_t size() const { return used_.size(); }
    void swap(PairSet& other) noexcept;

  private:
    size_t home(uint64_t key) const;
    void grow();

    std::vector<uint64_t> slots_;  // 0 where empty; a power of two long
    std::vector<uint32_t> used_;   // the slots that hold a key
    unsigned bits_ = 0;
};

}  // namespace engine
