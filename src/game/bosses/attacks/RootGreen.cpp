/*
 * Moves a root up, holds it and sinks it again. OnEnable starts the rise and a real-time call to
 * AfterTime, which starts the sink; the sink's completion switches the object off. Both callbacks
 * compare `life_`, so one from an earlier switch-on cannot end the present one.
 */
#include "game/bosses/attacks/RootGreen.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Random.hpp"
#include "engine/tween/Tween.hpp"

RootGreen::RootGreen(const RootGreen& other) : Behaviour(other), disableTime(other.disableTime) {}

RootGreen& RootGreen::operator=(const RootGreen& other) {
    Behaviour::operator=(other);
    disableTime = other.disableTime;
    return *this;
}

void RootGreen::OnEnable() {
    ++life_;
    StopMoves();
    engine::Random& random = gameObject().world().random();
    // The integer range leaves out its upper end, hence the + 1: stays run from 15 to 19 whole
    // seconds.
    disableTime = static_cast<float>(random.Range(kMinStaySeconds, kMaxStaySeconds + 1));
    engine::Tween::MoveY(transform(), random.Range(kMinHeight, kMaxHeight), kMoveSeconds);
    const engine::Ref<RootGreen> self(*this);
    stay_ = engine::Tween::DelayedCall(disableTime, [self, lifeNow = life_] {
                RootGreen* root = self.get();
                if (root != nullptr && root->life_ == lifeNow) root->AfterTime();
            }).SetRealTime();
}

void RootGreen::OnDisable() {
    StopMoves();
}

void RootGreen::AfterTime() {
    if (!gameObject().activeInHierarchy()) return;
    const engine::Ref<RootGreen> self(*this);
    engine::Tween::MoveY(transform(), 0.0f, kMoveSeconds).OnComplete([self, lifeNow = life_] {
        RootGreen* root = self.get();
        if (root != nullptr && root->life_ == lifeNow) root->gameObject().SetActive(false);
    });
}

void RootGreen::StopMoves() {
    stay_.Kill();
    // The rise and the sink have no handle, so they are killed through their target, the
    // transform.
    engine::Tween::KillAll(engine::Ref<engine::Transform>(transform()));
}
