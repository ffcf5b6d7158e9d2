#include "game/core/GameServices.hpp"

#include <utility>

#include "engine/core/World.hpp"

GameServices::GameServices(engine::World& world) : device_(std::make_unique<platform::Device>()) {
    (void)world;
}

void GameServices::Open(const std::filesystem::path& dataDir, const std::string& language, platform::WallClock clock) {
    device_->SetLanguageSetting(language);
    device_->SetClock(clock);
    dataDirLock_ = std::make_unique<platform::DataDirLock>(dataDir);
    if (!dataDirLock_->held()) {
        problem_ = dataDirLock_->problem();
        return;
    }
    saveStore_ = std::make_unique<platform::SaveStore>(dataDir);
    if (!saveStore_->ready()) {
        problem_ = "the save cannot be kept at " + saveStore_->databasePath().string() + ": " + saveStore_->problem();
    }
    analytics_ = std::make_unique<platform::Analytics>(dataDir, std::move(clock));
}

GameServices& GameServices::Of(engine::World& world) {
    return world.System<GameServices>();
}

int GameServices::CurrentDayOfMonth() {
    if (engine::World* world = engine::World::Current()) return Of(*world).device().DayOfMonth();
    return platform::Device().DayOfMonth();
}
