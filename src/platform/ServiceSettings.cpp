/*
 * Builds the settings in layers: the struct's defaults, then the members found in the file, then
 * the environment variables that are set. Each layer writes only the values it really has, so the
 * order of the calls is the order of precedence. The advert mode is checked last, after both
 * sources have had their say.
 */
#include "platform/ServiceSettings.hpp"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <system_error>

#include <nlohmann/json.hpp>

namespace platform {

namespace {

// A settings file is a few lines; anything longer is not one.
constexpr std::size_t kMaxFileBytes = 64 * 1024;

void Take(const nlohmann::json& file, const char* name, std::string& into) {
    const auto member = file.find(name);
    if (member != file.end() && member->is_string()) into = member->get<std::string>();
}

// A variable set to nothing counts as unset and cannot blank a value from the file, whereas an
// empty string in the file does replace the default.
void TakeEnvironment(const char* name, std::string& into) {
    if (const char* value = std::getenv(name); value != nullptr && *value != '\0') into = value;
}

void ReadFile(const std::filesystem::path& path, ServiceSettings& settings) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return;
    const auto size = std::filesystem::file_size(path, error);
    std::ifstream in(path, std::ios::binary);
    std::string text;
    // A file that is too long or cannot be opened leaves the text empty. Empty text is not valid
    // JSON, so these cases end in the same message as a malformed file.
    if (!error && size <= kMaxFileBytes && in) text.assign(std::istreambuf_iterator<char>(in), {});
    // With exceptions off, a syntax error yields a discarded value, which is not an object.
    const nlohmann::json file = nlohmann::json::parse(text, nullptr, false);
    if (!file.is_object()) {
        // The name of the file only: its contents may hold the credential.
        std::cerr << "settings: " << path.filename().string() << " is not a JSON object; using defaults\n";
        return;
    }
    Take(file, "rankingUrl", settings.rankingUrl);
    Take(file, "rankingCredential", settings.rankingCredential);
    if (const auto timeout = file.find("rankingTimeoutSeconds"); timeout != file.end() && timeout->is_number())
        settings.rankingTimeoutSeconds = timeout->get<double>();
    Take(file, "ads", settings.ads);
    Take(file, "adGameId", settings.adGameId);
    if (const auto test = file.find("adTestMode"); test != file.end() && test->is_boolean())
        settings.adTestMode = test->get<bool>();
}

}  // namespace

ServiceSettings LoadServiceSettings(const std::filesystem::path& dataDir) {
    ServiceSettings settings;
    if (!dataDir.empty()) ReadFile(dataDir / "settings.json", settings);
    TakeEnvironment("SPELLFIELD_RANKING_URL", settings.rankingUrl);
    TakeEnvironment("SPELLFIELD_RANKING_CREDENTIAL", settings.rankingCredential);
    TakeEnvironment("SPELLFIELD_ADS", settings.ads);
    TakeEnvironment("SPELLFIELD_AD_GAME_ID", settings.adGameId);
    // A bad mode from the environment has already replaced the file's, so the result is "ready"
    // even if the file held a valid one.
    if (!IsAdMode(settings.ads)) {
        std::cerr << "settings: unknown advert mode; using \"ready\"\n";
        settings.ads = "ready";
    }
    return settings;
}

// The match is exact, so "Ready" with a capital is unknown.
bool IsAdMode(const std::string& mode) {
    return mode == "ready" || mode == "fallback" || mode == "none" || mode == "skip";
}

}  // namespace platform
