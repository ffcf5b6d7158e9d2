#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/fx/SkinnedMeshRenderer.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Math.hpp"
#include "engine/math/Random.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/tween/Tween.hpp"
#include "game/enemies/IDamageable.hpp"

class PlayerMagic;

// The hit and reward steps every common enemy takes alike: the humanoid and the creatures.
namespace EnemySteps {

// The intake's timings, in real seconds unless said otherwise.
inline constexpr float kGravityCheckSeconds = 0.5f;  // a hold is looked at again after this
inline constexpr float kCaptureSeconds = 1.0f;       // into a black hole
inline constexpr float kLiftHeight = 25.0f;          // up with a whirlwind
inline constexpr float kLiftSeconds = 3.0f;
inline constexpr float kFreezeSeconds = 10.0f;
inline constexpr float kFlashSeconds = 0.1f;
inline constexpr float kFlyAwayDistance = 5.0f;
inline constexpr float kFlyAwaySeconds = 0.5f;
inline constexpr float kFrostChance = 0.8f;  // a frost magic freezes on a draw below this

bool Treasure(std::size_t index);
int RecordPower();
void KillCount();
void Gold(int amount);
void Spawn(std::string_view tag, const engine::Vector3& position);
// Spawns `tag` at the body's feet height 1; an empty tag spawns nothing.
void HitEffect(std::string_view tag, const engine::Transform& body);

// Where floating texts and the dust appear: the body's first child.
engine::Vector3 Anchor(const engine::Transform& body);
void ShowText(const engine::Transform& body, std::string_view text, const engine::Color& color);
void ShowNumber(const engine::Transform& body, int damage);
// "Freeze" in blue, or its Korean form; `korean` shows the Korean form in every language.
void ShowFreeze(const engine::Transform& body, bool korean = false);

// A magic's damage: the record's power joins a projectile's, a found fire-wand treasure may multiply it.
int MagicDamage(const PlayerMagic& m, bool fireWandBonus, engine::Random& random);

// How a dagger blow shows its number: a critical one after "Critical!!" in grouped or plain digits; or, for
// `Word`, the red word "Critical" alone, with every blow in grouped digits under it.
enum class CriticalNumber { Grouped, Plain, Word };
// What a critical dagger blow multiplies by, both ends possible.
struct CriticalRange {
    float min = 2.0f;
    float max = 3.0f;
};
// The dagger's blow, drawn, shown and (when critical) held by a hit stop. A critical blow that takes
// `hitPoints` to nothing leaves the clock to the death that follows.
float DaggerBlow(const engine::Transform& body, engine::Random& random, CriticalNumber form,
                 std::optional<float> hitPoints = std::nullopt, CriticalRange range = {});
// A companion's blow: its flash and the power of the companion that dealt it.
float CompanionBlow(const engine::Transform& body, const engine::Collider& other);

// The drain orbit heals the mage by its level (or by `amount`), with a chance of ten per cent a level.
void DrainHeal(engine::Random& random, std::optional<int> amount = std::nullopt);

// Toward the ground under `hold` (or level with the body when `keepHeight`).
void DriftToward(engine::Transform& body, const engine::Vector3& hold, bool keepHeight = false);
// Around a whirlwind about the world's up axis.
void CircleWind(engine::Transform& body, const engine::Transform* wind);

// The gravity cast that holds an enemy, in the life it had when it did.
class GravityHold {
public:
    void Take(PlayerMagic& cast);
    void Clear() { cast_ = nullptr; }
    // The cast is still that life and still on.
    bool Holds() const;
    void Visit(engine::RefVisitor& visit) { visit(cast_); }

private:
    engine::Ref<PlayerMagic> cast_;
    std::uint32_t life_ = 0;
};

// A contact with a living enemy: a magic hits through its intake and (unless it stays on) switches off, the
// dagger and a companion's blow hit through theirs. The three tests run in this order on every contact.
void TakeMagic(engine::Collider& other, const engine::Transform& body, IDamageable& intake);
template <class Dagger, class Companion>
void Contact(engine::Collider& other, const engine::Transform& body, IDamageable& intake, Dagger&& dagger,
             Companion&& companion) {
    engine::GameObject& hitter = other.gameObject();
    if (hitter.CompareTag("PlayerMagic")) TakeMagic(other, body, intake);
    if (hitter.CompareTag("PlayerDagger")) dagger();
    if (hitter.CompareTag("FellowAttack")) companion();
}

// Runs `step` after real seconds, unless the enemy has switched off or begun another life by then.
template <class T>
void AfterRealSeconds(T& self, float seconds, void (T::*step)()) {
    const engine::Ref<T> ref(self);
    const std::uint32_t lifeNow = self.life();
    engine::Tween::DelayedCall(seconds, [ref, lifeNow, step] {
        T* enemy = ref.get();
        if (enemy == nullptr || enemy->life() != lifeNow || !enemy->gameObject().activeInHierarchy()) return;
        (enemy->*step)();
    }).SetRealTime();
}

// The body turns red and, after `seconds`, back to `originalColor` unless another life has begun.
template <class T>
void RedFlash(T& self, float seconds, bool realTime) {
    if (!self.skinnedMeshRenderer) return;
    self.skinnedMeshRenderer->material().SetColor(engine::Color::red);
    const engine::Ref<T> ref(self);
    const std::uint32_t lifeNow = self.life();
    engine::TweenHandle back = engine::Tween::DelayedCall(seconds, [ref, lifeNow] {
        T* enemy = ref.get();
        if (enemy == nullptr || enemy->life() != lifeNow || !enemy->skinnedMeshRenderer) return;
        enemy->skinnedMeshRenderer->material().SetColor(enemy->originalColor);
    });
    if (realTime) back.SetRealTime();
}

}  // namespace EnemySteps
