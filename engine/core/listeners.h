#pragma once
// A list of callbacks (click, value changed, end edit). A handler may add or
// remove listeners while the list is being invoked: invoke works on a copy.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Listeners {
  public:
    using Id = uint64_t;
    using Fn = std::function<void(Args...)>;

    Id add(Fn fn) {
        entries_.push_back({++lastId_, std::move(fn)});
        return lastId_;
    }
    void remove(Id id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    void removeAll() { entries_.clear(); }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    void invoke(Args... args) const {
        if (entries_.empty()) return;
        auto snapshot = entries_;
        for (auto& e : snapshot) e.fn(args...);
    }

  private:
    struct Entry {
        Id id;
        Fn fn;
    };
    std::vector<Entry> entries_;
    Id lastId_ = 0;
};

}  // namespace engine
