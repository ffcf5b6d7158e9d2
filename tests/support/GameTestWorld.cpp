/*
 * Builds and drives complete game scenes for tests, each on a chosen data directory and a clock
 * that stands still. Scenes built on the same directory share what was saved there, which is how
 * StoreRecord prepares a later start. Nothing advances by itself: the helpers step the world frame
 * by frame, and input takes effect through those steps.
 */
#include "support/GameTestWorld.hpp"

#include <unistd.h>
#include <atomic>
#include <chrono>
#include <ctime>
#include <string>
#include <system_error>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Input.hpp"
#include "engine/ui/RectShape.hpp"
#include "game/core/SaveManager.hpp"

namespace testsupport {

TempDataDir::TempDataDir() {
    static std::atomic<int> counter{0};
    // The process id keeps parallel test runs apart, and the counter keeps directories within one
    // process apart.
    const std::string leaf = "spellfield-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    path_ = std::filesystem::temp_directory_path() / leaf;
    std::error_code error;
    // A leftover from an earlier process with the same id would otherwise bring old saves into the
    // test.
    std::filesystem::remove_all(path_, error);
    std::filesystem::create_directories(path_);
}

TempDataDir::~TempDataDir() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

platform::WallClock FixedCalendar(int year, int month, int day) {
    std::tm noon{};
    // std::tm counts years from 1900 and months from 0, so 5 May 2025 becomes 125, 4 and 5. The -1
    // below lets mktime work out daylight saving itself.
    noon.tm_year = year - 1900;
    noon.tm_mon = month - 1;
    noon.tm_mday = day;
    noon.tm_hour = 12;
    noon.tm_isdst = -1;
    const auto at = std::chrono::system_clock::from_time_t(std::mktime(&noon));
    return [at] { return at; };
}

SceneWorld::SceneWorld(const TempDataDir& dir, platform::WallClock calendar, const char* language)
    : world_(std::make_unique<engine::World>()) {
    scene::SceneOptions options;
    options.dataDir = dir.path();
    options.language = language;
    options.clock = std::move(calendar);
    scene::BuildGameScene(*world_, options);
}

SceneWorld::~SceneWorld() {
    world_.reset();
}

void SceneWorld::Frames(int count, float seconds) {
    for (int i = 0; i < count; ++i)
        world_->Frame(seconds);
}

void BuildNewGame(engine::World& world, const TempDataDir& dir, std::uint64_t seed) {
    scene::SceneOptions options;
    options.seed = seed;
    options.dataDir = dir.path();
    options.language = "en";
    options.clock = FixedCalendar(2025, 5, 5);
    scene::BuildGameScene(world, options);
}

void StoreRecord(const TempDataDir& dir, const std::function<void(SaveManager&)>& edit, platform::WallClock calendar) {
    SceneWorld game(dir, std::move(calendar));
    // One frame runs before the record is edited, and the save comes before Quit.
    game.Frames(1);
    edit(*SaveManager::instance);
    SaveManager::instance->Save();
    game.world().Quit();
}

void TouchAt(engine::World& world, const engine::Transform& widget) {
    // The widget's object must have a RectShape. The point is taken once, so the finger lifts
    // where it went down even if the widget moves in between.
    const engine::Vector2 at = widget.gameObject().GetComponent<engine::RectShape>()->ScreenRect().center();
    engine::Input& input = world.System<engine::Input>();
    input.InjectPointerDown(5, at);
    world.Frame(kFrameSeconds);
    input.InjectPointerUp(5, at);
    world.Frame(kFrameSeconds);
}

}  // namespace testsupport
