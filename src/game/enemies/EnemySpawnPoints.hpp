#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"
#include "engine/math/Math.hpp"

// The territory spawner: one repeating routine places a common enemy near the mage at an interval set by
// the territory under the mage, the stage, a completed game and fever time. The territory under each
// spawn point picks the enemy kind; a new territory switches the music and restarts the routine.
class EnemySpawnPoints final : public engine::Behaviour<EnemySpawnPoints> {
public:
    // Named after the colliders on the layer "Territory" that cover the field.
    enum class Territory { None = 0, Human = 1, Elf = 2, Orc = 3, Dark = 4 };

    static constexpr const char* kTerritoryLayer = "Territory";
    static constexpr const char* kPropsLayer = "Props";
    static constexpr float kRayLength = 999.0f;
    // Spawn offsets around the mage are whole numbers in [kOffsetMin, kOffsetEnd).
    static constexpr int kOffsetMin = -20;
    static constexpr int kOffsetEnd = 20;

    Territory currentTerritory = Territory::None;  // the territory of the last spawn try
    engine::RoutineHandle spawnCoroutine;          // the spawn routine started last, or none

    void Start() override;

    // Stops the recorded spawn routine and starts a new one at the interval of the moment.
    void StartToSpawn();
    // Stops the recorded spawn routine; nothing spawns until the next start.
    void StopSpawn();
    // Plays the music of the territory under the mage.
    void ReloadMusic();

    // Seconds between spawn tries as the routine is started now (before a completed game halves it).
    float SpawnInterval() const;
    // The interval for a mage over `ground`: the territory of the collider under it (None for a collider of
    // another name), or nothing when no territory collider lies under it.
    static float IntervalFor(std::optional<Territory> ground, int phase, int completeCount, bool fever);
    // The territory a collider name stands for; None for any other name.
    static Territory TerritoryNamed(std::string_view name);
    // The territory of the collider a downward ray from `point` meets first on the layer "Territory" (None
    // for another name), or nothing when it meets none.
    static std::optional<Territory> TerritoryColliderBelow(const engine::Vector3& point);
    // The same, with None for no collider too.
    static Territory TerritoryBelow(const engine::Vector3& point);

private:
    engine::Routine SpawnRoutine(float interval);
    // One spawn try at a random point near the mage.
    void TrySpawn();
    // The pool tag for a point over `ground`, with its draws; null for no territory.
    const char* EnemyTagFor(Territory ground);
    void PlayMusicOf(Territory ground) const;

    std::uint32_t spawnStarts = 0;  // counts StartToSpawn calls, to tell a restart made inside a first try
};
