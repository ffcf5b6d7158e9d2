/*
 * Turns toward a target each frame and decides between skill and shot, where a skill that comes
 * due ends the frame before the shot is considered. Update raises the attack trigger, while the
 * horn and the pools are spawned later, when the clip events "shoot" and "Skill" arrive, so they
 * keep step with the animation. Once it is beaten, Reward queues the ride, the hit points with
 * their save, and the removal on real-time delays.
 */
#include "game/bosses/MushRoom.hpp"

#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/Localized.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/SaveManager.hpp"
#include "game/enemies/DamageSum.hpp"
#include "game/player/Player.hpp"

namespace {

constexpr int kPollutions = 2;
constexpr int kPollutionSpreadMin = -6;  // whole metres around the mage, both ends
constexpr int kPollutionSpreadMax = 5;
constexpr float kPollutionHeight = 0.1f;
constexpr float kRideSeconds = 1.0f;
constexpr float kHitPointSeconds = 3.0f;
constexpr float kGoneSeconds = 6.0f;

}  // namespace

void MushRoom::VisitRefs(engine::RefVisitor& visit) {
    FieldCreature::VisitRefs(visit);
    visit(attackObj);
}

// It stands where it grew: turns to its target, raises its skill on a timer and shoots at close targets.
void MushRoom::Update() {
    if (!FrameTarget()) return;
    const engine::Vector3 at = target->transform().position();
    Face(at);
    if (SkillDue("skill")) return;
    // Both sides are squared: the default 500 means about 22.4 metres. Out of range the timer
    // keeps its value, so a target that returns faces the rest of the delay, not a fresh one.
    if (engine::SqrDistance(at, transform().position()) >= attackSqrDistance) return;
    Face(at);
    attackTimer -= engine::Time::deltaTime();
    if (attackTimer < 0.0f) {
        if (ani) ani->SetTrigger("attack");
        attackTimer = repeatAttackDelay;
    }
}

void MushRoom::OnAnimationEvent(const engine::AnimationEvent& event) {
    if (!Acting()) return;
    if (event.functionName == "shoot") Shoot();
    if (event.functionName == "Skill") Pollute();
}

// A horn shot from the muzzle, turned level toward the target (or the mage when nothing is sensed).
void MushRoom::Shoot() {
    const engine::GameObject* muzzle = attackObj.get();
    if (muzzle == nullptr || ObjectPooler::instance == nullptr) return;
    const engine::Vector3 from = muzzle->transform().position();
    engine::GameObject* shot = ObjectPooler::instance->GetSpawnFromPool("HornProjedtile", from);
    if (shot != nullptr) shot->transform().SetRotation(engine::YawRotation(AimPoint() - from));
}

void MushRoom::Pollute() {
    const Player* mage = Player::instance;
    if (mage == nullptr) return;
    engine::Random& random = gameObject().world().random();
    const engine::Vector3 at = mage->transform().position();
    for (int i = 0; i < kPollutions; ++i) {
        // Range leaves out its upper end, hence the + 1: a mage at x = 20 gets pools from 14 to
        // 25.
        const float x = at.x + static_cast<float>(random.Range(kPollutionSpreadMin, kPollutionSpreadMax + 1));
        const float z = at.z + static_cast<float>(random.Range(kPollutionSpreadMin, kPollutionSpreadMax + 1));
        EnemySteps::Spawn("PollutionGround", {x, kPollutionHeight, z});
    }
}

void MushRoom::Reward() {
    // The three waits start together, so the steps come 1, 3 and 6 seconds after this call, not
    // one after another.
    AfterRealSeconds(kRideSeconds, &MushRoom::GrantRide);
    AfterRealSeconds(kHitPointSeconds, &MushRoom::GrantHitPoints);
    AfterRealSeconds(kGoneSeconds, &MushRoom::Vanish);
}

void MushRoom::GrantRide() {
    PopRideButton();
    ShowDesc(Localized::Text("몸에좋은 버섯을 물리쳤습니다.", "Defeated a wild mushroom.", "乱暴なキノコをやっつけました"));
}

// The hit points and the event's flag are stored in the same save.
void MushRoom::GrantHitPoints() {
    if (AudioManager::instance != nullptr) AudioManager::instance->PlayEffect(AudioManager::EffectClips::Revival);
    SaveManager* record = SaveManager::instance;
    if (record != nullptr) {
        // Held at kMaxAddedHp, so repeated wins cannot carry the bonus past it.
        record->addedHp = std::min(DamageSum::Sum(record->addedHp, SaveManager::kMushroomHp), SaveManager::kMaxAddedHp);
        record->eventMushroom = true;
    }
    // Mage and record are checked apart: either one missing still lets the other get its part.
    if (Player* mage = Player::instance) {
        mage->RefreshFullHP();
        mage->Revival();
    }
    if (record != nullptr) record->Save();
    ShowDesc(Localized::Text("버섯을 먹자 힘이 솟아 납니다.", "On eating the mushroom, feel energetic.",
                             "キノコを食べたら力が出てきます。"));
}
