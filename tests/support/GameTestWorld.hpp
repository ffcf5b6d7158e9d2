#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/core/World.hpp"
#include "platform/WallClock.hpp"
#include "scene/GameScene.hpp"

class SaveManager;

namespace testsupport {

// A fresh directory under the system's temporary directory, removed with everything in it.
class TempDataDir {
public:
    TempDataDir();
    ~TempDataDir();
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A calendar that always reads noon, local time, on the given day.
platform::WallClock FixedCalendar(int year, int month, int day);

inline constexpr float kFrameSeconds = 1.0f / 60.0f;

// The default game scene in a data directory of the test's own, on a fixed calendar (5 May 2025 unless
// told otherwise). Building it again on the same directory is a restart of the game.
class SceneWorld {
public:
    explicit SceneWorld(const TempDataDir& dir, platform::WallClock calendar = FixedCalendar(2025, 5, 5),
                        const char* language = "ko");
    ~SceneWorld();

    engine::World& world() { return *world_; }
    void Frames(int count, float seconds = kFrameSeconds);

private:
    std::unique_ptr<engine::World> world_;
};

// A new game's scene in `world`, on `dir` (fresh, so that the game starts at the title), in English on the
// fixed calendar.
void BuildNewGame(engine::World& world, const TempDataDir& dir, std::uint64_t seed = 1);

// Plays the first frame of a game on `dir`, lets `edit` change the record, stores it and quits: the next
// start on `dir` takes the stored road. The edit must leave `phase` above 0 for anything to be stored.
void StoreRecord(const TempDataDir& dir, const std::function<void(SaveManager&)>& edit,
                 platform::WallClock calendar = FixedCalendar(2025, 5, 5));

// A finger down on the centre of a widget for one frame, then up for one more.
void TouchAt(engine::World& world, const engine::Transform& widget);

}  // namespace testsupport
