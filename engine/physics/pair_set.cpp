/*
 * Keys sit in slots_ at or after their home slot, and used_ records where, so clearing and growing
 * visit only filled slots. Probing ends at an empty slot, which the half-full limit guarantees.
 */
#include "engine/physics/pair_set.h"

#include <utility>

namespace engine {

// The product's top bits_ bits give the slot: 0 to 63 when bits_ is 6. bits_ must not be 0, so
// callers rule out an empty table first.
size_t PairSet::home(uint64_t key) const { return size_t((key * 0x9E3779B97F4A7C15ull) >> (64 - bits_)); }

bool PairSet::contains(uint64_t key) const {
    if (slots_.empty()) return false;
    const size_t mask = slots_.size() - 1;
    for (size_t at = home(key);; at = (at + 1) & mask) {
        if (slots_[at] == key) return true;
        if (slots_[at] == 0) return false;
    }
}

void PairSet::insert(uint64_t key) {
    // With 64 slots, the 33rd key gives 66 > 64 and doubles the table.
    if ((used_.size() + 1) * 2 > slots_.size()) grow();
    const size_t mask = slots_.size() - 1;
    size_t at = home(key);
    for (; slots_[at] != 0; at = (at + 1) & mask)
        if (slots_[at] == key) return;
    slots_[at] = key;
    used_.push_back(uint32_t(at));
}

void PairSet::clear() {
    // Every used slot is emptied, so no probe chain is left broken.
    for (uint32_t at : used_) slots_[at] = 0;
    used_.clear();
}

void PairSet::grow() {
    std::vector<uint64_t> keys;
    keys.reserve(used_.size());
    for (uint32_t at : used_) keys.push_back(slots_[at]);
    bits_ = bits_ ? bits_ + 1 : 6;
    slots_.assign(size_t(1) << bits_, 0);
    used_.clear();
    used_.reserve(slots_.size() / 2);
    // Slots depend on bits_, so each key is placed anew.
    for (uint64_t key : keys) insert(key);
}

void PairSet::swap(PairSet& other) noexcept {
    slots_.swap(other.slots_);
    used_.swap(other.used_);
    std::swap(bits_, other.bits_);
}

}  // namespace engine
