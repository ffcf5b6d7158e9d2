#include "game/core/scene/FireWork.hpp"

#include "engine/core/World.hpp"
#include "engine/tween/Tween.hpp"
#include "game/core/ObjectPooler.hpp"

namespace {

// Where the bursts may go off, whole metres, both ends.
constexpr int kXFrom = 200, kXTo = 249;
constexpr int kYFrom = 30, kYTo = 49;
constexpr int kZFrom = 50, kZTo = 249;

}  // namespace

// Each series runs to its end, also when the object hides or shows again meanwhile.
void FireWork::OnEnable() {
    const engine::Ref<FireWork> self(this);
    for (int i = 0; i < kBursts; ++i) {
        engine::Tween::DelayedCall(static_cast<float>(i), [self] {
            const FireWork* show = self.get();
            if (show == nullptr || ObjectPooler::instance == nullptr) return;
            engine::Random& random = show->gameObject().world().random();
            const engine::Vector3 at{static_cast<float>(random.Range(kXFrom, kXTo + 1)),
                                     static_cast<float>(random.Range(kYFrom, kYTo + 1)),
                                     static_cast<float>(random.Range(kZFrom, kZTo + 1))};
            ObjectPooler::instance->SpawnFromPool("Firework", at);
        }).SetRealTime();
    }
}
