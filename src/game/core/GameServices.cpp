#include "game/core/GameServices.hpp"

#include <atomic>
#include <iostream>
#include <utility>

#include "engine/core/World.hpp"
#include "game/core/ObjectPooler.hpp"
#include "platform/RankingTable.hpp"

namespace {

platform::SimulatedNetwork AdNetwork(bool ready, platform::AdOutcome outcome = platform::AdOutcome::Completed) {
    platform::SimulatedNetwork network;
    network.ready = ready;
    network.fillsOnLoad = ready;
    network.outcome = outcome;
    return network;
}

}  // namespace

GameServices::GameServices(engine::World& world)
    : world_(world),
      device_(std::make_unique<platform::Device>()),
      ads_(std::make_unique<platform::SimulatedAdService>(kAdNetwork)) {
    ConfigureAds("ready");
    // Heard before any controller: every outcome ends the pending show, taken or not, so a show whose
    // controller stopped listening cannot block the next one, and no outcome can be granted twice.
    ads_->AddListener([this](const platform::AdEvent& event) {
        endingAdShow_ = std::exchange(pendingAdShow_, std::nullopt);
        ++(event.outcome == platform::AdOutcome::Completed ? adsCompleted_ : adsSkipped_);
    });
}

GameServices::~GameServices() = default;

void GameServices::Open(const std::filesystem::path& dataDir, const std::string& language, platform::WallClock clock,
                        const platform::ServiceSettings& services) {
    device_->SetLanguageSetting(language);
    device_->SetClock(clock);
    settings_ = services;
    OpenRanking(services);
    ConfigureAds(services.ads);
    dataDirLock_ = std::make_unique<platform::DataDirLock>(dataDir);
    if (!dataDirLock_->held()) {
        problem_ = dataDirLock_->problem();
        return;
    }
    saveStore_ = std::make_unique<platform::SaveStore>(dataDir);
    if (!saveStore_->ready()) {
        problem_ = "the save cannot be kept at " + saveStore_->databasePath().string() + ": " + saveStore_->problem();
    }
    analytics_ = std::make_unique<platform::Analytics>(dataDir, std::move(clock));
}

void GameServices::OpenRanking(const platform::ServiceSettings& services) {
    ranking_.reset();
    if (services.rankingUrl.empty()) {
        // Said once per run of the program, however many games it plays.
        static std::atomic<bool> said{false};
        if (!said.exchange(true)) std::cerr << "ranking: no table address is set; the ranking is off\n";
        return;
    }
    platform::HttpClientSettings settings;
    settings.baseUrl = services.rankingUrl;
    if (!services.rankingCredential.empty())
        settings.headers = {{"Authorization", "Bearer " + services.rankingCredential}};
    settings.connectTimeoutSeconds = services.rankingTimeoutSeconds;
    settings.readTimeoutSeconds = services.rankingTimeoutSeconds;
    settings.maxBodyBytes = platform::RankingLimits{}.maxBytes;
    // One worker: requests run in the order sent, so a read sees the write sent a frame before it.
    settings.workers = 1;
    ranking_ = std::make_unique<platform::HttpClient>(std::move(settings));
}

// "ready": the first network has an advert; "fallback": only the second has; "none": neither fills;
// "skip": adverts are there but every one is skipped.
void GameServices::ConfigureAds(const std::string& mode) {
    const bool first = mode == "ready" || mode == "skip";
    const bool second = mode == "fallback";
    const platform::AdOutcome outcome = mode == "skip" ? platform::AdOutcome::Skipped : platform::AdOutcome::Completed;
    ads_->ConfigureNetwork(kAdNetwork, AdNetwork(first, outcome));
    ads_->ConfigureNetwork(kFallbackAdNetwork, AdNetwork(second, outcome));
}

bool GameServices::BeginAdShow(const engine::Component& controller, int kind) {
    if (pendingAdShow_) return false;
    pendingAdShow_ = AdShow{engine::Ref<engine::Component>(const_cast<engine::Component&>(controller)), kind};
    return true;
}

std::optional<int> GameServices::TakeAdOutcome(const engine::Component& controller) {
    if (!endingAdShow_ || endingAdShow_->controller.get() != &controller) return std::nullopt;
    const int kind = endingAdShow_->kind;
    endingAdShow_.reset();
    return kind;
}

void GameServices::BetweenFrames() {
    if (ObjectPooler::instance != nullptr) ObjectPooler::instance->GrowAhead();
    if (analytics_) analytics_->GrowAhead();
    if (saveStore_) saveStore_->GrowAhead();
    if (device_) device_->GrowAhead();
}

void GameServices::OnPhase(engine::FramePhase phase) {
    if (phase != engine::FramePhase::Input) return;
    if (ranking_) ranking_->Pump();
    ads_->Pump(world_.clock().unscaledDeltaTime);
}

void GameServices::Shutdown() {
    // Requests still out are dropped; nothing of the game is touched after this.
    ranking_.reset();
}

GameServices& GameServices::Of(engine::World& world) {
    return world.System<GameServices>();
}

int GameServices::CurrentDayOfMonth() {
    if (engine::World* world = engine::World::Current()) return Of(*world).device().DayOfMonth();
    return platform::Device().DayOfMonth();
}
