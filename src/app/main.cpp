#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/World.hpp"
#include "scene/GameScene.hpp"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Spellfield: a mage, five magics and a field full of enemies."};
    bool headless = true;
    long long frames = 0;
    double minutes = 0.0;
    scene::SceneOptions options;
    std::string dataDir;
    app.add_flag("--headless", headless, "Let the autopilot play without a window (the default here)");
    app.add_option("--frames", frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
    app.add_option("--minutes", minutes, "Stop after this many minutes of game time")->check(CLI::NonNegativeNumber);
    app.add_option("--seed", options.seed, "Seed of the world's random numbers");
    app.add_option("--data-dir", dataDir, "Where the save record and analytics live");
    app.add_option("--language", options.language, "Text language: ko, en or ja")
        ->check(CLI::IsMember({"ko", "en", "ja"}));
    CLI11_PARSE(app, argc, argv);
    options.dataDir = dataDir;

    engine::World world;
    scene::BuildGameScene(world, options);

    if (frames == 0 && minutes <= 0.0) frames = 60 * 60;  // one minute of play when told nothing
    const long long frameLimit = frames > 0 ? frames : -1;
    long long played = 0;
    // Game time stops while menus are open, so the minute limit also has a real-time backstop.
    const double realLimit = minutes > 0.0 ? minutes * 60.0 * 10.0 : -1.0;
    while (true) {
        if (frameLimit >= 0 && played >= frameLimit) break;
        if (minutes > 0.0 && engine::Time::time() >= minutes * 60.0) break;
        if (realLimit > 0.0 && engine::Time::unscaledTime() >= realLimit) break;
        world.Frame(kFrameSeconds);
        ++played;
    }
    std::printf("played %lld frames, %.1f s of game time\n", played, static_cast<double>(engine::Time::time()));
    world.Quit();
    return 0;
}
