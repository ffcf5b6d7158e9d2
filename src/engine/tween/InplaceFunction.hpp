#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, std::size_t Capacity>
class InplaceFunction;

// A callable stored inside the object itself, never on the heap, so pooled tweens can take a callback
// without allocating. A capture larger than Capacity does not compile: capture Refs and small values.
// Move-only; the owner keeps it at a fixed address while it runs.
template <class R, class... Args, std::size_t Capacity>
class InplaceFunction<R(Args...), Capacity> {
public:
    InplaceFunction() = default;
    InplaceFunction(std::nullptr_t) {}

    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, InplaceFunction> && std::is_invocable_r_v<R, std::decay_t<F>&, Args...> &&
             sizeof(std::decay_t<F>) <= Capacity && alignof(std::decay_t<F>) <= alignof(std::max_align_t) &&
             std::is_nothrow_move_constructible_v<std::decay_t<F>>) InplaceFunction(F&& callable) {
        using Stored = std::decay_t<F>;
        ::new (static_cast<void*>(storage_)) Stored(std::forward<F>(callable));
        ops_ = &kOps<Stored>;
    }

    InplaceFunction(InplaceFunction&& other) noexcept { TakeFrom(other); }
    InplaceFunction& operator=(InplaceFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    InplaceFunction(const InplaceFunction&) = delete;
    InplaceFunction& operator=(const InplaceFunction&) = delete;
    ~InplaceFunction() { Reset(); }

    explicit operator bool() const { return ops_ != nullptr; }

    // Calling an empty function is a caller's mistake; check it first.
    R operator()(Args... args) { return ops_->invoke(storage_, std::forward<Args>(args)...); }

    void Reset() {
        if (ops_ != nullptr) ops_->destroy(storage_);
        ops_ = nullptr;
    }

    static constexpr std::size_t capacity() { return Capacity; }

private:
    struct Ops {
        R (*invoke)(void* storage, Args&&... args);
        void (*move)(void* to, void* from);  // move-constructs into `to` and destroys `from`
        void (*destroy)(void* storage);
    };

    template <class F>
    static constexpr Ops kOps = {
        [](void* storage, Args&&... args) -> R { return (*static_cast<F*>(storage))(std::forward<Args>(args)...); },
        [](void* to, void* from) {
            ::new (to) F(std::move(*static_cast<F*>(from)));
            static_cast<F*>(from)->~F();
        },
        [](void* storage) { static_cast<F*>(storage)->~F(); },
    };

    void TakeFrom(InplaceFunction& other) {
        if (other.ops_ == nullptr) return;
        other.ops_->move(storage_, other.storage_);
        ops_ = other.ops_;
        other.ops_ = nullptr;
    }

    // The ops pointer first: an emptiness check then touches only the function's first bytes.
    const Ops* ops_ = nullptr;
    alignas(std::max_align_t) unsigned char storage_[Capacity];
};

}  // namespace engine
