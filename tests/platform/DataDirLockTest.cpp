/*
 * Checks that a DataDirLock lets one holder at a time use a directory, creates a directory that is
 * missing, and explains through problem() why it is not held. Scope decides who holds the lock: it
 * is free again once its holder is destroyed.
 */
#include "platform/DataDirLock.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "platform/TempDir.hpp"

namespace platform_test {
namespace {

using platform::DataDirLock;

TEST(DataDirLock, OneHolderAtATimeAndTheSecondIsToldWhoHasIt) {
    TempDir dir;
    {
        DataDirLock first(dir.path());
        ASSERT_TRUE(first.held()) << first.problem();
        EXPECT_TRUE(first.problem().empty());
        // Both locks live in one process, so the exclusion has to work between two objects and not
        // just between processes. The process id in the message is therefore the test's own.
        DataDirLock second(dir.path());
        EXPECT_FALSE(second.held());
        EXPECT_NE(second.problem().find(dir.path().string()), std::string::npos) << second.problem();
        EXPECT_NE(second.problem().find("in use by another game (process " + std::to_string(getpid()) + ")"),
                  std::string::npos)
            << second.problem();
    }
    // The first holder was destroyed at the end of the block, so the directory can be taken again.
    DataDirLock afterwards(dir.path());
    EXPECT_TRUE(afterwards.held()) << afterwards.problem();
}

TEST(DataDirLock, MakesAMissingDirectory) {
    TempDir dir;
    const std::filesystem::path nested = dir.path() / "a" / "b";
    DataDirLock lock(nested);
    EXPECT_TRUE(lock.held()) << lock.problem();
    EXPECT_TRUE(std::filesystem::is_directory(nested));
}

// The path is built by a function because the scratch directory exists only once the test runs;
// says is a fragment that the problem text must contain.
struct UnusableCase {
    const char* what;
    std::filesystem::path (*dir)(const std::filesystem::path& scratch);
    const char* says;
};

class UnusableDataDir : public ::testing::TestWithParam<UnusableCase> {};

TEST_P(UnusableDataDir, IsNotHeldAndTheProblemNamesIt) {
    TempDir scratch;
    // The temporary stream closes at the end of the statement, so the file is there before the
    // lock is tried.
    std::ofstream(scratch.path() / "file") << "a file";
    const std::filesystem::path dir = GetParam().dir(scratch.path());
    DataDirLock lock(dir);
    EXPECT_FALSE(lock.held());
    EXPECT_NE(lock.problem().find(dir.string()), std::string::npos) << lock.problem();
    EXPECT_NE(lock.problem().find(GetParam().says), std::string::npos) << lock.problem();
}

// In the first two cases a regular file stands where the directory or its parent would have to be,
// so creation fails. /proc/self already exists and fails at the later step, writing.
INSTANTIATE_TEST_SUITE_P(
    Dirs, UnusableDataDir,
    ::testing::Values(UnusableCase{.what = "AFile", .dir = [](const auto& s) { return s / "file"; }, .says = "made"},
                      UnusableCase{.what = "UnderAFile",
                                   .dir = [](const auto& s) { return s / "file" / "spellfield"; },
                                   .says = "made"},
                      // Not even the superuser can make a file there.
                      UnusableCase{.what = "Unwritable",
                                   .dir = [](const auto&) { return std::filesystem::path("/proc/self"); },
                                   .says = "cannot be written"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace platform_test
