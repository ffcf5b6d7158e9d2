#pragma once

#include <chrono>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "platform/WallClock.hpp"

namespace platform {

enum class SystemLanguage { Korean, Japanese, English, Other };

struct ScreenMode {
    int width = 0;
    int height = 0;
    bool fullscreen = false;
};

struct AlertDialog {
    std::string title;
    std::string message;
};

struct ShareRequest {
    std::string text;
    std::string link;
};

// The device as the game sees it. Requests that need a front-end (screen, dialogs, share, review, quit)
// are recorded here; a front-end reads and shows them.
class Device {
public:
    explicit Device(WallClock clock = SystemNow);

    // Language: the setting when one is given ("ko", "en", "ja" or any code), else the environment's
    // locale (LC_ALL, LC_MESSAGES, LANG). An empty setting follows the environment.
    void SetLanguageSetting(const std::string& code) { languageSetting_ = code; }
    // The language code in use, lower case: "ko", "ja", "en", "de", ... ("c" for the plain C locale).
    std::string LanguageCode() const;
    SystemLanguage Language() const { return ClassifyLanguage(LanguageCode()); }

    // "ko_KR.UTF-8" -> "ko", "ja_JP" -> "ja", "en-US" -> "en".
    static std::string LanguageCodeFromLocale(std::string_view locale);
    static SystemLanguage ClassifyLanguage(std::string_view code);
    // The first set of LC_ALL, LC_MESSAGES, LANG, or empty.
    static std::string EnvironmentLocale();

    // Local calendar.
    void SetClock(WallClock clock);
    std::chrono::system_clock::time_point Now() const { return clock_(); }
    std::tm LocalTime() const;
    int DayOfMonth() const { return LocalTime().tm_mday; }

    void SetResolution(int width, int height, bool fullscreen) { screen_ = {width, height, fullscreen}; }
    const ScreenMode& Screen() const { return screen_; }
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }
    int TargetFrameRate() const { return targetFrameRate_; }

    void Vibrate() { ++vibrations_; }
    int VibrationCount() const { return vibrations_; }

    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    void ShowAlert(const std::string& title, const std::string& message) { alerts_.push_back({title, message}); }
    const std::vector<AlertDialog>& Alerts() const { return alerts_; }

    void Share(const std::string& text, const std::string& link);
    // Between frames: requests with room made ahead, so that a share allocates nothing.
    void GrowAhead();
    const std::vector<ShareRequest>& Shares() const { return shares_; }

    void RequestReview() { ++reviewRequests_; }
    int ReviewRequestCount() const { return reviewRequests_; }

private:
    WallClock clock_;
    std::string languageSetting_;
    ScreenMode screen_;
    int targetFrameRate_ = 0;
    int vibrations_ = 0;
    bool quitRequested_ = false;
    std::vector<AlertDialog> alerts_;
    std::vector<ShareRequest> shares_;
    std::vector<ShareRequest> spareShares_;
    int reviewRequests_ = 0;
};

}  // namespace platform
