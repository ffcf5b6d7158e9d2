/*
 * Runs a flying dragon's life: OnEnable resets it, Update chooses between breathing, chasing and
 * roaming by the squared distance to the mage, and animation events open and close the breath.
 * Creature handles the hits and calls back into the overrides here. Update does nothing while
 * isAttacking or isFrost is set, so whatever sets either flag must see it cleared again. A magic
 * kill runs MagicFall and then MagicEnding, which pops the body and pays the player through
 * delayed calls that do not need the dragon.
 */
#include "game/enemies/CommonDragon.hpp"

#include <string>
#include <string_view>

#include "engine/anim/AnimationEvent.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Random.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/Localized.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/Switches.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/enemies/DamageSum.hpp"
#include "game/player/Player.hpp"

namespace {

constexpr float kClimbSeconds = 1.0f;
constexpr float kFallSeconds = 6.0f;
constexpr float kSlayerSeconds = 1.0f;
// Counted from the kill, like the clear below. DragonSlayer starts one second in and subtracts
// that, so its waits are 4 - 1 = 3 and 7 - 1 = 6 seconds.
constexpr float kPowerSeconds = 4.0f;
constexpr float kClearSeconds = 7.0f;
constexpr int kSlayerPower = 10;

void Describe(std::string_view text) {
    const UIManager* hud = UIManager::instance;
    if (hud != nullptr && hud->descText) hud->descText->SetText(text);
}

engine::Ref<engine::Transform> Body(CommonDragon& dragon) {
    return engine::Ref<engine::Transform>(dragon.transform());
}

}  // namespace

void CommonDragon::Awake() {
    originalScale = transform().localScale();
}

void CommonDragon::OnEnable() {
    target = nullptr;
    isFrost = false;
    // A killed roam move does not run its completion, so the flag is cleared by hand; left set, it
    // would keep Update from roaming.
    moving = false;
    isAttacking = false;
    BeginLife(static_cast<float>(fullHp), BodyMaterial(), flightHeight);
    attackTimer = 1.0f;
    if (ani) {
        ani->SetBool("Fly Idle", true);
        ani->SetBool("Fly Forward", true);
    }
}

void CommonDragon::Start() {
    if (skinnedMeshRenderer) originalColor = skinnedMeshRenderer->material().color();
}

void CommonDragon::Update() {
    if (!isAlive || isAttacking || isFrost) return;
    Player* mage = Player::instance;
    if (mage == nullptr) return;
    target = mage->gameObject();
    const engine::Vector3 at = mage->transform().position();
    if (mage->fly && mage->gameObject().CompareTag("Player")) {
        const float d2 = engine::SqrDistance(transform().position(), at);
        if (d2 < attackDis) {
            moving = false;
            FaceMage(at);
            attackTimer -= engine::Time::deltaTime();
            if (attackTimer < 0.0f) {
                attackTimer = attackDelay;
                if (ani) ani->SetTrigger("Fly Fire Breath Attack High");
            }
        } else if (d2 < moveDistance) {
            // The roam move ends where it is, its flag still set.
            engine::Tween::KillAll(Body(*this));
            FaceMage(at);
            transform().SetPosition(
                engine::MoveTowards(transform().position(), at, moveSpeed * engine::Time::deltaTime()));
            // Held at one second all through the chase, so the first breath comes about a second
            // after the mage is in range; later ones wait attackDelay.
            attackTimer = 1.0f;
            if (ani) ani->SetBool("Fly Forward", true);
        } else if (!moving) {
            Roam();
        }
        return;
    }
    if (moving) return;
    // A chase follows the mage in height too and can leave the dragon low. The climb back waits
    // until the mage no longer flies.
    if (transform().localPosition().y < flightHeight)
        engine::Tween::LocalMoveY(Body(*this), flightHeight, kClimbSeconds);
    Roam();
}

void CommonDragon::FaceMage(const engine::Vector3& mage) {
    transform().SetRotation(engine::YawRotation(mage - transform().position()));
}

// Level moves, so a climb runs beside them.
void CommonDragon::Roam() {
    engine::Random& random = Rolls();
    // The upper bound is left out: a reach of 20 rolls -20 to 19, and from x = 5 a roll of -20
    // leads to -15. Each roam takes roamSeconds, so a short one is slow.
    const float x = static_cast<float>(random.Range(-roamReach, roamReach));
    const float z = static_cast<float>(random.Range(-roamReach, roamReach));
    const engine::Vector3 here = transform().position();
    const engine::Vector3 p{here.x + x, here.y, here.z + z};
    transform().LookAt(p);
    moving = true;
    engine::Tween::MoveX(Body(*this), p.x, roamSeconds).SetEase(engine::Ease::Linear);
    const engine::Ref<CommonDragon> self(*this);
    const std::uint32_t lifeNow = life();
    // X and Z run equally long, so one completion serves both. The life number stops a move of an
    // earlier life from clearing a new one's flag.
    engine::Tween::MoveZ(Body(*this), p.z, roamSeconds).SetEase(engine::Ease::Linear).OnComplete([self, lifeNow] {
        if (CommonDragon* dragon = self.get(); dragon != nullptr && dragon->life() == lifeNow) dragon->moving = false;
    });
}

void CommonDragon::OnAnimationEvent(const engine::AnimationEvent& event) {
    const std::string& name = event.functionName;
    if (name == "StartBreath") isAttacking = true;
    if (name == "EndBreath") isAttacking = false;
    // A breath that a death or a freeze cut short burns nothing.
    if (name == "Fire" && isAlive && !isFrost && breath) breath->gameObject().SetActive(true);
    if (name == "EndFire") CloseAttack();
}

void CommonDragon::OnDisable() {
    target = nullptr;
    CloseAttack();
    engine::Tween::KillAll(Body(*this));
}

const Creature::Rules& CommonDragon::rules() const {
    // With Mark, Damage records the hold and returns, so a gravity cast costs no hit points.
    // Fields not named here keep their defaults: a black hole or whirlwind still takes the dragon.
    static const Rules kDragon{.hold = Rules::Hold::Mark,
                               .fireWandBonus = false,
                               .critical = EnemySteps::CriticalNumber::Plain};
    return kDragon;
}

engine::Material* CommonDragon::BodyMaterial() const {
    return GameManager::instance != nullptr ? GameManager::instance->dragon.get() : nullptr;
}

void CommonDragon::HoldStill(bool frozen) {
    isFrost = frozen;
}

void CommonDragon::CloseAttack() {
    if (breath) breath->gameObject().SetActive(false);
    isAttacking = false;
}

void CommonDragon::MagicFall() {
    if (ani) ani->SetTrigger("Fly Die");
    engine::Tween::MoveY(Body(*this), 0.0f, kFallSeconds);
}

// MagicKill comes here only when the magic does not knock the body away. Captures, lifts, dagger
// and companion kills end elsewhere and bring no title or power.
void CommonDragon::MagicEnding() {
    EnemySteps::AfterRealSeconds(*this, kSlayerSeconds, &CommonDragon::DragonSlayer);
}

// The title, the power it brings and the message's clear run on after the dragon is gone, but the power
// only joins the run the dragon fell in.
void CommonDragon::DragonSlayer() {
    Describe(Localized::Text("드래곤 슬레이어", "Dragon slayer.", "ドラゴンスレイヤ"));
    PopNow();
    const SaveManager* record = SaveManager::instance;
    const int run = record != nullptr ? record->runResets : 0;
    // The callback keeps the run number instead of the dragon and looks SaveManager up afresh. Sum
    // clamps, so a power of INT_MAX - 5 becomes INT_MAX.
    engine::Tween::DelayedCall(kPowerSeconds - kSlayerSeconds, [run] {
        SaveManager* now = SaveManager::instance;
        if (now == nullptr || now->runResets != run) return;
        now->power = DamageSum::Sum(now->power, kSlayerPower);
        Describe(Localized::Text("공격력 + 10", "Power + 10"));
    }).SetRealTime();
    engine::Tween::DelayedCall(kClearSeconds - kSlayerSeconds, [] { Describe(""); }).SetRealTime();
}

void CommonDragon::VisitRefs(engine::RefVisitor& visit) {
    Creature::VisitRefs(visit);
    visit(breath);
}
