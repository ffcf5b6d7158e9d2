/*
 * Plays adverts as timers that move only when Pump is called. A network's ready flag is spent by
 * Show and comes back once a load has run its delay, while a single pending event waits for the
 * current show to end. Initialize must come first, since until then nothing is ready and load
 * requests are only counted.
 */
#include "platform/SimulatedAdService.hpp"

#include <cmath>

namespace platform {

namespace {

// Summed frame times fall a hair short of the delay they add up to.
constexpr double kTimeSlack = 1e-9;

}  // namespace

SimulatedAdService::SimulatedAdService(const std::string& defaultNetwork) : defaultNetwork_(defaultNetwork) {
    ConfigureNetwork(defaultNetwork, SimulatedNetwork{});
}

void SimulatedAdService::ConfigureNetwork(const std::string& name, const SimulatedNetwork& settings) {
    if (Network* network = Find(name)) {
        network->settings = settings;
        return;
    }
    // Adding may move the whole vector, so a pointer from Find must not be kept across this call.
    networks_.push_back({name, settings});
}

void SimulatedAdService::Initialize(const std::string& gameId, bool testMode) {
    gameId_ = gameId;
    testMode_ = testMode;
    initialized_ = true;
}

bool SimulatedAdService::IsReady(const std::string& network, const std::string& /*placement*/) const {
    const Network* found = Find(network);
    return initialized_ && !showing_ && found != nullptr && found->settings.ready;
}

void SimulatedAdService::Show(const std::string& network, const std::string& placement) {
    // A show that cannot start is dropped without an event, so callers should ask IsReady first.
    if (!IsReady(network, placement)) return;
    Network* found = Find(network);
    found->settings.ready = false;
    showing_ = true;
    showElapsed_ = 0.0;
    // The outcome is fixed when the advert starts; reconfiguring the network during the show does
    // not change it.
    pending_ = {found->settings.outcome, network, placement.empty() ? found->settings.defaultPlacement : placement};
    ++shows_;
}

void SimulatedAdService::Load(const std::string& network, const std::string& /*placement*/) {
    // Counts every request, including those turned away below.
    ++loadRequests_;
    Network* found = Find(network);
    if (!initialized_ || found == nullptr || found->settings.ready || found->loading) return;
    if (!found->settings.fillsOnLoad) return;
    found->loading = true;
    found->loadElapsed = 0.0;
}

void SimulatedAdService::Pump(double realSeconds) {
    // A negative, infinite or NaN step counts as zero, so a bad frame time cannot spoil the sums.
    const double step = std::isfinite(realSeconds) && realSeconds > 0.0 ? realSeconds : 0.0;
    for (Network& network : networks_) {
        if (!network.loading) continue;
        network.loadElapsed += step;
        // Ten frames of 0.1 add up to 0.9999999999999999, which without the slack would miss a
        // delay of 1.0 and cost one more frame.
        if (network.loadElapsed + kTimeSlack >= loadSeconds_) {
            network.loading = false;
            network.settings.ready = true;
        }
    }
    if (!showing_) return;
    showElapsed_ += step;
    if (showElapsed_ + kTimeSlack < showSeconds_) return;
    // The advert is over before listeners run, so they may load or show the next one.
    showing_ = false;
    // A listener that shows another advert overwrites `pending_`, so the event being delivered has
    // to be a copy.
    const AdEvent event = pending_;
    Deliver(event);
}

SimulatedAdService::Network* SimulatedAdService::Find(const std::string& name) {
    for (Network& network : networks_) {
        if (network.name == name) return &network;
    }
    return nullptr;
}

const SimulatedAdService::Network* SimulatedAdService::Find(const std::string& name) const {
    for (const Network& network : networks_) {
        if (network.name == name) return &network;
    }
    return nullptr;
}

}  // namespace platform
