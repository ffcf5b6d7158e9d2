#include "game/enemies/EnemySpawnPoints.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/Physics.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/SaveManager.hpp"
#include "game/player/Player.hpp"

namespace {

constexpr float kStageStep = 0.1f;      // each stage shortens the human and elf intervals by this
constexpr float kFastInterval = 0.2f;   // dark land, a completed game, fever time and the orc floor
constexpr float kRepeatSpeedUp = 0.5f;  // a completed game spawns twice as fast again
constexpr engine::Vector3 kDown{0.0f, -1.0f, 0.0f};

// Chances out of 100 for the enemy kinds of the mixed lands.
constexpr int kChanceRange = 100;
constexpr int kElfBeeBelow = 50;
constexpr int kElfWolfBelow = 70;
constexpr int kOrcWolfUpTo = 24;

const char* const kHumanoid = "commonEnemy";
const char* const kBee = "Bee";
const char* const kWolf = "CommonWolf";

bool HitsLayer(const engine::Vector3& point, const char* layer) {
    return engine::Physics::Raycast(point, kDown, EnemySpawnPoints::kRayLength, engine::LayerMask::GetMask({layer}))
        .has_value();
}

}  // namespace

void EnemySpawnPoints::Start() {
    currentTerritory = Territory::None;
    StartToSpawn();
}

void EnemySpawnPoints::StartToSpawn() {
    StopSpawn();
    const std::uint32_t start = ++spawnStarts;
    const engine::RoutineHandle started = StartRoutine(SpawnRoutine(SpawnInterval()));
    // The first try runs inside this call. When it found a new territory it restarted the spawner, and the
    // routine started there is the one that goes on: at most one routine ever runs.
    if (start == spawnStarts) {
        spawnCoroutine = started;
    } else {
        StopRoutine(started);
    }
}

void EnemySpawnPoints::StopSpawn() {
    StopRoutine(spawnCoroutine);
    spawnCoroutine = {};
}

void EnemySpawnPoints::ReloadMusic() {
    if (Player::instance == nullptr) return;
    PlayMusicOf(TerritoryBelow(Player::instance->transform().position()));
}

float EnemySpawnPoints::SpawnInterval() const {
    const std::optional<Territory> ground =
        Player::instance != nullptr ? TerritoryColliderBelow(Player::instance->transform().position()) : std::nullopt;
    const SaveManager* record = SaveManager::instance;
    if (record == nullptr) return IntervalFor(ground, 0, 0, false);
    return IntervalFor(ground, record->phase, record->completeCount, record->fever);
}

float EnemySpawnPoints::IntervalFor(std::optional<Territory> ground, int phase, int completeCount, bool fever) {
    const float stage = static_cast<float>(phase);
    float t = 0.0f;
    switch (ground.value_or(Territory::None)) {
        case Territory::Human:
            t = 1.5f - kStageStep * stage;
            break;
        case Territory::Elf:
            t = 1.0f - kStageStep * stage;  // no floor: from stage 10 a try every frame
            break;
        case Territory::Orc:
            t = 0.5f - kStageStep * stage;
            if (t < kFastInterval) t = kFastInterval;
            break;
        case Territory::Dark:
            t = kFastInterval;
            break;
        case Territory::None:
            break;
    }
    // Over any territory collider, also one that names no land, a completed game sets the pace.
    if (ground.has_value() && completeCount >= 1) t = kFastInterval;
    if (fever) t = kFastInterval;
    return t;
}

EnemySpawnPoints::Territory EnemySpawnPoints::TerritoryNamed(std::string_view name) {
    if (name == "Human") return Territory::Human;
    if (name == "Elf") return Territory::Elf;
    if (name == "Orc") return Territory::Orc;
    if (name == "Dark") return Territory::Dark;
    return Territory::None;
}

std::optional<EnemySpawnPoints::Territory> EnemySpawnPoints::TerritoryColliderBelow(const engine::Vector3& point) {
    const auto hit = engine::Physics::Raycast(point, kDown, kRayLength, engine::LayerMask::GetMask({kTerritoryLayer}));
    if (!hit || !hit->collider) return std::nullopt;
    return TerritoryNamed(hit->collider->gameObject().name());
}

EnemySpawnPoints::Territory EnemySpawnPoints::TerritoryBelow(const engine::Vector3& point) {
    return TerritoryColliderBelow(point).value_or(Territory::None);
}

engine::Routine EnemySpawnPoints::SpawnRoutine(float interval) {
    if (SaveManager::instance != nullptr && SaveManager::instance->completeCount > 0) interval *= kRepeatSpeedUp;
    const engine::WaitSeconds wait{interval};  // 0 or less: a try every frame
    for (;;) {
        TrySpawn();
        co_await wait;
    }
}

void EnemySpawnPoints::TrySpawn() {
    const Player* mage = Player::instance;
    if (mage == nullptr || !mage->isAlive || engine::Time::timeScale() == 0.0f) return;

    engine::Random& random = gameObject().world().random();
    const engine::Vector3 around = mage->transform().position();
    const int dx = random.Range(kOffsetMin, kOffsetEnd);
    const int dz = random.Range(kOffsetMin, kOffsetEnd);
    const engine::Vector3 point{around.x + static_cast<float>(dx), 0.0f, around.z + static_cast<float>(dz)};
    if (HitsLayer(point, kPropsLayer)) return;  // nothing comes out of cliffs and ponds

    const Territory ground = TerritoryBelow(point);
    if (ground == Territory::None) return;
    const char* tag = EnemyTagFor(ground);

    if (ground != currentTerritory) {
        const bool fever = SaveManager::instance != nullptr && SaveManager::instance->fever;
        if (!fever) PlayMusicOf(ground);
        currentTerritory = ground;
        // The new routine makes its own first try now; this try still places its enemy.
        StartToSpawn();
    }
    if (ObjectPooler::instance != nullptr) ObjectPooler::instance->SpawnFromPool(tag, point);
}

const char* EnemySpawnPoints::EnemyTagFor(Territory ground) {
    engine::Random& random = gameObject().world().random();
    switch (ground) {
        case Territory::Human:
        case Territory::Dark:
            return kHumanoid;
        case Territory::Elf: {
            const int r = random.Range(0, kChanceRange);
            if (r < kElfBeeBelow) return kBee;
            return r < kElfWolfBelow ? kWolf : kHumanoid;
        }
        case Territory::Orc:
            return random.Range(0, kChanceRange) > kOrcWolfUpTo ? kHumanoid : kWolf;
        case Territory::None:
            break;
    }
    return nullptr;
}

void EnemySpawnPoints::PlayMusicOf(Territory ground) const {
    using Clip = AudioManager::SoundClips;
    static_assert(static_cast<int>(Clip::Human) == static_cast<int>(Territory::Human) - 1 &&
                  static_cast<int>(Clip::Dark) == static_cast<int>(Territory::Dark) - 1);
    if (ground == Territory::None || AudioManager::instance == nullptr) return;
    // The lands' themes come first among the music clips, in the lands' order.
    AudioManager::instance->PlaySound(static_cast<int>(ground) - 1);
}
