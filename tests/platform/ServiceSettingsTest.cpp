/*
 * Checks how LoadServiceSettings combines built-in defaults, a settings.json in the given
 * directory and environment variables, where a variable wins over the file. The tests work in
 * temporary directories of their own, and the changes to the process environment last until the
 * end of the scope that made them. The first test loads three times from one directory and adds a
 * source before each later load, so its steps depend on their order.
 */
#include "platform/ServiceSettings.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "platform/TempDir.hpp"

namespace platform_test {
namespace {

using platform::LoadServiceSettings;

// Sets an environment variable for one test, and puts back what was there.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        // The old value is copied before setenv, which may invalidate the text that getenv points
        // to.
        if (const char* old = getenv(name)) {
            old_ = old;
            had_ = true;
        }
        setenv(name, value, 1);
    }
    ~ScopedEnvironment() {
        // had_ tells a variable that was set to an empty string from one that was not set: old_ is
        // empty in both cases.
        if (had_) {
            setenv(name_, old_.c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

TEST(ServiceSettings, TheFileThenTheEnvironment) {
    TempDir dir;
    EXPECT_TRUE(LoadServiceSettings(dir.path()).rankingUrl.empty());
    EXPECT_EQ(LoadServiceSettings(dir.path()).ads, "ready");

    // The unnamed stream is destroyed at the end of the statement, which closes the file before
    // the load reads it.
    std::ofstream(dir.path() / "settings.json")
        << R"({"rankingUrl":"http://127.0.0.1:9","rankingCredential":"from-file","ads":"skip",)"
        << R"("adTestMode":false,"rankingTimeoutSeconds":2.5,"adGameId":7})";
    platform::ServiceSettings settings = LoadServiceSettings(dir.path());
    EXPECT_EQ(settings.rankingUrl, "http://127.0.0.1:9");
    EXPECT_EQ(settings.rankingCredential, "from-file");
    EXPECT_EQ(settings.ads, "skip");
    EXPECT_FALSE(settings.adTestMode);
    EXPECT_EQ(settings.rankingTimeoutSeconds, 2.5);
    EXPECT_TRUE(settings.adGameId.empty()) << "a member of the wrong type keeps the default";

    const ScopedEnvironment url("SPELLFIELD_RANKING_URL", "http://127.0.0.1:10");
    const ScopedEnvironment credential("SPELLFIELD_RANKING_CREDENTIAL", "from-environment");
    // A refused variable does not fall back to the file: its "skip" is lost too, and the default
    // comes back.
    const ScopedEnvironment ads("SPELLFIELD_ADS", "sometimes");
    settings = LoadServiceSettings(dir.path());
    EXPECT_EQ(settings.rankingUrl, "http://127.0.0.1:10");
    EXPECT_EQ(settings.rankingCredential, "from-environment");
    EXPECT_EQ(settings.ads, "ready") << "an unknown mode is refused";
}

TEST(ServiceSettings, AnUnreadableFileKeepsTheDefaultsAndNeverShowsItsContents) {
    TempDir dir;
    // The closing brace is missing, so parsing fails although the credential stands complete in
    // the text.
    std::ofstream(dir.path() / "settings.json") << R"({"rankingCredential":"hidden-secret")";
    testing::internal::CaptureStderr();
    const platform::ServiceSettings settings = LoadServiceSettings(dir.path());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(settings.rankingCredential.empty());
    EXPECT_NE(said.find("settings.json"), std::string::npos);
    EXPECT_EQ(said.find("hidden-secret"), std::string::npos);
}

}  // namespace
}  // namespace platform_test
