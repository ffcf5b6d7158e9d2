#include "game/bosses/LastBoss.hpp"

#include "engine/camera/ImpulseListener.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Random.hpp"
#include "engine/tween/Tween.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/Localized.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/Switches.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/enemies/EnemySpawnPoints.hpp"
#include "game/magic/PlayerMagic.hpp"
#include "game/player/Player.hpp"

namespace {

constexpr float kFrostChance = 0.8f;
constexpr int kTreasureFreezeBelow = 5;  // of 100
constexpr float kTreasureFreezeSeconds = 10.0f;
constexpr std::size_t kFireWandTreasure = 0;
constexpr std::size_t kFreezeTreasure = 1;
constexpr float kFireWandMin = 1.1f;
constexpr float kFireWandMax = 1.5f;
constexpr float kSwallowSeconds = 1.0f;
constexpr float kRampFrom = 0.01f;
// The death's steps, in real seconds.
constexpr float kFirstClearAt = 1.0f;
constexpr float kEndingAt = 3.0f;

bool Treasure(std::size_t index) {
    const SaveManager* record = SaveManager::instance;
    return record != nullptr && index < record->findedTreasurebox.size() && record->findedTreasurebox[index];
}

}  // namespace

// A new fight, also in a later run: back at its place, whole, chasing afresh and seen through the mage's
// camera, not the one its last death left on.
void LastBoss::OnEnable() {
    BeginLife();
    ResetFightState();
    dying_ = false;
    isAlive = true;
    currentHp = fullHp;
    // A swallow of the last life stops where it was.
    engine::Tween::KillAll(engine::Ref<engine::Object>(&transform()));
    transform().SetLocalPosition(originalpos);
    transform().SetLocalScale(originalScale_);
    SetAgent(true);
    EnableComponent(aIDestination, true);
    if (aIDestination) aIDestination->target = nullptr;
    for (const engine::Ref<engine::GameObject>& aura : auras)
        ShowObject(aura, true);
    ShowFrontCamera(false);
    if (ani) ani->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    RefreshHP();
}

// The ending's end switches the boss off: its death view goes with it.
void LastBoss::OnDisable() {
    StoryBoss::OnDisable();
    ShowFrontCamera(false);
}

void LastBoss::VisitRefs(engine::RefVisitor& visit) {
    StoryBoss::VisitRefs(visit);
    visit(frontCamera);
    visit.Each(auras);
}

void LastBoss::ShowFrontCamera(bool on) {
    if (!frontCamera) return;
    // Shakes must not move the view of the death.
    EnableComponent(frontCamera->GetComponent<engine::ImpulseListener>(), !on);
    frontCamera->SetActive(on);
}

// ---- Meeting ----

void LastBoss::StartMeeting() {
    if (ani) {
        ani->Rebind();
        ani->SetBool("Talking", true);
    }
    OpenMeeting(1.0f);
    AfterRealSeconds(meetingSeconds, &LastBoss::EndMeeting);
}

void LastBoss::EndMeeting() {
    CloseMeeting("Talking");
}

bool LastBoss::MeetWithoutEvent() {
    const Player* mage = Player::instance;
    if (mage == nullptr || engine::SqrDistance(mage->transform().position(), transform().position()) > meetSqrDistance)
        return false;
    meetPlayer = true;
    if (ani) {
        ani->SetBool("Talking", false);
        ani->SetBool("Fly Idle", true);
    }
    if (aIDestination) aIDestination->target = mage->transform();
    return true;
}

engine::Vector3 LastBoss::ShotAim() const {
    if (Player::instance != nullptr) return Player::instance->transform().position();
    return AimPoint();
}

// ---- Hits ----

void LastBoss::TakeMagic(PlayerMagic& magic) {
    if (magic.isGravity) StartGravity(magic);
    if (magic.isBlackhole) {
        if (isAffectBlackHole) {
            Swallow(magic);
            return;
        }
        ShowText(Localized::Text("중력저항", "Gravity resist"), engine::Color::black);
    }
    engine::Random& random = gameObject().world().random();
    if (random.Range(0, 100) < kTreasureFreezeBelow && Treasure(kFreezeTreasure)) Freeze(kTreasureFreezeSeconds, false);
    if (magic.frost && random.Value() < kFrostChance) Freeze(static_cast<float>(magic.frostTime), true);
    std::int64_t p = HitPoints(magic);
    if (magic.fireWand && Treasure(kFireWandTreasure)) {
        p = static_cast<std::int64_t>(static_cast<double>(p) * random.Range(kFireWandMin, kFireWandMax));
    }
    TakePoints(p);
    if (currentHp <= 0.0f) Death();
}

void LastBoss::TakeDagger() {
    if (DaggerHit()) Death();
}

// Swallowed into the hole; the last stage cannot be left without its boss, so the swallow ends in the
// death and the ending.
void LastBoss::Swallow(PlayerMagic& hole) {
    isAlive = false;
    SetAgent(false);
    const engine::Ref<engine::Transform> body(transform());
    engine::Tween::Scale(body, 0.0f, kSwallowSeconds);
    const engine::Ref<LastBoss> self(this);
    const std::uint32_t lifeNow = life();
    engine::Tween::Move(body, hole.transform().position(), kSwallowSeconds)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([self, lifeNow] {
            if (LastBoss* boss = self.get(); boss != nullptr && boss->IsLife(lifeNow)) boss->Death();
        });
}

// ---- Death and the ending ----

void LastBoss::Death() {
    if (dying_) return;  // once per life, whichever hit or swallow came first
    dying_ = true;
    for (const engine::Ref<engine::GameObject>& aura : auras)
        ShowObject(aura, false);
    if (AudioManager::instance != nullptr) AudioManager::instance->PlayEffect(AudioManager::EffectClips::BossDie);
    isAlive = false;
    if (SaveManager::instance != nullptr) SaveManager::instance->dialogueIndex = -1;
    SwitchOffHitObjects();
    if (ani) {
        ani->SetTrigger("Die");
        ani->updateMode = engine::AnimatorUpdateMode::Normal;
    }
    EnableComponent(rVO, false);
    SetAgent(false);
    EnableComponent(aIDestination, false);
    ShowFrontCamera(true);
    engine::Time::SetTimeScale(deathClock);
    EnableComponent(Player::instance, false);
    if (GameManager::instance != nullptr && GameManager::instance->brain) GameManager::instance->brain->defaultBlend = 0.0f;
    // The ramp runs on the clock it sets, so it climbs slowly at first; an open panel keeps its clock.
    const engine::Ref<LastBoss> self(this);
    engine::Tween::Number(kRampFrom, 1.0f, rampSeconds,
                          [](float value) {
                              ResumeGameClock(value);
                          })
        .SetTarget(self);
    AfterRealSeconds(kFirstClearAt, &LastBoss::FirstClear);
    AfterRealSeconds(kEndingAt, &LastBoss::StartEnding);
}

void LastBoss::FirstClear() {
    if (ObjectPooler::instance != nullptr) ObjectPooler::instance->DisableAll();
}

void LastBoss::StartEnding() {
    GameManager* registry = GameManager::instance;
    if (registry != nullptr) {
        if (EnemySpawnPoints* spawner = registry->spawnPoints.get()) spawner->StopSpawn();
    }
    FirstClear();
    if (registry != nullptr) registry->ShowEnding();
}
