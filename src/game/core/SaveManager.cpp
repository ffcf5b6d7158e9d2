#include "game/core/SaveManager.hpp"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <random>
#include <utility>

#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GameServices.hpp"
#include "game/core/SingleInstance.hpp"
#include "game/core/Switches.hpp"
#include "game/core/Util.hpp"
#include "game/core/ui/FindedTreasure.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/services/GetRankingRealTime.hpp"
#include "game/player/Player.hpp"

SaveManager* SaveManager::instance = nullptr;

namespace {

// The most circling companions the record can name (shurikens and flying companions).
constexpr std::size_t kStoredNamesRoom = 64;

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 720;
constexpr int kTargetFrameRate = 60;
constexpr int kDailyRewardDays = 7;
constexpr int kBaseHp = 100;

SaveManager::Language LanguageOf(platform::SystemLanguage deviceLanguage) {
    switch (deviceLanguage) {
        case platform::SystemLanguage::Japanese:
            return SaveManager::Language::Japan;
        case platform::SystemLanguage::Korean:
            return SaveManager::Language::Korea;
        case platform::SystemLanguage::English:
        case platform::SystemLanguage::Other:
            break;
    }
    return SaveManager::Language::English;
}

// The player's key in the ranking table: the first five characters of a new GUID's text. It comes from
// the random device, not the world's generator, so that two new games never share a key because they
// share a seed, and drawing it does not shift the game's own random stream.
std::string NewPlayerId() {
    std::random_device device;
    const std::uint32_t bits = device() & 0xFFFFFu;
    char text[16];
    std::snprintf(text, sizeof(text), "%05x", static_cast<unsigned>(bits));
    return text;
}

// A stored list shorter than the scene's keeps the scene's entries past its end, as a missing field
// keeps its value; entries beyond the scene's length are dropped. Readers index these lists by
// element, box, day and companion type, so their length is the scene's. Returns 1 when it changed the list.
template <class T>
int KeepSceneLength(std::vector<T>& loaded, const std::vector<T>& scene) {
    if (loaded.size() == scene.size()) return 0;
    const std::size_t loadedSize = loaded.size();
    loaded.resize(scene.size());
    for (std::size_t i = loadedSize; i < scene.size(); ++i)
        loaded[i] = scene[i];
    return 1;
}

}  // namespace

void SaveManager::Awake() {
    GameServices& services = GameServices::Of(gameObject().world());
    services.device().SetResolution(kScreenWidth, kScreenHeight, true);
    services.device().SetTargetFrameRate(kTargetFrameRate);
    if (!ClaimInstance(instance, *this)) return;
    // Room for every companion the record can hold, so a hire grows no list.
    fellowsAmount.reserve(static_cast<std::size_t>(kMaxFellows));
    fellowList.reserve(static_cast<std::size_t>(kMaxFellows));
    storedNames_.reserve(kStoredNamesRoom);
    systemLanguage = services.device().Language();
    language = LanguageOf(systemLanguage);
}

void SaveManager::Start() {
    if (instance != this) return;
    getDailyReward.assign(kDailyRewardDays, false);
    comboTime = 1.0f;
    comboKill = 0;
    Load();
    rewardPlay = 0;
    institialPlay = 0;
    autoPotion = true;
    // Play-time events count game time: they stand still while the clock is stopped.
    const engine::Ref<SaveManager> self(this);
    Vrel::Util::DelayedCall(300.0f, [self] {
        if (self) self->AnalyticsEvent("play_5_min");
    });
    Vrel::Util::DelayedCall(600.0f, [self] {
        if (self) self->AnalyticsEvent("play_10_min");
    });
}

void SaveManager::OnDestroy() {
    ReleaseInstance(instance, *this);
}

void SaveManager::VisitRefs(engine::RefVisitor& visit) {
    visit.Each(shurikentinkerbell);
    visit.Each(fellowList);
    visit(knightObj);
    visit(archerObj);
    visit(tutoText);
    visit(goodText);
    visit(greatText);
    visit(excellentText);
    visit(fantasticText);
    visit(amazingText);
    visit(questEnemies);
    visit(rankingRealTime);
    visit(houseWagons);
    visit.Each(dialogue);
    visit(findeTreasure);
    visit(poets);
    visit(treasures);
}

void SaveManager::VisitFields(platform::FieldVisitor& visitor) {
    visitor.Field("fire", fire);
    visitor.Field("ice", ice);
    visitor.Field("wind", wind);
    visitor.Field("lightning", lightning);
    visitor.Field("blackhole", blackhole);
    visitor.Field("tempfire", tempfire);
    visitor.Field("tempice", tempice);
    visitor.Field("tempwind", tempwind);
    visitor.Field("templightning", templightning);
    visitor.Field("tempblackhole", tempblackhole);
    visitor.Field("fireLevel", fireLevel);
    visitor.Field("iceLevel", iceLevel);
    visitor.Field("windLevel", windLevel);
    visitor.Field("lightningLevel", lightningLevel);
    visitor.Field("blackholeLevel", blackholeLevel);
    visitor.Field("shurikenAmount", shurikenAmount);
    visitor.Field("tinkerbellAmount", tinkerbellAmount);
    visitor.Field("addedHp", addedHp);
    visitor.Field("phase", phase);
    visitor.Field("gold", gold);
    visitor.Field("buyGold", buyGold);
    visitor.Field("comboRecord", comboRecord);
    visitor.Field("crystal", crystal);
    visitor.Field("questNumber", questNumber);
    visitor.Field("hpPotion", hpPotion);
    visitor.Field("attackRange", attackRange);
    visitor.Field("power", power);
    visitor.Field("guideMissileAmount", guideMissileAmount);
    visitor.Field("orbits", orbits);
    visitor.Field("fellowsAmount", fellowsAmount);
    visitor.Field("orbitLevel", orbitLevel);
    visitor.Field("seeSkillAction", seeSkillAction);
    visitor.Field("guideMissile", guideMissile);
    visitor.Field("autoMagic", autoMagic);
    visitor.Field("autoPotion", autoPotion);
    visitor.Field("bossAni", bossAni);
    visitor.Field("mute", mute);
    visitor.Field("endTuto", endTuto);
    visitor.Field("firstMeetStrongEnemy", firstMeetStrongEnemy);
    visitor.Field("fever", fever);
    visitor.Field("killBonus", killBonus);
    visitor.Field("killCount", killCount);
    visitor.Field("roulletAmount", roulletAmount);
    visitor.Field("completeCount", completeCount);
    visitor.Field("day", day);
    visitor.Field("id", id);
    visitor.Field("canRide", canRide);
    visitor.Field("canFly", canFly);
    visitor.Field("eventChicken", eventChicken);
    visitor.Field("eventMushroom", eventMushroom);
    visitor.Field("eventEgg", eventEgg);
    visitor.Field("findedTreasurebox", findedTreasurebox);
    visitor.Field("dailyReward", dailyReward);
    visitor.Field("getDailyReward", getDailyReward);
    // Object references cannot outlive the process: the names are written, and what is read back is
    // dropped, so a loaded list yields no object.
    storedNames_.clear();
    for (const auto& object : shurikentinkerbell) {
        if (object) storedNames_.push_back(object->name());
    }
    visitor.Field("shurikentinkerbell", storedNames_);
}

void SaveManager::Load() {
    platform::SaveStore* store = GameServices::Of(gameObject().world()).saveStore();
    if (store != nullptr && store->Exists(kRecordKey)) {
        LoadStoredRecord();
    } else {
        StartNewGame();
    }
}

// ---- A start with a stored record ----

void SaveManager::LoadStoredRecord() {
    ReadStoredRecord(*GameServices::Of(gameObject().world()).saveStore());
    AdvanceDailyReward();
    RestoreMageHealth();
    UnlockTeleport();
    RespawnShurikenTinkerbell();
    ShowOwnedOrbits();
    PlaceMageAtStartPoint();
    RespawnFellows();
    killCount = 0;
    ShowStageBoss();
    RefreshHud();
    if (mute && AudioManager::instance != nullptr) AudioManager::instance->SoundMute(true);
    ResetHudLabels();
    ShowMounts();
    ShowFieldAfterTutorial();
    if (findeTreasure) findeTreasure->RefreshColor();
}

// The stored record is input: whatever it holds that play could not have written is brought back into
// range, and the record as stored is kept beside the database before the next save replaces it.
void SaveManager::ReadStoredRecord(platform::SaveStore& store) {
    const std::vector<bool> sceneOrbits = orbits;
    const std::vector<int> sceneOrbitLevel = orbitLevel;
    const std::vector<bool> sceneTreasureboxes = findedTreasurebox;
    const std::vector<bool> sceneDailyRewards = getDailyReward;
    const platform::SaveStore::LoadResult loaded = store.Load(kRecordKey, *this);
    storedNames_ = {};  // what the stored list named is never used, however long it was
    int outOfRange = KeepSceneLength(orbits, sceneOrbits) + KeepSceneLength(orbitLevel, sceneOrbitLevel) +
                     KeepSceneLength(findedTreasurebox, sceneTreasureboxes) +
                     KeepSceneLength(getDailyReward, sceneDailyRewards);
    outOfRange += BringIntoRange();
    if (loaded.rejectedFields == 0 && outOfRange == 0) return;
    store.KeepCopy(kRecordKey, "the stored record held what play cannot give (" +
                                   std::to_string(loaded.rejectedFields) + " of the wrong type, " +
                                   std::to_string(outOfRange) + " out of range), which starts from in-range values");
}

namespace {

// Counts the values it had to move.
class RangeKeeper {
public:
    void Bound(int& value, int lowest, int highest) {
        const int bounded = std::clamp(value, lowest, highest);
        Set(value, bounded);
    }
    template <class T>
    void Set(T& value, const T& replacement) {
        if (value == replacement) return;
        value = replacement;
        ++moved_;
    }
    template <class T>
    void Shorten(std::vector<T>& list, int longest) {
        if (list.size() <= static_cast<std::size_t>(longest)) return;
        list.resize(static_cast<std::size_t>(longest));
        ++moved_;
    }
    int moved() const { return moved_; }

private:
    int moved_ = 0;
};

bool IsDayOfMonth(const std::string& day) {
    if (day.size() != 2 || !std::isdigit(static_cast<unsigned char>(day[0])) ||
        !std::isdigit(static_cast<unsigned char>(day[1]))) {
        return false;
    }
    const int number = (day[0] - '0') * 10 + (day[1] - '0');
    return number >= 1 && number <= 31;
}

bool IsPlayerId(const std::string& id) {
    return id.size() == 5 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

}  // namespace

int SaveManager::BringIntoRange() {
    RangeKeeper keep;
    for (int* tier : {&fire, &ice, &wind, &lightning, &blackhole, &tempfire, &tempice, &tempwind, &templightning,
                      &tempblackhole}) {
        keep.Bound(*tier, 0, kMaxTier);
    }
    for (int* level : {&fireLevel, &iceLevel, &windLevel, &lightningLevel, &blackholeLevel})
        keep.Bound(*level, 0, kMaxLevel);
    keep.Bound(shurikenAmount, 0, kMaxShurikens);
    keep.Bound(tinkerbellAmount, 0, kMaxTinkerbells);
    keep.Bound(addedHp, 0, kMaxAddedHp);
    // A stored record exists only from the first stage on; a stage without a boss could never be cleared,
    // so a stage outside the boss list is taken back into it.
    const GameManager* registry = GameManager::instance;
    const bool bossList = registry != nullptr && registry->bosses.size() > 1;
    keep.Bound(phase, 1, bossList ? static_cast<int>(registry->bosses.size()) - 1 : INT_MAX);
    for (int* count : {&comboRecord, &crystal, &hpPotion, &killCount, &roulletAmount, &completeCount})
        keep.Bound(*count, 0, INT_MAX);
    keep.Bound(attackRange, 0, kMaxAttackRange);
    keep.Bound(power, 0, kMaxPower);
    keep.Bound(guideMissileAmount, 0, kMaxGuideMissiles);
    // Entries other than a knight or an archer are kept and skipped, as the rule for fellows says.
    keep.Shorten(fellowsAmount, kMaxFellows);
    for (int& level : orbitLevel)
        keep.Bound(level, 0, kMaxOrbitLevel);
    if (killBonus < 1) keep.Set(killBonus, newGame.killBonus);
    // A day that is no day of the month differs from today, so the daily step below replaces it.
    if (!IsDayOfMonth(day)) keep.Set(day, std::string());
    if (!IsPlayerId(id)) keep.Set(id, NewPlayerId());
    keep.Bound(dailyReward, 1, kMaxDailyReward);
    // A won field event is stored with its mount; a record holding the flag alone gets the mount.
    if (eventChicken || eventMushroom) keep.Set(canRide, true);
    if (eventEgg) keep.Set(canFly, true);
    return keep.moved();
}
// A start on another day of the month than the last one unlocks one more day of the reward.
void SaveManager::AdvanceDailyReward() {
    const std::string today = Vrel::Util::GetToday();
    if (day == today) return;
    dailyReward = std::min(dailyReward + 1, kMaxDailyReward);
    day = today;
    if (UIManager::instance != nullptr) ShowObject(UIManager::instance->dailyRewardObject, true);
}

void SaveManager::RestoreMageHealth() {
    Player* mage = Player::instance;
    if (mage == nullptr) return;
    mage->currentHp = static_cast<float>(static_cast<std::int64_t>(addedHp) + kBaseHp);
    mage->RefreshAttackRange();
}

// The second day's reward unlocks the teleport.
void SaveManager::UnlockTeleport() {
    const UIManager* hud = UIManager::instance;
    if (getDailyReward.size() < 2 || !getDailyReward[1] || hud == nullptr || !hud->teleport) return;
    hud->teleport->gameObject().SetActive(true);
    hud->teleport->SetFillAmount(1.0f);
}

void SaveManager::RespawnShurikenTinkerbell() {
    SwitchOffShurikenTinkerbell();
    SpawnRunCompanions();
}

// Only the owned ones are switched on; the others are left as they are.
void SaveManager::ShowOwnedOrbits() {
    const Player* mage = Player::instance;
    if (mage == nullptr) return;
    const std::size_t count = std::min(orbits.size(), mage->orbits.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (orbits[i] && mage->orbits[i]) mage->orbits[i]->gameObject().SetActive(true);
    }
}

void SaveManager::RespawnFellows() {
    const std::vector<int> bought = fellowsAmount;
    for (const int fellow : bought) {
        if (fellow == kKnight) {
            AddKnight();
        } else if (fellow == kArcher) {
            AddArcher();
        }
    }
}

// Every boss off, then the stage's own on, after a stored fever is left.
void SaveManager::ShowStageBoss() {
    GameManager* registry = GameManager::instance;
    if (registry != nullptr) {
        for (const auto& boss : registry->bosses)
            ShowObject(boss, false);
    }
    LeaveStoredFever();
    if (registry != nullptr) {
        if (engine::GameObject* boss = registry->BossOf(phase)) boss->SetActive(true);
    }
}

// A record stored during fever comes back out of fever, with the tiers from before it.
void SaveManager::LeaveStoredFever() {
    if (!fever) return;
    fever = false;
    fire = tempfire;
    ice = tempice;
    wind = tempwind;
    lightning = templightning;
    blackhole = tempblackhole;
}

void SaveManager::RefreshHud() {
    UIManager* hud = UIManager::instance;
    if (hud == nullptr) return;
    hud->RefreshRoulletAmountText();
    hud->RefreshKillCount();
    hud->RefreshGold();
    hud->MagicRefresh();
    hud->RefreshHP();
}

void SaveManager::ResetHudLabels() {
    const UIManager* hud = UIManager::instance;
    if (hud == nullptr) return;
    if (hud->autoMoveText) hud->autoMoveText->SetText("Off");
    if (hud->feverAdText) hud->feverAdText->SetText("");
}

// A granted mount takes its field event out of the field and shows its button.
void SaveManager::ShowMounts() {
    engine::Transform* questParent = questEnemies.get();
    const UIManager* hud = UIManager::instance;
    const auto grant = [&](bool granted, int questChild, const engine::Ref<engine::GameObject>& button) {
        if (!granted) return;
        if (questParent != nullptr && questParent->GetChild(questChild) != nullptr) {
            questParent->GetChild(questChild)->gameObject().SetActive(false);
        }
        if (hud != nullptr) ShowObject(button, true);
    };
    grant(canRide, 0, hud != nullptr ? hud->rideButton : engine::Ref<engine::GameObject>());
    grant(canFly, 2, hud != nullptr ? hud->flyButton : engine::Ref<engine::GameObject>());
}

void SaveManager::ShowFieldAfterTutorial() {
    if (phase <= 0) return;
    ShowObject(poets, true);
    ShowObject(treasures, true);
}

// ---- A new game, which starts in the tutorial ----

void SaveManager::StartNewGame() {
    GiveNewGameValues();
    SpawnNewGameCompanions();
    OwnEveryOrbit();
    killBonus = newGame.killBonus;
    autoMagic = false;
    comboRecord = 0;
    PlaceMageForTutorial();
    ShowTutorialBoss();
    RefreshNewGameHud();
    OpenTutorial();
    // The opening sequence starts the clock again.
    engine::Time::SetTimeScale(0.0f);
}

// The other bosses are left as the scene has them (off).
void SaveManager::ShowTutorialBoss() {
    if (GameManager::instance == nullptr) return;
    if (engine::GameObject* tutorialBoss = GameManager::instance->BossOf(0)) tutorialBoss->SetActive(true);
}

void SaveManager::RefreshNewGameHud() {
    UIManager* hud = UIManager::instance;
    if (hud == nullptr) return;
    hud->RefreshKillCount();
    hud->RefreshGold();
    hud->MagicRefresh();
    hud->RefreshHP();
}

void SaveManager::GiveNewGameValues() {
    day = Vrel::Util::GetToday();
    phase = 0;
    dailyReward = newGame.dailyReward;
    buyGold = 0;
    fireSpeed = newGame.fireSpeed;
    seeSkillAction = true;
    guideMissile = true;
    endTuto = false;
    canRide = false;
    canFly = false;
    fire = ice = wind = lightning = blackhole = newGame.tier;
    shurikenAmount = newGame.shurikenAmount;
    tinkerbellAmount = newGame.tinkerbellAmount;
    getShareBonus = false;
    hpPotion = newGame.hpPotion;
    attackRange = newGame.attackRange;
    power = newGame.power;
    guideMissileAmount = newGame.guideMissileAmount;
    addedHp = newGame.addedHp;
    id = NewPlayerId();
    firstMeetStrongEnemy = false;
    fireLevel = iceLevel = windLevel = lightningLevel = blackholeLevel = newGame.level;
}

// The list is not emptied first: a new game starts with none spawned.
void SaveManager::SpawnNewGameCompanions() {
    for (int i = 0; i < shurikenAmount; ++i)
        AddShuriken(i);
    for (int i = 0; i < tinkerbellAmount; ++i)
        AddTinkerbell();
}

void SaveManager::OwnEveryOrbit() {
    const Player* mage = Player::instance;
    std::fill(orbitLevel.begin(), orbitLevel.end(), newGame.orbitLevel);
    for (std::size_t i = 0; i < orbits.size(); ++i) {
        orbits[i] = true;
        if (mage != nullptr && i < mage->orbits.size() && mage->orbits[i]) {
            mage->orbits[i]->gameObject().SetActive(true);
        }
    }
}

void SaveManager::PlaceMageForTutorial() {
    PlaceMageAtStartPoint();
    if (Player* mage = Player::instance) {
        mage->currentHp = static_cast<float>(static_cast<std::int64_t>(addedHp) + kBaseHp);
    }
}

void SaveManager::OpenTutorial() {
    ShowObject(tutoText, true);
    roulletAmount = newGame.roulletAmount;
    completeCount = 0;
    bossAni = true;
    mute = false;
    if (const UIManager* hud = UIManager::instance) {
        ShowObject(hud->useMagic, true);
        ShowObject(hud->buttonTuto, true);
        for (const auto& object : hud->disableTuto)
            ShowObject(object, false);
    }
    ShowObject(houseWagons, false);
    if (questEnemies) questEnemies->gameObject().SetActive(false);
}

// ---- Storing ----

void SaveManager::OnApplicationQuit() {
    if (instance == this) Save();
}

void SaveManager::Save() {
    if (phase == 0) return;
    if (platform::SaveStore* store = GameServices::Of(gameObject().world()).saveStore()) {
        store->Save(kRecordKey, *this);
    }
}

bool SaveManager::lastSaveFailed() const {
    const platform::SaveStore* store = GameServices::Of(gameObject().world()).saveStore();
    return store == nullptr || store->lastSaveFailed();
}

void SaveManager::AnalyticsEvent(std::string_view str) {
    if (platform::Analytics* analytics = GameServices::Of(gameObject().world()).analytics()) {
        analytics->LogEvent(str);
    }
}

void SaveManager::SwitchOffShurikenTinkerbell() {
    for (const auto& object : shurikentinkerbell)
        ShowObject(object, false);
    shurikentinkerbell.clear();
}

void SaveManager::PlaceMageAtStartPoint() {
    if (Player::instance == nullptr || GameManager::instance == nullptr) return;
    if (const engine::Transform* start = GameManager::instance->StartPositionFor(phase)) {
        Player::instance->transform().SetPosition(start->position());
    }
}
