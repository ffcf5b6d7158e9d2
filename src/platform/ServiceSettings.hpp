#pragma once

#include <filesystem>
#include <string>

namespace platform {

// Settings of the online services. Each comes from, later ones winning: the settings file
// "settings.json" in the data directory, then the environment (SPELLFIELD_RANKING_URL,
// SPELLFIELD_RANKING_CREDENTIAL, SPELLFIELD_ADS, SPELLFIELD_AD_GAME_ID), then the command line.
struct ServiceSettings {
    // The ranking table's address, scheme://host[:port]; empty leaves the ranking off.
    std::string rankingUrl;
    // Sent with every request of the ranking client when set. Never printed, logged or stored by the game.
    std::string rankingCredential;
    // How long a ranking request may wait to connect, and then for each part of the answer.
    double rankingTimeoutSeconds = 10.0;
    // The simulated advert network: "ready", "fallback" (only the second network fills), "none" or "skip".
    std::string ads = "ready";
    std::string adGameId;
    bool adTestMode = true;
};

// The file's members have the names above; a missing or unreadable file, or a member of the wrong type,
// leaves the default (with one line on standard error for a file that is there but unreadable).
ServiceSettings LoadServiceSettings(const std::filesystem::path& dataDir);

bool IsAdMode(const std::string& mode);

}  // namespace platform
