#pragma once

#include "engine/anim/Animator.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

// A villager's pose, taken whenever it is shown; the scene may change it through ChangeAni.
class NPCAni final : public engine::Behaviour<NPCAni> {
public:
    enum class AniList { Idle = 0, LookUPWaveHand = 1, Talk = 2, FlyIdle = 3 };

    engine::Ref<engine::Animator> animator;
    AniList ani = AniList::Idle;

    void OnEnable() override;
    void OnDisable() override;
    void VisitRefs(engine::RefVisitor& visit) override { visit(animator); }

    // Back to the default pose, then pose `num`; a number that names no pose leaves the default. The
    // stored pose stays as it is.
    void ChangeAni(int num);

private:
    void Pose(int num);
};
