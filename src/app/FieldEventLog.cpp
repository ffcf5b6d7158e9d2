/*
 * Compares the field's present state with the state kept from the previous look and turns each
 * change from false to true into one fixed line. Observe empties the caller's list, lets
 * ObserveTreasures handle boxes and bards, and then goes through the quest events. Both halves
 * share started_, which stays false throughout the first look so that it stores state without
 * reporting it; it must therefore be set after both have run. The lines are string literals, so
 * the pointers handed out stay valid and need no owner.
 */
#include "app/FieldEventLog.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "game/bosses/FieldCreature.hpp"
#include "game/bosses/TempAni.hpp"
#include "game/core/Poet.hpp"
#include "game/core/SaveManager.hpp"
#include "game/services/AdManager.hpp"

namespace app {

namespace {

// One text for each flag of Seen, in the order an event runs through them.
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

// This table and the two for the bards share one index, the number in the text less one.
constexpr const char* kBoxOpened[FieldEventLog::kBoxes] = {
    "treasure box 1 is opened: fire magic hits harder", "treasure box 2 is opened: magic may freeze",
    "treasure box 3 is opened: the whirlwind ignores wind resistance",
    "treasure box 4 is opened: the lightning slot cools down faster"};
constexpr const char* kBardOffers[FieldEventLog::kBoxes] = {"bard 1 offers a hint", "bard 2 offers a hint",
                                                             "bard 3 offers a hint", "bard 4 offers a hint"};
constexpr const char* kBardHints[FieldEventLog::kBoxes] = {
    "bard 1's hint shows treasure box 1", "bard 2's hint shows treasure box 2", "bard 3's hint shows treasure box 3",
    "bard 4's hint shows treasure box 4"};

// A missing object reads the same as a hidden one, so callers may pass null.
bool Shown(const engine::GameObject* object) {
    return object != nullptr && object->activeInHierarchy();
}

}  // namespace

void FieldEventLog::ObserveTreasures(std::vector<const char*>& lines) {
    const SaveManager* record = SaveManager::instance;
    if (record == nullptr) return;
    const AdManager* adverts = AdManager::instance;
    // Starts as all null, so without an advert manager no hint counts as shown.
    const engine::GameObject* cameras[kBoxes] = {};
    if (adverts != nullptr) {
        cameras[0] = adverts->treasureCam1.get();
        cameras[1] = adverts->treasureCam2.get();
        cameras[2] = adverts->treasureCam3.get();
        cameras[3] = adverts->treasureCam4.get();
    }
    // A bard that is not found keeps false here, which also rearms its line for when it offers
    // again.
    std::array<bool, kBoxes> offered{};
    if (const engine::GameObject* bards = record->poets.get()) {
        for (int i = 0; i < bards->transform().childCount(); ++i) {
            const Poet* bard = bards->transform().GetChild(i)->gameObject().GetComponent<Poet>();
            // Bards are numbered from 1, the arrays from 0: bard 3 sets offered[2]. A number
            // outside 1 to 4 is ignored, and of two bards with the same number the later child
            // decides.
            if (bard != nullptr && bard->indexNumber >= 1 && bard->indexNumber <= kBoxes)
                offered[static_cast<std::size_t>(bard->indexNumber - 1)] = Shown(bard->poetCam.get());
        }
    }
    for (std::size_t k = 0; k < static_cast<std::size_t>(kBoxes); ++k) {
        // The record's list may be shorter than the number of boxes; a box without an entry counts
        // as unopened.
        const bool found = k < record->findedTreasurebox.size() && record->findedTreasurebox[k];
        const bool hinted = Shown(cameras[k]);
        if (started_) {
            if (found && !boxFound_[k]) lines.push_back(kBoxOpened[k]);
            if (offered[k] && !offered_[k]) lines.push_back(kBardOffers[k]);
            if (hinted && !hinted_[k]) lines.push_back(kBardHints[k]);
        }
        // Stored on the first look too, and also when a flag falls back to false, so a second rise
        // is reported again.
        boxFound_[k] = found;
        offered_[k] = offered[k];
        hinted_[k] = hinted;
    }
}

void FieldEventLog::Observe(std::vector<const char*>& lines) {
    lines.clear();
    // Room for the most one look can add, 3 * 4 + 4 * 3 = 24 lines. Clearing keeps the capacity,
    // so a caller that passes the same list again causes no further allocation.
    if (!started_) lines.reserve(kEvents * 4 + kBoxes * 3);
    ObserveTreasures(lines);
    const SaveManager* record = SaveManager::instance;
    const engine::Transform* quests = record != nullptr ? record->questEnemies.get() : nullptr;
    if (quests == nullptr) {
        // The first look counts as done even without quests, so that changes to boxes and bards
        // are reported from the next one on.
        started_ = true;
        return;
    }
    if (!started_) {
        // The events are looked up once and filed under their kind, which also indexes kLines and
        // seen_. A child without the component gets kind -1 and is passed over, as is a kind
        // beyond the three.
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
        // Several changes in one look come out in the order of the event's course: offer, fight,
        // fall, reward.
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
