#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/core/AudioManager.hpp"

namespace engine {
class Collider;
}

// The hit record on every player magic and projectile object (collider tag "PlayerMagic"); the enemy that
// it touches reads it to decide what the hit does. Values are set on the pooled template, never by code.
class PlayerMagic final : public engine::Behaviour<PlayerMagic> {
public:
    AudioManager::EffectClips effectSound = AudioManager::EffectClips::None;  // played at each switch-on
    bool flyAway = false;       // a killing hit knocks the enemy away from the magic
    bool isWhirlWind = false;   // lifts enemies up to `whirlWindLevel`
    bool frost = false;         // 80 % freeze chance per hit
    bool isBlackhole = false;   // captures the enemy into the object
    bool isProjectile = false;  // the mage's shot: the record's power bonus is added to `power`
    bool isGravity = false;     // pulls the enemy toward the object, without damage
    int frostTime = 0;          // seconds; read by the bosses
    int whirlWindLevel = 0;
    std::string hitEffect;    // pool tag spawned at the enemy that is hit; empty: none
    std::string flashEffect;  // pool tag spawned where the magic switches on; empty: none
    int power = 0;
    bool dontdisableAfterCrash = false;  // stays on after a hit
    bool disableCollider = false;        // the enemy closes `col` after its hit: one hit per cast
    bool donotHitStop = false;
    bool fireWand = false;              // the first treasure box multiplies the damage
    int boosterPower = 0;               // unused
    int normalPower = 0;                // unused
    engine::Ref<engine::Collider> col;  // own collider, taken at creation

    void Awake() override;
    void OnEnable() override;
    void VisitRefs(engine::RefVisitor& visit) override { visit(col); }

    // Counts the casts of a pooled magic: an effect that lasts (a gravity hold) ends with its own cast.
    std::uint32_t life() const { return life_; }

private:
    std::uint32_t life_ = 0;
};
