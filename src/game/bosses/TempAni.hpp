#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"

class FieldCreature;

// Keeps a field-event creature waiting as a harmless figure: it shows the event's canvas when the mage
// comes near and, on the canvas's Fight button, turns the creature into a fighting one.
class TempAni final : public engine::Behaviour<TempAni> {
public:
    enum class EnemyType { Chicken = 0, Mushroom = 1, BatLord = 2 };

    EnemyType enemyType = EnemyType::Chicken;
    bool meet = false;  // the mage has come near since it last went far away
    engine::Ref<engine::GameObject> eventCanvas;
    engine::Ref<engine::GameObject> disableObj;  // shown while it waits; may be absent
    // Squared distances: the canvas opens inside the first; the mage beyond the second has gone away.
    float meetSqrDistance = 100.0f;
    float leaveSqrDistance = 1000.0f;

    void Start() override;
    void Update() override;
    void VisitRefs(engine::RefVisitor& visit) override;

    // Bound to the Fight button of the event's canvas.
    void Fight();
    // Hides a won event; otherwise back to waiting, with full hit points and at its place if it lives.
    void Init();
    // The run reset: every waiting or fighting event under `questEnemies` waits again.
    static void InitAll(engine::Transform* questEnemies);

    FieldCreature* fighter() const;
    // The event's flag in the record.
    bool won() const;

private:
    void ShowCanvas(bool shown);
};
