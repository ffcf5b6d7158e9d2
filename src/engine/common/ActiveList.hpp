#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/common/GrowAhead.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Time.hpp"

namespace engine {

template <class T>
class ActiveList;

// A component's place in a module's ActiveList. A copy is never listed, so a clone joins on its own.
class ActiveSlot {
public:
    ActiveSlot() = default;
    ActiveSlot(const ActiveSlot&) {}
    ActiveSlot& operator=(const ActiveSlot&) { return *this; }

    bool listed() const { return index_ >= 0; }

private:
    template <class T>
    friend class ActiveList;

    std::int32_t index_ = -1;
};

// The components a module advances, in the order they joined. T keeps a private `ActiveSlot activeSlot_`
// and befriends this list (which calls its Advance and unscaledTime for AdvanceAll). Leaving only clears the entry, so
// components may join and leave while the module walks the list; Compact closes the gaps between walks.
template <class T>
class ActiveList {
public:
    void Add(T& item) {
        if (item.activeSlot_.listed()) return;
        item.activeSlot_.index_ = static_cast<std::int32_t>(entries_.size());
        entries_.emplace_back(&item);
    }

    void Remove(T& item) {
        const std::int32_t index = item.activeSlot_.index_;
        if (index < 0) return;
        if (static_cast<std::size_t>(index) < entries_.size()) entries_[static_cast<std::size_t>(index)].Reset();
        item.activeSlot_.index_ = -1;
    }

    void Compact() {
        std::size_t write = 0;
        for (std::size_t read = 0; read < entries_.size(); ++read) {
            T* item = entries_[read].get();
            if (item == nullptr) continue;
            item->activeSlot_.index_ = static_cast<std::int32_t>(write);
            entries_[write++] = entries_[read];
        }
        entries_.resize(write);
    }

    void Clear() {
        for (Ref<T>& entry : entries_) {
            if (T* item = entry.get()) item->activeSlot_.index_ = -1;
        }
        entries_.clear();
    }

    // Moves every listed component that is enabled on an active object on by this frame's game or real
    // time, as its private unscaledTime() chooses; one that joins meanwhile first moves next time.
    void AdvanceAll(const Clock& clock) {
        Compact();
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            T* item = entries_[i].get();
            if (item == nullptr || !item->isActiveAndEnabled()) continue;
            item->Advance(item->unscaledTime() ? clock.unscaledDeltaTime : clock.deltaTime);
        }
    }

    std::size_t size() const { return entries_.size(); }
    template <class F>
    void ForEach(F&& visit) {
        for (Ref<T>& entry : entries_) {
            if (T* item = entry.get()) visit(*item);
        }
    }
    // Between frames: room for twice as many as now, so joining during a frame does not grow the list.
    void GrowAhead() { engine::GrowAhead(entries_, entries_.size()); }
    // Null where a component left or is gone.
    T* At(std::size_t index) const { return index < entries_.size() ? entries_[index].get() : nullptr; }

private:
    std::vector<Ref<T>> entries_;
};

}  // namespace engine
