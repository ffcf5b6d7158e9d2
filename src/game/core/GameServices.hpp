#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/WorldSystem.hpp"
#include "platform/AdService.hpp"
#include "platform/Analytics.hpp"
#include "platform/DataDirLock.hpp"
#include "platform/Device.hpp"
#include "platform/HttpClient.hpp"
#include "platform/SaveStore.hpp"
#include "platform/ServiceSettings.hpp"
#include "platform/SimulatedAdService.hpp"
#include "platform/WallClock.hpp"

namespace engine {
class World;
}

// The platform services of one world, for components to reach: the save store, analytics, the device,
// the ranking table's HTTP client and the advert service. The scene builder opens them from its options;
// tests open their own (a temporary data directory, a fixed calendar, a local table). Until opened there
// is no store, no analytics and no ranking client: nothing is saved, logged or sent, and the device
// follows the environment and the system clock. The advert service exists from the start.
class GameServices final : public engine::WorldSystem {
public:
    // The simulated advert networks: the one asked first, and the one tried when it has nothing.
    static constexpr const char* kAdNetwork = "simulated";
    static constexpr const char* kFallbackAdNetwork = "fallback";

    explicit GameServices(engine::World& world);
    ~GameServices() override;

    // `language` is a language setting ("ko", "en", "ja"); empty follows the environment. The data
    // directory is locked for this world's life; one that is taken or cannot hold the save leaves the world
    // without a store and analytics, and says why in `problem()`.
    void Open(const std::filesystem::path& dataDir, const std::string& language,
              platform::WallClock clock = platform::SystemNow, const platform::ServiceSettings& services = {});
    // A ranking client for `url` (none when empty), replacing the one there was.
    void OpenRanking(const platform::ServiceSettings& services);

    platform::SaveStore* saveStore() const { return saveStore_.get(); }
    // Why the data directory cannot keep this game's progress; empty when it can.
    const std::string& problem() const { return problem_; }
    platform::Analytics* analytics() const { return analytics_.get(); }
    platform::Device& device() { return *device_; }
    const platform::ServiceSettings& settings() const { return settings_; }
    // Null while no table address is set: the ranking is off.
    platform::HttpClient* ranking() const { return ranking_.get(); }
    platform::AdService& ads() { return *ads_; }
    // The simulated network behind ads(), for the settings and for tests to configure.
    platform::SimulatedAdService& simulatedAds() { return *ads_; }
    void ConfigureAds(const std::string& mode);

    // The one rewarded advert the game waits for, whichever controller asked. A show is bound to the
    // controller and the reward kind of the request that made it; its outcome goes to that controller once.
    bool AdShowPending() const { return pendingAdShow_.has_value(); }
    // False, changing nothing, while another show is pending.
    bool BeginAdShow(const engine::Component& controller, int kind);
    // Inside the advert service's event: the kind of the show it ends, when `controller` asked for it.
    std::optional<int> TakeAdOutcome(const engine::Component& controller);
    // Adverts watched to the end and adverts skipped, since the world began.
    int adsCompleted() const { return adsCompleted_; }
    int adsSkipped() const { return adsSkipped_; }

    // Hands finished requests and advert outcomes to the game, before any component's frame runs.
    void OnPhase(engine::FramePhase phase) override;
    void BetweenFrames() override;
    void Shutdown() override;

    // The scene the game asked to load, for the front-end to build; empty when none was asked for.
    void RequestScene(const std::string& name) { requestedScene_ = name; }
    const std::string& requestedScene() const { return requestedScene_; }

    static GameServices& Of(engine::World& world);
    // Today's day of the month on the current world's device calendar (the system's without a world).
    static int CurrentDayOfMonth();

private:
    engine::World& world_;
    platform::ServiceSettings settings_;
    std::unique_ptr<platform::DataDirLock> dataDirLock_;
    std::unique_ptr<platform::SaveStore> saveStore_;
    std::unique_ptr<platform::Analytics> analytics_;
    std::unique_ptr<platform::Device> device_;
    std::string requestedScene_;
    std::string problem_;
    std::unique_ptr<platform::HttpClient> ranking_;
    std::unique_ptr<platform::SimulatedAdService> ads_;

    struct AdShow {
        engine::Ref<engine::Component> controller;
        int kind = 0;
    };
    std::optional<AdShow> pendingAdShow_;
    std::optional<AdShow> endingAdShow_;  // the show the event being delivered ends
    int adsCompleted_ = 0;
    int adsSkipped_ = 0;
};
