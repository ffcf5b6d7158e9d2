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

// Most bosses meet with the cinematic once the mage is this close, beyond the mage's shots.
inline constexpr float kFieldBossSenses = 30.0f;

// What sets one boss apart before its own skills: where it waits, its look, how close it walks up to the
// mage, its health, pace and blow's wait, and how close it senses the mage.
struct FieldBossLook {
    engine::Vector3 place{0.0f};
    engine::Color skin;
    float reach = 0.0f;
    float hp = 0.0f;
    float speed = 0.0f;
    float attackDelay = 0.0f;
    float senses = kFieldBossSenses;
};

// A boss's object under `parent` at `place`: its clips, then the parts every boss has around its component
// (PrepareBossBody, the component, DressBossBody).
template <class Boss>
Boss& BuildBossObject(engine::World& world, engine::Transform& parent, const char* name, const engine::Vector3& place,
                      std::shared_ptr<const engine::AnimatorController> clips, const engine::Color& skin, float senses,
                      float reach) {
    engine::GameObject& body = world.CreateGameObject(name, &parent);
    body.transform().SetPosition(place);
    body.AddComponent<engine::Animator>(std::move(clips));
    PrepareBossBody(world, body);
    Boss& boss = body.AddComponent<Boss>();
    DressBossBody(world, body, boss, skin, senses, reach);
    return boss;
}

// A boss built on the common boss base with its look; it meets with the cinematic, and a black hole hits it
// like any magic.
template <class Boss>
Boss& BuildFieldBoss(engine::World& world, engine::Transform& parent, const char* name,
                     std::shared_ptr<const engine::AnimatorController> clips, const FieldBossLook& look) {
    Boss& boss = BuildBossObject<Boss>(world, parent, name, look.place, std::move(clips), look.skin, look.senses,
                                       look.reach);
    boss.meetEvent = true;
    boss.isAffectBlackHole = false;
    boss.fullHp = look.hp;
    boss.speed = look.speed;
    boss.fixedAttackDelay = look.attackDelay;
    return boss;
}

}  // namespace scene
