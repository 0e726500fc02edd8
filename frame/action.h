#pragma once
// A parameterless callback made from a method of an object. Two actions made
// from the same method of the same object are equal, so a panel can add one
// to the Updater and later remove it with a freshly made one.
#include <cstring>
#include <functional>
#include <typeinfo>

namespace NS_UF {

class Action {
public:
    Action() = default;

    template <class T>
    static Action Of(T* target, void (T::*method)()) {
        static_assert(sizeof(method) <= sizeof(MethodBytes));
        Action a;
        a.target_ = target;
        a.methodType_ = &typeid(method);
        std::memcpy(a.method_, &method, sizeof(method));
        a.call_ = [target, method] { (target->*method)(); };
        return a;
    }

    void operator()() const {
        if (call_) call_();
    }
    explicit operator bool() const { return static_cast<bool>(call_); }

    friend bool operator==(const Action& a, const Action& b) {
        return a.target_ == b.target_ && a.methodType_ != nullptr && b.methodType_ != nullptr &&
               *a.methodType_ == *b.methodType_ && std::memcmp(a.method_, b.method_, sizeof(MethodBytes)) == 0;
    }

private:
    using MethodBytes = unsigned char[2 * sizeof(void*)];
    const void* target_ = nullptr;
    const std::type_info* methodType_ = nullptr;
    MethodBytes method_ = {};
    std::function<void()> call_;
};

}  // namespace NS_UF
