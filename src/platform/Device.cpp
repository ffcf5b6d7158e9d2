/*
 * Answers the game's questions about language and local time, and queues share requests for a
 * front-end to read. The language comes from the setting or, when that is empty, from the
 * environment; it is worked out anew on each call, so a changed setting takes effect at once.
 * Share draws on request objects that GrowAhead prepares between frames, in the same way as the
 * event log does with its names.
 */
#include "platform/Device.hpp"

#include <cstdlib>

namespace platform {

Device::Device(WallClock clock) {
    SetClock(std::move(clock));
}

// An empty clock is replaced by the system clock, so clock_ can be called without a check.
void Device::SetClock(WallClock clock) {
    clock_ = clock ? std::move(clock) : WallClock(SystemNow);
}

std::string Device::LanguageCode() const {
    return LanguageCodeFromLocale(languageSetting_.empty() ? EnvironmentLocale() : languageSetting_);
}

std::string Device::LanguageCodeFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier], or a tag such as "en-US".
    const std::size_t end = locale.find_first_of("_-.@");
    // With no separator, end is npos and substr takes the whole text, so "C" gives "c", as does
    // "C.UTF-8". An empty locale gives an empty code.
    std::string code(locale.substr(0, end));
    for (char& c : code) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return code;
}

// Compares exactly, so the code must already be lower case: "EN" would be Other.
SystemLanguage Device::ClassifyLanguage(std::string_view code) {
    if (code == "ko") return SystemLanguage::Korean;
    if (code == "ja") return SystemLanguage::Japanese;
    if (code == "en") return SystemLanguage::English;
    return SystemLanguage::Other;
}

std::string Device::EnvironmentLocale() {
    // The order in which the C library itself decides the message language.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable set to an empty value counts as unset: with LC_ALL="" and LANG="ja_JP", and
        // LC_MESSAGES unset, the result is "ja_JP".
        if (value != nullptr && *value != '\0') return value;
    }
    return {};
}

std::tm Device::LocalTime() const {
    const std::time_t now = std::chrono::system_clock::to_time_t(clock_());
    std::tm local{};
    // The _r form fills our own struct instead of a static one that another call could overwrite.
    localtime_r(&now, &local);
    return local;
}

void Device::Share(const std::string& text, const std::string& link) {
    // Without a spare the request is still recorded, at the cost of allocating.
    if (spareShares_.empty()) {
        shares_.push_back({text, link});
        return;
    }
    ShareRequest& request = shares_.emplace_back(std::move(spareShares_.back()));
    spareShares_.pop_back();
    // Assigning into the moved-in strings reuses their reserved room; longer text makes them grow.
    request.text.assign(text);
    request.link.assign(link);
}

void Device::GrowAhead() {
    constexpr std::size_t kSpares = 2;
    constexpr std::size_t kTextRoom = 256;
    // Keeps two free slots, to match the two spares: at 0 requests it reserves 2, at 1 it reserves
    // 4. A third share before the next call falls back to allocating.
    if (shares_.capacity() < shares_.size() + kSpares) shares_.reserve(2 * shares_.size() + kSpares);
    while (spareShares_.size() < kSpares) {
        ShareRequest& request = spareShares_.emplace_back();
        request.text.reserve(kTextRoom);
        request.link.reserve(kTextRoom);
    }
}

}  // namespace platform
