#include "app/Autopilot.hpp"

#include <limits>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Button.hpp"
#include "game/bosses/FieldCreature.hpp"
#include "game/bosses/TempAni.hpp"
#include "game/core/GameServices.hpp"
#include "game/core/Poet.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/Treasure.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/services/AdManager.hpp"
#include "game/player/Player.hpp"

namespace app {

namespace {

constexpr float kFieldEventMetres = 40.0f;  // a field event this near is worth the detour
constexpr float kWaitingCloseMetres = 5.0f;  // walked up to this close, well inside where its canvas opens
constexpr float kFightingCloseMetres = 8.0f;
constexpr float kBoxCloseMetres = 3.0f;   // inside the 5 m where its open button shows
constexpr float kBardCloseMetres = 2.0f;  // inside the 3.16 m where its offer shows
constexpr int kFewPotionsForHints = 10;   // below this the potion advert comes first
constexpr int kMountErrandStages = 4;     // the first land's: later a long errand would leave the boss waiting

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

bool WorthWalkingTo(const Treasure& box, float& close) {
    close = kBoxCloseMetres;
    return box.gameObject().activeInHierarchy() && !box.found();
}

// A bard whose box is still hidden, whose offer has not been answered and whose hint has not been heard.
bool WorthWalkingTo(const Poet& bard, const std::array<bool, 4>& heard, float& close) {
    close = kBardCloseMetres;
    if (bard.indexNumber < 1 || bard.indexNumber > 4 || heard[static_cast<std::size_t>(bard.indexNumber - 1)])
        return false;
    const bool offered = bard.poetCam && bard.poetCam->activeInHierarchy();
    const SaveManager* record = SaveManager::instance;
    const std::size_t k = static_cast<std::size_t>(bard.indexNumber - 1);
    const bool boxFound = record != nullptr && bard.indexNumber >= 1 && k < record->findedTreasurebox.size() &&
                          record->findedTreasurebox[k];
    return bard.gameObject().activeInHierarchy() && !bard.decline && !offered && !boxFound;
}

// Of the group's children carrying `Sight`, the nearest worth walking to (by `worth`), if nearer than
// `nearest`.
template <class Sight, class Worth>
void NearestIn(const engine::GameObject* group, const engine::Vector3& at, Worth&& worth, float& nearest,
               engine::Vector3& toward, bool& found) {
    if (group == nullptr) return;
    const engine::Transform& children = group->transform();
    for (int i = 0; i < children.childCount(); ++i) {
        const Sight* sight = children.GetChild(i)->gameObject().GetComponent<Sight>();
        float close = 0.0f;
        if (sight == nullptr || !worth(*sight, close)) continue;
        engine::Vector3 way = sight->transform().position() - at;
        way.y = 0.0f;
        const float distance = engine::Magnitude(way);
        if (distance >= nearest || distance <= close) continue;
        nearest = distance;
        toward = way;
        found = true;
    }
}

}  // namespace

// The way to the nearest field event, treasure box or bard worth walking to, on the ground, else to a far
// one known to be worth it; false when there is none.
bool Autopilot::FieldEventDirection(engine::Vector3& toward) const {
    const SaveManager* record = SaveManager::instance;
    const Player* mage = Player::instance;
    if (record == nullptr || mage == nullptr) return false;
    const engine::Vector3 at = mage->transform().position();
    float nearest = kFieldEventMetres;
    bool found = false;
    const engine::Transform* quests = record->questEnemies.get();
    const auto any = [](const auto& sight, float& close) { return WorthWalkingTo(sight, close); };
    NearestIn<TempAni>(quests != nullptr ? &quests->gameObject() : nullptr, at, any, nearest, toward, found);
    NearestIn<Treasure>(record->treasures.get(), at, any, nearest, toward, found);
    NearestIn<Poet>(
        record->poets.get(), at,
        [this](const Poet& bard, float& close) { return WorthWalkingTo(bard, bardsHeard_, close); }, nearest,
        toward, found);
    if (found || record->phase < 1) return found;
    // With nothing near: a box a bard's hint has shown, and in the first land an event whose reward is a
    // missing mount, are worth the walk from anywhere.
    nearest = std::numeric_limits<float>::infinity();
    NearestIn<Treasure>(
        record->treasures.get(), at,
        [this](const Treasure& box, float& close) {
            const int k = box.treasureIndex - 1;
            return k >= 0 && k < static_cast<int>(boxesShown_.size()) && boxesShown_[static_cast<std::size_t>(k)] &&
                   WorthWalkingTo(box, close);
        },
        nearest, toward, found);
    if (record->phase > kMountErrandStages) return found;
    const auto mount = [record](const TempAni& event, float& close) {
        const bool lacking = event.enemyType == TempAni::EnemyType::BatLord ? !record->canFly : !record->canRide;
        return lacking && WorthWalkingTo(event, close);
    };
    NearestIn<TempAni>(quests != nullptr ? &quests->gameObject() : nullptr, at, mount, nearest, toward, found);
    return found;
}

// What shows of the field: an event's Fight button, a box's open button, a bard's offer (taken).
bool Autopilot::TapFieldEventFight() {
    const SaveManager* record = SaveManager::instance;
    const UIManager* ui = UIManager::instance;
    // An open panel or the roulette covers the field's buttons: they wait until it has been answered.
    if (record == nullptr || ui == nullptr || ui->PausingPanelOpen()) return false;
    if (const engine::Transform* quests = record->questEnemies.get()) {
        for (int i = 0; i < quests->childCount(); ++i) {
            const TempAni* event = quests->GetChild(i)->gameObject().GetComponent<TempAni>();
            const engine::GameObject* canvas = event != nullptr ? event->eventCanvas.get() : nullptr;
            if (canvas != nullptr && canvas->activeInHierarchy() && TapNamed(*canvas, "FightButton")) return true;
        }
    }
    if (const engine::GameObject* boxes = record->treasures.get()) {
        for (int i = 0; i < boxes->transform().childCount(); ++i) {
            const Treasure* box = boxes->transform().GetChild(i)->gameObject().GetComponent<Treasure>();
            const engine::Button* open = box != nullptr && box->buttonCanvas
                                             ? box->buttonCanvas->GetComponent<engine::Button>()
                                             : nullptr;
            if (open != nullptr && box->buttonCanvas->activeInHierarchy() && Tap(*open)) return true;
        }
    }
    NoteHeardBards();
    const engine::GameObject* bards = record->poets.get();
    if (bards == nullptr || GameServices::Of(world_).AdShowPending()) return false;
    for (int i = 0; i < bards->transform().childCount(); ++i) {
        const Poet* bard = bards->transform().GetChild(i)->gameObject().GetComponent<Poet>();
        const engine::GameObject* offer = bard != nullptr ? bard->poetCam.get() : nullptr;
        if (offer == nullptr || !offer->activeInHierarchy() || bard->indexNumber < 1 || bard->indexNumber > 4) continue;
        // Once a bard is answered it is not asked again; low on potions, the advert is kept for them.
        bool& answered = bardsHeard_[static_cast<std::size_t>(bard->indexNumber - 1)];
        const bool take = !answered && record->hpPotion >= kFewPotionsForHints;
        if (TapNamed(*offer, take ? "AcceptButton" : "NoButton")) {
            answered = true;
            return true;
        }
    }
    return false;
}

// A hint camera on: that bard's hint has been heard.
void Autopilot::NoteHeardBards() {
    const AdManager* adverts = AdManager::instance;
    if (adverts == nullptr) return;
    const engine::GameObject* cameras[] = {adverts->treasureCam1.get(), adverts->treasureCam2.get(),
                                           adverts->treasureCam3.get(), adverts->treasureCam4.get()};
    for (std::size_t k = 0; k < bardsHeard_.size(); ++k) {
        if (cameras[k] == nullptr || !cameras[k]->activeInHierarchy()) continue;
        bardsHeard_[k] = true;
        boxesShown_[k] = true;
    }
}

}  // namespace app
