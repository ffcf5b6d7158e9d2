#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

// The black hole that swallows the tutorial boss at the tutorial's close. Its switch-off ends the
// tutorial and puts the stage-1 boss in the field, only for a black hole shown while the tutorial closes:
// a later switch-off (the record's rebuild hiding the bosses) must not reset a run in mid-game.
class TutoEndBlackhole final : public engine::Behaviour<TutoEndBlackhole> {
public:
    engine::Ref<engine::GameObject> tutoBoss;

    void OnEnable() override;
    void OnDisable() override;
    void VisitRefs(engine::RefVisitor& visit) override;

private:
    bool closingTutorial_ = false;
};
