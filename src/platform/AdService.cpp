#include "platform/AdService.hpp"

#include <algorithm>

namespace platform {

int AdService::AddListener(AdListener listener) {
    const int id = nextId_++;
    if (listener) listeners_.push_back({id, std::move(listener)});
    return id;
}

void AdService::RemoveListener(int id) {
    for (Entry& entry : listeners_) {
        if (entry.id == id) entry.listener = nullptr;
    }
    // While delivering, entries stay in place so the loop's indices hold; they are swept afterwards.
    if (delivering_ == 0) std::erase_if(listeners_, [](const Entry& entry) { return !entry.listener; });
}

void AdService::Deliver(const AdEvent& event) {
    ++delivering_;
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count && i < listeners_.size(); ++i) {
        // A copy: the listener may remove itself, which empties the stored function under it.
        const AdListener listener = listeners_[i].listener;
        if (listener) listener(event);
    }
    --delivering_;
    if (delivering_ == 0) std::erase_if(listeners_, [](const Entry& entry) { return !entry.listener; });
}

}  // namespace platform
