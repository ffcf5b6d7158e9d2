#pragma once

namespace engine {

// Runtime state that belongs to one object: a copy, and an assignment, start from the state's defaults.
template <class State>
struct NeverCopied : State {
    NeverCopied() = default;
    NeverCopied(const NeverCopied&) {}
    NeverCopied& operator=(const NeverCopied&) {
        static_cast<State&>(*this) = State{};
        return *this;
    }
};

}  // namespace engine
