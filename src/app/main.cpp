#include <CLI/CLI.hpp>

#include <iostream>
#include <string>

#include "app/Autopilot.hpp"
#include "engine/core/World.hpp"
#include "scene/GameScene.hpp"

int main(int argc, char** argv) {
    CLI::App app{"Spellfield: a mage, five magics and a field full of enemies."};
    bool headless = true;
    app::PlayLimits limits;
    scene::SceneOptions options;
    std::string dataDir;
    app.add_flag("--headless", headless, "Let the autopilot play without a window (the default here)");
    app.add_option("--frames", limits.frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
    app.add_option("--minutes", limits.minutes, "Stop after this many minutes of game time")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--seed", options.seed, "Seed of the world's random numbers");
    app.add_option("--data-dir", dataDir, "Where the save record and analytics live");
    app.add_option("--language", options.language, "Text language: ko, en or ja")
        ->check(CLI::IsMember({"ko", "en", "ja"}));
    CLI11_PARSE(app, argc, argv);
    options.dataDir = dataDir;

    engine::World world;
    scene::BuildGameScene(world, options);
    app::Autopilot pilot(world, std::cout);
    pilot.Play(limits);
    std::cout.flush();
    world.Quit();
    return 0;
}
