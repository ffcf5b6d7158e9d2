#pragma once

#include <string_view>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "game/bosses/CasterBoss.hpp"

// A caster that never stands still for a skill: staff shots at the goal, a missile volley from each of its
// fire points in turn, and a cross-fire spell around the mage that comes again only after its clip's event.
class Witch final : public engine::Behaviour<Witch, CasterBoss> {
public:
    static constexpr int kCrossFires = 4;

    std::vector<engine::Ref<engine::Transform>> firePoints;  // the volley's muzzles, in order
    engine::Ref<engine::GameObject> staffFirePoint;
    // How far the cross-fire falls around the target, in whole metres (the upper end excluded).
    int crossFireSpreadMin = -15;
    int crossFireSpreadMax = 15;

    Witch();
    void VisitRefs(engine::RefVisitor& visit) override;
    // "Shoot": the staff shot; "Magic": the cross-fire.
    void AnimationEvent(std::string_view str) override;

protected:
    bool Skills(float dt) override;

private:
    void VolleyShot(int index);
};
