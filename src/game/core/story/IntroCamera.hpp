#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

// The title camera of a new game: it rises over the field and the title pops in, on real time because a
// new game's clock stands at 0, then a touch starts the opening. The touch button sits beside the title,
// not under its scale, so it is reachable whatever the title's tween does. A stored game's clock runs from
// its load, so it goes straight to play.
class IntroCamera final : public engine::Behaviour<IntroCamera> {
public:
    std::vector<engine::Ref<engine::GameObject>> startObjects;  // off until the touch
    engine::Ref<engine::GameObject> touch;
    engine::Ref<engine::GameObject> title;

    // Scene values: when the camera starts to rise and from where to where, and when the title shows.
    float riseDelay = 2.0f;
    float riseFrom = 15.0f;
    float riseTo = 55.0f;
    float riseSeconds = 15.0f;
    float titleDelay = 7.0f;
    float titleSeconds = 2.5f;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void VisitRefs(engine::RefVisitor& visit) override;

    // The touch-to-start button.
    void PlayGame();

private:
    void Rise();
    void ShowTitle();
    int life_ = 0;  // each enabling starts its own timed steps
};
