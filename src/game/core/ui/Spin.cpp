/*
 * Runs the roulette as a small state machine: OnEnable sets Ready, DoSpin asks for a start, the
 * next Update draws the speed, and later updates turn and slow the wheel until Result ends the
 * spin. Result picks a sector from the positions of the turned items, lets Grant change the
 * SaveManager record and build the card text in text_, fills the card and then has the player
 * refresh its orbits. The reward is decided by where the wheel stops, not by a separate draw.
 */
#include "game/core/ui/Spin.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Format.hpp"
#include "engine/ui/Image.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/Localized.hpp"
#include "game/core/SaveManager.hpp"
#include "game/player/Orbit.hpp"
#include "game/player/Player.hpp"

namespace {

// The shortest period an orbit can reach, whatever its level; the card shows no shorter one.
constexpr float kOrbitPeriodFloor = 0.5f;

// Gives the reward's index in the record's orbit lists. The -1 marks PowerUp, RangeUp and
// GuideMissile, which are no orbits, and Grant tests for it.
int OrbitOf(Spin::Reward reward) {
    switch (reward) {
        case Spin::Reward::BodyAttack: return static_cast<int>(Orbit::AttackType::BodyAttack);
        case Spin::Reward::Healer: return static_cast<int>(Orbit::AttackType::Healer);
        case Spin::Reward::Barrier: return static_cast<int>(Orbit::AttackType::Barrier);
        case Spin::Reward::DrainHP: return static_cast<int>(Orbit::AttackType::DrainHP);
        case Spin::Reward::LightRay: return static_cast<int>(Orbit::AttackType::LightRay);
        default: return -1;
    }
}

// One level more of orbit k, owned from now on.
void LevelUpOrbit(SaveManager& record, int k) {
    const auto index = static_cast<std::size_t>(k);
    // Each list is checked against its own size, as the two may differ in length. The level stops
    // at the int maximum, because signed overflow is undefined.
    if (index < record.orbits.size()) record.orbits[index] = true;
    if (index < record.orbitLevel.size() && record.orbitLevel[index] < std::numeric_limits<int>::max())
        ++record.orbitLevel[index];
}

// A negative stored level and an index outside the list both count as 0. The 64-bit result lets
// callers multiply the level without int overflow.
std::int64_t OrbitLevel(const SaveManager& record, int k) {
    const auto index = static_cast<std::size_t>(k);
    return index < record.orbitLevel.size() ? std::max(0, record.orbitLevel[index]) : 0;
}

// Falls by perLevel for each level down to the floor: base 11 with 1 per level gives 8 at level 3,
// 1 at level 10 and 0.5 from level 11 on.
std::string Period(std::int64_t base, std::int64_t perLevel, std::int64_t level) {
    const double period = std::max(static_cast<double>(kOrbitPeriodFloor), static_cast<double>(base - perLevel * level));
    return engine::FormatFloat(static_cast<float>(period));
}

// Builds the text in the caller's string to reuse its capacity. The value must not be that same
// string, since assign overwrites it before append reads the value.
const std::string& Card(std::string& out, const char* korean, const char* english, const std::string& value,
                        const char* koreanSuffix, const char* suffix) {
    return out.assign(Localized::Text(korean, english)).append(value).append(Localized::Text(koreanSuffix, suffix));
}

}  // namespace

// Each opening may spin again. lastSector_ is not reset, so it still tells the previous result
// until a new one comes.
void Spin::OnEnable() {
    state_ = State::Ready;
    speed_ = 0.0f;
    if (result) result->gameObject().SetActive(false);
    if (spinButton) spinButton->interactable = true;
}

// A spin cut by the close stops with the panel and grants nothing.
void Spin::OnDisable() {
    // Done is left as it is, so spun() still reports a finished spin after the panel has closed.
    if (spinning()) state_ = State::Ready;
}

void Spin::VisitRefs(engine::RefVisitor& visit) {
    visit(spinTransform);
    visit(needle);
    visit.Each(spinItem);
    visit(result);
    visit(spinButton);
}

// Only records the request; Update draws the speed. The state test refuses a second call even when
// no button is assigned to be disabled.
void Spin::DoSpin() {
    if (state_ != State::Ready) return;
    if (spinButton) spinButton->interactable = false;
    state_ = State::Starting;
}

void Spin::PlaySpinEffect() {
    if (AudioManager::instance != nullptr) AudioManager::instance->PlayEffect(AudioManager::EffectClips::SpinSound);
}

// The speed is in degrees per frame and slows by a fraction of real frame time, so the spin lasts about
// five real seconds whatever the clock.
void Spin::Update() {
    if (state_ == State::Starting) {
        // With the default baseSpeed of 200 the first speed lies between 200 and 380. The wheel
        // does not turn yet in this frame.
        speed_ = gameObject().world().random().Range(1.0f, 1.9f) * baseSpeed;
        state_ = State::Turning;
        return;
    }
    if (state_ != State::Turning) return;
    // A step normally takes off just a part of the speed, so a threshold above zero is needed to
    // end the spin.
    if (speed_ <= restSpeed) {
        Result();
        return;
    }
    // At 60 frames a second the fraction is about 0.033, so a speed of 300 drops to about 290. The
    // clamp matters for a frame longer than half a second, where a larger fraction could push the
    // speed below zero.
    speed_ = engine::Lerp(speed_, 0.0f, std::clamp(2.0f * engine::Time::unscaledDeltaTime(), 0.0f, 1.0f));
    if (spinTransform) spinTransform->Rotate(engine::Vector3(0.0f, 0.0f, speed_));
}

int Spin::ChosenSector() const {
    int chosen = 1;
    // Starting from reach means an item has to be strictly nearer than that: with a reach of 500,
    // one at exactly 500 is passed over.
    float best = reach;
    if (!needle) return chosen;
    const engine::Vector3 pin = needle->position();
    for (std::size_t i = 0; i < spinItem.size(); ++i) {
        if (!spinItem[i]) continue;
        const engine::Vector3 at = spinItem[i]->position();
        // Only x and y are measured, so a difference in depth between needle and items has no
        // effect.
        const float distance = engine::Magnitude(engine::Vector2(at.x - pin.x, at.y - pin.y));
        if (best > distance) {
            chosen = static_cast<int>(i);
            best = distance;
        }
    }
    return chosen;
}

// The state changes first, so the next Update does not come here again. The grant does not depend
// on the card: with no result assigned the reward is still given.
void Spin::Result() {
    state_ = State::Done;
    const int sector = ChosenSector();
    lastSector_ = sector;
    const std::string& text = Grant(sector);
    if (result) {
        result->gameObject().SetActive(true);
        const auto index = static_cast<std::size_t>(sector);
        // ChosenSector can answer 1 even when spinItem is empty, so the index is checked before
        // use.
        const engine::Transform* item = index < spinItem.size() ? spinItem[index].get() : nullptr;
        const engine::Image* icon = item != nullptr && item->childCount() > 0
                                        ? item->GetChild(0)->gameObject().GetComponent<engine::Image>()
                                        : nullptr;
        if (icon != nullptr && result->image) {
            result->image->sprite = icon->sprite;
            result->image->color = icon->color;
        }
        if (result->textLabel) result->textLabel->SetText(text);
    }
    // Follows Grant, which may have changed the orbit lists.
    if (Player::instance != nullptr) Player::instance->RefreshOrbit();
}

// The returned reference is to text_, so its content lasts until the next call clears it. It is
// empty when there is no record or the sector lies outside 0 to 7.
const std::string& Spin::Grant(int sector) {
    text_.clear();
    SaveManager* record = SaveManager::instance;
    if (record == nullptr || sector < 0 || sector >= kSectors) return text_;
    const auto reward = static_cast<Reward>(sector);
    const int orbit = OrbitOf(reward);
    if (orbit >= 0) {
        LevelUpOrbit(*record, orbit);
        // Kept at once: a quit before the next save would lose it.
        record->Save();
    }
    // Read after the level-up: a first Healer win from level 0 shows 1. Rewards that are no orbit
    // get 0 and do not use it.
    const std::int64_t level = orbit >= 0 ? OrbitLevel(*record, orbit) : 0;
    switch (reward) {
        case Reward::PowerUp:
            record->PowerUp();
            // The shown power is the record's value plus 10, read after PowerUp: a stored 5
            // appears as 15. Widening before the addition avoids int overflow.
            return text_.assign(Localized::Text("공격력 증가\n\n공격력 : ", "Power up\n\nPower : ", "攻撃力増加\n\n攻撃力 : "))
                .append(engine::FormatInt(static_cast<std::int64_t>(record->power) + 10));
        case Reward::BodyAttack:
            return Card(text_, "물리공격 마법석\n\n발동시간 : ", "Body Attack\n\nCooldown : ", Period(11, 1, level), "초", "s");
        case Reward::Healer:
            return Card(text_, "힐러\n\n초당 회복량 : ", "Healer\n\nrecovery per second : ", engine::FormatInt(level), "", "");
        case Reward::RangeUp:
            record->RangeUp();
            return Card(text_, "사정거리업\n\n사정거리 : ", "Attack range up\n\nAttack range : ",
                        engine::FormatInt(static_cast<std::int64_t>(record->attackRange) + 12), "", "");
        case Reward::Barrier:
            return Card(text_, "보호막\n\n딜레이 : ", "Barrier\n\nCooldown : ", Period(10, 1, level), "초", "s");
        case Reward::GuideMissile:
            record->GuideMissile();
            return Card(text_, "유도탄\n\n", "Guidemissile : ", engine::FormatInt(record->guideMissileAmount), "발 발사", "");
        case Reward::DrainHP:
            // Level 3 shows as 30%.
            return Card(text_, "HP흡수\n\n성공률 : ", "Drain HP\n\nSuccess : ", engine::FormatInt(10 * level), "%", "%");
        case Reward::LightRay:
            // Loses 2 per level: 22 at level 4, and the floor of 0.5 from level 15 on.
            return Card(text_, "마법공격 마법석\n\n시전속도 : ", "Light Ray\n\nCooldown : ", Period(30, 2, level), "초", "s");
    }
    // Each case above returns, and the range check at the top keeps out other values, so this only
    // completes the function.
    return text_;
}
