#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/core/Object.hpp"

namespace engine {

// Untyped part of a handle; the clone remap rewrites it in place.
struct RefBase {
    Object* object = nullptr;
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    Object* Resolve() const {
        return object != nullptr && Object::IsAlive(index, generation) ? object : nullptr;
    }
    void Assign(Object* target) {
        object = target;
        index = target ? target->HandleIndex() : 0;
        generation = target ? target->HandleGeneration() : 0;
    }
};

// Generation-checked handle to an engine object or component. Reads as null once the target is gone,
// so timed calls and stored fields can outlive what they point at safely.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { base_.Assign(ToObject(target)); }
    Ref(T& target) { base_.Assign(ToObject(&target)); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        base_.Assign(ToObject(static_cast<T*>(other.get())));
    }

    T* get() const {
        Object* object = base_.Resolve();
        if (object == nullptr) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<T*>(object);
        } else {
            return dynamic_cast<T*>(object);
        }
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

    void Reset() { base_ = {}; }

    RefBase& Base() { return base_; }
    const RefBase& Base() const { return base_; }

private:
    static Object* ToObject(T* target) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return target;
        } else {
            return dynamic_cast<Object*>(target);
        }
    }

    RefBase base_;
};

// Visits every Ref field of a component; used to re-point references after a clone.
class RefVisitor {
public:
    virtual ~RefVisitor() = default;
    virtual void Visit(RefBase& ref) = 0;

    template <class T>
    void operator()(Ref<T>& ref) {
        Visit(ref.Base());
    }
    template <class Container>
    void Each(Container& refs) {
        for (auto& ref : refs) (*this)(ref);
    }
};

}  // namespace engine
