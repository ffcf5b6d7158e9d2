/*
 * Checks how Device derives a language from a locale name, the environment or an explicit setting,
 * and the day of the month from its clock in local time. Environment variables belong to the whole
 * process, so LocaleEnvironment and TimeZone change them on construction and restore them on
 * destruction. Each must be created before the Device call that depends on it and stay alive until
 * that call is over.
 */
#include "platform/Device.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <optional>

namespace platform_test {
namespace {

using platform::Device;
using platform::SystemLanguage;

struct LocaleCase {
    const char* locale;
    const char* code;
    SystemLanguage language;
};

class DeviceLocaleTest : public ::testing::TestWithParam<LocaleCase> {};

// The code found in the first step is the input of the second, so one row checks both: KO_kr gives
// ko, and ko gives Korean.
TEST_P(DeviceLocaleTest, GivesTheCodeAndLanguage) {
    const std::string code = Device::LanguageCodeFromLocale(GetParam().locale);
    EXPECT_EQ(code, GetParam().code);
    EXPECT_EQ(Device::ClassifyLanguage(code), GetParam().language);
}

// The code ends at the first underscore, hyphen or dot and is lower-cased. kok_IN gives kok, which
// must not count as Korean just because it begins with ko.
INSTANTIATE_TEST_SUITE_P(
    Locales, DeviceLocaleTest,
    ::testing::Values(
        LocaleCase{"ko_KR.UTF-8", "ko", SystemLanguage::Korean}, LocaleCase{"ko", "ko", SystemLanguage::Korean},
        LocaleCase{"KO_kr", "ko", SystemLanguage::Korean}, LocaleCase{"ja_JP.UTF-8", "ja", SystemLanguage::Japanese},
        LocaleCase{"ja_JP", "ja", SystemLanguage::Japanese}, LocaleCase{"en_US.UTF-8", "en", SystemLanguage::English},
        LocaleCase{"en-GB", "en", SystemLanguage::English}, LocaleCase{"de_DE@euro", "de", SystemLanguage::Other},
        LocaleCase{"pt_BR.ISO-8859-1", "pt", SystemLanguage::Other}, LocaleCase{"kok_IN", "kok", SystemLanguage::Other},
        LocaleCase{"C.UTF-8", "c", SystemLanguage::Other}, LocaleCase{"POSIX", "posix", SystemLanguage::Other},
        LocaleCase{"", "", SystemLanguage::Other}));

// Sets the locale variables for one test and puts them back afterwards.
class LocaleEnvironment {
public:
    // An empty optional removes the variable, while an empty string sets it to an empty value; the
    // cases below need both.
    LocaleEnvironment(std::optional<std::string> all, std::optional<std::string> messages,
                      std::optional<std::string> lang) {
        for (const char* name : kNames) {
            const char* value = getenv(name);
            // The text is copied because a later setenv or unsetenv can invalidate the pointer
            // that getenv returned.
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
        Set("LC_ALL", all);
        Set("LC_MESSAGES", messages);
        Set("LANG", lang);
    }
    ~LocaleEnvironment() {
        // saved_ was filled in kNames order, so one index pairs a name with its old value. A
        // variable that did not exist before is removed again.
        for (std::size_t i = 0; i < saved_.size(); ++i)
            Set(kNames[i], saved_[i]);
    }

private:
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    static void Set(const char* name, const std::optional<std::string>& value) {
        if (value) {
            // The 1 lets setenv replace a value that is already there.
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    std::vector<std::optional<std::string>> saved_;
};

struct EnvironmentCase {
    const char* what;
    std::optional<std::string> all, messages, lang;
    const char* code;
};

class DeviceEnvironmentTest : public ::testing::TestWithParam<EnvironmentCase> {};

TEST_P(DeviceEnvironmentTest, TakesTheFirstSetVariable) {
    const EnvironmentCase& c = GetParam();
    // This has to be a named object: a temporary would put the old variables back before the check
    // runs.
    LocaleEnvironment environment(c.all, c.messages, c.lang);
    EXPECT_EQ(Device().LanguageCode(), c.code);
}

// In EmptyCountsAsUnset the two empty strings are passed over and ja_JP from LANG gives ja.
INSTANTIATE_TEST_SUITE_P(
    Variables, DeviceEnvironmentTest,
    ::testing::Values(EnvironmentCase{"OnlyLang", std::nullopt, std::nullopt, "ko_KR.UTF-8", "ko"},
                      EnvironmentCase{"AllWins", "ja_JP.UTF-8", "en_US.UTF-8", "ko_KR.UTF-8", "ja"},
                      EnvironmentCase{"MessagesBeforeLang", std::nullopt, "en_GB.UTF-8", "ko_KR.UTF-8", "en"},
                      EnvironmentCase{"EmptyCountsAsUnset", "", "", "ja_JP", "ja"},
                      EnvironmentCase{"NothingSet", std::nullopt, std::nullopt, std::nullopt, ""}),
    [](const ::testing::TestParamInfo<EnvironmentCase>& info) { return std::string(info.param.what); });

TEST(Device, LanguageSettingOverridesTheEnvironmentUntilCleared) {
    LocaleEnvironment environment(std::nullopt, std::nullopt, "ko_KR.UTF-8");
    Device device;
    EXPECT_EQ(device.Language(), SystemLanguage::Korean);
    device.SetLanguageSetting("ja");
    EXPECT_EQ(device.Language(), SystemLanguage::Japanese);
    device.SetLanguageSetting("en");
    EXPECT_EQ(device.Language(), SystemLanguage::English);
    // A code without its own enumerator is still kept as given, so LanguageCode returns fr while
    // Language falls back to Other.
    device.SetLanguageSetting("fr");
    EXPECT_EQ(device.Language(), SystemLanguage::Other);
    EXPECT_EQ(device.LanguageCode(), "fr");
    // An empty setting removes the override, and ko_KR from LANG counts again.
    device.SetLanguageSetting("");
    EXPECT_EQ(device.Language(), SystemLanguage::Korean);
}

// Sets TZ for one test and puts it back afterwards.
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        const char* old = getenv("TZ");
        if (old != nullptr) saved_ = old;
        setenv("TZ", zone, 1);
        // Makes the C library take up the new TZ; not every local time function is required to
        // look at the variable itself.
        tzset();
    }
    ~TimeZone() {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> saved_;
};

struct DayCase {
    const char* zone;
    int day;
};

class DeviceCalendarTest : public ::testing::TestWithParam<DayCase> {};

// 20:00 on 31 March in UTC is already 1 April nine hours east.
TEST_P(DeviceCalendarTest, DayOfMonthIsLocal) {
    using namespace std::chrono;
    TimeZone zone(GetParam().zone);
    const system_clock::time_point when = sys_days{year{2024} / March / 31} + hours{20};
    Device device([when] { return when; });
    EXPECT_EQ(device.DayOfMonth(), GetParam().day);
}

// These zone strings count hours west of UTC as positive. At 20:00 UTC on 31 March, KST-9 is at
// 05:00 on 1 April and EST5 at 15:00 on 31 March. The offset is in the string, so no time zone
// database is needed.
INSTANTIATE_TEST_SUITE_P(Zones, DeviceCalendarTest,
                         ::testing::Values(DayCase{"UTC0", 31}, DayCase{"KST-9", 1}, DayCase{"EST5", 31}));

}  // namespace
}  // namespace platform_test
