// The game as started from the command line: what it refuses, data directories it cannot use, a second
// game on a directory in use, and a disk that fills while it plays.
#include "app/CommandLine.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/SaveManager.hpp"
#include "platform/SaveStore.hpp"
#include "platform/TinyDisk.hpp"
#include "support/GameTestWorld.hpp"

namespace {

using testsupport::SceneWorld;
using testsupport::StoreRecord;
using testsupport::TempDataDir;

// The exit code and the two output streams of one run, kept apart so that a test can tell a
// refusal from play.
struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
};

// Runs the game inside the test process. The argv pointers refer to the strings in `arguments`,
// which must stay unchanged until the call returns; the program name takes the first place, as in
// a real start.
Outcome RunGame(const std::vector<std::string>& arguments) {
    std::vector<const char*> argv = {"spellfield"};
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    std::ostringstream out;
    std::ostringstream err;
    Outcome run;
    run.code = app::RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// The gold of the record stored in `dir`.
std::optional<int> StoredGold(const TempDataDir& dir) {
    // Opens the store directly instead of starting a game, so it can also be used while another
    // process plays on the directory. Without a stored record the result is nullopt, which equals
    // no amount of gold.
    SaveManager record;
    platform::SaveStore store(dir.path());
    if (!store.Load(SaveManager::kRecordKey, record)) return std::nullopt;
    return record.gold;
}

// ---- What the command line refuses ----

struct OptionCase {
    const char* what;
    std::vector<std::string> arguments;
    int code;
    const char* says;  // on standard error when refused, in the output when played
};

class CommandLine : public ::testing::TestWithParam<OptionCase> {};

// The scratch directory is put ahead of the case's own arguments, so each run has a usable one by
// default. The EmptyDataDir row therefore gives the option twice, and its empty value must still
// be refused.
TEST_P(CommandLine, RefusesWhatIsOutOfRangeAndPlaysWhatIsIn) {
    TempDataDir dir;
    std::vector<std::string> arguments = {"--data-dir", dir.path().string()};
    arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    const Outcome run = RunGame(arguments);
    EXPECT_EQ(run.code, GetParam().code) << run.err;
    if (GetParam().code == app::kExitBadCommandLine) {
        // A refusal must come before play, so the closing count of frames may not appear.
        EXPECT_EQ(run.out.find("played"), std::string::npos) << run.out;
        EXPECT_NE(run.err.find(GetParam().says), std::string::npos) << run.err;
    } else {
        EXPECT_NE(run.out.find(GetParam().says), std::string::npos) << run.out;
    }
}

constexpr int kBad = app::kExitBadCommandLine;
constexpr int kPlayed = app::kExitPlayed;

// Several rows sit on either side of a limit: 18446744073709551615 is the largest unsigned 64-bit
// number and is taken, while one more is refused. Accepted rows keep their runs to a few frames or
// none, so they stay quick. FirstLimitWins gives five minutes and two frames together, and play
// must stop at the two frames.
INSTANTIATE_TEST_SUITE_P(
    Options, CommandLine,
    ::testing::Values(
        OptionCase{.what = "NegativeSeed", .arguments = {"--seed", "-1"}, .code = kBad, .says = "--seed takes"},
        OptionCase{.what = "SeedPastTheTop",
                   .arguments = {"--seed", "18446744073709551616"},
                   .code = kBad,
                   .says = "18446744073709551616"},
        OptionCase{.what = "SeedAtTheTop",
                   .arguments = {"--seed", "18446744073709551615", "--frames", "0"},
                   .code = kPlayed,
                   .says = "played 0 frames"},
        OptionCase{.what = "SeedNotANumber", .arguments = {"--seed", "7a"}, .code = kBad, .says = "--seed takes"},
        OptionCase{.what = "FramesPastTheTop",
                   .arguments = {"--frames", "99999999999999999999"},
                   .code = kBad,
                   .says = "--frames takes a whole number from 0 to 1000000000"},
        OptionCase{.what = "FramesNegative", .arguments = {"--frames", "-5"}, .code = kBad, .says = "--frames takes"},
        OptionCase{.what = "FramesFraction", .arguments = {"--frames", "1.5"}, .code = kBad, .says = "--frames"},
        OptionCase{.what = "FramesZeroPlaysNone",
                   .arguments = {"--frames", "0"},
                   .code = kPlayed,
                   .says = "played 0 frames"},
        OptionCase{.what = "FramesSome", .arguments = {"--frames", "3"}, .code = kPlayed, .says = "played 3 frames"},
        OptionCase{.what = "MinutesNaN", .arguments = {"--minutes", "nan"}, .code = kBad, .says = "--minutes takes"},
        OptionCase{.what = "MinutesInfinite", .arguments = {"--minutes", "inf"}, .code = kBad, .says = "--minutes"},
        OptionCase{.what = "MinutesNegative", .arguments = {"--minutes", "-0.5"}, .code = kBad, .says = "--minutes"},
        OptionCase{.what = "MinutesPastTheTop", .arguments = {"--minutes", "2e6"}, .code = kBad, .says = "--minutes"},
        OptionCase{.what = "MinutesZeroPlaysNone",
                   .arguments = {"--minutes", "0"},
                   .code = kPlayed,
                   .says = "played 0 frames"},
        OptionCase{.what = "FirstLimitWins",
                   .arguments = {"--minutes", "5", "--frames", "2"},
                   .code = kPlayed,
                   .says = "played 2 frames"},
        OptionCase{.what = "UnknownLanguage", .arguments = {"--language", "xx"}, .code = kBad, .says = "--language"},
        OptionCase{.what = "EmptyDataDir", .arguments = {"--data-dir", ""}, .code = kBad, .says = "--data-dir"}),
    [](const auto& info) { return std::string(info.param.what); });

// ---- Data directories the game cannot use ----

struct DirCase {
    const char* what;
    // A function and not a path, because the scratch directory does not exist until the test body
    // runs.
    std::filesystem::path (*dir)(const TempDataDir& scratch);
};

class UnusableDataDir : public ::testing::TestWithParam<DirCase> {};

TEST_P(UnusableDataDir, StopsBeforePlayWithAClearErrorNamingIt) {
    TempDataDir scratch;
    // The temporary stream closes at the end of this statement, so a real file is in place before
    // the row's path is built and used.
    std::ofstream(scratch.path() / "file") << "a file";
    const std::filesystem::path dir = GetParam().dir(scratch);
    const Outcome run = RunGame({"--data-dir", dir.string(), "--frames", "60"});
    EXPECT_EQ(run.code, app::kExitNotSaved);
    // Empty output shows that the game stopped before it played or reported a frame.
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(dir.string()), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("not starting"), std::string::npos) << run.err;
}

// Adds six names of 100 letters, "aaa..." to "fff...", which with their separators make 606
// characters on top of the scratch path. Each name alone stays under the usual limit of 255, so it
// is the whole path that is too long.
std::filesystem::path TooLong(const TempDataDir& scratch) {
    std::filesystem::path deep = scratch.path();
    for (int i = 0; i < 6; ++i)
        deep /= std::string(100, 'a' + static_cast<char>(i));
    return deep;
}

// /proc/self is a directory in which even root cannot create files, so the Unwritable row does not
// depend on the user running the tests.
INSTANTIATE_TEST_SUITE_P(
    Dirs, UnusableDataDir,
    ::testing::Values(DirCase{.what = "AFile", .dir = [](const TempDataDir& s) { return s.path() / "file"; }},
                      DirCase{.what = "UnderAFile",
                              .dir = [](const TempDataDir& s) { return s.path() / "file" / "spellfield"; }},
                      DirCase{.what = "Unwritable",
                              .dir = [](const TempDataDir&) { return std::filesystem::path("/proc/self"); }},
                      DirCase{.what = "LongerThanSQLiteAccepts", .dir = TooLong}),
    [](const auto& info) { return std::string(info.param.what); });

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    // The old value is copied before the change, since setenv may invalidate what getenv returned.
    // A null `value` removes the variable. The name is kept as a pointer, so it must outlive the
    // object, as a string literal does.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        // A variable that was unset before is unset again, while one that was set to an empty
        // string gets that empty string back.
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(UnusableHome, AHomeThatCannotBeMadeStopsBeforePlay) {
    const ScopedEnv home("HOME", "/proc/self/no-home");
    // With this variable out of the way the data directory is derived from HOME, which is what the
    // expected path below shows.
    const ScopedEnv data("XDG_DATA_HOME", nullptr);
    const Outcome run = RunGame({"--frames", "60"});
    EXPECT_EQ(run.code, app::kExitNotSaved);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("/proc/self/no-home/.local/share/spellfield"), std::string::npos) << run.err;
}

// ---- Two games on one data directory ----

TEST(TwoGames, TheSecondOnADirectoryInUseRefusesAtOnceAndTheStoredRecordStays) {
    TempDataDir dir;
    StoreRecord(dir, [](SaveManager& record) {
        record.phase = 1;
        record.gold = 87;
    });
    // The child writes one byte to `held` once its game is up; the parent closes its end of
    // `release` to tell it to quit.
    int held[2];
    int release[2];
    ASSERT_EQ(pipe(held), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The first game: plays a moment, then holds the directory until told to quit.
        close(held[0]);
        // The child must drop its own copy of the write end, or its read on `release` would never
        // see the end of file when the parent closes the other copy.
        close(release[1]);
        {
            SceneWorld game(dir);
            game.Frames(2);
            const char ready = 1;
            if (write(held[1], &ready, 1) != 1) _exit(3);
            char done = 0;
            // Nothing is ever written to this pipe, so the normal result is 0 at end of file; just
            // a negative result counts as an error.
            if (read(release[0], &done, 1) < 0) _exit(4);
            game.world().Quit();
        }
        // Leaves without returning into the test runner, which would otherwise go on with the
        // tests in the child too. As _exit runs no destructors, the block above ends first and
        // destroys the game.
        _exit(0);
    }
    // Once the parent's copy is closed, a child that dies before it is ready makes the read below
    // return 0, and the test fails instead of hanging.
    close(held[1]);
    close(release[0]);
    char ready = 0;
    ASSERT_EQ(read(held[0], &ready, 1), 1);

    const Outcome second = RunGame({"--data-dir", dir.path().string(), "--frames", "120"});
    EXPECT_EQ(second.code, app::kExitNotSaved);
    EXPECT_EQ(second.out, "");
    // The message must name the directory and the child's process id, so the refusal points at the
    // game that really holds it.
    EXPECT_NE(second.err.find(dir.path().string() + " is in use by another game (process " + std::to_string(child)),
              std::string::npos)
        << second.err;
    // The first game is still running here; the refused one must have left the stored gold as it
    // was.
    EXPECT_EQ(StoredGold(dir), 87);

    close(release[1]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // An exit status of 3 or 4 tells that the child's write or read on the pipes failed.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    close(held[0]);

    // With the first game gone the same directory must be usable again.
    const Outcome after = RunGame({"--data-dir", dir.path().string(), "--frames", "2"});
    EXPECT_EQ(after.code, app::kExitPlayed) << after.err;
}

// ---- A disk that fills during play ----

TEST(FullDisk, ARunWhoseLastSaveFailedSaysSoAndExitsNonZero) {
    TempDataDir dir;
    StoreRecord(dir, [](SaveManager& record) { record.phase = 1; });
    // The disk starts with ample room so that opening the store below can still write; the
    // capacity drops to 0 after that, before the game starts.
    platform_test::TinyDisk disk(1 << 30);
    {
        // Every page the record needs is in place: from here on only a growing record needs room.
        platform::SaveStore store(dir.path());
    }
    disk.SetCapacity(0);
    ::testing::internal::CaptureStderr();
    const Outcome run = RunGame({"--data-dir", dir.path().string(), "--minutes", "2", "--seed", "3"});
    // The database's own message is looked for on the process's standard error, which is separate
    // from the `err` stream RunGame hands to the game, so it has to be captured here.
    const std::string told = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(run.code, app::kExitNotSaved) << run.out;
    EXPECT_NE(run.out.find("the last save failed"), std::string::npos) << run.out;
    EXPECT_NE(told.find("database or disk is full"), std::string::npos) << told;
}

}  // namespace
