#include "app/Autopilot.hpp"

#include <limits>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Button.hpp"
#include "game/bosses/FieldCreature.hpp"
#include "game/bosses/TempAni.hpp"
#include "game/core/SaveManager.hpp"
#include "game/player/Player.hpp"

namespace app {

namespace {

constexpr float kFieldEventMetres = 40.0f;  // a field event this near is worth the detour
constexpr float kWaitingCloseMetres = 5.0f;  // walked up to this close, well inside where its canvas opens
constexpr float kFightingCloseMetres = 8.0f;

// A waiting event whose canvas can still open, or a creature that fights.
bool WorthWalkingTo(const TempAni& event, float& close) {
    if (!event.gameObject().activeInHierarchy()) return false;
    const FieldCreature* creature = event.fighter();
    if (creature != nullptr && creature->isActiveAndEnabled() && creature->isAlive) {
        close = kFightingCloseMetres;
        return true;
    }
    close = kWaitingCloseMetres;
    return event.isActiveAndEnabled() && !event.meet && (creature == nullptr || !creature->dying());
}

}  // namespace

// The way to the nearest field event worth walking to, on the ground; false when there is none near.
bool Autopilot::FieldEventDirection(engine::Vector3& toward) const {
    const SaveManager* record = SaveManager::instance;
    const Player* mage = Player::instance;
    const engine::Transform* quests = record != nullptr ? record->questEnemies.get() : nullptr;
    if (quests == nullptr || mage == nullptr) return false;
    const engine::Vector3 at = mage->transform().position();
    float nearest = kFieldEventMetres;
    bool found = false;
    for (int i = 0; i < quests->childCount(); ++i) {
        const TempAni* event = quests->GetChild(i)->gameObject().GetComponent<TempAni>();
        float close = 0.0f;
        if (event == nullptr || !WorthWalkingTo(*event, close)) continue;
        engine::Vector3 way = event->transform().position() - at;
        way.y = 0.0f;
        const float distance = engine::Magnitude(way);
        if (distance >= nearest || distance <= close) continue;
        nearest = distance;
        toward = way;
        found = true;
    }
    return found;
}

// An event's canvas that shows: its Fight button.
bool Autopilot::TapFieldEventFight() {
    const SaveManager* record = SaveManager::instance;
    const engine::Transform* quests = record != nullptr ? record->questEnemies.get() : nullptr;
    if (quests == nullptr) return false;
    for (int i = 0; i < quests->childCount(); ++i) {
        const TempAni* event = quests->GetChild(i)->gameObject().GetComponent<TempAni>();
        const engine::GameObject* canvas = event != nullptr ? event->eventCanvas.get() : nullptr;
        if (canvas == nullptr || !canvas->activeInHierarchy()) continue;
        if (TapNamed(*canvas, "FightButton")) return true;
    }
    return false;
}

}  // namespace app
