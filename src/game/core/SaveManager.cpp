#include "game/core/SaveManager.hpp"

#include <algorithm>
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
#include "game/player/Player.hpp"

SaveManager* SaveManager::instance = nullptr;

namespace {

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
// element, box, day and companion type, so their length is the scene's.
template <class T>
void KeepSceneLength(std::vector<T>& loaded, const std::vector<T>& scene) {
    const std::size_t loadedSize = loaded.size();
    loaded.resize(scene.size());
    for (std::size_t i = loadedSize; i < scene.size(); ++i)
        loaded[i] = scene[i];
}

}  // namespace

void SaveManager::Awake() {
    GameServices& services = GameServices::Of(gameObject().world());
    services.device().SetResolution(kScreenWidth, kScreenHeight, true);
    services.device().SetTargetFrameRate(kTargetFrameRate);
    if (!ClaimInstance(instance, *this)) return;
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
    std::vector<std::string> names;
    names.reserve(shurikentinkerbell.size());
    for (const auto& object : shurikentinkerbell) {
        if (object) names.push_back(object->name());
    }
    visitor.Field("shurikentinkerbell", names);
}

void SaveManager::Load() {
    platform::SaveStore* store = GameServices::Of(gameObject().world()).saveStore();
    if (store != nullptr && store->Exists(kRecordKey)) {
        LoadStoredRecord();
    } else {
        StartNewGame();
    }
}

void SaveManager::LoadStoredRecord() {
    GameManager* registry = GameManager::instance;
    UIManager* hud = UIManager::instance;
    Player* mage = Player::instance;

    const std::vector<bool> sceneOrbits = orbits;
    const std::vector<int> sceneOrbitLevel = orbitLevel;
    const std::vector<bool> sceneTreasureboxes = findedTreasurebox;
    const std::vector<bool> sceneDailyRewards = getDailyReward;
    GameServices::Of(gameObject().world()).saveStore()->Load(kRecordKey, *this);
    KeepSceneLength(orbits, sceneOrbits);
    KeepSceneLength(orbitLevel, sceneOrbitLevel);
    KeepSceneLength(findedTreasurebox, sceneTreasureboxes);
    KeepSceneLength(getDailyReward, sceneDailyRewards);
    // A stored record exists only from the first stage on; a stage without a boss could never be
    // cleared, so a stage outside the boss list is taken back into it.
    if (registry != nullptr && registry->bosses.size() > 1) {
        phase = std::clamp(phase, 1, static_cast<int>(registry->bosses.size()) - 1);
    }

    const std::string today = Vrel::Util::GetToday();
    if (day != today) {
        ++dailyReward;
        day = today;
        if (hud != nullptr) ShowObject(hud->dailyRewardObject, true);
    }

    if (mage != nullptr) {
        mage->currentHp = static_cast<float>(addedHp + kBaseHp);
        mage->RefreshAttackRange();
    }

    // The second day's reward unlocks the teleport.
    if (getDailyReward.size() > 1 && getDailyReward[1] && hud != nullptr && hud->teleport) {
        hud->teleport->gameObject().SetActive(true);
        hud->teleport->SetFillAmount(1.0f);
    }

    SwitchOffShurikenTinkerbell();
    for (int i = 0; i < shurikenAmount; ++i)
        AddShuriken(i);
    for (int i = 0; i < tinkerbellAmount; ++i)
        AddTinkerbell();

    if (mage != nullptr) {
        const std::size_t count = std::min(orbits.size(), mage->orbits.size());
        for (std::size_t i = 0; i < count; ++i) {
            if (orbits[i] && mage->orbits[i]) mage->orbits[i]->gameObject().SetActive(true);
        }
    }

    PlaceMageAtStartPoint();

    const std::vector<int> bought = fellowsAmount;
    for (const int fellow : bought) {
        if (fellow == kKnight) {
            AddKnight();
        } else if (fellow == kArcher) {
            AddArcher();
        }
    }

    killCount = 0;

    if (registry != nullptr) {
        for (const auto& boss : registry->bosses)
            ShowObject(boss, false);
    }

    // A record stored during fever comes back out of fever, with the tiers from before it.
    if (fever) {
        fever = false;
        fire = tempfire;
        ice = tempice;
        wind = tempwind;
        lightning = templightning;
        blackhole = tempblackhole;
    }

    if (registry != nullptr) {
        if (engine::GameObject* boss = registry->BossOf(phase)) boss->SetActive(true);
    }

    if (hud != nullptr) {
        hud->RefreshRoulletAmountText();
        hud->RefreshKillCount();
        hud->RefreshGold();
        hud->MagicRefresh();
        hud->RefreshHP();
    }

    if (mute && AudioManager::instance != nullptr) AudioManager::instance->SoundMute(true);

    if (hud != nullptr) {
        if (hud->autoMoveText) hud->autoMoveText->SetText("Off");
        if (hud->feverAdText) hud->feverAdText->SetText("");
    }

    engine::Transform* questParent = questEnemies.get();
    if (canRide) {
        if (questParent != nullptr && questParent->GetChild(0) != nullptr) {
            questParent->GetChild(0)->gameObject().SetActive(false);
        }
        if (hud != nullptr) ShowObject(hud->rideButton, true);
    }
    if (canFly) {
        if (questParent != nullptr && questParent->GetChild(2) != nullptr) {
            questParent->GetChild(2)->gameObject().SetActive(false);
        }
        if (hud != nullptr) ShowObject(hud->flyButton, true);
    }

    if (phase > 0) {
        ShowObject(poets, true);
        ShowObject(treasures, true);
    }

    if (findeTreasure) findeTreasure->RefreshColor();
}

void SaveManager::StartNewGame() {
    GameManager* registry = GameManager::instance;
    UIManager* hud = UIManager::instance;
    Player* mage = Player::instance;

    day = Vrel::Util::GetToday();
    phase = 0;
    dailyReward = 1;
    buyGold = 0;
    fireSpeed = 0.3f;
    seeSkillAction = true;
    guideMissile = true;
    endTuto = false;
    canRide = false;
    canFly = false;
    fire = ice = wind = lightning = blackhole = 3;
    shurikenAmount = 4;
    tinkerbellAmount = 1;
    getShareBonus = false;
    hpPotion = 9;
    attackRange = 15;
    power = 30;
    guideMissileAmount = 3;
    addedHp = 900;
    id = NewPlayerId();
    firstMeetStrongEnemy = false;
    fireLevel = iceLevel = windLevel = lightningLevel = blackholeLevel = 9;

    // The list is not emptied first: a new game starts with none spawned.
    for (int i = 0; i < shurikenAmount; ++i)
        AddShuriken(i);
    AddTinkerbell();

    std::fill(orbitLevel.begin(), orbitLevel.end(), 8);
    for (std::size_t i = 0; i < orbits.size(); ++i) {
        orbits[i] = true;
        if (mage != nullptr && i < mage->orbits.size() && mage->orbits[i]) {
            mage->orbits[i]->gameObject().SetActive(true);
        }
    }

    killBonus = 5000;
    autoMagic = false;
    comboRecord = 0;

    PlaceMageAtStartPoint();
    if (mage != nullptr) mage->currentHp = static_cast<float>(addedHp + kBaseHp);

    if (registry != nullptr) {
        if (engine::GameObject* tutorialBoss = registry->BossOf(0)) tutorialBoss->SetActive(true);
    }

    if (hud != nullptr) {
        hud->RefreshKillCount();
        hud->RefreshGold();
        hud->MagicRefresh();
        hud->RefreshHP();
    }

    ShowObject(tutoText, true);
    roulletAmount = 8;
    completeCount = 0;
    bossAni = true;
    mute = false;

    if (hud != nullptr) {
        ShowObject(hud->useMagic, true);
        ShowObject(hud->buttonTuto, true);
        for (const auto& object : hud->disableTuto)
            ShowObject(object, false);
    }
    ShowObject(houseWagons, false);
    if (questEnemies) questEnemies->gameObject().SetActive(false);

    // The opening sequence starts the clock again.
    engine::Time::SetTimeScale(0.0f);
}

void SaveManager::Save() {
    if (phase == 0) return;
    if (platform::SaveStore* store = GameServices::Of(gameObject().world()).saveStore()) {
        store->Save(kRecordKey, *this);
    }
}

void SaveManager::AnalyticsEvent(const std::string& str) {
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
