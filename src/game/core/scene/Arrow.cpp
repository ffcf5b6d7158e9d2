#include "game/core/scene/Arrow.hpp"

#include "engine/math/Math.hpp"
#include "game/core/SaveManager.hpp"

// A stage outside the list, or a boss standing on the arrow, leaves the arrow as it was.
void Arrow::Update() {
    const SaveManager* record = SaveManager::instance;
    if (record == nullptr || record->phase < 0 || record->phase >= static_cast<int>(bosses.size())) return;
    const engine::Transform* boss = bosses[static_cast<std::size_t>(record->phase)].get();
    if (boss == nullptr) return;
    const engine::Vector3 toward = boss->position() - transform().position();
    if (toward.x == 0.0f && toward.z == 0.0f) return;
    const float yaw = engine::EulerAngles(engine::LookRotation(toward, engine::kWorldUp)).y;
    transform().SetRotation(engine::Euler(90.0f, yaw, 0.0f));
}
