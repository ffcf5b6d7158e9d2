#include "game/bosses/Chicken.hpp"

#include "engine/core/World.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/Localized.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/Switches.hpp"

namespace {

constexpr int kEggs = 6;
constexpr float kEggSpread = 8.0f;  // metres around the target, each way
constexpr float kHorseSeconds = 1.0f;
constexpr float kHintSeconds = 3.0f;
constexpr float kGoneSeconds = 6.0f;

}  // namespace

void Chicken::VisitRefs(engine::RefVisitor& visit) {
    FieldCreature::VisitRefs(visit);
    visit(attackObj);
}

void Chicken::Update() {
    ChaseAndAttack("cast", "run");
}

void Chicken::OnAnimationEvent(const engine::AnimationEvent& event) {
    if (event.functionName == "AttackEnd") ShowObject(attackObj, false);
    if (!Acting()) return;
    if (event.functionName == "AttackStart") ShowObject(attackObj, true);
    if (event.functionName == "Skill") LayEggs();
}

void Chicken::CloseAttack() {
    ShowObject(attackObj, false);
}

// Eggs around the target (or the mage when nothing is sensed), each announced where it will burst.
void Chicken::LayEggs() {
    engine::Random& random = gameObject().world().random();
    const engine::Vector3 t = AimPoint();
    for (int i = 0; i < kEggs; ++i) {
        const engine::Vector3 p{random.Range(t.x - kEggSpread, t.x + kEggSpread), 0.0f,
                                random.Range(t.z - kEggSpread, t.z + kEggSpread)};
        EnemySteps::Spawn("EnemyEnable", p);
        EnemySteps::Spawn("eggBomb", p);
    }
}

void Chicken::Reward() {
    AfterRealSeconds(kHorseSeconds, &Chicken::GrantHorse);
    AfterRealSeconds(kHintSeconds, &Chicken::HintRide);
    AfterRealSeconds(kGoneSeconds, &Chicken::Vanish);
}

// The event's flag is stored with the horse it grants, in one save: no record holds one without the other.
void Chicken::GrantHorse() {
    PopRideButton();
    if (SaveManager* record = SaveManager::instance) {
        record->eventChicken = true;
        record->Save();
    }
    ShowDesc(Localized::Text("말이 동료가 되었다.", "The horse join the party.", "馬が仲間になった。"));
}

void Chicken::HintRide() {
    if (AudioManager::instance != nullptr) AudioManager::instance->PlayEffect(AudioManager::EffectClips::Select);
    ShowDesc(Localized::Text("아이콘을 눌려서 말을 탈수 있습니다.", "Click icon to ride the horse.",
                             "アイコンをクリックして馬に乗ることができます。"));
}
