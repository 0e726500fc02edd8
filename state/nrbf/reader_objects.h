#pragma once
// The objects of a save file by id, as far as the reader has got: what each
// one is, where it was built, and the places still waiting for one that the
// file refers to before it comes. Our own files and .NET's refer forward all
// the time (an array is written after the list that holds it, an object
// after the member that points at it), and back to texts and shared objects.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "state/nrbf/class_table.h"
#include "state/nrbf/reader_input.h"

namespace nrbf {

// A member or element value as the file gives it: nothing, a primitive, or an object by id.
struct Value {
    enum Tag : uint8_t { Null = 0, Primitive, Ref };
    Tag tag = Null;
    uint8_t primitive = 0;
    int32_t ref = 0;
    uint64_t bits = 0;
};

// What a place of the record holds, and so what an object put there must be.
enum class Want : uint8_t {
    Text,         // NullableText
    PlainText,    // std::string
    Record,       // std::shared_ptr<T> of cls
    ObjectList,   // SaveList<T> of cls, from a List<T>
    ObjectArray,  // SaveList<T> of cls, from a T[]
    IntList,      // SaveIntList
    RealList,     // SaveRealList
    BoolArray,    // SaveBoolArray
    NoteMap,      // SaveMap<int, std::shared_ptr<AchievementNote>>, cls the note class
    TextMap,      // SaveMap<std::string, std::string>
    Items,        // the first n entries of a List's items array, into the list's vector
};

struct Place {
    Want want;
    uint8_t primitive = 0;  // Items of numbers: kPtInt32 or kPtSingle; 0 for records
    uint32_t n = 0;         // Items: how many
    const ClassInfo* cls = nullptr;
    void* slot = nullptr;    // the field or element; for Items the list's vector
    std::string_view where;  // the member it is, for messages
};

struct Entry {
    enum Kind : uint8_t {
        Unread,        // named by a reference, not read yet
        ReadingClass,  // its record is being read: places that ask for it wait
        ReadingArray,
        String,
        Primitives,
        Objects,
        Class,
    };
    Kind kind = Unread;
    uint8_t primitive = 0;   // Primitives: the element type
    bool built = false;      // arrays: once built as a bool[] or a T[] (a class object always is, once read)
    uint8_t builtClass = 0;  // Objects built as a T[]: T's class index
    int32_t id = 0;
    uint32_t layout = 0;   // ReadingClass, Class
    uint32_t first = 0;    // String, Primitives: offset in the input; Objects, pairs: first value in the pool
    uint32_t count = 0;    // bytes of a string, array elements, or a pair's two values
    uint32_t waiting = 0;  // the first place waiting for it, + 1; 0 when none
    void* slot = nullptr;  // where it was built
};

class ObjectIndex {
  public:
    // Ids up to about twice the file's size (and the object limit) are looked up
    // directly; a hostile file's outlandish ids go to a map.
    ObjectIndex(std::size_t fileSize, std::size_t maxObjects)
        : maxObjects_(maxObjects), denseLimit_(std::min(fileSize * 2 + 64, maxObjects * 2)) {
        // Files number their objects from 1 on, about one for each 40 bytes.
        positive_.reserve(std::min(fileSize / 32 + 64, denseLimit_));
    }

    Entry* find(int32_t id) const {
        if (id > 0 && static_cast<std::size_t>(id) < positive_.size()) return positive_[static_cast<std::size_t>(id)];
        if (id < 0 && static_cast<std::size_t>(-static_cast<int64_t>(id)) < negative_.size())
            return negative_[static_cast<std::size_t>(-static_cast<int64_t>(id))];
        if (sparse_.empty()) return nullptr;
        auto it = sparse_.find(id);
        return it == sparse_.end() ? nullptr : it->second;
    }

    // The entry of id, made (unread) when the file has not named it before. It stays put.
    Entry& operator()(const Input& in, int32_t id) {
        if (Entry* e = find(id)) return *e;
        return add(in, id);
    }

    std::size_t size() const { return size_; }

    // Every entry, in the order the file named them.
    template <class Each>
    void each(Each each) const {
        for (std::size_t i = 0; i < size_; ++i) each(blocks_[i / kBlock][i % kBlock]);
    }

  private:
    Entry& add(const Input& in, int32_t id) {
        if (id == 0) in.fail("object id 0");
        if (size_ >= maxObjects_) in.fail("too many objects");
        if (next_ == end_) newBlock();
        Entry& e = *next_++;
        ++size_;
        e.id = id;
        const std::size_t magnitude = static_cast<std::size_t>(id < 0 ? -static_cast<int64_t>(id) : id);
        if (magnitude < denseLimit_) {
            auto& dense = id > 0 ? positive_ : negative_;
            if (dense.size() <= magnitude) Grow(dense, magnitude + 1);
            dense[magnitude] = &e;
        } else {
            sparse_[id] = &e;
        }
        return e;
    }

    // At least n places, doubling as it grows, but within what was reserved while that lasts.
    static void Grow(std::vector<Entry*>& dense, std::size_t n) {
        std::size_t size = std::max(n, dense.size() * 2);
        if (n <= dense.capacity()) size = std::min(size, dense.capacity());
        dense.resize(size, nullptr);
    }

    // Entries are kept in blocks of a fixed size, so that one never moves
    // while the reader holds it, or points at it by id.
    static constexpr std::size_t kBlock = 1024;

    void newBlock() {
        blocks_.push_back(std::make_unique<Entry[]>(kBlock));  // every entry unread
        next_ = blocks_.back().get();
        end_ = next_ + kBlock;
    }

    std::size_t maxObjects_;
    std::size_t denseLimit_;
    std::size_t size_ = 0;
    std::vector<std::unique_ptr<Entry[]>> blocks_;
    Entry* next_ = nullptr;  // the next free entry of the last block
    Entry* end_ = nullptr;
    std::vector<Entry*> positive_, negative_;  // by id
    std::unordered_map<int32_t, Entry*> sparse_;
};

}  // namespace nrbf
