/*
 * Passes one game object back and forth between two components: this one while the event waits,
 * and the FieldCreature beside it while it fights. Init sets up the waiting state, Update opens
 * and closes the canvas by distance, and Fight swaps which component is enabled. InitAll brings a
 * whole group back to waiting after a run.
 */
#include "game/bosses/TempAni.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/physics/LayerMask.hpp"
#include "game/bosses/FieldCreature.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/Switches.hpp"
#include "game/player/Player.hpp"

void TempAni::VisitRefs(engine::RefVisitor& visit) {
    visit(eventCanvas);
    visit(disableObj);
}

void TempAni::Start() {
    Init();
}

FieldCreature* TempAni::fighter() const {
    return gameObject().GetComponent<FieldCreature>();
}

bool TempAni::won() const {
    const SaveManager* record = SaveManager::instance;
    // Without a record no event counts as won, so the creature waits as usual.
    if (record == nullptr) return false;
    switch (enemyType) {
        case EnemyType::Chicken: return record->eventChicken;
        case EnemyType::Mushroom: return record->eventMushroom;
        case EnemyType::BatLord: return record->eventEgg;
    }
    return false;
}

void TempAni::ShowCanvas(bool shown) {
    ShowObject(eventCanvas, shown);
}

void TempAni::Init() {
    ShowObject(disableObj, true);
    if (enemyType != EnemyType::Chicken && enemyType != EnemyType::Mushroom && enemyType != EnemyType::BatLord) return;
    if (won()) {
        ShowCanvas(false);
        gameObject().SetActive(false);
        return;
    }
    if (FieldCreature* creature = fighter()) {
        // The creature is enabled just for its own Init and switched off again, so it is set up
        // afresh but does not act until Fight enables it.
        creature->SetEnabled(true);
        creature->Init();
        creature->SetEnabled(false);
    }
    engine::Animator* pose = gameObject().GetComponent<engine::Animator>();
    if (pose == nullptr) return;
    if (enemyType == EnemyType::Chicken) {
        // The chicken's waiting pose hangs on this bool, which Fight clears; the others go back to
        // the animator's starting state.
        pose->SetBool("firstani", true);
    } else {
        pose->Rebind();
    }
}

// The canvas opens once per approach; it closes when the mage has gone far away again.
void TempAni::Update() {
    const Player* mage = Player::instance;
    if (mage == nullptr) return;
    const float d = engine::SqrDistance(transform().position(), mage->transform().position());
    // The canvas opens within 10 units and resets beyond about 31.6, the roots of 100 and 1000.
    // Between the two nothing changes, so a mage pacing at the edge does not make it flicker.
    if (d < meetSqrDistance && !meet) {
        meet = true;
        if (engine::Animator* pose = gameObject().GetComponent<engine::Animator>())
            pose->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
        ShowCanvas(true);
    }
    if (d > leaveSqrDistance) {
        meet = false;
        ShowCanvas(false);
    }
}

void TempAni::Fight() {
    if (!isActiveAndEnabled()) return;  // a press that comes after the fight began does nothing
    ShowObject(disableObj, false);
    ShowCanvas(false);
    gameObject().SetLayer(engine::LayerMask::NameToLayer("Enemy"));
    engine::Animator* pose = gameObject().GetComponent<engine::Animator>();
    if (pose != nullptr) pose->updateMode = engine::AnimatorUpdateMode::Normal;
    if (enemyType == EnemyType::Chicken && pose != nullptr) pose->SetBool("firstani", false);
    if (FieldCreature* creature = fighter()) creature->SetEnabled(true);
    // Stops Update as well, which would otherwise open the canvas again once the mage left and
    // came back during the fight.
    SetEnabled(false);
}

// A creature that is gone or hidden is left alone, and so is one whose reward is still being handed out.
void TempAni::InitAll(engine::Transform* questEnemies) {
    if (questEnemies == nullptr) return;
    for (int i = 0; i < questEnemies->childCount(); ++i) {
        engine::GameObject& quest = questEnemies->GetChild(i)->gameObject();
        TempAni* waiting = quest.GetComponent<TempAni>();
        if (waiting == nullptr || !quest.activeSelf()) continue;
        const FieldCreature* creature = waiting->fighter();
        if (creature != nullptr && creature->dying()) continue;
        // Fight switched this component off, so it must be enabled before it can wait again; Init
        // may then hide the whole object if the event is won.
        waiting->SetEnabled(true);
        waiting->Init();
    }
}
