#pragma once

#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Math.hpp"

// A ballistic lob: at each switch-on it draws a launch angle and an aim point around the mage, flies the
// exact parabola of that launch on the game clock and leaves its landing effect at the aim point.
class Lob : public engine::Component {
public:
    float firingAngle = 45.0f;  // degrees; drawn again at every switch-on
    float gravity = 9.8f;       // units per second squared
    engine::Ref<engine::Transform> Projectile;

    std::uint32_t life() const { return life_; }

    void Awake() override;
    void OnEnable() override;
    void VisitRefs(engine::RefVisitor& visit) override { visit(Projectile); }

protected:
    // The aim point is drawn in whole units from -Spread() to Spread() - 1 around the mage.
    virtual int Spread() const = 0;
    // How many times higher than the launch's own arc the lob rises; it lands at the same point and time.
    virtual float Rise() const = 0;
    virtual void Land() = 0;

private:
    static constexpr float kMinFiringAngle = 40.0f;
    static constexpr float kMaxFiringAngle = 60.0f;
    static constexpr float kAimHeight = 0.5f;
    // Nearer than this the aim point is where the lob already is: it lands at once.
    static constexpr float kLandAtOnce = 0.01f;

    engine::Vector3 AimPoint();
    // The launch toward `aim`; false when there is no flight to make.
    bool Launch(const engine::Vector3& aim);
    engine::Routine SimulateProjectile();
    void LandAndEnd();

    std::uint32_t life_ = 0;
    float Vx = 0.0f;
    float Vy = 0.0f;
    float flightDuration = 0.0f;
    float elapse_time = 0.0f;
};
