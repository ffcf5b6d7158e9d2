/*
 * Turns the program's arguments into checked settings, plays one game with them and maps the
 * outcome to an exit code. The option texts are gathered raw in Given, Read converts them into
 * Settings, and Play builds the world, lets the autopilot run it and quits it. A refusal while
 * parsing or reading ends the run before a world exists. Numeric options stay text until Read, so
 * that an option left out and one with a bad value remain distinct.
 */
#include "app/CommandLine.hpp"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <system_error>

#include "app/Autopilot.hpp"
#include "engine/core/World.hpp"
#include "game/core/GameServices.hpp"
#include "game/core/SaveManager.hpp"
#include "platform/DataDir.hpp"
#include "platform/ServiceSettings.hpp"
#include "scene/GameScene.hpp"

namespace app {

namespace {

// Numbers are read here rather than by the parser, which wraps or saturates what does not fit.
template <class T>
std::optional<T> Whole(const std::string& text, T highest) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars skips no leading blanks and takes no plus sign, and stop must reach the end of
    // the text, so "", " 5" and "12x" are all refused. For a signed type "-1" parses and falls to
    // the check below zero; for an unsigned one the minus sign is itself an error.
    if (error != std::errc() || stop != end || value < 0 || value > highest) return std::nullopt;
    return value;
}

std::optional<double> Minutes(const std::string& text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars also accepts "inf" and "nan", hence the finite check: a NaN would pass both range
    // comparisons, since each is false for it. "1.5" and "1e3" are taken, as 1.5 and 1000.
    if (error != std::errc() || stop != end || !std::isfinite(value) || value < 0.0 || value > kMaxMinutes) {
        return std::nullopt;
    }
    return value;
}

struct Settings {
    PlayLimits limits;
    scene::SceneOptions options;
};

// The raw texts of the options, as given.
struct Given {
    std::optional<std::string> frames;
    std::optional<std::string> minutes;
    std::optional<std::string> seed;
    std::optional<std::string> dataDir;
    std::string language;
    std::string rankingUrl;
    std::string ads;
};

// Stops at the first refused option. By then the settings may be partly filled, so the caller must
// not use them after a false.
bool Read(const Given& given, Settings& settings, std::ostream& err) {
    // Returns false so that a refusal and its message fit in one return statement.
    const auto refuse = [&err](const char* option, const std::string& text, const std::string& range) {
        err << "spellfield: " << option << " takes " << range << ", not \"" << text << "\"\n";
        return false;
    };
    if (given.frames) {
        settings.limits.frames = Whole<long long>(*given.frames, kMaxFrames);
        if (!settings.limits.frames) {
            return refuse("--frames", *given.frames, "a whole number from 0 to " + std::to_string(kMaxFrames));
        }
    }
    if (given.minutes) {
        settings.limits.minutes = Minutes(*given.minutes);
        if (!settings.limits.minutes) return refuse("--minutes", *given.minutes, "a number from 0 to 1000000");
    }
    if (given.seed) {
        // Held apart from the options, so that without --seed they keep the seed they were built
        // with.
        const std::optional<std::uint64_t> seed =
            Whole<std::uint64_t>(*given.seed, std::numeric_limits<std::uint64_t>::max());
        if (!seed) return refuse("--seed", *given.seed, "a whole number from 0 to 18446744073709551615");
        settings.options.seed = *seed;
    }
    if (given.dataDir) {
        // An empty path means "use the default directory" further down, so one given explicitly is
        // refused rather than silently replaced.
        if (given.dataDir->empty()) return refuse("--data-dir", *given.dataDir, "a directory");
        settings.options.dataDir = *given.dataDir;
    }
    settings.options.language = given.language;
    // The file in the data dir and the environment first; an option given here wins over both.
    settings.options.services = platform::LoadServiceSettings(
        settings.options.dataDir.empty() ? platform::DefaultDataDir() : settings.options.dataDir);
    // For these two an empty text counts as not given and leaves the loaded value in place.
    if (!given.rankingUrl.empty()) settings.options.services.rankingUrl = given.rankingUrl;
    if (!given.ads.empty()) settings.options.services.ads = given.ads;
    return true;
}

int Play(const Settings& settings, std::ostream& out, std::ostream& err) {
    engine::World world;
    scene::BuildGameScene(world, settings.options);
    // The services belong to the world, so their problem can be asked for once the scene is built,
    // and before the autopilot plays a frame.
    const std::string& problem = GameServices::Of(world).problem();
    if (!problem.empty()) {
        err << "spellfield: " << problem << "; not starting\n";
        return kExitNotSaved;
    }
    Autopilot pilot(world, out);
    pilot.Play(settings.limits);
    out.flush();
    // The quit stores the record once more: its outcome is the one that counts.
    world.Quit();
    // Without a save manager there is no failure to report, and the run counts as played.
    const bool saveFailed = SaveManager::instance != nullptr && SaveManager::instance->lastSaveFailed();
    return saveFailed ? kExitNotSaved : kExitPlayed;
}

}  // namespace

int RunCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CLI::App app{"Spellfield: a mage, five magics and a field full of enemies."};
    bool headless = true;
    // The parser writes into these fields through references, so this has to outlive the parse
    // call.
    Given given;
    app.add_flag("--headless", headless, "Let the autopilot play without a window (the default here)");
    app.add_option("--frames", given.frames, "Stop after this many frames, 0 to 1000000000");
    app.add_option("--minutes", given.minutes, "Stop after this many minutes of game time, 0 to 1000000");
    app.add_option("--seed", given.seed, "Seed of the world's random numbers, 0 to 18446744073709551615");
    app.add_option("--data-dir", given.dataDir, "Where the save record and analytics live");
    app.add_option("--language", given.language, "Text language: ko, en or ja")
        ->check(CLI::IsMember({"ko", "en", "ja"}));
    // The ranking credential has no option: a command line is visible to every user of the machine.
    app.add_option("--ranking-url", given.rankingUrl, "The ranking table's address (also SPELLFIELD_RANKING_URL)");
    app.add_option("--ads", given.ads, "The simulated advert network: ready, fallback, none or skip")
        ->check(CLI::IsMember({"ready", "fallback", "none", "skip"}));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // A request for help also arrives as a parse error, but the parser's exit prints the help
        // and returns 0, which is a success here. Its other codes are folded into the single one
        // for a bad command line.
        return app.exit(error, out, err) == 0 ? kExitPlayed : kExitBadCommandLine;
    }
    Settings settings;
    if (!Read(given, settings, err)) return kExitBadCommandLine;
    return Play(settings, out, err);
}

}  // namespace app
