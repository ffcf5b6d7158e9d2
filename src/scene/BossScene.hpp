#pragma once

#include <memory>
#include <string_view>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"

#include "engine/math/Color.hpp"
#include "engine/math/Math.hpp"

class DefaultBoss;
class EnemyBaseBoss;

namespace engine {
class AnimatorController;
class BoxCollider;
class World;
}  // namespace engine

namespace scene {

// A part of a boss's object: a child at `localPosition`, shown or not.
engine::GameObject& BossPart(engine::World& world, engine::GameObject& parent, const char* name,
                             const engine::Vector3& localPosition, bool active);

// A particle effect of a boss at its centre, shown or not.
engine::GameObject& BossEffect(engine::World& world, engine::GameObject& body, const char* name, bool active);

// A boss's hit box under `body` at `centre`, tagged "EnemyAttack" with its hit record of `power`; shown and
// open until the boss says otherwise.
engine::BoxCollider& BossHitBox(engine::World& world, engine::GameObject& body, const char* name,
                                const engine::Vector3& centre, const engine::Vector3& size, int power);

// What every boss shares, in two steps around adding its component: first the enemy layer and the text
// anchor as its first child; then the hull, the walker stopping `reach` from its goal, the sensor of
// radius `senses`, the body in `skin`, the bar over its head, the name banner, the frost fog and its own
// orbiting camera.
void PrepareBossBody(engine::World& world, engine::GameObject& body);
void DressBossBody(engine::World& world, engine::GameObject& body, DefaultBoss& boss, const engine::Color& skin,
                   float senses, float reach);
void DressBossBody(engine::World& world, engine::GameObject& body, EnemyBaseBoss& boss, const engine::Color& skin,
                   float senses, float reach);

// The Jester, boss of the first stage, under `parent` at its place in the Human land, switched on.
engine::GameObject& BuildJesterBoss(engine::World& world, engine::Transform& parent, const char* name);

// The Jester's clips: idle, run, the meeting pose, the one-hand blow, the smoke and the death, with their events.
std::shared_ptr<const engine::AnimatorController> JesterBossController();

// A clip event a boss handles: "AnimationEvent" with `name`, `time` seconds into `state`.
void AddBossEvent(engine::AnimatorController& controller, std::string_view state, float time, const char* name);

// The lengths of a humanoid boss's clips, in seconds.
struct HumanoidClipLengths {
    float idle = 0.0f;
    float run = 0.0f;
    float meet = 0.0f;
    float blow = 0.0f;
    float death = 0.0f;
};

// Where a humanoid boss takes its meeting pose from: any living state, left only for idle (the Jester); or
// idle, left by a run or a blow as well (the close fighters).
enum class MeetingEntry { FromAnyState, FromIdle };

// The humanoid clips the Jester and the close fighters share, without events: "Animation_int",
// "WeaponType_int" and "MeleeType_int" (both -1 at rest), "Speed_f", "Death_b" and "Die"; idle, the run on
// "Speed_f", the meeting pose on "Animation_int" `meetingPose`, the one-hand blow (weapon 12, one hand) and
// the death, which either death parameter enters from anywhere.
std::shared_ptr<engine::AnimatorController> HumanoidBossController(const char* name, const HumanoidClipLengths& lengths,
                                                                   int meetingPose, MeetingEntry entry);

}  // namespace scene
