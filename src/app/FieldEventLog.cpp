#include "app/FieldEventLog.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "game/bosses/FieldCreature.hpp"
#include "game/bosses/TempAni.hpp"
#include "game/core/SaveManager.hpp"

namespace app {

namespace {

struct EventLines {
    const char* offered;
    const char* fighting;
    const char* fallen;
    const char* won;
};

// By the creature's kind.
constexpr EventLines kLines[FieldEventLog::kEvents] = {
    {"the chicken's event offers a fight", "the mage fights the chicken", "the chicken falls",
     "the chicken's event is won: the horse joins the party"},
    {"the mushroom's event offers a fight", "the mage fights the mushroom", "the mushroom falls",
     "the mushroom's event is won: riding and 50 hit points for good"},
    {"the bat lord's event offers a fight", "the mage fights the bat lord", "the bat lord falls",
     "the bat lord's event is won: the bird joins the party"},
};

}  // namespace

void FieldEventLog::Observe(std::vector<const char*>& lines) {
    lines.clear();
    const SaveManager* record = SaveManager::instance;
    const engine::Transform* quests = record != nullptr ? record->questEnemies.get() : nullptr;
    if (quests == nullptr) return;
    if (!started_) {
        lines.reserve(kEvents * 4);
        for (int i = 0; i < quests->childCount(); ++i) {
            TempAni* event = quests->GetChild(i)->gameObject().GetComponent<TempAni>();
            const int kind = event != nullptr ? static_cast<int>(event->enemyType) : -1;
            if (kind >= 0 && kind < kEvents) events_[static_cast<std::size_t>(kind)] = event;
        }
    }
    for (std::size_t kind = 0; kind < events_.size(); ++kind) {
        const TempAni* event = events_[kind].get();
        if (event == nullptr) continue;
        const FieldCreature* creature = event->fighter();
        Seen now;
        now.offered = event->eventCanvas && event->eventCanvas->activeInHierarchy();
        now.fighting = creature != nullptr && creature->isActiveAndEnabled() && creature->isAlive;
        now.fallen = creature != nullptr && creature->dying();
        now.won = event->won();
        Seen& before = seen_[kind];
        if (started_) {
            const EventLines& say = kLines[kind];
            if (now.offered && !before.offered) lines.push_back(say.offered);
            if (now.fighting && !before.fighting) lines.push_back(say.fighting);
            if (now.fallen && !before.fallen) lines.push_back(say.fallen);
            if (now.won && !before.won) lines.push_back(say.won);
        }
        before = now;
    }
    started_ = true;
}

}  // namespace app
