#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/WorldSystem.hpp"
#include "platform/Analytics.hpp"
#include "platform/DataDirLock.hpp"
#include "platform/Device.hpp"
#include "platform/SaveStore.hpp"
#include "platform/WallClock.hpp"

namespace engine {
class World;
}

// The platform services of one world, for components to reach: the save store, analytics and the
// device. The scene builder opens them from its options; tests open their own (a temporary data
// directory, a fixed calendar). Until opened there is no store and no analytics: nothing is saved or
// logged, and the device follows the environment and the system clock.
class GameServices final : public engine::WorldSystem {
public:
    explicit GameServices(engine::World& world);

    // `language` is a language setting ("ko", "en", "ja"); empty follows the environment. The data
    // directory is locked for this world's life; one that is taken or cannot hold the save leaves the world
    // without a store and analytics, and says why in `problem()`.
    void Open(const std::filesystem::path& dataDir, const std::string& language,
              platform::WallClock clock = platform::SystemNow);

    platform::SaveStore* saveStore() const { return saveStore_.get(); }
    // Why the data directory cannot keep this game's progress; empty when it can.
    const std::string& problem() const { return problem_; }
    platform::Analytics* analytics() const { return analytics_.get(); }
    platform::Device& device() { return *device_; }

    // The scene the game asked to load, for the front-end to build; empty when none was asked for.
    void RequestScene(const std::string& name) { requestedScene_ = name; }
    const std::string& requestedScene() const { return requestedScene_; }

    static GameServices& Of(engine::World& world);
    // Today's day of the month on the current world's device calendar (the system's without a world).
    static int CurrentDayOfMonth();

private:
    std::unique_ptr<platform::DataDirLock> dataDirLock_;
    std::unique_ptr<platform::SaveStore> saveStore_;
    std::unique_ptr<platform::Analytics> analytics_;
    std::unique_ptr<platform::Device> device_;
    std::string requestedScene_;
    std::string problem_;
};
