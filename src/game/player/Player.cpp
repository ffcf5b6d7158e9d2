/*
 * Runs the mage. Each frame Update finds the nearest enemy, turns to it and triggers a strike
 * clip, whose events come back through AnimationEvent to release the shot. Enemy triggers lead to
 * Damage, which may freeze the mage, drink a potion or end in Die, and Revival starts a new life.
 * The flags isAlive, stun, noDeal and useMagic gate these paths. Timers for the freeze, the death
 * panel and the shield compare `life_` with the value they captured, so a revival cancels the ones
 * begun before it.
 */
#include "game/player/Player.hpp"

#include <algorithm>

#include "engine/anim/Animator.hpp"
#include "engine/camera/Camera.hpp"
#include "engine/camera/CameraBrain.hpp"
#include "engine/camera/FreeLookCamera.hpp"
#include "engine/camera/ImpulseSource.hpp"
#include "engine/camera/VirtualCamera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/fx/MeshRenderer.hpp"
#include "engine/fx/SkinnedMeshRenderer.hpp"
#include "engine/nav/DestinationSetter.hpp"
#include "engine/nav/PathAgent.hpp"
#include "engine/physics/CharacterController.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/RangeSensor.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Input.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/SingleInstance.hpp"
#include "game/core/Switches.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/enemies/EnemyAttack.hpp"
#include "game/player/TargetProjectile.hpp"

Player* Player::instance = nullptr;

namespace {

constexpr float kAttackRangeBase = 12.5f;  // added to the record's range upgrades
constexpr int kBaseHp = 100;               // added to the record's hit-point upgrades
// Measured to each side of the heading, so the whole cone spans 90 degrees.
constexpr float kMountedShotCone = 45.0f;  // degrees off the mount's heading
// Compared with squared distances, so this is about 2.2 units and the auto-move arrival below
// about 31.6.
constexpr float kPunchSqrDistance = 5.0f;
constexpr float kAutoMoveArrivalSqrDistance = 1000.0f;
constexpr float kFreezeSeconds = 6.0f;
constexpr float kFlashSeconds = 0.05f;
constexpr float kContinuousCheckSeconds = 0.5f;
constexpr float kDeathPanelSeconds = 2.0f;
constexpr float kRevivalInvulnerableSeconds = 3.0f;
constexpr float kRevivalRiseSeconds = 0.7f;
constexpr float kAutoPotionShare = 0.2f;
constexpr int kTeleportCost = 5;
constexpr float kTeleportDistance = 10.0f;
constexpr float kTeleportRefillSeconds = 0.25f;
constexpr int kDragonTargetChild = 2;  // a dragon is aimed at by its body, not its root
// The Barrier orbit has to sit at this index of `orbits`, or a broken barrier re-arms the wrong
// one.
constexpr int kBarrierOrbit = static_cast<int>(Orbit::AttackType::Barrier);

// An enemy under a switched-off parent counts as gone too, which matters because references can
// outlast an enemy's time on the field.
bool IsLive(const engine::GameObject* object) {
    return object != nullptr && object->activeInHierarchy();
}

void SpawnFromPool(const char* tag, const engine::Vector3& position) {
    if (ObjectPooler::instance != nullptr) ObjectPooler::instance->SpawnFromPool(tag, position);
}

void RefreshHud() {
    if (UIManager::instance != nullptr) UIManager::instance->RefreshHP();
}

void PlayEffect(AudioManager::EffectClips clip) {
    if (AudioManager::instance != nullptr) AudioManager::instance->PlayEffect(clip);
}

// An `addedHp` of 50 gives 150; without a record the base of 100 stands alone.
float FullHpOfRecord() {
    return static_cast<float>((SaveManager::instance != nullptr ? SaveManager::instance->addedHp : 0) + kBaseHp);
}

// Without a record the delay is 0, so a strike can follow in the next frame in which time moves.
float FireSpeedOfRecord() {
    return SaveManager::instance != nullptr ? SaveManager::instance->fireSpeed : 0.0f;
}

}  // namespace

void Player::Awake() {
    // When the claim fails, Awake ends here and this object gets no sensor, so it would find no
    // enemies.
    if (!ClaimInstance(instance, *this)) return;
    rangeSensor = GetComponent<engine::RangeSensor>();
}

// Finds its parts by position and name: the first child must carry the skinned renderer, and the
// barrier must be a child named ForceField. Without that child, `barrier` keeps what it already
// held.
void Player::Start() {
    engine::Physics::IgnoreLayerCollision(engine::LayerMask::NameToLayer("Player"),
                                          engine::LayerMask::NameToLayer("Enemy"));
    ani = GetComponent<engine::Animator>();
    controller = GetComponent<engine::CharacterController>();
    impulseSource = GetComponent<engine::ImpulseSource>();
    if (engine::Transform* body = transform().GetChild(0)) {
        skinnedMeshRenderer = body->gameObject().GetComponent<engine::SkinnedMeshRenderer>();
    }
    if (engine::Transform* forceField = transform().Find("ForceField")) barrier = forceField->gameObject();
    if (mainCam) brain = mainCam->GetComponent<engine::CameraBrain>();
    // The first strike waits one full delay after the start.
    fireDelay = FireSpeedOfRecord();
    continuosAttackTransform.Reset();
    mainCam = engine::Camera::main();
    isAlive = true;
    ride = false;
    fly = false;
    stun = false;
    noDeal = false;
    autoMove = false;
    RefreshFullHP();
}

void Player::OnDestroy() {
    ReleaseInstance(instance, *this);
}

void Player::VisitRefs(engine::RefVisitor& visit) {
    visit(mainCam);
    visit(ani);
    visit(controller);
    visit(firePoint);
    visit(followCamera);
    visit(barrier);
    visit(MagicPosition);
    visit.Each(frontCamera);
    visit(freeLookCamera);
    visit(meteoCamera);
    visit(brain);
    visit(impulseSource);
    visit(rangeSensor);
    visit(nearEnemy);
    visit(magicCircle);
    visit(healEffect);
    visit(skinnedMeshRenderer);
    visit(hatRenderer);
    visit.Each(whirlWinds);
    visit(continuosAttackTransform);
    visit.Each(orbits);
    visit(aI);
    visit(setter);
    visit(thirdPersonMovement);
    visit(horseAni);
    visit(birdAni);
    visit(daggerObj);
    visit(daggerCol);
}

// The order of the early returns decides what still works in each state: the settings key comes
// first, then the dead or stunned check, then the interface and casting check, then the camera
// check. Auto-move runs only past all of them.
void Player::Update() {
    engine::World& world = gameObject().world();
    // The back key works even while dead.
    const engine::Input* input = world.FindSystem<engine::Input>();
    if (input != nullptr && input->GetKeyDown(engine::Key::Escape) && UIManager::instance != nullptr &&
        UIManager::instance->setting) {
        engine::GameObject& panel = UIManager::instance->setting->gameObject();
        panel.SetActive(!panel.activeSelf());
    }
    if (!isAlive || stun) return;
    const engine::EventSystem* events = world.FindSystem<engine::EventSystem>();
    // Returning here also stops the fire countdown, so time spent over a widget or casting does
    // not bring the next strike closer.
    if ((events != nullptr && events->IsPointerOverWidget()) || useMagic) return;
    if (!followCamera || !followCamera->gameObject().activeInHierarchy()) return;
    if (autoMove && !ride) AutoMoveStep();

    // Keeps falling below zero while no enemy is near, so the first enemy to appear is struck at
    // once. It runs on game time.
    fireDelay -= engine::Time::deltaTime();
    // Kept in a field because the shot leaves later, on the clip's event, and Shoot reads the
    // target from here.
    nearEnemy = rangeSensor ? rangeSensor->GetNearest() : nullptr;
    const engine::GameObject* enemy = nearEnemy.get();
    if (!IsLive(enemy)) return;
    const engine::Vector3 position = transform().position();
    const engine::Vector3 target = enemy->transform().position();

    if (ride) {
        if (fireDelay < 0.0f) {
            // The delay is spent even when the target is outside the mount's cone.
            fireDelay = FireSpeedOfRecord();
            // The test is strict: a target 44 degrees off the heading is shot at, one at exactly
            // 45 is not. The mount is never turned toward the enemy here.
            if (engine::Angle(target - position, transform().forward()) < kMountedShotCone && ani) {
                ani->SetTrigger("CustomShoot");
            }
        }
        return;
    }

    // Height is dropped so the mage turns without tilting. An enemy straight above or below leaves
    // a zero vector with no heading, and the check below then keeps the present rotation.
    const engine::Vector3 level(target.x - position.x, 0.0f, target.z - position.z);
    if (engine::Normalized(level) != engine::Vector3(0.0f)) transform().SetRotation(engine::LookRotation(level));
    if (fireDelay < 0.0f) {
        // Uses the full distance, height included, unlike the turn above. An enemy 2 units away
        // gives 4 and is punched; one at 3 gives 9 and is shot.
        const bool close = engine::SqrDistance(position, target) < kPunchSqrDistance;
        if (ani) ani->SetTrigger(close ? "Left Punch Attack" : "CustomShoot");
        fireDelay = FireSpeedOfRecord();
    }
}

// Walks to the current stage's boss and hands the walk back once close enough.
void Player::AutoMoveStep() {
    if (GameManager::instance == nullptr || SaveManager::instance == nullptr) return;
    engine::GameObject* boss = GameManager::instance->BossOf(SaveManager::instance->phase);
    if (boss == nullptr) return;
    if (setter) setter->target = boss->transform();
    // Arrival is tested before the agent is started, so a mage already near the boss stops without
    // taking a step.
    if (engine::SqrDistance(transform().position(), boss->transform().position()) < kAutoMoveArrivalSqrDistance) {
        if (ani) ani->SetBool("Run", false);
        SetAgentRunning(false);
        if (UIManager::instance != nullptr) UIManager::instance->StopAutoMove();
        return;
    }
    SetAgentRunning(true);
    if (ani) ani->SetBool("Run", true);
}

// The path agent may move only while it and its destination setter are on. A dead, stunned or casting
// mage never walks: its own step starts the walk again once it can.
void Player::SetAgentRunning(bool running) {
    // Asking for a walk is only a request: while any of these flags forbids it, the same call
    // switches the agent off instead.
    const bool walking = running && isAlive && !stun && !useMagic;
    if (aI) {
        aI->canMove = walking;
        aI->SetEnabled(walking);
    }
    EnableComponent(setter, walking);
}

// Only colliders tagged EnemyAttack are looked at, and one without the EnemyAttack component does
// nothing.
void Player::OnTriggerEnter(engine::Collider& other) {
    if (!isAlive || !other.gameObject().CompareTag("EnemyAttack")) return;
    if (const EnemyAttack* attack = other.GetComponent<EnemyAttack>()) Damage(*attack);
}

void Player::OnAnimationEvent(const engine::AnimationEvent& event) {
    if (event.functionName == "AnimationEvent") AnimationEvent(event.stringParameter);
}

// Strike clips call this at set moments, so damage and shots follow the animation rather than the
// trigger set in Update. Events that arrive after death are dropped, and unknown names are
// ignored.
void Player::AnimationEvent(std::string_view str) {
    if (!isAlive) return;
    if (str == "StartDagger") {
        ShowObject(daggerObj, true);
    } else if (str == "DaggerOn") {
        EnableComponent(daggerCol, true);
    } else if (str == "DaggerOff") {
        EnableComponent(daggerCol, false);
    } else if (str == "EndDagger") {
        ShowObject(daggerObj, false);
    } else if (str == "Shoot") {
        Shoot();
    } else if (str == "Magic") {
        ReleaseMagic();
    }
}

// The enemy chosen by the last Update may have fallen between the trigger and this event; then no
// shot leaves and the camera stays still.
void Player::Shoot() {
    const engine::GameObject* enemy = nearEnemy.get();
    if (!IsLive(enemy)) return;
    if (SaveManager::instance != nullptr && SaveManager::instance->guideMissile) {
        ShootGuided();
    } else {
        ShootPlain(*enemy);
    }
}

// Each guided shot picks its own detected enemy; one enemy may be picked more than once.
void Player::ShootGuided() {
    if (ObjectPooler::instance == nullptr || !rangeSensor) return;
    const engine::Vector3 muzzle = firePoint ? firePoint->position() : transform().position();
    engine::Random& random = gameObject().world().random();
    // The record is read without a check because Shoot, the caller, has already found it.
    for (int i = 0; i < SaveManager::instance->guideMissileAmount; ++i) {
        engine::GameObject* shot = ObjectPooler::instance->GetSpawnFromPool("projectile", muzzle);
        // Without a target the shot bursts in its first frame, and nothing shakes.
        const std::vector<engine::Ref<engine::GameObject>>& detected = rangeSensor->DetectedObjects();
        // Asked again for each shot, so the list is as fresh as the sensor's own. If it empties
        // midway, the shots already sent keep their targets.
        if (detected.empty()) return;
        const engine::GameObject* picked = detected[random.Range(0, static_cast<int>(detected.size()))].get();
        TargetProjectile* projectile = shot != nullptr ? shot->GetComponent<TargetProjectile>() : nullptr;
        if (projectile == nullptr) continue;
        if (picked == nullptr) {
            // A pooled shot may still hold the target of an earlier flight, so it has to be
            // cleared.
            projectile->target.Reset();
        } else if (picked->CompareTag("Dragon")) {
            projectile->target = picked->transform().GetChild(kDragonTargetChild);
        } else {
            projectile->target = picked->transform();
        }
    }
    ShakeCamera(0.1f, 0.1f);
}

void Player::ShootPlain(const engine::GameObject& enemy) {
    if (ObjectPooler::instance == nullptr) return;
    const engine::Vector3 muzzle = firePoint ? firePoint->position() : transform().position();
    engine::GameObject* shot = ObjectPooler::instance->GetSpawnFromPool("projectile", muzzle);
    if (shot != nullptr) {
        engine::Transform& projectile = shot->transform();
        // The mage already faces the enemy on foot, so its own rotation aims the shot. Riding
        // overrides that with a direct look at the enemy, and flying, tested last, overrides both.
        projectile.SetRotation(transform().rotation());
        if (ride) projectile.LookAt(enemy.transform());
        // In flight the shot keeps level: only the heading toward the target.
        if (fly) projectile.SetRotation(engine::YawRotation(enemy.transform().position() - transform().position()));
    }
    ShakeCamera(0.1f, 0.1f);
}

// The order of the steps matters. Hit points drop first, the potion may then refill them, and only
// afterwards is death tested, so a blow that would kill is survived while a potion is left and
// auto-potion is on.
void Player::Damage(const EnemyAttack& enemyAttack) {
    if (!isAlive || noDeal) return;
    if (enemyAttack.shakeCamera) ShakeCamera(0.1f, 0.1f);
    // A barrier absorbs nothing: it breaks, its orbit starts re-arming, and the hit lands in full.
    if (barrier && barrier->activeSelf()) {
        barrier->SetActive(false);
        if (kBarrierOrbit < static_cast<int>(orbits.size()) && orbits[kBarrierOrbit]) {
            orbits[kBarrierOrbit]->RefreshAttackTimer();
        }
    }
    currentHp -= static_cast<float>(enemyAttack.power);
    engine::Transform& attack = enemyAttack.transform();
    SpawnFromPool("PlayerDamage", attack.position());
    if (!enemyAttack.stunAttack && !stun) ChangeBodyColor(engine::Color::red, kFlashSeconds);
    // Freeze sets `stun`, so a blow that both stuns and frosts freezes once, as a gray stun. A
    // mage already frozen is not frozen again, and its six seconds are not extended.
    if (enemyAttack.stunAttack && !stun) Freeze(engine::Color::gray, "스턴");
    if (enemyAttack.frost && !stun) Freeze(engine::Color::blue, "빙결");
    // The check on `fullHp` keeps the division valid. With 120 full and 30 left, a blow of 10
    // leaves 20, a share of about 0.17, and a potion is drunk.
    if (SaveManager::instance != nullptr && SaveManager::instance->autoPotion && fullHp > 0.0f &&
        currentHp / fullHp < kAutoPotionShare) {
        UseHPPotion();
    }
    if (currentHp <= 0.0f) {
        currentHp = 0.0f;
        if (ride) Ride();
        Die();
    }
    if (enemyAttack.continuousAttack) {
        // Stepping back into the attack restarts its chain rather than starting a second one.
        continuosAttackTransform = attack;
        // The first hit stores chain 1. If a new hit raises the counter to 2 within the half
        // second, the first timer finds a mismatch and ends, and only the second goes on.
        engine::Tween::DelayedCall(kContinuousCheckSeconds,
                                   [mage = engine::Ref<Player>(this), chain = ++continuousChain_] {
                                       if (mage && mage->continuousChain_ == chain) mage->CheckContinousAttack();
                                   })
            .SetRealTime();
    }
    RefreshHud();
    // Comes last because the attack's data and position are read above. An attack switched off
    // here also fails the next continuous check, which ends its chain.
    if (enemyAttack.disableAfterCrash) enemyAttack.gameObject().SetActive(false);
}

// Expects a mage that is not yet stunned; Damage checks that before calling. The agent is stopped
// as well, since halting the animator alone would let the body slide on.
void Player::Freeze(engine::Color color, const char* koreanText) {
    stun = true;
    if (ani) ani->speed = 0.0f;
    SetAgentRunning(false);
    ChangeBodyColor(color, kFreezeSeconds);
    // The state words exist only in Korean.
    if (SaveManager::instance != nullptr && SaveManager::instance->language == SaveManager::Language::Korea &&
        ObjectPooler::instance != nullptr) {
        const engine::Transform* anchor = transform().GetChild(0);
        const engine::Vector3 at = anchor != nullptr ? anchor->position() : transform().position();
        ObjectPooler::instance->DamageText("DamageText", at, koreanText, color);
    }
    // A revival ends the stun itself, so this end belongs to the life it began in. Auto-move walks on
    // from the mage's next step.
    engine::Tween::DelayedCall(kFreezeSeconds, [mage = engine::Ref<Player>(this), life = life_] {
        if (!mage || mage->life_ != life) return;
        mage->stun = false;
        if (mage->ani) mage->ani->speed = 1.0f;
    }).SetRealTime();
}

// The reset holds the two renderers rather than the mage, so it needs only them to be alive.
// Either one may be absent.
void Player::ChangeBodyColor(engine::Color color, float duration) {
    if (skinnedMeshRenderer) skinnedMeshRenderer->material().SetColor(color);
    if (hatRenderer) hatRenderer->material().SetColor(color);
    engine::Tween::DelayedCall(duration, [body = skinnedMeshRenderer, hat = hatRenderer] {
        if (body) body->material().SetColor(engine::Color::white);
        if (hat) hat->material().SetColor(engine::Color::white);
    }).SetRealTime();
}

// Repeats a lingering attack: Damage arms the next check itself, so the mage is hit about every
// half second until it leaves the area, dies or the attack is switched off.
void Player::CheckContinousAttack() {
    if (!isAlive || !continuosAttackTransform) return;
    const engine::GameObject& attack = continuosAttackTransform->gameObject();
    const engine::Collider* area = attack.GetComponent<engine::Collider>();
    const EnemyAttack* record = attack.GetComponent<EnemyAttack>();
    // Only the mage's origin is tested against the collider's bounds, not its whole body. The
    // attack's components are looked up anew at each check.
    if (attack.activeInHierarchy() && area != nullptr && record != nullptr &&
        area->bounds().Contains(transform().position())) {
        Damage(*record);
        return;
    }
    continuosAttackTransform.Reset();
}

void Player::Heal(int hp) {
    if (!isAlive) return;
    // The limit is read fresh from the record, not from `fullHp`. With a limit of 100, healing 10
    // at 95 stops at 100.
    currentHp = std::min(currentHp + static_cast<float>(hp), FullHpOfRecord());
    RefreshHud();
}

// The record is not saved here: the next save keeps the potion count.
void Player::UseHPPotion() {
    SaveManager* record = SaveManager::instance;
    // An empty stock leaves hit points and effects untouched, so Damage can call this without
    // counting potions.
    if (record == nullptr || record->hpPotion <= 0) return;
    --record->hpPotion;
    currentHp = FullHpOfRecord();
    if (UIManager::instance != nullptr) {
        UIManager::instance->RefreshPotionText();
        UIManager::instance->RefreshHP();
    }
    ShowObject(healEffect, true);
    PlayEffect(AudioManager::EffectClips::Heal);
}

void Player::Die() {
    // Set before anything else, so that Update, further hits and SetAgentRunning treat the mage as
    // dead from this point on.
    isAlive = false;
    if (ani) ani->SetTrigger("Die");
    EnableComponent(aI, false);
    EnableComponent(setter, false);
    // A revival within the wait (by hand, or by a boss's fall) means there is nothing to ask.
    engine::Tween::DelayedCall(kDeathPanelSeconds, [mage = engine::Ref<Player>(this), life = life_] {
        if (mage && mage->life_ == life && !mage->isAlive) mage->ShowDeathPanel(true);
    }).SetRealTime();
}

void Player::ShowDeathPanel(bool shown) {
    if (UIManager::instance != nullptr) ShowObject(UIManager::instance->dieInfo, shown);
}

// Works in two steps: the shield, the tint and the new life begin at once, while hit points and
// control return 0.7 seconds later. Since the shield lasts 3 seconds, about 2.3 of them cover a
// mage that can move.
void Player::Revival() {
    // Raised before any timer below captures it. The pending freeze end, death panel and earlier
    // shield end still carry the old number and do nothing.
    ++life_;
    ShowDeathPanel(false);
    PlayEffect(AudioManager::EffectClips::Revival);
    SpawnFromPool("Revival", transform().position());
    // The stun ends outright: the body moves again at once.
    stun = false;
    if (ani) ani->speed = 1.0f;
    noDeal = true;
    ChangeBodyColor(engine::Color::yellow, kRevivalInvulnerableSeconds);
    const engine::Ref<Player> mage(this);
    // A second revival inside the shield gives its own full three seconds.
    engine::Tween::DelayedCall(kRevivalInvulnerableSeconds, [mage, life = life_] {
        if (mage && mage->life_ == life) mage->noDeal = false;
    }).SetRealTime();
    engine::Tween::DelayedCall(kRevivalRiseSeconds, [mage] {
        if (!mage) return;
        mage->ShakeCamera(0.5f, 10.0f);
        mage->currentHp = FullHpOfRecord();
        // Resets the animator from the death pose to its starting state before `isAlive` lets
        // Update set triggers again.
        if (mage->ani) mage->ani->Rebind();
        RefreshHud();
        mage->isAlive = true;
    }).SetRealTime();
    // Switches only the components back on; `canMove` is set again by the next auto-move step once
    // the mage is alive.
    if (autoMove) {
        EnableComponent(aI, true);
        EnableComponent(setter, true);
    }
}

// Time comes before strength in the parameters: the revival's (0.5, 10) is a half-second shake a
// hundred times stronger than a shot's (0.1, 0.1).
void Player::ShakeCamera(float shakeTime, float strength) {
    if (!impulseSource) return;
    const engine::Camera* view = mainCam ? mainCam.get() : engine::Camera::main();
    if (view == nullptr) return;
    // The source is configured before the impulse is generated, because these settings shape that
    // impulse.
    impulseSource->amplitudeGain = strength;
    impulseSource->sustainTime = shakeTime;
    impulseSource->GenerateImpulse(view->transform().forward());
}

// `fullHp` is a cached copy used for the potion share, so it has to be refreshed after the
// record's upgrade changes. Current hit points are left alone.
void Player::RefreshFullHP() {
    fullHp = FullHpOfRecord();
}

void Player::RefreshAttackRange() {
    if (!rangeSensor || SaveManager::instance == nullptr) return;
    // An upgrade value of 4 gives a radius of 16.5.
    rangeSensor->radius = static_cast<float>(SaveManager::instance->attackRange) + kAttackRangeBase;
}

// Switches on every owned orbit; none is switched off here.
void Player::RefreshOrbit() {
    if (SaveManager::instance == nullptr) return;
    const std::vector<bool>& owned = SaveManager::instance->orbits;
    // Stops at the shorter of the two lists, so a record with fewer or more entries than the scene
    // has orbits is still read within range.
    for (std::size_t i = 0; i < orbits.size() && i < owned.size(); ++i) {
        if (owned[i] && orbits[i]) orbits[i]->gameObject().SetActive(true);
    }
}

// A dash of ten units forward that costs hit points but never kills; the button refills in game time.
void Player::Teleport() {
    UIManager* hud = UIManager::instance;
    // The fill of the button is also the lock: it is emptied below, and until the refill reaches
    // 1, a quarter second later, further presses do nothing.
    if (hud == nullptr || !hud->teleport || hud->teleport->fillAmount() < 1.0f) return;
    SpawnFromPool("teleport", transform().position());
    currentHp -= static_cast<float>(kTeleportCost);
    RefreshHud();
    engine::Image& button = *hud->teleport;
    button.SetFillAmount(0.0f);
    button.color = engine::Color::gray;
    engine::Tween::Number(0.0f, 1.0f, kTeleportRefillSeconds,
                          [image = engine::Ref<engine::Image>(button)](float value) {
                              if (!image) return;
                              image->SetFillAmount(value);
                              image->color = engine::Color::white;
                          });
    // A relative move of zero length, so the mage jumps rather than glides. Facing along x from
    // (3, 2, 4), it is moved to (13, 2, 4) and then set down at (13, 0, 4).
    engine::Tween::Move(transform(), transform().forward() * kTeleportDistance, 0.0f)
        .SetRelative()
        .OnComplete([mage = engine::Ref<Player>(this)] {
            if (!mage) return;
            engine::Transform& body = mage->transform();
            const engine::Vector3 landed = body.position();
            body.SetPosition(engine::Vector3(landed.x, 0.0f, landed.z));
            SpawnFromPool("teleport", body.position());
            if (ObjectPooler::instance != nullptr) {
                // The shown number is a literal, so it must be changed together with
                // `kTeleportCost`.
                ObjectPooler::instance->DamageText("DamageText", body.position(), "5", engine::Color::red);
            }
        });
}

void Player::LightRay() {
    if (!rangeSensor || ObjectPooler::instance == nullptr) return;
    const std::vector<engine::Ref<engine::GameObject>>& detected = rangeSensor->DetectedObjects();
    if (detected.empty()) return;
    // The upper bound is exclusive, so every detected enemy can be drawn and the index stays in
    // range.
    const int index = gameObject().world().random().Range(0, static_cast<int>(detected.size()));
    // A drawn reference whose enemy is gone spends the call without a ray; no second enemy is
    // drawn.
    if (const engine::GameObject* struck = detected[index].get()) {
        ObjectPooler::instance->SpawnFromPool("LightRay", struck->transform().position());
    }
}

void Player::Victory() {
    if (ani) ani->SetBool("Victory", true);
}
