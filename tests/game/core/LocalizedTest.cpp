/*
 * Checks which literal Localized::Text returns when it is given three forms, two or one. The
 * choice follows the language field of a SaveManager living in an engine world, so the
 * parameterised test builds one for each case, while the last test has no world and expects
 * Korean.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.hpp"
#include "game/core/Localized.hpp"
#include "game/core/SaveManager.hpp"

namespace {

struct FormCase {
    SaveManager::Language language;
    const char* threeForms;
    const char* twoForms;
};

class LocalizedText : public ::testing::TestWithParam<FormCase> {};

TEST_P(LocalizedText, PicksTheFormOfTheRecordsLanguage) {
    engine::World world;
    world.BeginLoad();
    SaveManager& record = world.CreateGameObject("SaveManager").AddComponent<SaveManager>();
    world.EndLoad();
    record.language = GetParam().language;
    EXPECT_STREQ(Localized::Text("ko", "en", "ja"), GetParam().threeForms);
    EXPECT_STREQ(Localized::Text("ko", "en"), GetParam().twoForms);
    EXPECT_STREQ(Localized::Text("only"), "only");
}

// Japanese falls back to English when no third form is passed, and the cast value 7 is expected to
// give English for both calls.
INSTANTIATE_TEST_SUITE_P(Languages, LocalizedText,
                         ::testing::Values(FormCase{SaveManager::Language::Korea, "ko", "ko"},
                                           FormCase{SaveManager::Language::English, "en", "en"},
                                           FormCase{SaveManager::Language::Japan, "ja", "en"},
                                           FormCase{static_cast<SaveManager::Language>(7), "en", "en"}));

TEST(LocalizedTextWithoutARecord, UsesTheScenesKorean) {
    EXPECT_STREQ(Localized::Text("ko", "en", "ja"), "ko");
    EXPECT_STREQ(Localized::Text("ko", "en"), "ko");
}

}  // namespace
