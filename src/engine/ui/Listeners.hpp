#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// Callables bound to game operations, called in the order they were added. A listener may add or remove
// listeners while the list is being called: additions first run at the next call, and removing all
// stops the ones not yet called.
template <class... Args>
class Listeners {
public:
    using Callback = std::function<void(Args...)>;

    Listeners() = default;
    // A copy made during a call (a button cloned by its own click) holds the listeners as they will be after it.
    Listeners(const Listeners& other) : callbacks_(other.cleared_ ? std::vector<Callback>{} : other.callbacks_) {
        callbacks_.insert(callbacks_.end(), other.added_.begin(), other.added_.end());
    }
    // The same rule as the copy. A list being called stops calling and takes the new listeners after the call.
    Listeners& operator=(const Listeners& other) {
        if (this == &other) return *this;
        if (invoking_ > 0) {
            RemoveAllListeners();
            if (!other.cleared_) added_.insert(added_.end(), other.callbacks_.begin(), other.callbacks_.end());
            added_.insert(added_.end(), other.added_.begin(), other.added_.end());
            return *this;
        }
        callbacks_ = other.cleared_ ? std::vector<Callback>{} : other.callbacks_;
        callbacks_.insert(callbacks_.end(), other.added_.begin(), other.added_.end());
        added_.clear();
        return *this;
    }

    void AddListener(Callback callback) {
        if (!callback) return;
        (invoking_ > 0 ? added_ : callbacks_).push_back(std::move(callback));
    }

    void RemoveAllListeners() {
        added_.clear();
        if (invoking_ > 0) {
            cleared_ = true;  // the running callable must stay alive until it returns
        } else {
            callbacks_.clear();
        }
    }

    int listenerCount() const {
        return cleared_ ? static_cast<int>(added_.size()) : static_cast<int>(callbacks_.size() + added_.size());
    }

    void Invoke(Args... args) {
        ++invoking_;
        const std::size_t count = callbacks_.size();
        for (std::size_t i = 0; i < count && !cleared_; ++i)
            callbacks_[i](args...);
        if (--invoking_ > 0) return;
        if (cleared_) {
            callbacks_.clear();
            cleared_ = false;
        }
        for (auto& callback : added_)
            callbacks_.push_back(std::move(callback));
        added_.clear();
    }

private:
    std::vector<Callback> callbacks_;
    std::vector<Callback> added_;
    int invoking_ = 0;
    bool cleared_ = false;
};

}  // namespace engine
