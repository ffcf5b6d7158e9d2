#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Ref.hpp"
#include "game/bosses/FlyingBoss.hpp"

// A flying boss that hovers on a sine as it chases: its blows call a rain of lightning markers around what
// it fights, and every cycle of blows ends with a shot at the mage's muzzle, upward too.
class Horn final : public engine::Behaviour<Horn, FlyingBoss> {
public:
    // The hover: height = middle + swing × sin(rate × hover clock).
    struct Hover {
        float middle = 0.0f;
        float swing = 0.0f;
        float rate = 0.0f;
    };
    // The lightning rain of its "Skill": markers one after another in real time, each on a random spot of
    // the square of half-side `spread` around the target.
    struct Rain {
        int markers = 0;
        float every = 0.0f;
        float spread = 0.0f;
        float height = 0.0f;
    };

    engine::Ref<engine::GameObject> firePoint;  // muzzle of the shot and of the sparkle
    Hover hover;
    Rain rain;

    Horn();
    void Update() override;
    void VisitRefs(engine::RefVisitor& visit) override;
    // "Shoot" and "Skill".
    void AnimationEvent(std::string_view str) override;

protected:
    void MeetingPose() override;
    void FightPose() override;

private:
    void Float();
    void Shoot();
    void CallLightning();
    void PlaceMarker(std::uint32_t life);
    engine::Vector3 Muzzle() const;
};
