/*
 * Holds the scene's shared references and times the moments that stop the game clock. BossDie
 * stops the clock and queues the banner, the clock's return and the mage's revival; the banner
 * step then queues the roulette. These calls run on real time, since game time stands still
 * meanwhile. HitStop is the shorter stop, freezing the mage's animator too.
 */
#include "game/core/GameManager.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/camera/FreeLookCamera.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/tween/Tween.hpp"
#include "game/core/GameServices.hpp"
#include "game/core/SingleInstance.hpp"
#include "game/core/Switches.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/enemies/EnemySpawnPoints.hpp"
#include "game/player/Player.hpp"

GameManager* GameManager::instance = nullptr;

namespace {

// Boss death, in real seconds from the call.
constexpr float kBannerDelay = 0.5f;
constexpr float kClockStopSeconds = 1.0f;
constexpr float kRevivalDelay = 1.5f;
// Counted from the banner, not from the death: 0.5 + 3.0 puts the roulette 3.5 real seconds after
// BossDie.
constexpr float kRouletteAfterBanner = 3.0f;
constexpr float kBossDeathBlend = 0.5f;

// The camera punch when the banner shows: out and back on the play camera's lens.
constexpr float kPunchNarrow = 45.0f;
constexpr float kPunchWide = 55.0f;
constexpr float kPunchHalfSeconds = 0.1f;

// Sets the lens to 45, widens it to 55 and returns it to 45, whatever it showed before. Each step
// checks the camera again, as it may be gone by then.
void PunchFieldOfView(const engine::Ref<engine::FreeLookCamera>& camera) {
    if (!camera) return;
    // Game time on purpose: while the clock still stands the punch waits for it.
    engine::Tween::Number(kPunchNarrow, kPunchWide, kPunchHalfSeconds,
                          [camera](float value) {
                              if (camera) camera->lens.fieldOfView = value;
                          })
        .SetTarget(camera)
        .OnComplete([camera] {
            engine::Tween::Number(kPunchWide, kPunchNarrow, kPunchHalfSeconds, [camera](float value) {
                if (camera) camera->lens.fieldOfView = value;
            }).SetTarget(camera);
        });
}

}  // namespace

void GameManager::Awake() {
    // Every copy sizes the tween pools, before the registry check.
    engine::Tween::SetCapacity(kTweenCapacity, kSequenceCapacity);
    ClaimInstance(instance, *this);
}

void GameManager::OnDestroy() {
    ReleaseInstance(instance, *this);
}

void GameManager::VisitRefs(engine::RefVisitor& visit) {
    visit(archer);
    visit(knight);
    visit.Each(enemyMaterials);
    visit(iceMaterial);
    visit(commonBeeMaterial);
    visit(bossBee);
    visit(yellow);
    visit(rainbow);
    visit(dragon);
    visit.Each(bosses);
    visit(spawnPoints);
    visit(tutoStartPosition);
    visit(humanStartPosition);
    visit(elfStartPosition);
    visit(orcStartPosition);
    visit(darkStartPosition);
    visit(endingDirector);
    visit(brain);
}

// The checks run upward, so each bound is the last phase of its territory: 4 is still human, 5 to
// 9 elf, 10 to 15 orc, and 16 onward dark.
engine::Transform* GameManager::StartPositionFor(int phase) const {
    if (phase <= 0) return tutoStartPosition.get();
    if (phase <= 4) return humanStartPosition.get();
    if (phase <= 9) return elfStartPosition.get();
    if (phase <= 15) return orcStartPosition.get();
    return darkStartPosition.get();
}

engine::GameObject* GameManager::BossOf(int phase) const {
    // Phases index the list directly from 0; one outside it has no boss and gives null.
    if (phase < 0 || phase >= static_cast<int>(bosses.size())) return nullptr;
    return bosses[static_cast<std::size_t>(phase)].get();
}

void GameManager::BossDie(engine::GameObject* vcam) {
    (void)vcam;
    engine::Time::SetTimeScale(0.0f);
    // The spawner starts afresh at once; nothing is placed while the clock stands.
    if (EnemySpawnPoints* spawner = spawnPoints.get()) {
        // The running spawn routine is stopped first, so that it does not go on beside the fresh
        // start.
        spawner->StopRoutine(spawner->spawnCoroutine);
        spawner->StartToSpawn();
    }

    // The manager may be destroyed before the banner is due, so the call holds a Ref and checks
    // it.
    const engine::Ref<GameManager> self(this);
    engine::Tween::DelayedCall(kBannerDelay, [self] {
        if (self) self->ShowBossClear();
    }).SetRealTime();
    engine::Tween::DelayedCall(kClockStopSeconds, [] { ResumeGameClock(); }).SetRealTime();
    engine::Tween::DelayedCall(kRevivalDelay, [] {
        if (Player::instance != nullptr) Player::instance->Revival();
    }).SetRealTime();
}

void GameManager::ShowBossClear() {
    if (UIManager::instance != nullptr) UIManager::instance->ShowBossClearText();
    GameServices::Of(gameObject().world()).device().Vibrate();
    Player* mage = Player::instance;
    if (mage != nullptr) PunchFieldOfView(mage->freeLookCamera);
    engine::Tween::DelayedCall(kRouletteAfterBanner, [] {
        if (UIManager::instance != nullptr) UIManager::instance->ShowRoullet(true);
    }).SetRealTime();
    if (mage != nullptr && mage->brain) mage->brain->defaultBlend = kBossDeathBlend;
}

void GameManager::HitStop(float timer) {
    // A clock already slowed or stopped belongs to something else, so the hit is dropped; its own
    // resume would otherwise cut that stop short.
    if (engine::Time::timeScale() < 1.0f) return;
    // The callback keeps this same animator, so the one that was frozen is the one released, even
    // if the player instance changes meanwhile.
    const engine::Ref<engine::Animator> ani = Player::instance != nullptr ? Player::instance->ani : nullptr;
    if (ani) ani->speed = 0.0f;
    engine::Time::SetTimeScale(0.0f);
    engine::Tween::DelayedCall(timer, [ani] {
        ResumeGameClock();
        if (ani) ani->speed = 1.0f;
    }).SetRealTime();
}

void GameManager::ShowEnding() {
    ShowObject(endingDirector, true);
}
