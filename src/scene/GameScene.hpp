#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/ServiceSettings.hpp"
#include "platform/WallClock.hpp"

namespace engine {
class World;
}

namespace scene {

// What the front-end decides before the scene is built.
struct SceneOptions {
    std::uint64_t seed = 1;
    std::filesystem::path dataDir;                    // empty: the platform's default data directory
    std::string language;                             // "ko", "en", "ja"; empty: from the environment
    platform::WallClock clock = platform::SystemNow;  // the device calendar
    platform::ServiceSettings services;               // the ranking table and the adverts
};

// Builds the whole game scene into `world`: managers, the field, the interface, prefabs and tuning values.
void BuildGameScene(engine::World& world, const SceneOptions& options);

}  // namespace scene
