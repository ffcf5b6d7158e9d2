#pragma once

#include <memory>
#include <utility>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Math.hpp"
#include "scene/BossScene.hpp"

namespace scene {

// What sets one boss of the Elf land apart before its own skills: where it waits, its look, how close it
// walks up to the mage, and its health, pace and blow's wait.
struct FieldBossLook {
    engine::Vector3 place{0.0f};
    engine::Color skin;
    float reach = 0.0f;
    float hp = 0.0f;
    float speed = 0.0f;
    float attackDelay = 0.0f;
};

// Every boss of the Elf land meets with the cinematic once the mage is this close, beyond the mage's shots.
inline constexpr float kFieldBossSenses = 30.0f;

// The boss's object under `parent` with its clips, the parts every boss has and its look; it meets with
// the cinematic, and a black hole hits it like any magic.
template <class Boss>
Boss& BuildFieldBoss(engine::World& world, engine::Transform& parent, const char* name,
                     std::shared_ptr<const engine::AnimatorController> clips, const FieldBossLook& look) {
    engine::GameObject& body = world.CreateGameObject(name, &parent);
    body.transform().SetPosition(look.place);
    body.AddComponent<engine::Animator>(std::move(clips));
    PrepareBossBody(world, body);
    Boss& boss = body.AddComponent<Boss>();
    DressBossBody(world, body, boss, look.skin, kFieldBossSenses, look.reach);
    boss.meetEvent = true;
    boss.isAffectBlackHole = false;
    boss.fullHp = look.hp;
    boss.speed = look.speed;
    boss.fixedAttackDelay = look.attackDelay;
    return boss;
}

}  // namespace scene
