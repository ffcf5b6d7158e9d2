#pragma once

#include <string_view>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/camera/Camera.hpp"
#include "engine/camera/CameraBrain.hpp"
#include "engine/camera/FreeLookCamera.hpp"
#include "engine/camera/ImpulseSource.hpp"
#include "engine/camera/VirtualCamera.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/fx/MeshRenderer.hpp"
#include "engine/fx/SkinnedMeshRenderer.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Math.hpp"
#include "engine/nav/DestinationSetter.hpp"
#include "engine/nav/PathAgent.hpp"
#include "engine/physics/CharacterController.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/RangeSensor.hpp"
#include "game/magic/MagicSlot.hpp"
#include "game/player/Orbit.hpp"

class EnemyAttack;
class ThirdPersonMovement;

// The single mage. It owns the hit points and the states every other part tests (`isAlive`, `stun`,
// `noDeal`), strikes the nearest enemy its sensor sees whenever the fire delay runs out, takes the hits of
// enemy attack objects, drinks potions on its own, dies and is revived.
//
// The operations live in three sources: Player.cpp (health, attack, hits), PlayerMount.cpp (movement,
// auto-move and mounts) and PlayerCast.cpp (the tier-3 cast hooks).
class Player final : public engine::Behaviour<Player> {
public:
    engine::Ref<engine::Camera> mainCam;  // the scene's camera; the engine's main camera from the first frame
    engine::Ref<engine::Animator> ani;
    MagicSlot::MagicType magicType = MagicSlot::MagicType::Fire;  // element of the pending tier-3 release
    engine::Vector3 magicPosition{0.0f};                          // aimed point of the pending tier-3 release
    engine::Ref<engine::CharacterController> controller;
    static Player* instance;
    bool isAlive = false;
    engine::Ref<engine::Transform> firePoint;       // projectiles appear here
    engine::Ref<engine::Transform> followCamera;    // while its object is off the mage does nothing
    float fireDelay = 0.0f;                         // game seconds until the next automatic attack
    engine::Ref<engine::GameObject> barrier;        // the child "ForceField"
    engine::Ref<engine::GameObject> MagicPosition;  // aim marker while a slot is dragged
    std::vector<engine::Ref<engine::GameObject>> frontCamera;
    engine::Ref<engine::FreeLookCamera> freeLookCamera;
    engine::Ref<engine::VirtualCamera> meteoCamera;
    engine::Ref<engine::CameraBrain> brain;
    engine::Ref<engine::ImpulseSource> impulseSource;
    engine::Ref<engine::RangeSensor> rangeSensor;
    engine::Ref<engine::GameObject> nearEnemy;  // the sensor's nearest object, refreshed each frame
    engine::Ref<engine::GameObject> magicCircle;
    engine::Ref<engine::GameObject> healEffect;
    engine::Ref<engine::SkinnedMeshRenderer> skinnedMeshRenderer;  // body, from the first child
    engine::Ref<engine::MeshRenderer> hatRenderer;
    std::vector<engine::Ref<engine::GameObject>> whirlWinds;
    float fullHp = 0.0f;
    float currentHp = 0.0f;
    bool stun = false;    // stunned or frozen: no movement, attack or cast by hand
    bool noDeal = false;  // invulnerable, after a revival
    bool useMagic = false;
    engine::Ref<engine::Transform> continuosAttackTransform;  // the last continuous-damage attack that hit
    std::vector<engine::Ref<Orbit>> orbits;                   // indexed by Orbit::AttackType
    bool autoMove = false;
    engine::Ref<engine::PathAgent> aI;
    engine::Ref<engine::DestinationSetter> setter;
    engine::Ref<ThirdPersonMovement> thirdPersonMovement;
    engine::Ref<engine::Animator> horseAni;
    engine::Ref<engine::Animator> birdAni;
    bool ride = false;
    bool fly = false;  // on the bird; implies ride
    engine::Ref<engine::GameObject> daggerObj;
    engine::Ref<engine::Collider> daggerCol;  // tag "PlayerDagger"

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnAnimationEvent(const engine::AnimationEvent& event) override;
    void VisitRefs(engine::RefVisitor& visit) override;

    // ---- Health, attack and hits (Player.cpp) ----

    void Damage(const EnemyAttack& enemyAttack);
    // Nothing while dead; never above the maximum.
    void Heal(int hp);
    void UseHPPotion();
    void Die();
    void Revival();
    void ShakeCamera(float shakeTime, float strength);
    // Each call schedules its own reset to white after `duration` real seconds.
    void ChangeBodyColor(engine::Color color, float duration);
    void CheckContinousAttack();
    void RefreshFullHP();
    void RefreshAttackRange();
    void RefreshOrbit();
    // Scene bindings.
    void Teleport();
    void LightRay();
    void Victory();
    // The animation events "StartDagger", "DaggerOn", "DaggerOff", "EndDagger", "Shoot" and "Magic"; the
    // controller sends them as the function "AnimationEvent" with the name as its text.
    void AnimationEvent(std::string_view str);

    // ---- Movement, auto-move and mounts (PlayerMount.cpp) ----

    // Walks on its own toward the current stage's boss, or hands the walk back to the stick.
    void AutoMoveOn();
    void AutoMoveOff();
    // The ride toggle. Mounted: dismounts, clearing `ride` and `fly`.
    void Ride();
    // The fly toggle: takes off on foot; mounted, lands (refused over ground below height 0).
    void Fly();

    // ---- Casting: the hooks of the magic slots (PlayerCast.cpp) ----

    // The tier-3 cinematic's casting pose: the mage stops and neither the agent nor the stick moves it.
    void UseMagic();
    // Movement back: the agent while auto-move is on, else the stick.
    void EndUseMagic();
    // Shows front camera `number` for `delay` real seconds, then hands back to play at full speed.
    void FrontCamera(float delay, int number);
    // The meteor view: a camera behind and above `pos` watching the falling meteor for 1.25 real seconds.
    void SeeMeteo(const engine::Ref<engine::Transform>& meteo, const engine::Vector3& pos);
    // Where the nearest enemy in range stands, or the zero vector with none.
    engine::Vector3 RandomEnemyPosition() const;
    // The "Magic" event of the casting animation: releases the pending tier-3 cast of `magicType`.
    void ReleaseMagic();
    // The tier-3 wind: every whirlwind on the mage switched on.
    void StartWhirlWinds();

private:
    void AutoMoveStep();
    void Shoot();
    void ShootGuided();
    void ShootPlain(const engine::GameObject& enemy);
    // Stun and frost share one state: 6 real seconds of standing still in their own tint and word.
    void Freeze(engine::Color color, const char* koreanText);
    // The agent walks only a mage that can: alive, not stunned, not in the casting pose.
    void SetAgentRunning(bool running);
    void ShowDeathPanel(bool shown);

    // Each revival starts a new life; a stun end or a death panel from an earlier one does nothing.
    int life_ = 0;
    // Each continuous hit starts the repeat chain afresh; an older chain's check does nothing.
    int continuousChain_ = 0;
};
