#include "game/services/GetRankingRealTime.hpp"

#include <memory>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "game/core/GameServices.hpp"
#include "game/core/SaveManager.hpp"
#include "platform/HttpClient.hpp"

namespace {

// The database root document, where every member of the table lives.
constexpr const char* kRoot = "/.json";

}  // namespace

void GetRankingRealTime::Start() {
    UploadRankingData();
}

void GetRankingRealTime::UploadRankingData() {
    if (GameServices::Of(gameObject().world()).ranking() == nullptr) return;
    StartRoutine(RankingDataUpload(), "RankingDataUpload");
}

void GetRankingRealTime::ShowRankingData() {
    if (GameServices::Of(gameObject().world()).ranking() == nullptr) return;
    newestRead_ = StartRoutine(RankingDataLoad(), "RankingDataLoad");
}

// The write is not awaited: the read a frame later may or may not see it.
engine::Routine GetRankingRealTime::RankingDataUpload() {
    SendBestCombo();
    co_await engine::NextFrame{};
    ShowRankingData();
}

engine::Routine GetRankingRealTime::RankingDataLoad() {
    platform::HttpClient* client = GameServices::Of(gameObject().world()).ranking();
    if (client == nullptr) co_return;
    const std::shared_ptr<platform::HttpRequest> request = client->Get(kRoot);
    // The local keeps the request alive; the wait holds only a plain pointer to it.
    const platform::HttpRequest* pending = request.get();
    co_await engine::WaitUntil{[pending] { return pending->done(); }};

    if (!request->ok()) {
        GameServices::Of(gameObject().world()).device().ShowAlert("Error", request->error());
        co_return;
    }
    std::vector<platform::RankingRow> rows;
    if (platform::ParseRankingTable(request->body(), rows, limits) != platform::RankingBody::Table) co_return;
    const SaveManager* save = SaveManager::instance;
    if (save == nullptr || !platform::IsPlayerId(save->id)) co_return;
    const auto place = platform::FindRankingPlace(rows, save->id);
    if (!place) co_return;
    SeeRanking(std::to_string(place->rank), place->next);
}

// Only a record worth a row: a stored game (the tutorial stores nothing), an id the game made, a combo.
// The record is input read back from disk, so an id that is not one of ours is never sent as a key.
void GetRankingRealTime::SendBestCombo() {
    platform::HttpClient* client = GameServices::Of(gameObject().world()).ranking();
    const SaveManager* save = SaveManager::instance;
    if (client == nullptr || save == nullptr) return;
    if (save->phase <= 0 || !platform::IsPlayerId(save->id) || save->comboRecord <= 0) return;
    client->Send(platform::HttpMethod::Patch, kRoot, platform::RankingUploadBody(save->id, save->comboRecord));
}

void GetRankingRealTime::SeeRanking(const std::string& rank, const std::string& nextRank) {
    rankText = rank;
    nextRankText = nextRank;
}
