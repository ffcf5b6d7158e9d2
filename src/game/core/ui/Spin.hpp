#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Button.hpp"
#include "game/core/ui/RouletteResult.hpp"

// The reward roulette's wheel on its panel. One spin per opening: the wheel turns in real time while the
// clock stands, slows by itself, and the sector nearest the needle grants its reward, stored at once.
// The panel's own pause holds the clock; the controller's close advances the stage when it should.
class Spin final : public engine::Behaviour<Spin> {
public:
    // Sector order; the orbit sectors name their orbit in the record's lists.
    enum class Reward { PowerUp, BodyAttack, Healer, RangeUp, Barrier, GuideMissile, DrainHP, LightRay };
    static constexpr int kSectors = 8;

    engine::Ref<engine::Transform> spinTransform;
    engine::Ref<engine::Transform> needle;
    // One per sector, turning with the wheel; the first child of each is the sector's icon.
    std::vector<engine::Ref<engine::Transform>> spinItem;
    engine::Ref<RouletteResult> result;
    engine::Ref<engine::Button> spinButton;

    // Scene values: the first speed in degrees per frame is this times a draw from 1 to 1.9; the
    // wheel stops below the rest speed; no sector farther than the reach from the needle is chosen.
    float baseSpeed = 200.0f;
    float restSpeed = 0.01f;
    float reach = 500.0f;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void VisitRefs(engine::RefVisitor& visit) override;

    // The spin button; refused while a spin runs and after this opening's result.
    void DoSpin();
    void PlaySpinEffect();

    // The sector nearest the needle: ties keep the lower sector, none within reach gives sector 1.
    int ChosenSector() const;
    bool spinning() const { return state_ == State::Starting || state_ == State::Turning; }
    bool spun() const { return state_ == State::Done; }
    int lastSector() const { return lastSector_; }

    // Room for the longest card text, so a result allocates nothing.
    Spin() { text_.reserve(kTextRoom); }
    Spin(const Spin& other) : Spin() { *this = other; }
    Spin& operator=(const Spin&) = default;

private:
    static constexpr std::size_t kTextRoom = 256;
    std::string text_;  // the last result's card
    enum class State { Ready, Starting, Turning, Done };

    void Result();
    // Grants the sector's reward and returns its card text, read after the reward.
    const std::string& Grant(int sector);

    State state_ = State::Ready;
    float speed_ = 0.0f;
    int lastSector_ = -1;
};
