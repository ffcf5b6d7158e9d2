#pragma once

#include <string>
#include <vector>

#include "platform/AdService.hpp"

namespace platform {

struct SimulatedNetwork {
    bool ready = true;        // an advert is loaded and can be shown now
    bool fillsOnLoad = true;  // a Load makes one ready after the load delay
    AdOutcome outcome = AdOutcome::Completed;
    std::string defaultPlacement = "rewarded";
};

// A local stand-in for an advert network. Showing takes the network's advert (it must load again) and
// delivers the configured outcome after `showSeconds` of real time; one advert shows at a time.
class SimulatedAdService final : public AdService {
public:
    explicit SimulatedAdService(const std::string& defaultNetwork = "simulated");

    // Adds the network or replaces its settings (a load in progress carries on).
    void ConfigureNetwork(const std::string& name, const SimulatedNetwork& settings);
    void SetDefaultNetwork(const std::string& name) { defaultNetwork_ = name; }
    void SetShowSeconds(double seconds) { showSeconds_ = seconds; }
    void SetLoadSeconds(double seconds) { loadSeconds_ = seconds; }

    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsInitialized() const override { return initialized_; }

    bool IsReady() const override { return IsReady(defaultNetwork_, {}); }
    void Show() override { Show(defaultNetwork_, {}); }
    void Load() override { Load(defaultNetwork_, {}); }

    bool IsReady(const std::string& network, const std::string& placement) const override;
    void Show(const std::string& network, const std::string& placement) override;
    void Load(const std::string& network, const std::string& placement) override;

    void Pump(double realSeconds) override;

    const std::string& gameId() const { return gameId_; }
    bool testMode() const { return testMode_; }
    bool IsShowing() const { return showing_; }
    int ShowCount() const { return shows_; }
    int LoadRequestCount() const { return loadRequests_; }

private:
    struct Network {
        std::string name;
        SimulatedNetwork settings;
        bool loading = false;
        double loadElapsed = 0.0;
    };

    Network* Find(const std::string& name);
    const Network* Find(const std::string& name) const;

    std::vector<Network> networks_;
    std::string defaultNetwork_;
    std::string gameId_;
    bool testMode_ = false;
    bool initialized_ = false;
    double showSeconds_ = 1.0;
    double loadSeconds_ = 0.5;

    bool showing_ = false;
    double showElapsed_ = 0.0;
    AdEvent pending_;
    int shows_ = 0;
    int loadRequests_ = 0;
};

}  // namespace platform
