#pragma once
// A parameterless callback made from a method of an object. Two actions made
// from the same method of the same object are equal, so a panel can add one
// to the Updater and later remove it with a freshly made one.
#include <cstring>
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
        a.call_ = &Call<T>;
        return a;
    }

    void operator()() const {
        if (call_) call_(target_, method_);
    }
    explicit operator bool() const { return call_ != nullptr; }

    friend bool operator==(const Action& a, const Action& b) {
        return a.target_ == b.target_ && a.methodType_ != nullptr && b.methodType_ != nullptr &&
               *a.methodType_ == *b.methodType_ && std::memcmp(a.method_, b.method_, sizeof(MethodBytes)) == 0;
    }

private:
    using MethodBytes = unsigned char[2 * sizeof(void*)];

    // Calls the method kept in `bytes` on the target. A plain function, so an
    // action is copied without making anything (the Updater copies its list each frame).
    template <class T>
    static void Call(const void* target, const MethodBytes& bytes) {
        void (T::*method)();
        std::memcpy(&method, bytes, sizeof(method));
        (static_cast<T*>(const_cast<void*>(target))->*method)();
    }

    const void* target_ = nullptr;
    const std::type_info* methodType_ = nullptr;
    MethodBytes method_ = {};
    void (*call_)(const void*, const MethodBytes&) = nullptr;
};

}  // namespace NS_UF
