#pragma once
// A map that walks its entries in the order they were first inserted, as the
// saved dictionaries do (achievement notes, redeemed gift codes).
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

template <class K, class V>
class InsertionOrderedMap {
  public:
    using Entry = std::pair<K, V>;

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    bool contains(const K& key) const { return index_.count(key) != 0; }
    V* find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    const V* find(const K& key) const { return const_cast<InsertionOrderedMap*>(this)->find(key); }

    // The value under key, inserted default-made at the end when missing.
    V& operator[](const K& key) {
        auto [it, inserted] = index_.try_emplace(key, entries_.size());
        if (inserted) entries_.emplace_back(key, V{});
        return entries_[it->second].second;
    }
    // Inserts at the end; false (and no change) when the key is present.
    bool insert(K key, V value) {
        auto [it, inserted] = index_.try_emplace(key, entries_.size());
        if (inserted) entries_.emplace_back(std::move(key), std::move(value));
        return inserted;
    }
    bool erase(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(it->second));
        index_.clear();
        for (std::size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
        return true;
    }
    void reserve(std::size_t n) {
        entries_.reserve(n);
        index_.reserve(n);
    }

  private:
    std::vector<Entry> entries_;
    std::unordered_map<K, std::size_t> index_;
};
