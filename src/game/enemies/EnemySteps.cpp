/*
 * Holds the steps that enemy classes call from their own contact, damage and update handlers. A
 * magic contact goes through TakeMagic into the enemy's own intake, while the dagger and companion
 * steps return their damage as a number and leave the hit points to the caller. Save record,
 * object pool, game manager and mage are looked up through their singletons on each call, and the
 * part that needs an absent one is skipped or counts as zero. GravityHold is the one piece here
 * that keeps state between calls.
 */
#include "game/enemies/EnemySteps.hpp"

#include <array>
#include <span>

#include "engine/core/Time.hpp"
#include "engine/math/Format.hpp"
#include "engine/physics/Collider.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/Localized.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/SaveManager.hpp"
#include "game/enemies/DamageSum.hpp"
#include "game/magic/PlayerMagic.hpp"
#include "game/player/Fellow.hpp"
#include "game/player/FellowAttack.hpp"
#include "game/player/Player.hpp"

namespace EnemySteps {

namespace {

constexpr std::size_t kFireWandTreasure = 0;
constexpr int kRollEnd = 100;  // the hits' rolls are whole numbers 0..99
constexpr int kDaggerBonus = 15;
// Compared with <=, so the rolls 0 to 19 are critical: 20 out of 100.
constexpr int kDaggerCriticalRoll = 19;
constexpr float kDaggerHitStopSeconds = 0.2f;
constexpr std::size_t kDrainOrbit = 3;
constexpr std::int64_t kDrainChancePerLevel = 10;
constexpr float kGravityPullSpeed = 4.0f;
constexpr float kWhirlDegreesPerSecond = 500.0f;

SaveManager* Record() {
    return SaveManager::instance;
}

// "Critical!!", a line break, then the blow, without allocating.
void ShowCritical(const engine::Transform& body, float damage, CriticalNumber form) {
    if (ObjectPooler::instance == nullptr) return;
    constexpr std::string_view kCritical = "Critical!!\n";
    std::array<char, kCritical.size() + engine::kFormatBufferSize> text{};
    kCritical.copy(text.data(), kCritical.size());
    // The digits go straight behind the prefix so that one view can cover both. This relies on the
    // formatter writing from the start of `rest`; the view's length then ends the text, with no
    // terminator needed.
    const std::span<char> rest = std::span<char>(text).subspan(kCritical.size());
    const std::string_view digits = form == CriticalNumber::Grouped
                                        ? engine::FormatGrouped(static_cast<double>(damage), rest)
                                        : engine::FormatFloat(damage, rest);
    const std::string_view shown(text.data(), kCritical.size() + digits.size());
    ObjectPooler::instance->CriticalDamageText("DamageText", Anchor(body), shown, engine::Color::red);
}

}  // namespace

// The size test must come before the element is read: an index past the end of the list counts as
// not found, and so does a missing record.
bool Treasure(std::size_t index) {
    const SaveManager* record = Record();
    return record != nullptr && index < record->findedTreasurebox.size() && record->findedTreasurebox[index];
}

int RecordPower() {
    return Record() != nullptr ? Record()->power : 0;
}

void KillCount() {
    if (SaveManager* record = Record()) record->EnemyDieCount();
}

void Gold(int amount) {
    if (SaveManager* record = Record()) record->GetGold(amount);
}

void Spawn(std::string_view tag, const engine::Vector3& position) {
    if (ObjectPooler::instance != nullptr) ObjectPooler::instance->SpawnFromPool(tag, position);
}

void HitEffect(std::string_view tag, const engine::Transform& body) {
    if (tag.empty()) return;
    const engine::Vector3 here = body.position();
    // Uses a fixed world height of 1 rather than the body's own, so an enemy lifted off the ground
    // still shows its effect below, near the ground.
    Spawn(tag, {here.x, 1.0f, here.z});
}

// A tagged hitter without a PlayerMagic is ignored. The magic is switched off last, after the
// intake has read it, because switching off may run handlers that change its state.
void TakeMagic(engine::Collider& other, const engine::Transform& body, IDamageable& intake) {
    engine::GameObject& hitter = other.gameObject();
    PlayerMagic* magic = hitter.GetComponent<PlayerMagic>();
    if (magic == nullptr) return;
    HitEffect(magic->hitEffect, body);
    intake.Damage(*magic);
    if (!magic->dontdisableAfterCrash) hitter.SetActive(false);
}

// A body without children serves as its own anchor, so the text still appears.
engine::Vector3 Anchor(const engine::Transform& body) {
    const engine::Transform* anchor = body.GetChild(0);
    return anchor != nullptr ? anchor->position() : body.position();
}

void ShowText(const engine::Transform& body, std::string_view text, const engine::Color& color) {
    if (ObjectPooler::instance != nullptr)
        ObjectPooler::instance->DamageText("DamageText", Anchor(body), text, color);
}

// A hit's number: whole, in plain digits.
void ShowNumber(const engine::Transform& body, int damage) {
    engine::FormatBuffer digits;
    ShowText(body, engine::FormatInt(damage, digits), engine::Color::white);
}

void ShowFreeze(const engine::Transform& body, bool korean) {
    ShowText(body, korean ? std::string_view("빙결") : Localized::Text("빙결", "Freeze"), engine::Color::blue);
}

// The multiplier is drawn only when the caller allows it, the magic carries the fire-wand flag and
// the treasure is found. A sum of 100 with a draw of 1.25 becomes 125; otherwise the sum is
// returned as it is.
int MagicDamage(const PlayerMagic& m, bool fireWandBonus, engine::Random& random) {
    int p = m.isProjectile ? DamageSum::Sum(m.power, RecordPower()) : m.power;
    if (fireWandBonus && m.fireWand && Treasure(kFireWandTreasure))
        p = DamageSum::Truncated(static_cast<float>(p) * random.Range(1.1f, 1.5f));
    return p;
}

// Returns the damage without subtracting it. With a base blow of 50, a roll of 19 and a factor of
// 2.5 the result is 125, while a roll of 20 leaves 50. Against 120 hit points those 125 kill, so
// no hit stop is requested.
float DaggerBlow(const engine::Transform& body, engine::Random& random, CriticalNumber form,
                 std::optional<float> hitPoints, CriticalRange range) {
    const int r = random.Range(0, kRollEnd);
    const int blow = DamageSum::Sum(RecordPower(), kDaggerBonus);
    float d = static_cast<float>(blow);
    const bool critical = r <= kDaggerCriticalRoll;
    if (critical) {
        d *= random.Range(range.min, range.max);
        if (form == CriticalNumber::Word) {
            ShowText(body, "Critical", engine::Color::red);
        } else {
            ShowCritical(body, d, form);
        }
        // Callers that pass no hit points get the hit stop on every critical blow, since a kill
        // cannot be recognised.
        const bool kills = hitPoints.has_value() && *hitPoints - d <= 0.0f;
        if (!kills && GameManager::instance != nullptr) GameManager::instance->HitStop(kDaggerHitStopSeconds);
    }
    // The Word form has shown no number yet, so each blow gets one here. In the other forms a
    // critical blow already carries its digits behind the word, and a second number would show it
    // twice.
    if (form == CriticalNumber::Word) {
        engine::FormatBuffer digits;
        ShowText(body, engine::FormatGrouped(static_cast<double>(d), digits), engine::Color::white);
    } else if (!critical) {
        ShowNumber(body, blow);
    }
    return d;
}

// The flash comes first and appears even when no companion can be found, in which case the blow is
// worth 0.
float CompanionBlow(const engine::Transform& body, const engine::Collider& other) {
    HitEffect("projectileFlash", body);
    const FellowAttack* blow = other.gameObject().GetComponent<FellowAttack>();
    const GameManager* registry = GameManager::instance;
    if (blow == nullptr || registry == nullptr) return 0.0f;
    // Any job other than Knight is answered with the archer's power, so a new job needs its own
    // case here.
    const Fellow* fellow = blow->job == Fellow::Job::Knight ? registry->knight.get() : registry->archer.get();
    return fellow != nullptr ? static_cast<float>(fellow->attackPower) : 0.0f;
}

void DrainHeal(engine::Random& random, std::optional<int> amount) {
    const SaveManager* record = Record();
    if (record == nullptr || kDrainOrbit >= record->orbits.size() || !record->orbits[kDrainOrbit]) return;
    const int orbitLevel = kDrainOrbit < record->orbitLevel.size() ? record->orbitLevel[kDrainOrbit] : 0;
    // Widened before the multiplication so that a large level cannot overflow an int. From level
    // 10 on the chance is at least 100 and every roll passes.
    const std::int64_t chance = static_cast<std::int64_t>(orbitLevel) * kDrainChancePerLevel;
    if (random.Range(0, kRollEnd) <= chance && Player::instance != nullptr) {
        // A given amount replaces only the size of the heal; the chance still follows the orbit's
        // level.
        Player::instance->Heal(amount.value_or(orbitLevel));
    }
}

void DriftToward(engine::Transform& body, const engine::Vector3& hold, bool keepHeight) {
    const engine::Vector3 here = body.position();
    const engine::Vector3 under{hold.x, keepHeight ? here.y : 0.0f, hold.z};
    // Normalizing makes the speed constant at any distance: a frame of 0.02 seconds moves the body
    // 0.08 units.
    body.SetPosition(here + engine::Normalized(under - here) * (engine::Time::deltaTime() * kGravityPullSpeed));
}

void CircleWind(engine::Transform& body, const engine::Transform* wind) {
    if (wind == nullptr) return;
    // Scaled by frame time, so a frame of 0.02 seconds turns the body 10 degrees around the wind.
    body.RotateAround(wind->position(), {0.0f, 1.0f, 0.0f}, kWhirlDegreesPerSecond * engine::Time::deltaTime());
}

// Stores the life number beside the reference, because a magic object that is switched on again is
// the same object in a new life.
void GravityHold::Take(PlayerMagic& cast) {
    cast_ = engine::Ref<PlayerMagic>(cast);
    life_ = cast.life();
}

// A hold taken in life 7 ends when the object has gone, is inactive or has reached life 8. After
// Clear the reference is null and the answer is false.
bool GravityHold::Holds() const {
    const PlayerMagic* cast = cast_.get();
    return cast != nullptr && cast->life() == life_ && cast->gameObject().activeInHierarchy();
}

}  // namespace EnemySteps
