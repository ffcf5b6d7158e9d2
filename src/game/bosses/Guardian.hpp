#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/TweenHandle.hpp"
#include "game/bosses/CasterBoss.hpp"

// An archer: shots at the mage unless it is stunned, blue markers and cross-fire around its target, and
// an aimed beam that it draws for two seconds standing before the beam's hit object shows. It takes up its
// fight only on its first frame; every later switch-on only heals it and puts it back at its place.
class Guardian final : public engine::Behaviour<Guardian, CasterBoss> {
public:
    static constexpr int kBlueMarkers = 6;
    static constexpr int kCrossFires = 3;

    engine::Ref<engine::GameObject> firePoint;
    engine::Ref<engine::GameObject> skillAttack;  // the beam's hit object
    engine::Ref<engine::GameObject> flake;        // hidden when it falls
    // Scene values: how far the markers and the cross-fire fall around the target, and how long the beam
    // shows once drawn, in real seconds.
    float markerSpread = 15.0f;
    float crossFireSpread = 20.0f;
    float beamSeconds = 0.5f;

    Guardian();
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void VisitRefs(engine::RefVisitor& visit) override;
    // "Shoot": one shot from the bow.
    void AnimationEvent(std::string_view str) override;

protected:
    bool Skills(float dt) override;
    void Attack() override;
    void BeforeFall() override;

private:
    void StartAim();
    void Drawn(std::uint32_t aim);
    void EndAim();
    void HideBeam(std::uint32_t aim);
    void StopDrawing();
    engine::Vector3 Around(float spread, float height);

    engine::TweenHandle drawing_;
    std::uint32_t aim_ = 0;  // the latest aim; a beam of an earlier one does not show
};
