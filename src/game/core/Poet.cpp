/*
 * Opens and closes a bard's offer by the mage's squared distance, and switches the bard off on
 * enabling if the save record marks its box found. Update obeys the decline flag, which No and
 * AfterHint set and walking away clears.
 */
#include "game/core/Poet.hpp"

#include "engine/core/Transform.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/Switches.hpp"
#include "game/player/Player.hpp"

void Poet::VisitRefs(engine::RefVisitor& visit) {
    visit(poetCam);
    visit(wayPoint);
    visit(ani);
}

bool Poet::BoxFound() const {
    const SaveManager* record = SaveManager::instance;
    if (record == nullptr || indexNumber < 1) return false;
    // Bard 1 reads element 0; an index past the list's end counts as not found.
    const std::size_t k = static_cast<std::size_t>(indexNumber - 1);
    return k < record->findedTreasurebox.size() && record->findedTreasurebox[k];
}

// Its song is over once its box is found: it leaves the next time it would show.
void Poet::OnEnable() {
    if (BoxFound()) {
        ShowObject(poetCam, false);
        gameObject().SetActive(false);
    }
}

void Poet::Start() {
    decline = false;
    ani = GetComponent<engine::Animator>();
    if (ani) ani->SetBool("Strumming", true);
    ShowObject(wayPoint, true);
}

void Poet::Update() {
    if (Player::instance == nullptr) return;
    const float d = engine::SqrDistance(Player::instance->transform().position(), transform().position());
    if (d < kOfferSqrDistance && !decline) ShowObject(poetCam, true);
    // Between the two limits nothing changes: at a squared distance of 50 an open offer stays open
    // and a refusal still holds.
    if (d > kLeaveSqrDistance) {
        ShowObject(poetCam, false);
        decline = false;
    }
}

void Poet::No() {
    decline = true;
    ShowObject(poetCam, false);
}

void Poet::AfterHint(int bard, bool reopen) {
    const SaveManager* record = SaveManager::instance;
    const engine::GameObject* poets = record != nullptr ? record->poets.get() : nullptr;
    if (poets == nullptr) return;
    const engine::Transform& group = poets->transform();
    for (int i = 0; i < group.childCount(); ++i) {
        Poet* poet = group.GetChild(i)->gameObject().GetComponent<Poet>();
        if (poet == nullptr || poet->indexNumber != bard) continue;
        // With reopen true, Update shows the offer again while the mage is near.
        poet->decline = !reopen;
        ShowObject(poet->poetCam, false);
    }
}
