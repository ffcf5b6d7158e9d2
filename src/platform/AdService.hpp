#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

enum class AdOutcome { Completed, Skipped };

struct AdEvent {
    AdOutcome outcome = AdOutcome::Completed;
    std::string network;
    std::string placement;
};

using AdListener = std::function<void(const AdEvent&)>;

// Rewarded adverts. A placement left empty means the network's default placement. Outcomes reach the
// listeners only inside Pump, which the main thread calls once per frame with the real time passed.
class AdService {
public:
    virtual ~AdService() = default;

    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool IsInitialized() const = 0;

    // On the default network.
    virtual bool IsReady() const = 0;
    virtual void Show() = 0;
    virtual void Load() = 0;

    virtual bool IsReady(const std::string& network, const std::string& placement) const = 0;
    virtual void Show(const std::string& network, const std::string& placement) = 0;
    virtual void Load(const std::string& network, const std::string& placement) = 0;

    virtual void Pump(double realSeconds) = 0;

    // Returns an id for RemoveListener. Listeners may add or remove listeners while an event is delivered;
    // a removed one hears nothing more, an added one hears the next event.
    int AddListener(AdListener listener);
    void RemoveListener(int id);

protected:
    void Deliver(const AdEvent& event);

private:
    struct Entry {
        int id = 0;
        AdListener listener;
    };

    std::vector<Entry> listeners_;
    int nextId_ = 1;
    int delivering_ = 0;
};

}  // namespace platform
